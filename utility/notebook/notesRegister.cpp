/*
 * Builds and runs the SQL on the document register and turns its stored values into what the lists
 * show. List functions return a statement with its values for the caller to run, while look-ups
 * and writes run at once on the connection passed in. Writes report through db::Written, and those
 * that find rows by path refuse an empty one or, in a few cases, find nothing to do. Operations
 * that must look before they write, or that take several statements, run inside
 * db::inOneTransaction, and the first failure is returned out of the block.
 */
#include "notesRegister.h"

#include "notebookRules.h"

#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"

#include <QLocale>
#include <QSqlQuery>


namespace utility {

// selectList names the columns in this order, so a column's index here is also its position in a
// list's result.
const QStringList &listColumns()
{
    static const QStringList columns{
        QStringLiteral("id"),      QStringLiteral("DocumentName"), QStringLiteral("Date"),   QStringLiteral("Category1"),
        QStringLiteral("Type"),    QStringLiteral("mDate"),        QStringLiteral("SerialNo"), QStringLiteral("ext"),
        QStringLiteral("Author"),  QStringLiteral("Version"),      QStringLiteral("Progress"), QStringLiteral("Flags"),
        QStringLiteral("Path"),    QStringLiteral("bgcolor"),      QStringLiteral("DocType"),  QStringLiteral("Picfilelink"),
    };
    return columns;
}

// The where text goes into the SQL as it stands, so values belong in "?" marks and in the
// Statement's list, not in this string.
static QString selectList(const QString &where)
{
    QStringList quoted;
    for (const QString &c : listColumns())
        quoted << QLatin1Char('"') + c + QLatin1Char('"');
    return QStringLiteral("select %1 from ov_notesdairy1%2 order by \"DocumentName\"")
        .arg(quoted.join(QLatin1String(", ")), where.isEmpty() ? QString() : QLatin1String(" where ") + where);
}

Statement letterList(const QString &caption)
{
    if (caption == QLatin1String("All"))
        return {selectList(QString()), {}};
    // The caption goes through likeLiteral before the "*" is added, so that characters of its own
    // are matched as written and the added "*" stands for the rest of the name.
    return {selectList(QStringLiteral("\"DocumentName\" like ?")), {db::likeLiteral(caption) + QLatin1Char('*')}};
}

std::optional<Statement> typeList(int tab)
{
    // "collate binary" makes the comparison exact, with case, whatever collation the column was
    // declared with.
    const QString byType = QStringLiteral("\"DocType\" = ? collate binary");
    switch (tab) {
    case 1:
        // The first tab takes in two types, so a Multimedia document is listed among the notes.
        return Statement{selectList(QStringLiteral("(\"DocType\" = ? collate binary or \"DocType\" = ? collate binary)")),
                         {kTypeNotes, kTypeMultimedia}};
    case 2:
        return Statement{selectList(byType), {kTypeQuickNotes}};
    case 3:
        return Statement{selectList(byType), {kTypePrsRecords}};
    case 4:
        return Statement{selectList(byType), {kTypeLetters}};
    case 5:
        return Statement{selectList(byType), {kTypeList}};
    case 6:
        return Statement{selectList(byType), {kTypePicture}};
    default:
        return std::nullopt;
    }
}

bool isSpreadsheet(const QString &ext)
{
    return ext.compare(QLatin1String("XLS"), Qt::CaseInsensitive) == 0;
}

QString rowIconName(const QString &docType, const QString &ext)
{
    // The extension is tested before the type, so a Picture row with ext "xls" still gets ImgXl.
    if (isSpreadsheet(ext))
        return QStringLiteral("ImgXl");
    static const QList<std::pair<QString, QString>> icons{
        {kTypeNotes, QStringLiteral("ImgNote")},       {kTypeQuickNotes, QStringLiteral("ImgQuickNote")},
        {kTypeAudio, QStringLiteral("ImgAudio")},      {kTypePicture, QStringLiteral("ImgPicture")},
        {kTypeLetters, QStringLiteral("ImgLetter")},   {kTypePrsRecords, QStringLiteral("ImgPr")},
        {kTypeList, QStringLiteral("ImgList")},
    };
    // Multimedia has no entry, so its rows fall through to ImgOther, as do rows with an empty or
    // unknown type.
    for (const auto &[type, icon] : icons)
        if (type == docType)
            return icon;
    return QStringLiteral("ImgOther");
}

QString listDateFormat(bool nationalDateFormat)
{
    return nationalDateFormat ? QStringLiteral("dd MMM-yyyy") : QStringLiteral("MMM dd-yyyy");
}

QHash<QString, QString> listDateFormats(bool nationalDateFormat)
{
    const QString format = listDateFormat(nationalDateFormat);
    return {{QStringLiteral("date"), format}, {QStringLiteral("mdate"), format}};
}

// Accepts a real date, a date with time, or text. Text is trimmed and cut to ten characters before
// it is parsed, so " 2024-03-05 14:30:00" is read as 2024-03-05. Anything that does not parse
// gives an invalid QDate, which callers must test for.
QDate storedDate(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString text = value.toString();
    return QDate::fromString(QStringView(text).trimmed().left(10), Qt::ISODate);
}

QString shownDate(const QVariant &value, const QString &format)
{
    // The formatter and its cache live for this one call; for a whole column, keep one ShownDates
    // object and call it for each value.
    return ShownDates(format)(value);
}

// A stored text that begins "yyyy-MM-dd" as yyyyMMdd, by which a day seen before is
// known without parsing it; -1 for any other value.
static int storedDay(const QVariant &value)
{
    // This test must come first: the cast below reads the variant's own QString without converting
    // it, which is valid only when the variant holds one.
    if (value.typeId() != QMetaType::QString)
        return -1;
    const QString &text = *static_cast<const QString *>(value.constData());
    // The length is checked before positions 4 and 7 are read. Text with a leading space fails
    // here and is left to storedDate, which trims it.
    if (text.size() < 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
        return -1;
    int day = 0;
    // The positions skip the two dashes, so "2024-03-05" builds 2024, then 202403, then 20240305.
    // Eight digits reach 99999999 at most, which fits an int.
    for (const int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        day = day * 10 + (c - u'0');
    }
    return day;
}

// Looks the day up by its digits and parses and formats on a miss. The format and locale are fixed
// for the object, so the day alone is enough of a key.
QString ShownDates::operator()(const QVariant &value)
{
    const int day = storedDay(value);
    if (day >= 0)
        if (const auto known = m_days.constFind(day); known != m_days.constEnd())
            return *known;
    const QDate date = storedDate(value);
    const QString shown = date.isValid() ? m_locale.toString(date, m_format) : QString();
    // Blank results are kept too: "2024-13-45" has the right shape and gets the key 20241345, but
    // is no date, so "" is remembered for it. Values without a key are formatted anew each time.
    if (day >= 0)
        m_days.insert(day, shown);
    return shown;
}

std::optional<QSqlRecord> rowByPath(const QSqlDatabase &db, const QString &path)
{
    // Linked documents without a file share the empty path, so a look-up by it could return a row
    // of some unrelated document.
    if (path.isEmpty())
        return std::nullopt;
    return db::firstRow(db, QStringLiteral("select * from ov_notesdairy1 where \"Path\" = ? collate binary"), {path});
}

std::optional<QSqlRecord> rowById(const QSqlDatabase &db, qint64 id)
{
    return db::firstRow(db, QStringLiteral("select * from ov_notesdairy1 where \"id\" = ?"), {id});
}

QList<ShownColumn> shownColumns(const QSqlDatabase &db)
{
    static const QStringList recognised{
        QStringLiteral("Type"),  QStringLiteral("Category1"), QStringLiteral("SerialNo"), QStringLiteral("Date"),
        QStringLiteral("Path"),  QStringLiteral("mdate"),     QStringLiteral("Version"),  QStringLiteral("Author"),
        QStringLiteral("Progress"), QStringLiteral("Flags"),
    };
    QList<ShownColumn> columns;
    QSqlQuery q(db);
    // A query that fails gives an empty list, which a caller cannot tell from a table without
    // rows.
    if (!q.exec(QStringLiteral("select \"FldName\", \"Show\" from Ov_nbShow order by \"FldName\"")))
        return columns;
    while (q.next()) {
        const QString name = q.value(0).toString();
        // The names are the list's column keys, compared as the keys are.
        for (const QString &key : recognised)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                columns.append({key, db::asBool(q.value(1))});
    }
    return columns;
}

QStringList flagChoices(const QSqlDatabase &db)
{
    QStringList flags;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select \"Flags\" from Ut_notebookMaster where \"Flags\" is not null")))
        return flags;
    while (q.next())
        flags << q.value(0).toString();
    return flags;
}

ui::OleColor documentBackground(const QSqlDatabase &db, const QString &path)
{
    // Reads just the one column, which is why the value is taken by index 0 below.
    const auto row = path.isEmpty() ? std::nullopt
                                    : db::firstRow(db,
                                                   QStringLiteral("select \"bgcolor\" from ov_notesdairy1 where \"Path\" = ? "
                                                                  "collate binary"),
                                                   {path});
    if (!row)
        return kDefaultBackground;
    const QVariant v = row->value(0);
    const qint64 color = v.isNull() ? 0 : v.toLongLong();
    // The colour must lie between 1 and 16777215 (0xFFFFFF); a negative or larger number falls
    // back to the default just as 0 does.
    return color > 0 && color <= 0xFFFFFF ? ui::OleColor(color) : kDefaultBackground;
}

namespace {

// An empty path names no document: nothing is written by it.
db::Written noDocument()
{
    return db::Written::refused(QStringLiteral("No document is named, so nothing was written."));
}

}  // namespace

// The row is found by id because the path is itself among the values written. The values follow
// the order of the "?" marks, with id last, so a new column needs its mark and its value at the
// same place. The current flag is stored as -1 or 0.
db::Written saveProperties(const QSqlDatabase &db, qint64 id, const Properties &p)
{
    db::Written written = db::execute(
        db,
        QStringLiteral("update ov_notesdairy1 set \"DocumentName\" = ?, \"Path\" = ?, \"Category1\" = ?, "
                       "\"Flags\" = ?, \"Version\" = ?, \"Current\" = ?, \"DueDate\" = ?, \"Type\" = ?, "
                       "\"Author\" = ?, \"SerialNo\" = ?, \"Progress\" = ? where \"id\" = ?"),
        {p.documentName, p.path, p.category1, p.flags, p.version, p.current ? -1 : 0, p.dueDate, p.type, p.author,
         p.serialNo, p.progress, id});
    // An update that matches no row is no error in SQL, so the count is checked to tell the user
    // that nothing was saved.
    if (written && written.rows == 0)
        return db::Written::refused(
            QStringLiteral("The document's record is no longer in the register, so nothing was saved."));
    return written;
}

db::Written saveTextRecord(const QSqlDatabase &db, const QString &path, const QDate &modified, ui::OleColor background,
                           const QString &content)
{
    if (path.isEmpty())
        return noDocument();
    // The day is written as ISO text, the form storedDay recognises. No row is added here: a path
    // that is not registered leaves the register as it was, without a refusal.
    return db::execute(db,
                       QStringLiteral("update ov_notesdairy1 set \"mDate\" = ?, \"bgcolor\" = ?, \"content\" = ? "
                                      "where \"Path\" = ? collate binary"),
                       {modified.toString(Qt::ISODate), qint64(background), content, path});
}

db::Written setBackground(const QSqlDatabase &db, const QString &path, ui::OleColor background)
{
    if (path.isEmpty())
        return noDocument();
    return db::execute(db, QStringLiteral("update ov_notesdairy1 set \"bgcolor\" = ? where \"Path\" = ? collate binary"),
                       {qint64(background), path});
}

QString keywordsOf(const QSqlDatabase &db, const QString &path)
{
    if (path.isEmpty())
        return {};
    // Rows without keywords are left out in the query itself, so if several rows hold the path,
    // one that has keywords is found.
    const auto row = db::firstRow(db,
                                  QStringLiteral("select \"keyword\" from ov_notesdairy1 where \"Path\" = ? collate binary "
                                                 "and \"keyword\" is not null and \"keyword\" <> ''"),
                                  {path});
    return row ? db::fieldText(*row, QStringLiteral("keyword")) : QString();
}

db::Written setKeywords(const QSqlDatabase &db, const QString &path, const QString &keywords)
{
    if (path.isEmpty())
        return noDocument();
    // The whole stored list is replaced; nothing is merged with the old keywords.
    return db::execute(db, QStringLiteral("update ov_notesdairy1 set \"keyword\" = ? where \"Path\" = ? collate binary"),
                       {keywords, path});
}

db::Written makeQuickNote(const QSqlDatabase &db, const QString &path)
{
    if (path.isEmpty())
        return noDocument();
    // DocType moves the document to the Quick Notes tab of typeList and changes its icon. The Type
    // column is a separate value and stays.
    return db::execute(db,
                       QStringLiteral("update ov_notesdairy1 set \"DocType\" = ?, \"bgcolor\" = ? where \"Path\" = ? "
                                      "collate binary"),
                       {kTypeQuickNotes, qint64(kQuickNoteBackground), path});
}

db::Written removeDocument(const QSqlDatabase &db, qint64 id)
{
    // Works by id, so it can also remove a linked document whose empty path the path functions
    // refuse.
    return db::execute(db, QStringLiteral("delete from ov_notesdairy1 where \"id\" = ?"), {id});
}

bool documentNameExists(const QSqlDatabase &db, const QString &name)
{
    // There is no "collate binary" here, unlike in the path look-ups, so the column's own
    // collation decides whether letter case counts.
    return db::firstRow(db, QStringLiteral("select 1 from ov_notesdairy1 where \"DocumentName\" = ?"), {name}).has_value();
}

db::Written addLinkedDocument(const QSqlDatabase &db, const LinkedDocument &d)
{
    // An empty date is stored as Null rather than as empty text. An empty path is accepted, since
    // a linked document may have no file. DocType and ext are not named, so they take the table's
    // defaults.
    return db::execute(db,
                       QStringLiteral("insert into ov_notesdairy1 (\"DocumentName\", \"Date\", \"SerialNo\", \"Category1\", "
                                      "\"Type\", \"Path\", \"bgcolor\") values (?, ?, ?, ?, ?, ?, ?)"),
                       {d.name, d.date.isEmpty() ? QVariant() : QVariant(d.date), d.serialNo, d.category1, d.type, d.path,
                        qint64(kLinkedBackground)});
}

db::Written deleteRowsOfPath(const QSqlDatabase &db, const QString &path)
{
    if (path.isEmpty())
        return noDocument();
    return db::execute(db, QStringLiteral("delete from ov_notesdairy1 where \"Path\" = ? collate binary"), {path});
}

db::Written renameRowsOfPath(const QSqlDatabase &db, const QString &oldPath, const QString &newPath, const QString &name)
{
    if (oldPath.isEmpty())
        return noDocument();
    // The last value is the old path, which the where clause compares; the first two are the new
    // values.
    return db::execute(db,
                       QStringLiteral("update ov_notesdairy1 set \"Path\" = ?, \"DocumentName\" = ? "
                                      "where \"Path\" = ? collate binary"),
                       {newPath, name, oldPath});
}

db::Written copyRowToPath(const QSqlDatabase &db, const QString &from, const QString &to)
{
    // The id is not carried, so the copy gets one of its own. Any other column not named here is
    // left to the table's default in the new row.
    static const QStringList carried{
        QStringLiteral("DocumentName"), QStringLiteral("ext"),     QStringLiteral("Category1"), QStringLiteral("SerialNo"),
        QStringLiteral("Version"),      QStringLiteral("Author"),  QStringLiteral("Date"),      QStringLiteral("Type"),
        QStringLiteral("Progress"),     QStringLiteral("Current"), QStringLiteral("bgcolor"),   QStringLiteral("mDate"),
        QStringLiteral("keyword"),      QStringLiteral("DueDate"),
    };
    // The source row is read inside the write, so that it is the row copied.
    return db::inOneTransaction(db, [&] {
        const auto source = rowByPath(db, from);
        // Leaves before the destination is cleared, so a copy from an unregistered file does not
        // remove the destination's row.
        if (!source)
            return db::Written::done();
        // The three lists must grow together, since each name, its "?" and its value are matched
        // by position. Path comes first and takes the new path, not the source's.
        QStringList names{QStringLiteral("\"Path\"")};
        QStringList marks{QStringLiteral("?")};
        QVariantList values{to};
        for (const QString &c : carried) {
            names << QLatin1Char('"') + c + QLatin1Char('"');
            marks << QStringLiteral("?");
            values << source->value(c);
        }
        // The destination's row is deleted and a fresh one inserted, so its old values and id do
        // not survive. An empty destination is refused by this call, which ends the copy.
        if (const db::Written cleared = deleteRowsOfPath(db, to); !cleared)
            return cleared;
        return db::execute(db,
                           QStringLiteral("insert into ov_notesdairy1 (%1) values (%2)")
                               .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                           values);
    });
}

db::Written moveRowToPath(const QSqlDatabase &db, const QString &from, const QString &to)
{
    return db::inOneTransaction(db, [&] {
        // As in copyRowToPath, a source without a row ends the move before anything at the
        // destination is deleted.
        if (!rowByPath(db, from))
            return db::Written::done();
        if (const db::Written cleared = deleteRowsOfPath(db, to); !cleared)
            return cleared;
        // The row is updated in place rather than inserted again, so it keeps its id and the
        // columns a copy does not carry.
        return db::execute(db, QStringLiteral("update ov_notesdairy1 set \"Path\" = ? where \"Path\" = ? collate binary"),
                           {to, from});
    });
}

namespace {

// The rows at or below a folder: its own path, or one that begins with it and a
// separator (the range of the paths from "F/" up to, not including, "F0", '0' being the
// character after '/'), compared byte by byte.
const QString kInFolder = QStringLiteral(
    "(\"Path\" = ? collate binary or (\"Path\" >= ? collate binary and \"Path\" < ? collate binary))");

QVariantList inFolder(const QString &folder)
{
    // One value for each "?" of kInFolder, in its order. For /n/Plan the range takes in
    // /n/Plan/a.rtf but neither /n/Plan-old/a.rtf, which sorts before "/n/Plan/", nor
    // /n/Plans/a.rtf, which sorts after "/n/Plan0".
    return {folder, folder + QLatin1Char('/'), folder + QLatin1Char('0')};
}

}  // namespace

// The new paths are worked out in SQL, so one update serves the whole folder. Moving /a/Old to
// /b/New, the row /a/Old/x.rtf keeps what starts at character 7, "/x.rtf", and becomes
// /b/New/x.rtf. A row holding /a/Old itself keeps nothing and becomes /b/New.
db::Written moveFolderRows(const QSqlDatabase &db, const QString &from, const QString &to)
{
    if (from.isEmpty() || to.isEmpty())
        return noDocument();
    // A row's new path: the new folder and what follows the old one in its path.
    const QString moved = QStringLiteral("? || substr(\"Path\", length(?) + 1)");
    return db::inOneTransaction(db, [&] {
        // Clears the rows whose paths the moved ones are about to take; other rows already under
        // the new folder stay. It must run before the update, while the old paths are still there
        // to work out the new ones from.
        if (const db::Written cleared = db::execute(db,
                                                    QStringLiteral("delete from ov_notesdairy1 where \"Path\" collate "
                                                                   "binary in (select %1 from ov_notesdairy1 where %2)")
                                                        .arg(moved, kInFolder),
                                                    QVariantList{to, from} + inFolder(from));
            !cleared)
            return cleared;
        // The values to and from fill the moved expression and the three of inFolder fill the
        // condition, in the order the two parts stand in the SQL.
        return db::execute(db, QStringLiteral("update ov_notesdairy1 set \"Path\" = %1 where %2").arg(moved, kInFolder),
                           QVariantList{to, from} + inFolder(from));
    });
}

db::Written deleteFolderRows(const QSqlDatabase &db, const QString &folder)
{
    // Without this test an empty folder would give the range from "/" up to "0", which holds every
    // absolute path in the register.
    if (folder.isEmpty())
        return noDocument();
    return db::execute(db, QStringLiteral("delete from ov_notesdairy1 where %1").arg(kInFolder), inFolder(folder));
}

db::Written deleteAllRows(const QSqlDatabase &db)
{
    return db::inOneTransaction(db, [&] { return db::execute(db, QStringLiteral("delete from ov_notesdairy1")); });
}

db::Written linkScannedFiles(const QSqlDatabase &db, const QStringList &paths)
{
    int added = 0;
    db::Written written = db::inOneTransaction(db, [&] {
        for (const QString &path : paths) {
            // Looked up inside the same transaction as the inserts, so a path that stands twice in
            // the list is found the second time and linked once.
            if (rowByPath(db, path))
                continue;
            const ScannedName name = scannedName(path);
            // The first insert that fails ends the loop, and its error becomes the result of the
            // whole call, in place of a count.
            if (const db::Written inserted = db::execute(
                    db,
                    QStringLiteral("insert into ov_notesdairy1 (\"DocType\", \"Type\", \"Category1\", \"Path\", "
                                   "\"DocumentName\", \"ext\", \"bgcolor\", \"Version\", \"SerialNo\") "
                                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {kTypeNotes, QStringLiteral("Business"), QStringLiteral("Undefined"), path, name.documentName,
                     name.ext, qint64(kAddedBackground), QStringLiteral("1"), QStringLiteral("1")});
                !inserted)
                return inserted;
            ++added;
        }
        // Reports the files really inserted, not the length of the list, so a scan that finds
        // nothing new succeeds with 0.
        return db::Written::done(added);
    });
    return written;
}

}  // namespace utility
