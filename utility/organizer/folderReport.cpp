/*
 * Builds the folder report in the FOLDERREPORT table, then reads that table back and lays it out
 * for paging. BuildFolderReport walks the folder, works out its figures, gathers the rows in a
 * temporary table and moves them into FOLDERREPORT in one transaction. folderReport goes the other
 * way: FolderReportReader loads and sorts the rows, and folderReportLayout describes how they
 * print. The two halves meet only in the table, so the order of its rows carries meaning: a file
 * belongs to the last folder row before it. Dates are stored as text in two forms, and readDate
 * has to understand both.
 */
#include "folderReport.h"

#include "OrganizerFiles.h"
#include "common/db/WriteTransaction.h"
#include "common/files/FolderWalker.h"
#include "common/text/PathNames.h"
#include "common/ui/LongJob.h"
#include "folderScan.h"
#include "platform/FileTypes.h"
#include "utility/frame/utilityModule.h"

#include <QDir>
#include <QHash>
#include <QLocale>
#include <QSqlQuery>

#include <algorithm>
#include <limits>
#include <numeric>

namespace utility {

namespace {

// Sub-folder rows store their dates in this form, the report's own folder and the files in the
// next one. A change to either must be matched in readDate.
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString kReportDateFormat = QStringLiteral("dd-MMM-yyyy");

// A null that still has the type of a text; bound to a column it stores NULL.
QVariant nullText()
{
    return QVariant(QMetaType(QMetaType::QString));
}

QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? nullText() : QVariant(text);
}

// One folder as the builder's walk saw it.
struct WalkedFolder {
    QString path;  // ends with '/'
    QFileInfo info;
    // Where this is false, the sub-folder's row is written without a size.
    bool readable = false;
    QFileInfoList files;  // kept only where the report lists them
    // Filled for each folder, also where files is left empty, so that the figures can be added up
    // without the lists.
    qsizetype fileCount = 0;
    // The files directly in the folder; treeBytes adds those of the folders below and is right
    // only after walkTree has finished.
    qint64 ownBytes = 0;
    qint64 treeBytes = 0;
    // Index of the parent in the walked list, or -1 for the first folder and for one whose parent
    // was not found.
    int parent = -1;
};

// Expects a path that ends with a slash and skips that last one: for "a/b/" the search starts at
// the b, finds the slash at 1 and gives "a/". A path with no earlier slash, such as "b/", gives an
// empty text.
QString parentPath(const QString &folderPath)
{
    const qsizetype slash = folderPath.lastIndexOf(QLatin1Char('/'), folderPath.size() - 2);
    return slash < 0 ? QString() : folderPath.left(slash + 1);
}

// Every folder below path (path first), with the bytes in and below each.
files::FolderWalker::Result walkTree(files::FolderWalker &walker, const QString &path, bool keepAllFiles,
                                     QList<WalkedFolder> &walked)
{
    // Where each folder stands in walked, by path. parentPath must give exactly the text under
    // which the parent was stored, or the folder's bytes are not added to those above it.
    QHash<QString, int> byPath;
    const files::FolderWalker::Result result = walker.walk(path, [&](const files::FolderVisit &v) {
        WalkedFolder folder;
        folder.path = v.path;
        folder.info = v.info;
        folder.readable = v.readable;
        folder.fileCount = v.files.size();
        for (const QFileInfo &file : v.files)
            folder.ownBytes += file.size();
        // The top folder's files are listed in every report, those of deeper folders only when
        // sub-folders are included; otherwise their lists are dropped to save memory.
        if (v.depth == 0 || keepAllFiles)
            folder.files = v.files;
        folder.parent = v.depth == 0 ? -1 : byPath.value(parentPath(v.path), -1);
        // The index is taken before the folder is appended, so it is the place the folder is about
        // to get.
        byPath.insert(v.path, int(walked.size()));
        walked << folder;
    });
    // Level by level, so every folder comes after its parent: adding up from the end
    // gives each folder the bytes of all below it.
    for (WalkedFolder &f : walked)
        f.treeBytes = f.ownBytes;
    // With 10 bytes in the top folder, 5 in its child and 3 in the grandchild, the loop first
    // makes the child 8 and then the top 18. It stops before index 0, which has no parent.
    for (qsizetype i = walked.size() - 1; i > 0; --i)
        if (walked[i].parent >= 0)
            walked[walked[i].parent].treeBytes += walked[i].treeBytes;
    return result;
}

// The report's columns, in the order the rows give them.
const QString kReportColumns = QStringLiteral(
    R"("RootPath", "FolderPath", "Size", "CDate", "mdate", "FileName", "ext", "Type", "Attribute")");
// The rows are gathered in a table of the writing connection's own, which no other
// program waits for: reading each file's facts takes long on a large folder, and the
// user database is locked only for the short step that puts the rows in FOLDERREPORT.
const QString kGatheredRows = QStringLiteral("temp.folderreport_gathered");

// Puts rows into the gathering table through one statement that is prepared once. The first
// failure sticks: later rows are passed over, so failure still reports the error that stopped the
// writing.
class ReportWriter {
public:
    explicit ReportWriter(const QSqlDatabase &sql)
        : m_insert(sql)
    {
        // The gathering table must exist before a writer is made, because the statement is
        // prepared against it here. The nine placeholders stand for the nine names in
        // kReportColumns, so the two have to change together.
        m_ok = m_insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                    .arg(kGatheredRows, kReportColumns));
    }

    bool ok() const { return m_ok; }
    // Where a row could not be written, why.
    db::Written failure() const { return db::Written::failedQuery(m_insert); }

    void row(const QVariantList &values)
    {
        if (!m_ok)
            return;
        // Values are bound by position, so each list must hold all nine in the order of
        // kReportColumns; a shorter one would leave values of the row before in place.
        for (int i = 0; i < values.size(); ++i)
            m_insert.bindValue(i, values.at(i));
        m_ok = m_insert.exec();
    }

    void file(const QString &rootPath, const QFileInfo &file)
    {
        // The row names the report's own folder as RootPath even for a file in a sub-folder. Which
        // folder the file lies in can be told only from the row's place in the table.
        const QString name = file.fileName();
        const QString ext = text::GetExtension(name);
        row({rootPath, nullText(), text::FormatFileSize(file.size()), folderReportDate(files::creationTime(file).date()),
             folderReportDate(file.lastModified().date()), name, ext.isNull() ? QString(QLatin1String("")) : ext,
             textOrNull(platform::fileTypeName(file.filePath())),
             text::GetAttributeText(utility::fileAttributes(file))});
    }

private:
    QSqlQuery m_insert;
    bool m_ok = false;
};

// What the report's rows are made of, once the folder has been read.
struct ReportContent {
    // The references point at the caller's objects and copy nothing, so this must not outlive
    // them.
    const QString &path;
    const QFileInfo &root;
    const std::optional<qint64> &capacity;
    const FolderFigures &figures;
    const QList<WalkedFolder> &walked;
    bool includeSubFolders = false;
};

// Gathers the report's rows; stops, with cancelled set, once the job is cancelled.
db::Written gatherReportRows(const QSqlDatabase &sql, const ReportContent &report, ui::JobProgress &job, bool &cancelled)
{
    ReportWriter writer(sql);
    const QString &path = report.path;
    // A drive's root is written with its capacity as the size and without dates. Any other folder
    // gets its dates, and NULL for its size where it could not be read.
    if (report.capacity)
        writer.row({path, nullText(), report.figures.size, nullText(), nullText(), nullText(), nullText(), nullText(),
                    nullText()});
    else
        writer.row({path, QStringLiteral(" "), textOrNull(report.figures.size),
                    folderReportDate(files::creationTime(report.root).date()),
                    folderReportDate(report.root.lastModified().date()), nullText(), nullText(), nullText(), nullText()});
    // Only files move the progress on, in step with the maximum that BuildFolderReport sets from
    // the number of files; folder rows are not counted.
    qint64 done = 0;
    const auto writeFiles = [&](const QFileInfoList &files) {
        for (qsizetype i = 0; i < files.size() && writer.ok() && !cancelled; ++i) {
            writer.file(path, files.at(i));
            job.setValue(++done);
            // Looked at after each file, so the file in hand is still written before the loop
            // ends.
            cancelled = job.cancelled();
        }
    };
    // The list must hold at least the top folder, which the caller makes sure of. Its files have
    // to follow its row directly, before the first sub-folder's row.
    writeFiles(report.walked.first().files);
    if (report.includeSubFolders) {
        for (qsizetype i = 1; i < report.walked.size() && writer.ok() && !cancelled; ++i) {
            const WalkedFolder &f = report.walked.at(i);
            const QDateTime created = files::creationTime(f.info);
            const QDateTime modified = f.info.lastModified();
            // For a sub-folder RootPath holds the sub-folder's own path, which the reader takes as
            // the folder's path. The missing file name is what marks the row as a folder's.
            writer.row({f.path, f.info.fileName(), f.readable ? QVariant(text::FormatFileSize(f.treeBytes)) : nullText(),
                        created.isValid() ? QVariant(created.toString(kDateTimeFormat)) : nullText(),
                        modified.isValid() ? QVariant(modified.toString(kDateTimeFormat)) : nullText(), nullText(),
                        nullText(), nullText(), nullText()});
            writeFiles(f.files);
        }
    }
    // A cancelled job also returns done here, so the caller has to look at cancelled before it
    // uses the rows.
    return writer.ok() ? db::Written::done() : writer.failure();
}

// Replaces FOLDERREPORT with the rows gathered, in one transaction.
db::Written replaceReportRows(const QSqlDatabase &sql)
{
    return db::inOneTransaction(sql, [&] {
        QSqlQuery step(sql);
        // The insert reads by rowid, so the rows reach FOLDERREPORT in the order they were
        // gathered. The reader needs that order to put each file under its folder. Deleting and
        // inserting share the transaction so that a failed insert does not leave the table
        // emptied.
        if (!step.exec(QStringLiteral("DELETE FROM FOLDERREPORT"))
            || !step.exec(QStringLiteral("INSERT INTO FOLDERREPORT (%1) SELECT %1 FROM %2 ORDER BY rowid")
                              .arg(kReportColumns, kGatheredRows)))
            return db::Written::failedQuery(step);
        return db::Written::done();
    });
}

}  // namespace

QString folderReportDate(const QDate &date)
{
    // The month's name follows the default locale, so the stored text can differ from one user's
    // settings to another's. An invalid date gives a null text.
    return date.isValid() ? QLocale().toString(date, kReportDateFormat) : QString();
}

// Early returns carry a result of their own. Once the figures are known, the result stands at
// DatabaseFailed and becomes Built or Cancelled only at the end, so the figures come back even
// where the writing fails.
FolderReportOutcome BuildFolderReport(const QString &path, bool includeSubFolders, files::FolderWalker &walker,
                                      const FolderReportWriting &writing)
{
    FolderReportOutcome outcome;
    // A blank path leaves the outcome as constructed, with nothing walked and nothing written.
    if (path.trimmed().isEmpty())
        return outcome;
    const QFileInfo root(path);
    if (!root.isDir()) {
        outcome.result = FolderReportResult::NoFolder;
        return outcome;
    }
    // A walker already under way is turned down before anything is read. The walk itself can still
    // be refused, which is handled after walkTree.
    if (walker.isRunning()) {
        outcome.result = FolderReportResult::Refused;
        return outcome;
    }

    // A drive's root gives its capacity and so needs no walk unless its sub-folders
    // are asked for; a folder's size is that of everything below it.
    const std::optional<qint64> capacity = utility::volumeCapacity(path);
    QList<WalkedFolder> walked;
    if (capacity && !includeSubFolders) {
        // Only the files directly in the root are listed. The entry's path and info stay empty,
        // because the top row takes both from path and root, and its size from the capacity.
        files::FolderListing listing = files::FolderWalker::listFolder(path);
        WalkedFolder only;
        only.readable = listing.readable;
        only.fileCount = listing.files.size();
        only.files = std::move(listing.files);
        walked << only;
    } else {
        const files::FolderWalker::Result result = walkTree(walker, path, includeSubFolders, walked);
        // A walk that completes without giving a folder also ends here, as Cancelled, so
        // walked.first() below has an entry to return.
        if (result != files::FolderWalker::Result::Completed || walked.isEmpty()) {
            outcome.result = result == files::FolderWalker::Result::Refused ? FolderReportResult::Refused
                             : result == files::FolderWalker::Result::NoFolder ? FolderReportResult::NoFolder
                                                                                : FolderReportResult::Cancelled;
            return outcome;
        }
    }

    const WalkedFolder &top = walked.first();
    FolderFigures figures;
    // A capacity up to 2147483647 is formatted like a file size; a larger one, say 4000000000, is
    // given as the bare number. An unreadable folder leaves the size empty.
    if (capacity)
        figures.size = *capacity <= std::numeric_limits<qint32>::max() ? text::FormatFileSize(*capacity)
                                                                        : QString::number(*capacity);
    else if (top.readable)
        figures.size = text::FormatFileSize(top.treeBytes);
    if (includeSubFolders) {
        // The list holds the top folder too, so five entries mean four sub-folders.
        figures.subFolders = walked.size() - 1;
        for (const WalkedFolder &f : std::as_const(walked))
            figures.files += f.fileCount;
    } else {
        // Only the folders directly in path are counted here, though the walk for the size may
        // have gone deeper.
        figures.subFolders = files::FolderWalker::listFolder(path).folders.size();
        figures.files = top.fileCount;
    }
    outcome.figures = figures;
    outcome.result = FolderReportResult::DatabaseFailed;

    const db::DatabasePtr database = UserDatabase;
    // This handle only tells whether the database can be written; the rows go through the
    // connection opened in the job.
    if (!database || database->isReadOnly()) {
        const QString problem = db::userDatabaseProblem();
        outcome.written = db::Written::refused(
            problem.isEmpty() ? QStringLiteral("The user database %1 cannot be written.")
                                    .arg(QDir::toNativeSeparators(db::userDatabasePath()))
                              : problem);
        return outcome;
    }
    // The rows' facts (a file's type, its times and rights) are read as they are
    // written: on a large folder that is the long part, so it runs as the job.
    bool cancelled = false;
    // The job changes outcome and cancelled by reference and reads the locals above, so whoever
    // runs it must be finished with it before returning. Both are looked at right afterwards.
    const auto write = [&](ui::JobProgress &job) {
        // The job's own thread has a connection of its own, let go before the job ends.
        const db::DatabasePtr connection = db::openUserDatabase();
        if (!connection) {
            outcome.written = db::Written::refused(db::userDatabaseProblem());
            return;
        }
        job.setMaximum(figures.files);
        QSqlDatabase sql = connection->sql();
        QSqlQuery gathered(sql);
        // Clears a table of this name that the connection may still hold, as the create below
        // would fail on it.
        gathered.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(kGatheredRows));
        // WHERE 0 selects nothing, so the new table takes its columns from FOLDERREPORT and starts
        // empty.
        if (!gathered.exec(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT %2 FROM FOLDERREPORT WHERE 0")
                               .arg(kGatheredRows, kReportColumns))) {
            outcome.written = db::Written::failedQuery(gathered);
            return;
        }
        outcome.written = gatherReportRows(sql, {path, root, capacity, figures, walked, includeSubFolders}, job, cancelled);
        // A cancelled or failed gathering stops short of this step, so FOLDERREPORT keeps the rows
        // of the report before.
        if (outcome.written && !cancelled)
            outcome.written = replaceReportRows(sql);
        // The writer's statement ended with gatherReportRows, so it no longer holds the table when
        // this drops it.
        gathered.exec(QStringLiteral("DROP TABLE %1").arg(kGatheredRows));
    };
    if (writing) {
        // The call stands left of the or, so cancelled is read after the job has had its chance to
        // set it. With the sides swapped, the old value would be tested first and a cancel noted
        // only inside the job would be lost.
        cancelled = !writing(write) || cancelled;
    } else {
        // Without a runner the job is done at once, on the calling thread.
        ui::JobProgress here;
        write(here);
    }
    if (cancelled) {
        outcome.result = FolderReportResult::Cancelled;
        return outcome;
    }
    if (outcome.written)
        outcome.result = FolderReportResult::Built;
    return outcome;
}

// ---------------------------------------------------------------------------------
// Reading the table back and laying it out

namespace {

// A date as the table holds it: a date-time for sub-folders, "dd-MMM-yyyy" otherwise.
QDateTime readDate(const QString &text)
{
    if (text.isEmpty())
        return {};
    // The forms are tried in turn: the builder's date-time, ISO, then the short date with the
    // month names of the present locale. A text that fits none of them gives an invalid date-time.
    QDateTime when = QDateTime::fromString(text, kDateTimeFormat);
    if (!when.isValid())
        when = QDateTime::fromString(text, Qt::ISODate);
    if (!when.isValid())
        when = QLocale().toDateTime(text, kReportDateFormat);
    // Under a locale with other month names, a short date with English ones is still understood
    // here.
    if (!when.isValid())
        when = QLocale::c().toDateTime(text, kReportDateFormat);
    return when;
}

QString shownDate(const QString &text)
{
    const QDateTime when = readDate(text);
    // A text that cannot be read as a date is shown as it is stored.
    return when.isValid() ? folderReportDate(when.date()) : text;
}

qint64 changedOf(const QString &text)
{
    const QDateTime when = readDate(text);
    // A missing or unreadable date gets the lowest value, so in the order by date it comes before
    // the dated ones.
    return when.isValid() ? when.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

// NULL and an empty text come out alike, so read can tell a folder's row by testing for an empty
// file name.
QString field(const QSqlQuery &q, int column)
{
    const QVariant v = q.value(column);
    return v.isNull() ? QString() : v.toString();
}

// The fields a row can be asked for. Kind and FolderKey have a value on both kinds of row, the
// ones beginning with Folder only on a folder's row, and the rest only on a file's.
enum class ReportField {
    Unknown, Kind, FolderKey, Folder, FolderSize, FolderCreated, FolderModified, FolderFiles,
    FileName, Type, Size, CDate, mdate, ext, Attribute
};

// Fields by name as given, else without regard to case, as the layouts' database matched them.
ReportField reportField(const QString &name)
{
    // Built once, at the first call. Each name goes in as written and in lower case.
    static const QHash<QString, ReportField> byName = [] {
        QHash<QString, ReportField> names;
        const std::pair<const char *, ReportField> all[] = {
            {"Kind", ReportField::Kind}, {"FolderKey", ReportField::FolderKey}, {"Folder", ReportField::Folder},
            {"FolderSize", ReportField::FolderSize}, {"FolderCreated", ReportField::FolderCreated},
            {"FolderModified", ReportField::FolderModified}, {"FolderFiles", ReportField::FolderFiles},
            {"FileName", ReportField::FileName}, {"Type", ReportField::Type}, {"Size", ReportField::Size},
            {"CDate", ReportField::CDate}, {"mdate", ReportField::mdate}, {"ext", ReportField::ext},
            {"Attribute", ReportField::Attribute}};
        for (const auto &[text, f] : all) {
            names.insert(QLatin1String(text), f);
            names.insert(QString::fromLatin1(text).toLower(), f);
        }
        return names;
    }();
    // "FileName" is found at once, without making a lower-case copy, which counts because this
    // runs for each value asked for. "FILENAME" misses here and is found below as "filename".
    const auto exact = byName.constFind(name);
    if (exact != byName.constEnd())
        return exact.value();
    return byName.value(name.toLower(), ReportField::Unknown);
}

QFont reportFont(qreal size, bool bold = false)
{
    return report::font(QStringLiteral("Arial"), size, bold);
}

// Across the page: name, type, size, created, modified, attributes.
constexpr int kPrintWidth = 10800;
// Each column ends before the next begins: the name at 240 + 3540 = 3780 with the type from 3840,
// and the last at 10250 + 550 = 10800, which is just kPrintWidth. Widening one means moving those
// to its right.
constexpr int kNameLeft = 240;
constexpr int kNameWidth = 3540;
constexpr int kTypeLeft = 3840;
constexpr int kTypeWidth = 2500;
constexpr int kSizeLeft = 6400;
constexpr int kSizeWidth = 1100;
constexpr int kCreatedLeft = 7650;
constexpr int kModifiedLeft = 8950;
constexpr int kDateWidth = 1250;
constexpr int kAttributeLeft = 10250;
constexpr int kAttributeWidth = 550;

}  // namespace

QVariant FolderReportRows::value(int row, const QString &name) const
{
    if (row < 0 || row >= rowCount())
        return QVariant();
    // One number stands for each printed row: zero or more is an index into m_files, less than
    // zero is a folder stored as -1 - index. So -1 is folder 0 and -3 is folder 2; a plain minus
    // sign could not tell folder 0 from file 0.
    const qint32 at = m_rows[size_t(row)];
    const ReportField f = reportField(name);
    if (at < 0) {
        const int index = -1 - at;
        const Folder &folder = m_folders.at(index);
        switch (f) {
        case ReportField::Kind: return QStringLiteral("Folder");
        case ReportField::FolderKey: return index;
        case ReportField::Folder: return folder.path;
        case ReportField::FolderSize: return folder.size;
        case ReportField::FolderCreated: return folder.created;
        case ReportField::FolderModified: return folder.modified;
        case ReportField::FolderFiles: return int(folder.files);
        // Fields of a file asked for on a folder's row have no value, and the same holds the other
        // way round below.
        default: return QVariant();
        }
    }
    const File &file = m_files[size_t(at)];
    switch (f) {
    case ReportField::Kind: return QStringLiteral("File");
    // The same key as on the folder's own row, which keeps the file in that folder's group.
    case ReportField::FolderKey: return int(file.folder);
    case ReportField::FileName: return file.name;
    case ReportField::Type: return m_texts.at(file.type);
    case ReportField::Size: return m_texts.at(file.size);
    case ReportField::CDate: return m_texts.at(file.created);
    case ReportField::mdate: return m_texts.at(file.modified);
    case ReportField::ext: return m_texts.at(file.ext);
    case ReportField::Attribute: return m_texts.at(file.attribute);
    default: return QVariant();
    }
}

// Reads FOLDERREPORT into the rows, each text that many lines share held once.
struct FolderReportReader {
    // read has to run first, then arrange, then count. The maps serve only the reading, while the
    // texts they point to stay in rows.
    FolderReportRows &rows;
    FolderReportOrder order;
    QHash<QString, qint32> places;         // a text's place in rows.m_texts
    QHash<QString, qint32> shownDates;     // a stored date's shown text's place
    QHash<QString, qint64> changes;        // a stored date's moment, for the order by date

    // Gives the place of a text in m_texts and adds it the first time it is seen: A, B, A into an
    // empty list gives 0, 1, 0. One list serves several columns, so equal texts share a place
    // whatever column they come from.
    qint32 place(const QString &text)
    {
        const auto it = places.constFind(text);
        if (it != places.constEnd())
            return it.value();
        const qint32 at = qint32(rows.m_texts.size());
        rows.m_texts << text;
        places.insert(text, at);
        return at;
    }
    // Looked up by the stored text, so each different date is parsed only once. Two stored forms
    // of the same day still end in one place, as place sees the shown text.
    qint32 dateText(const QString &stored)
    {
        const auto it = shownDates.constFind(stored);
        if (it != shownDates.constEnd())
            return it.value();
        const qint32 at = place(shownDate(stored));
        shownDates.insert(stored, at);
        return at;
    }
    qint64 changed(const QString &stored)
    {
        // In the order by name arrange does not compare moments, so the parsing is spared.
        if (order != FolderReportOrder::FolderDate)
            return 0;
        const auto it = changes.constFind(stored);
        if (it != changes.constEnd())
            return it.value();
        const qint64 when = changedOf(stored);
        changes.insert(stored, when);
        return when;
    }

    void read(QSqlQuery &q, FolderReportData &data)
    {
        using Folder = FolderReportRows::Folder;
        using File = FolderReportRows::File;
        while (q.next()) {
            // The numbers follow the SELECT in readFolderReport: 0 root path, 2 size, 3 created, 4
            // modified, 5 file name, 6 extension, 7 type, 8 attribute. Column 1, the folder path,
            // is not used.
            const QString fileName = field(q, 5);
            if (fileName.isEmpty()) {
                // The report's own folder first, then its sub-folders.
                Folder folder;
                folder.path = field(q, 0);
                folder.size = field(q, 2);
                folder.created = shownDate(field(q, 3));
                folder.modified = shownDate(field(q, 4));
                folder.changed = order == FolderReportOrder::FolderDate ? changedOf(field(q, 4)) : 0;
                // The first folder row is the report's own, so its path heads the whole report.
                if (rows.m_folders.isEmpty())
                    data.rootPath = folder.path;
                rows.m_folders << folder;
                continue;
            }
            if (rows.m_folders.isEmpty()) {
                // Files without a folder row before them still print, under their root path.
                Folder folder;
                folder.path = field(q, 0);
                data.rootPath = folder.path;
                rows.m_folders << folder;
            }
            File file;
            file.name = fileName;
            // The file goes to the folder opened last, which is why the rows must arrive in the
            // order they were written.
            file.folder = qint32(rows.m_folders.size() - 1);
            file.type = place(field(q, 7));
            file.size = place(field(q, 2));
            file.created = dateText(field(q, 3));
            const QString modified = field(q, 4);
            file.modified = dateText(modified);
            file.changed = changed(modified);
            file.ext = place(field(q, 6));
            file.attribute = place(field(q, 8));
            rows.m_files.push_back(std::move(file));
            ++rows.m_folders.last().files;
        }
    }

    // Folders as written (by date after the report's own, where asked) and each one's
    // files by name or by last change; then the rows in that order.
    void arrange()
    {
        using Folder = FolderReportRows::Folder;
        using File = FolderReportRows::File;
        const qsizetype count = rows.m_folders.size();
        QList<qint32> folderOrder(count);
        std::iota(folderOrder.begin(), folderOrder.end(), 0);
        // The report's own folder keeps the first place, so there is something to sort only from
        // three folders on. The sort is stable, so folders changed at the same moment stay as
        // written.
        if (order == FolderReportOrder::FolderDate && count > 2)
            std::stable_sort(folderOrder.begin() + 1, folderOrder.end(), [&](qint32 a, qint32 b) {
                return rows.m_folders.at(a).changed < rows.m_folders.at(b).changed;
            });
        // Folders are numbered in the order they print.
        QList<qint32> rank(count);
        QList<Folder> folders;
        folders.reserve(count);
        for (qsizetype i = 0; i < count; ++i) {
            rank[folderOrder.at(i)] = qint32(i);
            folders << rows.m_folders.at(folderOrder.at(i));
        }
        rows.m_folders = folders;
        // The files need the new numbers before they are sorted, since the sort groups them by
        // folder.
        for (File &file : rows.m_files)
            file.folder = rank.at(file.folder);

        const auto byName = [](const File &a, const File &b) {
            // Case is left aside first and decides only between names otherwise equal, so "A.txt"
            // comes before "a.txt" and the order does not depend on how the rows came in.
            const int folded = a.name.compare(b.name, Qt::CaseInsensitive);
            return folded != 0 ? folded < 0 : a.name < b.name;
        };
        std::stable_sort(rows.m_files.begin(), rows.m_files.end(), [&](const File &a, const File &b) {
            if (a.folder != b.folder)
                return a.folder < b.folder;
            // Files of one folder that changed at the same moment fall through to the order by
            // name.
            if (order == FolderReportOrder::FolderDate && a.changed != b.changed)
                return a.changed < b.changed;
            return byName(a, b);
        });

        rows.m_rows.reserve(size_t(count) + rows.m_files.size());
        size_t next = 0;
        // The files now lie folder by folder, so next only moves forward and one pass places them
        // all. Two folders with two files and one file give -1, 0, 1, -2, 2. A folder without
        // files still gets its own row.
        for (qint32 f = 0; f < qint32(count); ++f) {
            rows.m_rows.push_back(-1 - f);
            while (next < rows.m_files.size() && rows.m_files[next].folder == f)
                rows.m_rows.push_back(qint32(next++));
        }
        rows.m_files.shrink_to_fit();
    }

    void count(FolderReportData &data) const
    {
        data.files = int(rows.m_files.size());
        data.folders = int(rows.m_folders.size());
    }
};

// Without a database, or where the query fails, the data comes back with no rows, which
// folderReport turns into null.
FolderReportData readFolderReport(const db::DatabasePtr &database, FolderReportOrder order,
                                  const std::optional<FolderFigures> &figures)
{
    FolderReportData data;
    if (!database)
        return data;
    QSqlQuery q(database->sql());
    // Each row is read once and in order, so the query need not keep the ones already passed.
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(R"(SELECT "RootPath", "FolderPath", "Size", "CDate", "mdate", "FileName", "ext",)"
                               R"( "Type", "Attribute" FROM FOLDERREPORT ORDER BY rowid)")))
        return data;
    FolderReportReader reader{*data.rows, order, {}, {}, {}};
    reader.read(q, data);
    reader.arrange();
    reader.count(data);
    // The build's figures come first where they are known, as they also count sub-folders that
    // have no row. Otherwise the folder rows are counted less the report's own; the lower limit
    // keeps an empty table at 0 instead of -1.
    data.subFolders = figures ? figures->subFolders : std::max(0, data.folders - 1);
    return data;
}

// Describes the page from top to bottom. The root path and the totals go in as fixed text, so a
// layout fits only the data it was made from.
report::ReportLayout folderReportLayout(const FolderReportData &data)
{
    using report::Control;
    report::ReportLayout layout;
    layout.title = QStringLiteral("Folder Details Report");
    layout.page.leftMargin = layout.page.rightMargin = 720;
    layout.page.topMargin = layout.page.bottomMargin = 720;
    layout.printWidth = kPrintWidth;

    layout.reportHeader.height = 800;
    layout.reportHeader.canGrow = true;
    Control title = Control::label(QStringLiteral("lblTitle"), QRect(0, 0, kPrintWidth, 420),
                                   QStringLiteral("Report - Folder Details"), reportFont(14, true));
    title.foreColor = QColor(192, 64, 0);
    layout.reportHeader.controls
        << title
        << Control::label(QStringLiteral("lblRootPath"), QRect(0, 450, kPrintWidth, 280),
                          QStringLiteral("Folder: ") + QDir::toNativeSeparators(data.rootPath), reportFont(10, true));

    const QFont headingFont = reportFont(8, true);
    layout.pageHeader.height = 330;
    layout.pageHeader.controls
        << Control::label(QStringLiteral("hdrFileName"), QRect(kNameLeft, 0, kNameWidth, 260), QStringLiteral("File Name"), headingFont)
        << Control::label(QStringLiteral("hdrType"), QRect(kTypeLeft, 0, kTypeWidth, 260), QStringLiteral("Type"), headingFont)
        << Control::label(QStringLiteral("hdrSize"), QRect(kSizeLeft, 0, kSizeWidth, 260), QStringLiteral("Size"), headingFont)
        << Control::label(QStringLiteral("hdrCreated"), QRect(kCreatedLeft, 0, kDateWidth, 260), QStringLiteral("Created"), headingFont)
        << Control::label(QStringLiteral("hdrModified"), QRect(kModifiedLeft, 0, kDateWidth, 260), QStringLiteral("Modified"), headingFont)
        << Control::label(QStringLiteral("hdrAttribute"), QRect(kAttributeLeft, 0, kAttributeWidth, 260), QStringLiteral("Attr."), headingFont)
        << Control::lineControl(QStringLiteral("hdrRule"), QLine(0, 290, kPrintWidth, 290));
    // The heading is looked up by name, so this has to come after it was added. It is set to the
    // right like the sizes below it.
    layout.pageHeader.control(QStringLiteral("hdrSize"))->alignment = Qt::AlignRight | Qt::AlignTop;

    report::Group byFolder;
    byFolder.name = QStringLiteral("Folder");
    // Folders are numbered in printing order and the rows of each lie together, so every folder
    // makes one group, even where two rows carry the same path.
    byFolder.keyField = QStringLiteral("FolderKey");
    byFolder.keepTogether = report::GroupKeepTogether::FirstDetail;
    byFolder.header.name = QStringLiteral("FolderHeader");
    byFolder.header.height = 560;
    byFolder.header.canGrow = true;
    // Folder has a value only on the folder's own row, which arrange puts first in its group, so
    // the header has to be worked out from the group's first row.
    Control folderName = Control::computed(
        QStringLiteral("txtFolder"), QRect(0, 60, kPrintWidth, 260),
        [](const report::Row &row) { return QDir::toNativeSeparators(row.text(QStringLiteral("Folder"))); },
        reportFont(9, true));
    folderName.foreColor = QColor(0, 0, 128);
    byFolder.header.controls
        << folderName
        << Control::computed(
               QStringLiteral("txtFolderFigures"), QRect(kNameLeft, 320, kPrintWidth - kNameLeft, 240),
               [](const report::Row &row) {
                   QStringList parts;
                   // An empty value leaves its caption out too: a drive's root, stored without
                   // dates, shows only its size and its number of files.
                   const auto add = [&](const QString &caption, const QString &value) {
                       if (!value.isEmpty())
                           parts << caption + value;
                   };
                   add(QStringLiteral("Size: "), row.text(QStringLiteral("FolderSize")));
                   add(QStringLiteral("Created: "), row.text(QStringLiteral("FolderCreated")));
                   add(QStringLiteral("Modified: "), row.text(QStringLiteral("FolderModified")));
                   const int files = row.value(QStringLiteral("FolderFiles")).toInt();
                   parts << (files == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(files));
                   return parts.join(QStringLiteral("    "));
               },
               reportFont(8));
    layout.groups << byFolder;

    const QFont lineFont = reportFont(8);
    layout.detail.height = 250;
    layout.detail.canGrow = true;
    layout.detail.controls
        << Control::field(QStringLiteral("txtFileName"), QRect(kNameLeft, 0, kNameWidth, 250), QStringLiteral("FileName"), lineFont)
        << Control::field(QStringLiteral("txtType"), QRect(kTypeLeft, 0, kTypeWidth, 250), QStringLiteral("Type"), lineFont)
        << Control::field(QStringLiteral("txtSize"), QRect(kSizeLeft, 0, kSizeWidth, 250), QStringLiteral("Size"), lineFont)
        << Control::field(QStringLiteral("txtCreated"), QRect(kCreatedLeft, 0, kDateWidth, 250), QStringLiteral("CDate"), lineFont)
        << Control::field(QStringLiteral("txtModified"), QRect(kModifiedLeft, 0, kDateWidth, 250), QStringLiteral("mdate"), lineFont)
        << Control::field(QStringLiteral("txtAttribute"), QRect(kAttributeLeft, 0, kAttributeWidth, 250), QStringLiteral("Attribute"), lineFont);
    layout.detail.control(QStringLiteral("txtSize"))->alignment = Qt::AlignRight | Qt::AlignTop;
    // A folder's own row opens its group; only the files print as lines.
    layout.detail.onFormat = [](report::FormatContext &context) {
        // A folder's row has no file name, type or size to give, so it would print as an empty
        // line.
        context.visible = context.row.text(QStringLiteral("Kind")) == QLatin1String("File");
    };

    layout.pageFooter.height = 300;
    Control runDate = Control::field(QStringLiteral("txtRunDate"), QRect(0, 60, 3000, 240), QString(), reportFont(8));
    runDate.special = report::SpecialField::RunDate;
    // Brings the run date into the same form as the dates in the columns.
    runDate.format = [](const QVariant &value) { return folderReportDate(value.toDate()); };
    // The box ends at 7800 + 3000 = 10800, so the text, set to the right, closes with the end of
    // the rule above it.
    Control pages = Control::pageField(QStringLiteral("txtPage"), QRect(kPrintWidth - 3000, 60, 3000, 240),
                                       report::SpecialField::PageNofM, QStringLiteral("Page %1 of %2"), reportFont(8));
    pages.alignment = Qt::AlignRight | Qt::AlignTop;
    layout.pageFooter.controls << Control::lineControl(QStringLiteral("ftrRule"), QLine(0, 20, kPrintWidth, 20))
                               << runDate << pages;

    layout.reportFooter.height = 420;
    layout.reportFooter.controls
        << Control::lineControl(QStringLiteral("totRule"), QLine(0, 80, kPrintWidth, 80))
        << Control::label(QStringLiteral("txtTotals"), QRect(0, 140, kPrintWidth, 260),
                          QStringLiteral("Sub-folders: %1    Files: %2").arg(data.subFolders).arg(data.files),
                          reportFont(8, true));
    return layout;
}

std::shared_ptr<report::PagedReport> folderReport(const db::DatabasePtr &database, FolderReportOrder order,
                                                  const std::optional<FolderFigures> &figures,
                                                  const report::RunOptions &options)
{
    const FolderReportData data = readFolderReport(database, order, figures);
    // No rows means nothing to print, and the caller gets null in place of an empty report.
    if (data.rows->rowCount() == 0)
        return nullptr;
    // The rows go along with the layout and neither reaches back to the database, so pages can be
    // made after the query is gone.
    return std::make_shared<report::PagedReport>(folderReportLayout(data), data.rows, options);
}

QString folderReportExportPath(report::FileFormat format, const QString &chosen)
{
    QStringList extensions;
    // Each format needs a case here: with the list left empty, first() below would have nothing to
    // give. The first entry is the one that gets added.
    switch (format) {
    case report::FileFormat::Pdf: extensions = {QStringLiteral("pdf")}; break;
    case report::FileFormat::Rtf: extensions = {QStringLiteral("rtf")}; break;
    case report::FileFormat::Html: extensions = {QStringLiteral("htm"), QStringLiteral("html")}; break;
    case report::FileFormat::Png: extensions = {QStringLiteral("png")}; break;
    }
    // Only the part after the last dot counts, in either case. For HTML "list.HTML" stays and
    // "list" becomes "list.htm"; for RTF "list.pdf" becomes "list.pdf.rtf". An empty name stays
    // empty, so it does not turn into a bare extension.
    if (chosen.isEmpty() || extensions.contains(QFileInfo(chosen).suffix().toLower()))
        return chosen;
    return chosen + QLatin1Char('.') + extensions.first();
}

}  // namespace utility
