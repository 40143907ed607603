// bench paradox_million: a Paradox table of 1,000,000 records opened (every record read
// through the outside-database program and handed over), against a dBase table of the
// same records opened the same way in the same run. bench paradox_million_100k: the
// same at 100,000 records. bench paradox_million_growth: the Paradox open of 1,000,000
// records against that of 100,000: ten times the records, about ten times the time.
#include "benchutils.h"

#include "common/outsidedb/OutsideDatabase.h"

extern "C" {
#include <paradox.h>
}
#include <shapefil.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char *const kCities[] = {"Cork", "London", "Lisbon", "Oslo", "Vienna"};

struct Person {
    std::string name;
    const char *city;
    int age;
    double amount;
    int year, month, day;
    bool member;
};

Person person(int i)
{
    return {"Person " + std::to_string(i), kCities[i % 5], (i * 7) % 100, (i % 100000) * 1.25,
            1950 + i % 60, 1 + i % 12, 1 + i % 28, i % 2 == 1};
}

// The dBase table: its header through shapelib, its records written straight after it.
bool writeDbase(const QString &path, int count)
{
    DBFHandle dbf = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/87");
    if (!dbf)
        return false;
    DBFAddNativeFieldType(dbf, "NAME", 'C', 20, 0);
    DBFAddNativeFieldType(dbf, "CITY", 'C', 16, 0);
    DBFAddNativeFieldType(dbf, "AGE", 'N', 3, 0);
    DBFAddNativeFieldType(dbf, "AMOUNT", 'N', 10, 2);
    DBFAddNativeFieldType(dbf, "BORN", 'D', 8, 0);
    DBFAddNativeFieldType(dbf, "MEMBER", 'L', 1, 0);
    DBFClose(dbf);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray header = file.readAll();
    header.truncate(qFromLittleEndian<quint16>(header.constData() + 8));
    qToLittleEndian<quint32>(quint32(count), header.data() + 4);
    QByteArray records;
    records.reserve(qsizetype(count) * 59 + 1);
    char record[64];
    for (int i = 0; i < count; ++i) {
        const Person p = person(i);
        std::snprintf(record, sizeof record, " %-20s%-16s%3d%10.2f%04d%02d%02d%c", p.name.c_str(), p.city, p.age,
                      p.amount, p.year, p.month, p.day, p.member ? 'T' : 'F');
        records.append(record, 59);
    }
    records.append('\x1a');
    file.resize(0);
    file.seek(0);
    return file.write(header) == header.size() && file.write(records) == records.size();
}

// The Paradox table: its header through pxlib, the values encoded by pxlib, the blocks
// written here one after the other (pxlib takes about a minute to add a million records
// one by one), and the header told of them.
bool writeParadox(const QString &path, int count)
{
    const QByteArray fileName = QFile::encodeName(path);
    pxdoc_t *px = PX_new();
    if (!px)
        return false;
    const char *names[] = {"NAME", "CITY", "AGE", "AMOUNT", "BORN", "MEMBER"};
    const int types[] = {pxfAlpha, pxfAlpha, pxfShort, pxfNumber, pxfDate, pxfLogical};
    const int lengths[] = {20, 16, 2, 8, 4, 1};
    // pxlib keeps the field list and frees it with the document.
    auto *fields = static_cast<pxfield_t *>(px->malloc(px, sizeof(pxfield_t) * 6, "fields"));
    for (int i = 0; i < 6; ++i)
        fields[i] = pxfield_t{PX_strdup(px, names[i]), char(types[i]), lengths[i], 0};
    if (PX_create_file(px, fields, 6, fileName.constData(), pxfFileTypNonIndexDB) < 0) {
        PX_delete(px);
        return false;
    }
    const int recordSize = PX_get_recordsize(px);
    const int headerSize = px->px_head->px_headersize;
    const int blockSize = px->px_head->px_maxtablesize * 0x400;
    const int perBlock = (blockSize - 6) / recordSize;
    const int blocks = (count + perBlock - 1) / perBlock;
    QByteArray data(qsizetype(blocks) * blockSize, '\0');
    for (int i = 0; i < count; ++i) {
        const Person p = person(i);
        const int block = i / perBlock;
        char *record = data.data() + qsizetype(block) * blockSize + 6 + (i % perBlock) * recordSize;
        std::string name = p.name, city = p.city;
        PX_put_data_alpha(px, record, 20, name.data());
        PX_put_data_alpha(px, record + 20, 16, city.data());
        PX_put_data_short(px, record + 36, 2, short(p.age));
        PX_put_data_double(px, record + 38, 8, p.amount);
        PX_put_data_long(px, record + 46, 4, int(PX_GregorianToSdn(p.year, p.month, p.day) - 1721425));
        PX_put_data_byte(px, record + 50, 1, char(p.member ? 1 : 0));
    }
    for (int block = 0; block < blocks; ++block) {
        char *head = data.data() + qsizetype(block) * blockSize;
        const int held = block + 1 < blocks ? perBlock : count - block * perBlock;
        qToLittleEndian<quint16>(quint16(block + 1 < blocks ? block + 2 : 0), head);
        qToLittleEndian<quint16>(quint16(block), head + 2);
        qToLittleEndian<qint16>(qint16((held - 1) * recordSize), head + 4);
    }
    PX_close(px);
    PX_delete(px);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray header = file.read(headerSize);
    if (header.size() != headerSize)
        return false;
    qToLittleEndian<quint32>(quint32(count), header.data() + 0x06);
    for (int at : {0x0a, 0x0c, 0x10})  // the blocks of the file, those in use, the last of the chain
        qToLittleEndian<quint16>(quint16(blocks), header.data() + at);
    qToLittleEndian<quint16>(quint16(blocks > 0 ? 1 : 0), header.data() + 0x0e);
    file.resize(0);
    file.seek(0);
    return file.write(header) == header.size() && file.write(data) == data.size();
}

// Counts what it is handed, and keeps the last name.
struct Counting : outsidedb::RowSink {
    qint64 rows = 0;
    QString lastName;
    void fields(const QList<outsidedb::Field> &) override {}
    bool row(qint64, const std::vector<std::string_view> &values) override
    {
        ++rows;
        if (!values.empty())
            lastName = QString::fromUtf8(values[0].data(), qsizetype(values[0].size()));
        return true;
    }
};

struct Measure {
    double paradox = -1;
    double dbase = -1;
    bool ok = false;
};

Measure measure(const QTemporaryDir &dir, int count, int repeat)
{
    Measure m;
    const QString dbase = dir.filePath(QStringLiteral("people%1.dbf").arg(count));
    const QString paradox = dir.filePath(QStringLiteral("people%1.db").arg(count));
    if (!writeDbase(dbase, count) || !writeParadox(paradox, count))
        return m;
    const QString last = QString::fromStdString(person(count - 1).name);
    m.ok = true;
    const auto open = [&](outsidedb::Format format, const QString &path) {
        Counting sink;
        const auto answer = outsidedb::rows(format, path, QFileInfo(path).fileName(), sink);
        m.ok = m.ok && answer.error == outsidedb::ReadError::None && sink.rows == count && sink.lastName == last;
    };
    // Each open in turn, so that neither has the machine's quieter moments to itself.
    for (int i = 0; i < repeat; ++i) {
        const double d = bestOfMs(1, [&] { open(outsidedb::Format::Dbase, dbase); });
        const double p = bestOfMs(1, [&] { open(outsidedb::Format::Paradox, paradox); });
        m.dbase = m.dbase < 0 ? d : std::min(m.dbase, d);
        m.paradox = m.paradox < 0 ? p : std::min(m.paradox, p);
    }
    QFile::remove(dbase);
    QFile::remove(paradox);
    return m;
}

}  // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "bench paradox_million: no temporary folder\n");
        return 1;
    }
    qputenv("OLVANE_HOME", home.path().toLocal8Bit());
    qputenv("OLVANE_DRIVE_C", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    const int runs = benchRuns(3);
    const Measure small = measure(home, 100000, runs);
    const Measure large = measure(home, 1000000, runs);
    if (!small.ok || !large.ok) {
        std::fprintf(stderr, "bench paradox_million: the tables were not read whole\n");
        return 1;
    }
    reportBench(QStringLiteral("paradox_million"), large.paradox, large.dbase, 1.5);
    reportBench(QStringLiteral("paradox_million_100k"), small.paradox, small.dbase, 1.5);
    reportBench(QStringLiteral("paradox_million_growth"), large.paradox, small.paradox, 12.0);
    return 0;
}
