/*
 * Moves a document between a file and memory, turning each failure into a message and a false
 * result. Loading makes its checks before the reader touches the document; saving builds the whole
 * RTF in memory and hands it to a QSaveFile, whose commit puts it in place.
 */
#include "common/richtext/RtfFiles.h"

#include "platform/KeptFiles.h"

#include <QDir>
#include <QSaveFile>

namespace richtext {

namespace {

// Returns false in every case so that a caller can report and leave in one statement; a null error
// pointer just drops the message.
bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

}  // namespace

bool loadRtfFile(const QString &path, QTextDocument *doc, QString *error)
{
    if (!doc)
        return fail(error, QStringLiteral("No document to load into."));
    QString unreadable;
    const std::unique_ptr<QIODevice> file = platform::openForReading(path, &unreadable);
    if (!file)
        return fail(error, QStringLiteral("Cannot open %1: %2").arg(QDir::toNativeSeparators(path), unreadable));
    const QByteArray data = file->readAll();
    // readAll has no way to report an error, so a read that broke off shows only as fewer bytes
    // than the file's size.
    if (data.size() < file->size())
        return fail(error, QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), file->errorString()));
    if (!looksLikeRtf(data))
        return fail(error, QStringLiteral("%1 is not a rich text file.").arg(QDir::toNativeSeparators(path)));
    RtfReader reader;
    if (!reader.read(data, doc))
        return fail(error, reader.errorString());
    return true;
}

bool saveRtfFile(const QString &path, const QTextDocument &doc, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("Cannot save %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray data = RtfWriter::write(doc);
    if (file.write(data) != data.size()) {
        // The message is taken before cancelWriting, which puts its own error in place of the one
        // that explains the failure.
        const QString message = file.errorString();
        file.cancelWriting();
        return fail(error, QStringLiteral("Cannot save %1: %2").arg(QDir::toNativeSeparators(path), message));
    }
    // Buffered data may reach the disk only now, so a full disk can still show up here after a
    // write that seemed complete.
    if (!file.commit())
        return fail(error, QStringLiteral("Cannot save %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return true;
}

}  // namespace richtext
