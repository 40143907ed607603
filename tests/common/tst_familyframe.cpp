/*
 * Builds frames of the FamilyFrame family in a sandbox and checks what their load does to the user
 * database, the user-files tree and the labels, and what their list bar starts, opens or leaves
 * alone. The test frames load in their constructors, so whatever the load reads has to be stored
 * before a frame is built. The list bar is tested in layers: first the groups as plain data, then
 * the click handler with a key, then mouse clicks while the database file is held.
 */
#include "common/db/Recordset.h"
#include "common/frame/FamilyFrame.h"
#include "common/frame/FamilyListBar.h"
#include "common/frame/UserFolders.h"
#include "common/familyFrameFixture.h"
#include "testutils.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QLocale>
#include <QTest>
#include <QToolBox>

namespace {

// A frame of a code base that reads its grid font and creates the user-files tree.
class ProfiledFrame : public familyframe::FamilyFrame {
public:
    explicit ProfiledFrame(Profile profile)
        : familyframe::FamilyFrame(std::move(profile))
    {
        // Called here and not left to a base constructor: during base construction a virtual call
        // would not reach this class's showWindow.
        load();
    }

protected:
    // Overridden to do nothing, so a load that asks for a window opens none in these tests.
    void showWindow(const QString &, bool) override {}
};

// A frame whose list bar is the family's with a frame's own rows; it records the
// windows it is asked to show and the products pages it would show.
class ListBarFrame : public familyframe::FamilyFrame {
public:
    // The lambda takes this before missingShown is initialised, so it must not run until the base
    // constructor has returned. By the time the body calls load(), both fields are ready.
    explicit ListBarFrame(const familyframe::listbar::Rows &rows)
        : familyframe::FamilyFrame({QStringLiteral("Frame"), false, {}, familyframe::listbar::groups(rows), [this] { ++missingShown; }})
    {
        load();
    }

    // One entry per request, in order: "frmtble" for a modeless window, "frmtble modal" for a
    // modal one, so a single string comparison covers both name and mode.
    QStringList shown;
    int missingShown = 0;

protected:
    void showWindow(const QString &name, bool modal) override { shown << name + (modal ? " modal" : ""); }
};

// Opens the list bar's group that holds the item and clicks the item, with the mouse.
void clickListBarItem(ui::ListBar *bar, const QString &key)
{
    // Keys are looked up group by group with a case-sensitive match, so "or" does not stop at the
    // group that holds "Or". A failed check in here returns from this helper only, not from the
    // test that called it.
    for (const QString &group : bar->groupKeys()) {
        if (!bar->itemKeys(group).contains(key))
            continue;
        // The group key doubles as the object name of the group's list widget; the lookup below
        // depends on that.
        auto *box = bar->findChild<QToolBox *>();
        auto *list = bar->findChild<QListWidget *>(group);
        QVERIFY(box && list);
        // QToolBox gives no public access to its page buttons, so they are found by the object
        // name Qt sets on them. The code takes their order to be the page order, and the page
        // index then picks the button.
        const auto buttons = box->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"));
        QVERIFY(box->indexOf(list) < buttons.size());
        QTest::mouseClick(buttons[box->indexOf(list)], Qt::LeftButton);
        const auto items = list->findItems(bar->itemCaption(group, key), Qt::MatchExactly);
        QVERIFY(!items.isEmpty());
        // Scrolled into view first, since visualItemRect gives viewport coordinates and a click
        // outside the visible part would miss. The click goes to the viewport because that is the
        // widget that receives an item view's mouse events.
        list->scrollToItem(items[0]);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
        return;
    }
    QFAIL(qPrintable("no list bar item " + key));
}

// The item of a list bar by its key; a default item when there is none.
familyframe::FamilyFrame::ListBarItem item(const QList<familyframe::FamilyFrame::ListBarGroup> &groups, const QString &key,
                              QString *group = nullptr)
{
    // The first match wins and keys compare with case. The group caption is written on a hit only,
    // so a caller's empty string stays empty when the key is missing.
    for (const auto &g : groups)
        for (const auto &i : g.items)
            if (i.key == key) {
                if (group)
                    *group = g.caption;
                return i;
            }
    return {};
}

// A profile without list bar groups, for the tests that look only at the load. Each setting that a
// test varies is a parameter.
familyframe::FamilyFrame::Profile profile(const QString &gridFontProgram, qint16 gridFontDefault, const QStringList &folders,
                             bool lowerCaseKey)
{
    familyframe::FamilyFrame::Profile p{QStringLiteral("Frame"), false, {}, {}, {}};
    p.lowerCaseKey = lowerCaseKey;
    p.gridFontProgram = gridFontProgram;
    p.gridFontDefault = gridFontDefault;
    p.userFolders = folders;
    return p;
}

}  // namespace

// Qt Test runs the private slots in order of declaration, initTestCase first. A slot named like a
// test plus _data fills that test's table, and the test then runs once per row, so the two names
// must stay in step.
class tst_FamilyFrame : public QObject {
    Q_OBJECT

private slots:
    // Fixes the default locale so that text formatted with it, such as a month name in the date
    // label, does not change with the machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void gridFontByProgram_data();
    void gridFontByProgram();
    void startFormKeyCase_data();
    void startFormKeyCase();
    void userFilesTree();
    void userFilesTreeStopsAtAFolderItCannotMake();
    void recordPosition();
    void familyListBar_data();
    void familyListBar();
    void frameRows_data();
    void frameRows();
    void itemClick_data();
    void itemClick();
    void handOverWhileTheFileIsHeld();
};

// OV_GRIDFONT as stored: the rows (program, size; an invalid size is Null).
void tst_FamilyFrame::gridFontByProgram_data()
{
    QTest::addColumn<QVariantList>("rows");  // pairs: PROJ, FONT
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("defaultSize");
    QTest::addColumn<int>("expected");

    // The stored 12 differs from the default 10, so the result shows which of the two was taken.
    QTest::newRow("own row") << QVariantList{"Kestrow", 12, "Recordale", 8} << "Kestrow" << 10 << 12;
    QTest::newRow("only other programs") << QVariantList{"Recordale", 8} << "Photos" << 8 << 8;
    QTest::newRow("program compared without case") << QVariantList{"kestrow", 12} << "Kestrow" << 10 << 12;
    // A row that exists with a Null size counts as found: the result is 0, not the default 8.
    QTest::newRow("null size") << QVariantList{"Photos", QVariant()} << "Photos" << 8 << 0;
    QTest::newRow("empty table") << QVariantList{} << "Recordale" << 10 << 10;
}

void tst_FamilyFrame::gridFontByProgram()
{
    QFETCH(QVariantList, rows);
    QFETCH(QString, program);
    QFETCH(int, defaultSize);
    QFETCH(int, expected);

    // Declared before the frame, here and in the tests below, so that it is in place when the
    // frame loads and is destroyed after it.
    testing::Sandbox sandbox;
    {
        // The block ends this handle's scope before the frame is built and opens the database for
        // itself.
        auto database = db::openUserDatabase();
        QVERIFY(database);
        // Clears the table first, so it holds the row's own pairs and nothing else; the "empty
        // table" case depends on this.
        QVERIFY(db::execute(database->sql(), "DELETE FROM OV_GRIDFONT"));
        // Steps through the flat list two at a time: {"Kestrow", 12, "Recordale", 8} gives inserts
        // at i = 0 and i = 2, and an empty list gives none.
        for (int i = 0; i + 1 < rows.size(); i += 2)
            QVERIFY(db::execute(database->sql(), "INSERT INTO OV_GRIDFONT (PROJ, FONT) VALUES (?, ?)",
                                {rows[i], rows[i + 1]}));
    }
    ProfiledFrame frame(profile(program, qint16(defaultSize), {}, false));
    QCOMPARE(int(frame.gridFontSize()), expected);
}

void tst_FamilyFrame::startFormKeyCase_data()
{
    QTest::addColumn<bool>("lowerCase");
    QTest::addColumn<QString>("expected");
    QTest::newRow("taken as stored") << false << "FrmTble";
    QTest::newRow("lower-cased") << true << "frmtble";
}

void tst_FamilyFrame::startFormKeyCase()
{
    QFETCH(bool, lowerCase);
    QFETCH(QString, expected);
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        // Has to be stored before the frame exists, because the load in the constructor picks the
        // key up.
        QVERIFY(db::execute(database->sql(), "update ov_setup set \"key\"='FrmTble'"));
    }
    ProfiledFrame frame(profile(QString(), 10, {}, lowerCase));
    QCOMPARE(frame.startFormKey(), expected);
    // The load uses the key up: after it the stored field reads as empty, so the same key does not
    // serve a second start. An empty and a null string compare equal here.
    QCOMPARE(db::fieldText(*db::firstRow(frame.userDatabase()->sql(), "select * from ov_setup"), "key"), QString());
}

void tst_FamilyFrame::userFilesTree()
{
    testing::Sandbox sandbox;
    // Part of the tree, with a file in it, exists before the load, to show that making the tree
    // accepts folders already there and keeps their content.
    QDir().mkpath(sandbox.driveC() + "/OVUserFiles/Music");
    QFile mine(sandbox.driveC() + "/OVUserFiles/Music/song.mp3");
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.close();

    // A code base whose tree has a folder more passes its own list.
    QStringList folders = familyframe::userfiles::UserFolders();
    // Inserts in front of the last entry, which therefore stays last; this needs a list that is
    // not empty.
    folders.insert(folders.size() - 1, "C:\\OVUserFiles\\Exported Files\\Important Documents\\");
    ProfiledFrame frame(profile(QString(), 10, folders, false));

    for (const QString &folder : folders)
        QVERIFY2(QFileInfo(platform::services().paths().nativePath(folder)).isDir(), qPrintable(folder));
    QVERIFY(QFile::exists(sandbox.driveC() + "/OVUserFiles/Music/song.mp3"));
    // Counts direct subfolders only, without "." and "..", and the seven include the Important
    // Documents folder added above.
    QCOMPARE(QDir(sandbox.driveC() + "/OVUserFiles/Exported Files").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 7);
}

void tst_FamilyFrame::userFilesTreeStopsAtAFolderItCannotMake()
{
    testing::Sandbox sandbox;
    QDir().mkpath(sandbox.driveC() + "/OVUserFiles");
    // A file where a folder of the tree belongs: that folder and those after it are
    // not made, and the load goes on to its end.
    QFile blocker(sandbox.driveC() + "/OVUserFiles/Letters");
    // Opening for writing is what creates the file; it stays empty.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    ProfiledFrame frame(profile(QString(), 10, familyframe::userfiles::UserFolders(), false));
    // These two checks rest on the order of the list: Notes Diary comes before Letters and is
    // made, Music comes after it and is not. Reordering the list can break them.
    QVERIFY(QFileInfo(sandbox.driveC() + "/OVUserFiles/Notes Diary").isDir());
    QVERIFY(!QFileInfo(sandbox.driveC() + "/OVUserFiles/Music").exists());
    // The date label and the help file serve as signs that the load carried on after the folder
    // step gave up.
    QCOMPARE(testing::control<QLabel>(&frame, "LblDate")->text(), QStringLiteral("16 Dec-2026"));
    QVERIFY(!frame.helpFile().isEmpty());
}

void tst_FamilyFrame::recordPosition()
{
    testing::Sandbox sandbox;
    ProfiledFrame frame(profile(QString(), 10, {}, false));
    auto database = db::openUserDatabase();
    QVERIFY(db::execute(database->sql(), "CREATE TABLE numbers (n INTEGER)"));
    for (int n = 1; n <= 17; ++n)
        QVERIFY(db::execute(database->sql(), "INSERT INTO numbers VALUES (?)", {n}));

    db::RecordSource data(database);
    data.setRecordSource("select * from numbers order by n");
    QVERIFY(data.refresh());
    // Positions count from zero and the label counts from one, so moveTo(2) on 17 rows shows "3 of
    // 17".
    data.moveTo(2);
    frame.ShowRecordPosition(data);
    QCOMPARE(testing::control<QLabel>(&frame, "LblRecord")->text(), QStringLiteral("3 of 17"));

    // Past the last record the label keeps its text; so it does for an empty source.
    data.moveLast();
    // moveLast stands on record 17 and this step leaves it, so there is no current record to
    // number; the old text must stay rather than turn into something like "18 of 17".
    data.moveNext();
    frame.ShowRecordPosition(data);
    QCOMPARE(testing::control<QLabel>(&frame, "LblRecord")->text(), QStringLiteral("3 of 17"));
    db::RecordSource empty(database);
    empty.setRecordSource("select * from numbers where n > 100");
    QVERIFY(empty.refresh());
    frame.ShowRecordPosition(empty);
    QCOMPARE(testing::control<QLabel>(&frame, "LblRecord")->text(), QStringLiteral("3 of 17"));
}

using Action = familyframe::FamilyFrame::ListBarItem::Action;
// Test tables store their columns through Qt's meta types, so both types are declared before the
// data functions that use them as columns. The macro belongs outside any namespace, as here.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(familyframe::listbar::Rows)

// The family's rows as every frame starts from them.
void tst_FamilyFrame::familyListBar_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QVariant>("windowKey");  // invalid: the key is cleared
    QTest::addColumn<bool>("fileTest");

    // An invalid QVariant stands for a window key without a value, which is different from a key
    // that is an empty string.
    QTest::newRow("own program, key cleared") << "hm" << "Olvane" << "\\Olvane Kestrow.Exe" << QVariant() << true;
    QTest::newRow("tether") << "Link" << "Olvane" << "\\Olvane Tether.exe" << QVariant() << true;
    QTest::newRow("contacts untested") << "ass" << "Contacts" << "\\Olvane Contacts.exe" << QVariant("frmassoparty")
                                       << false;
    QTest::newRow("diary untested") << "wt" << "Diary" << "\\Olvane Scheduler.exe" << QVariant("frmtble") << false;
    QTest::newRow("pocket money in lower case") << "a" << "Pursewell" << "\\Olvane Pursewell.exe"
                                                << QVariant("frmacctpass") << true;
    // "Or" here and "or" in the next row differ in case alone and lead to different programs, so a
    // lookup that ignored case would fail one of them.
    QTest::newRow("other record") << "Or" << "Recordale" << "\\Olvane Recordale.exe" << QVariant("userdefined1")
                                  << true;
    QTest::newRow("picture organizer") << "or" << "Picture" << "\\Olvane Photos.exe" << QVariant("frmslidemas") << true;
    QTest::newRow("movies") << "vm" << "Hobbies" << "\\Olvane Hobbies.exe" << QVariant("videos1") << true;
    QTest::newRow("shopping list") << "sp" << "Kestrow" << "\\Olvane Kestrow.Exe" << QVariant("splist") << true;
    QTest::newRow("date diary") << "db" << "Kids" << "\\Olvane Kids.exe" << QVariant("form1") << true;
}

void tst_FamilyFrame::familyListBar()
{
    QFETCH(QString, key);
    QFETCH(QString, group);
    QFETCH(QString, programFile);
    QFETCH(QVariant, windowKey);
    QFETCH(bool, fileTest);

    const auto groups = familyframe::listbar::groups();
    QCOMPARE(groups.size(), 9);
    QSet<QString> keys;
    for (const auto &g : groups)
        for (const auto &i : g.items)
            keys << i.key;
    // The set would swallow a duplicate and come out smaller. Together with the 68 items counted
    // in frameRows, this shows that no key occurs twice.
    QCOMPARE(keys.size(), 68);  // every key once: "Or" and "or" are two

    QString groupCaption;
    const auto found = item(groups, key, &groupCaption);
    // Checked first: for an unknown key the caption is still empty, so the test stops here instead
    // of at a puzzling mismatch further down.
    QCOMPARE(groupCaption, group);
    QCOMPARE(found.action, Action::Start);
    QCOMPARE(found.programFile, programFile);
    // Presence is compared before the value, because dereferencing an optional that holds nothing
    // is undefined.
    QCOMPARE(found.windowKey.has_value(), windowKey.isValid());
    if (windowKey.isValid())
        QCOMPARE(*found.windowKey, windowKey.toString());
    QCOMPARE(found.fileTest, fileTest);
}

// A frame's own rows change only what they name.
void tst_FamilyFrame::frameRows_data()
{
    using familyframe::listbar::Group;
    QTest::addColumn<familyframe::listbar::Rows>("rows");
    QTest::addColumn<QString>("key");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QString>("windowKey");
    QTest::addColumn<QString>("window");

    // Differs from the family's "\\Olvane Kestrow.Exe" only in the case of the extension, which is
    // enough to tell a changed file from an unchanged one.
    const QString kestrow = "\\Olvane Kestrow.exe";
    // In a Rows value the first list changes whole groups and the second single items. An item row
    // finds its item by the family's key in .item, and .key then replaces that key.
    QTest::newRow("item with a key of its own")
        << familyframe::listbar::Rows{{}, {{.item = "pm", .key = "sw"}}} << "sw" << Action::Start << "\\Olvane Pursewell.exe"
        << "" << "";
    // The lookup of "pm" finds nothing and returns a default item, whose action is Nothing and
    // whose texts are empty.
    QTest::newRow("renamed item's old key is gone")
        << familyframe::listbar::Rows{{}, {{.item = "pm", .key = "sw"}}} << "pm" << Action::Nothing << "" << "" << "";
    QTest::newRow("window key with capitals")
        << familyframe::listbar::Rows{{}, {{.item = "a", .windowKey = "FrmAcctPass"}}} << "a" << Action::Start
        << "\\Olvane Pursewell.exe" << "FrmAcctPass" << "";
    QTest::newRow("item's file spelt otherwise")
        << familyframe::listbar::Rows{{}, {{.item = "sp", .programFile = kestrow}}} << "sp" << Action::Start << kestrow
        << "splist" << "";
    QTest::newRow("neighbour of a changed item unchanged")
        << familyframe::listbar::Rows{{}, {{.item = "sp", .programFile = kestrow}}} << "rc" << Action::Start
        << "\\Olvane Kestrow.Exe" << "recipe" << "";
    QTest::newRow("group that does nothing")
        << familyframe::listbar::Rows{{{.group = Group::Kestrow, .nothing = true}}, {}} << "vs" << Action::Nothing << "" << ""
        << "";
    // The item's row wins over its group's: Recordale as a whole does nothing, yet "Fr" still
    // opens its window.
    QTest::newRow("own window in a group that does nothing")
        << familyframe::listbar::Rows{{{.group = Group::Recordale, .nothing = true}}, {{.item = "Fr", .window = "Bank1"}}}
        << "Fr" << Action::OpenWindow << "" << "" << "Bank1";
    QTest::newRow("group's file spelt otherwise")
        << familyframe::listbar::Rows{{{.group = Group::Kestrow, .programFile = kestrow}}, {}} << "hc" << Action::Start
        << kestrow << "fomhandycnt" << "";
    // A group row goes by the group an item sits in, not by the program it starts: "hm" starts the
    // Kestrow program but belongs to the Olvane group, so its file keeps the family's spelling.
    QTest::newRow("group's file leaves the first group's item")
        << familyframe::listbar::Rows{{{.group = Group::Kestrow, .programFile = kestrow}}, {}} << "hm" << Action::Start
        << "\\Olvane Kestrow.Exe" << "" << "";
}

void tst_FamilyFrame::frameRows()
{
    QFETCH(familyframe::listbar::Rows, rows);
    QFETCH(QString, key);
    QFETCH(Action, action);
    QFETCH(QString, programFile);
    QFETCH(QString, windowKey);
    QFETCH(QString, window);

    const auto groups = familyframe::listbar::groups(rows);
    int items = 0;
    for (const auto &g : groups)
        items += int(g.items.size());
    // Rows alter items but do not add or remove any, so the total is the same for every case, the
    // renamed and the silenced ones included.
    QCOMPARE(items, 68);
    const auto found = item(groups, key);
    QCOMPARE(found.action, action);
    QCOMPARE(found.programFile, programFile);
    // Folds a missing key and an empty one into the same text; familyListBar is the test that
    // tells them apart.
    QCOMPARE(found.windowKey.value_or(QString()), windowKey);
    QCOMPARE(found.window, window);
    if (action == Action::Nothing)
        QVERIFY(!found.fileTest);
}

void tst_FamilyFrame::itemClick_data()
{
    using familyframe::listbar::Group;
    QTest::addColumn<familyframe::listbar::Rows>("rows");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("keyAfter");  // "(kept)": the key stays "earlier"
    QTest::addColumn<QString>("started");   // "": none; the program then ends
    QTest::addColumn<int>("missingShown");  // the frame's products page
    QTest::addColumn<bool>("internalError");
    QTest::addColumn<QStringList>("shown");

    const QStringList all{"Olvane Contacts", "Olvane Scheduler", "Olvane Pursewell", "Olvane Recordale",
                          "Olvane Photos",   "Olvane Hobbies",   "Olvane Kestrow",   "Olvane Kids",
                          "Olvane Tether"};
    const familyframe::listbar::Rows family;
    const QStringList none;
    // An empty keyAfter means the stored key was cleared, whereas "(kept)" means it was not
    // touched.
    QTest::newRow("own program clears the key")
        << family << "ct" << all << "" << "\\Olvane Contacts.exe" << 0 << false << none;
    QTest::newRow("hand-over") << family << "or" << all << "frmslidemas" << "\\Olvane Photos.exe" << 0 << false << none;
    // With the file test on, a missing program is noticed before anything is written: the products
    // page is shown once and the key stays as it was.
    QTest::newRow("tested, program missing") << family << "or" << none << "(kept)" << "" << 1 << false << none;
    // Without the file test the key is written first and the start fails afterwards, so the new
    // key remains and an internal error is reported instead of the products page.
    QTest::newRow("untested, program missing") << family << "abook" << none << "frmselector" << "" << 0 << true << none;
    // Matches neither "Or" nor "or", so the click has no effect at all.
    QTest::newRow("key compared with case") << family << "OR" << all << "(kept)" << "" << 0 << false << none;
    QTest::newRow("renamed item") << familyframe::listbar::Rows{{}, {{.item = "Link", .key = "teth"}}} << "teth" << all << ""
                                  << "\\Olvane Tether.exe" << 0 << false << none;
    QTest::newRow("group that does nothing")
        << familyframe::listbar::Rows{{{.group = Group::Picture, .nothing = true}}, {}} << "or" << all << "(kept)" << "" << 0
        << false << none;
    // The expected "frmtble" has no " modal" suffix, which is how the recorded name shows a
    // modeless window.
    QTest::newRow("own window, modeless")
        << familyframe::listbar::Rows{{{.group = Group::Diary, .nothing = true}}, {{.item = "wt", .window = "frmtble"}}}
        << "wt" << all << "(kept)" << "" << 0 << false << QStringList{"frmtble"};
}

void tst_FamilyFrame::itemClick()
{
    QFETCH(familyframe::listbar::Rows, rows);
    QFETCH(QString, key);
    QFETCH(QStringList, installed);
    QFETCH(QString, keyAfter);
    QFETCH(QString, started);
    QFETCH(int, missingShown);
    QFETCH(bool, internalError);
    QFETCH(QStringList, shown);

    testing::Sandbox sandbox;
    familyframe::fixture::installPrograms(sandbox, installed);
    ListBarFrame frame(rows);
    // Stored after the frame is built, since its load would use the key up and leave nothing for
    // the click to keep or replace.
    familyframe::fixture::setStoredKey("earlier");
    frame.lBarMain_ItemClick(key);
    // The last argument is true exactly when the row names a started program, as the program is
    // expected to end only after a hand-over.
    familyframe::fixture::compareHandOver(sandbox, keyAfter, started, internalError, !started.isEmpty());
    QCOMPARE(frame.missingShown, missingShown);
    QCOMPARE(frame.shown, shown);
}

// Another program writing: the key cannot be written, which is said, and nothing starts
// (the program would open at another window); once the file is free the click hands over.
void tst_FamilyFrame::handOverWhileTheFileIsHeld()
{
    testing::Sandbox sandbox;
    familyframe::fixture::installPrograms(sandbox, {"Olvane Photos"});
    ListBarFrame frame(familyframe::listbar::Rows{});
    frame.show();
    // The simulated mouse clicks need a window that is on screen and laid out, or the item's
    // rectangle would not be usable.
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    familyframe::fixture::setStoredKey("earlier");
    {
        // Holds the database file until the end of the block, so the first click meets a busy file
        // and the second, after the block, a free one.
        testing::HeldFile other(db::userDatabasePath());
        QVERIFY(other.isHeld());
        clickListBarItem(testing::control<ui::ListBar>(&frame, "lBarMain"), "or");
    }
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY2(sandbox.prompts.messages()[0].contains("busy"), qPrintable(sandbox.prompts.messages()[0]));
    QCOMPARE(familyframe::fixture::storedKey(), QStringLiteral("earlier"));
    // No start and no exit: the key is written before either, so a failed write stops the whole
    // hand-over and the frame stays open.
    QVERIFY(sandbox.shell.programs.isEmpty());
    QVERIFY(sandbox.process.exits.isEmpty());
    // The same frame is clicked again, so this also shows that the failed attempt left it working.
    clickListBarItem(testing::control<ui::ListBar>(&frame, "lBarMain"), "or");
    QCOMPARE(familyframe::fixture::storedKey(), QStringLiteral("frmslidemas"));
    // Exactly one start for two clicks: the first was dropped, not queued for later.
    QCOMPARE(sandbox.shell.programs.size(), 1);
    QCOMPARE(sandbox.shell.programs[0].first, QStringLiteral("\\Olvane Photos.exe"));
    QCOMPARE(sandbox.process.exits, QList<int>{0});
}

// Supplies main() with the application object that widgets need. The .moc include below is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_FamilyFrame)
#include "tst_familyframe.moc"
