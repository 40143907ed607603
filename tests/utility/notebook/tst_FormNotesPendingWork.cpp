// Work typed into the notebook and not saved yet, in the shown document's text or in
// the property panel: every control that reloads the list or switches the document asks
// about it first, Cancel keeps nothing of it for a later Save, and the boxes keep what
// was typed. Each case is checked again in a window opened anew on the same folder.
#include "notebookFixture.h"

#include "common/richtext/RtfFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace notebookfixture;
using utility::FormNotes;
using Answer = platform::Prompts::Answer;

// Lets Answer travel inside a QVariant, which addColumn<Answer>() and QFETCH(Answer, ...) need for
// the data tables. The macro has to stand at global scope, ahead of the anonymous namespace,
// because addAnswers() below already uses the type.
Q_DECLARE_METATYPE(platform::Prompts::Answer)

namespace {

// The path is asked from the platform services on every call and not cached, so it follows
// whatever drive C they report at that moment.
QString folder()
{
    return platform::services().paths().driveC() + QStringLiteral("/Notes");
}

// The one place that builds a note's path. The file, its register row and the later checks share
// this string, so a test can compare the stored Path with note("Alpha") exactly.
QString note(const QString &name)
{
    return folder() + QLatin1Char('/') + name + QStringLiteral(".rtf");
}

// Alpha, Bravo and Tango, each a note holding "<name> text"; Tango files under Work,
// the others under Home.
void addNotes()
{
    // The folder has to exist before the first file is written; mkpath also succeeds when it is
    // already there.
    QDir().mkpath(folder());
    for (const QString &name : {QStringLiteral("Alpha"), QStringLiteral("Bravo"), QStringLiteral("Tango")}) {
        QTextDocument doc;
        doc.setPlainText(name + QStringLiteral(" text"));
        richtext::saveRtfFile(note(name), doc);
        // The row is seeded so that a save leaves traces: "content" starts as "(none)" and "mDate"
        // holds an old day. A test can then tell a stored change from a discarded one by the
        // register alone, without looking at the window.
        addDocument({{"DocumentName", name},
                     {"ext", "rtf"},
                     {"Path", note(name)},
                     {"DocType", "Notes"},
                     {"Category1", name == QLatin1String("Tango") ? "Work" : "Home"},
                     {"Author", "Ann"},
                     {"Version", "1"},
                     {"Date", "2024-03-05"},
                     {"mDate", "2024-03-06"},
                     {"content", "(none)"}});
    }
}

// The text of a note as its file holds it.
QString fileText(const QString &name)
{
    // Reads the disk through a document of its own, so the result does not depend on what the
    // editor shows. A file that can't be loaded yields a marker text instead of an empty string,
    // which makes a failed comparison say why.
    QTextDocument doc;
    if (!richtext::loadRtfFile(note(name), &doc))
        return QStringLiteral("(unreadable)");
    return doc.toPlainText();
}

QString registerField(const QString &name, const QString &fieldName)
{
    // The name is bound as a parameter and the whole row fetched, with the field picked from it
    // afterwards. A missing row gives "(no row)", which can't be mistaken for an empty field.
    const auto row = db::firstRow(db::openUserDatabase()->sql(),
                                  QStringLiteral("select * from ov_notesdairy1 where \"DocumentName\" = ?"), {name});
    return row ? row->value(fieldName).toString() : QStringLiteral("(no row)");
}

void showDocument(FormNotes *w, const QString &name)
{
    // indexOf counts data rows from 0 while clickRow takes a grid row, hence the fixed rows on
    // top: with one header row, the second listed name has index 1 and is clicked at row 2. The
    // name must be in the list as currently filtered, since an absent one gives -1 and the click
    // would land on a header row.
    auto *grid1 = testing::control<ui::FlexGrid>(w, "grid1");
    clickRow(grid1, int(column(grid1, "DocumentName").indexOf(name)) + grid1->FixedRows());
}

void typeAtEnd(QTextEdit *edit, const QString &text)
{
    // The viewport is what receives a text edit's mouse events. The click gives the editor the
    // focus but puts the cursor near the start of the text, so Ctrl+End has to follow before the
    // typing.
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

void typeOver(QLineEdit *box, const QString &text)
{
    // Ctrl+A selects the old value so that the first key replaces it. Real key events are used
    // because setText() would not emit QLineEdit::textEdited, the signal for a user's typing.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// Edit Document from the Edit tool's menu.
void editDocument(FormNotes *w)
{
    clickArrow(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "Edit");
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    // The command is found by its menu id, which is "New" here although the entry puts the shown
    // document into edit mode.
    clickMenuItem(SSActiveToolBars1, "GridMenu", "New");
}

void editProperties(FormNotes *w)
{
    // A document must have been chosen beforehand, because the Edit button works on whatever the
    // panel currently shows.
    clickTab(testing::control<QTabBar>(w, "SSActiveTabs2"), "Properties");
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdEdit"), Qt::LeftButton);
}

// An item of the list's pop-up menu, the "..." button's.
void listMenu(FormNotes *w, const QString &id)
{
    // The button has to be pressed first: it opens the menu in which the next call clicks the
    // item.
    QTest::mouseClick(testing::control<QPushButton>(w, "cmdPopup"), Qt::LeftButton);
    clickMenuItem(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "Menu", id);
}

// A way that reloads the list or switches the document, used as the user does.
void use(FormNotes *w, const QString &way)
{
    // The way strings come from the data tables and must match one branch here. For "sort ", the
    // rest of the string is the menu id, so "sort StbyCat" clicks StbyCat. F4 goes to the widget
    // that has the focus, as a real key press would. A failed check in this helper returns only
    // from the helper; the calling test is marked failed but runs on.
    auto *Notes = testing::control<QTabBar>(w, "Notes");
    ui::ToolBars *bar = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    if (way == "Simple")
        clickBandButton(bar, "ID_Simple");
    else if (way == "letter All")
        clickTab(Notes, "All");
    else if (way == "letter B")
        clickTab(Notes, "B");
    else if (way == "letter T")
        clickTab(Notes, "T");
    else if (way == "Search")
        clickBandButton(bar, "Search1");
    else if (way == "content Search")
        QTest::mouseClick(testing::control<QPushButton>(w, "CmdCntSearch"), Qt::LeftButton);
    else if (way.startsWith("sort "))
        listMenu(w, way.mid(5));
    else if (way == "F4")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    else if (way == "List View")
        clickTab(testing::control<QTabBar>(w, "ssTab1"), "List View");
    else if (way == "Filter") {
        // Filtering takes two steps, opening the panel and then applying it. The callers expect
        // one question over both steps together.
        listMenu(w, "Filter1");
        QVERIFY(testing::control<QFrame>(w, "SSPanel1")->isVisible());
        QTest::mouseClick(testing::control<QPushButton>(w, "cmdFilter"), Qt::LeftButton);
    } else if (way == "row")
        showDocument(w, "Bravo");
    else if (way == "type tab")
        clickTab(testing::control<QTabBar>(w, "SSActiveTabs3"), "Notes");
    else if (way == "Contents")
        clickTab(testing::control<QTabBar>(w, "SSActiveTabs2"), "Contents");
    else if (way == "<>")
        QTest::mouseClick(testing::control<QPushButton>(w, "CmdExp"), Qt::LeftButton);
    else if (way == "Edit Document")
        editDocument(w);
    else
        QFAIL(qPrintable("no way " + way));
}

// Alpha and Bravo on the desktop, registered, for the Folder View.
void addDesktopNotes()
{
    // These files lie outside folder(), so note() and fileText() do not reach them; the register
    // rows carry the desktop path instead.
    const QString desktop = QDir::homePath() + QStringLiteral("/Desktop");
    QDir().mkpath(desktop);
    for (const QString &name : {QStringLiteral("Alpha"), QStringLiteral("Bravo")}) {
        QTextDocument doc;
        doc.setPlainText(name + QStringLiteral(" text"));
        const QString path = desktop + QLatin1Char('/') + name + QStringLiteral(".rtf");
        richtext::saveRtfFile(path, doc);
        addDocument({{"DocumentName", name}, {"ext", "rtf"}, {"Path", path}, {"DocType", "Notes"}, {"Author", "Ann"}});
    }
}

void clickNode(FormNotes *w, const QString &text)
{
    // Walks the whole tree and clicks the first item whose first column equals the text, so names
    // must be unique among the nodes. The function returns straight after the click, so the
    // iterator is not advanced over a tree that the click's handlers may have changed.
    auto *tvwdb = testing::control<QTreeWidget>(w, "tvwdb");
    for (QTreeWidgetItemIterator it(tvwdb); *it; ++it)
        if ((*it)->text(0) == text) {
            // visualItemRect() is in viewport coordinates, so the item must be scrolled into view
            // before its centre can be clicked.
            tvwdb->scrollToItem(*it);
            QTest::mouseClick(tvwdb->viewport(), Qt::LeftButton, {}, tvwdb->visualItemRect(*it).center());
            return;
        }
    QFAIL(qPrintable("no node " + text));
}

void addAnswers()
{
    // Added after "way" in both tables, so each row has to stream the way first and the answer
    // second.
    QTest::addColumn<Answer>("answer");
}

}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot of the same name
// ending in _data. The cases follow one pattern: seed files and register, work in a first window,
// close it, then check files, register and a second window. No state passes between them through
// members.
class tst_FormNotesPendingWork : public QObject {
    Q_OBJECT

private slots:
    // Fixes the default locale, so that text formatted through it does not vary with the machine
    // running the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs after every case and every data row, also when a failed check has left the test early
    // with its window still open.
    void cleanup() { closeWindows(); }

    void typedTextIsAskedAbout_data();
    void typedTextIsAskedAbout();
    void typedPropertiesAreAskedAbout_data();
    void typedPropertiesAreAskedAbout();
    void treeRowIsAskedAbout();
    void typedListCellsAreAskedAbout();
    void cancelledWorkIsNotSavedLater_data();
    void cancelledWorkIsNotSavedLater();
    void flagsKeepWhatWasTyped_data();
    void flagsKeepWhatWasTyped();
};

void tst_FormNotesPendingWork::typedTextIsAskedAbout_data()
{
    QTest::addColumn<QString>("way");
    addAnswers();
    // Ten ways with three answers each make 30 rows, named like "letter T, save". Each string has
    // to be known to use().
    for (const char *way : {"Simple", "letter All", "letter T", "content Search", "sort StDocname", "sort StbyCat",
                            "sort StDatewise", "F4", "List View", "Filter"})
        for (auto [answer, name] : {std::pair{Answer::Cancel, "stay"}, {Answer::Yes, "save"}, {Answer::No, "discard"}})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(way), QLatin1String(name))))
                << QString::fromLatin1(way) << answer;
}

// Edit Alpha in place, type, use the way: the question comes first. Stay keeps the
// typing in edit mode for the Save button; Save writes it; Discard writes nothing.
void tst_FormNotesPendingWork::typedTextIsAskedAbout()
{
    QFETCH(QString, way);
    QFETCH(Answer, answer);
    // Answers are queued in the sandbox's prompts and the questions put are collected in "asked".
    // It stands before the notes and the windows and lives until the end of the test, so the count
    // also covers what happens when the window closes.
    testing::Sandbox sandbox;
    addNotes();
    FormNotes *w = openNotebook();
    // The content search has a panel of its own, opened before any editing so that the later click
    // on its button is the only step under test.
    if (way == "content Search") {
        clickArrow(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "Search1");
        clickMenuItem(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "SearchM", "SearchContent");
        QVERIFY(testing::control<QFrame>(w, "FrmSearch")->isVisible());
    }
    // Going to Bravo first makes the click on Alpha a real change of row, whichever row the window
    // started on.
    showDocument(w, "Bravo");
    showDocument(w, "Alpha");
    editDocument(w);
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("Edit Mode"));
    typeAtEnd(testing::control<QTextEdit>(w, "rtfText"), " typed");
    // The answer must be waiting before the way is used, because the question is put and answered
    // while that click is being handled.
    sandbox.prompts.answers.enqueue(answer);
    use(w, way);
    // Exactly one: a way that does not ask fails here, and so does one that asks again while it
    // reloads the list.
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QCOMPARE(sandbox.prompts.asked.first().text, QStringLiteral("Save the changes to \"Alpha.rtf\"?"));
    switch (answer) {
    case Answer::Cancel:
        QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("Edit Mode"));
        QCOMPARE(testing::control<QTextEdit>(w, "rtfText")->toPlainText(), QStringLiteral("Alpha text typed"));
        QVERIFY(!testing::control<QTextEdit>(w, "rtfText")->isReadOnly());
        // Staying must not write anything by itself; the file changes only with the Save button
        // pressed next, which also proves that the kept typing can still be stored.
        QCOMPARE(fileText("Alpha"), QStringLiteral("Alpha text"));
        QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand1"), Qt::LeftButton);
        break;
    case Answer::Yes:
        // Only the mode is checked here, since the way may have brought up another document. What
        // was written is checked in the second window.
        QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
        break;
    default:
        QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
        // Looks for the absence of the typing and not for Alpha's text, because another document
        // may be shown by now.
        QVERIFY(!testing::control<QTextEdit>(w, "rtfText")->toPlainText().contains("typed"));
        break;
    }
    QVERIFY(testing::control<QTextEdit>(w, "rtfText")->isReadOnly());
    // Closing with nothing pending must go through without a further question, so the count stays
    // at one.
    QVERIFY(w->close());
    QCOMPARE(sandbox.prompts.asked.size(), 1);

    w = openNotebook();
    showDocument(w, "Bravo");
    showDocument(w, "Alpha");
    // True for Cancel as well as Yes, because the Cancel branch pressed the Save button
    // afterwards.
    const bool saved = answer != Answer::No;
    QCOMPARE(testing::control<QTextEdit>(w, "rtfText")->toPlainText(), saved ? QStringLiteral("Alpha text typed") : QStringLiteral("Alpha text"));
    QCOMPARE(fileText("Alpha"), saved ? QStringLiteral("Alpha text typed") : QStringLiteral("Alpha text"));
    // The seeded "content" is "(none)", so "typed" can be found there only if the save updated the
    // register along with the file.
    QCOMPARE(registerField("Alpha", "content").contains("typed"), saved);
    QCOMPARE(registerField("Alpha", "mDate"), saved ? QStringLiteral("2026-12-16") : QStringLiteral("2024-03-06"));
    // Catches typing that was written to the document being switched to instead of the one that
    // was edited.
    for (const char *other : {"Bravo", "Tango"})
        QCOMPARE(fileText(other), QLatin1String(other) + QStringLiteral(" text"));
}

void tst_FormNotesPendingWork::typedPropertiesAreAskedAbout_data()
{
    QTest::addColumn<QString>("way");
    addAnswers();
    // Eleven ways with three answers each, 33 rows. Unlike the text's table it includes moves
    // within the same document, such as "Contents" and "Edit Document", since they too leave the
    // panel being edited.
    for (const char *way : {"row", "type tab", "letter B", "Contents", "<>", "Edit Document", "Search", "sort StbyCat",
                            "sort StDatewise", "F4", "Simple"})
        for (auto [answer, name] : {std::pair{Answer::Cancel, "stay"}, {Answer::Yes, "save"}, {Answer::No, "discard"}})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(way), QLatin1String(name))))
                << QString::fromLatin1(way) << answer;
}

// Properties of Alpha, Edit, a new author, then the way. Whatever the answer, the panel
// never stands in "Edit Mode" over another document's values.
void tst_FormNotesPendingWork::typedPropertiesAreAskedAbout()
{
    QFETCH(QString, way);
    QFETCH(Answer, answer);
    testing::Sandbox sandbox;
    addNotes();
    FormNotes *w = openNotebook();
    showDocument(w, "Alpha");
    editProperties(w);
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("Edit Mode"));
    typeOver(testing::control<QLineEdit>(w, "TxtAuthor"), "Zoe");
    sandbox.prompts.answers.enqueue(answer);
    use(w, way);
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    // The wording differs from the question about the text, so this also proves that the panel's
    // pending work was noticed and not the document's.
    QCOMPARE(sandbox.prompts.asked.first().text, QStringLiteral("Save the changes to the document's properties?"));
    if (answer == Answer::Cancel) {
        QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("Edit Mode"));
        QVERIFY(testing::control<QFrame>(w, "Frame3")->isVisible());
        // The name and the author are checked together: with the way "row" the user clicked Bravo,
        // yet the panel must still belong to Alpha.
        QCOMPARE(testing::control<QLineEdit>(w, "LblDocName")->text(), QStringLiteral("Alpha.rtf"));
        QCOMPARE(testing::control<QLineEdit>(w, "TxtAuthor")->text(), QStringLiteral("Zoe"));
        QCOMPARE(registerField("Alpha", "Author"), QStringLiteral("Ann"));
        QTest::mouseClick(testing::control<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    }
    QVERIFY(!testing::control<QPushButton>(w, "CmdSave")->isVisible());
    // CmdEdit is tested with isHidden(), which looks at the button's own state, because
    // isVisible() is false whenever the surrounding panel is hidden, and some ways leave the
    // panel.
    QVERIFY(!testing::control<QPushButton>(w, "CmdEdit")->isHidden() && testing::control<QPushButton>(w, "CmdEdit")->isEnabled());
    // "Edit Mode" is the text's own when the way was to edit the document.
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), way == "Edit Document" && answer != Answer::Cancel ? QStringLiteral("Edit Mode")
                                                                                    : QStringLiteral("View Mode"));
    // Applies only while the panel is still on show; whichever document it holds by then, its
    // boxes must be locked again.
    if (testing::control<QFrame>(w, "Frame3")->isVisible())
        QVERIFY(testing::control<QLineEdit>(w, "TxtAuthor")->isReadOnly());
    // After Yes or No this way goes on into editing the text, so that edit mode is left through
    // its Cancel button before the window closes.
    if (way == "Edit Document" && answer != Answer::Cancel)
        QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand2"), Qt::LeftButton);
    QVERIFY(w->close());
    QCOMPARE(sandbox.prompts.asked.size(), 1);

    w = openNotebook();
    const bool saved = answer != Answer::No;
    QCOMPARE(registerField("Alpha", "Author"), saved ? QStringLiteral("Zoe") : QStringLiteral("Ann"));
    // Guards against the new author being stored in the row of the document that was switched to.
    QCOMPARE(registerField("Bravo", "Author"), QStringLiteral("Ann"));
    QCOMPARE(registerField("Alpha", "Path"), note("Alpha"));
    // Saving properties changes the register only; the note's file must keep its text.
    QCOMPARE(fileText("Alpha"), QStringLiteral("Alpha text"));
    showDocument(w, "Alpha");
    clickTab(testing::control<QTabBar>(w, "SSActiveTabs2"), "Properties");
    QCOMPARE(testing::control<QLineEdit>(w, "TxtAuthor")->text(), saved ? QStringLiteral("Zoe") : QStringLiteral("Ann"));
}

// The property panel of a file chosen in the Folder View: another file of the tree is
// asked about; Stay keeps the panel, Discard shows the other file's stored values.
void tst_FormNotesPendingWork::treeRowIsAskedAbout()
{
    testing::Sandbox sandbox;
    addDesktopNotes();
    FormNotes *w = openNotebook();
    auto *LblDocName = testing::control<QLineEdit>(w, "LblDocName");
    auto *TxtAuthor = testing::control<QLineEdit>(w, "TxtAuthor");
    auto *LblMode = testing::control<QLabel>(w, "LblMode");
    // The three pointers are used for the rest of this window's life, so a missing control is
    // reported here and not met as a null pointer.
    QVERIFY(LblDocName && TxtAuthor && LblMode);
    QTest::keyClick(testing::control<ui::FlexGrid>(w, "grid1"), Qt::Key_F4);
    clickTab(testing::control<QTabBar>(w, "ssTab1"), "Folder View");
    clickNode(w, "Alpha.rtf");
    editProperties(w);
    QCOMPARE(LblDocName->text(), QStringLiteral("Alpha.rtf"));
    typeOver(TxtAuthor, "Zoe");
    // The same node is clicked twice. Cancel leaves the edit pending, so the second click has to
    // ask again, taking the count from 1 to 2, and this time No lets the switch happen.
    sandbox.prompts.answers.enqueue(Answer::Cancel);
    clickNode(w, "Bravo.rtf");
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QCOMPARE(LblDocName->text(), QStringLiteral("Alpha.rtf"));
    QCOMPARE(TxtAuthor->text(), QStringLiteral("Zoe"));
    QCOMPARE(LblMode->text(), QStringLiteral("Edit Mode"));
    sandbox.prompts.answers.enqueue(Answer::No);
    clickNode(w, "Bravo.rtf");
    QCOMPARE(sandbox.prompts.asked.size(), 2);
    QCOMPARE(LblDocName->text(), QStringLiteral("Bravo.rtf"));
    // Bravo's own author is "Ann", so a "Zoe" left in the box would show that the typed value was
    // carried over to the other file.
    QCOMPARE(TxtAuthor->text(), QStringLiteral("Ann"));
    QCOMPARE(LblMode->text(), QStringLiteral("View Mode"));
    QVERIFY(!testing::control<QPushButton>(w, "CmdSave")->isVisible());
    QVERIFY(w->close());

    openNotebook();
    QCOMPARE(registerField("Alpha", "Author"), QStringLiteral("Ann"));
    QCOMPARE(registerField("Bravo", "Author"), QStringLiteral("Ann"));
}

// A list document's cells edited in place: a letter tab asks; Discard shows the list's
// stored cells again, and the file keeps them.
void tst_FormNotesPendingWork::typedListCellsAreAskedAbout()
{
    testing::Sandbox sandbox;
    addNotes();
    // A 3 by 3 grid with one fixed row and one fixed column, so cell (1, 1) is the first one a
    // user can edit.
    ui::FlexGridData stored;
    stored.setRows(3);
    stored.setCols(3);
    stored.setFixedRows(1);
    stored.setFixedCols(1);
    stored.setTextMatrix(1, 1, QStringLiteral("Rice"));
    const QString list = folder() + QStringLiteral("/Groceries.ovs");
    QVERIFY(stored.SaveGrid(list));
    addDocument({{"DocumentName", "Groceries"}, {"Path", list}, {"DocType", "List"}});
    FormNotes *w = openNotebook();
    showDocument(w, "Groceries");
    clickArrow(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "Edit");
    // The id is spelled the way the menu has it; a corrected spelling here would no longer match.
    clickMenuItem(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "GridMenu", "EditGriidList");
    typeInCell(testing::control<ui::FlexGrid>(w, "GridList"), 1, 1, "Oil");
    sandbox.prompts.answers.enqueue(Answer::Cancel);
    // "G" is the tab under which Groceries is listed, so the document stays available and only the
    // reload is tested. After Cancel the same tab is clicked again, and it must ask a second time.
    clickTab(testing::control<QTabBar>(w, "Notes"), "G");
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Save the changes to \"Groceries.ovs\"?"});
    QCOMPARE(testing::control<ui::FlexGrid>(w, "GridList")->TextMatrix(1, 1), QStringLiteral("Oil"));
    sandbox.prompts.answers.enqueue(Answer::No);
    clickTab(testing::control<QTabBar>(w, "Notes"), "G");
    QCOMPARE(sandbox.prompts.asked.size(), 2);
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
    // No has to bring the stored cell back into the grid on screen, not merely leave the file
    // alone.
    QCOMPARE(testing::control<ui::FlexGrid>(w, "GridList")->TextMatrix(1, 1), QStringLiteral("Rice"));
    QVERIFY(w->close());

    w = openNotebook();
    // Loaded into a fresh object straight from the disk, so the file is checked apart from what
    // the window displays.
    ui::FlexGridData file;
    QVERIFY(file.LoadGrid(list));
    QCOMPARE(file.TextMatrix(1, 1), QStringLiteral("Rice"));
    showDocument(w, "Groceries");
    QCOMPARE(testing::control<ui::FlexGrid>(w, "GridList")->TextMatrix(1, 1), QStringLiteral("Rice"));
}

void tst_FormNotesPendingWork::cancelledWorkIsNotSavedLater_data()
{
    // One flag picks the branch: false works on the text through SSCommand1 and SSCommand2, true
    // on the property panel through CmdSave and CmdCancel.
    QTest::addColumn<bool>("properties");
    QTest::newRow("document text") << false;
    QTest::newRow("property panel") << true;
}

// Edit, type, Cancel; another document and back; Edit again, type more and Save: only
// the later typing is stored.
void tst_FormNotesPendingWork::cancelledWorkIsNotSavedLater()
{
    QFETCH(bool, properties);
    testing::Sandbox sandbox;
    addNotes();
    FormNotes *w = openNotebook();
    showDocument(w, "Alpha");
    if (properties) {
        editProperties(w);
        typeOver(testing::control<QLineEdit>(w, "TxtAuthor"), "CANCELLED");
        QTest::mouseClick(testing::control<QPushButton>(w, "CmdCancel"), Qt::LeftButton);
        // Cancel must put the stored value back into the box at once, without the document being
        // chosen again.
        QCOMPARE(testing::control<QLineEdit>(w, "TxtAuthor")->text(), QStringLiteral("Ann"));
        // Edit again at once: it starts from the stored values.
        QTest::mouseClick(testing::control<QPushButton>(w, "CmdEdit"), Qt::LeftButton);
        QCOMPARE(testing::control<QLineEdit>(w, "TxtAuthor")->text(), QStringLiteral("Ann"));
        QTest::mouseClick(testing::control<QPushButton>(w, "CmdCancel"), Qt::LeftButton);
        clickTab(testing::control<QTabBar>(w, "SSActiveTabs2"), "Contents");
        // Leaving the document and coming back loads the panel anew, a second path by which a
        // cancelled value could return.
        showDocument(w, "Bravo");
        showDocument(w, "Alpha");
        editProperties(w);
        // The version is changed this time, not the author. If the cancelled author were still
        // held somewhere, this save would store it too, and the check for "Ann" below would fail.
        typeOver(testing::control<QLineEdit>(w, "TxtVersion"), "3");
        QTest::mouseClick(testing::control<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    } else {
        editDocument(w);
        typeAtEnd(testing::control<QTextEdit>(w, "rtfText"), " CANCELLED");
        QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand2"), Qt::LeftButton);
        QCOMPARE(testing::control<QTextEdit>(w, "rtfText")->toPlainText(), QStringLiteral("Alpha text"));
        // Edit again at once: it starts from the stored text.
        editDocument(w);
        // Saved directly after a cancelled edit, this leaves "Alpha text later" in the file. The
        // next round cancels once more, and the last one adds " again", giving "Alpha text later
        // again".
        typeAtEnd(testing::control<QTextEdit>(w, "rtfText"), " later");
        QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand1"), Qt::LeftButton);
        showDocument(w, "Bravo");
        showDocument(w, "Alpha");
        editDocument(w);
        typeAtEnd(testing::control<QTextEdit>(w, "rtfText"), " CANCELLED");
        QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand2"), Qt::LeftButton);
        // This time the list is reloaded between the cancelled edit and the next one, where the
        // first round edited again at once.
        clickBandButton(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "ID_Simple");
        showDocument(w, "Alpha");
        editDocument(w);
        typeAtEnd(testing::control<QTextEdit>(w, "rtfText"), " again");
        QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand1"), Qt::LeftButton);
    }
    // The Cancel buttons are themselves the user's decision, so neither they nor the moves that
    // follow may put a question.
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QVERIFY(w->close());

    w = openNotebook();
    showDocument(w, "Alpha");
    if (properties) {
        QCOMPARE(registerField("Alpha", "Author"), QStringLiteral("Ann"));
        QCOMPARE(registerField("Alpha", "Version"), QStringLiteral("3"));
        QCOMPARE(fileText("Alpha"), QStringLiteral("Alpha text"));
    } else {
        QCOMPARE(fileText("Alpha"), QStringLiteral("Alpha text later again"));
        QCOMPARE(testing::control<QTextEdit>(w, "rtfText")->toPlainText(), QStringLiteral("Alpha text later again"));
        // The register's copy of the text is checked as well, since it is stored apart from the
        // file.
        QVERIFY(!registerField("Alpha", "content").contains("CANCELLED"));
    }
}

void tst_FormNotesPendingWork::flagsKeepWhatWasTyped_data()
{
    QTest::addColumn<QString>("typed");
    // The key is kept as a plain int, a type QVariant knows already, and turned back into Qt::Key
    // where it is pressed.
    QTest::addColumn<int>("key");
    // "Done" and "Important" are listed.
    QTest::newRow("Don, Tab") << "Don" << int(Qt::Key_Tab);
    QTest::newRow("Don, Enter") << "Don" << int(Qt::Key_Return);
    // Differs from the listed "Done" only in case, so a match that ignores case would replace what
    // was typed.
    QTest::newRow("other case, Enter") << "done" << int(Qt::Key_Return);
    QTest::newRow("Imp, Tab") << "Imp" << int(Qt::Key_Tab);
}

// What is typed into the flags box is what the register gets.
void tst_FormNotesPendingWork::flagsKeepWhatWasTyped()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    testing::Sandbox sandbox;
    addNotes();
    FormNotes *w = openNotebook();
    showDocument(w, "Alpha");
    editProperties(w);
    // The rows mean something only if "Done" is really in the list; otherwise there would be
    // nothing for "Don" to be completed to.
    QVERIFY(testing::control<QComboBox>(w, "CmbFlags")->findText("Done") >= 0);
    // A combo box has a line edit only while it is editable; otherwise this pointer is null.
    QLineEdit *box = testing::control<QComboBox>(w, "CmbFlags")->lineEdit();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, typed);
    // Tab or Enter ends the entry, the moment at which a combo box may complete or select a listed
    // item. "Don" must still read "Don" afterwards, not "Done".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(testing::control<QComboBox>(w, "CmbFlags")->currentText(), typed);
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    QVERIFY(w->close());

    w = openNotebook();
    // addNotes() gives no Flags value, so what is found here was stored by this test's save.
    QCOMPARE(registerField("Alpha", "Flags"), typed);
    showDocument(w, "Alpha");
    clickTab(testing::control<QTabBar>(w, "SSActiveTabs2"), "Properties");
    QCOMPARE(testing::control<QComboBox>(w, "CmbFlags")->currentText(), typed);
}

QTEST_MAIN(tst_FormNotesPendingWork)
#include "tst_FormNotesPendingWork.moc"
