/*
 * Finds or adds a file's row in ov_notesdairy1, looked up by path. registerInNotebook searches
 * through registeredPath and, when that finds nothing, splits the name with notebookNames and
 * inserts a row, all inside one transaction. The path it hands back is the spelling the table
 * holds, which may differ in letter case from the one asked for.
 */
#include "notebookLink.h"

#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "common/text/PathNames.h"

#include <QFile>
#include <QSqlQuery>
#include <QStringList>
#include <sys/stat.h>

namespace utility {

namespace {

// A file added from the organizer: the notebook's light brown.
constexpr qint64 kOrganizerBackground = 11387341;

// Device and inode together identify a file, so two spellings or links of one file compare equal.
// When stat fails for either path the answer is false.
bool sameFile(const QString &a, const QString &b)
{
    struct stat sa {};
    struct stat sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
           && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

NotebookNames notebookNames(const QString &path)
{
    const QString name = text::GetFileName(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {name, QStringLiteral("rtf")};
    return {name.left(dot), name.mid(dot + 1)};
}

std::optional<QString> registeredPath(const QSqlDatabase &db, const QString &path)
{
    // The field compares without regard to case; of the rows it finds, the one that
    // is this very file counts.
    QSqlQuery q(db);
    q.prepare(QStringLiteral(R"(SELECT "Path" FROM ov_notesdairy1 WHERE "Path" = ?)"));
    q.addBindValue(path);
    if (!q.exec())
        return std::nullopt;
    QStringList candidates;
    while (q.next())
        candidates << q.value(0).toString();
    // An exact spelling wins without a look at the disk, so a registered file that is gone is
    // still found; another spelling counts only when both paths exist.
    if (candidates.contains(path))
        return path;
    for (const QString &candidate : std::as_const(candidates))
        if (sameFile(candidate, path))
            return candidate;
    return std::nullopt;
}

Registered registerInNotebook(const QSqlDatabase &db, const QString &path)
{
    Registered registered;
    registered.written = db::inOneTransaction(db, [&] {
        if (const auto held = registeredPath(db, path)) {
            registered.path = *held;
            return db::Written::done();
        }
        const NotebookNames names = notebookNames(path);
        const db::Written added = db::execute(
            db,
            QStringLiteral(R"(INSERT INTO ov_notesdairy1 ("DocType", "Type", "category1", "Path", "documentName", "ext", )"
                           R"("bgcolor", "Version", "serialno") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?))"),
            {QStringLiteral("Notes"), QStringLiteral("Business"), QStringLiteral("Undefined"), path, names.documentName,
             names.ext, kOrganizerBackground, 1, 1});
        if (added)
            registered.path = path;
        return added;
    });
    // The path is set inside the transaction, before its end is known, so it is cleared when the
    // write as a whole did not succeed.
    if (!registered.written)
        registered.path.clear();
    return registered;
}

}  // namespace utility
