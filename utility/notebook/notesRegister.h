#pragma once

#include "common/db/Written.h"
#include "common/ui/OleColor.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The notebook's register of documents (ov_notesdairy1) and its small tables, without
// a window: the statements of the lists, the look-ups of one document by its path or
// its id, the document types with their icons, and the shown forms of the dates.
//
// A document's path is its identity and is compared exactly: this file system tells
// Plan.rtf from plan.rtf, and a row must never follow the wrong file. An empty path
// names no document (the linked documents without a file have it): nothing is read or
// written by it.
namespace utility {

// Document types (DocType), compared exactly, with case.
inline const QString kTypeNotes = QStringLiteral("Notes");
inline const QString kTypeMultimedia = QStringLiteral("Multimedia");
inline const QString kTypeQuickNotes = QStringLiteral("Quick Notes");
inline const QString kTypeLetters = QStringLiteral("Letters");
inline const QString kTypePrsRecords = QStringLiteral("Prs Records");
inline const QString kTypeList = QStringLiteral("List");
inline const QString kTypePicture = QStringLiteral("Picture");
inline const QString kTypeAudio = QStringLiteral("Audio");

// Background colours (red + 256 green + 65536 blue).
constexpr ui::OleColor kDefaultBackground = 14208965;     // a document without one of its own
constexpr ui::OleColor kAddedBackground = 13027794;       // a file linked by the scan or the organizer
constexpr ui::OleColor kQuickNoteBackground = 7723767;
constexpr ui::OleColor kLinkedBackground = 14208965;      // the linked-document entry

// A statement and the values its "?" take.
struct Statement {
    QString sql;
    QVariantList values;
};

// The sixteen columns of the letter and type lists, in their order.
const QStringList &listColumns();

// The documents under a tab of the letter strip: every document for "All", else those
// whose name begins with the caption as written (any case), ordered by name.
Statement letterList(const QString &caption);
// The documents under a document-type tab (1 "Notes" … 6 "Picture/Scaned Documents");
// nothing for another tab.
std::optional<Statement> typeList(int tab);

// The name of a list row's icon: by its type, and the spreadsheet's for an "xls" file
// of any type.
QString rowIconName(const QString &docType, const QString &ext);
bool isSpreadsheet(const QString &ext);

// The shown forms of the dates: "dd MMM-yyyy" day first, else "MMM dd-yyyy".
QString listDateFormat(bool nationalDateFormat);
// The lists' two dates, by their fields' names in lower case, each in that format.
QHash<QString, QString> listDateFormats(bool nationalDateFormat);
// A stored date ("2024-03-05", with or without its time) in the format, with the
// default locale's month names; "" for Null or a value that is no date.
QDate storedDate(const QVariant &value);
QString shownDate(const QVariant &value, const QString &format);
// The same for the many dates of a list in one format: each day is formatted once, as a
// list of many thousand documents holds a few thousand days.
class ShownDates {
public:
    explicit ShownDates(const QString &format) : m_format(format) {}
    QString operator()(const QVariant &value);

private:
    QString m_format;
    QLocale m_locale;
    QHash<int, QString> m_days;  // by the stored day's digits, yyyyMMdd
};

// The register's row of a document, by its exact path or by its id.
std::optional<QSqlRecord> rowByPath(const QSqlDatabase &db, const QString &path);
std::optional<QSqlRecord> rowById(const QSqlDatabase &db, qint64 id);

// The optional columns of the wide list that Ov_nbShow names, in FldName order, with
// whether each is shown; unknown names are passed over.
struct ShownColumn {
    QString key;
    bool show = false;
};
QList<ShownColumn> shownColumns(const QSqlDatabase &db);

// The flags offered for a document (Ut_notebookMaster), in the order read, Nulls
// passed over.
QStringList flagChoices(const QSqlDatabase &db);

// The background of a document's view: its row's bgcolor, or the default where it has
// no row or its colour is Null or 0.
ui::OleColor documentBackground(const QSqlDatabase &db, const QString &path);

// What the property panel writes into a document's row.
struct Properties {
    QString documentName;
    QString path;
    QString category1;
    QString flags;
    QString version;
    bool current = false;
    QVariant dueDate;  // ISO date, or Null
    QString type;
    QString author;
    QString serialNo;
    QString progress;
};
db::Written saveProperties(const QSqlDatabase &db, qint64 id, const Properties &p);

// After a text save: the day of the change, the view's background and the text as RTF,
// kept as it stands.
db::Written saveTextRecord(const QSqlDatabase &db, const QString &path, const QDate &modified, ui::OleColor background,
                    const QString &content);
db::Written setBackground(const QSqlDatabase &db, const QString &path, ui::OleColor background);
// The document's stored keywords ("" for none) and their new list.
QString keywordsOf(const QSqlDatabase &db, const QString &path);
db::Written setKeywords(const QSqlDatabase &db, const QString &path, const QString &keywords);

// Makes the document a quick note, on the quick note's colour.
db::Written makeQuickNote(const QSqlDatabase &db, const QString &path);
// Takes the document out of the register; its file stays.
db::Written removeDocument(const QSqlDatabase &db, qint64 id);

// Whether a document of the name is registered, in any letter case.
bool documentNameExists(const QSqlDatabase &db, const QString &name);
// A document linked by the entry form: no type, the linked document's colour.
struct LinkedDocument {
    QString name;
    QString date;  // ISO, or empty
    QString serialNo;
    QString category1;
    QString type;
    QString path;
};
db::Written addLinkedDocument(const QSqlDatabase &db, const LinkedDocument &d);

// The register following the folder tree's file commands; paths compared exactly.
db::Written deleteRowsOfPath(const QSqlDatabase &db, const QString &path);
// A renamed file: its rows take the new path and name; the extension stays.
db::Written renameRowsOfPath(const QSqlDatabase &db, const QString &oldPath, const QString &newPath, const QString &name);
// A copied file: the source row's fifteen carried columns, with the new path, written
// into the row of the destination (a new one where it has none). Nothing is written
// when the source has no row.
db::Written copyRowToPath(const QSqlDatabase &db, const QString &from, const QString &to);
// A moved file: its row, all of it, takes the new path, in place of any row the
// destination had.
db::Written moveRowToPath(const QSqlDatabase &db, const QString &from, const QString &to);
// A renamed or moved folder: the rows of the documents at or below it take the new
// place, in place of any row a moved document's new path had. One transaction.
db::Written moveFolderRows(const QSqlDatabase &db, const QString &from, const QString &to);
// A deleted folder: the rows of the documents at or below it go.
db::Written deleteFolderRows(const QSqlDatabase &db, const QString &folder);
// Every row goes; the files stay. One transaction.
db::Written deleteAllRows(const QSqlDatabase &db);
// Links found text files as notes, those already registered passed over, in one write
// transaction begun before the first look-up, so that a program writing meanwhile is
// waited for; rows is the number added. Where it failed none was added.
db::Written linkScannedFiles(const QSqlDatabase &db, const QStringList &paths);

}  // namespace utility
