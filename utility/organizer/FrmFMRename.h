#pragma once

#include "massRename.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
class BrowseFolder;
class FlexGrid;
}  // namespace ui

namespace utility {

// "File Rename": gives every file marked in the organizer's file grid a new name made
// of its dates, year, extension and name, in its own folder or as a copy in another.
// Nothing is renamed when two files would get one name or a name is taken.
class FrmFMRename : public QDialog {
    Q_OBJECT
public:
    explicit FrmFMRename(ui::FlexGrid *fileGrid, QWidget *parent = nullptr);

    // Where the "Random" choice takes its text; tests fix it.
    void setRandomText(utility::massrename::RandomText random) { m_random = std::move(random); }

    void CmdSave_Click();

private:
    QLabel *lblTitle;
    QLabel *lblInstruction;
    QComboBox *Combo1;  // Field 1
    QComboBox *Combo3;  // Field 2
    QComboBox *Combo4;  // Field 3
    QComboBox *Combo2;  // New File Name
    QLabel *LblFileName;
    QPushButton *CmdSave;
    QPushButton *CmdHelp;
    QPushButton *CmdClose;
    QRadioButton *optCopyRename;
    QRadioButton *optRename;
    ui::BrowseFolder *BrowseFolder2;
    QCheckBox *chkUpdate;

    void Form_Load();
    void FillFieldList(QComboBox *box);
    QList<utility::massrename::FileRow> markedRows() const;

    QPointer<ui::FlexGrid> m_grid;
    utility::massrename::RandomText m_random;
};

}  // namespace utility
