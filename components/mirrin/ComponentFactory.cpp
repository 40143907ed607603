// The classes this library offers to programs that create components by name
// (platform/Components.h).
#include "Mirrin.h"
#include "OlvaneFontColorOcx.h"
#include "font.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT QObject *olvane_create_component(const char *className, QWidget *parent)
{
    if (!className)
        return nullptr;
    if (qstricmp(className, "MirrinControl.Mirrin") == 0)
        return new components::mirrin::control::Mirrin(parent);
    if (qstricmp(className, "MirrinControl.font") == 0)
        return new components::mirrin::control::font(parent);
    if (qstricmp(className, "OlvaneFontColorOcx.Mirrin") == 0)
        return new components::mirrin::Mirrin(parent);
    return nullptr;
}
