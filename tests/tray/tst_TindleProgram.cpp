// The real Tindle program: one copy runs per program folder, and the claim of a copy
// that was killed does not keep the next start from running.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class tst_TindleProgram : public QObject {
    Q_OBJECT

private slots:
    void runsOnceAndSurvivesAKilledCopy();

private:
    QProcessEnvironment environment() const;
    QTemporaryDir m_root;
};

QProcessEnvironment tst_TindleProgram::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("OLVANE_HOME", m_root.path() + "/home");
    env.insert("OLVANE_DRIVE_C", m_root.path() + "/c");
    env.insert("HOME", m_root.path());
    env.insert("XDG_CONFIG_HOME", m_root.path() + "/config");
    env.insert("XDG_RUNTIME_DIR", m_root.path() + "/runtime");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("OLVANE_ANNOUNCE_WINDOWS", "1");
    return env;
}

namespace {

// Waits until the program announces a window; what it printed.
QByteArray waitForWindow(QProcess &p)
{
    QByteArray out;
    while (!out.contains("shown: ") && p.state() == QProcess::Running && p.waitForReadyRead(30000))
        out += p.readAllStandardOutput();
    return out;
}

}  // namespace

void tst_TindleProgram::runsOnceAndSurvivesAKilledCopy()
{
    QVERIFY(QDir().mkpath(m_root.path() + "/runtime"));
    QFile::setPermissions(m_root.path() + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString program = qEnvironmentVariable("OLVANE_BIN_DIR") + "/Tindle";

    QProcess first;
    first.setProcessEnvironment(environment());
    first.start(program, {});
    QVERIFY2(first.waitForStarted(10000), qPrintable(first.errorString()));
    // Offscreen there is no notification area: the stand-in window comes up.
    QVERIFY(waitForWindow(first).contains("shown: Olvane Vantor"));

    QProcess second;
    second.setProcessEnvironment(environment());
    second.start(program, {});
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(!second.readAllStandardOutput().contains("shown: "));

    // A copy that dies leaves its claim behind; the next start takes it over.
    first.kill();
    QVERIFY(first.waitForFinished(10000));
    QProcess third;
    third.setProcessEnvironment(environment());
    third.start(program, {});
    QVERIFY(third.waitForStarted(10000));
    QVERIFY(waitForWindow(third).contains("shown: Olvane Vantor"));
    third.kill();
    third.waitForFinished(10000);
}

QTEST_MAIN(tst_TindleProgram)
#include "tst_TindleProgram.moc"
