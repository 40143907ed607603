#include "common/outsidedb/AccessTables.h"
#include "testutils.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>
#include <functional>
#include <utility>
#include <memory>

// No Access file can be made on this machine (mdbtools does not write them), so these
// tests hold the files that must be refused, and files that look like Access files
// to the first checks but carry garbage, which must be read without harm.

namespace {

enum class Format { Jet3, Jet4, Ace };

int pageSize(Format format)
{
    return format == Format::Jet3 ? 2048 : 4096;
}

// The RC4 key stream that Access files mask part of their first page with.
QByteArray rc4Stream(const QByteArray &key, int length)
{
    quint8 state[256];
    for (int i = 0; i < 256; ++i)
        state[i] = quint8(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + quint8(key.at(i % key.size()))) % 256;
        std::swap(state[i], state[j]);
    }
    QByteArray stream(length, '\0');
    for (int n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) % 256;
        j = (j + state[i]) % 256;
        std::swap(state[i], state[j]);
        stream[n] = char(state[(state[i] + state[j]) % 256]);
    }
    return stream;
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

// A file that passes the first-page checks: the head page, a filler page, the catalog
// page marked as a table definition, then more pages; the rest is what fill gives.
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

}  // namespace

Q_DECLARE_METATYPE(Format)

class tst_accesstables : public QObject {
    Q_OBJECT

private slots:
    void refusedFiles_data();
    void refusedFiles();
    void garbageBehindAGoodHead_data();
    void garbageBehindAGoodHead();
};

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

    QVERIFY(!outsidedb::accessTables(path).has_value());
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

// Whatever mdbtools makes of such a file, the answer comes back: nothing, or a list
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
        if (tables) {
            for (const outsidedb::TableRecords &table : *tables)
                QVERIFY(table.records >= -1);
        }
    }
}

QTEST_MAIN(tst_accesstables)
#include "tst_accesstables.moc"
