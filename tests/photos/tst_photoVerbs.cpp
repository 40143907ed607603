// The verbs that offer the photo programs on pictures and folders, the registry
// procedures with their failure record, and the wallpaper's style and commands.
#include "photoTree.h"
#include "testutils.h"

#include "common/photoviewer/frmView.h"
#include "common/photoviewer/photoModule.h"
#include "common/photoviewer/regModule.h"
#include "photos/browser/frmPhotoViewer.h"
#include "platform/Associations.h"
#include "platform/Desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using platform::Registry;

// Checks how the photo programs reach into the desktop: file manager verbs, registry values and
// the wallpaper. Most cases run in a Sandbox, whose lists of verbs, prompts, registry values and
// wallpapers are inspected after the call. The desktop entry cases use RealAssociations on files
// in a temporary directory instead, so that the written text and file times can be read back.
// Quoting and wallpaper commands are compared as returned data, and no command is run. The
// registry failure record lives in variables of the photoviewer namespace, so it outlasts a single
// call.
class tst_photoVerbs : public QObject {
    Q_OBJECT

private slots:
    void verbsAreOfferedOnceWithAQuestion_data();
    void verbsAreOfferedOnceWithAQuestion();
    void execQuotesTheProgram_data();
    void execQuotesTheProgram();
    void desktopEntriesAndAssociations();
    void entriesAreRewrittenOnlyWhenChanged();
    void registryProcedures();
    void errorTexts_data();
    void errorTexts();
    void wallpaperStyle_data();
    void wallpaperStyle();
    void wallpaperCommands_data();
    void wallpaperCommands();
};

namespace {

// A file that can't be opened gives an empty string, so a missing entry shows up as a failed text
// comparison in the caller.
QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

// The commands are offered to the file manager once, with a question whose default
// is No; the answer stands for later starts.
void tst_photoVerbs::verbsAreOfferedOnceWithAQuestion_data()
{
    QTest::addColumn<bool>("agreed");
    QTest::newRow("agreed") << true;
    QTest::newRow("refused") << false;
}

void tst_photoVerbs::verbsAreOfferedOnceWithAQuestion()
{
    QFETCH(bool, agreed);
    testing::Sandbox box;
    // The window itself writes nothing and asks nothing.
    photos::frmPhotoViewer w;
    QVERIFY(box.associations.verbs.isEmpty());
    QVERIFY(box.prompts.asked.isEmpty());

    // The answer has to be queued before the registration, which asks its question during the
    // call.
    box.prompts.answers << (agreed ? platform::Prompts::Answer::Yes : platform::Prompts::Answer::No);
    photos::frmPhotoViewer::RegisterExplorerVerbs();  // as the program's start does
    QCOMPARE(box.prompts.asked.size(), 1);
    QVERIFY(box.prompts.asked[0].text.contains("\"Open With Larrow\" and \"Pennor\""));
    QCOMPARE(box.prompts.asked[0].buttons, platform::Prompts::Buttons::YesNo);
    // Refusal must leave the list empty: no verb may be added before the answer is known.
    QCOMPARE(box.associations.verbs.size(), agreed ? 2 : 0);
    if (agreed) {
        const platform::Verb larrow = box.associations.verbs[0];
        QCOMPARE(larrow.name, QStringLiteral("Open With Larrow"));
        QVERIFY(larrow.program.endsWith("/Larrow"));
        QVERIFY(larrow.mimeTypes.contains("image/jpeg"));
        QVERIFY(larrow.mimeTypes.contains("image/bmp"));
        // Pictures and folders are kept apart: the first verb takes image types only as far as
        // checked here, while the second takes nothing but directories.
        QVERIFY(!larrow.mimeTypes.contains("inode/directory"));
        const platform::Verb pennor = box.associations.verbs[1];
        QCOMPARE(pennor.name, QStringLiteral("Pennor"));
        QVERIFY(pennor.program.endsWith("/Pennor"));
        QCOMPARE(pennor.mimeTypes, QStringList{"inode/directory"});
    }
    // The next starts, of either program, ask nothing; agreed, they keep the verbs up
    // to date.
    photos::frmPhotoViewer::RegisterExplorerVerbs();
    photoviewer::frmView::RegisterOpenWithVerb();
    QCOMPARE(box.prompts.asked.size(), 1);
    // The sandbox's list grows with each registration and does not merge equal verbs. Agreed, it
    // holds 2 from the first start, 2 from the repeat and 1 from frmView, so 5. Refused, it stays
    // at 0, which shows that both programs honour the same stored answer.
    QCOMPARE(box.associations.verbs.size(), agreed ? 5 : 0);
}

// The literals carry C++ escaping on top of the expected one: the row with dollar and backslash
// expects "/opt/\$x\\y/Larrow", quotes included. A blank, quote, dollar or backslash puts the
// whole argument in quotes, and the last three also get a backslash in front. A percent sign is
// doubled but needs no quotes, as it would otherwise begin a field code such as %f.
void tst_photoVerbs::execQuotesTheProgram_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("argument");
    QTest::newRow("plain") << "/opt/olvane/Larrow" << "/opt/olvane/Larrow";
    QTest::newRow("blank") << "/opt/my apps/Larrow" << "\"/opt/my apps/Larrow\"";
    QTest::newRow("quote") << "/opt/a\"b/Larrow" << "\"/opt/a\\\"b/Larrow\"";
    QTest::newRow("dollar and backslash") << "/opt/$x\\y/Larrow" << "\"/opt/\\$x\\\\y/Larrow\"";
    QTest::newRow("percent") << "/opt/100%/Larrow" << "/opt/100%%/Larrow";
}

void tst_photoVerbs::execQuotesTheProgram()
{
    QFETCH(QString, program);
    QFETCH(QString, argument);
    QCOMPARE(platform::execArgument(program), argument);
}

// Writes into a directory tree of its own, with a list that already holds a default and an
// association of the user's, to show that adding a verb merges with them and can be repeated
// without effect.
void tst_photoVerbs::desktopEntriesAndAssociations()
{
    QTemporaryDir dir;
    const QString apps = dir.filePath("data/applications");
    const QString list = dir.filePath("config/mimeapps.list");
    // Only the folder of the list is made, as QFile does not create directories. The applications
    // folder is left out on purpose of the setup, so addVerb has to create it for the entry to be
    // found below.
    QDir().mkpath(dir.filePath("config"));
    QFile existing(list);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("[Default Applications]\nimage/jpeg=viewer.desktop;\n\n[Added Associations]\nimage/jpeg=gimp.desktop;\n");
    existing.close();

    platform::RealAssociations associations(apps, list);
    // The first field names the entry file, here olvane-larrow-open.desktop, and the second is the
    // name shown in it. The program path holds both blanks and quotes, so it passes through two
    // rounds of escaping: "apps" in quotes first gets \" and then \\" in the file.
    const platform::Verb verb{"olvane-larrow-open", "Open With Larrow", dir.filePath("my \"apps\"/Larrow"),
                              {"image/jpeg", "image/png"}};
    QVERIFY(associations.addVerb(verb));
    const QString entry = readAll(apps + "/olvane-larrow-open.desktop");
    QVERIFY(entry.startsWith("[Desktop Entry]\n"));
    QVERIFY(entry.contains("Name=Open With Larrow\n"));
    // The program as one quoted argument, its quotes escaped, a backslash written twice
    // in the entry's value; then %f, one file as one argument.
    const QString quoted = "\"" + dir.filePath("my \\\\\"apps\\\\\"/Larrow") + "\" %f";
    QVERIFY2(entry.contains("Exec=" + quoted + "\n"), qPrintable(entry));
    // Each type ends in a semicolon, the last one too, as list values in desktop entries do.
    QVERIFY(entry.contains("MimeType=image/jpeg;image/png;\n"));
    // The Windows placeholder %1 means nothing in a desktop entry, where %f takes its place.
    QVERIFY(!entry.contains("%1"));

    const QString mime = readAll(list);
    // The user's default stays; ours is added beside the others.
    QVERIFY(mime.contains("[Default Applications]\nimage/jpeg=viewer.desktop;\n"));
    // Covers both ways of adding: image/jpeg has a line already, so the entry goes after
    // gimp.desktop, while image/png gets a new line.
    QVERIFY(mime.contains("[Added Associations]\nimage/jpeg=gimp.desktop;olvane-larrow-open.desktop;\nimage/png=olvane-larrow-open.desktop;\n"));
    // One mention for each of the two types. A third would mean that the verb had also been put
    // among the defaults or listed twice.
    QCOMPARE(mime.count("olvane-larrow-open.desktop"), 2);
    // Again: nothing more.
    QVERIFY(associations.addVerb(verb));
    QCOMPARE(readAll(list), mime);
}

// Detects a write by its trace on the modification time: both files are dated back, and an
// unchanged verb must leave that date alone.
void tst_photoVerbs::entriesAreRewrittenOnlyWhenChanged()
{
    QTemporaryDir dir;
    platform::RealAssociations associations(dir.filePath("applications"), dir.filePath("mimeapps.list"));
    platform::Verb verb{"olvane-pennorr", "Pennor", "/opt/olvane/Pennor", {"inode/directory"}};
    QVERIFY(associations.addVerb(verb));
    const QString entry = dir.filePath("applications/olvane-pennorr.desktop");
    // Far enough in the past that a rewrite can't be mistaken for it, however coarse the file
    // system's times are.
    const QDateTime old(QDate(2001, 1, 1), QTime(12, 0));
    for (const QString &path : {entry, dir.filePath("mimeapps.list")}) {
        QFile f(path);
        // The file has to be open for setFileTime. ReadWrite keeps its content, whereas WriteOnly
        // alone would empty it, and the next addVerb would then find a difference and write again.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    QVERIFY(associations.addVerb(verb));
    QCOMPARE(QFileInfo(entry).lastModified(), old);
    QCOMPARE(QFileInfo(dir.filePath("mimeapps.list")).lastModified(), old);
    // A moved program folder writes the entry again.
    verb.program = "/usr/local/olvane/Pennor";
    QVERIFY(associations.addVerb(verb));
    // The same identifier gives the same file name, so the new program path replaces the old entry
    // instead of adding a second one.
    QVERIFY(QFileInfo(entry).lastModified() != old);
    QVERIFY(readAll(entry).contains("Exec=/usr/local/olvane/Pennor %f"));
}

// Walks through the registry procedures in sequence on one sandbox. Later steps build on earlier
// ones: the key made by the binary write is the one that Set_Key must leave intact at the end.
void tst_photoVerbs::registryProcedures()
{
    testing::Sandbox box;
    using namespace photoviewer;
    // The failure record is shared state, so it is cleared first. Otherwise a failure noted
    // earlier could be taken for one from the calls below.
    RegErrorOccurred = false;
    RegErrorText.clear();
    // A missing key is no failure.
    QVERIFY(!Query_Key(Registry::Root::CurrentUser, "Software\\Nothing"));
    QVERIFY(!RegErrorOccurred);
    // Set_Value creates the key it writes into.
    QVariant text = QStringLiteral("1");
    QVERIFY(Set_Value(Registry::Root::CurrentUser, "Control Panel\\desktop", "TileWallpaper", text, REG_SZ));
    QVERIFY(Query_Key(Registry::Root::CurrentUser, "Control Panel\\desktop"));
    QCOMPARE(box.registry.value(Registry::Root::CurrentUser, "Control Panel\\desktop", "TileWallpaper")->toString(),
             QStringLiteral("1"));
    // A binary value ends in a NUL, in the caller's data too.
    QVariant bytes = QStringLiteral("ab");
    QVERIFY(Set_Value(Registry::Root::CurrentUser, "Software\\Olvane", "Data", bytes, REG_BINARY));
    // Two characters have become three. The NUL is appended as a QChar, since a plain literal
    // would end at it.
    QCOMPARE(bytes.toString(), QString("ab") + QChar(0));
    // The length 3 is given explicitly so that the NUL counts as data.
    QCOMPARE(box.registry.value(Registry::Root::CurrentUser, "Software\\Olvane", "Data")->toByteArray(),
             QByteArray("ab\0", 3));
    QVariant number = 42;
    QVERIFY(Set_Value(Registry::Root::CurrentUser, "Software\\Olvane", "Count", number, REG_DWORD));
    QCOMPARE(box.registry.value(Registry::Root::CurrentUser, "Software\\Olvane", "Count")->toInt(), 42);
    // An existing key is left as it is.
    QVERIFY(Set_Key(Registry::Root::CurrentUser, "Software\\Olvane"));
    QCOMPARE(box.registry.value(Registry::Root::CurrentUser, "Software\\Olvane", "Count")->toInt(), 42);
    // Looked at once at the end, this covers the writes and the lookups since the record was
    // cleared.
    QVERIFY(!RegErrorOccurred);
}

// Codes with a text of their own, then 1234 for the general text that other codes fall back on.
// The texts for 7 and 87 differ only in "parameter" and "parameters", so they must not be merged.
void tst_photoVerbs::errorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("2") << 2 << "The key specified is invalid or cannot be found.";
    QTest::newRow("5") << 5 << "Cannot write to specified key.";
    QTest::newRow("7") << 7 << "The parameter specified is invalid.";
    QTest::newRow("87") << 87 << "The parameters specified is invalid.";
    QTest::newRow("259") << 259 << "There are no more items to return.";
    QTest::newRow("other") << 1234 << "Error performing task on the Registry.";
}

// The last argument of Report_Error chooses the text: true looks it up by code and ignores
// "described", false records "described" as it was given. The second call also shows that a new
// report replaces the text of the one before.
void tst_photoVerbs::errorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    photoviewer::Report_Error(code, "Reg.Set_Value\r\n\r\n", "described", true);
    QVERIFY(photoviewer::RegErrorOccurred);
    QCOMPARE(photoviewer::RegErrorNumber, code);
    QCOMPARE(photoviewer::RegErrorText, text);
    photoviewer::Report_Error(code, "Reg.Set_Key (x)", "described", false);
    QCOMPARE(photoviewer::RegErrorText, QStringLiteral("described"));
    QCOMPARE(photoviewer::RegErrorWhere, QStringLiteral("Reg.Set_Key (x)"));
}

// Two values together encode the style. Tile and centre both have WallpaperStyle "0" and are told
// apart by TileWallpaper alone, so writing just one of the pair could leave a mix of old and new.
// Style 3 stands for a number outside the known range and writes neither.
void tst_photoVerbs::wallpaperStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("tile");   // empty: not written
    QTest::addColumn<QString>("wallpaperStyle");
    QTest::newRow("tile") << 0 << "1" << "0";
    QTest::newRow("centre") << 1 << "0" << "0";
    QTest::newRow("stretch") << 2 << "0" << "2";
    QTest::newRow("other") << 3 << "" << "";
}

void tst_photoVerbs::wallpaperStyle()
{
    QFETCH(int, style);
    QFETCH(QString, tile);
    QFETCH(QString, wallpaperStyle);
    testing::Sandbox box;
    photoviewer::SetWallpaperStyle(style);
    const auto t = box.registry.value(Registry::Root::CurrentUser, "Control Panel\\desktop", "TileWallpaper");
    const auto s = box.registry.value(Registry::Root::CurrentUser, "Control Panel\\desktop", "WallpaperStyle");
    // An absent value is turned into an empty string, which compares equal to the empty text in
    // the row for style 3.
    QCOMPARE(t ? t->toString() : QString(), tile);
    QCOMPARE(s ? s->toString() : QString(), wallpaperStyle);
    // With a style of no number, the picture takes the style recorded already.
    if (style == 3) {
        // Records "0" and "2" first, so there is a style to fall back on. SetWallpaper is then
        // called with 3, and Stretch can only have come from the record.
        photoviewer::SetWallpaperStyle(2);
        const QString picture = box.driveC() + "/p.jpg";
        testing::writePicture(picture, testing::testPicture(8, 8, Qt::red), imaging::SaveType::JPG);
        QVERIFY(photoviewer::SetWallpaper(picture, 3));
        QCOMPARE(box.desktop.wallpapers.last().second, platform::WallpaperStyle::Stretch);
    }
}

// Each row pairs the desktop's names with the programs installed there. Only the first command is
// spelled out; the count covers the rest. Leaving out the style drops one command for GNOME (3 to
// 2) and Xfce (2 to 1), which shows that the style is set by a command of its own there. With feh
// it is an option of the single command instead.
void tst_photoVerbs::wallpaperCommands_data()
{
    QTest::addColumn<QStringList>("desktops");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("first");  // program and arguments of the first command; empty: none
    QTest::addColumn<int>("count");
    const QString p = "/w/OlvaneWall.bmp";
    QTest::newRow("GNOME") << QStringList{"GNOME"} << QStringList{"gsettings"} << 1
                           << QStringList{"gsettings", "set", "org.gnome.desktop.background", "picture-uri",
                                          "file:///w/OlvaneWall.bmp"}
                           << 3;
    QTest::newRow("KDE") << QStringList{"KDE"} << QStringList{"plasma-apply-wallpaperimage"} << 2
                         << QStringList{"plasma-apply-wallpaperimage", p} << 1;
    QTest::newRow("Xfce") << QStringList{"XFCE"} << QStringList{"xfconf-query"} << 0
                          << QStringList{"xfconf-query", "-c", "xfce4-desktop", "-p",
                                         "/backdrop/screen0/monitor0/workspace0/last-image", "-s", p}
                          << 2;
    QTest::newRow("MATE") << QStringList{"MATE"} << QStringList{"gsettings"} << 2
                          << QStringList{"gsettings", "set", "org.mate.background", "picture-filename", p} << 2;
    QTest::newRow("no desktop, feh") << QStringList{} << QStringList{"feh"} << 0
                                     << QStringList{"feh", "--bg-tile", p} << 1;
    // With no style given the desktop keeps its own: only the picture is set.
    QTest::newRow("GNOME, no style") << QStringList{"GNOME"} << QStringList{"gsettings"} << -1
                                     << QStringList{"gsettings", "set", "org.gnome.desktop.background", "picture-uri",
                                                    "file:///w/OlvaneWall.bmp"}
                                     << 2;
    QTest::newRow("Xfce, no style") << QStringList{"XFCE"} << QStringList{"xfconf-query"} << -1
                                    << QStringList{"xfconf-query", "-c", "xfce4-desktop", "-p",
                                                   "/backdrop/screen0/monitor0/workspace0/last-image", "-s", p}
                                    << 1;
    QTest::newRow("LXQt, no style") << QStringList{"LXQt"} << QStringList{"pcmanfm-qt"} << -1
                                    << QStringList{"pcmanfm-qt", "--set-wallpaper=" + p} << 1;
    // Knowing the desktop is not enough: without its tool there is no command at all, rather than
    // one that would fail to start.
    QTest::newRow("GNOME without gsettings") << QStringList{"GNOME"} << QStringList{} << 0 << QStringList{} << 0;
    QTest::newRow("nothing known") << QStringList{"Unknown"} << QStringList{} << 0 << QStringList{} << 0;
}

void tst_photoVerbs::wallpaperCommands()
{
    QFETCH(QStringList, desktops);
    QFETCH(QStringList, installed);
    QFETCH(int, style);
    QFETCH(QStringList, first);
    QFETCH(int, count);
    // A negative style in the rows becomes an empty optional, while 0 to 2 are cast to the
    // enumeration. The lookup of installed programs is passed in, so the result does not depend on
    // what the machine running this has.
    const auto commands = platform::wallpaperCommands(desktops, "/w/OlvaneWall.bmp",
                                                      style < 0 ? std::nullopt
                                                                : std::optional(platform::WallpaperStyle(style)),
                                                      [&](const QString &program) { return installed.contains(program); });
    QCOMPARE(commands.size(), count);
    // An empty list has no first command to look at. When there should be one, the size comparison
    // above has already returned on a mismatch, so index 0 exists here.
    if (count > 0)
        QCOMPARE(QStringList{commands[0].program} + commands[0].arguments, first);
}

QTEST_MAIN(tst_photoVerbs)
#include "tst_photoVerbs.moc"
