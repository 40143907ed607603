#pragma once

// A folder of pictures as a camera and a download folder leave them: JPEG, BMP and GIF
// files in both letter cases, a backup copy of a photo that is no picture file, a photo taken
// with the camera turned, a file that only claims to be a picture, a folder with a
// point in its name, an empty folder and names with blanks.

#include "common/imaging/Picture.h"
#include "imaging/turnedJpeg.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace testing {

inline QImage testPicture(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.fillRect(0, 0, width / 2, height / 2, Qt::white);
    return image;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline bool writePicture(const QString &path, const QImage &image, imaging::SaveType type)
{
    QDir().mkpath(QFileInfo(path).path());
    return bool(imaging::Picture::fromImage(image).save(path, type));
}

struct PhotoTree {
    QString root;     // the folder of pictures
    QString myPics;   // "My.Pics" below it, with one JPEG
    QString empty;    // a folder with no picture
    QString other;    // a second folder of two pictures
    // root's pictures in the order the browser lists them
    QStringList listed;
};

// Laid out under base.
inline PhotoTree makePhotoTree(const QString &base)
{
    PhotoTree t;
    t.root = base + QStringLiteral("/Holiday 2004");
    t.myPics = base + QStringLiteral("/My.Pics");
    t.empty = base + QStringLiteral("/Empty");
    t.other = base + QStringLiteral("/Other");
    writePicture(t.root + QStringLiteral("/a beach.jpg"), testPicture(400, 300, Qt::blue), imaging::SaveType::JPG);
    writePicture(t.root + QStringLiteral("/B.JPG"), testPicture(320, 240, Qt::red), imaging::SaveType::JPG);
    writePicture(t.root + QStringLiteral("/c.bmp"), testPicture(1000, 10, Qt::green), imaging::SaveType::BMP);
    writePicture(t.root + QStringLiteral("/d.GIF"), testPicture(30, 60, Qt::yellow), imaging::SaveType::GIF);
    writeFile(t.root + QStringLiteral("/e broken.jpg"), QByteArray("\xFF\xD8\xFF not a picture at all", 25));
    // Stored sideways, 80 wide and 40 high, shown upright.
    writeFile(t.root + QStringLiteral("/f turned.jpg"), jpegWithOrientation(testPicture(80, 40, Qt::cyan), 6));
    writePicture(t.root + QStringLiteral("/x.jpeg.bak"), testPicture(40, 30, Qt::gray), imaging::SaveType::JPG);
    writeFile(t.root + QStringLiteral("/notes.txt"), "not listed");
    QDir().mkpath(t.root + QStringLiteral("/Sub"));
    writePicture(t.myPics + QStringLiteral("/p.jpg"), testPicture(800, 600, Qt::magenta), imaging::SaveType::JPG);
    QDir().mkpath(t.empty);
    writePicture(t.other + QStringLiteral("/o1.jpg"), testPicture(64, 48, Qt::darkBlue), imaging::SaveType::JPG);
    writePicture(t.other + QStringLiteral("/o2.jpg"), testPicture(64, 48, Qt::darkRed), imaging::SaveType::JPG);
    t.listed = {QStringLiteral("a beach.jpg"), QStringLiteral("B.JPG"), QStringLiteral("c.bmp"), QStringLiteral("d.GIF"),
                QStringLiteral("e broken.jpg"), QStringLiteral("f turned.jpg")};
    return t;
}

}  // namespace testing
