#pragma once

#include "launcher/labelmaker/Combine.h"

#include <QList>
#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;

namespace desk {
class Form17;
}

namespace launcher {

// The Rivuzazo program's start-up window: a board of picture buttons that start the
// family's programs from the program folder, open the label maker for one kind of
// label and show the executive desktop beside the board. It keeps no data.
class FrmLauncher : public QWidget {
    Q_OBJECT
public:
    explicit FrmLauncher(QWidget *parent = nullptr);
    ~FrmLauncher() override;

    // The executive desktop, one for the program's run; null until first shown.
    desk::Form17 *desktop() const { return m_desktop.get(); }

private:
    QWidget *SSSplash1;
    QLabel *Label1;
    QPushButton *CmdClose;

    // Left column, top to bottom.
    QPushButton *CmdPicBrowser;
    QPushButton *CmdMergePic;
    QPushButton *CmdPicDraw;
    QPushButton *CmdContacts;
    QPushButton *CmdAddLabel;
    QPushButton *CmdCustomLabl;
    QPushButton *CmdNotebookLabel;
    QPushButton *CmdFinRecord;
    QPushButton *CmdTask;
    QPushButton *CmdTaskView;
    QPushButton *CmdWeekTimeTab;
    QPushButton *CmCrockery;
    QPushButton *CmdHomeInv1;
    QPushButton *CmdMakeup;
    // Right column, top to bottom.
    QPushButton *CmdDesktop;
    QPushButton *CmdCalculator;
    QPushButton *CmdInterest;
    QPushButton *CmdQuillon;
    QPushButton *CmdConversion;
    QPushButton *CmdQuick;
    QPushButton *CmdKelvey;
    QPushButton *CmdControlPnl;

    QPushButton *button(const char *name, const QString &caption, const QString &icon, int column, int row);
    QPushButton *programButton(const char *name, const QString &caption, const QString &icon, int column, int row,
                               const QString &file);
    void startProgram(const QPushButton *button, const QString &file);
    void CmdDesktop_Click();
    // Opens the label maker modally for the kind its option button (by name) stands for.
    void openLabelMaker(const QString &kind, const QString &heading);

    std::unique_ptr<desk::Form17> m_desktop;
    // What the label maker keeps between its openings.
    LabelMakerState m_labelMaker;
};

}  // namespace launcher
