#pragma once

#include "common/frame/FamilyFrame.h"
#include "common/frame/FrameInstance.h"

namespace utility {

// The utility's main frame "Olvane Utilities". Created hidden the first time a window
// refers to it; its load step runs then, once per process.
class MDIForm1 : public familyframe::FamilyFrame, public familyframe::FrameInstance<MDIForm1> {
    Q_OBJECT
public:
    // Moves the shipped user files, screen saver and fonts to where the system keeps them.
    void InstallSharedFiles();

    // Repairs a database file; each error the repair meets is reported in its own message.
    // True when the file is sound afterwards.
    bool RepairDatabaseX(const QString &path);
    // The notice that follows a repair; it compacts nothing.
    void CompactDatabaseX2(const QString &path);

    void setVisible(bool visible) override;

public slots:
    void MenuL_ToolClick(const QString &id);

protected:
    void showWindow(const QString &name, bool modal) override;

private:
    friend class familyframe::FrameInstance<MDIForm1>;
    MDIForm1();
    static QList<ListBarGroup> listBarGroups();
    void buildToolbar();

    bool m_shownBefore = false;
};

}  // namespace utility
