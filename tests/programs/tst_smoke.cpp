// Starts each real program offscreen on a fresh program folder and sees its start-up
// window come up.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class tst_smoke : public QObject {
    Q_OBJECT

private slots:
    void startsAtItsWindow_data();
    void startsAtItsWindow();
};

void tst_smoke::startsAtItsWindow_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("usesUserDatabase");
    QTest::newRow("Dravo") << "Dravo" << "Windows Utility" << true;
    QTest::newRow("Kelvey") << "Kelvey" << "File Organizer" << true;
}

void tst_smoke::startsAtItsWindow()
{
    QFETCH(QString, program);
    QFETCH(QString, window);
    QFETCH(bool, usesUserDatabase);
    QTemporaryDir root;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("OLVANE_HOME", root.path() + "/home");
    env.insert("OLVANE_DRIVE_C", root.path() + "/c");
    env.insert("HOME", root.path());
    env.insert("XDG_CONFIG_HOME", root.path() + "/config");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("OLVANE_ANNOUNCE_WINDOWS", "quit");
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("OLVANE_BIN_DIR") + "/" + program, {});
    QVERIFY2(p.waitForStarted(10000), qPrintable(p.errorString()));
    QVERIFY(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(out.contains("shown: " + window), qPrintable(out + p.readAllStandardError()));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    // The first start seeded the program folder.
    QVERIFY(QFile::exists(root.path() + "/home/UserFiles/Misc/commands.ini"));
    QCOMPARE(QFile::exists(root.path() + "/home/vazazuzada.dll"), usesUserDatabase);
}

QTEST_GUILESS_MAIN(tst_smoke)
#include "tst_smoke.moc"
