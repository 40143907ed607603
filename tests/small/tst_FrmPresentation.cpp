#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/db/schema/ScreenTables.h"
#include "common/imaging/Picture.h"
#include "common/photoviewer/Transition.h"
#include "small/stellan/FrmPresentation.h"
#include "small/stellan/Module1.h"
#include "testutils.h"

#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScreen>
#include <QWindow>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QTimerEvent>

using small::FrmPresentation;

class tst_FrmPresentation : public QObject {
    Q_OBJECT

private slots:
    // The picture library is loaded before the first show, as a running saver has it
    // by its first tick.
    void initTestCase()
    {
        testing::Sandbox sandbox;
        QVERIFY(imaging::initialize());
    }
    void picturesTickByTick_data();
    void picturesTickByTick();
    void pictureListWherever_data();
    void pictureListWherever();
    void pointerEnds_data();
    void pointerEnds();
    void keyPressOnPictureAndClosingEnd_data();
    void keyPressOnPictureAndClosingEnd();
    void slowTransitionIsFinishedByTheNextTick();
    void saverWindowThatIsNotThereLeavesTheOrdinaryShow();
    void speedToTime_data();
    void speedToTime();
};

namespace {

const QHash<QString, QColor> &colours()
{
    static const QHash<QString, QColor> all = {{"red", Qt::red}, {"green", Qt::green}, {"blue", Qt::blue}};
    return all;
}

// Solid pictures named by their colour, and the files a row may name that are no
// picture: a truncated PNG, a folder, bytes of nothing, a missing file.
QString makePicture(const testing::Sandbox &sandbox, const QString &name)
{
    const QString dir = sandbox.programFolder() + "/Pictures";
    QDir().mkpath(dir);
    if (colours().contains(name)) {
        QImage image(160, 120, QImage::Format_RGB32);
        image.fill(colours()[name]);
        const QString path = dir + "/" + name + ".png";
        image.save(path, "PNG");
        return path;
    }
    const QString path = dir + "/" + name + ".jpg";
    if (name == "truncated") {
        QImage image(160, 120, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        image.save(path, "JPG");
        QFile f(path);
        f.open(QIODevice::ReadWrite);
        f.resize(f.size() / 3);
    } else if (name == "huge") {
        // 16 million grey pixels in a small file: 128 MB in the library's store decoded
        // whole, more than showing may hold with its copies.
        QImage image(4000, 4000, QImage::Format_Grayscale8);
        image.fill(0x80);
        image.save(dir + "/huge.png", "PNG");
        return dir + "/huge.png";
    } else if (name == "folder") {
        QDir().mkpath(path);
    } else if (name == "garbage") {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(5000, '\x5A'));
    }
    return path;
}

void writeRows(const QString &databasePath, const QStringList &rows)
{
    QDir().mkpath(QFileInfo(databasePath).path());
    const db::DatabasePtr database = db::Database::open(databasePath, db::schema::screenTables());
    QVERIFY(database);
    for (const QString &row : rows)
        QVERIFY(db::execute(database->sql(), "insert into ov_screensaver (locationmain) values (?)", {row}));
}

// The tables a database file holds, read without the suite's schema.
QStringList tablesOf(const QString &path)
{
    QStringList tables;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "tables");
        db.setDatabaseName(path);
        if (db.open())
            tables = db.tables();
    }
    QSqlDatabase::removeDatabase("tables");
    return tables;
}

// What the panel shows: the colour of its picture, or its caption.
QString shown(FrmPresentation &form)
{
    auto *Picture1 = testing::control<QLabel>(&form, "Picture1");
    const QPixmap pixmap = Picture1->pixmap();
    if (pixmap.isNull())
        return Picture1->text();
    const QColor c = pixmap.toImage().pixelColor(pixmap.width() / 2, pixmap.height() / 2);
    for (auto it = colours().begin(); it != colours().end(); ++it)
        if (it.value() == c)
            return it.key();
    return c.name();
}

void tick(FrmPresentation &form)
{
    auto *Timer1 = testing::control<QTimer>(&form, "Timer1");
    QTimerEvent event(Timer1->timerId());
    QCoreApplication::sendEvent(Timer1, &event);
}

}  // namespace

// The rows of the list and what the panel shows after each tick, "|end" where the
// program ended in that tick: the last picture has its tick on show like the others.
void tst_FrmPresentation::picturesTickByTick_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("ticks");
    QTest::newRow("no rows") << QStringList{} << QStringList{"Tarnwick Softwares", "Tarnwick Softwares"};
    QTest::newRow("one row") << QStringList{"red"} << QStringList{"red", "red|end"};
    QTest::newRow("three rows") << QStringList{"red", "green", "blue"} << QStringList{"red", "green", "blue", "blue|end"};
    QTest::newRow("a broken picture between two good")
        << QStringList{"red", "truncated", "green"} << QStringList{"red", "red", "green", "green|end"};
    QTest::newRow("a folder, bytes of nothing, a missing file")
        << QStringList{"green", "folder", "garbage", "missing", "blue"}
        << QStringList{"green", "green", "green", "green", "blue", "blue|end"};
    QTest::newRow("broken first") << QStringList{"truncated", "red"} << QStringList{"Tarnwick Softwares", "red", "red|end"};
    // More pixels than showing may hold whole: reduced as it decodes, and shown.
    QTest::newRow("a huge picture")
        << QStringList{"red", "huge", "green"} << QStringList{"red", "#808080", "green", "green|end"};
}

void tst_FrmPresentation::picturesTickByTick()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, ticks);
    testing::Sandbox sandbox;
    QStringList paths;
    for (const QString &row : rows)
        paths << makePicture(sandbox, row);
    writeRows(sandbox.programFolder() + "/OlvaneScreen.mdb", paths);

    FrmPresentation form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Transitions"));
    auto *Timer1 = testing::control<QTimer>(&form, "Timer1");
    QVERIFY(Timer1);
    QVERIFY(Timer1->isActive());
    QCOMPARE(Timer1->interval(), 1500);
    auto *cboSpeed = testing::control<QComboBox>(&form, "cboSpeed");
    QVERIFY(cboSpeed);
    QCOMPARE(cboSpeed->currentText(), QStringLiteral("Fast"));
    QVERIFY(cboSpeed->isHidden());
    QCOMPARE(shown(form), QStringLiteral("Tarnwick Softwares"));
    QStringList seen;
    for (int i = 0; i < ticks.size(); ++i) {
        tick(form);
        seen << shown(form) + (sandbox.process.exits.size() > 0 && !seen.join(' ').contains("end") ? "|end" : "");
    }
    QCOMPARE(seen, ticks);
    QCOMPARE(testing::control<photoviewer::Transition>(&form, "SSTransition1")->lastDuration(), 800);
    if (!ticks.last().endsWith("|end"))
        QVERIFY(sandbox.process.exits.isEmpty());
    else
        QCOMPARE(sandbox.process.exits, QList<int>{0});
}

// Where the list is, and files that cannot be read: the window then waits with its
// caption.
void tst_FrmPresentation::pictureListWherever_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("firstTick");
    QTest::newRow("program folder") << "program" << "red";
    QTest::newRow("moved to the system folder") << "system" << "red";
    QTest::newRow("read-only in the system folder") << "system read-only" << "red";
    QTest::newRow("a Windows path on drive C") << "windows path" << "red";
    QTest::newRow("no file") << "none" << "Tarnwick Softwares";
    QTest::newRow("not a database") << "garbage" << "Tarnwick Softwares";
    QTest::newRow("no such table") << "other table" << "Tarnwick Softwares";
}

void tst_FrmPresentation::pictureListWherever()
{
    QFETCH(QString, where);
    QFETCH(QString, firstTick);
    testing::Sandbox sandbox;
    const QString red = makePicture(sandbox, "red");
    const QString own = sandbox.programFolder() + "/OlvaneScreen.mdb";
    const QString system = sandbox.programFolder() + "/Windows/System/OlvaneScreen.mdb";
    if (where == "program") {
        writeRows(own, {red});
    } else if (where.startsWith("system")) {
        writeRows(system, {red});
        if (where.endsWith("read-only"))
            QVERIFY(QFile::setPermissions(system, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    } else if (where == "windows path") {
        QDir().mkpath(sandbox.driveC() + "/My Shows");
        QVERIFY(QFile::copy(red, sandbox.driveC() + "/My Shows/Red.PNG"));
        writeRows(own, {"C:\\my shows\\red.png"});
    } else if (where == "garbage") {
        QFile f(own);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'q'));
    } else if (where == "other table") {
        const db::DatabasePtr database = db::Database::open(own, {{"pictures", "\"path\" TEXT", {}, false, {}}});
        QVERIFY(db::execute(database->sql(), "insert into pictures values (?)", {red}));
    }
    FrmPresentation form;
    form.show();
    tick(form);
    QCOMPARE(shown(form), firstTick);
    tick(form);
    tick(form);
    QCOMPARE(sandbox.process.exits.isEmpty(), firstTick != "red");
    // The list is only read: no file is made, and no table added to a file without one.
    if (where == "none")
        QVERIFY(!QFileInfo::exists(own));
    if (where == "other table")
        QCOMPARE(tablesOf(own), QStringList{"pictures"});
}

// Where the pointer moves after the window opened under it at rest: over the window's
// margin the show ends at once; over the show area, the picture panel included, or to
// where it rested (the motion a window opening under the pointer is sent) it goes on.
void tst_FrmPresentation::pointerEnds_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("ends");
    QTest::newRow("top margin") << "top" << true;
    QTest::newRow("bottom margin") << "bottom" << true;
    QTest::newRow("show area") << "area" << false;
    QTest::newRow("picture panel") << "panel" << false;
    QTest::newRow("resting place in the margin") << "rest" << false;
}

void tst_FrmPresentation::pointerEnds()
{
    QFETCH(QString, where);
    QFETCH(bool, ends);
    testing::Sandbox sandbox;
    const QPoint rest(300, 3);  // in the top margin
    QCursor::setPos(rest);
    FrmPresentation form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect area = testing::control<photoviewer::Transition>(&form, "SSTransition1")->geometry();
    QVERIFY(area.top() > 5 && area.bottom() < form.height() - 5);
    auto *Picture1 = testing::control<QLabel>(&form, "Picture1");
    QVERIFY(Picture1);
    QPoint at;
    if (where == "top")
        at = QPoint(200, area.top() / 2);
    else if (where == "bottom")
        at = QPoint(200, form.height() - 3);
    else if (where == "area")
        at = area.center() + QPoint(area.width() / 4, area.height() / 4);
    else if (where == "panel")
        at = Picture1->mapTo(&form, Picture1->rect().center());
    else
        at = form.mapFromGlobal(rest);
    QTest::mouseMove(&form, at);
    QCOMPARE(!sandbox.process.exits.isEmpty(), ends);
}

void tst_FrmPresentation::keyPressOnPictureAndClosingEnd_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("ends");
    QTest::newRow("a key") << "key" << true;
    QTest::newRow("a shift key") << "shift" << true;
    QTest::newRow("press on the picture") << "panel" << true;
    QTest::newRow("press on the show area beside it") << "area" << false;
    QTest::newRow("closing the window") << "close" << true;
}

void tst_FrmPresentation::keyPressOnPictureAndClosingEnd()
{
    QFETCH(QString, action);
    QFETCH(bool, ends);
    testing::Sandbox sandbox;
    writeRows(sandbox.programFolder() + "/OlvaneScreen.mdb", {makePicture(sandbox, "red"), makePicture(sandbox, "blue")});
    QCursor::setPos(0, 0);
    FrmPresentation form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    tick(form);
    if (action == "key")
        QTest::keyClick(&form, Qt::Key_Space);
    else if (action == "shift")
        QTest::keyClick(&form, Qt::Key_Shift);
    else if (action == "panel")
        QTest::mousePress(testing::control<QLabel>(&form, "Picture1"), Qt::LeftButton);
    else if (action == "area")
        QTest::mousePress(testing::control<photoviewer::Transition>(&form, "SSTransition1"), Qt::LeftButton, {}, QPoint(3, 3));
    else
        form.close();
    QCOMPARE(sandbox.process.exits, ends ? QList<int>{0} : QList<int>{});
}

// The slow speed outlasts a tick: the next tick finishes it and starts its own.
void tst_FrmPresentation::slowTransitionIsFinishedByTheNextTick()
{
    testing::Sandbox sandbox;
    writeRows(sandbox.programFolder() + "/OlvaneScreen.mdb",
              {makePicture(sandbox, "red"), makePicture(sandbox, "green"), makePicture(sandbox, "blue")});
    FrmPresentation form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    testing::control<QComboBox>(&form, "cboSpeed")->setCurrentText("Slow");
    tick(form);
    auto *SSTransition1 = testing::control<photoviewer::Transition>(&form, "SSTransition1");
    QVERIFY(SSTransition1);
    QVERIFY(SSTransition1->isRunning());
    QCOMPARE(SSTransition1->lastDuration(), 1600);
    tick(form);
    QCOMPARE(shown(form), QStringLiteral("green"));
    QVERIFY(SSTransition1->isRunning());
    QVERIFY(sandbox.process.exits.isEmpty());
}

// A saver window named by the desktop that is not on the display (a name left behind):
// the show runs by itself over the whole screen, and a key ends it.
void tst_FrmPresentation::saverWindowThatIsNotThereLeavesTheOrdinaryShow()
{
    testing::Sandbox sandbox;
    sandbox.desktop.saverWindow = 0x3a00007;
    writeRows(sandbox.programFolder() + "/OlvaneScreen.mdb", {makePicture(sandbox, "red")});
    FrmPresentation form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.geometry(), form.screen()->geometry());
    QVERIFY(!form.windowHandle()->parent());
    QTest::keyClick(&form, Qt::Key_Escape);
    QCOMPARE(sandbox.process.exits, QList<int>{0});
}

void tst_FrmPresentation::speedToTime_data()
{
    QTest::addColumn<QString>("speed");
    QTest::addColumn<int>("time");  // -1: no time, the tick is skipped
    QTest::newRow("Fast") << "Fast" << 800;
    QTest::newRow("Medium") << "Medium" << 1200;
    QTest::newRow("Slow") << "Slow" << 1600;
    QTest::newRow("other case") << "fast" << 0;
    QTest::newRow("leading number") << "12abc" << 12;
    QTest::newRow("half to even, down") << "2.5" << 2;
    QTest::newRow("half to even, up") << "3.5" << 4;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("largest") << "32767" << 32767;
    QTest::newRow("negative") << "-7" << -7;
    QTest::newRow("beyond 16 bits") << "99999" << -1;
    QTest::newRow("just beyond") << "32767.5" << -1;
}

void tst_FrmPresentation::speedToTime()
{
    QFETCH(QString, speed);
    QFETCH(int, time);
    const std::optional<int> got = small::SpeedToTime(speed);
    QCOMPARE(got.has_value(), time != -1);
    if (got)
        QCOMPARE(*got, time);
}

QTEST_MAIN(tst_FrmPresentation)
#include "tst_FrmPresentation.moc"
