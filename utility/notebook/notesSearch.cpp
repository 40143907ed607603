/*
 * Builds the SQL of the notebook's grouped lists, filter and content search, and brings the word
 * index ov_notescontent up to date with ov_notesdairy1. The builders touch no database: they
 * return the text of a query with its values in the order of the question marks. The functions
 * that take a connection share ov_notescontent_queue, the ids whose words are still to be indexed.
 * A caller either runs indexPendingContent and then searches with the text alone, or, where it
 * cannot write, passes the answer of queuedContentMatches to the second contentSearchList. Both
 * ways take a document's words from contentWords, so they search the same text.
 */
#include "notesSearch.h"

#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "common/richtext/RtfReader.h"
#include "common/text/KeywordList.h"

#include <QSqlQuery>
#include <QTextDocument>

namespace utility {

// Sorting by Category1 first brings the rows of a category together. groupStarts needs this, as it
// compares a value only with the one above it: a category split over two places would get two
// group rows.
Statement categoryWiseList()
{
    return {QStringLiteral("select \"Category1\", \"DocumentName\", \"Date\", \"mDate\", \"Type\", \"SerialNo\", \"Path\", "
                           "\"usertemplate\", \"id\" from ov_notesdairy1 where \"Date\" is not null "
                           "order by \"Category1\", \"Date\""),
            {}};
}

// The year sorts before the month, so January 2024 stands above December 2023. Neighbouring rows
// can share a MONTH and differ in YEAR, as when no row lies between two Marches, so telling the
// groups apart takes both columns.
Statement monthWiseList()
{
    return {QStringLiteral("select month(\"mDate\") as \"MONTH\", \"Date\", \"DocumentName\", \"Category1\", \"Type\", "
                           "\"SerialNo\", \"Path\", \"usertemplate\", \"id\", year(\"mDate\") as \"YEAR\" "
                           "from ov_notesdairy1 where \"mDate\" is not null "
                           "order by year(\"mDate\") desc, month(\"mDate\") desc, \"mDate\" desc, \"Date\" desc"),
            {}};
}

QList<int> groupStarts(const QStringList &values)
{
    QList<int> starts;
    // A start value unlike the first row's makes index 0 a start even when that row's value is
    // empty. Starting from an empty string, a list that opens with a blank group would have no
    // group row above it.
    QString previous = QStringLiteral("!!!!!");
    // The values A, A, B, A give 0, 2 and 3: a value that comes back later starts a group again.
    // An empty list gives no starts.
    for (int i = 0; i < values.size(); ++i)
        if (values[i] != previous) {
            previous = values[i];
            starts << i;
        }
    return starts;
}

namespace {

// The stars go on after likeLiteral has treated the text; added before, they would count as typed
// characters and match only themselves.
QString contains(const QString &text)
{
    return QLatin1Char('*') + db::likeLiteral(text) + QLatin1Char('*');
}

}  // namespace

// Each condition is added together with its values, because the question marks are filled by
// position. Flags "A" with version "2" gives "Flags" like ? and "Version" = ?, with the values *A*
// and 2 in that order. With no condition the where clause is left out and the whole register is
// listed.
Statement filterList(const FilterFields &f, bool *byFind)
{
    QStringList conditions;
    QVariantList values;
    if (!f.find.isEmpty()) {
        QStringList any;
        // Each of the ten fields has its own question mark, so the same pattern is bound ten
        // times.
        for (const char *field : {"Category1", "Flags", "DocumentName", "Type", "SerialNo", "ext", "Path", "Version",
                                  "Author", "keyword"}) {
            any << QStringLiteral("\"%1\" like ?").arg(QLatin1String(field));
            values << contains(f.find);
        }
        conditions << QLatin1Char('(') + any.join(QLatin1String(" or ")) + QLatin1Char(')');
    } else {
        // An empty box and the entry "All" both mean no restriction. The comparison heeds case, so
        // a typed "all" is looked for as a value.
        const auto given = [](const QString &box) { return !box.isEmpty() && box != QLatin1String("All"); };
        if (given(f.keyword)) {
            // Inside a keyword stored between quotes, its own quotes are doubled.
            QStringList any;
            for (const QString &form : text::keywordSearchTexts(f.keyword)) {
                any << QStringLiteral("\"keyword\" like ?");
                values << contains(form);
            }
            // The brackets hold the alternatives together: "and" binds tighter than "or", so
            // without them a row matching one form could pass whatever the other fields ask.
            conditions << QLatin1Char('(') + any.join(QLatin1String(" or ")) + QLatin1Char(')');
        }
        if (given(f.flags)) {
            conditions << QStringLiteral("\"Flags\" like ?");
            values << contains(f.flags);
        }
        if (given(f.fileType)) {
            conditions << QStringLiteral("\"ext\" = ?");
            values << f.fileType;
        }
        if (given(f.category)) {
            conditions << QStringLiteral("\"Category1\" = ?");
            values << f.category;
        }
        if (given(f.version)) {
            conditions << QStringLiteral("\"Version\" = ?");
            values << f.version;
        }
        // A column name cannot be bound as a value, so it goes into the SQL text; only these two
        // fixed names can get there. Any other kind, "All" included, leaves the dates out.
        const QString dated = f.dateKind == QLatin1String("Modified")  ? QStringLiteral("mDate")
                              : f.dateKind == QLatin1String("Created") ? QStringLiteral("Date")
                                                                       : QString();
        if (!dated.isEmpty()) {
            // date() drops the time of day, so the last day counts in full: a change at 17:20 on
            // 31 March is found when the range ends on 31 March.
            conditions << QStringLiteral("date(\"%1\") >= ? and date(\"%1\") <= ?").arg(dated);
            values << f.from.toString(Qt::ISODate) << f.to.toString(Qt::ISODate);
        }
        // With a star only at the end, the name must begin with the text: "rep" finds "report" but
        // not "my report".
        if (!f.fileName.isEmpty()) {
            conditions << QStringLiteral("\"DocumentName\" like ?");
            values << db::likeLiteral(f.fileName) + QLatin1Char('*');
        }
    }
    if (byFind)
        *byFind = !f.find.isEmpty();
    return {QStringLiteral("select \"id\", \"Date\", \"Category1\", \"DocumentName\", \"Type\", \"mDate\", \"SerialNo\", "
                           "\"ext\", \"Path\", \"Author\", \"Version\", \"Progress\", \"bgcolor\" from ov_notesdairy1%1 "
                           "order by \"Date\"")
                .arg(conditions.isEmpty() ? QString() : QLatin1String(" where ") + conditions.join(QLatin1String(" and "))),
            values};
}

namespace {

// The content search; with queuedMatches, the index answers only for the rows it holds
// up to date, and the queued rows given are found besides.
Statement contentSearch(const QString &text, const std::optional<QList<qint64>> &queuedMatches)
{
    const QString columns = QStringLiteral(
        "select \"id\", \"DocumentName\", \"Date\", \"Category1\", \"Type\", \"mDate\", \"SerialNo\", \"ext\", \"Author\", "
        "\"Version\", \"Progress\", \"Flags\", \"Path\", \"bgcolor\", \"DocType\", \"Picfilelink\" from ov_notesdairy1 ");
    const QString order = QStringLiteral(" order by \"DocumentName\"");
    // An empty text asks only for a stored content and uses neither the index nor the queue, so
    // the answer does not depend on pending rows.
    if (text.isEmpty())
        return {columns + QStringLiteral("where \"content\" is not null") + order, {}};
    Statement s;
    // Three characters make a trigram: the index finds them anywhere. Shorter texts
    // are looked for in the indexed words themselves, as an expression matched by the
    // connection's own LIKE, in any case, not by the index's, which needs three.
    if (text.size() >= 3) {
        // Within quotes the text is one phrase, and its own quotes are doubled: say "hi" is bound
        // as "say ""hi""". Unquoted, a word such as OR or a star would be read as part of the
        // query language.
        QString phrase = text;
        phrase.replace(QLatin1Char('"'), QLatin1String("\"\""));
        s = {QStringLiteral("\"id\" in (select rowid from ov_notescontent where ov_notescontent match ?)"),
             {QLatin1Char('"') + phrase + QLatin1Char('"')}};
    } else {
        s = {QStringLiteral("\"id\" in (select rowid from ov_notescontent where (\"words\" || '') like ?)"),
             {contains(text)}};
    }
    // An empty list differs from none at all: it still shuts out the queued rows, whose indexed
    // words may be outdated, while none lets the index answer for every row. The ids are added
    // after the search text because their question marks follow it. For ids 5 and 9 the condition
    // ends in "id" in (?,?).
    if (queuedMatches) {
        QStringList marks;
        for (qint64 id : *queuedMatches) {
            marks << QStringLiteral("?");
            s.values << id;
        }
        s.sql = QStringLiteral("(%1 and \"id\" not in (select \"id\" from ov_notescontent_queue))").arg(s.sql);
        if (!marks.isEmpty())
            s.sql += QStringLiteral(" or \"id\" in (%1)").arg(marks.join(QLatin1Char(',')));
    }
    s.sql = columns + QStringLiteral("where ") + s.sql + order;
    return s;
}

}  // namespace

Statement contentSearchList(const QString &text)
{
    return contentSearch(text, std::nullopt);
}

Statement contentSearchList(const QString &text, const QList<qint64> &queuedMatches)
{
    return contentSearch(text, queuedMatches);
}

// Does without the index: it turns each queued content into words and compares in memory, so the
// time grows with the queue. A query that fails gives an empty list, the same answer as no match.
QList<qint64> queuedContentMatches(const QSqlDatabase &db, const QString &text)
{
    QList<qint64> found;
    QSqlQuery q(db);
    // Forward only spares the driver from keeping the rows already passed, each of which carries a
    // whole document.
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select \"id\", \"content\" from ov_notesdairy1 where \"id\" in "
                               "(select \"id\" from ov_notescontent_queue) and \"content\" is not null")))
        return found;
    while (q.next())
        if (contentWords(q.value(1).toString()).contains(text, Qt::CaseInsensitive))
            found << q.value(0).toLongLong();
    return found;
}

// The rich text document is built only for content that looks like RTF. If the reader then fails,
// the raw content is returned, so the document can still be found by what is in it.
QString contentWords(const QString &content)
{
    const QByteArray data = content.toUtf8();
    if (!richtext::looksLikeRtf(data))
        return content;
    QTextDocument doc;
    if (!richtext::RtfReader().read(data, &doc))
        return content;
    return doc.toPlainText();
}

// Zero means an empty queue, but also that no count could be read.
int pendingContentRows(const QSqlDatabase &db)
{
    const auto row = db::firstRow(db, QStringLiteral("select count(*) from ov_notescontent_queue"));
    return row ? row->value(0).toInt() : 0;
}

db::Written indexPendingContent(const QSqlDatabase &db, const std::function<bool(int, int)> &progress)
{
    // The ids are collected first and their query ends with the block, so no reading of the queue
    // is open while the batches delete from it. Rows queued during the run wait for the next call,
    // which keeps the total told to progress fixed.
    QList<qint64> ids;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("select \"id\" from ov_notescontent_queue order by \"id\"")))
            return db::Written::failedQuery(q);
        while (q.next())
            ids << q.value(0).toLongLong();
    }
    // In batches, each written whole: a stop leaves the rest queued. Each batch reads the
    // rows it indexes inside its own write, so what it stores is what the rows hold.
    constexpr int kBatch = 250;
    int indexed = 0;
    for (int start = 0; start < ids.size(); start += kBatch) {
        const db::Written batch = db::inOneTransaction(db, [&] {
            QSqlQuery read(db);
            read.prepare(QStringLiteral("select \"content\" from ov_notesdairy1 where \"id\" = ?"));
            QSqlQuery drop(db);
            drop.prepare(QStringLiteral("delete from ov_notescontent where rowid = ?"));
            QSqlQuery add(db);
            add.prepare(QStringLiteral("insert into ov_notescontent (rowid, \"words\") values (?, ?)"));
            QSqlQuery done(db);
            done.prepare(QStringLiteral("delete from ov_notescontent_queue where \"id\" = ?"));
            // The end is cut to the list: 600 ids run as 0 to 249, 250 to 499 and 500 to 599, and
            // progress hears 250, 500 and 600.
            for (int i = start; i < std::min<qsizetype>(start + kBatch, ids.size()); ++i) {
                const qint64 id = ids[i];
                read.addBindValue(id);
                if (!read.exec())
                    return db::Written::failedQuery(read);
                // A row deleted since it was queued, or one whose content is now null, gets no new
                // words. Its old index entry and its queue entry are still removed below.
                const bool has = read.next() && !read.value(0).isNull();
                const QString words = has ? contentWords(read.value(0).toString()) : QString();
                read.finish();
                // The old words go before the new ones are added, so a rowid has one entry at
                // most. For a row not indexed before, this deletes nothing and still succeeds.
                drop.addBindValue(id);
                if (!drop.exec())
                    return db::Written::failedQuery(drop);
                if (has) {
                    add.addBindValue(id);
                    add.addBindValue(words);
                    if (!add.exec())
                        return db::Written::failedQuery(add);
                }
                // The id leaves the queue in the same transaction that stores its words. Done
                // apart, a failure between the two could leave a row unqueued with outdated words.
                done.addBindValue(id);
                if (!done.exec())
                    return db::Written::failedQuery(done);
            }
            return db::Written::done();
        });
        if (!batch)
            return batch;
        // Progress is told only after the batch is written. A stop is no failure: the result is
        // done with the count so far, such as 250 of 600.
        indexed = int(std::min<qsizetype>(start + kBatch, ids.size()));
        if (progress && !progress(indexed, int(ids.size())))
            break;
    }
    return db::Written::done(indexed);
}

}  // namespace utility
