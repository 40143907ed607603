#include "AccessFixtures.h"
#include "common/outsidedb/AccessReader.h"
#include "testutils.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>
#include <algorithm>
#include <functional>
#include <utility>
#include <memory>

// Access files read through the reader program. No Access file can be made on this
// machine (mdbtools does not write them), so the tests read two real files, copies of
// them in the obfuscated Jet 3 and the Access 2010 forms, copies one byte away that
// crash mdbtools, run it out of memory or keep it busy, files that are no Access
// database, and files that look like one at first but carry garbage.

using namespace accessfixtures;

namespace {

enum class Format { Jet3, Jet4, Ace };

int pageSize(Format format)
{
    return format == Format::Jet3 ? 2048 : 4096;
}

// The first page of an Access file: the magic, the format's name and its version,
// and a masked area that unmasks to zeros (no page encryption), so that the pages
// behind it are read as they stand.
QByteArray headPage(Format format, quint32 version)
{
    QByteArray page(pageSize(format), '\0');
    page.replace(0, 4, QByteArray("\0\1\0\0", 4));
    page.replace(4, 16, format == Format::Ace ? QByteArray("Standard ACE DB\0", 16) : QByteArray("Standard Jet DB\0", 16));
    qToLittleEndian<quint32>(version, page.data() + 0x14);
    const int masked = format == Format::Jet3 ? 126 : 128;
    page.replace(0x18, masked, rc4Stream(QByteArray::fromHex("c7da396b"), masked));
    return page;
}

quint32 versionOf(Format format)
{
    return format == Format::Jet3 ? 0 : format == Format::Jet4 ? 1 : 3;
}

// A file that looks like an Access file at first: the head page, a filler page, the
// catalog page marked as a table definition, then more pages; the rest is what fill gives.
QByteArray plausibleFile(Format format, int pages, const std::function<char()> &fill)
{
    QByteArray file = headPage(format, versionOf(format));
    const int size = pageSize(format);
    for (int page = 1; page < pages; ++page) {
        QByteArray bytes(size, '\0');
        for (char &c : bytes)
            c = fill();
        if (page == 2) {
            bytes[0] = 2;
            bytes[1] = 1;
        }
        file += bytes;
    }
    return file;
}

bool writeBytes(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QStringList userTables(const QList<outsidedb::AccessTable> &tables)
{
    QStringList out;
    for (const outsidedb::AccessTable &table : tables)
        if (!table.name.startsWith(QLatin1String("MSys")))
            out << table.name + QLatin1Char(' ') + QString::number(table.records);
    return out;
}

}  // namespace

Q_DECLARE_METATYPE(Format)

class tst_accesstables : public QObject {
    Q_OBJECT

private slots:
    void realFiles_data();
    void realFiles();
    void missingTable();
    void refusedFiles_data();
    void refusedFiles();
    void garbageBehindAGoodHead_data();
    void garbageBehindAGoodHead();
    void damagedFiles_data();
    void damagedFiles();
    void missingReader();
};

void tst_accesstables::realFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    const QByteArray jet3 = realFile(QStringLiteral("testV1997.mdb"));
    const QByteArray access2007 = realFile(QStringLiteral("testV2007.accdb"));
    QVERIFY(!jet3.isEmpty() && !access2007.isEmpty());
    QTest::newRow("Jet 3") << jet3;
    QTest::newRow("Access 2007") << access2007;
    QTest::newRow("Access 2010") << asAccess2010(access2007);
    QTest::newRow("obfuscated Jet 3") << obfuscated(jet3, 0x5a17c0de);
}

// The same four tables in every format, with their fields and records.
void tst_accesstables::realFiles()
{
    testing::Sandbox sandbox;
    QFETCH(QByteArray, content);
    const QString path = QDir(sandbox.driveC()).filePath(QStringLiteral("family.mdb"));
    QVERIFY(writeBytes(path, content));

    const auto tables = outsidedb::accessTables(path);
    QCOMPARE(tables.error, outsidedb::ReadError::None);
    QCOMPARE(userTables(tables.value), (QStringList{"Table1 2", "Table2 0", "Table3 0", "Table4 0"}));
    QVERIFY(std::any_of(tables.value.cbegin(), tables.value.cend(),
                        [](const outsidedb::AccessTable &t) { return t.name == QLatin1String("MSysObjects"); }));

    const auto fields = outsidedb::accessFields(path, QStringLiteral("Table1"));
    QCOMPARE(fields.error, outsidedb::ReadError::None);
    QStringList described;
    for (const outsidedb::AccessField &field : fields.value)
        described << QStringLiteral("%1 %2 %3").arg(field.name).arg(field.type).arg(field.size);
    const QStringList table1{"A 10 50", "B 10 100", "C 2 1", "D 3 2", "E 4 4", "F 7 8", "G 8 8", "H 5 8", "I 1 0"};
    QCOMPARE(described, table1);

    const auto rows = outsidedb::accessRows(path, QStringLiteral("Table1"));
    QCOMPARE(rows.error, outsidedb::ReadError::None);
    QCOMPARE(rows.value.fields.size(), table1.size());
    QCOMPARE(rows.value.rows.size(), 2);
    QCOMPARE(rows.value.rows.at(0), (QStringList{"a", "b", "0", "0", "0", "0", "1981-12-12 00:00:00", "0.0000", "0"}));
    QCOMPARE(rows.value.rows.at(1), (QStringList{"abcdefg", "hijklmnop", "2", "222", "333333333", "444.555",
                                                 "1974-09-21 00:00:00", "3.5000", "1"}));
    const auto empty = outsidedb::accessRows(path, QStringLiteral("Table3"));
    QCOMPARE(empty.error, outsidedb::ReadError::None);
    QCOMPARE(empty.value.fields.size(), 2);
    QVERIFY(empty.value.rows.isEmpty());
}

void tst_accesstables::missingTable()
{
    testing::Sandbox sandbox;
    const QString path = QDir(sandbox.driveC()).filePath(QStringLiteral("family.mdb"));
    QVERIFY(writeBytes(path, realFile(QStringLiteral("testV1997.mdb"))));
    QCOMPARE(outsidedb::accessFields(path, QStringLiteral("Table9")).error, outsidedb::ReadError::Refused);
    QCOMPARE(outsidedb::accessRows(path, QStringLiteral("Table9")).error, outsidedb::ReadError::Refused);
}

void tst_accesstables::refusedFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");

    const QByteArray jet4 = plausibleFile(Format::Jet4, 4, [] { return '\0'; });
    QByteArray wrongMagic = jet4;
    wrongMagic[1] = 0;
    QByteArray wrongName = jet4;
    wrongName.replace(4, 16, QByteArray("Standard Jot DB\0", 16));
    QByteArray unknownVersion = jet4;
    qToLittleEndian<quint32>(9, unknownVersion.data() + 0x14);
    QByteArray aceNameWithJetVersion = plausibleFile(Format::Ace, 4, [] { return '\0'; });
    qToLittleEndian<quint32>(1, aceNameWithJetVersion.data() + 0x14);
    QByteArray catalogNotATable = jet4;
    catalogNotATable[2 * 4096] = 1;

    QTest::newRow("missing") << "missing" << QByteArray();
    QTest::newRow("folder") << "folder" << QByteArray();
    QTest::newRow("empty") << "file" << QByteArray();
    QTest::newRow("one byte") << "file" << QByteArray(1, '\0');
    QTest::newRow("text") << "file" << QByteArray("Name;Phone\nAnn;555\n");
    QTest::newRow("garbage") << "file" << QByteArray(64 * 1024, '\xa5');
    QTest::newRow("zeros") << "file" << QByteArray(64 * 1024, '\0');
    QTest::newRow("head alone") << "file" << headPage(Format::Jet4, 1);
    QTest::newRow("cut in the head") << "file" << jet4.left(0x16);
    QTest::newRow("cut before the catalog") << "file" << jet4.left(2 * 4096);
    QTest::newRow("cut inside a page") << "file" << jet4.left(3 * 4096 + 100);
    QTest::newRow("Jet 3 cut inside a page") << "file" << plausibleFile(Format::Jet3, 4, [] { return '\0'; }).left(3 * 2048 + 1000);
    QTest::newRow("wrong magic") << "file" << wrongMagic;
    QTest::newRow("wrong format name") << "file" << wrongName;
    QTest::newRow("unknown version") << "file" << unknownVersion;
    QTest::newRow("ACE name with a Jet version") << "file" << aceNameWithJetVersion;
    QTest::newRow("catalog page not a table") << "file" << catalogNotATable;
}

void tst_accesstables::refusedFiles()
{
    testing::Sandbox sandbox;
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    const QString path = QDir(sandbox.driveC()).filePath(QStringLiteral("family.mdb"));
    if (kind == QLatin1String("file"))
        QVERIFY(writeBytes(path, content));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));

    QCOMPARE(outsidedb::accessTables(path).error, outsidedb::ReadError::Refused);
}

void tst_accesstables::garbageBehindAGoodHead_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<int>("pages");
    QTest::newRow("Jet 3") << Format::Jet3 << 24;
    QTest::newRow("Jet 4") << Format::Jet4 << 24;
    QTest::newRow("ACE") << Format::Ace << 24;
    QTest::newRow("Jet 4, catalog page last") << Format::Jet4 << 3;
}

// Whatever mdbtools makes of such a file, an answer comes back: a failure, or a list
// whose counts are never below -1.
void tst_accesstables::garbageBehindAGoodHead()
{
    testing::Sandbox sandbox;
    QFETCH(Format, format);
    QFETCH(int, pages);
    const QString path = QDir(sandbox.driveC()).filePath(QStringLiteral("odd.mdb"));

    QList<std::function<char()>> fills = {[] { return '\0'; }, [] { return '\xff'; }};
    for (quint32 seed = 1; seed <= 200; ++seed) {
        auto random = std::make_shared<QRandomGenerator>(seed);
        // Every other file mostly small numbers, as offsets and counts in real pages are.
        const quint32 highest = seed % 2 ? 256 : 16;
        fills.append([random, highest] { return char(random->bounded(highest)); });
    }
    for (const auto &fill : std::as_const(fills)) {
        QVERIFY(writeBytes(path, plausibleFile(format, pages, fill)));
        const auto tables = outsidedb::accessTables(path);
        for (const outsidedb::AccessTable &table : tables.value)
            QVERIFY(table.records >= -1);
    }
}

void tst_accesstables::damagedFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("read");
    // Whether the damage may go unnoticed: where the reader reads past its buffer, what
    // lies there decides whether it crashes, so the file may also read as the whole one.
    QTest::addColumn<bool>("mayReadWhole");
    // The byte at offset turned over (offsets found by trying them all), or the file cut there.
    QTest::newRow("page map leads to nothing") << "testV1997.mdb" << 0x1023 << false << "tables" << false;
    QTest::newRow("page map leads to nothing, Access 2007")
        << "testV2007.accdb" << 0x2037 << false << "tables" << false;
    QTest::newRow("name runs past its buffer") << "testV1997.mdb" << 0x1cd8d << false << "tables" << true;
    QTest::newRow("properties that never end") << "testV1997.mdb" << 0x16f9e << false << "tables" << false;
    QTest::newRow("properties that eat memory") << "testV1997.mdb" << 0xa74d << false << "tables" << false;
    QTest::newRow("records lead to nothing") << "testV1997.mdb" << 0xe823 << false << "rows" << false;
    QTest::newRow("cut short") << "testV1997.mdb" << 100000 << true << "tables" << false;
}

// Such a file fails clearly and in time, and the next file is read as ever.
void tst_accesstables::damagedFiles()
{
    testing::Sandbox sandbox;
    QFETCH(QString, file);
    QFETCH(int, offset);
    QFETCH(bool, cut);
    QFETCH(QString, read);
    QFETCH(bool, mayReadWhole);
    const QByteArray real = realFile(file);
    QVERIFY(offset < real.size());
    const QString damaged = QDir(sandbox.driveC()).filePath(QStringLiteral("damaged.mdb"));
    const QString whole = QDir(sandbox.driveC()).filePath(QStringLiteral("whole.mdb"));
    QVERIFY(writeBytes(damaged, cut ? real.left(offset) : flipped(real, offset)));
    QVERIFY(writeBytes(whole, real));

    const auto tables = outsidedb::accessTables(whole);
    QCOMPARE(tables.error, outsidedb::ReadError::None);
    QCOMPARE(userTables(tables.value).size(), 4);
    if (read == QLatin1String("tables")) {
        const auto damagedTables = outsidedb::accessTables(damaged);
        if (mayReadWhole && damagedTables.error == outsidedb::ReadError::None)
            QCOMPARE(userTables(damagedTables.value), userTables(tables.value));
        else
            QCOMPARE(damagedTables.error, outsidedb::ReadError::Damaged);
    } else {
        QCOMPARE(outsidedb::accessRows(damaged, QStringLiteral("Table1")).error, outsidedb::ReadError::Damaged);
    }
    QCOMPARE(outsidedb::accessTables(whole).error, outsidedb::ReadError::None);
}

void tst_accesstables::missingReader()
{
    testing::Sandbox sandbox;
    const QString noPrograms = QDir(sandbox.driveC()).filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(noPrograms));
    platform::services().setPaths(std::make_unique<platform::Paths>(
        sandbox.programFolder(), sandbox.driveC(), noPrograms, noPrograms + QStringLiteral("/UserFiles")));
    const QString path = QDir(sandbox.driveC()).filePath(QStringLiteral("family.mdb"));
    QVERIFY(writeBytes(path, realFile(QStringLiteral("testV1997.mdb"))));
    QCOMPARE(outsidedb::accessTables(path).error, outsidedb::ReadError::NoReader);
}

QTEST_MAIN(tst_accesstables)
#include "tst_accesstables.moc"
