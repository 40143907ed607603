#pragma once

#include "common/frame/FamilyFrame.h"
#include "common/frame/FrameInstance.h"

#include <QPoint>

namespace records {

// The records program's main frame "Olvane Recordale": loaded hidden the first time a
// window refers to it, never shown by the Mertle program. Its load step sets the
// program-wide settings of Module1; its strip serves the windows as their status line.
class MdiPd : public familyframe::FamilyFrame, public familyframe::FrameInstance<MdiPd> {
    Q_OBJECT
public:
    // The toolbar usable again, once the window it opened has closed.
    void enableToolbar();

public slots:
    void TBank_ToolClick(const QString &id);
    // Pops up the menu of a drop-down tool at the position the toolbar gives.
    void TBank_DropDown(const QString &id, const QPoint &position);

protected:
    void showWindow(const QString &name, bool modal) override;

private:
    friend class familyframe::FrameInstance<MdiPd>;
    ui::ToolBars *TBank;  // the frame's toolbar: the family frame's own, under its name here
    MdiPd();
    static QList<ListBarGroup> listBarGroups();
    void buildToolbar();
    void readDocumentCopyMode();
    // Starts a program file of the family when it is there, else shows the products page.
    void startFamilyProgram(const QString &programFile);
};

}  // namespace records
