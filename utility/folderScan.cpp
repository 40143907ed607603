/*
 * Fills the FileDetails table from a walk over the default folder and reads it back for display.
 * LogPath1 drives the scan: it reads the categories once, takes the files folder by folder from
 * the walker and stores one row per file inside one transaction, so that a cancelled or failed
 * scan leaves the earlier rows in place. The rows of FileCategory serve twice, giving each file
 * its group during the scan and giving databaseViewGroups its entries. Dates are written and read
 * with one shared format, so rows stored under another format would no longer read back.
 */
#include "folderScan.h"

#include "OrganizerFiles.h"
#include "common/db/Recordset.h"
#include "common/files/FolderWalker.h"
#include "common/text/PathNames.h"
#include "platform/Services.h"
#include "utilityModule.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace utility {

namespace {

const QString kOthers = QStringLiteral("Others");
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// The pictures the view's list bar brings along, by the entry that shows them.
struct BuiltInPicture {
    const char *entry;
    const char *file;
};
const BuiltInPicture kBuiltInPictures[] = {
    {"All", "All.ico"},          {"Database", "Database.ico"},       {"Document", "document.ico"},
    {"Music", "Music.ico"},      {"New", "New.ico"},                 {"Picture", "Picture.ico"},
    {"Program Files", "Prg.ico"}, {"Spreadsheet", "Spreadsheet.ico"}, {"System", "System.ico"},
};

// The entry is compared with exact case. An entry outside the table and a picture file missing on
// disk both give an empty string, which lets the caller fall back to another picture.
QString builtInPicture(const QString &entry)
{
    for (const BuiltInPicture &p : kBuiltInPictures) {
        if (entry != QLatin1String(p.entry))
            continue;
        const QString file = platform::services().paths().inProgramFolder(QStringLiteral("UserFiles\\Misc\\")
                                                                          + QLatin1String(p.file));
        return QFileInfo(file).isFile() ? file : QString();
    }
    return {};
}

// An invalid date becomes a Null of string type, a valid one becomes text that is exact to the
// second.
QVariant dateTimeValue(const QDateTime &when)
{
    return when.isValid() ? QVariant(when.toString(kDateTimeFormat)) : QVariant(QMetaType(QMetaType::QString));
}

}  // namespace

FileCategories::FileCategories(QList<Category> categories)
    : m_categories(std::move(categories))
{
}

// A null database or a failed query gives an empty list, and groupOf then answers "Others" for
// every extension.
FileCategories FileCategories::read(const db::DatabasePtr &database)
{
    QList<Category> categories;
    if (database) {
        QSqlQuery q(database->sql());
        // The row order matters, because groupOf takes the first category that matches.
        if (q.exec(QStringLiteral(R"(SELECT "FolderType", "Fileext" FROM FileCategory ORDER BY rowid)"))) {
            while (q.next())
                categories << Category{q.value(0).toString(), q.value(1).toString()};
        }
    }
    return FileCategories(std::move(categories));
}

// Expects the extension without its dot. For "TXT" the cache key is "txt" and the text searched
// for is ".TXT"; the search ignores case, so a category whose extensions hold ".txt" matches.
QString FileCategories::groupOf(const QString &extension)
{
    if (extension.isEmpty())
        return kOthers;
    // Files of one extension come by the thousand: each is looked up once.
    const QString folded = extension.toLower();
    const auto known = m_known.constFind(folded);
    if (known != m_known.constEnd())
        return *known;
    QString group = kOthers;
    const QString wanted = QLatin1Char('.') + extension;
    for (const Category &c : std::as_const(m_categories)) {
        if (c.extensions.contains(wanted, Qt::CaseInsensitive)) {
            group = c.name;
            break;
        }
    }
    // "Others" is stored too, so an extension without a category also costs only one search.
    m_known.insert(folded, group);
    return group;
}

ScanOutcome LogPath1(files::FolderWalker &walker)
{
    ScanOutcome outcome;
    const db::DatabasePtr database = UserDatabase;  // kept, should a help button replace it meanwhile
    if (!database)
        return outcome;
    QSqlDatabase sql = database->sql();
    const QString start = DefaultFolderPath;
    const QString emptyTable = QStringLiteral("DELETE FROM FileDetails");

    // Without a folder nothing is walked: the start is never read as the root folder.
    if (start.trimmed().isEmpty() || !QFileInfo(start).isDir()) {
        // No transaction is open yet, so this delete stands by itself. The missing folder is
        // reported only when the table could be emptied.
        if (db::execute(sql, emptyTable))
            outcome.result = start.trimmed().isEmpty() ? ScanResult::NoDefaultFolder : ScanResult::NoFolder;
        return outcome;
    }
    // Checked before the transaction begins, so a refused scan touches no row.
    if (walker.isRunning()) {
        outcome.result = ScanResult::Refused;
        return outcome;
    }
    if (!sql.transaction())
        return outcome;

    QSqlQuery insert(sql);
    // The delete belongs to the transaction, so the rollback below brings the old rows back.
    bool ok = db::execute(sql, emptyTable)
              && insert.prepare(QStringLiteral(R"(INSERT INTO FileDetails ("Name", "ext", "Group", "CDate", "mdate",)"
                                               R"( "Size", "Location", "Attribute") VALUES (?, ?, ?, ?, ?, ?, ?, ?))"));
    FileCategories categories = FileCategories::read(database);
    const QVariant nullText{QMetaType(QMetaType::QString)};

    // This value survives only when the delete or the prepare failed and the walk is skipped; the
    // test of ok after the switch then overrides it.
    files::FolderWalker::Result walked = files::FolderWalker::Result::Cancelled;
    if (ok) {
        walked = walker.walk(start, [&](const files::FolderVisit &folder) {
            // Once an insert has failed, a folder still delivered after the cancel is ignored.
            if (!ok)
                return;
            for (const QFileInfo &file : folder.files) {
                const QString fileName = file.fileName();
                const QString name = text::StripExtension(fileName);
                const QString ext = text::GetExtension(fileName);
                insert.bindValue(0, name.isEmpty() ? nullText : QVariant(name));
                insert.bindValue(1, ext.isNull() ? QString(QLatin1String("")) : ext);  // empty, never Null
                insert.bindValue(2, categories.groupOf(ext));
                insert.bindValue(3, dateTimeValue(organizer::creationTime(file)));
                insert.bindValue(4, dateTimeValue(file.lastModified()));
                insert.bindValue(5, file.size());
                // Joined without a separator, so the folder's path has to end in one.
                insert.bindValue(6, folder.path + fileName);
                insert.bindValue(7, int(organizer::fileAttributes(file)));
                if (!insert.exec()) {
                    ok = false;
                    walker.cancel();
                    return;
                }
                ++outcome.rows;
            }
        });
    }
    // Releases the statement first, so that it does not stand in the way of the commit or
    // rollback.
    insert.finish();

    switch (walked) {
    case files::FolderWalker::Result::Completed:
        outcome.result = ScanResult::Completed;
        break;
    case files::FolderWalker::Result::NoFolder:  // removed just before the walk began
        outcome.result = ScanResult::NoFolder;
        break;
    case files::FolderWalker::Result::Refused:
        outcome.result = ScanResult::Refused;
        break;
    case files::FolderWalker::Result::Cancelled:
        outcome.result = ScanResult::Cancelled;
        break;
    }
    // A failed insert cancels the walk, which would then read as Cancelled; the database failure
    // takes precedence.
    if (!ok)
        outcome.result = ScanResult::DatabaseFailed;

    // NoFolder is committed as well: the table stays empty, just as when the folder is already
    // missing at the start.
    const bool keep = outcome.result == ScanResult::Completed || outcome.result == ScanResult::NoFolder;
    if (keep && sql.commit())
        return outcome;
    // Reached by a cancelled, refused or failed scan and also when the commit fails. The rows
    // counted so far are gone again, hence the zero below.
    sql.rollback();
    if (keep)
        outcome.result = ScanResult::DatabaseFailed;
    outcome.rows = 0;
    return outcome;
}

// "All" comes first and "Others" last, with the categories between them in row order. A category
// row that is itself named "Others" keeps its earlier place, since a key is added only once.
QList<DatabaseViewGroup> databaseViewGroups(const db::DatabasePtr &database)
{
    QList<DatabaseViewGroup> groups;
    QSet<QString> keys;
    const auto add = [&](const QString &key, const QString &ownPicture) {
        if (key.isEmpty() || keys.contains(key))
            return;
        keys.insert(key);
        const QString builtIn = builtInPicture(key);
        // The built-in picture wins over the one named in the category row.
        groups << DatabaseViewGroup{key, !builtIn.isEmpty() ? builtIn : ownPicture};
    };

    add(QStringLiteral("All"), QString());
    if (database) {
        QSqlQuery q(database->sql());
        if (q.exec(QStringLiteral(R"(SELECT "FolderType", "Icon" FROM FileCategory ORDER BY rowid)"))) {
            while (q.next()) {
                const QString icon = q.value(1).toString();
                add(q.value(0).toString(), !icon.isEmpty() && QFileInfo(icon).isFile() ? icon : QString());
            }
        }
    }
    add(kOthers, QString());
    return groups;
}

// A null database or a failed query gives an empty list. A Null date reads as empty text and so
// comes back as an invalid QDateTime, the counterpart of dateTimeValue.
QList<FileDetailsRow> fileDetailsByName(const db::DatabasePtr &database)
{
    QList<FileDetailsRow> rows;
    if (!database)
        return rows;
    QSqlQuery q(database->sql());
    // The rows are read once from front to back, so the query need not cache them.
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(R"(SELECT "Name", "ext", "Group", "CDate", "mdate", "Size", "Location", "Attribute")"
                               R"( FROM FileDetails ORDER BY "Name")")))
        return rows;
    while (q.next()) {
        rows << FileDetailsRow{q.value(0).toString(),
                               q.value(1).toString(),
                               q.value(2).toString(),
                               QDateTime::fromString(q.value(3).toString(), kDateTimeFormat),
                               QDateTime::fromString(q.value(4).toString(), kDateTimeFormat),
                               q.value(5).toLongLong(),
                               q.value(6).toString(),
                               q.value(7).toInt()};
    }
    return rows;
}

}  // namespace utility
