/*
 * Turns a class name into a live object. A maker set through setComponentMaker answers for every
 * name; without one, the class table names a library, whose exported create function is looked up
 * and called.
 */
#include "Components.h"

#include "Plugins.h"

#include <QObject>

namespace platform {

QString componentLibrary(const QString &className)
{
    static const struct {
        const char *className;
        const char *library;
    } classes[] = {
        {"MirrinControl.Mirrin", "Mirrin"},
        {"MirrinControl.font", "Mirrin"},
        {"OlvaneFontColorOcx.Mirrin", "Mirrin"},
        {"Quorrel.clsMsgBox", "Quorrel"},
        {"ZorerorOvivuv.AddVivaz", "Vivaz"},
        {"ZorerorOvivuv.VivazViewer", "Vivaz"},
        {"ZorerorOvivuv.PhotoViewer", "Vivaz"},
        {"Brannet.cBrannet", "Brannet"},
    };
    for (const auto &c : classes)
        if (className.compare(QLatin1String(c.className), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(c.library);
    return QString();
}

namespace {

ComponentMaker &componentMaker()
{
    // Built on first use, so a maker can be set even while other static objects are being built.
    // It starts empty, which means the libraries.
    static ComponentMaker maker;
    return maker;
}

}  // namespace

void setComponentMaker(ComponentMaker maker)
{
    componentMaker() = std::move(maker);
}

QObject *createComponent(const QString &className, QWidget *parent)
{
    if (componentMaker())
        return componentMaker()(className, parent);
    const QString library = componentLibrary(className);
    if (library.isEmpty()) {
        qWarning("no component has the class %s", qPrintable(className));
        return nullptr;
    }
    const auto create = reinterpret_cast<CreateComponentFunction>(pluginFunction(library, kCreateComponentSymbol));
    if (!create)
        return nullptr;
    // The name goes on in the caller's spelling, not the table's, and its bytes last only until
    // this call returns.
    return create(className.toLatin1().constData(), parent);
}

}  // namespace platform
