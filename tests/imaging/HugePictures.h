#pragma once

// Picture files of a few kilobytes to a few megabytes whose headers claim pictures of
// hundreds of millions of pixels, valid and damaged, and the process's peak memory,
// for the tests and benchmarks that show decoding holds no more than it is allowed.
#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

namespace testing::hugepictures {

struct HugePicture {
    QString name;  // e.g. "fax TIFF 16000²"
    QString path;  // written into the folder
    QSize size;    // the size the header claims
    bool valid;    // valid pictures must still show; damaged ones are refused
};

// Writes the whole table into folder, each file made without holding its picture in
// memory (rows streamed, or the bytes built by hand). Empty when a file cannot be
// written.
QList<HugePicture> writeHugePictures(const QString &folder);

// A PNG chunk holding the data, with its length and check, for files built by hand.
QByteArray pngChunk(const char *type, const QByteArray &data);

// The most this process held at once since resetPeak() (VmHWM), in bytes; -1 when it
// cannot be read.
qint64 peakResident();
bool resetPeak();

}  // namespace testing::hugepictures
