// The wallpaper rotation of the tray program's start, over the photo settings and the
// rotation lists of a sandbox database, checked through the desktop double, the
// wallpaper bitmap and the marks left in ov_dtop.
#include "testutils.h"

#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/imaging/Picture.h"
#include "tray/wallpaper/WallpaperRotation.h"

#include <QFile>
#include <QSqlQuery>

using platform::Prompts;

class tst_WallpaperRotation : public QObject {
    Q_OBJECT

private slots:
    // Each row describes a whole database and its expected outcome, so a new case needs only a new
    // row and no new code.
    void rotation_data();
    void rotation();
    void wallpaperReloadCommands_data();
    void wallpaperReloadCommands();
};

namespace {

// These bytes are no picture at all, so finding them unchanged proves that the bitmap was not
// written.
const QByteArray kOldBitmap = "the old wallpaper";

// The pictures the rows name, by token: three colours, a file that is not there, a
// text file named as a JPEG, and no path at all.
QString pictureFor(const testing::Sandbox &box, const QString &token)
{
    const QString folder = box.driveC() + QStringLiteral("/Wallpapers/");
    if (token == QLatin1String("null"))
        return QString();
    // An empty text differs from the null string above; the table has a row for each, and both
    // expect that nothing moves.
    if (token == QLatin1String("empty"))
        return QStringLiteral("");
    // writePictures() never makes this file, so the path is well formed but leads nowhere.
    if (token == QLatin1String("missing"))
        return folder + QStringLiteral("gone.jpg");
    if (token == QLatin1String("text"))
        return folder + QStringLiteral("notes.jpg");
    return folder + token + QStringLiteral(".jpg");
}

QColor colourOf(const QString &token)
{
    // Any token other than red or green gives blue, so a new colour needs a case here before a row
    // can use it.
    return token == QLatin1String("red") ? QColor(Qt::red) : token == QLatin1String("green") ? QColor(Qt::green)
                                                                                             : QColor(Qt::blue);
}

void writePictures(const testing::Sandbox &box)
{
    QDir().mkpath(box.driveC() + QStringLiteral("/Wallpapers"));
    for (const char *token : {"red", "green", "blue"}) {
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(colourOf(QLatin1String(token)));
        // JPEG does not keep colours exactly, which is why the test later compares the centre with
        // a tolerance.
        QVERIFY(imaging::Picture::fromImage(image).save(pictureFor(box, QLatin1String(token)), imaging::SaveType::JPG));
    }
    QFile text(pictureFor(box, QStringLiteral("text")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    // The name ends in .jpg but the content is plain text, so the file exists and fails only when
    // it is read as a picture.
    text.write("a shopping list, not a picture\n");
}

}  // namespace

void tst_WallpaperRotation::rotation_data()
{
    // changewall: the row of ov_photosetup ("none": no row, "null": Null); photoDb: the row
    // of ov_defdatabase ("<none>": no row); rows of ov_dtop as "database|current|picture";
    // shown: the picture that becomes the wallpaper ("" none); marks: the marks after.
    QTest::addColumn<QString>("changewall");
    QTest::addColumn<QString>("photoDb");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("oldBitmapReadOnly");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<int>("messages");

    // The first of three rows is marked. A run shows the marked picture and then moves the mark
    // on, so "100" becomes "010".
    const QStringList three{"Home|1|red", "Home|0|green", "Home|0|blue"};
    // With the switch at 0 nothing is shown and the marks stay at "100".
    QTest::newRow("off") << "0" << "Home" << three << false << "" << "100" << 0;
    QTest::newRow("no settings row") << "none" << "Home" << three << false << "" << "100" << 0;
    QTest::newRow("Null switch runs") << "null" << "Home" << three << false << "red"
                                      << "010" << 0;
    QTest::newRow("on, first row") << "-1" << "Home" << three << false << "red" << "010" << 0;
    // Only Home's rows take part, the second and the third. Green is marked and shown, and being
    // Home's last it passes the mark to red. Trips keeps its own mark, which gives "1100".
    QTest::newRow("other list untouched") << "-1" << "Home"
                                          << QStringList{"Trips|1|blue", "Home|0|red", "Home|1|green", "Trips|0|red"}
                                          << false << "green" << "1100" << 0;
    // With no row in ov_defdatabase the list named Demo is used. Blue is shown and the mark wraps
    // to green, while Home's mark stays: "110".
    QTest::newRow("no current database: Demo") << "-1" << "<none>"
                                               << QStringList{"Home|1|red", "Demo|0|green", "Demo|1|blue"} << false
                                               << "blue" << "110" << 0;
    // The next row after a single one is that row itself. The switch is 1 here and not -1, and it
    // counts as on too.
    QTest::newRow("one row stays marked") << "1" << "Home" << QStringList{"Home|1|green"} << false << "green"
                                          << "1" << 0;
    QTest::newRow("last wraps to first") << "-1" << "Home" << QStringList{"Home|0|red", "Home|0|green", "Home|1|blue"}
                                         << false << "blue" << "100" << 0;
    // A picture that is gone shows nothing and gives no message, yet the mark moves on, so the
    // next start tries another row.
    QTest::newRow("missing file: mark moves") << "-1" << "Home"
                                              << QStringList{"Home|1|missing", "Home|0|green"} << false << "" << "01" << 0;
    QTest::newRow("Null path: nothing moves") << "-1" << "Home" << QStringList{"Home|1|null", "Home|0|green"}
                                              << false << "" << "10" << 0;
    QTest::newRow("empty path: nothing moves") << "-1" << "Home" << QStringList{"Home|1|empty", "Home|0|green"}
                                               << false << "" << "10" << 0;
    QTest::newRow("no mark") << "-1" << "Home" << QStringList{"Home|0|red", "Home|0|green"} << false << ""
                             << "00" << 0;
    // The first marked row wins. Red is shown and loses its mark, green gets it, and the mark on
    // blue is left alone: "011".
    QTest::newRow("two marks") << "-1" << "Home" << QStringList{"Home|1|red", "Home|0|green", "Home|1|blue"}
                               << false << "red" << "011" << 0;
    // A file that exists but cannot be read as a picture gives one message. The mark still moves
    // on and the old bitmap stays.
    QTest::newRow("text named .jpg: old kept, said once") << "-1" << "Home"
                                                          << QStringList{"Home|1|text", "Home|0|green"} << false << ""
                                                          << "01" << 1;
    // The old bitmap's write permission is taken away first; the rotation must replace the file
    // all the same.
    QTest::newRow("read-only bitmap replaced") << "-1" << "Home" << QStringList{"Home|1|blue", "Home|0|red"}
                                               << true << "blue" << "01" << 0;
}

void tst_WallpaperRotation::rotation()
{
    QFETCH(QString, changewall);
    QFETCH(QString, photoDb);
    QFETCH(QStringList, rows);
    QFETCH(bool, oldBitmapReadOnly);
    QFETCH(QString, shown);
    QFETCH(QString, marks);
    QFETCH(int, messages);

    testing::Sandbox box;
    writePictures(box);
    // The path is asked for after the Sandbox exists, and the same path is expected again when the
    // desktop is told of the new wallpaper.
    const QString bitmap = tray::GetWindowsFolder() + QStringLiteral("/OlvaneWall.bmp");
    QDir().mkpath(tray::GetWindowsFolder());
    {
        QFile old(bitmap);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(kOldBitmap);
    }
    if (oldBitmapReadOnly)
        QVERIFY(QFile::setPermissions(bitmap, QFileDevice::ReadOwner | QFileDevice::ReadGroup));

    const db::DatabasePtr database = db::openUserDatabase();
    QVERIFY(database);
    const QSqlDatabase sql = database->sql();
    // Three states are told apart: "none" inserts no row, "null" inserts a row holding Null, and
    // anything else is stored as a number.
    if (changewall != QLatin1String("none"))
        QVERIFY(db::execute(sql, QStringLiteral("INSERT INTO ov_photosetup (Changewall) VALUES (?)"),
                            {changewall == QLatin1String("null") ? QVariant() : QVariant(changewall.toInt())}));
    if (photoDb != QLatin1String("<none>"))
        QVERIFY(db::execute(sql, QStringLiteral(R"(INSERT INTO ov_defdatabase ("Database") VALUES (?))"), {photoDb}));
    // Rows go in one by one in the order of the table, so ordering by id at the end lines the
    // marks up with them.
    for (const QString &row : rows) {
        const QStringList parts = row.split(QLatin1Char('|'));
        const QString path = pictureFor(box, parts[2]);
        // The Null path is bound as a bare QVariant, so the column holds Null and not an empty
        // text. A mark is stored as -1 and its absence as 0.
        QVERIFY(db::execute(sql, QStringLiteral(R"(INSERT INTO ov_dtop ("database", "Current", "locationmain") VALUES (?, ?, ?))"),
                            {parts[0], parts[1] == QLatin1String("1") ? -1 : 0,
                             parts[2] == QLatin1String("null") ? QVariant() : QVariant(path)}));
    }

    tray::RotateWallpaper(sql);

    QCOMPARE(box.prompts.messages().size(), messages);
    if (messages > 0) {
        QCOMPARE(box.prompts.asked[0].text, QStringLiteral("The wallpaper could not be changed."));
        QCOMPARE(box.prompts.asked[0].title, QStringLiteral("Olvane Photos"));
        QCOMPARE(box.prompts.asked[0].icon, Prompts::Icon::Information);
    }
    // With no picture expected, two things must hold: the desktop was never told of one, and the
    // bitmap still has its old bytes.
    if (shown.isEmpty()) {
        QVERIFY(box.desktop.wallpapers.isEmpty());
        QFile old(bitmap);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), kOldBitmap);
    } else {
        QCOMPARE(box.desktop.wallpapers.size(), 1);
        QCOMPARE(box.desktop.wallpapers[0].first, bitmap);
        // The desktop keeps the style the user gave it.
        QVERIFY(!box.desktop.wallpapers[0].second.has_value());
        imaging::Picture written;
        QVERIFY(written.load(bitmap));
        // The pictures are 24 by 16, so (12, 8) lies in the middle, away from the edges.
        const QColor centre = written.toImage().pixelColor(12, 8);
        const QColor wanted = colourOf(shown);
        // Each channel may be off by less than 40 of 255. That allows for JPEG's rounding and
        // still tells the colours apart, since two of them differ by 255 in two channels.
        QVERIFY2(qAbs(centre.red() - wanted.red()) < 40 && qAbs(centre.green() - wanted.green()) < 40
                     && qAbs(centre.blue() - wanted.blue()) < 40,
                 qPrintable(centre.name()));
    }

    QString after;
    // The marks are read back as one digit a row, over all the lists, so a change to a list that
    // should be left alone shows as well.
    QSqlQuery q(sql);
    QVERIFY(q.exec(QStringLiteral(R"(SELECT "Current" FROM ov_dtop ORDER BY "id")")));
    while (q.next())
        after += db::asBool(q.value(0)) ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(after, marks);
}

void tst_WallpaperRotation::wallpaperReloadCommands_data()
{
    QTest::addColumn<QStringList>("desktops");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QStringList>("first");  // program and arguments of the first command
    // The desktop is named by a list, and GNOME is found although "ubuntu" stands before it.
    QTest::newRow("GNOME") << QStringList{"ubuntu", "GNOME"} << QStringList{"gsettings"}
                           << QStringList{"gsettings", "reset", "org.gnome.desktop.background", "picture-uri"};
    QTest::newRow("MATE") << QStringList{"MATE"} << QStringList{"gsettings"}
                          << QStringList{"gsettings", "reset", "org.mate.background", "picture-filename"};
    QTest::newRow("Xfce") << QStringList{"XFCE"} << QStringList{"xfconf-query"}
                          << QStringList{"xfconf-query", "-c", "xfce4-desktop", "-p",
                                         "/backdrop/screen0/monitor0/workspace0/last-image", "-s", ""};
    // No desktop is named and only feh is there, so an empty list of commands is the right answer,
    // not a failure.
    QTest::newRow("feh reads the file each time") << QStringList{} << QStringList{"feh"} << QStringList{};
}

void tst_WallpaperRotation::wallpaperReloadCommands()
{
    QFETCH(QStringList, desktops);
    QFETCH(QStringList, installed);
    QFETCH(QStringList, first);
    // The lambda answers whether a program is installed, so the result depends on the row and not
    // on the machine running the test.
    const auto commands = platform::wallpaperReloadCommands(
        desktops, [&](const QString &program) { return installed.contains(program); });
    // Emptiness is compared first, so that commands[0] is read only when there is a first command.
    // Later commands are not looked at.
    QCOMPARE(commands.isEmpty(), first.isEmpty());
    if (!first.isEmpty())
        QCOMPARE(QStringList{commands[0].program} + commands[0].arguments, first);
}

QTEST_MAIN(tst_WallpaperRotation)
#include "tst_WallpaperRotation.moc"
