#pragma once

#include "common/frame/FamilyFrame.h"
#include "common/frame/FrameInstance.h"

#include <QPoint>

class QPushButton;

namespace pictures {

// The picture programs' main frame "Olvane Photos". The paint window creates it hidden
// when it loads; the merge program never does. Its load step runs then, once.
class MDIForm1 : public familyframe::FamilyFrame, public familyframe::FrameInstance<MDIForm1> {
    Q_OBJECT
public:
    // The settings the load step read go with the frame.
    ~MDIForm1() override;

    // The display switch that the paint window clears while it is open and sets when
    // it closes: the frame's toolbar and its list bar shown or hidden together.
    void showFamilyBars(bool shown);

public slots:
    void SSActiveToolBars1_ToolClick(const QString &key);
    // Pops up the menu of a drop-down tool at a position; other keys do nothing.
    void SSActiveToolBars1_ComboDropDown(const QString &key, const QPoint &globalPos);

protected:
    void showWindow(const QString &name, bool modal) override;
    bool event(QEvent *e) override;

private:
    // The frame's toolbar (the family frame's one, by this frame's name).
    ui::ToolBars *SSActiveToolBars1;
    // The properties button: hidden, and a click does nothing here.
    QPushButton *CmdProperty;

    friend class familyframe::FrameInstance<MDIForm1>;
    MDIForm1();
    void firstRun();
    void readSettings();
    void ReadCopyMoveSetting();
    void buildToolbar();
    void startFamilyProgram(const QString &programFile);
};

}  // namespace pictures
