#pragma once

#include "notesRegister.h"

#include "common/db/Written.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The notebook's grouped lists, filter and content search, without a window: their
// statements, the group rows of an outline and the index of the documents' words.
// Everything typed is matched as typed: Jet's wildcards in it are characters.
namespace utility {

// The register grouped by category (rows with a created date) and by month of change
// (rows with one, the newest first). The month list's "Category" column shows
// Category1; the description beside it is hidden.
Statement categoryWiseList();
Statement monthWiseList();

// Where group rows go in a list of rows with these group values: before the first row
// and before every row whose value differs from the one above it (exactly, with case).
// The indexes are those of the rows a group row goes before.
QList<int> groupStarts(const QStringList &values);

// The filter panel's fields as the user left them.
struct FilterFields {
    QString find;
    QString keyword;
    QString flags;
    QString fileType;
    QString category;
    QString version;
    QString dateKind;  // "All", "Modified" or "Created"
    QDate from;
    QDate to;
    QString fileName;
};
// The list under the panel: Find alone when it holds a text, else the other fields
// joined; ordered by the created date. `byFind` tells which of the two it is.
Statement filterList(const FilterFields &f, bool *byFind = nullptr);

// The documents whose words hold the text, in any case, ordered by name; every
// document with a text when the text is empty. The index must be current (below).
Statement contentSearchList(const QString &text);
// The same where the index cannot be brought up to date (a file that is only read):
// the index answers for the rows it holds current, queuedMatches for the queued rows.
Statement contentSearchList(const QString &text, const QList<qint64> &queuedMatches);
// The queued rows whose words hold the text, in any case, read without writing.
QList<qint64> queuedContentMatches(const QSqlDatabase &db, const QString &text);

// The index of the documents' words: the plain text of each row's content, kept in
// step by the table's triggers, which queue every row whose content changes. Pending
// rows are indexed before a search; progress is told as (done, total), and a false
// answer stops the indexing (what is done stays). Where a batch could not be written,
// why; the rows it held stay queued.
int pendingContentRows(const QSqlDatabase &db);
db::Written indexPendingContent(const QSqlDatabase &db, const std::function<bool(int, int)> &progress = {});
// A stored content's words: RTF read as rich text, anything else as it stands.
QString contentWords(const QString &content);

}  // namespace utility
