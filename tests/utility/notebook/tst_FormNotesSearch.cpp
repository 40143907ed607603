// The notebook's grouped lists, filter panel and content search.
#include "notebookFixture.h"

#include "common/richtext/RtfFiles.h"
#include "common/ui/DateBox.h"
#include "utility/frame/MDIForm1.h"
#include "utility/frame/utilityModule.h"
#include "utility/notebook/notesSearch.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

using namespace notebookfixture;
using utility::FormNotes;

namespace {

// Drives the notebook window through real key presses and mouse clicks and checks which documents
// its grid lists. Each test opens a testing::Sandbox, adds documents, opens the window, works a
// filter, tab or search box, and compares the grid's name column with an expected list. The
// helpers in the unnamed namespace do the typing, opening and reading, and the _data functions
// supply rows of input and expected names. Documents go in before the window opens, and the search
// panel must be opened from the menu before a content search is typed.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Letters beyond ASCII come as the keyboard sends them: a key with its text.
    for (const QChar ch : text) {
        // QTest::keyClick takes a plain char, so it serves only codes below 128. A letter such as
        // "ä" goes out as a hand-made key press that carries the letter as its text, because the
        // line edit inserts the event's text and not its key code.
        if (ch.unicode() < 128) {
            QTest::keyClick(edit, char(ch.unicode()));
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(edit, &press);
        }
    }
}

void typeInto(QComboBox *box, const QString &text)
{
    // lineEdit() is null for a combo box that isn't editable, so this overload is only for boxes
    // the user can type in.
    typeInto(box->lineEdit(), text);
}

QStringList names(FormNotes *w)
{
    // Reads the grid as it stands, hidden rows included: under a collapsed group the documents are
    // still listed, and a group row gives an empty name.
    return column(testing::control<ui::FlexGrid>(w, "grid1"), "DocumentName");
}

// A register for the filter: names, keywords, flags and types that wildcards would
// confuse, two created dates apart.
void filterRegister()
{
    // "Homework" lets a keyword search for "Work" prove that it matches inside a word, and the
    // bracket in Type lets the Find box hit this document through a field other than its name.
    addDocument({{"DocumentName", "Report"}, {"keyword", "Homework,Home"}, {"Flags", "Urgent"}, {"ext", "rtf"},
                 {"Category1", "Work"}, {"Version", "1"}, {"Date", "2024-03-05"}, {"mDate", "2024-03-10"},
                 {"Type", "plan [draft]"}});
    // "Report" stands here in the middle of the name, so a name filter of "Re" must pass this
    // document over. Its created and modified dates are the exact lower bounds of the two date
    // range rows.
    addDocument({{"DocumentName", "My Report"}, {"keyword", "Tax"}, {"Flags", "Done"}, {"ext", "txt"},
                 {"Category1", "Home"}, {"Version", "2"}, {"Date", "2024-01-01"}, {"mDate", "2024-02-01"}});
    // The star, the hash and the apostrophe each occur in this document alone, so a search for one
    // of them that lists more has treated it as a pattern.
    addDocument({{"DocumentName", "Star*Note"}, {"keyword", "a#b"}, {"Category1", "Work"}, {"ext", "rtf"},
                 {"Date", "2024-06-01"}, {"Author", "Tom's"}});
    // Has only a name and a date, which shows that empty fields neither match a filter nor drop
    // the document from the unfiltered list.
    addDocument({{"DocumentName", "[draft] list"}, {"Date", "2023-12-01"}});
}

// Opens the panel with the toolbar button; filterLists goes through the menu instead, so both ways
// in are exercised. Callers add their documents first.
FormNotes *openFilter()
{
    FormNotes *w = openNotebook();
    clickBandButton(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "Search1");
    return w;
}

QString rtf(const QString &text)
{
    // The text goes in unescaped, so callers can pass RTF escapes such as \'c4, but a literal
    // backslash or brace would have to be escaped by the caller. The font table gives
    // contentSearch a code word that must not be found.
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 %1\\par}").arg(text);
}

// Types into the search box, presses its button and returns the names then listed. An empty text
// just clears the box before the search. The caller must already have opened the panel with the
// SearchContent menu item.
QStringList searchContent(FormNotes *w, const QString &text)
{
    typeInto(testing::control<QLineEdit>(w, "txtFind"), text);
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdCntSearch"), Qt::LeftButton);
    return names(w);
}

}  // namespace

// Qt Test runs each _data function before its namesake and then calls the test once per row, so
// every row builds its own sandbox, documents and window.
class tst_FormNotesSearch : public QObject {
    Q_OBJECT

private slots:
    // Month names such as "March 2024" and "Mar" are compared as text, so the default locale is
    // fixed to keep the results the same on a machine set to another language.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Qt Test calls this after every test and every data row, also when a failed check has
    // returned early, so a window left open can't reach the next one. monthWiseList calls it by
    // hand between its two passes.
    void cleanup()
    {
        closeWindows<>();
    }

    void filterPanel_data();
    void filterPanel();
    void filterLists();
    void keywordFilterTakesKeywordsWhole_data();
    void keywordFilterTakesKeywordsWhole();
    void categoryWiseList();
    void monthWiseList();
    void contentSearch_data();
    void contentSearch();
    void contentSearchFollowsEveryWriter();
    void failedSearchLeavesTheList();
};

void tst_FormNotesSearch::filterPanel_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QStringList>("expected");
    // Expected lists run from the oldest created date to the newest, 2023-12-01 to 2024-06-01,
    // which isn't the order in which filterRegister adds the documents.
    const QStringList all{"[draft] list", "My Report", "Report", "Star*Note"};
    QTest::newRow("nothing given") << QVariantMap{} << all;
    QTest::newRow("find") << QVariantMap{{"Text4", "Work"}} << QStringList{"Report", "Star*Note"};
    // "Tax" and "My" alone would both pick My Report. The result equals that of the row before, so
    // a filled Find box makes the other fields count for nothing.
    QTest::newRow("find wins") << QVariantMap{{"Text4", "Work"}, {"cboKeyword", "Tax"}, {"txtFileName", "My"}}
                               << QStringList{"Report", "Star*Note"};
    // Found inside "Homework", so the match is made anywhere in the field and without regard to
    // case.
    QTest::newRow("keyword anywhere") << QVariantMap{{"cboKeyword", "Work"}} << QStringList{"Report"};
    QTest::newRow("name from its start") << QVariantMap{{"txtFileName", "Re"}} << QStringList{"Report"};
    QTest::newRow("keyword and flag") << QVariantMap{{"cboKeyword", "Home"}, {"CmbKFlags", "Urgent"}}
                                      << QStringList{"Report"};
    // "Home" fits Report and "Done" fits My Report, but no document has both: the fields are
    // joined by "and", not "or".
    QTest::newRow("keyword and other flag") << QVariantMap{{"cboKeyword", "Home"}, {"CmbKFlags", "Done"}}
                                            << QStringList{};
    QTest::newRow("file type") << QVariantMap{{"cboFileType", "txt"}} << QStringList{"My Report"};
    QTest::newRow("category and version") << QVariantMap{{"cboCateg", "Work"}, {"CmbVersion", "1"}}
                                          << QStringList{"Report"};
    // Both ends are inclusive: My Report was created on the first day of the range and Report on
    // the last.
    QTest::newRow("created range") << QVariantMap{{"cboDate", "Created"}, {"from", "2024-01-01"}, {"to", "2024-03-05"}}
                                   << QStringList{"My Report", "Report"};
    // The two documents that are given no modified date stay out, even though the range is wide.
    QTest::newRow("modified range") << QVariantMap{{"cboDate", "Modified"}, {"from", "2024-02-01"}, {"to", "2024-12-31"}}
                                    << QStringList{"My Report", "Report"};
    // Reversed bounds are not swapped. Swapped, January to June would list three documents.
    QTest::newRow("from after to") << QVariantMap{{"cboDate", "Created"}, {"from", "2024-06-01"}, {"to", "2024-01-01"}}
                                   << QStringList{};
    // Report comes in through its Type, "plan [draft]". The typed bracket has to be taken
    // literally and must not open a character class.
    QTest::newRow("bracket typed") << QVariantMap{{"Text4", "["}} << QStringList{"[draft] list", "Report"};
    QTest::newRow("star typed") << QVariantMap{{"Text4", "*"}} << QStringList{"Star*Note"};
    QTest::newRow("hash typed") << QVariantMap{{"Text4", "#"}} << QStringList{"Star*Note"};
    QTest::newRow("apostrophe found") << QVariantMap{{"Text4", "Tom's"}} << QStringList{"Star*Note"};
    QTest::newRow("name with bracket") << QVariantMap{{"txtFileName", "[dr"}} << QStringList{"[draft] list"};
}

void tst_FormNotesSearch::filterPanel()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QStringList, expected);
    testing::Sandbox sandbox;
    filterRegister();
    FormNotes *w = openFilter();
    QVERIFY(testing::control<QFrame>(w, "SSPanel1")->isVisible());
    auto *SSPanel1 = testing::control<QFrame>(w, "SSPanel1");
    auto *Notes = testing::control<QTabBar>(w, "Notes");
    auto *grid1 = testing::control<ui::FlexGrid>(w, "grid1");
    QVERIFY(SSPanel1 && Notes && grid1);
    QVERIFY(!Notes->isVisible());
    // QVariantMap iterates in key order, so "cboDate" comes before "from" and "to" and the kind of
    // date is chosen before the dates are set. Any key other than those two must name a combo box
    // or line edit of the window, since the last branch uses what it finds unchecked.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (it.key() == "from")
            testing::control<ui::DateBox>(w, "dtpDate1")->setValue(QDate::fromString(it.value().toString(), Qt::ISODate));
        else if (it.key() == "to")
            testing::control<ui::DateBox>(w, "dtpDate2")->setValue(QDate::fromString(it.value().toString(), Qt::ISODate));
        else if (auto *box = w->findChild<QComboBox *>(it.key()))
            typeInto(box, it.value().toString());
        else
            typeInto(w->findChild<QLineEdit *>(it.key()), it.value().toString());
    }
    QTest::mouseClick(testing::control<QPushButton>(w, "cmdFilter"), Qt::LeftButton);
    QCOMPARE(names(w), expected);
    // An empty result or a reversed range is no reason for a message: the grid is simply left
    // without documents.
    QVERIFY(sandbox.prompts.asked.isEmpty());
    // The heading of the created date differs between a Find search and a filter by fields, and
    // both texts are compared letter for letter.
    const bool byFind = fields.contains("Text4");
    QCOMPARE(grid1->TextMatrix(0, grid1->ColIndex("Date")), byFind ? QStringLiteral("Date Crr.")
                                                                          : QStringLiteral("Date Cr."));
    QCOMPARE(grid1->TextMatrix(0, grid1->ColIndex("SerialNo")), QStringLiteral("Serail no"));

    // Closed, the panel gives the list back whole.
    QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand3"), Qt::LeftButton);
    QVERIFY(!SSPanel1->isVisible());
    QVERIFY(Notes->isVisible());
    // All four documents are back, whatever the filter had left, and the tabs hidden by the panel
    // show again.
    QCOMPARE(names(w).size(), 4);
}

void tst_FormNotesSearch::filterLists()
{
    testing::Sandbox sandbox;
    addDocument({{"DocumentName", "a"}, {"keyword", "home, tax"}, {"ext", "rtf"}, {"Category1", "Work"}});
    addDocument({{"DocumentName", "b"}, {"keyword", "Tax,tax,home"}, {"ext", "RTF"}, {"Category1", "Work"},
                 {"Flags", "Urgent"}, {"Version", "2"}});
    FormNotes *w = openNotebook();
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    auto *cboKeyword = testing::control<QComboBox>(w, "cboKeyword");
    auto *cboFileType = testing::control<QComboBox>(w, "cboFileType");
    auto *cboCateg = testing::control<QComboBox>(w, "cboCateg");
    auto *dtpDate1 = testing::control<ui::DateBox>(w, "dtpDate1");
    auto *txtFileName = testing::control<QLineEdit>(w, "txtFileName");
    auto *Text4 = testing::control<QLineEdit>(w, "Text4");
    QVERIFY(SSActiveToolBars1 && cboKeyword && cboFileType && cboCateg && dtpDate1 && txtFileName && Text4);
    chooseMenuItem(SSActiveToolBars1, "Menu", "Filter1");
    QVERIFY(testing::control<QFrame>(w, "SSPanel1")->isVisible());
    const auto items = [](QComboBox *box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    };
    // Keywords are split at commas and kept exactly as written, in the order first met. " tax",
    // "Tax" and "tax" differ by a space or a capital and so are three entries, while the second
    // "home" is an exact repeat and is dropped.
    QCOMPARE(items(cboKeyword), (QStringList{"All", "home", " tax", "Tax", "tax"}));
    QCOMPARE(cboKeyword->currentText(), QStringLiteral("All"));
    // File types also differ by case. This list has no "All" entry, so an empty box is what stands
    // for no choice.
    QCOMPARE(items(cboFileType), (QStringList{"rtf", "RTF"}));
    QCOMPARE(cboFileType->currentText(), QString());
    QCOMPARE(items(cboCateg), (QStringList{"All", "Work"}));
    // The first document has no flag and adds no blank entry to the list.
    QCOMPARE(items(testing::control<QComboBox>(w, "CmbKFlags")), (QStringList{"All", "Urgent"}));
    QCOMPARE(items(testing::control<QComboBox>(w, "CmbVersion")), (QStringList{"All", "2"}));
    // The date boxes stay hidden until a kind of date is chosen.
    QVERIFY(!dtpDate1->isVisible());
    testing::control<QComboBox>(w, "cboDate")->setCurrentText("Modified");
    QVERIFY(dtpDate1->isVisible() && testing::control<ui::DateBox>(w, "dtpDate2")->isVisible());

    // An apostrophe typed in the category and name boxes shows as a backquote; the
    // Find box keeps it.
    typeInto(cboCateg, "Tom's");
    QCOMPARE(cboCateg->currentText(), QStringLiteral("Tom`s"));
    typeInto(txtFileName, "it's");
    QCOMPARE(txtFileName->text(), QStringLiteral("it`s"));
    typeInto(Text4, "it's");
    QCOMPARE(Text4->text(), QStringLiteral("it's"));

    // Refilled, the boxes start again: File Type empty, the others at "All".
    typeInto(cboFileType, "rtf");
    chooseMenuItem(SSActiveToolBars1, "Menu", "Filter1");
    QCOMPARE(cboFileType->currentText(), QString());
    QCOMPARE(cboCateg->currentText(), QStringLiteral("All"));
    // Refilling resets the combo boxes but leaves the text in the Find box alone.
    QCOMPARE(Text4->text(), QStringLiteral("it's"));
}

// Keywords that hold commas (stored quoted, their quotes doubled) are offered and found
// whole; a typed text is still found anywhere in the field.
void tst_FormNotesSearch::keywordFilterTakesKeywordsWhole_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QStringList>("expected");
    // Larder holds "milk,eggs" as two keywords without the space, so it must not be found by the
    // single keyword "milk, eggs".
    QTest::newRow("with a comma") << "milk, eggs" << true << QStringList{"Shopping"};
    QTest::newRow("with a comma and quotes") << "say \"hi\", ok" << true << QStringList{"Greeting"};
    // "eggs" is offered because Larder lists it separately, yet Shopping is found too, as its
    // quoted keyword contains the word.
    QTest::newRow("of an older list") << "eggs" << true << QStringList{"Shopping", "Larder"};
    // The field stores say ""hi"" with doubled quotes, so the typed text isn't there letter for
    // letter. The filter has to allow for the doubling to find it.
    QTest::newRow("part typed") << "say \"hi\"" << false << QStringList{"Greeting"};
}

void tst_FormNotesSearch::keywordFilterTakesKeywordsWhole()
{
    QFETCH(QString, keyword);
    QFETCH(bool, picked);
    QFETCH(QStringList, expected);
    testing::Sandbox sandbox;
    addDocument({{"DocumentName", "Shopping"}, {"keyword", "\"milk, eggs\",bread"}, {"Date", "2024-01-01"}});
    addDocument({{"DocumentName", "Larder"}, {"keyword", "milk,eggs"}, {"Date", "2024-01-02"}});
    addDocument({{"DocumentName", "Greeting"}, {"keyword", "\"say \"\"hi\"\", ok\""}, {"Date", "2024-01-03"}});
    FormNotes *w = openFilter();
    auto *cboKeyword = testing::control<QComboBox>(w, "cboKeyword");
    QVERIFY(cboKeyword);
    QStringList offered;
    for (int i = 0; i < cboKeyword->count(); ++i)
        offered << cboKeyword->itemText(i);
    // The comma inside quotes doesn't split: Shopping gives "milk, eggs" and "bread", Larder then
    // adds "milk" and "eggs" as separate words, and Greeting's doubled quotes come out single.
    QCOMPARE(offered, (QStringList{"All", "milk, eggs", "bread", "milk", "eggs", "say \"hi\", ok"}));
    // Picking an entry and typing text are separate paths through the combo box, and both must
    // lead to the right documents.
    if (picked)
        testing::pickWithTheMouse(cboKeyword, keyword);
    else
        typeInto(cboKeyword, keyword);
    QTest::mouseClick(testing::control<QPushButton>(w, "cmdFilter"), Qt::LeftButton);
    QCOMPARE(names(w), expected);
}

void tst_FormNotesSearch::categoryWiseList()
{
    testing::Sandbox sandbox;
    // A has no category, B and C differ only by outer spaces, D and E only by case, and F is the
    // one document given no date.
    addDocument({{"DocumentName", "A"}, {"Date", "2024-01-01"}, {"Path", "/x/a.rtf"}});
    addDocument({{"DocumentName", "B"}, {"Category1", " Home"}, {"Date", "2024-01-02"}});
    addDocument({{"DocumentName", "C"}, {"Category1", "Home "}, {"Date", "2024-01-03"}});
    addDocument({{"DocumentName", "D"}, {"Category1", "work"}, {"Date", "2024-01-04"}});
    addDocument({{"DocumentName", "E"}, {"Category1", "Work"}, {"Date", "2024-09-29"}});
    addDocument({{"DocumentName", "F"}, {"Category1", "Zed"}});
    FormNotes *w = openNotebook();
    auto *Lblpath = testing::control<QLabel>(w, "Lblpath");
    QVERIFY(Lblpath);
    auto *SSActiveTabs1 = testing::control<QTabBar>(w, "SSActiveTabs1");
    QVERIFY(SSActiveTabs1);
    testing::control<QPushButton>(w, "CmdExp")->click();  // wide, as the outline is read
    clickTab(SSActiveTabs1, "Category");
    ui::FlexGrid *g = testing::control<ui::FlexGrid>(w, "grid1");
    // The grouping trims spaces but respects case: " Home" and "Home " share the group "Home",
    // while "work" and "Work" get one each. The document rows keep their category untrimmed. Four
    // groups and five documents make nine rows; F is missing here.
    QCOMPARE(column(g, "Category1"), (QStringList{"", "", "Home", " Home", "Home ", "work", "work", "Work", "Work"}));
    QCOMPARE(names(w), (QStringList{"", "A", "", "B", "C", "", "D", "", "E"}));
    // Row 0 is the heading, so the groups of the list above stand in rows 1, 3, 6 and 8, and every
    // one starts out collapsed.
    for (const int group : {1, 3, 6, 8}) {
        QVERIFY(g->IsSubtotal(group));
        QCOMPARE(g->RowOutlineLevel(group), 1);
        QVERIFY(g->IsCollapsed(group));
        QCOMPARE(g->CellBackColor(group, 0), ui::OleColor(0xC8DDC1));
    }
    // Row 4 is document B, hidden because its group in row 3 is collapsed.
    QVERIFY(g->isRowHidden(4));
    QCOMPARE(g->TextMatrix(0, g->ColIndex("Category1")), QStringLiteral("Category"));
    QCOMPARE(g->TextMatrix(0, g->ColIndex("mDate")), QStringLiteral("Mod. Date"));
    // Row 9 is document E, whose date 2024-09-29 shows with a two-digit year first.
    QCOMPARE(g->TextMatrix(9, g->ColIndex("Date")), QStringLiteral("24-09-29"));
    QVERIFY(g->ColHidden(g->ColIndex("id")));

    // A group row shows no document; the keypad's plus opens its group, minus closes it.
    const QString shown = Lblpath->text();
    clickRow(g, 3, g->ColIndex("Category1"));
    // Clicking a group row must leave the path label as it was, neither emptied nor changed to
    // another document's path.
    QCOMPARE(Lblpath->text(), shown);
    QTest::keyClick(g, Qt::Key_Plus, Qt::KeypadModifier);
    QVERIFY(!g->IsCollapsed(3));
    QVERIFY(!g->isRowHidden(4));
    QTest::keyClick(g, Qt::Key_Minus, Qt::KeypadModifier);
    QVERIFY(g->IsCollapsed(3));

    // "Category Wise" gives the same list; "All" the plain one again.
    clickTab(SSActiveTabs1, "All");
    // The plain list has all six documents, F included, and no group rows. The button below brings
    // back the nine rows.
    QCOMPARE(names(w).size(), 6);
    QTest::mouseClick(testing::control<QPushButton>(w, "Command2"), Qt::LeftButton);
    QCOMPARE(names(w).size(), 9);
}

void tst_FormNotesSearch::monthWiseList()
{
    testing::Sandbox sandbox;
    addDocument({{"DocumentName", "P"}, {"mDate", "2024-03-10"}, {"Date", "2024-03-05"}, {"Category1", "Home"}});
    addDocument({{"DocumentName", "Q"}, {"mDate", "2023-03-05"}, {"Date", "2023-03-01"}});
    // Created in February but modified in March, so its place under "March 2024" shows that the
    // modified date decides the group.
    addDocument({{"DocumentName", "R"}, {"mDate", "2024-03-01"}, {"Date", "2024-02-01"}});
    addDocument({{"DocumentName", "S"}, {"mDate", "2024-01-15"}, {"Date", "2024-01-01"}});
    // Without a modified date T belongs to no month, and it is absent from the list below.
    addDocument({{"DocumentName", "T"}, {"Date", "2024-01-01"}});
    // The documents are added once and serve both passes. The setting is written before the window
    // opens, and the window is closed at the end of each pass so that the next one opens a new
    // window under the other setting.
    for (const bool national : {true, false}) {
        QVERIFY(db::execute(db::openUserDatabase()->sql(), "update ov_setup set national = ?", {national ? -1 : 0}));
        FormNotes *w = openNotebook();
        clickTab(testing::control<QTabBar>(w, "SSActiveTabs1"), "Dt Modi");
        ui::FlexGrid *g = testing::control<ui::FlexGrid>(w, "grid1");
        // Months run newest first, and the year counts: March 2024 and March 2023 are separate
        // groups. Within a month the later change leads, so P of the 10th stands before R of the
        // 1st.
        QCOMPARE(column(g, "MONTH"), (QStringList{"March 2024", "", "", "January 2024", "", "March 2023", ""}));
        QCOMPARE(names(w), (QStringList{"", "P", "R", "", "S", "", "Q"}));
        // Row 2 is P, created on 2024-03-05: the day comes first with the national setting on and
        // the month first with it off.
        QCOMPARE(g->TextMatrix(2, g->ColIndex("Date")), national ? QStringLiteral("05 Mar-2024")
                                                                 : QStringLiteral("Mar 05-2024"));
        QCOMPARE(g->TextMatrix(0, g->ColIndex("MONTH")), QStringLiteral("Modified Date"));
        QCOMPARE(g->TextMatrix(0, g->ColIndex("Category1")), QStringLiteral("Category"));
        QCOMPARE(g->TextMatrix(2, g->ColIndex("Category1")), QStringLiteral("Home"));
        QVERIFY(g->ColHidden(g->ColIndex("Type")));
        QVERIFY(g->IsCollapsed(1) && g->IsCollapsed(4) && g->IsCollapsed(6));
        w->close();
        cleanup();
    }
}

void tst_FormNotesSearch::contentSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("a word") << "garden" << QStringList{"Alpha"};
    // "fonttbl" and "par" stand in Alpha's stored RTF only as codes, so the search must look at
    // the readable text and not the raw field.
    QTest::newRow("rtf codes only") << "fonttbl" << QStringList{};
    QTest::newRow("a control word") << "par" << QStringList{};
    QTest::newRow("apostrophe") << "Tom's" << QStringList{"Alpha"};
    // Alpha stores the letter as the escape \'c4, a capital "Ä". Finding it takes decoding the
    // escape and ignoring case outside ASCII as well.
    QTest::newRow("case beyond ascii") << "ärger" << QStringList{"Alpha"};
    // Very short texts must work too: "TA" is found inside "beta", and the next row gets by with a
    // single letter.
    QTest::newRow("two letters") << "TA" << QStringList{"Beta"};
    QTest::newRow("one letter") << "ä" << QStringList{"Alpha"};
    // An empty search lists the documents that have content, so Gamma, which is given none, stays
    // out.
    QTest::newRow("empty") << "" << QStringList{"Alpha", "Beta"};
    QTest::newRow("quote") << "\"" << QStringList{"Beta"};
    // Taken as wildcards this would match nearly any text with an "a" in it. Taken literally it
    // occurs nowhere.
    QTest::newRow("wildcards") << "*a?" << QStringList{};
}

void tst_FormNotesSearch::contentSearch()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    testing::Sandbox sandbox;
    addDocument({{"DocumentName", "Alpha"}, {"content", rtf("The \\'c4rger of Tom's garden")}});
    // Content that isn't RTF at all must be searchable as it stands.
    addDocument({{"DocumentName", "Beta"}, {"content", "plain beta words \"quoted\""}});
    addDocument({{"DocumentName", "Gamma"}});
    FormNotes *w = openNotebook();
    auto *grid1 = testing::control<ui::FlexGrid>(w, "grid1");
    QVERIFY(grid1);
    chooseMenuItem(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "SearchM", "SearchContent");
    QVERIFY(testing::control<QFrame>(w, "FrmSearch")->isVisible());
    QCOMPARE(searchContent(w, text), expected);
    QCOMPARE(grid1->TextMatrix(0, grid1->ColIndex("DocumentName")), QStringLiteral("Document Name"));
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

void tst_FormNotesSearch::contentSearchFollowsEveryWriter()
{
    testing::Sandbox sandbox;
    const QString folder = platform::services().paths().driveC() + "/Notes";
    QDir().mkpath(folder);
    QTextDocument doc;
    doc.setPlainText("first words");
    // The document needs a real file as well as its content in the table, because it is edited and
    // saved through the window further down.
    richtext::saveRtfFile(folder + "/one.rtf", doc);
    addDocument({{"DocumentName", "One"}, {"Path", folder + "/one.rtf"}, {"DocType", "Notes"}, {"content", rtf("first words")}});
    addDocument({{"DocumentName", "Two"}, {"content", rtf("second words")}});
    FormNotes *w = openNotebook();
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    auto *rtfText = testing::control<QTextEdit>(w, "rtfText");
    QVERIFY(SSActiveToolBars1 && rtfText);
    chooseMenuItem(SSActiveToolBars1, "SearchM", "SearchContent");
    QCOMPARE(searchContent(w, "words"), (QStringList{"One", "Two"}));

    // Saved in place: the new word is found at once.
    clickTab(testing::control<QTabBar>(w, "SSActiveTabs1"), "All");
    clickRow(testing::control<ui::FlexGrid>(w, "grid1"), 1);
    chooseMenuItem(SSActiveToolBars1, "GridMenu", "New");
    QTextCursor c = rtfText->textCursor();
    // With the cursor at the end the new word is appended, and the leading space keeps it apart
    // from "words".
    c.movePosition(QTextCursor::End);
    rtfText->setTextCursor(c);
    QTest::keyClicks(rtfText, " zebra");
    QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand1"), Qt::LeftButton);
    QCOMPARE(searchContent(w, "zebra"), QStringList{"One"});

    // Another program's change and a deletion count too.
    auto database = db::openUserDatabase();
    // Written straight to the table, past the window, so the search can't rely on the window's own
    // saving to learn of the change.
    QVERIFY(db::execute(database->sql(), "update ov_notesdairy1 set content = ? where DocumentName = 'Two'",
                        {rtf("giraffe")}));
    QCOMPARE(searchContent(w, "giraffe"), QStringList{"Two"});
    // The replaced text must be gone from the search as well, not just the new text added.
    QCOMPARE(searchContent(w, "second"), QStringList{});
    QVERIFY(db::execute(database->sql(), "delete from ov_notesdairy1 where DocumentName = 'One'"));
    // One is deleted and Two now reads "giraffe", so a hit here could only come from stale search
    // data.
    QCOMPARE(searchContent(w, "words"), QStringList{});
    QCOMPARE(searchContent(w, ""), QStringList{"Two"});
}

void tst_FormNotesSearch::failedSearchLeavesTheList()
{
    testing::Sandbox sandbox;
    addDocument({{"DocumentName", "One"}, {"content", rtf("first words")}});
    addDocument({{"DocumentName", "Two"}, {"content", rtf("second words")}});
    FormNotes *w = openNotebook();
    chooseMenuItem(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "SearchM", "SearchContent");
    // Narrowing the list to Two first makes the later check telling: a search that worked would
    // show One, a cleared grid nothing, and a reset one both.
    QCOMPARE(searchContent(w, "second"), QStringList{"Two"});
    // The index is gone from under the window: said, and the list stays.
    auto database = db::openUserDatabase();
    QVERIFY(db::execute(database->sql(), "drop table ov_notescontent"));
    QCOMPARE(searchContent(w, "first"), QStringList{"Two"});
    // One failed search gives exactly one message, and the panel stays open for another try.
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(testing::control<QFrame>(w, "FrmSearch")->isVisible());
}

// Supplies main() for this test program. The .moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(tst_FormNotesSearch)
#include "tst_FormNotesSearch.moc"
