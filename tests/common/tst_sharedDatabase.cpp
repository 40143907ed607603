// Two real programs that start at the same moment on one program folder (the tray and
// another program at login) share its user database: on a first start and on a file of
// an older schema, both come up at their windows, neither says the file cannot be
// opened, and the file holds the whole schema afterwards.
#include "common/db/Database.h"
#include "testutils.h"

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

namespace {

struct Program {
    QString name;
    QString window;  // the title of its start-up window
};

QProcessEnvironment environment(const QTemporaryDir &root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("OLVANE_HOME", root.path() + "/home");
    env.insert("OLVANE_DRIVE_C", root.path() + "/c");
    env.insert("HOME", root.path());
    env.insert("XDG_CONFIG_HOME", root.path() + "/config");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("OLVANE_ANNOUNCE_WINDOWS", "1");
    return env;
}

// The user database of an earlier edition of the suite: a table it did not have yet,
// and the mark of another schema, so that a program starting on it adds what is missing.
void writeOlderDatabase(const QString &path)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "older");
        db.setDatabaseName(path);
        QVERIFY(db.open() && db::registerFunctions(db));
        QSqlQuery q(db);
        QVERIFY(q.exec("PRAGMA journal_mode=WAL"));
        for (const db::Table &t : db::userSchema())
            if (!t.columns.isEmpty() && t.name != QLatin1String("FavTable"))
                q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\" (%2)").arg(t.name, t.columns));
        QVERIFY(q.exec("PRAGMA user_version = 1"));
        db.close();
    }
    QSqlDatabase::removeDatabase("older");
}

// The tables of the schema that the file lacks.
QStringList missingTables(const QString &path)
{
    QStringList missing;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "check");
        db.setDatabaseName(path);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (!db.open() || !db::registerFunctions(db))
            return {QStringLiteral("(the file cannot be opened)")};
        QSqlQuery q(db);
        if (!q.exec("PRAGMA integrity_check") || !q.next() || q.value(0).toString() != QLatin1String("ok"))
            missing << QStringLiteral("(the file is not whole: %1)").arg(q.value(0).toString());
        QStringList present;
        q.exec("SELECT lower(name) FROM sqlite_master WHERE type='table'");
        while (q.next())
            present << q.value(0).toString();
        for (const db::Table &t : db::userSchema())
            if (!present.contains(t.name.toLower()) && !missing.contains(t.name))
                missing << t.name;
        db.close();
    }
    QSqlDatabase::removeDatabase("check");
    return missing;
}

}  // namespace

Q_DECLARE_METATYPE(Program)

class tst_sharedDatabase : public QObject {
    Q_OBJECT

private slots:
    void startedTogether_data();
    void startedTogether();
};

void tst_sharedDatabase::startedTogether_data()
{
    QTest::addColumn<Program>("first");
    QTest::addColumn<Program>("second");
    QTest::addColumn<bool>("older");
    const Program tray{"Tindle", "Olvane Vantor"};
    const Program contacts{"Zuvi", "Add Zuvi"};
    const Program dates{"Quillon", "Date Difference"};
    const Program timetable{"Tolvern", "Weekly  Time Table"};
    for (int round = 1; round <= 3; ++round) {
        QTest::addRow("first start, round %d: tray and contacts", round) << tray << contacts << false;
        QTest::addRow("first start, round %d: dates and timetable", round) << dates << timetable << false;
        QTest::addRow("older file, round %d: tray and timetable", round) << tray << timetable << true;
    }
}

// Each program says "shown:" and the title of every window that comes up; a message
// that the database cannot be opened is a window of its own, before or after the
// program's window.
void tst_sharedDatabase::startedTogether()
{
    QFETCH(Program, first);
    QFETCH(Program, second);
    QFETCH(bool, older);
    QTemporaryDir root;
    const QString file = root.path() + "/home/vazazuzada.dll";
    if (older) {
        QVERIFY(QDir().mkpath(root.path() + "/home"));
        writeOlderDatabase(file);
    }
    const QList<Program> programs{first, second};
    std::vector<std::unique_ptr<QProcess>> running;
    for (const Program &program : programs) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(environment(root));
        p->start(testing::binDir() + "/" + program.name, {});
        running.push_back(std::move(p));
    }
    QList<QByteArray> out(programs.size());
    for (int i = 0; i < programs.size(); ++i) {
        QProcess &p = *running[std::size_t(i)];
        QVERIFY2(p.waitForStarted(10000), qPrintable(p.errorString()));
        // The program's window, or a message in its name that came up before it.
        const QByteArray shown = "shown: " + programs[i].window.toUtf8() + '\n';
        const QByteArray message = "shown: " + programs[i].name.toUtf8() + '\n';
        while (!out[i].contains(shown) && !out[i].contains(message) && p.waitForReadyRead(60000))
            out[i] += p.readAllStandardOutput();
    }
    // A message that came up after the window has had its moment to show.
    for (std::size_t i = 0; i < running.size(); ++i) {
        running[i]->waitForReadyRead(1000);
        running[i]->terminate();
    }
    for (int i = 0; i < programs.size(); ++i) {
        QProcess &p = *running[std::size_t(i)];
        QVERIFY(p.waitForFinished(30000));
        out[i] += p.readAllStandardOutput();
        QStringList titles;
        for (const QByteArray &line : out[i].split('\n'))
            if (line.startsWith("shown: "))
                titles << QString::fromUtf8(line.mid(7));
        QVERIFY2(titles == QStringList{programs[i].window}, qPrintable(programs[i].name + ": " + titles.join(" | ")));
    }
    const QStringList missing = missingTables(file);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
}

QTEST_GUILESS_MAIN(tst_sharedDatabase)
#include "tst_sharedDatabase.moc"
