// The classes this library offers to programs that create components by name
// (platform/Components.h).
#include "AddVivaz.h"
#include "PhotoViewer.h"
#include "VivazViewer.h"

#include <QWidget>
#include <QtGlobal>

// C linkage keeps the exported symbol unmangled, so a loader can look it up by its plain name.
extern "C" Q_DECL_EXPORT QObject *olvane_create_component(const char *className, QWidget *parent)
{
    if (!className)
        return nullptr;
    // qstricmp gives 0 for equal strings and ignores case, so "zorerorovivuv.addvivaz" matches
    // too.
    if (qstricmp(className, "ZorerorOvivuv.AddVivaz") == 0)
        return new components::vivaz::AddVivaz(parent);
    if (qstricmp(className, "ZorerorOvivuv.VivazViewer") == 0)
        return new components::vivaz::VivazViewer(parent);
    if (qstricmp(className, "ZorerorOvivuv.PhotoViewer") == 0)
        return new components::vivaz::PhotoViewer(parent);
    // An unknown name gives the same nullptr as a null one.
    return nullptr;
}
