#pragma once

#include "common/frame/FamilyFrame.h"

#include <QPoint>

class QPushButton;

namespace pictures {

// The picture programs' main frame "Olvane Photos". The paint window creates it hidden
// when it loads; the merge program never does. Its load step runs then, once.
class MDIForm1 : public FamilyFrame {
    Q_OBJECT
public:
    static MDIForm1 &instance();
    static bool exists();
    // Lets a test start again from a program that has not created the frame.
    static void destroyInstance();

    // The frame's toolbar (the family frame's one, by this frame's name). Its
    // visibility is the display switch that the paint window clears and sets.
    ui::ToolBars *SSActiveToolBars1;
    // The properties button: hidden, and a click does nothing here.
    QPushButton *CmdProperty;

public slots:
    void SSActiveToolBars1_ToolClick(const QString &key);
    // Pops up the menu of a drop-down tool at a position; other keys do nothing.
    void SSActiveToolBars1_ComboDropDown(const QString &key, const QPoint &globalPos);

protected:
    void showWindow(const QString &name, bool modal) override;
    bool event(QEvent *e) override;

private:
    MDIForm1();
    void firstRun();
    void readSettings();
    void ReadCopyMoveSetting();
    void buildToolbar();
    void startFamilyProgram(const QString &programFile);
};

}  // namespace pictures
