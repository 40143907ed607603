#pragma once

#include "common/db/Database.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace db {
class RecordSource;
}
namespace ui {
class BrowseFolder;
class EntrySession;
class FlexGrid;
}  // namespace ui

namespace utility {

// "File Category": the file categories of the organizer's database view (name,
// extensions, icon) and the organizer's four folders, which every category row
// stores. A folder chosen takes effect at once; categories at the next scan.
class frmFileSetup : public QDialog {
    Q_OBJECT
public:
    explicit frmFileSetup(QWidget *parent = nullptr);

    // Add, edit, delete and save; cancel is the category entry's own.
    void SSCommand3_Click(int index);
    void Cmdbrous_Click();

protected:
    void done(int result) override;

private:
    QLabel *Label1;
    QPushButton *SSCommand1;  // close
    QTabWidget *SSActiveTabs1;
    ui::BrowseFolder *BrowseFolder1;  // default folder
    ui::BrowseFolder *BrowseFolder2;  // root folder of the folder browsers
    ui::BrowseFolder *BrowseFolder3;  // favourite 1
    ui::BrowseFolder *BrowseFolder4;  // favourite 2
    ui::FlexGrid *FileGrid;
    db::RecordSource *dtaFileType;
    QLineEdit *TxtType;
    QLineEdit *TxtExt;
    QLineEdit *TxtIco;
    QPushButton *Cmdbrous;
    QLabel *Image1;
    QList<QPushButton *> SSCommand3;  // tags 0 to 4: add, edit, delete, save, cancel

    void Form_Load();
    void BrowseFolder_Change(int chooser, const QString &folder);
    void FileGrid_RowColChange();
    void SetupCategoryGrid();
    void FillCategoryGrid();
    void ShowCategory();
    void ShowIcon(const QString &path);
    void setUpCategoryEntry();
    void showEditMode(bool editing);
    // While the user database can only be read, a command that would write it is
    // refused at once, saying why: true when it was.
    bool refusedForDatabase();

    // The category added or edited: its three boxes.
    ui::EntrySession *m_category = nullptr;
    bool m_loading = false;
    bool m_filling = false;
};

}  // namespace utility
