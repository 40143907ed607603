#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// A JPEG of the image with an EXIF block whose Orientation tag holds the value, as
// a phone writes a photo taken with the phone turned.
inline QByteArray jpegWithOrientation(const QImage &image, int orientation)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    // "Exif", a little-endian TIFF header, one directory of one entry: tag 0x0112,
    // type SHORT, one value; no next directory.
    QByteArray exif("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 24);
    exif += char(orientation);
    exif += QByteArray(7, '\0');
    const int length = int(exif.size()) + 2;
    const QByteArray segment = QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + exif;
    return jpeg.left(2) + segment + jpeg.mid(2);
}
