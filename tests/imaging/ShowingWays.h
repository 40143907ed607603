#pragma once

// The ways a program shows a picture file, each as the program calls it, for the tests
// and the benchmark that measure what showing a picture holds.
#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <utility>

namespace testing {

// What one way of showing a picture shows of a file: the picture, or why not.
struct Seen {
    QImage image;
    QString error;
};

using ShowingWay = std::function<Seen(const QString &path)>;

// Named: a thumbnail, on the screen, to zoom into, the wallpaper, a picture box, the photo
// viewer. Each needs a QApplication, and a sandbox for what it stores.
const QList<std::pair<QString, ShowingWay>> &showingWays();

}  // namespace testing
