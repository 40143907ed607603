/*
 * Checks the main window MDIForm1 against a settings database and a program folder prepared in a
 * sandbox. The window is a single shared instance that takes its settings when instance() first
 * creates it, so a test writes its rows or files before that call and inspects the window, its
 * labels and the global date format after it. cleanup() then destroys the instance, and the next
 * test or data row gets a new one that reads again. The last tests call InstallSharedFiles() and
 * look at which files moved and which stayed.
 */
#include "common/db/Recordset.h"
#include "testutils.h"
#include "utility/MDIForm1.h"
#include "utility/utilityModule.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSqlQuery>
#include <QStandardPaths>

class tst_MDIForm1 : public QObject {
    Q_OBJECT

private slots:
    // Fixed so that text formatted through the default locale does not depend on the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { MDIForm1::destroyInstance(); }

    void loadReadsSettingsRow_data();
    void loadReadsSettingsRow();
    void unopenableDatabaseGivesTheFailureDefaults();
    void activationOpensOnlyOnceAndRespectsCase();
    void closeEndsTheProgram();
    void installSharedFiles();
    void installSharedFilesKeepsExistingUserFiles();
};

// Settings rows: key, national, Business as stored (an invalid variant is Null);
// "empty" leaves the table without rows, "keyonly" is an older table that lacks the
// other two fields, so they cannot be read.
void tst_MDIForm1::loadReadsSettingsRow_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<QVariant>("national");
    QTest::addColumn<QVariant>("business");
    QTest::addColumn<QString>("startKey");
    QTest::addColumn<bool>("dayFirst");
    QTest::addColumn<bool>("listBarShown");

    // Both -1 and 1 are read as true. A set Business hides the list bar, and a set national puts
    // the day first.
    QTest::newRow("business user") << "row" << QVariant("kelvey") << QVariant(-1) << QVariant(-1) << "kelvey" << true << false;
    QTest::newRow("month first") << "row" << QVariant("notebook") << QVariant(0) << QVariant(0) << "notebook" << false << true;
    // Nulls in an existing row read as false: month first and the list bar shown. That differs
    // from the rows "no rows" and "fields missing", where reading fails and the defaults are day
    // first and the bar hidden.
    QTest::newRow("nulls") << "row" << QVariant() << QVariant() << QVariant() << "" << false << true;
    QTest::newRow("true stored as 1") << "row" << QVariant("form1") << QVariant(1) << QVariant(0) << "form1" << true << true;
    QTest::newRow("no rows") << "empty" << QVariant() << QVariant() << QVariant() << "" << true << false;
    // The key is kept although the other two fields cannot be read; only those two take the
    // failure defaults.
    QTest::newRow("fields missing") << "keyonly" << QVariant("kelvey") << QVariant() << QVariant() << "kelvey" << true << false;
}

void tst_MDIForm1::loadReadsSettingsRow()
{
    QFETCH(QString, table);
    QFETCH(QVariant, key);
    QFETCH(QVariant, national);
    QFETCH(QVariant, business);
    QFETCH(QString, startKey);
    QFETCH(bool, dayFirst);
    QFETCH(bool, listBarShown);

    testing::Sandbox sandbox;
    {
        // The inner block gives up this connection before the window opens the same file.
        auto database = db::openUserDatabase();
        QVERIFY(database);
        if (table == "keyonly") {
            QVERIFY(db::execute(database->sql(), "DROP TABLE ov_setup"));
            QVERIFY(db::execute(database->sql(), "CREATE TABLE ov_setup (\"key\" TEXT)"));
            QVERIFY(db::execute(database->sql(), "INSERT INTO ov_setup VALUES (?)", {key}));
        } else {
            QVERIFY(db::execute(database->sql(), "DELETE FROM ov_setup"));
            if (table == "row")
                QVERIFY(db::execute(database->sql(), "INSERT INTO ov_setup (\"key\", national, Business) VALUES (?, ?, ?)",
                                    {key, national, business}));
        }
    }
    MDIForm1 &frame = MDIForm1::instance();
    QVERIFY(frame.userDatabase());
    QCOMPARE(frame.isVisible(), false);
    QCOMPARE(frame.windowTitle(), QStringLiteral("Olvane Utilities"));
    QCOMPARE(frame.startFormKey(), startKey);
    QCOMPARE(utility::NationalDateFormat, dayFirst);
    // isHidden(), not isVisible(): the window itself is never shown here, so isVisible() would be
    // false for the bar in either case.
    QCOMPARE(!frame.lBarMain->isHidden(), listBarShown);
    QCOMPARE(frame.LblDate->text(), dayFirst ? QStringLiteral("16 Dec-2026") : QStringLiteral("Dec 16-2026"));
    // The key is cleared in every row at once, whatever window it named.
    QSqlQuery q(frame.userDatabase()->sql());
    // In SQL a Null key compares as neither equal nor different, so it is not counted; a cleared
    // key may be Null or empty.
    QVERIFY(q.exec("select count(*) from ov_setup where \"key\" <> ''"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    QVERIFY(frame.helpFile().endsWith("/UserFiles/help/OlvaneHelp.chm"));
}

void tst_MDIForm1::unopenableDatabaseGivesTheFailureDefaults()
{
    testing::Sandbox sandbox;
    QFile garbage(db::userDatabasePath());
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    // 4096 bytes that are no database: the open has to fail on the content, with the file present.
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();

    MDIForm1 &frame = MDIForm1::instance();
    QVERIFY(!frame.userDatabase());
    QCOMPARE(frame.startFormKey(), QString());
    QVERIFY(utility::NationalDateFormat);
    QVERIFY(frame.lBarMain->isHidden());
    QCOMPARE(frame.LblDate->text(), QStringLiteral("16 Dec-2026"));
    QVERIFY(!frame.helpFile().isEmpty());
    // The unreadable file is left in place, not replaced by a new database.
    QCOMPARE(QFileInfo(db::userDatabasePath()).size(), 4096);
}

void tst_MDIForm1::activationOpensOnlyOnceAndRespectsCase()
{
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        QVERIFY(db::execute(database->sql(), "update ov_setup set \"key\"='DBUtility'"));
    }
    MDIForm1 &frame = MDIForm1::instance();
    QCOMPARE(frame.startFormKey(), QStringLiteral("DBUtility"));
    // Sent by hand, the event arrives at once and needs no real window activation.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&frame, &activate);
    // "DBUtility" is not "dbutility": nothing opened, and the key is spent all the same.
    QCOMPARE(frame.startFormKey(), QString());
    QApplication::sendEvent(&frame, &activate);
    QCOMPARE(frame.startFormKey(), QString());
    // Only the main window exists, so neither activation opened another.
    QCOMPARE(QApplication::topLevelWidgets().size(), 1);
}

void tst_MDIForm1::closeEndsTheProgram()
{
    testing::Sandbox sandbox;
    MDIForm1::instance().close();
    // The sandbox records the exit instead of ending the test run; exactly one exit with code 0 is
    // expected.
    QCOMPARE(sandbox.process.exits, QList<int>{0});
}

static void writeFile(const QString &path, const QByteArray &content = "x")
{
    // A failed open below marks the test as failed but returns from this helper only.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

void tst_MDIForm1::installSharedFiles()
{
    testing::Sandbox sandbox;
    const QString fonts = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/fonts";
    // Emptied so that fonts left by an earlier run cannot satisfy the checks below.
    QDir(fonts).removeRecursively();
    QDir().mkpath(fonts);
    // Same name, different content: the check can tell which copy survived.
    writeFile(fonts + "/Installed.ttf", "system copy");
    writeFile(sandbox.programFolder() + "/fonts/Installed.ttf", "program copy");
    writeFile(sandbox.programFolder() + "/fonts/New.ttf", "new font");
    // The program's copy is read-only, and its folder still has to be gone at the end.
    QFile::setPermissions(sandbox.programFolder() + "/fonts/Installed.ttf", QFileDevice::ReadOwner);
    writeFile(sandbox.programFolder() + "/ovuserfiles/Photos/a.jpg");
    writeFile(sandbox.programFolder() + "/OlvaneScreen.mdb");
    writeFile(sandbox.programFolder() + "/Stellan.scr");

    MDIForm1::instance().InstallSharedFiles();

    QVERIFY(QFile::exists(sandbox.driveC() + "/OVuserFiles/Photos/a.jpg"));
    QVERIFY(!QFile::exists(sandbox.programFolder() + "/ovuserfiles"));
    QVERIFY(QFile::exists(sandbox.programFolder() + "/Windows/System/OlvaneScreen.mdb"));
    QVERIFY(QFile::exists(sandbox.programFolder() + "/Windows/System/Stellan.scr"));
    QVERIFY(!QFile::exists(sandbox.programFolder() + "/Stellan.scr"));
    QFile installed(fonts + "/Installed.ttf");
    QVERIFY(installed.open(QIODevice::ReadOnly));
    QCOMPARE(installed.readAll(), QByteArray("system copy"));
    QVERIFY(QFile::exists(fonts + "/New.ttf"));
    QVERIFY(!QFile::exists(sandbox.programFolder() + "/fonts"));
}

void tst_MDIForm1::installSharedFilesKeepsExistingUserFiles()
{
    testing::Sandbox sandbox;
    writeFile(sandbox.programFolder() + "/ovuserfiles/new.txt");
    writeFile(sandbox.driveC() + "/OVuserFiles/mine.txt");
    writeFile(sandbox.programFolder() + "/OlvaneScreen.mdb");

    MDIForm1::instance().InstallSharedFiles();

    // With a user folder already there, nothing is merged: both folders keep their own files.
    // OlvaneScreen.mdb is installed all the same.
    QVERIFY(QFile::exists(sandbox.programFolder() + "/ovuserfiles/new.txt"));
    QVERIFY(QFile::exists(sandbox.driveC() + "/OVuserFiles/mine.txt"));
    QVERIFY(!QFile::exists(sandbox.driveC() + "/OVuserFiles/new.txt"));
    QVERIFY(QFile::exists(sandbox.programFolder() + "/Windows/System/OlvaneScreen.mdb"));
}

QTEST_MAIN(tst_MDIForm1)
#include "tst_MDIForm1.moc"
