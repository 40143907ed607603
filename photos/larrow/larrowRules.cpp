/*
 * Rebuilds one picture path from split arguments; the length check leaves a lone quote mark as it
 * is.
 */
#include "larrowRules.h"

namespace photos {

QString commandLinePicture(const QStringList &arguments)
{
    QString path = arguments.join(QLatin1Char(' '));
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        path = path.mid(1, path.size() - 2);
    return path;
}

}  // namespace photos
