#pragma once

#include "saveToFolders.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace ui {
class BrowseFolder;
class FlexGrid;
}  // namespace ui

namespace utility {

// "Auto copy to folder": copies each file marked in the organizer's file grid into a
// folder made under the chosen destination by the file's extension or created date.
// The source files stay where they are; a file in the way is replaced only when the
// user agrees, and a file is never copied onto itself.
class FrmFMSaveFolder : public QDialog {
    Q_OBJECT
public:
    explicit FrmFMSaveFolder(ui::FlexGrid *fileGrid, QWidget *parent = nullptr);

    // The destination offered at every opening.
    static QString defaultDestination();

    void SSCommand9_Click();

private:
    QFrame *SSSplash1;
    QLabel *Label1;
    QLabel *Label21;
    QLabel *Label24;
    ui::BrowseFolder *BrowseFolder1;
    QLabel *Label22;
    QComboBox *cboFolderWise;
    QPushButton *SSCommand9;
    QPushButton *CmdClose;
    QProgressBar *Pg3;
    QLabel *Label10;
    QPushButton *SSRibbon2;

    void Form_Load();
    utility::savefolders::Outcome SaveFilesToFolders(const QString &destination, const QString &rule);

    QPointer<ui::FlexGrid> m_grid;
};

}  // namespace utility
