// dBase, FoxPro and Paradox tables through the outside-database helper: fields with
// their types, values in their forms (text in its code page, memos in each memo
// layout, dates, numbers, Yes/No), records changed, added and removed and read back,
// changes that do not fit refused with the field named, Access refusing every change,
// and damaged or foreign files failing cleanly.
#include "TableFixtures.h"
#include "common/outsidedb/Answer.h"
#include "common/outsidedb/OutsideDatabase.h"
#include "common/ui/LongJob.h"
#include "platform/HelperProcess.h"
#include "testutils.h"

#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

extern "C" {
#include <paradox.h>
}

using namespace outsidedb;
using namespace tablefixtures;

Q_DECLARE_METATYPE(tablefixtures::MemoLayout)
Q_DECLARE_METATYPE(outsidedb::Format)
Q_DECLARE_METATYPE(outsidedb::ReadError)
Q_DECLARE_METATYPE(outsidedb::WriteError)
Q_DECLARE_METATYPE(outsidedb::Misfit)

namespace {

QStringList described(const QList<Field> &fields)
{
    QStringList out;
    for (const Field &f : fields)
        out << QStringLiteral("%1 %2 %3").arg(f.name).arg(f.type).arg(f.size);
    return out;
}

// The first value of the first row of a dBase table; empty when there is none.
QString firstValue(const QString &path)
{
    return outsidedb::rows(Format::Dbase, path, QFileInfo(path).fileName()).value.rows.value(0).value(0);
}

QString inDriveC(const testing::Sandbox &sandbox, const QString &name)
{
    return QDir(sandbox.driveC()).filePath(name);
}

// The people table in a format, with the file's name for a table.
QString peopleTable(const testing::Sandbox &sandbox, Format format)
{
    if (format == Format::Paradox) {
        const QString path = inDriveC(sandbox, QStringLiteral("people.db"));
        return writeParadox(path, peopleParadoxFields(), peopleRows()) ? path : QString();
    }
    const QString path = inDriveC(sandbox, QStringLiteral("people.dbf"));
    return writeDbase(path, peopleDbaseFields(), peopleRows()) ? path : QString();
}

// The first value of each row.
QStringList firstValues(const QList<QStringList> &rows)
{
    QStringList values;
    for (const QStringList &row : rows)
        values << row.value(0);
    return values;
}

// People enough for a Paradox table of three blocks, as the user reads them.
QList<QStringList> manyPeople()
{
    QList<QStringList> rows;
    for (int i = 0; i < 150; ++i)
        rows << QStringList{QStringLiteral("Person %1").arg(i), QString::number(i), QString(), QString::number(i % 2)};
    return rows;
}

// The Paradox table with its blocks moved to other places in the file, their chain,
// and so the order of the records, kept: the block of the chain, from 1, for each
// place in the file.
QByteArray withBlocksAt(const QByteArray &table, const QList<int> &blocks)
{
    const int headerSize = qFromLittleEndian<quint16>(table.constData() + 0x02);
    const int blockSize = table[0x05] * 1024;
    QList<int> placeOf(blocks.size() + 1, 0);
    for (int place = 1; place <= blocks.size(); ++place)
        placeOf[blocks[place - 1]] = place;
    QByteArray moved = table.left(headerSize);
    for (int block : blocks) {
        QByteArray bytes = table.mid(headerSize + (block - 1) * blockSize, blockSize);
        for (int link : {0, 2}) {  // the next block and the one before
            const int linked = qFromLittleEndian<quint16>(bytes.constData() + link);
            qToLittleEndian<quint16>(quint16(placeOf[linked]), bytes.data() + link);
        }
        moved += bytes;
    }
    for (int end : {0x0e, 0x10}) {  // the first block of the chain and the last
        const int block = qFromLittleEndian<quint16>(table.constData() + end);
        qToLittleEndian<quint16>(quint16(placeOf[block]), moved.data() + end);
    }
    return moved;
}

}  // namespace

class tst_outsidetables : public QObject {
    Q_OBJECT

private slots:
    void formatOfType_data();
    void formatOfType();
    void dbaseFieldsAndRows();
    void memoLayouts_data();
    void memoLayouts();
    void codePages();
    void deletedRecordsLeftOut();
    void longTableReadWhole();
    void paradoxFieldsAndRows();
    void changesReadBack_data();
    void changesReadBack();
    void changesThatDoNotFit_data();
    void changesThatDoNotFit();
    void paradoxMemos();
    void numbersInFull_data();
    void numbersInFull();
    void headerCountsDisagree_data();
    void headerCountsDisagree();
    void duplicateFieldNames();
    void readOnlyFiles();
    void brokenFiles_data();
    void brokenFiles();
    void damagedBlockChains_data();
    void damagedBlockChains();
    void countedBlocksChecked_data();
    void countedBlocksChecked();
    void blockEmptiedByDeletions_data();
    void blockEmptiedByDeletions();
    void blocksOutOfFileOrder_data();
    void blocksOutOfFileOrder();
    void busyReaderLeavesTheWindowsGoing();
};

void tst_outsidetables::formatOfType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("format");  // -1: none
    QTest::newRow("Access") << "Access" << int(Format::Access);
    QTest::newRow("access in small letters selects no Access") << "access" << -1;
    QTest::newRow("dBASE 5.0;") << "dBASE 5.0;" << int(Format::Dbase);
    QTest::newRow("Dbase 5.0;") << "Dbase 5.0;" << int(Format::Dbase);
    QTest::newRow("FoxPro 3.0;") << "FoxPro 3.0;" << int(Format::Dbase);
    QTest::newRow("Paradox 5.x;") << "Paradox 5.x;" << int(Format::Paradox);
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("Excel 8.0;") << "Excel 8.0;" << -1;
}

void tst_outsidetables::formatOfType()
{
    QFETCH(QString, type);
    QFETCH(int, format);
    const auto found = outsidedb::formatOfType(type);
    QCOMPARE(found ? int(*found) : -1, format);
}

void tst_outsidetables::dbaseFieldsAndRows()
{
    testing::Sandbox sandbox;
    const QString path = peopleTable(sandbox, Format::Dbase);
    QVERIFY(!path.isEmpty());

    const auto tables = outsidedb::tables(Format::Dbase, path);
    QCOMPARE(tables.error, ReadError::None);
    QCOMPARE(tables.value.size(), 1);
    QCOMPARE(tables.value[0].name, QStringLiteral("people.dbf"));
    QCOMPARE(tables.value[0].records, 3);

    const auto fields = outsidedb::fields(Format::Dbase, path, QStringLiteral("people.dbf"));
    QCOMPARE(fields.error, ReadError::None);
    // Text by its width; numbers as doubles, dates, Yes/No and memos by their DAO numbers.
    QCOMPARE(described(fields.value), (QStringList{"NAME 10 20", "AGE 7 8", "BORN 8 8", "MEMBER 1 1", "NOTES 12 0"}));

    const auto rows = outsidedb::rows(Format::Dbase, path, QStringLiteral("people.dbf"));
    QCOMPARE(rows.error, ReadError::None);
    QCOMPARE(rows.value.records, (QList<qint64>{0, 1, 2}));
    QCOMPARE(rows.value.rows, peopleRows());
}

void tst_outsidetables::memoLayouts_data()
{
    QTest::addColumn<MemoLayout>("layout");
    QTest::newRow("dBase III") << MemoLayout::DbaseIII;
    QTest::newRow("dBase IV") << MemoLayout::DbaseIV;
    QTest::newRow("FoxPro") << MemoLayout::FoxPro;
}

// Each memo comes back whole, also one longer than a block, and a memo pointer past the
// end of the memo file reads as no memo while the row is read all the same.
void tst_outsidetables::memoLayouts()
{
    QFETCH(MemoLayout, layout);
    testing::Sandbox sandbox;
    const QString path = inDriveC(sandbox, QStringLiteral("notes.dbf"));
    const QString longText = QString(1500, QLatin1Char('x')) + QStringLiteral(" end");
    const QList<DbaseField> fields{{QStringLiteral("TITLE"), 'C', 10, 0}, {QStringLiteral("TEXT"), 'M', 10, 0}};
    QVERIFY(writeDbase(path, fields,
                       {{QStringLiteral("short"), QStringLiteral("One line")},
                        {QStringLiteral("long"), longText},
                        {QStringLiteral("none"), QString()}},
                       layout));
    auto rows = outsidedb::rows(Format::Dbase, path, QStringLiteral("notes.dbf"));
    QCOMPARE(rows.error, ReadError::None);
    QCOMPARE(rows.value.rows[0][1], QStringLiteral("One line"));
    QCOMPARE(rows.value.rows[1][1], longText);
    QCOMPARE(rows.value.rows[2][1], QString());

    // Point the first memo far past the end of the memo file.
    QByteArray table = fileBytes(path);
    const int header = qFromLittleEndian<quint16>(table.constData() + 8);
    table.replace(header + 1 + 10, 10, QByteArray("     99999"));
    QVERIFY(writeBytes(path, table));
    rows = outsidedb::rows(Format::Dbase, path, QStringLiteral("notes.dbf"));
    QCOMPARE(rows.error, ReadError::None);
    QCOMPARE(rows.value.rows[0], (QStringList{"short", ""}));
    QCOMPARE(rows.value.rows[1][1], longText);
}

// Text is read in the table's code page and written back in it.
void tst_outsidetables::codePages()
{
    testing::Sandbox sandbox;
    const QList<DbaseField> fields{{QStringLiteral("NAME"), 'C', 30, 0}};
    const QString windows = inDriveC(sandbox, QStringLiteral("windows.dbf"));
    const QString utf8 = inDriveC(sandbox, QStringLiteral("unicode.dbf"));
    QVERIFY(writeDbase(windows, fields, {{QStringLiteral("Renée Çelik")}}));
    QVERIFY(writeDbase(utf8, fields, {{QStringLiteral("Ζωή 日本")}}, MemoLayout::DbaseIII, QStringLiteral("UTF-8")));
    QCOMPARE(firstValue(windows), QStringLiteral("Renée Çelik"));
    QCOMPARE(firstValue(utf8), QStringLiteral("Ζωή 日本"));

    QCOMPARE(updateRecord(Format::Dbase, windows, QStringLiteral("x"), 0, {{0, QStringLiteral("Åsa Öberg")}})
                 .error,
             WriteError::None);
    // Stored as Windows-1252, one byte a letter.
    QVERIFY(fileBytes(windows).contains(QStringLiteral("Åsa Öberg").toLatin1()));
    QCOMPARE(firstValue(windows), QStringLiteral("Åsa Öberg"));
    // A text with a letter the code page lacks is refused, naming the code page, and
    // nothing is written.
    const QByteArray before = fileBytes(windows);
    const WriteResult greek = updateRecord(Format::Dbase, windows, QStringLiteral("x"), 0, {{0, QStringLiteral("Åsa Ζωή")}});
    QCOMPARE(greek.error, WriteError::BadValue);
    QCOMPARE(greek.misfit, Misfit::CodePage);
    QCOMPARE(greek.kept, QStringLiteral("CP1252"));
    QCOMPARE(fileBytes(windows), before);
    QCOMPARE(firstValue(windows), QStringLiteral("Åsa Öberg"));
    // A table in UTF-8 holds it.
    QCOMPARE(updateRecord(Format::Dbase, utf8, QStringLiteral("x"), 0, {{0, QStringLiteral("Åsa Ζωή")}}).error,
             WriteError::None);
    QCOMPARE(firstValue(utf8), QStringLiteral("Åsa Ζωή"));
}

void tst_outsidetables::deletedRecordsLeftOut()
{
    testing::Sandbox sandbox;
    const QString path = inDriveC(sandbox, QStringLiteral("people.dbf"));
    QVERIFY(writeDbase(path, peopleDbaseFields(), peopleRows(), MemoLayout::DbaseIII, QString(), {1}));
    const auto rows = outsidedb::rows(Format::Dbase, path, QStringLiteral("people.dbf"));
    QCOMPARE(rows.error, ReadError::None);
    QCOMPARE(rows.value.records, (QList<qint64>{0, 2}));
    QCOMPARE(rows.value.rows[1][0], QStringLiteral("Ann Lee"));
    QCOMPARE(outsidedb::tables(Format::Dbase, path).value[0].records, 2);
}

// Records wider than a few hundred bytes, more than fit one read of the file, values
// that repeat (and so share their text), values that are all new and empty ones.
void tst_outsidetables::longTableReadWhole()
{
    testing::Sandbox sandbox;
    const QString path = inDriveC(sandbox, QStringLiteral("long.dbf"));
    const QList<DbaseField> fields{{QStringLiteral("WIDE"), 'C', 250, 0},
                                   {QStringLiteral("TOWN"), 'C', 20, 0},
                                   {QStringLiteral("CODE"), 'N', 6, 0}};
    const QStringList towns{QStringLiteral("Cork"), QStringLiteral("Oslo"), QStringLiteral("Lisbon"), QString()};
    QList<QStringList> written;
    for (int i = 0; i < 6000; ++i)
        written << QStringList{QStringLiteral("Row %1").arg(i), towns[i % towns.size()], QString::number(i)};
    const QList<int> deleted{1, 4500};
    QVERIFY(writeDbase(path, fields, written, MemoLayout::DbaseIII, QString(), deleted));

    const auto rows = outsidedb::rows(Format::Dbase, path, QStringLiteral("long.dbf"));
    QCOMPARE(rows.error, ReadError::None);
    QList<QStringList> expected;
    QList<qint64> expectedRecords;
    for (int i = 0; i < written.size(); ++i) {
        if (deleted.contains(i))
            continue;
        expected << written[i];
        expectedRecords << i;
    }
    QCOMPARE(rows.value.records, expectedRecords);
    QCOMPARE(rows.value.rows, expected);
    QCOMPARE(outsidedb::tables(Format::Dbase, path).value[0].records, expected.size());
}

void tst_outsidetables::paradoxFieldsAndRows()
{
    testing::Sandbox sandbox;
    const QString path = peopleTable(sandbox, Format::Paradox);
    QVERIFY(!path.isEmpty());
    const auto fields = outsidedb::fields(Format::Paradox, path, QStringLiteral("people.db"));
    QCOMPARE(fields.error, ReadError::None);
    QCOMPARE(described(fields.value), (QStringList{"Name 10 20", "Age 4 4", "Born 8 8", "Member 1 1"}));
    const auto rows = outsidedb::rows(Format::Paradox, path, QStringLiteral("people.db"));
    QCOMPARE(rows.error, ReadError::None);
    QList<QStringList> expected;
    for (const QStringList &row : peopleRows())
        expected << row.mid(0, 4);
    QCOMPARE(rows.value.rows, expected);
}

void tst_outsidetables::changesReadBack_data()
{
    QTest::addColumn<Format>("format");
    QTest::newRow("dBase") << Format::Dbase;
    QTest::newRow("Paradox") << Format::Paradox;
}

// An edit changes the fields named and no others; an added record holds what was
// given and nothing else; a deleted record is gone; each is read back from the file.
void tst_outsidetables::changesReadBack()
{
    QFETCH(Format, format);
    testing::Sandbox sandbox;
    const QString path = peopleTable(sandbox, format);
    const QString table = QFileInfo(path).fileName();
    const auto before = outsidedb::rows(format, path, table).value;

    WriteResult r = updateRecord(format, path, table, before.records[1],
                                 {{0, QStringLiteral("Seán O'Brien")}, {2, QStringLiteral("2000-01-31")}});
    QCOMPARE(r.error, WriteError::None);
    QCOMPARE(r.record, before.records[1]);
    auto after = outsidedb::rows(format, path, table).value;
    QStringList edited = before.rows[1];
    edited[0] = QStringLiteral("Seán O'Brien");
    edited[2] = QStringLiteral("2000-01-31");
    QCOMPARE(after.rows[1], edited);
    QCOMPARE(r.values, edited);  // the record as the file now holds it
    QCOMPARE(after.rows[0], before.rows[0]);  // the memo of the record before stays too

    r = appendRecord(format, path, table, {{0, QStringLiteral("New one")}, {1, QStringLiteral("12")}, {3, QStringLiteral("1")}});
    QCOMPARE(r.error, WriteError::None);
    after = outsidedb::rows(format, path, table).value;
    QCOMPARE(after.rows.size(), 4);
    QStringList added{QStringLiteral("New one"), QStringLiteral("12"), QString(), QStringLiteral("1")};
    if (format == Format::Dbase)
        added << QString();
    QCOMPARE(after.rows.last(), added);
    QCOMPARE(r.values, added);
    QCOMPARE(after.records.last(), r.record);

    QCOMPARE(deleteRecord(format, path, table, after.records[0]).error, WriteError::None);
    after = outsidedb::rows(format, path, table).value;
    QCOMPARE(after.rows.size(), 3);
    QCOMPARE(after.rows[0][0], QStringLiteral("Seán O'Brien"));
}

void tst_outsidetables::changesThatDoNotFit_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<WriteError>("error");
    QTest::addColumn<Misfit>("misfit");
    QTest::addColumn<int>("limit");
    const auto bad = WriteError::BadValue;
    QTest::newRow("dBase text too long") << Format::Dbase << 0 << QString(21, 'x') << bad << Misfit::Width << 20;
    QTest::newRow("dBase number of letters") << Format::Dbase << 1 << "old" << bad << Misfit::Unknown << -1;
    QTest::newRow("dBase number too wide") << Format::Dbase << 1 << "1000" << bad << Misfit::Width << 3;
    QTest::newRow("dBase fraction in a whole-number field") << Format::Dbase << 1 << "12.5" << bad << Misfit::Decimals << 0;
    QTest::newRow("dBase no such date") << Format::Dbase << 2 << "2023-02-29" << bad << Misfit::Unknown << -1;
    QTest::newRow("dBase Yes/No of a word") << Format::Dbase << 3 << "maybe" << bad << Misfit::Unknown << -1;
    QTest::newRow("dBase memo") << Format::Dbase << 4 << "new note" << WriteError::NotWritable << Misfit::Unknown << -1;
    QTest::newRow("dBase no such field") << Format::Dbase << 9 << "555" << WriteError::NotWritable << Misfit::Unknown << -1;
    QTest::newRow("Paradox text too long") << Format::Paradox << 0 << QString(21, 'x') << bad << Misfit::Width << 20;
    QTest::newRow("Paradox number too large") << Format::Paradox << 1 << "3000000000" << bad << Misfit::Range << -1;
    QTest::newRow("Paradox fraction in a whole-number field") << Format::Paradox << 1 << "2.7" << bad << Misfit::Decimals << 0;
    QTest::newRow("Paradox date of text") << Format::Paradox << 2 << "16.12.2026" << bad << Misfit::Unknown << -1;
    QTest::newRow("dBase Greek in a Windows code page") << Format::Dbase << 0 << QStringLiteral("Ζωή") << bad << Misfit::CodePage << -1;
    QTest::newRow("Paradox Japanese in its code page") << Format::Paradox << 0 << QStringLiteral("日本") << bad << Misfit::CodePage << -1;
    QTest::newRow("Paradox no such field") << Format::Paradox << 9 << "555" << WriteError::NotWritable << Misfit::Unknown << -1;
}

// Nothing of the record changes when one value does not fit, and the field is named
// with the reason.
void tst_outsidetables::changesThatDoNotFit()
{
    QFETCH(Format, format);
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(WriteError, error);
    QFETCH(Misfit, misfit);
    QFETCH(int, limit);
    testing::Sandbox sandbox;
    const QString path = peopleTable(sandbox, format);
    const QString table = QFileInfo(path).fileName();
    const QByteArray before = fileBytes(path);
    const WriteResult r = updateRecord(format, path, table, 0, {{0, QStringLiteral("Changed")}, {field, value}});
    QCOMPARE(r.error, error);
    QCOMPARE(r.field, field);
    QCOMPARE(r.misfit, misfit);
    if (misfit == Misfit::Width || misfit == Misfit::Decimals)
        QCOMPARE(r.limit, limit);
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(appendRecord(format, path, table, {{field, value}}).error, error);
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(updateRecord(format, path, table, 99, {}).error, WriteError::NoRecord);
}

// Memos kept in the record, in a block shared with others and in blocks of their own
// come back whole; one that points past the memo file reads as none, the row being
// read all the same; a memo file of garbage or none at all leaves only what the
// record holds.
void tst_outsidetables::paradoxMemos()
{
    testing::Sandbox sandbox;
    const QString path = inDriveC(sandbox, QStringLiteral("notes.db"));
    const QString shortOne = QStringLiteral("Tea");
    const QString shared1 = QStringLiteral("A memo of a few words, kept with others.");
    const QString shared2 = QStringLiteral("Another one, exactly thirty-two.");
    const QString ownBlock = QString(5000, QLatin1Char('m')) + QStringLiteral(" end");
    const QList<QPair<QString, MemoPlace>> memos{{shortOne, MemoPlace::InRecord},
                                                 {shared1, MemoPlace::SharedBlock},
                                                 {ownBlock, MemoPlace::OwnBlock},
                                                 {QStringLiteral("Lost in the blocks"), MemoPlace::PastTheEnd},
                                                 {shared2, MemoPlace::SharedBlock}};
    QVERIFY(writeParadoxMemos(path, memos));
    auto rows = outsidedb::rows(Format::Paradox, path, QStringLiteral("notes.db"));
    QCOMPARE(rows.error, ReadError::None);
    QStringList notes;
    for (const QStringList &row : rows.value.rows)
        notes << row.value(1);
    QCOMPARE(notes, (QStringList{shortOne, shared1, ownBlock, QString(), shared2}));
    QCOMPARE(rows.value.fields.value(1).type, 12);  // a memo

    // A memo file of garbage: the rows are read, the memos it should hold are not.
    QRandomGenerator random(47);
    QByteArray garbage(3 * 4096, '\0');
    for (char &c : garbage)
        c = char(random.bounded(256));
    QVERIFY(writeBytes(inDriveC(sandbox, QStringLiteral("notes.mb")), garbage));
    rows = outsidedb::rows(Format::Paradox, path, QStringLiteral("notes.db"));
    QCOMPARE(rows.error, ReadError::None);
    QCOMPARE(rows.value.rows.size(), memos.size());
    QCOMPARE(rows.value.rows[0][1], shortOne);
    QCOMPARE(rows.value.rows[4][0], QStringLiteral("Memo 4"));

    const QString alone = inDriveC(sandbox, QStringLiteral("alone.db"));
    QVERIFY(writeParadoxMemos(alone, memos, false));
    rows = outsidedb::rows(Format::Paradox, alone, QStringLiteral("alone.db"));
    QCOMPARE(rows.error, ReadError::None);
    QCOMPARE(rows.value.rows.size(), memos.size());
    QCOMPARE(rows.value.rows[0][1], shortOne);
    QCOMPARE(rows.value.rows[2][1], QString());
}

void tst_outsidetables::numbersInFull_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // empty: refused
    QTest::addColumn<QString>("kept");    // of a refusal: what a binary field would have kept
    // dBase: BIG N(20,0), CASH N(12,2), PRICE Y (currency), WEIGHT B (a double of two decimals)
    QTest::newRow("dBase 17 digits in a wide numeric field") << Format::Dbase << 0 << "11111111111111111"
                                                            << "11111111111111111" << "";
    QTest::newRow("dBase exponent typed") << Format::Dbase << 0 << "1e5" << "100000" << "";
    QTest::newRow("dBase whole number in a field of decimals") << Format::Dbase << 1 << "3" << "3.00" << "";
    QTest::newRow("dBase three decimals in a field of two") << Format::Dbase << 1 << "3.145" << "" << "";
    QTest::newRow("dBase currency of a hundred thousand") << Format::Dbase << 2 << "100000" << "100000.0000" << "";
    QTest::newRow("dBase currency of a ten-thousandth") << Format::Dbase << 2 << "0.0001" << "0.0001" << "";
    QTest::newRow("dBase currency of five decimals") << Format::Dbase << 2 << "0.00001" << "" << "";
    QTest::newRow("FoxPro double of a million") << Format::Dbase << 3 << "1000000" << "1000000.00" << "";
    QTest::newRow("FoxPro double of a ten-thousandth") << Format::Dbase << 3 << "0.0001" << "0.0001" << "";
    QTest::newRow("FoxPro double of 17 digits") << Format::Dbase << 3 << "11111111111111111" << ""
                                                << "11111111111111112";
    // Paradox: AMOUNT number, PRICE currency
    QTest::newRow("Paradox number of a hundred thousand") << Format::Paradox << 0 << "100000" << "100000" << "";
    QTest::newRow("Paradox number of a ten-thousandth") << Format::Paradox << 0 << "0.0001" << "0.0001" << "";
    QTest::newRow("Paradox number of 17 digits") << Format::Paradox << 0 << "11111111111111111" << ""
                                                 << "11111111111111112";
    QTest::newRow("Paradox currency of three hundred thousand") << Format::Paradox << 1 << "300000" << "300000.00" << "";
}

// Every number is written out in full, with the field's decimals, and reads back so;
// what a field cannot hold exactly is refused and the file stays as it was.
void tst_outsidetables::numbersInFull()
{
    QFETCH(Format, format);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, kept);
    testing::Sandbox sandbox;
    QString path;
    if (format == Format::Dbase) {
        path = inDriveC(sandbox, QStringLiteral("amounts.dbf"));
        QVERIFY(writeDbase(path, {{"BIG", 'N', 20, 0}, {"CASH", 'N', 12, 2}, {"PRICE", 'Y', 8, 4}, {"WEIGHT", 'B', 8, 2}},
                           {}));
        // Visual FoxPro's mark, which makes B a double, and the double's decimals.
        QByteArray bytes = fileBytes(path);
        bytes[0] = char(0x30);
        bytes[32 + 3 * 32 + 17] = char(2);
        QVERIFY(writeBytes(path, bytes));
    } else {
        path = inDriveC(sandbox, QStringLiteral("amounts.db"));
        QVERIFY(writeParadox(path, {{"AMOUNT", pxfNumber, 8}, {"PRICE", pxfCurrency, 8}}, {}));
    }
    const QString table = QFileInfo(path).fileName();
    const WriteResult added = appendRecord(format, path, table, {});
    QCOMPARE(added.error, WriteError::None);
    const QByteArray before = fileBytes(path);
    const WriteResult r = updateRecord(format, path, table, added.record, {{field, typed}});
    if (stored.isEmpty()) {
        QCOMPARE(r.error, WriteError::BadValue);
        QCOMPARE(r.field, field);
        if (!kept.isEmpty()) {
            QCOMPARE(r.misfit, Misfit::Inexact);
            QCOMPARE(r.kept, kept);
        } else {
            QCOMPARE(r.misfit, Misfit::Decimals);
        }
        QCOMPARE(fileBytes(path), before);
        return;
    }
    QCOMPARE(r.error, WriteError::None);
    QCOMPARE(r.values.value(field), stored);
    QCOMPARE(outsidedb::rows(format, path, table).value.rows.value(0).value(field), stored);
}

void tst_outsidetables::headerCountsDisagree_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("claimed");
    QTest::addColumn<qint64>("held");

    testing::Sandbox sandbox;
    const QByteArray dbase = fileBytes(peopleTable(sandbox, Format::Dbase));
    const QByteArray paradox = fileBytes(peopleTable(sandbox, Format::Paradox));
    const auto dbaseCounting = [&](quint32 count) {
        QByteArray bytes = dbase;
        qToLittleEndian<quint32>(count, bytes.data() + 4);
        return bytes;
    };
    QTest::newRow("dBase counting 2^31 records") << Format::Dbase << dbaseCounting(0x80000000u) << qint64(0x80000000u)
                                                 << qint64(3);
    QTest::newRow("dBase counting none") << Format::Dbase << dbaseCounting(0) << qint64(0) << qint64(3);
    QTest::newRow("dBase counting one record too few") << Format::Dbase << dbaseCounting(2) << qint64(2) << qint64(3);
    const int recordLength = qFromLittleEndian<quint16>(dbase.constData() + 10);
    QTest::newRow("dBase cut in its last record") << Format::Dbase << dbase.left(dbase.size() - recordLength)
                                                  << qint64(3) << qint64(2);
    const auto paradoxCounting = [&](quint32 count) {
        QByteArray bytes = paradox;
        qToLittleEndian<quint32>(count, bytes.data() + 6);
        return bytes;
    };
    QTest::newRow("Paradox counting more records than its blocks hold") << Format::Paradox << paradoxCounting(5)
                                                                        << qint64(5) << qint64(3);
    // The people table has one block: the records of its size that fit a block after its head.
    const qint64 blockHolds = (paradox[0x05] * 1024 - 6) / qFromLittleEndian<quint16>(paradox.constData());
    QTest::newRow("Paradox counting as many records as its block can hold")
        << Format::Paradox << paradoxCounting(quint32(blockHolds)) << blockHolds << qint64(3);
}

// The records that are there are read, the file is said to be read only and why, and no
// change reaches it: an addition would go over a record, a deletion move others.
void tst_outsidetables::headerCountsDisagree()
{
    QFETCH(Format, format);
    QFETCH(QByteArray, content);
    QFETCH(qint64, claimed);
    QFETCH(qint64, held);
    testing::Sandbox sandbox;
    const QString path = inDriveC(sandbox, format == Format::Dbase ? QStringLiteral("count.dbf") : QStringLiteral("count.db"));
    QVERIFY(writeBytes(path, content));
    const QString table = QFileInfo(path).fileName();

    const auto rows = outsidedb::rows(format, path, table);
    QCOMPARE(rows.error, ReadError::None);
    QVERIFY(rows.value.readOnly);
    QCOMPARE(rows.value.readOnly->claimed, claimed);
    QCOMPARE(rows.value.readOnly->held, held);
    QCOMPARE(rows.value.rows.size(), qMin(claimed, held));
    if (!rows.value.rows.isEmpty())
        QCOMPARE(rows.value.rows[0][0], peopleRows()[0][0]);
    QCOMPARE(outsidedb::fields(format, path, table).error, ReadError::None);
    QCOMPARE(outsidedb::tables(format, path).error, ReadError::None);

    for (const WriteResult &r : {appendRecord(format, path, table, {{0, QStringLiteral("New")}}),
                                 updateRecord(format, path, table, 0, {{0, QStringLiteral("Changed")}}),
                                 deleteRecord(format, path, table, 0)}) {
        QCOMPARE(r.error, WriteError::ReadOnly);
        QVERIFY(r.mismatch);
        QCOMPARE(r.mismatch->claimed, claimed);
    }
    QCOMPARE(fileBytes(path), content);
}

// Two fields of one name: a change goes to the field meant, by its place.
void tst_outsidetables::duplicateFieldNames()
{
    testing::Sandbox sandbox;
    const QString path = inDriveC(sandbox, QStringLiteral("twice.dbf"));
    QVERIFY(writeDbase(path, {{"PHONE", 'C', 12, 0}, {"PHONE", 'C', 12, 0}}, {{"555-0100", "555-0199"}}));
    const auto before = outsidedb::rows(Format::Dbase, path, QStringLiteral("twice.dbf"));
    QCOMPARE(before.value.fields.size(), 2);
    QCOMPARE(before.value.fields[1].name, QStringLiteral("PHONE"));
    for (int field : {1, 0}) {
        const WriteResult r =
            updateRecord(Format::Dbase, path, QStringLiteral("twice.dbf"), 0, {{field, QStringLiteral("new %1").arg(field)}});
        QCOMPARE(r.error, WriteError::None);
    }
    QCOMPARE(outsidedb::rows(Format::Dbase, path, QStringLiteral("twice.dbf")).value.rows[0],
             (QStringList{"new 0", "new 1"}));
}

void tst_outsidetables::readOnlyFiles()
{
    testing::Sandbox sandbox;
    const QString dbase = peopleTable(sandbox, Format::Dbase);
    QVERIFY(QFile::setPermissions(dbase, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QByteArray before = fileBytes(dbase);
    QCOMPARE(updateRecord(Format::Dbase, dbase, QStringLiteral("people.dbf"), 0, {{0, QStringLiteral("x")}})
                 .error,
             WriteError::ReadOnly);
    QCOMPARE(fileBytes(dbase), before);
    QCOMPARE(outsidedb::rows(Format::Dbase, dbase, QStringLiteral("people.dbf")).error, ReadError::None);

    // Access files are read only here, whatever the file's permissions.
    const QString access = inDriveC(sandbox, QStringLiteral("family.mdb"));
    QVERIFY(QFile::copy(QStringLiteral(OUTSIDEDB_FILES "/testV1997.mdb"), access));
    QFile::setPermissions(access, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(updateRecord(Format::Access, access, QStringLiteral("Table1"), 0, {{0, QStringLiteral("x")}}).error,
             WriteError::ReadOnly);
    QCOMPARE(appendRecord(Format::Access, access, QStringLiteral("Table1"), {}).error, WriteError::ReadOnly);
    QCOMPARE(deleteRecord(Format::Access, access, QStringLiteral("Table1"), 0).error, WriteError::ReadOnly);
}

void tst_outsidetables::brokenFiles_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QByteArray>("content");

    testing::Sandbox sandbox;
    const QByteArray dbase = fileBytes(peopleTable(sandbox, Format::Dbase));
    const QByteArray paradox = fileBytes(peopleTable(sandbox, Format::Paradox));
    QVERIFY(!dbase.isEmpty() && !paradox.isEmpty());
    QRandomGenerator random(20261216);
    QByteArray garbage(64 * 1024, '\0');
    for (char &c : garbage)
        c = char(random.bounded(256));

    QByteArray dbaseHugeCount = dbase;
    qToLittleEndian<quint32>(0x7fffffff, dbaseHugeCount.data() + 4);
    QByteArray dbaseHeaderPastEnd = dbase;
    qToLittleEndian<quint16>(0xfff0, dbaseHeaderPastEnd.data() + 8);
    QByteArray dbaseFieldPastRecord = dbase;
    qToLittleEndian<quint16>(3, dbaseFieldPastRecord.data() + 10);
    QByteArray paradoxHugeFields = paradox;
    paradoxHugeFields[0x21] = char(0xff);
    QByteArray paradoxBlocksLost = paradox;
    qToLittleEndian<quint16>(0x7fff, paradoxBlocksLost.data() + 0x0e);

    for (Format format : {Format::Dbase, Format::Paradox}) {
        const QString name = format == Format::Dbase ? QStringLiteral("dBase ") : QStringLiteral("Paradox ");
        QTest::newRow(qPrintable(name + "empty")) << format << QByteArray();
        QTest::newRow(qPrintable(name + "one byte")) << format << QByteArray(1, '\x03');
        QTest::newRow(qPrintable(name + "text")) << format << QByteArray("Name;Phone\nAnn;555\n");
        QTest::newRow(qPrintable(name + "garbage")) << format << garbage;
        QTest::newRow(qPrintable(name + "zeros")) << format << QByteArray(64 * 1024, '\0');
    }
    QTest::newRow("dBase cut in the header") << Format::Dbase << dbase.left(40);
    QTest::newRow("dBase cut in the records") << Format::Dbase << dbase.left(dbase.size() - 30);
    QTest::newRow("dBase counting more records than it holds") << Format::Dbase << dbaseHugeCount;
    QTest::newRow("dBase header past the end") << Format::Dbase << dbaseHeaderPastEnd;
    QTest::newRow("dBase fields past the record") << Format::Dbase << dbaseFieldPastRecord;
    QTest::newRow("Paradox cut in the header") << Format::Paradox << paradox.left(100);
    QTest::newRow("Paradox cut in the records") << Format::Paradox << paradox.left(paradox.size() - 1000);
    QTest::newRow("Paradox with a field count beyond its header") << Format::Paradox << paradoxHugeFields;
    QTest::newRow("Paradox with blocks that are not there") << Format::Paradox << paradoxBlocksLost;
}

// Whatever the file holds, every question gets a clean answer in time: a failure, or
// an answer that is whole. No change is written to such a file.
void tst_outsidetables::brokenFiles()
{
    QFETCH(Format, format);
    QFETCH(QByteArray, content);
    testing::Sandbox sandbox;
    const QString path = inDriveC(sandbox, format == Format::Dbase ? QStringLiteral("broken.dbf") : QStringLiteral("broken.db"));
    QVERIFY(writeBytes(path, content));
    const QString table = QFileInfo(path).fileName();

    const auto tables = outsidedb::tables(format, path);
    const auto fields = outsidedb::fields(format, path, table);
    const auto rows = outsidedb::rows(format, path, table);
    for (ReadError error : {tables.error, fields.error, rows.error})
        QVERIFY(error == ReadError::None || error == ReadError::Refused || error == ReadError::Damaged);
    if (rows.error == ReadError::None)
        for (const QStringList &row : rows.value.rows)
            QCOMPARE(row.size(), rows.value.fields.size());
    const WriteResult r = updateRecord(format, path, table, 0, {{0, QStringLiteral("x")}});
    QVERIFY(r.error != WriteError::None);
    QCOMPARE(fileBytes(path), content);
}

void tst_outsidetables::damagedBlockChains_data()
{
    QTest::addColumn<QByteArray>("content");

    // 100 bytes of header counting one block of 1 KB, and the 6 bytes of that block's
    // head, which names the block itself as the next.
    QByteArray small(100, '\0');
    qToLittleEndian<quint16>(10, small.data() + 0x00);   // record size
    qToLittleEndian<quint16>(100, small.data() + 0x02);  // header size
    small[0x04] = char(pxfFileTypNonIndexDB);
    small[0x05] = 1;                                     // blocks of 1 KB
    qToLittleEndian<quint32>(1, small.data() + 0x06);    // records
    qToLittleEndian<quint16>(1, small.data() + 0x0c);    // blocks in the file
    qToLittleEndian<quint16>(1, small.data() + 0x0e);    // first block
    qToLittleEndian<quint16>(1, small.data() + 0x21);    // fields
    small[0x39] = 0x0c;                                  // version 7
    small += QByteArray("\x01\x00\x00\x00\x00\x00", 6);
    QTest::newRow("106 bytes, its one block not there and naming itself next") << small;

    testing::Sandbox sandbox;
    const QByteArray paradox = fileBytes(peopleTable(sandbox, Format::Paradox));
    const int firstBlockHead = qFromLittleEndian<quint16>(paradox.constData() + 0x02);
    const auto nextOfFirstBlock = [&](quint16 next) {
        QByteArray bytes = paradox;
        qToLittleEndian<quint16>(next, bytes.data() + firstBlockHead);
        return bytes;
    };
    QTest::newRow("a block naming itself next") << nextOfFirstBlock(1);
    QTest::newRow("a block naming one past the end next") << nextOfFirstBlock(2);
    QTest::newRow("a block naming one far past the end next") << nextOfFirstBlock(0xfff0);
}

// A chain of blocks that comes back to a block, or leads past the end of the file, is
// found damaged by the helper itself, at once, for every question: it is not left to
// read on until its time runs out. Nothing is written to such a file.
void tst_outsidetables::damagedBlockChains()
{
    QFETCH(QByteArray, content);
    testing::Sandbox sandbox;
    const QString path = inDriveC(sandbox, QStringLiteral("chain.db"));
    QVERIFY(writeBytes(path, content));
    const QString table = QStringLiteral("chain.db");
    const QString helper = platform::services().paths().programFile(QStringLiteral("olvane-outsidedb"));
    QVERIFY(!helper.isEmpty());
    const QString paradox = QStringLiteral("paradox");
    for (const QStringList &request : {QStringList{paradox, QStringLiteral("tables"), path},
                                       QStringList{paradox, QStringLiteral("fields"), path, table},
                                       QStringList{paradox, QStringLiteral("rows"), path, table},
                                       QStringList{paradox, QStringLiteral("update"), path, table, "0", "0", "x"},
                                       QStringList{paradox, QStringLiteral("append"), path, table, "0", "x"}}) {
        const platform::HelperAnswer answer = platform::runHelper(helper, request, 10000, 1024 * 1024);
        QCOMPARE(answer.outcome, platform::HelperAnswer::Outcome::Finished);
        QCOMPARE(answer.exitCode, 0);
        const auto parsed = answer::parse(std::string_view(answer.output.constData(), std::size_t(answer.output.size())));
        QVERIFY2(parsed && parsed->ending == answer::Ending::Damaged, qPrintable(request.join(' ')));
    }
    QCOMPARE(outsidedb::tables(Format::Paradox, path).error, ReadError::Damaged);
    QCOMPARE(outsidedb::rows(Format::Paradox, path, table).error, ReadError::Damaged);
    QCOMPARE(deleteRecord(Format::Paradox, path, table, 0).error, WriteError::Damaged);
    QCOMPARE(fileBytes(path), content);
}

void tst_outsidetables::countedBlocksChecked_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<ReadError>("error");

    testing::Sandbox sandbox;
    const QString path = inDriveC(sandbox, QStringLiteral("blocks.db"));
    QVERIFY(writeParadox(path, peopleParadoxFields(), manyPeople()));
    const QByteArray sound = fileBytes(path);
    const auto word = [&](int offset) { return int(qFromLittleEndian<quint16>(sound.constData() + offset)); };
    QCOMPARE(word(0x0c), 3);  // the blocks the header counts
    QCOMPARE(word(0x0e), 1);  // the first of them, chained 1, 2, 3
    const int recordSize = word(0x00);
    const int headerSize = word(0x02);
    const int blockSize = sound[0x05] * 1024;
    // Each block starts with the numbers of the next and the one before it and where
    // its last record starts.
    const auto next = [&](int block) { return headerSize + (block - 1) * blockSize; };
    const auto previous = [&](int block) { return next(block) + 2; };
    const auto lastRecord = [&](int block) { return next(block) + 4; };
    const auto with = [&](const QList<QPair<int, quint16>> &words) {
        QByteArray bytes = sound;
        for (const auto &[offset, value] : words)
            qToLittleEndian<quint16>(value, bytes.data() + offset);
        return bytes;
    };
    QByteArray counting = sound;
    qToLittleEndian<quint32>(quint32(3 * ((blockSize - 6) / recordSize) + 1), counting.data() + 0x06);
    // Encrypted by the key in the header, and, where the header holds the word that
    // stands for none there, by the key after it.
    QByteArray keyed = sound;
    qToLittleEndian<quint32>(0x1234567, keyed.data() + 0x25);
    QByteArray keyedAfter = sound;
    QCOMPARE(qFromLittleEndian<quint32>(keyedAfter.constData() + 0x25), 0xff00ff00u);
    qToLittleEndian<quint32>(0x1234567, keyedAfter.data() + 0x5c);

    QTest::newRow("sound") << sound << ReadError::None;
    QTest::newRow("a chain of one of its three blocks") << with({{next(1), 0}}) << ReadError::Damaged;
    QTest::newRow("a chain leaving its second block out") << with({{next(1), 3}, {previous(3), 1}})
                                                          << ReadError::Damaged;
    QTest::newRow("a chain of one block, another naming one far past the end next")
        << with({{next(1), 0}, {next(2), 9698}}) << ReadError::Damaged;
    QTest::newRow("a block naming one far past the end as the one before it") << with({{previous(2), 9698}})
                                                                              << ReadError::Damaged;
    QTest::newRow("a block whose last record ends past the block")
        << with({{lastRecord(2), quint16(blockSize - 6 - recordSize + 1)}}) << ReadError::Damaged;
    QTest::newRow("a block whose last record starts before the block") << with({{lastRecord(2), quint16(-500)}})
                                                                       << ReadError::Damaged;
    QTest::newRow("the header counting a block more than the file holds") << with({{0x0c, 4}}) << ReadError::Damaged;
    QTest::newRow("the header counting two of its three blocks") << with({{0x0c, 2}}) << ReadError::Damaged;
    QTest::newRow("the header counting more records than its blocks can hold") << counting << ReadError::Damaged;
    QTest::newRow("the header naming no first block") << with({{0x0e, 0}}) << ReadError::Damaged;
    QTest::newRow("the header naming a last block past its blocks") << with({{0x10, 4}}) << ReadError::Damaged;
    QTest::newRow("encrypted by the key in its header") << keyed << ReadError::Refused;
    QTest::newRow("encrypted by the key after its header") << keyedAfter << ReadError::Refused;
}

// Every block the header counts is checked before the table is read: a damaged one, or
// an encrypted table whose blocks cannot be checked, is refused at once by the calls
// that link and open a table, not left to the reader to loop on until its time runs
// out; nothing is written to it. A sound table of several blocks is read whole.
void tst_outsidetables::countedBlocksChecked()
{
    QFETCH(QByteArray, content);
    QFETCH(ReadError, error);
    testing::Sandbox sandbox;
    const QString path = inDriveC(sandbox, QStringLiteral("blocks.db"));
    QVERIFY(writeBytes(path, content));
    const QString table = QStringLiteral("blocks.db");

    // The helper answers each question by itself within a second: one reading on would be
    // stopped at that limit.
    const QString helper = platform::services().paths().programFile(QStringLiteral("olvane-outsidedb"));
    QVERIFY(!helper.isEmpty());
    const QString paradox = QStringLiteral("paradox");
    for (const QStringList &request : {QStringList{paradox, QStringLiteral("tables"), path},
                                       QStringList{paradox, QStringLiteral("fields"), path, table},
                                       QStringList{paradox, QStringLiteral("rows"), path, table}})
        QCOMPARE(platform::runHelper(helper, request, 1000, 1024 * 1024).outcome,
                 platform::HelperAnswer::Outcome::Finished);
    const auto tables = outsidedb::tables(Format::Paradox, path);
    const auto fields = outsidedb::fields(Format::Paradox, path, table);
    const auto rows = outsidedb::rows(Format::Paradox, path, table);
    QCOMPARE(tables.error, error);
    QCOMPARE(fields.error, error);
    QCOMPARE(rows.error, error);
    if (error == ReadError::None) {
        QCOMPARE(tables.value.value(0).records, manyPeople().size());
        QCOMPARE(fields.value.size(), peopleParadoxFields().size());
        QCOMPARE(rows.value.rows, manyPeople());
        QVERIFY(!rows.value.readOnly);
        return;
    }
    const WriteError refused = error == ReadError::Damaged ? WriteError::Damaged : WriteError::Refused;
    QCOMPARE(appendRecord(Format::Paradox, path, table, {{0, QStringLiteral("New")}}).error, refused);
    QCOMPARE(deleteRecord(Format::Paradox, path, table, 0).error, refused);
    QCOMPARE(fileBytes(path), content);
}

void tst_outsidetables::blockEmptiedByDeletions_data()
{
    QTest::addColumn<int>("block");         // of the three the table is written in, from 0
    QTest::addColumn<bool>("byTheHelper");  // or by pxlib itself, which leaves the block in its chain
    const QStringList names{QStringLiteral("first"), QStringLiteral("middle"), QStringLiteral("last")};
    for (int block = 0; block < 3; ++block) {
        QTest::newRow(qPrintable(QStringLiteral("the %1 block, by the helper").arg(names[block]))) << block << true;
        QTest::newRow(qPrintable(QStringLiteral("the %1 block, by pxlib").arg(names[block]))) << block << false;
    }
}

// A block whose every record is deleted holds none: the table reads the records of
// the other blocks, in their order, and none of the deleted ones, and takes changes as
// before, its header still found sound. The helper's own delete leaves a file that
// pxlib itself reads right as well, as does the helper's next change to a table whose
// block another writer left empty.
void tst_outsidetables::blockEmptiedByDeletions()
{
    QFETCH(int, block);
    QFETCH(bool, byTheHelper);
    testing::Sandbox sandbox;
    const QString path = inDriveC(sandbox, QStringLiteral("blocks.db"));
    QVERIFY(writeParadox(path, peopleParadoxFields(), manyPeople()));
    const QString table = QStringLiteral("blocks.db");
    const QByteArray bytes = fileBytes(path);
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 0x0c), 3);  // the blocks the header counts
    const int perBlock = (bytes[0x05] * 1024 - 6) / qFromLittleEndian<quint16>(bytes.constData());
    // The last block holds what the others, full, leave over.
    const int from = block * perBlock;
    const int count = block < 2 ? perBlock : int(manyPeople().size()) - 2 * perBlock;
    QVERIFY(count > 0 && count <= perBlock);
    if (byTheHelper) {
        for (int i = count - 1; i >= 0; --i)
            QCOMPARE(deleteRecord(Format::Paradox, path, table, from + i).error, WriteError::None);
    } else {
        QVERIFY(deleteParadoxRecords(path, from, count));
    }
    QList<QStringList> expected = manyPeople();
    expected.remove(from, count);

    auto rows = outsidedb::rows(Format::Paradox, path, table);
    QCOMPARE(rows.error, ReadError::None);
    QCOMPARE(rows.value.rows, expected);
    QVERIFY(!rows.value.readOnly);
    QCOMPARE(outsidedb::tables(Format::Paradox, path).value.value(0).records, expected.size());
    if (byTheHelper)
        QCOMPARE(paradoxFirstFields(path), std::optional(firstValues(expected)));

    const WriteResult added =
        appendRecord(Format::Paradox, path, table, {{0, QStringLiteral("Added")}, {1, QStringLiteral("7")}});
    QCOMPARE(added.error, WriteError::None);
    QCOMPARE(added.record, qint64(expected.size()));
    expected << QStringList{QStringLiteral("Added"), QStringLiteral("7"), QString(), QString()};
    // The record next to where the emptied block was.
    const int neighbour = qMax(0, from - 1);
    QCOMPARE(deleteRecord(Format::Paradox, path, table, neighbour).error, WriteError::None);
    expected.removeAt(neighbour);
    rows = outsidedb::rows(Format::Paradox, path, table);
    QCOMPARE(rows.error, ReadError::None);
    QCOMPARE(rows.value.rows, expected);
    QVERIFY(!rows.value.readOnly);
    QCOMPARE(paradoxFirstFields(path), std::optional(firstValues(expected)));
}

void tst_outsidetables::blocksOutOfFileOrder_data()
{
    QTest::addColumn<QList<int>>("blocks");  // the block of the chain for each place in the file
    QTest::addColumn<QString>("change");     // "added", "deleted" or "edited"
    const QList<QPair<const char *, QList<int>>> orders{{"the first block last in the file", {2, 3, 1}},
                                                        {"the last block first in the file", {3, 1, 2}},
                                                        {"the blocks backwards in the file", {3, 2, 1}}};
    for (const auto &[name, blocks] : orders)
        for (const QString &change : {QStringLiteral("added"), QStringLiteral("deleted"), QStringLiteral("edited")})
            QTest::newRow(qPrintable(QStringLiteral("%1, a row %2").arg(QLatin1String(name), change))) << blocks << change;
}

// A table whose blocks stand in the file in another order than their chain is read in
// the order of the chain and keeps its records through a change to its blocks, which
// leaves a file that pxlib itself reads right; an edit lands on the record edited, in
// whichever place of the file its block stands.
void tst_outsidetables::blocksOutOfFileOrder()
{
    QFETCH(QList<int>, blocks);
    QFETCH(QString, change);
    testing::Sandbox sandbox;
    const QString path = inDriveC(sandbox, QStringLiteral("blocks.db"));
    QVERIFY(writeParadox(path, peopleParadoxFields(), manyPeople()));
    QVERIFY(writeBytes(path, withBlocksAt(fileBytes(path), blocks)));
    const QString table = QStringLiteral("blocks.db");
    QList<QStringList> expected = manyPeople();
    auto rows = outsidedb::rows(Format::Paradox, path, table);
    QCOMPARE(rows.error, ReadError::None);
    QCOMPARE(rows.value.rows, expected);
    QVERIFY(!rows.value.readOnly);

    if (change == QLatin1String("added")) {
        QCOMPARE(appendRecord(Format::Paradox, path, table, {{0, QStringLiteral("Added")}}).error, WriteError::None);
        expected << QStringList{QStringLiteral("Added"), QString(), QString(), QString()};
    } else if (change == QLatin1String("deleted")) {
        const int middle = int(expected.size()) / 2;
        QCOMPARE(deleteRecord(Format::Paradox, path, table, middle).error, WriteError::None);
        expected.removeAt(middle);
    } else {
        // A record of the first block of the chain, which stands elsewhere in the file.
        const int edited = 1;
        QCOMPARE(updateRecord(Format::Paradox, path, table, edited, {{1, QStringLiteral("99")}}).error, WriteError::None);
        expected[edited][1] = QStringLiteral("99");
    }
    rows = outsidedb::rows(Format::Paradox, path, table);
    QCOMPARE(rows.error, ReadError::None);
    QCOMPARE(rows.value.rows, expected);
    QVERIFY(!rows.value.readOnly);
    QCOMPARE(paradoxFirstFields(path), std::optional(firstValues(expected)));
}

// A reader that is slow to answer does not stop the program's windows: asked on their
// thread, the wait shows the suite's progress over the window, whose Cancel ends the
// reader, and the answer says nothing was read.
void tst_outsidetables::busyReaderLeavesTheWindowsGoing()
{
    testing::Sandbox sandbox;
    QTemporaryDir programs;
    QFile slowReader(programs.filePath(QStringLiteral("olvane-outsidedb")));
    QVERIFY(slowReader.open(QIODevice::WriteOnly));
    slowReader.write("#!/bin/sh\nexec sleep 60\n");
    slowReader.close();
    QVERIFY(slowReader.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    platform::services().setPaths(std::make_unique<platform::Paths>(
        sandbox.programFolder(), sandbox.driveC(), programs.path(), testing::binDir() + QStringLiteral("/UserFiles")));
    const QString path = peopleTable(sandbox, Format::Paradox);

    QWidget window;
    window.show();
    window.activateWindow();
    ui::setLongJobDialogDelay(0);
    QString label;
    QTimer user;
    user.setInterval(10);
    connect(&user, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QProgressDialog *>(w);
            if (dialog && dialog->objectName() == QLatin1String("longJobProgress") && dialog->isVisible()) {
                label = dialog->labelText();
                dialog->findChild<QPushButton *>()->click();
            }
        }
    });
    user.start();
    const auto tables = outsidedb::tables(Format::Paradox, path);
    ui::setLongJobDialogDelay(400);
    QCOMPARE(label, QStringLiteral("Reading \"people.db\"..."));
    QCOMPARE(tables.error, ReadError::Refused);
    QVERIFY(tables.value.isEmpty());
}

QTEST_MAIN(tst_outsidetables)
#include "tst_outsidetables.moc"
