#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace testing {

// The entries of a zip file by name, read through its central directory (stored and
// deflated entries); empty when the file is not a zip.
QMap<QString, QByteArray> readZip(const QString &path);

// The cells of the first worksheet of an .xlsx file: reference ("A1") to text, shared
// strings resolved (a number as the sheet stores it); bold holds the references whose
// format is bold; numbers, the references of the cells stored as numbers, with their
// format codes.
struct Sheet {
    QMap<QString, QString> cells;
    QStringList bold;
    QMap<QString, QString> numbers;
};
Sheet readFirstSheet(const QString &xlsxPath);

}  // namespace testing
