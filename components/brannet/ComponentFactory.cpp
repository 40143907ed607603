// The class this library offers to programs that create components by name
// (platform/Components.h).
#include "cBrannet.h"

#include <QWidget>
#include <QtGlobal>

extern "C" Q_DECL_EXPORT QObject *olvane_create_component(const char *className, QWidget *parent)
{
    if (className && qstricmp(className, "Brannet.cBrannet") == 0)
        return new components::brannet::cBrannet(parent);
    return nullptr;
}
