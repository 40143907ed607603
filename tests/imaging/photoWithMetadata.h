#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// A colour profile of one tag, its white point: enough for the PNG and TIFF coders,
// which check a profile's header and tags, and unlike any a library makes up itself.
inline QByteArray testColourProfile()
{
    QByteArray icc(164, '\0');
    const auto put32 = [&icc](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            icc[at + i] = char(v >> (24 - 8 * i));
    };
    const auto whitePoint = [&put32](int at) {
        put32(at, 0x0000F6D6);  // D50
        put32(at + 4, 0x00010000);
        put32(at + 8, 0x0000D32D);
    };
    put32(0, 164);         // size
    put32(8, 0x02100000);  // version 2.1
    icc.replace(12, 4, "mntr");
    icc.replace(16, 4, "RGB ");
    icc.replace(20, 4, "XYZ ");
    icc.replace(36, 4, "acsp");
    whitePoint(68);
    icc.replace(80, 4, "olvn");  // creator
    put32(128, 1);               // one tag: wtpt, 20 bytes at 144
    icc.replace(132, 4, "wtpt");
    put32(136, 144);
    put32(140, 20);
    icc.replace(144, 4, "XYZ ");
    whitePoint(152);
    return icc;
}

// A JPEG as a camera writes it: EXIF with the camera's make ("Olvane") and an
// Orientation tag, an XMP packet and a colour profile (testColourProfile), saved at the given quality.
inline QByteArray jpegWithMetadata(const QImage &image, int orientation, int quality)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    // A little-endian TIFF header and one directory: Make (ASCII, 7 bytes at offset 38)
    // and Orientation (SHORT); no next directory.
    QByteArray exif("Exif\0\0II*\0\x08\0\0\0\x02\0"
                    "\x0F\x01\x02\0\x07\0\0\0\x26\0\0\0"
                    "\x12\x01\x03\0\x01\0\0\0",
                    36);
    exif += char(orientation);
    exif += QByteArray(3, '\0');
    exif += QByteArray(4, '\0');
    exif += QByteArray("Olvane\0", 7);
    const QByteArray xmp = QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + "<x:xmpmeta>taken at the beach</x:xmpmeta>";
    const QByteArray icc = QByteArray("ICC_PROFILE\0\x01\x01", 14) + testColourProfile();
    const auto segment = [](char marker, const QByteArray &body) {
        const int length = int(body.size()) + 2;
        return QByteArray("\xFF", 1) + marker + char(length >> 8) + char(length & 0xFF) + body;
    };
    return jpeg.left(2) + segment('\xE1', exif) + segment('\xE1', xmp) + segment('\xE2', icc) + jpeg.mid(2);
}

// The Orientation tag of EXIF data as GraphicsMagick keeps it ("Exif", then TIFF);
// 0 when there is none.
inline int exifOrientation(const QByteArray &exif)
{
    const int start = exif.startsWith(QByteArray("Exif\0\0", 6)) ? 6 : 0;
    const QByteArray tiff = exif.mid(start);
    if (tiff.size() < 10 || !tiff.startsWith("II"))
        return 0;
    const auto u16 = [&tiff](int at) { return uchar(tiff[at]) | uchar(tiff[at + 1]) << 8; };
    const int ifd = u16(4);
    for (int i = 0; i < u16(ifd) && ifd + 2 + 12 * i + 12 <= tiff.size(); ++i)
        if (u16(ifd + 2 + 12 * i) == 0x0112)
            return u16(ifd + 2 + 12 * i + 8);
    return 0;
}
