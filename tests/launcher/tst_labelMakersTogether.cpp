// Two label makers, each a process of its own, on one program folder: one keeps its
// window open and saves while the other opens, closes and saves in between. The one
// that closes must never take itself for the last user of the file (it would then move
// the log over and delete it under the other, whose later saves went nowhere it could
// see, and whose end wrote stale pages over its saves). Every save that was answered
// is in the file afterwards, each window lists what the other saved before it opened,
// and the file is whole.
#include "testutils.h"

#include "common/db/Database.h"
#include "launcher/labelmaker/labelRecords.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

namespace {

// One label maker of labelMakerDriver's, asked one command at a time.
class LabelMaker {
public:
    LabelMaker(const QString &name, const QProcessEnvironment &environment)
        : m_name(name)
    {
        m_process.setProcessEnvironment(environment);
        m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/labelMakerDriver"), {});
    }
    ~LabelMaker()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // The answer to the command, or what went wrong instead of one.
    QString ask(const QString &command)
    {
        if (m_process.state() == QProcess::Starting)
            m_process.waitForStarted(10000);
        if (m_process.state() != QProcess::Running)
            return QStringLiteral("(%1 is not running: %2 %3)")
                .arg(m_name, m_process.errorString(), QString::fromUtf8(m_process.readAllStandardError()));
        m_process.write(command.toUtf8() + '\n');
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(30000))
                return QStringLiteral("(%1 gave no answer to \"%2\": %3)")
                    .arg(m_name, command, QString::fromUtf8(m_process.readAllStandardError()));
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

    // Whether the program ended by itself, and well, after quit.
    bool endedWell()
    {
        return m_process.waitForFinished(30000) && m_process.exitStatus() == QProcess::NormalExit
               && m_process.exitCode() == 0;
    }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    QString m_name;
    QProcess m_process;
};

// The programs' surroundings, all under root: the program folder, drive C, the user's
// home and configuration, a runtime folder of their own.
QProcessEnvironment environment(const QTemporaryDir &root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *folder : {"home", "c", "config", "runtime"})
        QDir().mkpath(root.filePath(QLatin1String(folder)));
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                         | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("OLVANE_HOME"), root.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("OLVANE_DRIVE_C"), root.filePath(QStringLiteral("c")));
    env.insert(QStringLiteral("HOME"), root.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
    for (const char *xdg : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DESKTOP_DIR", "XDG_DOCUMENTS_DIR"})
        env.remove(QLatin1String(xdg));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// For each name, "<name>: <rows the file holds of it>", read by a connection of this
// process that only reads; then "integrity: <what the engine finds>".
QStringList stored(const QString &path, const QStringList &names)
{
    QStringList found;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // The text columns compare under the suite's own collation.
        if (db.open() && db::registerFunctions(db)) {
            QSqlQuery q(db);
            for (const QString &name : names) {
                const bool counted = q.prepare(QStringLiteral("SELECT count(*) FROM kid_labels WHERE Name = ?"))
                                     && (q.addBindValue(name), q.exec()) && q.next();
                found << QStringLiteral("%1: %2").arg(name, counted ? q.value(0).toString() : q.lastError().text());
            }
            found << QStringLiteral("integrity: %1")
                         .arg(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next() ? q.value(0).toString()
                                                                                           : q.lastError().text());
            q.finish();
        } else {
            found << QStringLiteral("(the file cannot be opened: %1)").arg(db.lastError().text());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return found;
}

}  // namespace

class tst_labelMakersTogether : public QObject {
    Q_OBJECT

private slots:
    void oneClosesWhileTheOtherSaves();
};

void tst_labelMakersTogether::oneClosesWhileTheOtherSaves()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QProcessEnvironment env = environment(root);
    LabelMaker a(QStringLiteral("A"), env);
    LabelMaker b(QStringLiteral("B"), env);

    QCOMPARE(a.ask("open"), QStringLiteral("ok"));
    QCOMPARE(a.ask("add Dan Dee"), QStringLiteral("ok Dan Dee"));
    QCOMPARE(b.ask("open"), QStringLiteral("ok Dan Dee"));
    // A still has the file open: B is not its last user.
    QCOMPARE(b.ask("exit"), QStringLiteral("ok"));
    QCOMPARE(a.ask("add Eve Ess"), QStringLiteral("ok Dan Dee|Eve Ess"));
    // Opened again, B should see what A saved while it was closed (checked at the end,
    // with what the file kept), and saves beside it.
    const QString reopened = b.ask("open");
    QVERIFY2(reopened.startsWith(QLatin1String("ok")), qPrintable(reopened));
    QCOMPARE(b.ask("add Fay Eff"), reopened + QStringLiteral("|Fay Eff"));
    QCOMPARE(b.ask("exit"), QStringLiteral("ok"));
    QCOMPARE(a.ask("exit"), QStringLiteral("ok"));
    QCOMPARE(a.ask("quit"), QStringLiteral("ok"));
    QVERIFY2(a.endedWell(), qPrintable(a.errors()));
    QCOMPARE(b.ask("quit"), QStringLiteral("ok"));
    QVERIFY2(b.endedWell(), qPrintable(b.errors()));

    const QString copies = QString::number(launcher::kCopiesPerEntry);
    QCOMPARE(stored(root.filePath(QStringLiteral("home/vazazuzada.dll")), {"Dan Dee", "Eve Ess", "Fay Eff"}),
             (QStringList{"Dan Dee: " + copies, "Eve Ess: " + copies, "Fay Eff: " + copies, "integrity: ok"}));
    QCOMPARE(reopened, QStringLiteral("ok Dan Dee|Eve Ess"));
}

QTEST_GUILESS_MAIN(tst_labelMakersTogether)
#include "tst_labelMakersTogether.moc"
