/*
 * Loads a back-end library at its first use and finds functions in it, holding one mutex over the
 * table, the loading and the lookup.
 */
#include "Plugins.h"

#include "Services.h"

#include <QHash>
#include <QLibrary>
#include <QMutex>

namespace platform {

QFunctionPointer pluginFunction(const QString &library, const char *function)
{
    static QMutex mutex;
    static QHash<QString, QLibrary *> libraries;  // by path; kept loaded: their code stays in use
    const QMutexLocker lock(&mutex);
    const QString path = services().paths().programsDir() + QLatin1Char('/') + library;
    QLibrary *&lib = libraries[path];
    if (!lib) {
        lib = new QLibrary(path);
        if (!lib->load())
            qWarning("library %s: %s", qPrintable(library), qPrintable(lib->errorString()));
    }
    // A library that failed to load keeps its entry, so later calls end here without another
    // attempt or message.
    if (!lib->isLoaded())
        return nullptr;
    const QFunctionPointer found = lib->resolve(function);
    if (!found)
        qWarning("library %s: %s", qPrintable(library), qPrintable(lib->errorString()));
    return found;
}

}  // namespace platform
