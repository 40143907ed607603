/*
 * Fills the FileDetails table from the folders on disk and reads it back, with FileCategory, for
 * the database view. LogPath1 takes its starting folders from scanFolders, collects the facts of
 * the files in memory while the walker runs, and only then opens a transaction that empties the
 * table and inserts the new rows, asking FileCategories for each row's group. databaseViewGroups
 * and fileDetailsByName only read, and depend on the group names and the date format used by the
 * scan. The scan works on the shared UserDatabase and DefaultFolderPath, so both must be set
 * before it starts.
 */
#include "folderScan.h"

#include "OrganizerFiles.h"
#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "common/files/FolderWalker.h"
#include "common/text/PathNames.h"
#include "platform/Services.h"
#include "utility/frame/utilityModule.h"

#include <QDir>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace utility {

namespace {

// Serves both as the group stored with unlisted files and as the key of the last list entry, so
// the two stay equal.
const QString kOthers = QStringLiteral("Others");
// Dates are written and parsed with this one format. Changing it would make the dates of rows
// already stored read back as invalid until the next scan.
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

// The name must match exactly, capitals included. An unknown name and a missing picture file both
// give an empty string, which lets the caller fall back to the category's own picture.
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

// An invalid date becomes a Null of string type instead of an empty text; fileDetailsByName turns
// it back into an invalid QDateTime.
QVariant dateTimeValue(const QDateTime &when)
{
    return when.isValid() ? QVariant(when.toString(kDateTimeFormat)) : QVariant(QMetaType(QMetaType::QString));
}

}  // namespace

FileCategories::FileCategories(const QList<Category> &categories)
{
    // "*.doc, *. docx;.rtf" as typed: each entry's extension is the text after its
    // last point, or the whole entry when it has none.
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    for (const Category &c : categories) {
        Listed listed{c.name, {}, {}};
        for (QString entry : c.extensions.split(separators, Qt::SkipEmptyParts)) {
            entry.remove(QLatin1Char(' '));
            // Without a point lastIndexOf gives -1, and -1 + 1 = 0 takes the whole entry. Only the
            // last part counts: "*.tar.gz" lists gz.
            const QString extension = entry.mid(entry.lastIndexOf(QLatin1Char('.')) + 1).toLower();
            // An entry that ends in its point, such as "*.", leaves nothing to compare and is
            // dropped.
            if (extension.isEmpty())
                continue;
            // Plain extensions go to a list that is compared directly; only entries with wildcards
            // cost a regular expression.
            if (!extension.contains(QLatin1Char('*')) && !extension.contains(QLatin1Char('?'))) {
                listed.extensions << extension;
                continue;
            }
            // The pattern is built character by character so that everything except the two
            // wildcards is escaped and taken literally. "*.do?" becomes "do." and, being anchored,
            // matches doc but neither do nor docx.
            QString pattern;
            for (const QChar ch : extension)
                pattern += ch == QLatin1Char('*')   ? QStringLiteral(".*")
                           : ch == QLatin1Char('?') ? QStringLiteral(".")
                                                    : QRegularExpression::escape(QString(ch));
            listed.patterns << QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                                  QRegularExpression::CaseInsensitiveOption);
        }
        m_categories << listed;
    }
}

// Without a database, or when the query fails, the list is empty and groupOf then answers "Others"
// for every extension.
FileCategories FileCategories::read(const db::DatabasePtr &database)
{
    QList<Category> categories;
    if (database) {
        QSqlQuery q(database->sql());
        if (q.exec(QStringLiteral(R"(SELECT "FolderType", "Fileext" FROM FileCategory ORDER BY rowid)"))) {
            while (q.next())
                categories << Category{q.value(0).toString(), q.value(1).toString()};
        }
    }
    return FileCategories(categories);
}

QString FileCategories::groupOf(const QString &extension)
{
    if (extension.isEmpty())
        return kOthers;
    // Files of one extension come by the thousand: each is looked up once.
    const QString folded = extension.toLower();
    // The cache also holds extensions that ended in "Others", so misses are not searched again. It
    // needs no clearing because the categories do not change after construction.
    const auto known = m_known.constFind(folded);
    if (known != m_known.constEnd())
        return *known;
    QString group = kOthers;
    for (const Listed &c : std::as_const(m_categories)) {
        const bool listed = c.extensions.contains(folded)
                            || std::any_of(c.patterns.begin(), c.patterns.end(), [&](const QRegularExpression &re) {
                                   return re.match(extension).hasMatch();
                               });
        if (listed) {
            group = c.name;
            // Stopping at the first hit is what makes table order decide when two categories list
            // the same extension.
            break;
        }
    }
    m_known.insert(folded, group);
    return group;
}

QStringList scanFolders()
{
    const QString chosen = DefaultFolderPath;
    // A default folder that is set but missing gives an empty list; the personal folders are not
    // used in its place.
    if (!chosen.trimmed().isEmpty())
        return QFileInfo(chosen).isDir() ? QStringList{chosen} : QStringList();
    // Walking one folder that lies in another would store its files twice.
    const QStringList own = platform::services().paths().personalFolders();
    QStringList folders;
    for (const QString &folder : own) {
        // With Documents and Documents/Pictures both in the list, only Documents is kept, since
        // its walk reaches the other.
        const bool inAnother = std::any_of(own.begin(), own.end(), [&](const QString &other) {
            return other != folder && files::isInside(folder, other);
        });
        if (!inAnother)
            folders << folder;
    }
    return folders;
}

ScanOutcome LogPath1(files::FolderWalker &walker, const ScanProgress &progress)
{
    ScanOutcome outcome;
    const db::DatabasePtr database = UserDatabase;  // kept, should a help button replace it meanwhile
    // Returning here leaves the result at its initial DatabaseFailed; only the reason has to be
    // filled in.
    if (!database || database->isReadOnly()) {
        const QString problem = db::userDatabaseProblem();
        outcome.written = db::Written::refused(
            problem.isEmpty() ? QStringLiteral("The user database %1 cannot be written.")
                                    .arg(QDir::toNativeSeparators(db::userDatabasePath()))
                              : problem);
        return outcome;
    }
    QSqlDatabase sql = database->sql();
    const QString emptyTable = QStringLiteral("DELETE FROM FileDetails");
    // Settled before any walk, because the walker lets the window handle events meanwhile. It is
    // used when there are no starts and again when every start vanished before its walk.
    const ScanResult nothingToScan =
        DefaultFolderPath.trimmed().isEmpty() ? ScanResult::NoDefaultFolder : ScanResult::NoFolder;

    // Without a folder nothing is walked: the start is never read as the root folder.
    const QStringList starts = scanFolders();
    if (starts.isEmpty()) {
        outcome.written = db::execute(sql, emptyTable);
        // If the delete fails, the result stays DatabaseFailed and written tells why.
        if (outcome.written)
            outcome.result = nothingToScan;
        return outcome;
    }
    if (walker.isRunning()) {
        outcome.result = ScanResult::Refused;
        return outcome;
    }

    // What the rows need of each file, read while the walk is at its folder.
    struct Found {
        QString fileName;
        QString location;
        QDateTime created;
        QDateTime modified;
        qint64 size = 0;
        int attributes = 0;
    };
    QList<Found> found;
    // Counts completed walks, not files, so an existing but empty folder can be told from starts
    // that have all disappeared.
    int walked = 0;
    for (const QString &start : starts) {
        const files::FolderWalker::Result result = walker.walk(start, [&](const files::FolderVisit &folder) {
            // The location is joined without a separator, so folder.path has to end in one.
            for (const QFileInfo &file : folder.files)
                found << Found{file.fileName(), folder.path + file.fileName(), files::creationTime(file),
                               file.lastModified(), file.size(), int(utility::fileAttributes(file))};
            // The figure is the running total over all starts, not the count of this folder.
            if (progress)
                progress(found.size());
        });
        if (result == files::FolderWalker::Result::Completed) {
            ++walked;
            continue;
        }
        if (result == files::FolderWalker::Result::NoFolder)  // removed just before its walk began
            continue;
        // Giving up at one start also drops what earlier starts found; nothing has been written
        // yet, so the old rows stand.
        outcome.result = result == files::FolderWalker::Result::Refused ? ScanResult::Refused : ScanResult::Cancelled;
        return outcome;
    }

    // Every row is written in one go, with nothing between the statements.
    FileCategories categories = FileCategories::read(database);
    // The delete shares the transaction with the inserts, so a failing insert also keeps the rows
    // of the last scan.
    outcome.written = db::inOneTransaction(sql, [&] {
        if (const db::Written emptied = db::execute(sql, emptyTable); !emptied)
            return emptied;
        QSqlQuery insert(sql);
        if (!insert.prepare(QStringLiteral(R"(INSERT INTO FileDetails ("Name", "ext", "Group", "CDate", "mdate",)"
                                           R"( "Size", "Location", "Attribute") VALUES (?, ?, ?, ?, ?, ?, ?, ?))")))
            return db::Written::failedQuery(insert);
        const QVariant nullText{QMetaType(QMetaType::QString)};
        for (const Found &file : std::as_const(found)) {
            // Named as the folder listing names them: ".profile" is a name, not an extension.
            const QString name = utility::listedTitle(file.fileName);
            const QString ext = utility::listedExtension(file.fileName);
            // An empty title is stored as Null, which fileDetailsByName reads back as an empty
            // name.
            insert.bindValue(0, name.isEmpty() ? nullText : QVariant(name));
            insert.bindValue(1, ext.isNull() ? QString(QLatin1String("")) : ext);  // empty, never Null
            insert.bindValue(2, categories.groupOf(ext));
            insert.bindValue(3, dateTimeValue(file.created));
            insert.bindValue(4, dateTimeValue(file.modified));
            insert.bindValue(5, file.size);
            insert.bindValue(6, file.location);
            insert.bindValue(7, file.attributes);
            if (!insert.exec())
                return db::Written::failedQuery(insert);
        }
        return db::Written::done(int(found.size()));
    });
    if (outcome.written) {
        // When no walk completed, the transaction has still emptied the table, and the result says
        // why there was nothing to scan.
        outcome.result = walked > 0 ? ScanResult::Completed : nothingToScan;
        outcome.rows = found.size();
        return outcome;
    }
    outcome.result = ScanResult::DatabaseFailed;
    return outcome;
}

QList<DatabaseViewGroup> databaseViewGroups(const db::DatabasePtr &database)
{
    QList<DatabaseViewGroup> groups;
    QSet<QString> keys;
    // The first use of a key wins. A category named "All" adds no second entry, and one named
    // "Others" keeps its place in table order, so the closing add does nothing.
    const auto add = [&](const QString &key, const QString &ownPicture) {
        if (key.isEmpty() || keys.contains(key))
            return;
        keys.insert(key);
        const QString builtIn = builtInPicture(key);
        // The built-in picture goes before the category's own: "Music" shows its own Icon only
        // where the built-in file is missing.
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

QList<FileDetailsRow> fileDetailsByName(const db::DatabasePtr &database)
{
    QList<FileDetailsRow> rows;
    if (!database)
        return rows;
    QSqlQuery q(database->sql());
    // Set before exec so that Qt need not keep the rows already passed, which matters for a large
    // table.
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(R"(SELECT "Name", "ext", "Group", "CDate", "mdate", "Size", "Location", "Attribute")"
                               R"( FROM FileDetails ORDER BY "Name")")))
        return rows;
    while (q.next()) {
        // The fields are filled by position, so the order of the selected columns and that of the
        // members of FileDetailsRow must change together.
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
