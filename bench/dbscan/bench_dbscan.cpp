// bench dbscan: the database utility's folder scan of 200 small dBase tables in 20
// folders, each told by its opening bytes and linked in the user database, against
// the same walk in the same run that reads every table's header and stores nothing.
#include "benchutils.h"

#include "common/db/Database.h"
#include "common/files/FolderWalker.h"
#include "utility/dbutility/dbLinks.h"
#include "utility/dbutility/dbScan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kFolders = 20;
constexpr int kTablesPerFolder = 10;

// A dBase III table of one character field and one record.
QByteArray smallTable(int n)
{
    QByteArray file(32, '\0');
    file[0] = 0x03;
    file[1] = 126;
    file[2] = 5;
    file[3] = 17;
    file[4] = 1;           // one record
    file[8] = 65;          // header: 32 + 32 + 1
    file[10] = 11;         // record: the deletion mark and ten characters
    QByteArray field(32, '\0');
    field.replace(0, 4, "NAME");
    field[11] = 'C';
    field[16] = 10;
    file += field;
    file += '\r';
    file += ' ' + QStringLiteral("name%1").arg(n).leftJustified(10).toLatin1();
    file += '\x1A';
    return file;
}

bool makeTables(const QString &root)
{
    for (int f = 0; f < kFolders; ++f) {
        const QString folder = QStringLiteral("%1/folder%2").arg(root).arg(f, 2, 10, QLatin1Char('0'));
        if (!QDir().mkpath(folder))
            return false;
        for (int t = 0; t < kTablesPerFolder; ++t) {
            QFile file(QStringLiteral("%1/table%2.dbf").arg(folder).arg(t));
            if (!file.open(QIODevice::WriteOnly) || file.write(smallTable(f * kTablesPerFolder + t)) < 0)
                return false;
            // Files of other kinds the scan passes over.
            QFile other(QStringLiteral("%1/notes%2.txt").arg(folder).arg(t));
            if (!other.open(QIODevice::WriteOnly))
                return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    QTemporaryDir tree;
    if (!home.isValid() || !tree.isValid()) {
        std::fprintf(stderr, "bench dbscan: no temporary folder\n");
        return 1;
    }
    qputenv("OLVANE_HOME", home.path().toLocal8Bit());
    qputenv("OLVANE_DRIVE_C", home.path().toLocal8Bit());
    if (!makeTables(tree.path())) {
        std::fprintf(stderr, "bench dbscan: the tables could not be made\n");
        return 1;
    }
    const db::DatabasePtr user = db::openUserDatabase();
    if (!user) {
        std::fprintf(stderr, "bench dbscan: the user database could not be opened\n");
        return 1;
    }
    files::FolderWalker walker;

    // The floor: the walk, reading the header of every table.
    int headers = 0;
    const auto readHeaders = [&] {
        headers = 0;
        walker.walk(tree.path(), [&](const files::FolderVisit &folder) {
            for (const QFileInfo &info : folder.files) {
                if (info.suffix() != QLatin1String("dbf"))
                    continue;
                QFile file(info.filePath());
                if (file.open(QIODevice::ReadOnly) && file.read(32).size() == 32)
                    ++headers;
            }
        });
    };
    qsizetype linked = 0;
    const auto scan = [&] {
        QSqlQuery(user->sql()).exec(QStringLiteral("DELETE FROM favdbname"));
        const auto found = utility::scan::findDatabases(walker, tree.path(), {}, 0xFFFFFF, 0xFFFFFF, 0);
        linked = utility::links::addLinks(user->sql(), found.links) ? found.links.size() : -1;
    };

    readHeaders();  // the file system's caches warmed for both
    const double floorMs = bestOfMs(5, readHeaders);
    const double oursMs = bestOfMs(5, scan);
    if (headers != kFolders * kTablesPerFolder || linked != headers) {
        std::fprintf(stderr, "bench dbscan: %lld of %d tables linked\n", qlonglong(linked), headers);
        return 1;
    }
    reportBench(QStringLiteral("dbscan"), oursMs, floorMs, 3);
    return 0;
}
