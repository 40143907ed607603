// One program's write path in a process of its own, run over and over on the program
// folder's user database (OLVANE_HOME), for tests that run several at once:
//
//   writerDriver <path> <tag> <count>
//
// The path is one of
//   labels     the label maker's Add: an address entry's 20 rows ("<tag> <n>")
//   notebook   the notebook's scan of a folder that gains a file each time: every
//              file is looked up by its path, and the new one added
//   schedule   a policy's next due date in the diary's schedule, looked up by its key
//              and written, then written again in place
// It says "ready" when its connection is open, begins on a line on its standard input,
// and then says "failed <n> <what was said>" for each write refused and "done" at the end.
#include "common/db/Database.h"
#include "launcher/labelmaker/labelRecords.h"
#include "records/schedule/ExpirySchedule.h"
#include "utility/notebook/notesRegister.h"

#include <QCoreApplication>
#include <QDate>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

namespace {

db::Written writeOnce(const QString &path, const db::DatabasePtr &database, const QString &tag, int n)
{
    const QSqlDatabase sql = database->sql();
    if (path == QLatin1String("labels"))
        return launcher::addEntry(sql, {tag + QLatin1Char(' ') + QString::number(n), QStringLiteral("1 Long Lane"),
                                        QStringLiteral("York"), QStringLiteral("555 0101"), std::nullopt});
    if (path == QLatin1String("notebook")) {
        QStringList found;
        for (int i = 0; i <= n; ++i)
            found << QStringLiteral("/docs/%1/%2.txt").arg(tag).arg(i);
        return utility::linkScannedFiles(sql, found);
    }
    const auto due = [&](const QDate &date) {
        return records::schedule::CopyDueDateToScheduler(database, n, tag, date, tag, QStringLiteral("Life Insurance"), 1);
    };
    if (const db::Written first = due(QDate(2027, 3, 1)); !first)
        return first;
    return due(QDate(2027, 4, 1));
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: writerDriver labels|notebook|schedule <tag> <count>\n");
        return 2;
    }
    const QString path = args[1];
    const QString tag = args[2];
    const int count = args[3].toInt();
    const db::DatabasePtr database = db::openUserDatabase();
    if (!database) {
        std::printf("failed open %s\n", qPrintable(db::userDatabaseProblem()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);
    int failures = 0;
    for (int n = 0; n < count; ++n) {
        if (const db::Written written = writeOnce(path, database, tag, n); !written) {
            ++failures;
            std::printf("failed %d %s\n", n, qPrintable(written.message().simplified()));
        }
    }
    std::printf("done\n");
    return failures == 0 ? 0 : 1;
}
