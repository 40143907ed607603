// Starts each real program offscreen on a fresh program folder and sees its start-up
// window come up, and the title its message boxes carry.
#include "common/db/Database.h"
#include "testutils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class tst_smoke : public QObject {
    Q_OBJECT

private slots:
    void startsAtItsWindow_data();
    void startsAtItsWindow();
    void mapsNoFormatLibraryAtStart_data();
    void mapsNoFormatLibraryAtStart();
    void screenSaverEndsAfterItsList();
    void leavesItsDatabaseWholeWhenEnded_data();
    void leavesItsDatabaseWholeWhenEnded();
    void untitledMessageCarriesTheProgramTitle_data();
    void untitledMessageCarriesTheProgramTitle();

private:
    static QProcessEnvironment environment(const QTemporaryDir &root);
};

void tst_smoke::startsAtItsWindow_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("usesUserDatabase");
    // The control panel shows before its hidden frame opens the user database, and the
    // organizer before it reads its own from it.
    QTest::newRow("Dravo") << "Dravo" << "Windows Utility" << false;
    QTest::newRow("Kelvey") << "Kelvey" << "File Organizer" << false;
    QTest::newRow("Pennor") << "Pennor" << "Folder Viewer" << false;
    QTest::newRow("Vimsey") << "Vimsey" << "Picture Draw / Paint" << true;
    QTest::newRow("Saltro") << "Saltro" << "Merge Picture" << false;
    QTest::newRow("Sornet") << "Sornet" << "Home Inventory-Linen" << true;
    QTest::newRow("Crandle") << "Crandle" << "" << true;  // its window has no caption
    QTest::newRow("Pellow") << "Pellow" << "Favorite Makeup" << true;
    QTest::newRow("Zuvi") << "Zuvi" << "Add Zuvi" << true;
    QTest::newRow("Quillon") << "Quillon" << "Date Difference" << true;
    QTest::newRow("Tolvern") << "Tolvern" << "Weekly  Time Table" << true;
    QTest::newRow("Mertle") << "Mertle" << "Financial Record" << true;
    QTest::newRow("Larrow") << "Larrow" << "Olvane Photos" << false;  // with a picture on its command line
    QTest::newRow("Tindle") << "Tindle" << "Olvane Vantor" << true;  // offscreen: the window in place of the icon
    QTest::newRow("Prentle") << "Prentle" << "Scheduler Haskel" << false;  // with a schedule file
    QTest::newRow("Stellan") << "Stellan" << "Transitions" << false;
    QTest::newRow("Haskel") << "Haskel" << QString(85, ' ') + "Contacts Simple Form" << true;
    QTest::newRow("Rivuzazo") << "Rivuzazo" << "Olvane Pocketry Rivuzazo" << false;
}

void tst_smoke::startsAtItsWindow()
{
    QFETCH(QString, program);
    QFETCH(QString, window);
    QFETCH(bool, usesUserDatabase);
    QTemporaryDir root;
    QProcessEnvironment env = environment(root);
    env.insert("OLVANE_ANNOUNCE_WINDOWS", "quit");
    // The photo viewer shows the picture its command line names, the whole path in
    // one argument as the organizer passes it.
    QStringList arguments;
    if (program == QLatin1String("Larrow")) {
        arguments << root.path() + "/My Photos/a.bmp";
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(QDir().mkpath(root.path() + "/My Photos") && picture.save(arguments[0], "BMP"));
    }
    // The schedule viewer says a missing file in a message box before its window.
    if (program == QLatin1String("Prentle")) {
        QVERIFY(QDir().mkpath(root.path() + "/home/UserFiles"));
        QFile schedule(root.path() + "/home/UserFiles/Schedule.txt");
        QVERIFY(schedule.open(QIODevice::WriteOnly));
        schedule.write("Date        Time\r\n");
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(testing::binDir() + "/" + program, arguments);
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

QProcessEnvironment tst_smoke::environment(const QTemporaryDir &root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("OLVANE_HOME", root.path() + "/home");
    env.insert("OLVANE_DRIVE_C", root.path() + "/c");
    env.insert("HOME", root.path());
    env.insert("XDG_CONFIG_HOME", root.path() + "/config");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

void tst_smoke::mapsNoFormatLibraryAtStart_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("Dravo") << "Dravo";
    QTest::newRow("Kelvey") << "Kelvey";
    QTest::newRow("Pennor") << "Pennor";
    QTest::newRow("Vimsey") << "Vimsey";
    QTest::newRow("Saltro") << "Saltro";
    QTest::newRow("Sornet") << "Sornet";
    QTest::newRow("Crandle") << "Crandle";
    QTest::newRow("Pellow") << "Pellow";
    QTest::newRow("Zuvi") << "Zuvi";
    QTest::newRow("Quillon") << "Quillon";
    QTest::newRow("Tolvern") << "Tolvern";
    QTest::newRow("Mertle") << "Mertle";
    QTest::newRow("Larrow") << "Larrow";
    QTest::newRow("Tindle") << "Tindle";
    QTest::newRow("Stellan") << "Stellan";
    QTest::newRow("Haskel") << "Haskel";
    QTest::newRow("Rivuzazo") << "Rivuzazo";
}

// The picture, PDF and sound libraries are loaded when first used, not at start.
void tst_smoke::mapsNoFormatLibraryAtStart()
{
    QFETCH(QString, program);
    QTemporaryDir root;
    QProcessEnvironment env = environment(root);
    env.insert("OLVANE_ANNOUNCE_WINDOWS", "1");
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(testing::binDir() + "/" + program, {});
    QVERIFY2(p.waitForStarted(10000), qPrintable(p.errorString()));
    QByteArray out;
    while (!out.contains("shown: ") && p.waitForReadyRead(60000))
        out += p.readAllStandardOutput();
    QFile maps(QStringLiteral("/proc/%1/maps").arg(p.processId()));
    const bool read = maps.open(QIODevice::ReadOnly);
    const QByteArray mapped = read ? maps.readAll() : QByteArray();
    p.kill();
    p.waitForFinished(10000);
    QVERIFY2(out.contains("shown: "), out.constData());
    QVERIFY(read);
    QVERIFY(mapped.contains("libQt6Widgets"));
    for (const char *library : {"libGraphicsMagick", "libpoppler", "libQt6Multimedia", "libmdb", "libpx", "libshp",
                                "libolvane-imaging", "libolvane-pdf", "libolvane-sound", "libxlsxwriter", "libolvane-workbook"})
        QVERIFY2(!mapped.contains(library), library);
}

// The screen saver shows its one picture at the first tick and ends there by itself.
void tst_smoke::screenSaverEndsAfterItsList()
{
    QTemporaryDir root;
    QVERIFY(QDir().mkpath(root.path() + "/home"));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(root.path() + "/home/green.png", "PNG"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "screen");
        db.setDatabaseName(root.path() + "/home/OlvaneScreen.mdb");
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("create table ov_screensaver (locationmain text)"));
        QVERIFY(q.exec("insert into ov_screensaver values ('" + root.path() + "/home/green.png')"));
        db.close();
    }
    QSqlDatabase::removeDatabase("screen");
    QProcess p;
    p.setProcessEnvironment(environment(root));
    p.start(qEnvironmentVariable("OLVANE_BIN_DIR") + "/Stellan", {"/s"});
    QVERIFY2(p.waitForStarted(10000), qPrintable(p.errorString()));
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
}

void tst_smoke::leavesItsDatabaseWholeWhenEnded_data()
{
    QTest::addColumn<QString>("program");
    for (const char *program : {"Zuvi", "Quillon", "Tolvern", "Mertle", "Crandle", "Sornet", "Kelvey", "Haskel"})
        QTest::newRow(program) << program;
}

// A record written while the program runs stays in the log beside the file until a
// connection moves it over; once the program has ended (here as the session ends it),
// a copy of the file alone holds the record.
void tst_smoke::leavesItsDatabaseWholeWhenEnded()
{
    QFETCH(QString, program);
    QTemporaryDir root;
    QProcessEnvironment env = environment(root);
    env.insert("OLVANE_ANNOUNCE_WINDOWS", "1");
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(testing::binDir() + "/" + program, {});
    QVERIFY2(p.waitForStarted(10000), qPrintable(p.errorString()));
    QByteArray out;
    while (!out.contains("shown: ") && p.waitForReadyRead(60000))
        out += p.readAllStandardOutput();
    QVERIFY2(out.contains("shown: "), out.constData());

    const QString file = root.path() + "/home/vazazuzada.dll";
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "writer");
        db.setDatabaseName(file);
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=10000");
        // The window may open the file just after it shows.
        bool done = false;
        const auto written = [&db, &done] {
            if (done)
                return true;
            if (!db.isOpen() && (!QFile::exists(db.databaseName()) || !db.open() || !db::registerFunctions(db)))
                return false;
            QSqlQuery q(db);
            done = q.exec("insert into OVS_SCHEDULAR (\"Desc\", \"Type\") values ('written meanwhile', 'Zuvi')");
            return done;
        };
        QTRY_VERIFY_WITH_TIMEOUT(written(), 20000);
        db.close();
    }
    QSqlDatabase::removeDatabase("writer");
    QVERIFY2(QFileInfo(file + "-wal").size() > 0, "the record waits in the log while the program runs");

    p.terminate();
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY2(QFileInfo(file + "-wal").size() == 0, qPrintable(program + " left its log unmoved"));

    QTemporaryDir elsewhere;
    const QString copy = elsewhere.path() + "/vazazuzada.dll";
    QVERIFY(QFile::copy(file, copy));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "copy");
        db.setDatabaseName(copy);
        QVERIFY(db.open() && db::registerFunctions(db));
        QSqlQuery q(db);
        QVERIFY(q.exec("select count(*) from OVS_SCHEDULAR where \"Desc\"='written meanwhile'") && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        db.close();
    }
    QSqlDatabase::removeDatabase("copy");
}

void tst_smoke::untitledMessageCarriesTheProgramTitle_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("window");  // its start-up window's caption
    QTest::addColumn<bool>("givenAnEmptyFolder");
    QTest::addColumn<QString>("title");
    // A user database that cannot be opened is said in a box without a title of its own.
    QTest::newRow("Dravo") << "Dravo" << "Windows Utility" << false << "Olvane Utility";
    QTest::newRow("Kelvey") << "Kelvey" << "File Organizer" << false << "Olvane Utility";
    QTest::newRow("Vimsey") << "Vimsey" << "Picture Draw / Paint" << false << "Olvane Photos";
    QTest::newRow("Sornet") << "Sornet" << "Home Inventory-Linen" << false << "Olvane Kestrow";
    QTest::newRow("Crandle") << "Crandle" << "" << false << "Olvane Kestrow";
    QTest::newRow("Pellow") << "Pellow" << "Favorite Makeup" << false << "Olvane Kestrow";
    QTest::newRow("Zuvi") << "Zuvi" << "Add Zuvi" << false << "Olvane Scheduler";
    QTest::newRow("Quillon") << "Quillon" << "Date Difference" << false << "Olvane Scheduler";
    QTest::newRow("Tolvern") << "Tolvern" << "Weekly  Time Table" << false << "Olvane Scheduler";
    QTest::newRow("Mertle") << "Mertle" << "Financial Record" << false << "Olvane Recordale";
    QTest::newRow("Tindle") << "Tindle" << "Olvane Vantor" << false << "Olvane Vantor";
    QTest::newRow("Haskel") << "Haskel" << QString(85, ' ') + "Contacts Simple Form" << false
                            << "Haskel Olvane Contacts";
    // The photo browser says so of a folder without pictures.
    QTest::newRow("Pennor") << "Pennor" << "Folder Viewer" << true << "Olvane Photos";
}

// A message box that gives no title of its own carries the program's, never the name
// of the program's file.
void tst_smoke::untitledMessageCarriesTheProgramTitle()
{
    QFETCH(QString, program);
    QFETCH(QString, window);
    QFETCH(bool, givenAnEmptyFolder);
    QFETCH(QString, title);
    QTemporaryDir root;
    QVERIFY(QDir().mkpath(root.path() + "/home"));
    QFile damaged(root.path() + "/home/vazazuzada.dll");
    QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write(QByteArray(4096, 'x')) == 4096);
    damaged.close();
    QStringList arguments;
    if (givenAnEmptyFolder) {
        arguments << root.path() + "/No Photos";
        QVERIFY(QDir().mkpath(arguments[0]));
    }
    QProcessEnvironment env = environment(root);
    env.insert("OLVANE_ANNOUNCE_WINDOWS", "1");
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(testing::binDir() + "/" + program, arguments);
    QVERIFY2(p.waitForStarted(10000), qPrintable(p.errorString()));
    // The windows shown but the start-up window, from the whole lines printed so far
    // (the tray's stand-in window bears the program's title too).
    QByteArray out;
    const auto boxes = [&out, &window] {
        QStringList shown;
        QList<QByteArray> lines = out.split('\n');
        lines.removeLast();
        for (const QByteArray &line : lines)
            if (line.startsWith("shown: "))
                shown << QString::fromUtf8(line.mid(7));
        shown.removeOne(window);
        return shown;
    };
    while (boxes().isEmpty() && p.state() == QProcess::Running && p.waitForReadyRead(60000))
        out += p.readAllStandardOutput();
    p.kill();
    p.waitForFinished(10000);
    QVERIFY2(!boxes().isEmpty(), out.constData());
    QCOMPARE(boxes().constFirst(), title);
}

QTEST_GUILESS_MAIN(tst_smoke)
#include "tst_smoke.moc"
