// The notebook window: opening from the utility's frame, the document list by letter
// and by type, narrow and wide, its icons and dates, the window's keys, closing, and
// the main toolbar's tools, menus and dispatch.
#include "notebookFixture.h"

#include "common/familyFrameFixture.h"
#include "utility/frame/MDIForm1.h"
#include "utility/notebook/notesRegister.h"

#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

using namespace notebookfixture;
using utility::FormNotes;
using utility::MDIForm1;

namespace {

// A dozen documents: every type, one without a type, "xls" and "XLS", names that
// begin with a, A, W, a digit, an apostrophe and Jet's wildcards.
void addRegister()
{
    // A nullptr member means that the field is left out of the insert altogether, so the document
    // has no type, date or modified date.
    struct Doc {
        const char *name;
        const char *type;  // nullptr: none
        const char *ext;
        const char *date;
        const char *mdate;
    };
    // Other tests lean on these rows: twelve in all, so SelectAll marks 12 and a delete leaves 11;
    // two spreadsheets, Budget and bank charges; no date on [draft]*, the oldest on Ledger and the
    // newest on Quick list. A row added or changed here changes kAllNames and the expected lists
    // with it.
    const Doc docs[] = {
        {"apple pie", "Notes", "rtf", "2024-03-05", "2024-03-06"},
        {"Atlas", "Letters", "rtf", "2023-11-01", "2024-01-02"},
        {"Budget", "List", "xls", "2024-02-01", "2024-02-10"},
        {"bank charges", "Prs Records", "XLS", "2024-01-15", "2024-01-20"},
        {"Quick list", "Quick Notes", "txt", "2024-04-01", "2024-04-01"},
        {"Wedding", "Picture", "jpg", "2022-06-01", "2022-06-02"},
        {"Song", "Audio", "mp3", "2021-01-15", nullptr},
        {"Movie", "Multimedia", "avi", "2021-05-15", "2021-05-16"},
        {"O'Brien", nullptr, "rtf", "2024-01-15", "2024-01-20"},
        {"2024 taxes", "Notes", "rtf", "2024-01-15", "2024-01-20"},
        {"[draft]*", "Notes", "rtf", nullptr, nullptr},
        {"Ledger", "Ledgers", "rtf", "2020-01-01", "2020-01-01"},
    };
    for (const Doc &d : docs) {
        QVariantMap fields{{"DocumentName", d.name},
                           {"ext", d.ext},
                           {"Path", QStringLiteral("/documents/%1.%2").arg(QLatin1String(d.name), QLatin1String(d.ext))},
                           {"Category1", "Home"},
                           {"Author", "Ann"}};
        if (d.type)
            fields["DocType"] = d.type;
        if (d.date)
            fields["Date"] = d.date;
        if (d.mdate)
            fields["mDate"] = d.mdate;
        addDocument(fields);
    }
}

// Sorted by name without regard to case, so bank charges stands before Budget. The bracket of
// [draft]* comes after the digits and before the letters, which holds when letters are compared in
// lower case: '[' is 0x5B and 'a' is 0x61.
const QStringList kAllNames{"2024 taxes", "[draft]*", "apple pie", "Atlas", "bank charges", "Budget",
                            "Ledger",     "Movie",    "O'Brien",   "Quick list", "Song", "Wedding"};

// Finds the row by the document's name, so it still holds after a sort or a filter. The index
// counts from the first data row, hence the fixed rows added to it. A name that is not listed
// gives an empty icon, which matches no expected value.
QString iconOf(FormNotes *w, const QString &name)
{
    auto *grid1 = testing::control<ui::FlexGrid>(w, "grid1");
    const QStringList names = column(grid1, "DocumentName");
    const int i = int(names.indexOf(name));
    return i < 0 ? QString() : w->rowIcon(i + grid1->FixedRows());
}

}  // namespace

// The tests build a Sandbox before they open the window, because the window reads its register and
// set-up from there. The Sandbox is local to the test function, so it is already gone when
// cleanup() destroys the windows.
class tst_FormNotes : public QObject {
    Q_OBJECT

private slots:
    // The expected dates have English month names, as in 05 Mar-2024, so the locale is fixed
    // before the first window is made.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // QtTest runs this after each test function and data row, also when a check failed and
    // returned early with the window still open. The frame is destroyed as well, so the next test
    // starts with a new one.
    void cleanup()
    {
        closeWindows<>();
    }

    void registerFindsPathsExactly();
    void opensByKeyAndByTool();
    void unopenableRegisterLeavesTheListsEmpty();
    void letterTabs_data();
    void letterTabs();
    void documentTypeTabs_data();
    void documentTypeTabs();
    void iconsAndSpreadsheetRows();
    void narrowAndWideList();
    void nationalDateFormats_data();
    void nationalDateFormats();
    void headerSortsAndDoubleClickMarks();
    void windowKeys();
    void closingSavesThePlaceUnlessMinimised();
    void toolCommands_data();
    void toolCommands();
    void sortByNameShowsTheRefreshedListOnItsDocument();
    void toolsFoundInAnyCase();
    void arrowOpensItsMenu();
};

void tst_FormNotes::registerFindsPathsExactly()
{
    testing::Sandbox sandbox;
    // Two rows that differ in the case of one letter: each path must find its own row, and a third
    // spelling, PLAN, must find none.
    addDocument({{"DocumentName", "Plan"}, {"Path", "/notes/Plan.rtf"}});
    addDocument({{"DocumentName", "plan"}, {"Path", "/notes/plan.rtf"}});
    addDocument({{"DocumentName", "O'Brien's"}, {"Path", "/notes/O'Brien's notes.rtf"}});
    auto database = db::openUserDatabase();
    const auto lower = utility::rowByPath(database->sql(), "/notes/plan.rtf");
    QVERIFY(lower);
    QCOMPARE(lower->value("DocumentName").toString(), QStringLiteral("plan"));
    QCOMPARE(utility::rowByPath(database->sql(), "/notes/Plan.rtf")->value("DocumentName").toString(),
             QStringLiteral("Plan"));
    QVERIFY(!utility::rowByPath(database->sql(), "/notes/PLAN.rtf"));
    const auto apostrophe = utility::rowByPath(database->sql(), "/notes/O'Brien's notes.rtf");
    QVERIFY(apostrophe);
    QCOMPARE(apostrophe->value("DocumentName").toString(), QStringLiteral("O'Brien's"));
    // A caption is matched as written: Jet's wildcards in it are characters.
    addDocument({{"DocumentName", "[draft]*"}, {"Path", "/notes/draft.rtf"}});
    // Runs the statement that letterList() builds, with its values bound in order, and counts the
    // rows. A statement that fails counts as 0, so it is the non-zero expectations below that
    // prove it runs.
    const auto countOf = [&](const QString &caption) {
        const utility::Statement s = utility::letterList(caption);
        QSqlQuery q(database->sql());
        q.prepare(s.sql);
        for (const QVariant &v : s.values)
            q.addBindValue(v);
        int n = 0;
        if (q.exec())
            while (q.next())
                ++n;
        return n;
    };
    // The register now holds Plan, plan, O'Brien's and [draft]*. The bracket is matched as a
    // character; * finds nothing, since no name begins with it, although one ends with it; p finds
    // both plans; All is not a prefix but stands for the whole register.
    QCOMPARE(countOf("[d"), 1);
    QCOMPARE(countOf("*"), 0);
    QCOMPARE(countOf("p"), 2);
    QCOMPARE(countOf("All"), 4);
    // The look-up by path uses the register's index.
    QSqlQuery plan(database->sql());
    // SQLite uses an index for a comparison only when the collations agree, so the collate binary
    // has to match the index. The fourth column of the plan holds the text of a step, which names
    // the index used.
    QVERIFY(plan.exec("explain query plan select * from ov_notesdairy1 where \"Path\" = 'x' collate binary"));
    QString steps;
    while (plan.next())
        steps += plan.value(3).toString();
    QVERIFY2(steps.contains("ov_notesdairy1_Path"), qPrintable(steps));
}

void tst_FormNotes::opensByKeyAndByTool()
{
    testing::Sandbox sandbox;
    addRegister();
    {
        auto database = db::openUserDatabase();
        // The key has to be in the set-up before the frame is activated, since the activation is
        // what opens the window it names.
        QVERIFY(db::execute(database->sql(), "update ov_setup set \"key\"='notebook'"));
    }
    MDIForm1 &frame = MDIForm1::instance();
    auto *SbLbl = testing::control<QLabel>(&frame, "SbLbl");
    auto *lBarMain = testing::control<QWidget>(&frame, "lBarMain");
    QVERIFY(SbLbl && lBarMain);
    // Sent directly, the activation does not depend on the desktop giving the frame the focus, and
    // sendEvent() returns once the frame has handled it.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&frame, &activate);
    FormNotes *byKey = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *notes = qobject_cast<FormNotes *>(w); notes && notes->isVisible())
            byKey = notes;
    QVERIFY(byKey);
    QVERIFY(!byKey->isModal());
    QCOMPARE(SbLbl->text(), QStringLiteral("Notes"));
    QVERIFY(lBarMain->isHidden());
    QCOMPARE(column(testing::control<ui::FlexGrid>(byKey, "grid1"), "DocumentName"), kAllNames);
    // The help button takes its tip from the register's database when the pointer comes onto it.
    QVERIFY(testing::control<QPushButton>(byKey, "CmdHelp")->toolTip().isEmpty());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(testing::control<QPushButton>(byKey, "CmdHelp"), &enter);
    QVERIFY(testing::control<QPushButton>(byKey, "CmdHelp")->toolTip().startsWith("Notebook:"));
    QTest::mouseClick(testing::control<QPushButton>(byKey, "SSCommand7"), Qt::LeftButton);
    QVERIFY(!byKey->isVisible());
    QVERIFY(!lBarMain->isHidden());
    QCOMPARE(SbLbl->text(), QString());

    // The frame's tool opens it modally; it runs until it is closed.
    bool sawModal = false;
    // The click on the tool below does not return until the modal window closes, so the checks and
    // the closing click are queued first and run in that window's event loop.
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<FormNotes *>(QApplication::activeModalWidget());
        sawModal = w && SbLbl->text() == "Notes" && lBarMain->isHidden();
        if (w)
            QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand7"), Qt::LeftButton);
    });
    testing::control<ui::ToolBars>(&frame, "MenuL")->clickTool("OlvaneNoteBook");
    QVERIFY(sawModal);
    QVERIFY(!lBarMain->isHidden());
    QVERIFY(!testing::control<QPushButton>(&frame, "CmdFilter")->isVisible());
}

void tst_FormNotes::unopenableRegisterLeavesTheListsEmpty()
{
    testing::Sandbox sandbox;
    familyframe::fixture::spoilUserDatabase();
    FormNotes *w = openNotebook();
    QVERIFY(w && w->isVisible());
    auto *grid1 = testing::control<ui::FlexGrid>(w, "grid1");
    QVERIFY(grid1);
    QCOMPARE(grid1->Rows() - grid1->FixedRows(), 0);
    // In a readable register these tabs fill the list. Here it must stay empty, and the count of
    // messages must stay at the one from the start.
    clickTab(testing::control<QTabBar>(w, "Notes"), "A");
    clickTab(testing::control<QTabBar>(w, "SSActiveTabs3"), "Notes");
    QCOMPARE(grid1->Rows() - grid1->FixedRows(), 0);
    // Said once, at start, naming the file; the tabs ask nothing more.
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages()[0].contains("vazazuzada.dll cannot be opened"));
}

void tst_FormNotes::letterTabs_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("all") << "All" << kAllNames;
    QTest::newRow("a in either case") << "A" << QStringList{"apple pie", "Atlas"};
    QTest::newRow("b") << "B" << QStringList{"bank charges", "Budget"};
    QTest::newRow("apostrophe after the letter") << "O" << QStringList{"O'Brien"};
    QTest::newRow("none") << "C" << QStringList{};
}

void tst_FormNotes::letterTabs()
{
    QFETCH(QString, tab);
    QFETCH(QStringList, names);
    testing::Sandbox sandbox;
    addRegister();
    FormNotes *w = openNotebook();
    auto *Notes = testing::control<QTabBar>(w, "Notes");
    auto *grid1 = testing::control<ui::FlexGrid>(w, "grid1");
    QVERIFY(Notes && grid1);
    QCOMPARE(Notes->count(), 23);
    QCOMPARE(Notes->tabText(22), QStringLiteral("V"));
    // Without B first, the click on All would fall on a list that already shows everything. In the
    // B row the second click lands on the current tab, and the list must stay as it is.
    clickTab(Notes, "B");
    clickTab(Notes, tab);
    QCOMPARE(column(grid1, "DocumentName"), names);
    QCOMPARE(shownColumns(grid1), QStringList{"DocumentName"});
}

void tst_FormNotes::documentTypeTabs_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("enabledTools");  // of New, EditDoc-Full, EditGriidList
    QTest::addColumn<bool>("listGrid");
    // A tab can gather more than one type: Movie is of type Multimedia and stands under Notes.
    // Song, Ledger and O'Brien appear under none of the tabs tried here.
    QTest::newRow("notes and multimedia") << "Notes" << QStringList{"2024 taxes", "[draft]*", "apple pie", "Movie"}
                                          << "New,EditDoc-Full" << false;
    QTest::newRow("quick notes") << "Quicknote" << QStringList{"Quick list"} << "New,EditDoc-Full" << false;
    QTest::newRow("records") << "Dazoreri Vidurus" << QStringList{"bank charges"} << "New,EditDoc-Full" << false;
    QTest::newRow("letters") << "Letter" << QStringList{"Atlas"} << "New,EditDoc-Full" << false;
    QTest::newRow("lists") << "List" << QStringList{"Budget"} << "EditGriidList" << true;
    QTest::newRow("pictures") << "Picture/Scaned Documents" << QStringList{"Wedding"} << "" << false;
}

void tst_FormNotes::documentTypeTabs()
{
    QFETCH(QString, tab);
    QFETCH(QStringList, names);
    QFETCH(QString, enabledTools);
    QFETCH(bool, listGrid);
    testing::Sandbox sandbox;
    addRegister();
    FormNotes *w = openNotebook();
    auto *ssTab1 = testing::control<QTabBar>(w, "ssTab1");
    auto *grid1 = testing::control<ui::FlexGrid>(w, "grid1");
    QVERIFY(ssTab1 && grid1);
    // Folder View is chosen first so that the click on a type has to bring back the list view,
    // which is index 0 of ssTab1.
    clickTab(ssTab1, "Folder View");
    clickTab(testing::control<QTabBar>(w, "SSActiveTabs3"), tab);
    QCOMPARE(ssTab1->currentIndex(), 0);
    QVERIFY(grid1->isVisible());
    QCOMPARE(column(grid1, "DocumentName"), names);
    // The IDs are tried in the order in which the data rows write them, so the joined text can be
    // compared whole; an empty text means that all three are disabled.
    QStringList enabled;
    for (const char *id : {"New", "EditDoc-Full", "EditGriidList"})
        if (FormNotes::toolEnabled(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), id))
            enabled << id;
    QCOMPARE(enabled.join(','), enabledTools);
    QCOMPARE(testing::control<ui::FlexGrid>(w, "GridList")->isVisible(), listGrid);
    QCOMPARE(testing::control<QTextEdit>(w, "rtfText")->isVisible(), !listGrid);
    // Audio is under no type; the next refresh lists every document again.
    QTest::mouseClick(testing::control<QPushButton>(w, "cmdRef"), Qt::LeftButton);
    QCOMPARE(column(grid1, "DocumentName"), kAllNames);
}

void tst_FormNotes::iconsAndSpreadsheetRows()
{
    testing::Sandbox sandbox;
    addRegister();
    FormNotes *w = openNotebook();
    auto *grid1 = testing::control<ui::FlexGrid>(w, "grid1");
    QVERIFY(grid1);
    // Both spreadsheets expect ImgXl, although their types differ and one extension is in
    // capitals. ImgOther is left for Movie (Multimedia), Ledger (type Ledgers) and O'Brien (no
    // type at all).
    const QList<QPair<QString, QString>> icons{
        {"apple pie", "ImgNote"},     {"Atlas", "ImgLetter"},  {"Budget", "ImgXl"},    {"bank charges", "ImgXl"},
        {"Quick list", "ImgQuickNote"}, {"Wedding", "ImgPicture"}, {"Song", "ImgAudio"}, {"Movie", "ImgOther"},
        {"O'Brien", "ImgOther"},      {"Ledger", "ImgOther"},
    };
    for (const auto &[name, icon] : icons)
        QCOMPARE(iconOf(w, name), icon);
    const QStringList names = column(grid1, "DocumentName");
    const int nameCol = grid1->ColIndex("DocumentName");
    for (int r = 0; r < names.size(); ++r) {
        const bool spreadsheet = names[r] == "Budget" || names[r] == "bank charges";
        // Comparing the two truth values checks both directions: the spreadsheets have the colour
        // and the other rows do not. Row 0 is the header, so name r stands in grid row r + 1.
        QCOMPARE(grid1->CellForeColor(r + 1, nameCol) == 65280u, spreadsheet);
    }
    // The type tab puts the icons on its own rows.
    clickTab(testing::control<QTabBar>(w, "SSActiveTabs3"), "List");
    // The filter has moved Budget from row 6 to row 1, so the icon must have been set again for
    // the filtered rows.
    QCOMPARE(iconOf(w, "Budget"), QStringLiteral("ImgXl"));
}

void tst_FormNotes::narrowAndWideList()
{
    testing::Sandbox sandbox;
    addRegister();
    {
        auto database = db::openUserDatabase();
        // Ov_nbShow holds a switch for a field: 0 takes Author and mDate out of the wide list, and
        // the case of the field's name does not matter. Picfilelink is switched on with -1 and
        // still is not among the columns expected below.
        QVERIFY(db::execute(database->sql(), "update Ov_nbShow set Show = 0 where FldName in ('Author', 'mdate')"));
        QVERIFY(db::execute(database->sql(), "insert into Ov_nbShow (FldName, Show) values ('Picfilelink', -1)"));
    }
    FormNotes *w = openNotebook();
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    auto *grid1 = testing::control<ui::FlexGrid>(w, "grid1");
    auto *CmdExp = testing::control<QPushButton>(w, "CmdExp");
    QVERIFY(SSActiveToolBars1 && grid1 && CmdExp);
    QVERIFY(!FormNotes::toolVisible(SSActiveToolBars1, "ViewContent"));
    const int narrow = grid1->width();
    QTest::mouseClick(CmdExp, Qt::LeftButton);
    QVERIFY(w->listExpanded());
    QVERIFY(grid1->width() > narrow * 2);
    QCOMPARE(shownColumns(grid1),
             (QStringList{"DocumentName", "Date", "Category1", "Type", "SerialNo", "Version", "Progress", "Flags", "Path"}));
    QVERIFY(FormNotes::toolVisible(SSActiveToolBars1, "ViewContent"));
    clickTab(testing::control<QTabBar>(w, "Notes"), "A");
    QCOMPARE(column(grid1, "DocumentName"), (QStringList{"apple pie", "Atlas"}));
    QTest::mouseClick(CmdExp, Qt::LeftButton);
    QVERIFY(!w->listExpanded());
    QCOMPARE(grid1->width(), narrow);
    QCOMPARE(shownColumns(grid1), QStringList{"DocumentName"});
    // Narrowing the list also drops the letter A picked while it was wide, so all twelve names are
    // back.
    QCOMPARE(column(grid1, "DocumentName"), kAllNames);
}

void tst_FormNotes::nationalDateFormats_data()
{
    QTest::addColumn<int>("national");
    QTest::addColumn<QString>("created");
    QTest::addColumn<QString>("modified");
    // One document's dates, 2024-03-05 and 2024-03-06, in both forms: -1 puts the day first, 0 the
    // month.
    QTest::newRow("day first") << -1 << "05 Mar-2024" << "06 Mar-2024";
    QTest::newRow("month first") << 0 << "Mar 05-2024" << "Mar 06-2024";
}

void tst_FormNotes::nationalDateFormats()
{
    QFETCH(int, national);
    QFETCH(QString, created);
    QFETCH(QString, modified);
    testing::Sandbox sandbox;
    addRegister();
    {
        auto database = db::openUserDatabase();
        QVERIFY(db::execute(database->sql(), "update ov_setup set national = ?", {national}));
    }
    FormNotes *w = openNotebook();
    auto *grid1 = testing::control<ui::FlexGrid>(w, "grid1");
    QVERIFY(grid1);
    const int row = int(column(grid1, "DocumentName").indexOf("apple pie")) + 1;
    // The narrow list shows the name alone, yet the date columns are filled and can be read
    // without widening it.
    QCOMPARE(grid1->TextMatrix(row, grid1->ColIndex("Date")), created);
    QCOMPARE(grid1->TextMatrix(row, grid1->ColIndex("mDate")), modified);
    // A document without dates shows none.
    const int draft = int(column(grid1, "DocumentName").indexOf("[draft]*")) + 1;
    QCOMPARE(grid1->TextMatrix(draft, grid1->ColIndex("Date")), QString());
}

void tst_FormNotes::headerSortsAndDoubleClickMarks()
{
    testing::Sandbox sandbox;
    addRegister();
    FormNotes *w = openNotebook();
    // The Date column is hidden in the narrow list, so the list is widened to have a header cell
    // to click.
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdExp"), Qt::LeftButton);
    ui::FlexGrid *grid = testing::control<ui::FlexGrid>(w, "grid1");
    const int dateCol = grid->ColIndex("Date");
    auto *header = grid->findChildren<QTableView *>().first();
    // The view that draws the header is picked out by its size: visible and less than half the
    // grid's height. It is looked for again at each click; if none fits, the view held so far is
    // used.
    const auto clickHeader = [&](int col) {
        for (QTableView *v : grid->findChildren<QTableView *>())
            if (v->isVisible() && v->height() < grid->height() / 2) {
                header = v;
                break;
            }
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->visualRect(header->model()->index(0, col)).center());
    };
    clickHeader(dateCol);
    QStringList dates;
    for (int r = 1; r < grid->Rows(); ++r)
        dates << grid->TextMatrix(r, dateCol);
    QCOMPARE(dates.first(), QString());  // no date first
    // Ledger has the oldest date, 2020-01-01, so the order follows the dates and not the text
    // shown: as text, Quick list's April date would come before a January one.
    QCOMPARE(column(grid, "DocumentName").at(1), QStringLiteral("Ledger"));
    QVERIFY(grid->TextMatrix(0, dateCol).endsWith(QStringLiteral("\u25B2")));
    // A second click on the same header turns the order round and puts the newest date,
    // 2024-04-01, on top.
    clickHeader(dateCol);
    QCOMPARE(column(grid, "DocumentName").first(), QStringLiteral("Quick list"));
    QCOMPARE(iconOf(w, "Quick list"), QStringLiteral("ImgQuickNote"));

    // A double click marks its row until the list is filled again.
    clickRow(grid, 3);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       grid->visualRect(grid->model()->index(3, grid->ColIndex("DocumentName"))).center());
    // The mark covers the row from its first column to its last, while the row above keeps the
    // colour 0 of an unmarked row.
    QCOMPARE(grid->CellBackColor(3, 0), 9093857u);
    QCOMPARE(grid->CellBackColor(3, grid->Cols() - 1), 9093857u);
    QCOMPARE(grid->CellBackColor(2, 0), 0u);
    QTest::mouseClick(testing::control<QPushButton>(w, "cmdRef"), Qt::LeftButton);
    QCOMPARE(grid->CellBackColor(3, 0), 0u);
}

void tst_FormNotes::windowKeys()
{
    testing::Sandbox sandbox;
    addRegister();
    FormNotes *w = openNotebook();
    auto *grid1 = testing::control<ui::FlexGrid>(w, "grid1");
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    auto *Notes = testing::control<QTabBar>(w, "Notes");
    QVERIFY(grid1 && SSActiveToolBars1 && Notes);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(w->detailsLevel(), 1);
    // F4 switches between level 1 (simple) and level 2 (details), and the tools follow. ID_Simple
    // is enabled in simple mode and disabled in details: it is the tool that leaves simple mode,
    // not the one that enters it.
    QTest::keyClick(grid1, Qt::Key_F4);
    QCOMPARE(w->detailsLevel(), 2);
    QVERIFY(!w->simpleMode());
    QVERIFY(!FormNotes::toolEnabled(SSActiveToolBars1, "ID_Simple"));
    QVERIFY(FormNotes::toolEnabled(SSActiveToolBars1, "ID_Details"));
    QVERIFY(FormNotes::toolEnabled(SSActiveToolBars1, "ID_Word"));
    QTest::keyClick(grid1, Qt::Key_F4);
    QCOMPARE(w->detailsLevel(), 1);
    QVERIFY(w->simpleMode());
    QVERIFY(!testing::control<QTabBar>(w, "ssTab1")->isTabEnabled(1));
    QVERIFY(FormNotes::toolEnabled(SSActiveToolBars1, "ID_Simple"));

    // F5 reads the register again, in any view.
    clickTab(Notes, "A");
    // Zebra is not under A, so finding it last in the list after F5 shows both that the register
    // was read again and that the letter gave way to All, tab 0.
    addDocument({{"DocumentName", "Zebra"}, {"Path", "/documents/zebra.rtf"}, {"DocType", "Notes"}});
    QTest::keyClick(grid1, Qt::Key_F5);
    QCOMPARE(column(grid1, "DocumentName").last(), QStringLiteral("Zebra"));
    QCOMPARE(Notes->currentIndex(), 0);

    // Esc closes the window in view mode.
    QTest::keyClick(grid1, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
}

void tst_FormNotes::closingSavesThePlaceUnlessMinimised()
{
    const QString key = QStringLiteral("Software\\Olvane\\%1\\Settings").arg(QCoreApplication::applicationName());
    const auto root = platform::Registry::Root::CurrentUser;
    {
        // The inner block ends this Sandbox before the second one is made, so the two halves do
        // not share a registry.
        testing::Sandbox sandbox;
        FormNotes *w = openNotebook();
        w->showMinimized();
        QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand7"), Qt::LeftButton);
        QVERIFY(!sandbox.registry.value(root, key, "MainLeft"));
        QVERIFY(!testing::control<QWidget>(&MDIForm1::instance(), "lBarMain")->isHidden());
    }
    // Called by hand between the halves: it removes the minimised window and the frame, so
    // openNotebook() below gets new ones.
    cleanup();
    testing::Sandbox sandbox;
    FormNotes *w = openNotebook();
    w->move(120, 90);
    // geometry() leaves out the window's border while move() counts it, so the position may differ
    // from 120, 90. It is read after the move and before the close.
    const QRect place = w->geometry();
    w->close();
    // The place is stored as fifteen times the pixel value: an x of 120 is saved as 1800.
    QCOMPARE(sandbox.registry.value(root, key, "MainLeft")->toString(), QString::number(place.x() * 15));
    QCOMPARE(sandbox.registry.value(root, key, "MainTop")->toString(), QString::number(place.y() * 15));
    QCOMPARE(sandbox.registry.value(root, key, "MainWidth")->toString(), QString::number(place.width() * 15));
    QCOMPARE(sandbox.registry.value(root, key, "MainHeight")->toString(), QString::number(place.height() * 15));
    MDIForm1 &frame = MDIForm1::instance();
    QVERIFY(!testing::control<QWidget>(&frame, "lBarMain")->isHidden());
    QCOMPARE(testing::control<QLabel>(&frame, "LblRecord")->text(), QString());
}

// Each tool, clicked where the user finds it ("band", or the menu that holds it),
// and what it did: the sounds played, the rows marked, the list's columns or order.
void tst_FormNotes::toolCommands_data()
{
    // The effect is written as parts joined by a bar, in the order in which toolCommands() gathers
    // them: first name or columns, marked rows, row count, sounds, marked sort, details. Sounds
    // and marked rows are reported for any tool, so one that is not named here makes the
    // comparison fail.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("effect");
    QTest::newRow("add in the folder view") << "file" << "band" << "sound:Add.wav";
    QTest::newRow("link") << "LinkDoc" << "band" << "sound:Add.wav";
    // Asked about and answered Yes: the document leaves the list.
    QTest::newRow("delete") << "ID_DelDoc" << "DelM" << "rows:11|sound:Del.wav";
    QTest::newRow("mark the row") << "Edit1" << "GridMenu" << "marked:1|sound:Edit.wav";
    QTest::newRow("mark from the list menu") << "Edit1" << "Menu" << "marked:1|sound:Edit.wav";
    QTest::newRow("mark every row") << "SelectAll" << "GridMenu" << "marked:12";
    // Sorting by category also changes the columns: the narrow list has one, and here nine are
    // shown with Category1 in front.
    QTest::newRow("sort by category") << "StbyCat" << "Menu"
                                      << "columns:Category1,Date,DocumentName,Type,mDate,Author,Version,Progress,Path"
                                         "|marked sort:StbyCat";
    QTest::newRow("sort by date") << "StDatewise" << "Menu" << "first:[draft]*|marked sort:StDatewise";
    QTest::newRow("sort by name") << "StDocname" << "Menu" << "first:2024 taxes|marked sort:StDocname";
    QTest::newRow("details") << "ID_Simple" << "band" << "details";
    // A click on the button part of these has no effect: no sound, no marked row, no open menu.
    // For Edit, Del, Send and Print it is the arrow that opens a menu, as arrowOpensItsMenu()
    // shows.
    for (const char *none : {"Edit", "Del", "Send", "InsertD", "Print"})
        QTest::newRow(none) << none << "band" << "";
}

void tst_FormNotes::toolCommands()
{
    QFETCH(QString, id);
    QFETCH(QString, place);
    QFETCH(QString, effect);
    testing::Sandbox sandbox;
    addRegister();
    FormNotes *w = openNotebook();
    auto *ssTab1 = testing::control<QTabBar>(w, "ssTab1");
    auto *grid1 = testing::control<ui::FlexGrid>(w, "grid1");
    QVERIFY(ssTab1 && grid1);
    // The file tool is shown in the folder view only; the list view the window opens with has
    // LinkDoc instead.
    if (id == "file")
        clickTab(ssTab1, "Folder View");
    ui::ToolBars *bar = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    clickRow(grid1, 2);
    // Opening the window and the clicks so far may have played sounds; from here on the record
    // holds those of the command alone.
    sandbox.sound.played.clear();
    // The answer must be waiting before the click, since the question is asked while the command
    // runs.
    if (id == "ID_DelDoc")
        sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    if (place == "band")
        clickBandButton(bar, id);
    else
        chooseMenuItem(bar, place, id);

    QStringList seen;
    if (id == "ID_DelDoc")
        seen << "rows:" + QString::number(grid1->Rows() - grid1->FixedRows());
    for (const QString &s : sandbox.sound.played)
        seen << "sound:" + soundName(s);
    int marked = 0;
    // Marked rows are known by their colour in column 0. The count is reported only when it is not
    // 0, so the rows that expect no mark need not say so.
    for (int r = 1; r < grid1->Rows(); ++r)
        marked += grid1->CellBackColor(r, 0) == 9093857u ? 1 : 0;
    if (marked)
        seen.prepend("marked:" + QString::number(marked));
    if (id.startsWith("St")) {
        if (id != "StDocname" && id != "StbyCat")
            seen.prepend("first:" + column(grid1, "DocumentName").first());
        if (id == "StDocname")
            seen.prepend("first:" + column(grid1, "DocumentName").first());
        if (id == "StbyCat")
            seen.prepend("columns:" + shownColumns(grid1).join(','));
        // All three sorts are looked at, so a mark left on the former sort would make the text
        // differ.
        for (const char *sort : {"StDocname", "StbyCat", "StDatewise"})
            if (bar->toolMarked(sort))
                seen << QStringLiteral("marked sort:") + sort;
    }
    // The mode, the second tab of ssTab1 and both tools have to agree before the switch to details
    // counts. If one of them does not, the word is missing and the comparison fails.
    if (id == "ID_Simple" && !w->simpleMode() && ssTab1->isTabEnabled(1)
        && !FormNotes::toolEnabled(bar, "ID_Simple") && FormNotes::toolEnabled(bar, "ID_Details"))
        seen << "details";
    QCOMPARE(seen.join('|'), effect);
    for (QMenu *m : bar->findChildren<QMenu *>())
        QVERIFY2(!m->isVisible(), qPrintable(m->objectName()));
}

// The sort by name from a narrowed list shows the whole list as Refresh shows it
// (rows, header, columns, letter strip, mark), still on the document picked.
void tst_FormNotes::sortByNameShowsTheRefreshedListOnItsDocument()
{
    testing::Sandbox sandbox;
    addRegister();
    FormNotes *w = openNotebook();
    auto *grid1 = testing::control<ui::FlexGrid>(w, "grid1");
    auto *Notes = testing::control<QTabBar>(w, "Notes");
    auto *CmdRefresh = testing::control<QPushButton>(w, "CmdRefresh");
    QVERIFY(grid1 && Notes && CmdRefresh);
    ui::ToolBars *bar = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    // What the user sees of the list at one moment. The defaulted comparison covers every member,
    // so a field added here is compared without further code.
    struct Shown {
        QStringList header, columns, names;
        QString current;
        int letter = -1;
        QStringList marked;
        bool operator==(const Shown &) const = default;
    };
    const auto shown = [grid1, Notes, bar] {
        Shown s;
        for (int c = 0; c < grid1->Cols(); ++c)
            s.header << grid1->TextMatrix(0, c);
        s.columns = shownColumns(grid1);
        s.names = column(grid1, "DocumentName");
        s.current = grid1->TextMatrix(grid1->Row(), grid1->ColIndex("DocumentName"));
        s.letter = Notes->currentIndex();
        for (const char *sort : {"StDocname", "StbyCat", "StDatewise"})
            if (bar->toolMarked(sort))
                s.marked << sort;
        return s;
    };
    // A name that is not listed gives index -1 and so a row above the first data row, which the
    // check catches. A failed check returns from this lambda only, not from the test.
    const auto pickBudget = [grid1] {
        const int row = int(column(grid1, "DocumentName").indexOf("Budget")) + grid1->FixedRows();
        QVERIFY(row >= grid1->FixedRows());
        clickRow(grid1, row);
        QCOMPARE(grid1->Row(), row);
    };

    // The list is narrowed by a letter and sorted another way first, so the sort by name has rows,
    // columns and a mark to undo while it keeps Budget current.
    clickTab(Notes, "B");
    chooseMenuItem(bar, "Menu", "StbyCat");
    pickBudget();
    chooseMenuItem(bar, "Menu", "StDocname");
    const Shown byName = shown();
    QCOMPARE(byName.names.size(), 12);
    QCOMPARE(byName.current, QStringLiteral("Budget"));
    QCOMPARE(byName.marked, QStringList{"StDocname"});

    // Sorting by date moves the list away from the state in byName; otherwise Refresh could pass
    // by doing nothing. Budget is picked again because the snapshots also compare the current
    // document.
    chooseMenuItem(bar, "Menu", "StDatewise");
    pickBudget();
    QVERIFY(CmdRefresh->isVisible());
    QTest::mouseClick(CmdRefresh, Qt::LeftButton);
    QCOMPARE(shown(), byName);
}

void tst_FormNotes::toolsFoundInAnyCase()
{
    testing::Sandbox sandbox;
    FormNotes *w = openNotebook();
    ui::ToolBars *bar = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    // Two null pointers would also compare equal, so the tool's existence is checked before the
    // two spellings are compared.
    QVERIFY(bar->tool("Id_Newfont"));
    QCOMPARE(bar->tool("Id_Newfont"), bar->tool("ID_NewFont"));
    QVERIFY(bar->bandButton("id_newfont"));
    QVERIFY(bar->menu("Id_Menu1"));
    QCOMPARE(bar->menu("Id_Menu1"), bar->menu("ID_Menu1"));
    // The view mode hides the editing tools wherever they stand.
    for (const char *id : {"Id_Newfont", "copy", "paste", "Cut", "RtAlign", "InsertD", "ID_Font", "ID_FontSize", "Font"})
        QVERIFY2(!FormNotes::toolVisible(bar, id), id);
    QVERIFY(!FormNotes::toolEnabled(bar, "Date"));
    QVERIFY(!FormNotes::toolEnabled(bar, "time"));
    // Visible and enabled are two switches: a disabled tool on the band is still shown.
    QVERIFY(FormNotes::toolVisible(bar, "ID_Details"));
    QVERIFY(!FormNotes::toolEnabled(bar, "ID_Details"));
    // The list view shows "Link Doc" in the place of "File".
    QVERIFY(FormNotes::toolVisible(bar, "LinkDoc"));
    QVERIFY(!FormNotes::toolVisible(bar, "File"));
    clickTab(testing::control<QTabBar>(w, "ssTab1"), "Folder View");
    QVERIFY(FormNotes::toolVisible(bar, "file"));
    QVERIFY(!FormNotes::toolVisible(bar, "LinkDoc"));
}

void tst_FormNotes::arrowOpensItsMenu()
{
    testing::Sandbox sandbox;
    addRegister();
    FormNotes *w = openNotebook();
    ui::ToolBars *bar = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    const QList<QPair<QString, QString>> arrows{{"Edit", "GridMenu"}, {"Del", "DelM"},     {"Search1", "SearchM"},
                                                {"Send", "SendM"},    {"Print", "ID_PrintMenu"}};
    for (const auto &[id, menuId] : arrows) {
        sandbox.sound.played.clear();
        QToolButton *b = bar->bandButton(id);
        // Three pixels from the right edge falls on the arrow part; clickBandButton() clicks four
        // from the left to hit the button part.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() - 3, b->height() / 2));
        QMenu *m = bar->menu(menuId);
        QVERIFY2(m->isVisible(), qPrintable(id));
        // An open popup takes the mouse, so it is closed before the next arrow is clicked.
        m->close();
        QCOMPARE(sandbox.sound.played.size(), id == "Edit" ? 1 : 0);
        if (id == "Edit")
            QCOMPARE(soundName(sandbox.sound.played.first()), QStringLiteral("Edit.wav"));
    }
    // The right button on the list pops up the same menu as the Edit arrow.
    QWidget *viewport = testing::control<ui::FlexGrid>(w, "grid1")->viewport();
    QTest::mousePress(viewport, Qt::RightButton, {}, QPoint(20, 30));
    QVERIFY(bar->menu("GridMenu")->isVisible());
    bar->menu("GridMenu")->close();
    // An item chosen in a menu runs what the same ID runs anywhere: Edit1 in both menus.
    QVERIFY(bar->menu("Menu")->actions().contains(bar->tool("Edit1")));
    QVERIFY(bar->menu("GridMenu")->actions().contains(bar->tool("Edit1")));
}

QTEST_MAIN(tst_FormNotes)
#include "tst_FormNotes.moc"
