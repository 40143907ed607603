#include "Captions.h"

namespace ui {

QString plainCaption(const QString &stored)
{
    QString out;
    out.reserve(stored.size());
    for (int i = 0; i < stored.size(); ++i) {
        if (stored[i] == QLatin1Char('&')) {
            if (i + 1 < stored.size() && stored[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;  // a single '&' marks the access key and is not shown
        }
        out += stored[i];
    }
    return out;
}

}  // namespace ui
