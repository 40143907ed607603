#pragma once

#include "common/frame/FamilyFrame.h"
#include "common/frame/FrameInstance.h"

#include <QPoint>

class QPushButton;

namespace pictures {

// The picture programs' main frame "Olvane Photos". The paint window creates it hidden
// when it loads; the merge program never does. Its load step runs then, once.
class MDIForm1 : public FamilyFrame, public FrameInstance<MDIForm1> {
    Q_OBJECT
public:
    // The settings the load step read go with the frame.
    ~MDIForm1() override;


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
    friend class FrameInstance<MDIForm1>;
    MDIForm1();
    void firstRun();
    void readSettings();
    void ReadCopyMoveSetting();
    void buildToolbar();
    void startFamilyProgram(const QString &programFile);
};

}  // namespace pictures
