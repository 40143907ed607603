#pragma once

#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace platform {

// Components are shared libraries in the programs folder. A program creates one of
// their objects by class name, as the Windows programs created a registered class:
//
//     class name                   object                                  library
//     "MirrinControl.Mirrin"       colour picker panel                     libMirrin.so
//     "MirrinControl.font"         font picker panel                       libMirrin.so
//     "OlvaneFontColorOcx.Mirrin"  the family's colour and font control    libMirrin.so
//     "Quorrel.clsMsgBox"          the development notice                  libQuorrel.so
//     "ZorerorOvivuv.AddVivaz"     the contact picker's class              libVivaz.so
//     "ZorerorOvivuv.VivazViewer"  the contact viewer's class              libVivaz.so
//     "ZorerorOvivuv.PhotoViewer"  the photo window's class                libVivaz.so
//     "Brannet.cBrannet"           the mailing-list window's class         libBrannet.so
//
// Class names are matched without regard to case. Every library exports
//
//     extern "C" QObject *olvane_create_component(const char *className, QWidget *parent);
//
// which returns a new object of the class (owned by parent), or null for a class it
// does not hold. The object's members are reached through Qt's meta-object system:
// properties, invokable methods and signals carry the names the class documents.
//
// A component takes the platform services from the program that loads it, so that
// both share one set (and a test's doubles): a program that creates components must
// export its symbols to them (CMake: ENABLE_EXPORTS).

using CreateComponentFunction = QObject *(*)(const char *className, QWidget *parent);
inline constexpr const char *kCreateComponentSymbol = "olvane_create_component";

// The library ("Mirrin", "Quorrel") that holds a class, or the empty text.
QString componentLibrary(const QString &className);

// A new object of the class, or null when the class is unknown or its library is
// missing or cannot be loaded.
QObject *createComponent(const QString &className, QWidget *parent = nullptr);

// A test puts a maker of its own in place of the libraries (a recording double); an
// empty one gives the libraries back.
using ComponentMaker = std::function<QObject *(const QString &className, QWidget *parent)>;
void setComponentMaker(ComponentMaker maker);

}  // namespace platform
