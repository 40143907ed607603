#pragma once

// Reading back what a picture shows, for the picture tests.
#include <QImage>
#include <QString>

namespace testing {

// The name of one of the colours the tests paint with where the colour is near it, else
// the colour as "#rrggbb".
inline QString colourName(QRgb c)
{
    struct Named {
        const char *name;
        QRgb rgb;
    };
    static const Named names[] = {{"red", qRgb(255, 0, 0)},     {"green", qRgb(0, 255, 0)},
                                  {"blue", qRgb(0, 0, 255)},    {"yellow", qRgb(255, 255, 0)},
                                  {"white", qRgb(255, 255, 255)}, {"black", qRgb(0, 0, 0)}};
    for (const Named &n : names)
        if (qAbs(qRed(c) - qRed(n.rgb)) < 48 && qAbs(qGreen(c) - qGreen(n.rgb)) < 48
            && qAbs(qBlue(c) - qBlue(n.rgb)) < 48)
            return QString::fromLatin1(n.name);
    return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

// The colours in the middle of the top-left, top-right and bottom-left quarters.
inline QString corners(const QImage &image)
{
    const int w = image.width();
    const int h = image.height();
    return colourName(image.pixel(w / 4, h / 4)) + QLatin1Char(' ') + colourName(image.pixel(3 * w / 4, h / 4))
           + QLatin1Char(' ') + colourName(image.pixel(w / 4, 3 * h / 4));
}

}  // namespace testing
