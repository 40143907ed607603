#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <memory>

class QFileInfo;
class QImageReader;
class QMimeDatabase;
class QMimeType;

// The files on which this program holds record locks: the database engine's files and
// their shared index. On Linux, closing any descriptor of a file drops every record lock
// the process holds on it, the engine's included; another program then takes the file
// for its own and can destroy it. So while the engine has such a file open, one
// descriptor of it is kept here, and every other reader of a user file in the program
// opens it through openForReading, which reads a kept file through that descriptor and
// closes nothing.
namespace platform {

struct KeptDescriptor;

// Keeps the file at path open for as long as this lives, by device and inode: the
// database layer holds one for each file beside each connection of the engine to it,
// taken before the engine opens the file where it exists. The descriptor closes when the
// last holder of the file lets it go, once the engine has closed its own.
class KeptFile {
public:
    explicit KeptFile(const QString &path);
    ~KeptFile();
    KeptFile(const KeptFile &) = delete;
    KeptFile &operator=(const KeptFile &) = delete;
    // False where nothing was at path to keep.
    bool isKept() const { return m_kept != nullptr; }

private:
    std::shared_ptr<KeptDescriptor> m_kept;
};

// Whether path leads to a kept file, by device and inode: another name or a link to it
// counts too.
bool isKeptOpen(const QString &path);
// The kept files at path or anywhere below it, by the names they were kept under: what a
// move, rename or deletion of path would take from under the engine.
QStringList keptFilesAt(const QString &path);

// A device reading the file at path, opened for reading. A kept file is read through its
// kept descriptor, and closing or destroying the device closes nothing the engine needs.
// Null where the file cannot be read, with the reason in error.
std::unique_ptr<QIODevice> openForReading(const QString &path, QString *error = nullptr);
// The first maxBytes of the file (all of it with -1); ok says whether it could be read.
QByteArray readFile(const QString &path, qint64 maxBytes = -1, bool *ok = nullptr);
// The file's MIME type by its name and, where the name leaves it open, its content, read
// as openForReading reads it (QMimeDatabase would open and close the file itself).
QMimeType mimeTypeOf(const QFileInfo &info, const QMimeDatabase &mimes);
// Points reader at the file at path, a kept file through a device reading its kept
// descriptor: the device given back (null for a file read by its name) lives as long as
// the reading.
[[nodiscard]] std::unique_ptr<QIODevice> readImageFrom(QImageReader &reader, const QString &path);

}  // namespace platform
