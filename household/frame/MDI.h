#pragma once

#include "common/frame/FamilyFrame.h"
#include "common/frame/FrameInstance.h"

class QMenu;

namespace household {

// The household frame "Olvane Kestrow": created hidden the first time a list refers to
// it (its status strip or record counter), its load step run then, once per process.
// The programs never show it; its activation, list bar, toolbar and menu work all the
// same.
class MDI : public familyframe::FamilyFrame, public familyframe::FrameInstance<MDI> {
    Q_OBJECT
public:
    // The toolbar's tools that belong to the home country: hidden outside national mode.
    static const QStringList &nationalBandTools();    // on the toolbar's band
    static const QStringList &nationalOtherTools();  // elsewhere in the collection

    // The toolbar usable again, once the window it opened has closed.
    void enableToolbar();

public slots:
    void TBank_ToolClick(const QString &id);
    void TBank_DropDown(const QString &id, const QPoint &globalPos);

protected:
    void showWindow(const QString &name, bool modal) override;

private:
    friend class familyframe::FrameInstance<MDI>;
    MDI();

    ui::ToolBars *TBank;  // the frame's toolbar
    QLabel *Label1;
    QLabel *Label2;
    QMenu *MenuMain;

    static QList<ListBarGroup> listBarGroups();
    void buildToolbar();
    void buildMenu();
    void MDIForm_Load();

    void startProgramTool(const QString &programFile);
    void startWindowTool(const QString &windowKey);
    void openList(const QString &window);
};

}  // namespace household
