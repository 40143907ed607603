/*
 * Drives the rich-text document editor through its real widgets and checks what reaches the file,
 * the notebook database, the prompts, the sounds, the clipboard and the shell. A test builds a
 * Sandbox first, writes a document and, where needed, a database row or word list, then opens the
 * editor, acts on it and often opens a second editor on the same path to see what was stored. The
 * path travels through the global utility::NoteDocumentPath, so it must be set before the editor
 * is constructed. Prompt answers are queued before the action that asks, because the question is
 * answered while that click or key is handled.
 */
#include "utility/editors/FrmRtfEdit.h"
#include "utility/frame/utilityModule.h"

#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/richtext/RtfFiles.h"
#include "common/text/NumberFormat.h"
#include "common/ui/ToolBars.h"
#include "components/mirrin/Mirrin.h"
#include "components/mirrin/OlvaneFontColorOcx.h"
#include "components/mirrin/font.h"
#include "utility/frame/utilityBuild.h"
#include "entrysweep.h"
#include "common/richtext/RtfReader.h"
#include "testutils.h"

#include <QApplication>
#include <QToolButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

using utility::FrmRtfEdit;

using Answer = platform::Prompts::Answer;

namespace {

// The folder hangs off the platform service's drive C, so tests create their Sandbox before they
// call this or writeDocument. It returns a name only; the folder itself is made by writeDocument
// or by a test that writes its own file.
QString documentsFolder()
{
    return platform::services().paths().driveC() + QStringLiteral("/Notes");
}

// A notebook document: "Hello world" with "world" in bold, and a second paragraph.
QString writeDocument(const QString &name, const QString &second = QStringLiteral("Second line"))
{
    // A test starts without a Notes folder, and saving does not go through a step here that would
    // make one, so it is created first; mkpath also succeeds when the folder is already there.
    QDir().mkpath(documentsFolder());
    const QString path = documentsFolder() + QLatin1Char('/') + name;
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("Hello "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Many tests rely on the positions this gives: "Hello " takes 0 to 5, "world" 6 to 10, the
    // paragraph separator 11, and the second paragraph starts at 12. Selecting 6 to 11 therefore
    // covers exactly the bold word.
    cursor.insertText(QStringLiteral("world"), bold);
    cursor.insertBlock();
    // The empty format is passed on purpose: a new block goes on with the format at the cursor, so
    // without it the second paragraph would be bold as well.
    cursor.insertText(second, QTextCharFormat());
    // A failed write gives a warning and the path is still returned, so the test goes on and fails
    // later at its own checks.
    if (!richtext::saveRtfFile(path, doc))
        qWarning("the document could not be written");
    return path;
}

// Opens the notebook database of the running test, the same one the editor writes to, so the rows
// a test adds and the rows it checks go through the same file.
db::DatabasePtr database()
{
    return db::openUserDatabase();
}

// Inserts one notebook row for the path. Field names go into the statement text and values are
// bound, so quotes in a value, as in "O'Neill", need no escaping. One field bgcolor gives "insert
// into ov_notesdairy1 (Path,bgcolor) values (?,?)". The check sits in a helper: when it fails it
// marks the test as failed and leaves this function, but the caller carries on.
void addRow(const QString &path, const QVariantMap &fields)
{
    QStringList names{QStringLiteral("Path")};
    QVariantList values{path};
    // Names and values are appended in the same pass, which keeps column and value at the same
    // place in both lists; the order is the map's key order, not the order written in the test.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        names << it.key();
        values << it.value();
    }
    // One placeholder per name, counted after Path was added, so an empty field map still gives a
    // valid statement with a single mark.
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    QVERIFY(db::execute(database()->sql(),
                        QStringLiteral("insert into ov_notesdairy1 (%1) values (%2)").arg(names.join(QLatin1Char(',')),
                                                                                         marks.join(QLatin1Char(','))),
                        values));
}

// Replaces the autotext word list as a whole: earlier words are deleted first, so the grids show
// just what the test passed. Call it before the editor is opened, as the tests here do.
void addWords(const QList<QPair<QString, QString>> &words)
{
    db::execute(database()->sql(), QStringLiteral("delete from ut_NbKeyword"));
    for (const auto &[subject, word] : words)
        db::execute(database()->sql(), QStringLiteral("insert into ut_NbKeyword (Subject, Keyword) values (?, ?)"),
                    {subject, word});
}

// Reads the words in the order the grid shows them, which lets the tests check sorting as well as
// content. The word is in column 1; column 0 is hidden. Each row needs an item in column 1,
// because it is used without a null check.
QStringList gridWords(FrmRtfEdit &w)
{
    QStringList words;
    for (int r = 0; r < testing::control<QTableWidget>(&w, "FG1")->rowCount(); ++r)
        words << testing::control<QTableWidget>(&w, "FG1")->item(r, 1)->text();
    return words;
}

// Reads the keyword column of the Property tab, one entry per row including the blank ones. A cell
// that was never filled has no item and counts as an empty string, so a document without keywords
// gives ten empty strings.
QStringList keywordCells(FrmRtfEdit &w)
{
    QStringList cells;
    for (int r = 0; r < testing::control<QTableWidget>(&w, "GridKey")->rowCount(); ++r)
        cells << (testing::control<QTableWidget>(&w, "GridKey")->item(r, 0) ? testing::control<QTableWidget>(&w, "GridKey")->item(r, 0)->text() : QString());
    return cells;
}

// Selects the characters from "from" up to but not including "to", leaving the caret at "to".
// Equal values give a plain caret with no selection. To cover a whole document the end is
// characterCount() - 1, because Qt counts the closing paragraph separator too.
void selectText(QTextEdit *edit, int from, int to)
{
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    // textCursor() hands out a copy, so the moved cursor has to be set back before the widget
    // shows or uses the selection.
    edit->setTextCursor(cursor);
}

// A freshly opened editor is not assumed to have its caret at the end, so tests that append text
// call this first. It also drops any selection, which typing would otherwise replace.
void caretAtEnd(QTextEdit *edit)
{
    QTextCursor cursor = edit->textCursor();
    cursor.movePosition(QTextCursor::End);
    edit->setTextCursor(cursor);
}

// Tells whether the character at the position is bold. A text cursor reports the format of the
// character before it, hence the + 1: for position 6 the cursor stands at 7 and reads the "w" of
// "world".
bool boldAt(const QTextDocument &doc, int position)
{
    // QTextCursor takes a document that can be changed, so the const is cast away; the cursor is
    // used here for reading alone.
    QTextCursor cursor(const_cast<QTextDocument *>(&doc));
    cursor.setPosition(position + 1);
    return cursor.charFormat().fontWeight() >= QFont::Bold;
}

// Opens the editor on the path and returns it shown. The path is passed through a global that the
// constructor picks up, so the assignment must stay ahead of make_unique. The caller owns the
// window; resetting the pointer destroys it without going through its close question.
std::unique_ptr<FrmRtfEdit> open(const QString &path)
{
    utility::NoteDocumentPath = path;
    auto w = std::make_unique<FrmRtfEdit>();
    w->show();
    return w;
}

}  // namespace

// Lets the enum be stored in a QVariant, which the data table of pickerTools needs for its column
// and for fetching it. The macro has to stand outside any namespace and before its first use.
Q_DECLARE_METATYPE(utility::Build)

class tst_FrmRtfEdit : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs private slots in the order declared. This name is reserved for the setup run
    // once before the tests, and a slot ending in _data is not a test but supplies the rows for
    // the slot of the same name without the ending.
    void initTestCase();
    void opensEditsSavesAndReopens();
    void backgroundOfTheRow_data();
    void backgroundOfTheRow();
    void propertiesAndKeywordsOfTheRow();
    void documentWithoutARowSavesTheFileOnly();
    void keywordsOfADocumentWithoutARowStayWithItsFile();
    void rowOfAPathInOtherCaseIsLeftAlone();
    void saveQuestionNoClosesWithoutSaving();
    void saveThatFailsKeepsTheEditor();
    void busyNotebookKeepsTheEditor();
    void readOnlyNotebookShowsTheRowAndKeepsTheText_data();
    void readOnlyNotebookShowsTheRowAndKeepsTheText();
    void cancelAndCloseAsk_data();
    void cancelAndCloseAsk();
    void escapeClosesAtOnceWithNothingChanged();
    void wayOutWithChanges_data();
    void wayOutWithChanges();
    void changeOfEachKindIsAskedAbout_data();
    void changeOfEachKindIsAskedAbout();
    void cancelLeavesTheStoredDocument();
    void escapeInTheFindFrameClosesOnlyTheFrame();
    void entrySweep();
    void propertyTabDisablesTheToolbar();
    void autotextCompletesTheTypedWord();
    void autotextCountsTypedCharactersOnly();
    void autotextSubjects_data();
    void autotextSubjects();
    void fullStopWithoutWordsIsTyped();
    void subjectTabsAndFrame();
    void counterCountsTheText();
    void colourCombos();
    void formattingTools();
    void fontSizeTypedAsTheRegionWritesIt_data();
    void fontSizeTypedAsTheRegionWritesIt();
    void pickerTools_data();
    void pickerTools();
    void bulletsAndStrikeoutSwitch();
    void caseChangesKeepTheSelection();
    void stampsGoToTheEnd();
    void findWholeWords_data();
    void findWholeWords();
    void enterFindsTheNextPlace();
    void fontBoxesFollowTheCursor();
    void clipboardCarriesRichText();
    void importReplacesTheTypedWord();
    void saveAsWordLeavesTheDocument();
    void saveToDesktopWritesACopy();
    void roundTripKeepsSizeAndNumbering();
    void saveKeepsWhatItDoesNotShow();
};

// Fixes the default locale for the tests, so dates and decimal points are written the same on any
// machine. The due date and the font size boxes are compared as text and depend on it.
void tst_FrmRtfEdit::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The main path from start to end: open, change format, text and background, save, then check the
// row and a second editor. Bold from the original, the new italics, the new text and the colour
// must survive together, because one save writes them all.
void tst_FrmRtfEdit::opensEditsSavesAndReopens()
{
    testing::Sandbox sandbox;
    const QString path = writeDocument(QStringLiteral("letter.rtf"));
    // The row must exist for the save to have something to update: a document without one is saved
    // to its file alone, as documentWithoutARowSavesTheFileOnly shows.
    addRow(path, {{QStringLiteral("bgcolor"), 0}});
    auto w = open(path);
    QVERIFY(testing::control<QTextEdit>(w.get(), "rtfText1")->toPlainText().startsWith(QStringLiteral("Hello world")));
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    QVERIFY(rtfText1);
    QVERIFY(boldAt(*rtfText1->document(), 6));
    QCOMPARE(testing::control<QLabel>(w.get(), "LblDocName")->text(), QStringLiteral("letter.rtf"));
    QCOMPARE(w->saveTarget(), path);
    QCOMPARE(testing::control<QTabWidget>(w.get(), "SSActiveTabs1")->currentIndex(), 0);

    // "Hello" in italics, a new paragraph, and a blue background.
    selectText(rtfText1, 0, 5);
    testing::control<ui::ToolBars>(w.get(), "TbarEdit")->clickTool(QStringLiteral("Italic"));
    caretAtEnd(rtfText1);
    rtfText1->textCursor().insertText(QStringLiteral("\nIt's done"));
    // The argument counts swatches from 1: the fourth swatch chosen with the keys in
    // changeOfEachKindIsAskedAbout stores the same value. The colour is 16711680, which is
    // 0xFF0000, with blue in the high byte and red in the low one.
    w->ImageCombo1_Click(4);
    // Queued before the click, since the save question is put and answered inside click(). After
    // it returns the editor is expected to be closed already.
    sandbox.prompts.answers.enqueue(Answer::Yes);
    testing::control<QPushButton>(w.get(), "SSCommand1")->click();
    QVERIFY(!w->isVisible());
    QCOMPARE(sandbox.prompts.asked.first().text, QStringLiteral("Do you want to save this file?"));
    QCOMPARE(sandbox.prompts.asked.first().title, QStringLiteral("Olvane Notebook - Edit Document"));
    QVERIFY(sandbox.sound.played.last().endsWith(QStringLiteral("save.wav")));
    const auto row = db::firstRow(database()->sql(),
                                  QStringLiteral("select mdate, bgcolor, content from ov_notesdairy1 where Path = ?"), {path});
    QVERIFY(row);
    // A fixed date can be expected only because the editor takes today from the sandbox and not
    // from the machine's clock; stampsGoToTheEnd counts on the same day.
    QCOMPARE(row->value(0).toString(), QStringLiteral("2026-12-16"));
    QCOMPARE(row->value(1).toLongLong(), 16711680LL);
    // The row keeps a copy of the document's content besides the file, so a save has to write both
    // and they should agree.
    QVERIFY(row->value(2).toString().contains(QStringLiteral("It's done")));

    auto again = open(path);
    QVERIFY(testing::control<QTextEdit>(again.get(), "rtfText1")->toPlainText().endsWith(QStringLiteral("It's done")));
    QVERIFY(boldAt(*testing::control<QTextEdit>(again.get(), "rtfText1")->document(), 6));
    QTextCursor first(testing::control<QTextEdit>(again.get(), "rtfText1")->document());
    // Position 1 reads the format of character 0, the "H", which lies in the italic selection 0 to
    // 5.
    first.setPosition(1);
    QVERIFY(first.charFormat().fontItalic());
    QCOMPARE(again->backgroundColor(), 16711680u);
}

// The rows separate three cases that are easy to merge: no row and a stored 0 both give 8630210,
// while a row whose colour is NULL gives 11387341. Any code that turns NULL into 0 too early would
// fail the third row.
void tst_FrmRtfEdit::backgroundOfTheRow_data()
{
    QTest::addColumn<bool>("row");
    // The column is a QVariant so that a row can carry "no value"; a plain integer column could
    // not tell NULL from 0.
    QTest::addColumn<QVariant>("bgcolor");
    QTest::addColumn<quint32>("shown");
    QTest::newRow("no row") << false << QVariant() << quint32(8630210);
    QTest::newRow("zero") << true << QVariant(0) << quint32(8630210);
    QTest::newRow("never set") << true << QVariant() << quint32(11387341);
    QTest::newRow("stored") << true << QVariant(12632319) << quint32(12632319);
}

// Checks the colour twice: as the number the editor reports and as the colour the text box really
// shows, so a default that is reported but not applied is noticed.
void tst_FrmRtfEdit::backgroundOfTheRow()
{
    QFETCH(bool, row);
    QFETCH(QVariant, bgcolor);
    QFETCH(quint32, shown);
    testing::Sandbox sandbox;
    const QString path = writeDocument(QStringLiteral("colour.rtf"));
    // An empty bgcolor is still passed on and is bound as NULL, which makes a row without a colour
    // and not a missing row.
    if (row)
        addRow(path, {{QStringLiteral("bgcolor"), bgcolor}});
    auto w = open(path);
    QCOMPARE(w->backgroundColor(), shown);
    QCOMPARE(testing::control<QTextEdit>(w.get(), "rtfText1")->palette().color(QPalette::Base), ui::colorFromOle(shown));
}

// Shows a row's fields on the Property tab, then types a keyword into the first free cell and
// saves it. The keyword text is split at commas and joined again with commas, and the two steps
// must undo each other so that saved keywords do not change when nothing was typed in their cells.
void tst_FrmRtfEdit::propertiesAndKeywordsOfTheRow()
{
    testing::Sandbox sandbox;
    const QString path = writeDocument(QStringLiteral("minutes.rtf"));
    // The uneven spacing is deliberate. "budget, hall,rota" becomes "budget", " hall" and "rota":
    // the split does not trim, so the space before "hall" is kept on screen and stored again.
    addRow(path, {{QStringLiteral("documentName"), QStringLiteral("Minutes")},
                  {QStringLiteral("category1"), QStringLiteral("Club")},
                  {QStringLiteral("Author"), QStringLiteral("O'Neill")},
                  {QStringLiteral("DueDate"), QStringLiteral("2026-12-24")},
                  {QStringLiteral("keyword"), QStringLiteral("budget, hall,rota")}});
    db::execute(database()->sql(), QStringLiteral("insert into pda_Keyword1 (keyword) values ('budget')"));
    auto w = open(path);
    auto *LblDocName1 = testing::control<QLineEdit>(w.get(), "LblDocName1");
    auto *GridKey = testing::control<QTableWidget>(w.get(), "GridKey");
    QVERIFY(LblDocName1 && GridKey);
    QCOMPARE(LblDocName1->text(), QStringLiteral("Minutes"));
    QCOMPARE(testing::control<QLabel>(w.get(), "LblCat")->text(), QStringLiteral("Club"));
    QCOMPARE(testing::control<QLabel>(w.get(), "TxtAuthor")->text(), QStringLiteral("O'Neill"));
    // The expected text is built with the default locale's short format, the one set in
    // initTestCase, and not written out, so the test follows Qt's own pattern for that locale.
    QCOMPARE(testing::control<QLabel>(w.get(), "dtpDueDate")->text(), QLocale().toString(QDate(2026, 12, 24), QLocale::ShortFormat));
    QCOMPARE(testing::control<QLabel>(w.get(), "LblPath")->text(), path);
    QVERIFY(testing::control<QLabel>(w.get(), "LblFlag")->text().isEmpty());
    QCOMPARE(keywordCells(*w), (QStringList{"budget", " hall", "rota", "", "", "", "", "", "", ""}));
    // The name is shown, not edited; a keyword typed into the grid is stored by Save.
    QVERIFY(LblDocName1->isReadOnly());
    // focusWidget() finds the cell editor only in an active window, so activation is waited for
    // before the grid is used.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    testing::control<QTabWidget>(w.get(), "SSActiveTabs1")->setCurrentIndex(1);
    // Double-clicking the middle of row 3, the first empty cell after the three keywords, opens
    // the cell editor as a user would. The Property tab has to be in front first, or the cell has
    // no visible place to click.
    QTest::mouseDClick(GridKey->viewport(), Qt::LeftButton, {},
                       GridKey->visualRect(GridKey->model()->index(3, 0)).center());
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && GridKey->isAncestorOf(editor));
    QTest::keyClicks(editor, QStringLiteral("minutes"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The item delegate handles Enter through a queued call, so the cell gets its text after
    // control returns to the event loop; a plain comparison here could run too early.
    QTRY_COMPARE(keywordCells(*w)[3], QStringLiteral("minutes"));
    sandbox.prompts.answers.enqueue(Answer::Yes);
    testing::control<QPushButton>(w.get(), "SSCommand1")->click();
    const auto row = db::firstRow(database()->sql(), QStringLiteral("select Keyword from ov_notesdairy1 where Path = ?"),
                                  {path});
    QVERIFY(row);
    // Four filled cells give four parts: the six blank cells behind them add no trailing commas.
    QCOMPARE(row->value(0).toString(), QStringLiteral("budget, hall,rota,minutes"));
}

// Without a notebook row the Property tab is empty and a save writes the file. The last check
// matters most: saving must not create a row for a document the notebook does not know.
void tst_FrmRtfEdit::documentWithoutARowSavesTheFileOnly()
{
    testing::Sandbox sandbox;
    const QString path = writeDocument(QStringLiteral("loose.rtf"));
    auto w = open(path);
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    QVERIFY(rtfText1);
    QVERIFY(testing::control<QLineEdit>(w.get(), "LblDocName1")->text().isEmpty());
    QCOMPARE(keywordCells(*w), QStringList(10, QString()));
    caretAtEnd(rtfText1);
    rtfText1->insertPlainText(QStringLiteral(" added"));
    sandbox.prompts.answers.enqueue(Answer::Yes);
    testing::control<QPushButton>(w.get(), "SSCommand1")->click();
    QTextDocument saved;
    QVERIFY(richtext::loadRtfFile(path, &saved));
    QVERIFY(saved.toPlainText().endsWith(QStringLiteral("added")));
    QVERIFY(!db::firstRow(database()->sql(), QStringLiteral("select * from ov_notesdairy1")));
}

// A document the notebook has no row for (one the organizer opens): the keywords typed
// on the Property tab are saved into its file, and there when it is opened again.
void tst_FrmRtfEdit::keywordsOfADocumentWithoutARowStayWithItsFile()
{
    testing::Sandbox sandbox;
    const QString path = writeDocument(QStringLiteral("recipe.rtf"));
    {
        auto w = open(path);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTabBar *tabs = testing::control<QTabWidget>(w.get(), "SSActiveTabs1")->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        // The second word has Greek letters and an apostrophe, so the keywords must pass through
        // the file's encoding unharmed. The inner check waits for each cell to be filled before
        // the next one is opened.
        for (const auto &[row, word] : {std::pair{0, QStringLiteral("soup")}, {1, QString::fromUtf8("Ζωή's")}}) {
            QTest::mouseDClick(testing::control<QTableWidget>(w.get(), "GridKey")->viewport(), Qt::LeftButton, {},
                               testing::control<QTableWidget>(w.get(), "GridKey")->visualRect(testing::control<QTableWidget>(w.get(), "GridKey")->model()->index(row, 0)).center());
            QWidget *editor = QApplication::focusWidget();
            QVERIFY(editor && testing::control<QTableWidget>(w.get(), "GridKey")->isAncestorOf(editor));
            testing::typeKeys(editor, word);
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_COMPARE(keywordCells(*w)[row], word);
        }
        sandbox.prompts.answers.enqueue(Answer::Yes);
        QTest::mouseClick(testing::control<QPushButton>(w.get(), "SSCommand1"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
    }
    // Proves that the keywords seen below come from the file, as no row was made to hold them.
    QVERIFY(!db::firstRow(database()->sql(), QStringLiteral("select * from ov_notesdairy1")));
    auto again = open(path);
    QCOMPARE(keywordCells(*again),
             (QStringList{"soup", QString::fromUtf8("Ζωή's"), "", "", "", "", "", "", "", ""}));
    QVERIFY(testing::control<QTextEdit>(again.get(), "rtfText1")->toPlainText().startsWith(QStringLiteral("Hello world")));
    // Nothing changed: the way out asks nothing.
    QTest::mouseClick(testing::control<QPushButton>(again.get(), "SSCommand2"), Qt::LeftButton);
    QVERIFY(!again->isVisible());
    // The list still holds the one question from the first save, so loading keywords out of the
    // file did not mark the document as changed.
    QCOMPARE(sandbox.prompts.messages(), QStringList{QStringLiteral("Do you want to save this file?")});
}

// Two files whose names differ only in letter case are two documents: the editor reads
// and writes the row of its own file alone.
void tst_FrmRtfEdit::rowOfAPathInOtherCaseIsLeftAlone()
{
    testing::Sandbox sandbox;
    // Needs a file system that tells letter case apart, since otherwise the second write would
    // replace the first file. The different second paragraphs show later which file was opened.
    const QString upper = writeDocument(QStringLiteral("Plan.rtf"), QStringLiteral("Upper"));
    const QString lower = writeDocument(QStringLiteral("plan.rtf"), QStringLiteral("Lower"));
    // The two rows differ in colour, author and keyword and share an old date. A lookup that
    // ignores case would show the wrong values, and a save that hits both rows would move the date
    // on the one that should stay.
    addRow(upper, {{QStringLiteral("bgcolor"), 255},
                   {QStringLiteral("Author"), QStringLiteral("Ann")},
                   {QStringLiteral("keyword"), QStringLiteral("upper")},
                   {QStringLiteral("mdate"), QStringLiteral("2024-03-06")}});
    addRow(lower, {{QStringLiteral("bgcolor"), 65280},
                   {QStringLiteral("Author"), QStringLiteral("Bob")},
                   {QStringLiteral("keyword"), QStringLiteral("lower")},
                   {QStringLiteral("mdate"), QStringLiteral("2024-03-06")}});
    auto w = open(lower);
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    auto *GridKey = testing::control<QTableWidget>(w.get(), "GridKey");
    QVERIFY(rtfText1 && GridKey);
    QCOMPARE(w->backgroundColor(), 65280u);
    QCOMPARE(testing::control<QLabel>(w.get(), "TxtAuthor")->text(), QStringLiteral("Bob"));
    QCOMPARE(keywordCells(*w).first(), QStringLiteral("lower"));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // Both the text and a keyword are changed, so the save has to write the content and keyword
    // columns of its row and not just one of them.
    caretAtEnd(rtfText1);
    QTest::keyClicks(rtfText1, QStringLiteral(" edited"));
    QTabBar *tabs = testing::control<QTabWidget>(w.get(), "SSActiveTabs1")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QTest::mouseDClick(GridKey->viewport(), Qt::LeftButton, {},
                       GridKey->visualRect(GridKey->model()->index(1, 0)).center());
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && GridKey->isAncestorOf(editor));
    QTest::keyClicks(editor, QStringLiteral("more"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(keywordCells(*w)[1], QStringLiteral("more"));
    sandbox.prompts.answers.enqueue(Answer::Yes);
    QTest::mouseClick(testing::control<QPushButton>(w.get(), "SSCommand1"), Qt::LeftButton);
    QVERIFY(!w->isVisible());

    // Reads back one row by exact path. "collate binary" makes the comparison tell upper from
    // lower case whatever collation the column has, so the test cannot pick up the neighbour's row
    // by mistake.
    const auto row = [](const QString &path) {
        return db::firstRow(database()->sql(),
                            QStringLiteral("select mdate, bgcolor, content, keyword from ov_notesdairy1 where Path = ? "
                                           "collate binary"),
                            {path});
    };
    const auto saved = row(lower);
    QVERIFY(saved);
    QCOMPARE(saved->value(0).toString(), QStringLiteral("2026-12-16"));
    QVERIFY(saved->value(2).toString().contains(QStringLiteral("edited")));
    QCOMPARE(saved->value(3).toString(), QStringLiteral("lower,more"));
    const auto other = row(upper);
    QVERIFY(other);
    QCOMPARE(other->value(0).toString(), QStringLiteral("2024-03-06"));
    QCOMPARE(other->value(1).toLongLong(), 255LL);
    // The row of the other file was added without content, so NULL shows that no save has written
    // to it.
    QVERIFY(other->value(2).isNull());
    QCOMPARE(other->value(3).toString(), QStringLiteral("upper"));

    // Opening the upper-case file now checks the reading side as well: its colour, author, keyword
    // and text are its own after the other was saved.
    auto again = open(upper);
    QCOMPARE(again->backgroundColor(), 255u);
    QCOMPARE(testing::control<QLabel>(again.get(), "TxtAuthor")->text(), QStringLiteral("Ann"));
    QCOMPARE(keywordCells(*again).first(), QStringLiteral("upper"));
    QVERIFY(testing::control<QTextEdit>(again.get(), "rtfText1")->toPlainText().endsWith(QStringLiteral("Upper")));
}

// Answering No to the save question leaves the editor and drops the change. The file is compared
// byte for byte, so even a rewrite with the same visible text would be noticed, and the missing
// sound shows that no save was reported.
void tst_FrmRtfEdit::saveQuestionNoClosesWithoutSaving()
{
    testing::Sandbox sandbox;
    const QString path = writeDocument(QStringLiteral("draft.rtf"));
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    auto w = open(path);
    testing::control<QTextEdit>(w.get(), "rtfText1")->insertPlainText(QStringLiteral("lost "));
    sandbox.prompts.answers.enqueue(Answer::No);
    // This button asks the same save question as SSCommand1; cancelLeavesTheStoredDocument saves
    // through it too.
    testing::control<QPushButton>(w.get(), "dxColorBtn3")->click();
    QVERIFY(!w->isVisible());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    QVERIFY(sandbox.sound.played.isEmpty());
}

// A save that has nowhere to go must not close the window, or the typed text would be lost. The
// editor signals the case with an empty saveTarget().
void tst_FrmRtfEdit::saveThatFailsKeepsTheEditor()
{
    testing::Sandbox sandbox;
    // A Word file that is no rich text: it opens empty and there is nothing to save to.
    QDir().mkpath(documentsFolder());
    const QString path = documentsFolder() + QStringLiteral("/report.doc");
    QFile binary(path);
    QVERIFY(binary.open(QIODevice::WriteOnly));
    // The length 12 is the four leading bytes, the seven characters of " binary" and the literal's
    // closing zero. It is given because the data is raw bytes and not text.
    binary.write(QByteArray("\xD0\xCF\x11\xE0 binary", 12));
    binary.close();
    auto w = open(path);
    QVERIFY(w->saveTarget().isEmpty());
    testing::control<QTextEdit>(w.get(), "rtfText1")->insertPlainText(QStringLiteral("typed"));
    sandbox.prompts.answers.enqueue(Answer::Yes);
    testing::control<QPushButton>(w.get(), "SSCommand1")->click();
    QVERIFY(w->isVisible());
    // Two messages: the save question, answered Yes, and one more because the save did not happen.
    QCOMPARE(sandbox.prompts.messages().size(), 2);
    QVERIFY(sandbox.sound.played.isEmpty());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().startsWith("\xD0\xCF\x11\xE0"));
}

// Saved while another program writes to the notebook: neither the file nor its row is
// written, the editor says the file is busy and keeps the text; once the other program
// is done the same Save writes both, and the document opened again shows the text.
void tst_FrmRtfEdit::busyNotebookKeepsTheEditor()
{
    testing::Sandbox sandbox;
    const QString path = writeDocument(QStringLiteral("letter.rtf"));
    addRow(path, {{QStringLiteral("documentName"), QStringLiteral("letter")}});
    // The file's bytes are kept from before the edit. The text file and the database are two
    // stores, and a save stopped by the database must leave the file alone too.
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    auto w = open(path);
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    auto *SSCommand1 = testing::control<QPushButton>(w.get(), "SSCommand1");
    QVERIFY(rtfText1 && SSCommand1);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // The click gives the text box the focus and Ctrl+End then moves the caret to the end, so the
    // typing below goes through the normal keyboard path and not through a cursor set by code.
    QTest::mouseClick(rtfText1->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::keyClick(rtfText1, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(rtfText1, QStringLiteral(" and more"));
    {
        // Holds the database file until the closing brace. The first save runs inside this scope
        // and is refused; the second comes after it and goes through. Moving that brace changes
        // which save is expected to work.
        testing::HeldFile other(db::userDatabasePath());
        QVERIFY(other.isHeld());
        sandbox.prompts.answers.enqueue(Answer::Yes);
        QTest::mouseClick(SSCommand1, Qt::LeftButton);
        QVERIFY(w->isVisible());
        QCOMPARE(sandbox.prompts.messages().size(), 2);
        const QString said = sandbox.prompts.messages().last();
        QVERIFY2(said.startsWith("\"letter.rtf\" was not saved."), qPrintable(said));
        QVERIFY2(said.contains(QDir::toNativeSeparators(db::userDatabasePath()) + " is busy"), qPrintable(said));
        // Other sounds are allowed here; what must not be heard is save.wav, which tells the user
        // that the document was stored.
        QVERIFY(sandbox.sound.played.isEmpty() || !sandbox.sound.played.last().endsWith("save.wav"));
        QVERIFY(rtfText1->toPlainText().endsWith(QStringLiteral("and more")));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
    sandbox.prompts.answers.enqueue(Answer::Yes);
    QTest::mouseClick(SSCommand1, Qt::LeftButton);
    QVERIFY(!w->isVisible());
    // Two messages from the refused save and one question from this one. A fourth would mean that
    // the second save had complained as well.
    QCOMPARE(sandbox.prompts.messages().size(), 3);
    QVERIFY(sandbox.sound.played.last().endsWith(QStringLiteral("save.wav")));
    const auto row = db::firstRow(database()->sql(), QStringLiteral("select content from ov_notesdairy1 where Path = ?"),
                                  {path});
    QVERIFY(row);
    QTextDocument stored;
    // RTF writes characters beyond its plain set as escapes, so the stored text can be turned back
    // into bytes as Latin-1. Reading it as a document checks that the column holds complete rich
    // text and not just the words.
    QVERIFY(richtext::RtfReader().read(row->value(0).toString().toLatin1(), &stored));
    QVERIFY(stored.toPlainText().endsWith(QStringLiteral("and more")));
    w.reset();
    auto again = open(path);
    QVERIFY(testing::control<QTextEdit>(again.get(), "rtfText1")->toPlainText().endsWith(QStringLiteral("and more")));
}

void tst_FrmRtfEdit::readOnlyNotebookShowsTheRowAndKeepsTheText_data()
{
    QTest::addColumn<QString>("readOnly");  // the file or its folder
    QTest::newRow("file") << "file";
    QTest::newRow("folder") << "folder";
}

// The notebook's file or its folder read-only: the document's properties are shown from
// its row, and a Save says why it cannot be made, keeps the text and writes neither the
// document nor the notebook.
void tst_FrmRtfEdit::readOnlyNotebookShowsTheRowAndKeepsTheText()
{
    QFETCH(QString, readOnly);
    testing::Sandbox sandbox;
    const QString path = writeDocument(QStringLiteral("minutes.rtf"));
    addRow(path, {{QStringLiteral("documentName"), QStringLiteral("Minutes")}, {QStringLiteral("category1"), QStringLiteral("Club")}});
    // Reads a whole file and gives an empty array when it cannot be opened, so a document that has
    // vanished fails the comparison at the end.
    const auto bytesOf = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString userFile = db::userDatabasePath();
    const QByteArray document = bytesOf(path);
    // Comes after the document and its row are written, since neither the row nor a folder entry
    // could be made afterwards. isReadOnly() is checked because a test run with rights that ignore
    // the setting would prove nothing.
    testing::ReadOnlyDatabase readOnlyDatabase(readOnly);
    QVERIFY(readOnlyDatabase.isReadOnly());
    {
        auto w = open(path);
        auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
        QVERIFY(rtfText1);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(testing::control<QLineEdit>(w.get(), "LblDocName1")->text(), QStringLiteral("Minutes"));
        QCOMPARE(testing::control<QLabel>(w.get(), "LblCat")->text(), QStringLiteral("Club"));
        QTest::mouseClick(rtfText1->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClick(rtfText1, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(rtfText1, QStringLiteral(" typed"));
        // Opening a read-only notebook may already have produced messages, so the later counts are
        // taken from here and not from zero.
        const int said = int(sandbox.prompts.messages().size());
        sandbox.prompts.answers.enqueue(Answer::Yes);
        QTest::mouseClick(testing::control<QPushButton>(w.get(), "SSCommand1"), Qt::LeftButton);
        QVERIFY(w->isVisible());
        // The save question, then why the save cannot be made.
        QCOMPARE(sandbox.prompts.messages().size(), said + 2);
        QCOMPARE(sandbox.prompts.messages()[said], QStringLiteral("Do you want to save this file?"));
        const QString message = sandbox.prompts.messages().last();
        QVERIFY2(message.contains(QDir::toNativeSeparators(userFile)) && message.contains("read-only"), qPrintable(message));
        QVERIFY(message.endsWith("\"minutes.rtf\" is kept in the notebook, so it cannot be saved until this is put right."));
        QVERIFY(rtfText1->toPlainText().endsWith(QStringLiteral(" typed")));
        QVERIFY(sandbox.sound.played.isEmpty() || !sandbox.sound.played.last().endsWith("save.wav"));
        // The way out still asks about the text: nothing of it is dropped unasked.
        sandbox.prompts.answers.enqueue(Answer::Yes);
        QTest::mouseClick(testing::control<QPushButton>(w.get(), "SSCommand2"), Qt::LeftButton);
        QCOMPARE(sandbox.prompts.messages().size(), said + 3);
        QVERIFY(!w->isVisible());
    }
    // The editor's scope has ended by now. The notebook is made writable again first, then
    // compared with its earlier state, and the document is compared with the bytes read at the
    // start.
    QVERIFY(readOnlyDatabase.restore());
    QVERIFY(readOnlyDatabase.unchanged());
    QCOMPARE(bytesOf(path), document);
}

// Two ways of leaving without a save are told apart by their traces: the cancel buttons play
// Cancel.wav and keep NoteDocumentPath, while dxColorBtn1 is silent and no longer leaves the path
// there. With No the window stays, so neither trace appears.
void tst_FrmRtfEdit::cancelAndCloseAsk_data()
{
    QTest::addColumn<QString>("button");
    // The answer travels as an int because its enum is not declared as a metatype here; the test
    // casts it back before queueing it.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<bool>("pathKept");
    QTest::addColumn<bool>("changed");
    QTest::newRow("cancel, no") << "SSCommand2" << int(Answer::No) << false << "" << true << true;
    QTest::newRow("cancel, yes") << "dxColorBtn2" << int(Answer::Yes) << true << "Cancel.wav" << true << true;
    QTest::newRow("close, no") << "dxColorBtn1" << int(Answer::No) << false << "" << true << true;
    QTest::newRow("close, yes") << "dxColorBtn1" << int(Answer::Yes) << true << "" << false << true;
    // Nothing to lose: no question.
    QTest::newRow("cancel, nothing changed") << "SSCommand2" << int(Answer::No) << true << "Cancel.wav" << true << false;
    QTest::newRow("close, nothing changed") << "dxColorBtn1" << int(Answer::No) << true << "" << false << false;
}

void tst_FrmRtfEdit::cancelAndCloseAsk()
{
    QFETCH(QString, button);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QString, sound);
    QFETCH(bool, pathKept);
    QFETCH(bool, changed);
    testing::Sandbox sandbox;
    const QString path = writeDocument(QStringLiteral("note.rtf"));
    auto w = open(path);
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    QVERIFY(rtfText1);
    if (changed)
        rtfText1->insertPlainText(QStringLiteral("more "));
    // An answer is queued even for the rows where nothing changed. There it is No, which would
    // keep the window open if the question were put after all, so the expected closing is a second
    // proof that nothing was asked.
    sandbox.prompts.answers.enqueue(Answer(answer));
    testing::control<QPushButton>(w.get(), button)->click();
    if (changed) {
        QCOMPARE(sandbox.prompts.messages(), QStringList{QStringLiteral("Quit without saving?")});
        QCOMPARE(sandbox.prompts.asked.first().title, QStringLiteral("Olvane Utility"));
    } else {
        QVERIFY(sandbox.prompts.messages().isEmpty());
    }
    QCOMPARE(!w->isVisible(), closed);
    if (sound.isEmpty())
        QVERIFY(sandbox.sound.played.isEmpty());
    else
        QVERIFY(sandbox.sound.played.last().endsWith(sound));
    // The global outlives the window and tells later code which document is meant, so whether a
    // way out keeps it is part of the behaviour checked.
    QCOMPARE(utility::NoteDocumentPath == path, pathKept);
    if (!closed)
        QVERIFY(rtfText1->toPlainText().contains(QStringLiteral("more ")));
}

// With no change Esc closes without a question or a sound. The key is sent to the word grid and
// not to the window, which checks that a child widget does not swallow it.
void tst_FrmRtfEdit::escapeClosesAtOnceWithNothingChanged()
{
    testing::Sandbox sandbox;
    auto w = open(writeDocument(QStringLiteral("note.rtf")));
    // Esc anywhere in the window: here in the keyword grid.
    QTest::keyClick(testing::control<QTableWidget>(w.get(), "FG1"), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QVERIFY(sandbox.sound.played.isEmpty());
}

// Typed text is asked about on each way out: Cancel stays with the text, No leaves it
// (and a way that stays shows the stored document again), Yes saves it; the editor
// opened again shows what was stored.
void tst_FrmRtfEdit::wayOutWithChanges_data()
{
    // Four ways out with three answers each give twelve rows, named like "close box, discard". The
    // loops make sure that no combination is left out when a way is added.
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("answer");
    for (const char *way : {"Esc in the text", "Esc in the keyword grid", "close box", "Save as Word"})
        for (auto [answer, name] : {std::pair{Answer::Cancel, "stay"}, {Answer::No, "discard"}, {Answer::Yes, "save"}})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(way), QLatin1String(name))))
                << QString::fromLatin1(way) << int(answer);
}

void tst_FrmRtfEdit::wayOutWithChanges()
{
    QFETCH(QString, way);
    QFETCH(int, answer);
    testing::Sandbox sandbox;
    const QString path = writeDocument(QStringLiteral("note.rtf"));
    auto w = open(path);
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    auto *TbarEdit = testing::control<ui::ToolBars>(w.get(), "TbarEdit");
    QVERIFY(rtfText1 && TbarEdit);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    caretAtEnd(rtfText1);
    testing::typeKeys(rtfText1, QStringLiteral(" Typed"));
    sandbox.prompts.answers.enqueue(Answer(answer));
    if (way == QLatin1String("Esc in the text")) {
        QTest::keyClick(rtfText1, Qt::Key_Escape);
    } else if (way == QLatin1String("Esc in the keyword grid")) {
        QTest::keyClick(testing::control<QTableWidget>(w.get(), "FG1"), Qt::Key_Escape);
    } else if (way == QLatin1String("close box")) {
        w->close();
    } else {
        // Save as Word is reached through its menu. The menu has to be popped up and exposed
        // before actionGeometry gives the place of the entry to click.
        QMenu *fun = TbarEdit->menu(QStringLiteral("Fun"));
        fun->popup(w->mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(fun));
        QTest::mouseClick(fun, Qt::LeftButton, {},
                          fun->actionGeometry(TbarEdit->tool(QStringLiteral("SaveasWord"))).center());
    }
    QCOMPARE(sandbox.prompts.messages(), QStringList{QStringLiteral("Do you want to save this file?")});
    QCOMPARE(sandbox.prompts.asked.first().buttons, platform::Prompts::Buttons::YesNoCancel);
    // Save as Word does not leave the editor, so the window stays open with any answer; the other
    // three ways keep it open only after Cancel.
    const bool stays = way == QLatin1String("Save as Word");
    const bool stayed = Answer(answer) == Answer::Cancel;
    QCOMPARE(w->isVisible(), stays || stayed);
    // The document is handed to the shell once after Yes or No. Cancel stops the whole action, so
    // nothing is started then.
    QCOMPARE(sandbox.shell.executed.size(), stays && !stayed ? 1 : 0);
    const bool saved = Answer(answer) == Answer::Yes;
    QCOMPARE(!sandbox.sound.played.isEmpty(), saved);
    // The window is still open after Cancel, or after any answer to Save as Word. The typed text
    // must then be there for Cancel and Yes, but gone after No, which puts the stored document
    // back.
    if (w->isVisible())
        QCOMPARE(rtfText1->toPlainText().endsWith(QStringLiteral(" Typed")), !(Answer(answer) == Answer::No));

    // Destroying the window directly asks nothing, also after Cancel when it is still open with
    // its change, and the check that follows reads the stored document through a new editor.
    w.reset();
    auto again = open(path);
    QCOMPARE(testing::control<QTextEdit>(again.get(), "rtfText1")->toPlainText().endsWith(QStringLiteral(" Typed")), saved);
    // Nothing is asked when the stored document is left unchanged.
    const qsizetype asked = sandbox.prompts.asked.size();
    again->close();
    QCOMPARE(sandbox.prompts.asked.size(), asked);
}

// A new background or a keyword typed is a change as much as text.
void tst_FrmRtfEdit::changeOfEachKindIsAskedAbout_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("text pasted") << "paste";
    QTest::newRow("background picked") << "background";
    QTest::newRow("keyword typed") << "keyword";
    QTest::newRow("keyword being typed") << "typing keyword";
}

void tst_FrmRtfEdit::changeOfEachKindIsAskedAbout()
{
    QFETCH(QString, change);
    testing::Sandbox sandbox;
    const QString path = writeDocument(QStringLiteral("kinds.rtf"));
    // The row is needed because the results are read from its columns; the background starts at 0
    // so that the new colour is clearly a different value.
    addRow(path, {{QStringLiteral("bgcolor"), 0}});
    auto w = open(path);
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    auto *ImageCombo1 = testing::control<QComboBox>(w.get(), "ImageCombo1");
    auto *GridKey = testing::control<QTableWidget>(w.get(), "GridKey");
    QVERIFY(rtfText1 && ImageCombo1 && GridKey);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    if (change == QLatin1String("paste")) {
        QApplication::clipboard()->setText(QStringLiteral(" pasted"));
        caretAtEnd(rtfText1);
        rtfText1->setFocus();
        QTest::keyClick(rtfText1, Qt::Key_V, Qt::ControlModifier);
    } else if (change == QLatin1String("background")) {
        // The fourth swatch, chosen with the keys.
        ImageCombo1->setFocus();
        // Three steps down from the first swatch reach the fourth, whose value 16711680 is checked
        // at the end.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(ImageCombo1, Qt::Key_Down);
    } else {
        QTabBar *tabs = testing::control<QTabWidget>(w.get(), "SSActiveTabs1")->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QTest::mouseDClick(GridKey->viewport(), Qt::LeftButton, {},
                           GridKey->visualRect(GridKey->model()->index(0, 0)).center());
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && GridKey->isAncestorOf(editor));
        QTest::keyClicks(editor, QStringLiteral("rota"));
        // The two keyword cases differ here. "keyword" commits the cell with Enter; "typing
        // keyword" leaves the cell editor open, so what was typed is not yet in the grid when Esc
        // comes.
        if (change == QLatin1String("keyword")) {
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_VERIFY(GridKey->item(0, 0));
        }
    }
    sandbox.prompts.answers.enqueue(Answer::Yes);
    // The key goes to whatever has the focus, and for a keyword still being typed that is the open
    // cell editor. A grid would normally take this Esc to throw away the cell's text; here the
    // question must come up and Yes must still store "rota".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(sandbox.prompts.messages(), QStringList{QStringLiteral("Do you want to save this file?")});
    QVERIFY(!w->isVisible());
    const auto row = db::firstRow(database()->sql(),
                                  QStringLiteral("select bgcolor, Keyword, content from ov_notesdairy1 where Path = ?"), {path});
    QVERIFY(row);
    if (change == QLatin1String("paste"))
        QVERIFY(row->value(2).toString().contains(QStringLiteral("pasted")));
    else if (change == QLatin1String("background"))
        QCOMPARE(row->value(0).toLongLong(), 16711680LL);
    else
        QCOMPARE(row->value(1).toString(), QStringLiteral("rota"));
}

// Cancel asks first, and its answer that keeps the text is the one offered; once
// cancelled nothing of it is stored, and a later save stores only what was typed then.
void tst_FrmRtfEdit::cancelLeavesTheStoredDocument()
{
    testing::Sandbox sandbox;
    const QString path = writeDocument(QStringLiteral("cancel.rtf"));
    auto w = open(path);
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    QVERIFY(rtfText1);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    caretAtEnd(rtfText1);
    testing::typeKeys(rtfText1, QStringLiteral(" CANCELLED"));
    // No answer is queued for this click, so the prompt's own default decides, and it has to be
    // the one that stays in the editor with the text.
    QTest::mouseClick(testing::control<QPushButton>(w.get(), "SSCommand2"), Qt::LeftButton);
    QCOMPARE(sandbox.prompts.messages(), QStringList{QStringLiteral("Quit without saving?")});
    QVERIFY(w->isVisible());
    QVERIFY(rtfText1->toPlainText().endsWith(QStringLiteral("CANCELLED")));
    sandbox.prompts.answers.enqueue(Answer::Yes);
    QTest::mouseClick(testing::control<QPushButton>(w.get(), "dxColorBtn2"), Qt::LeftButton);
    QVERIFY(!w->isVisible());
    // One question for each cancel click. The second was answered Yes and closed the window
    // without a save question on top.
    QCOMPARE(sandbox.prompts.messages().size(), 2);

    w.reset();
    auto again = open(path);
    QVERIFY(!testing::control<QTextEdit>(again.get(), "rtfText1")->toPlainText().contains(QStringLiteral("CANCELLED")));
    again->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(again.get()));
    caretAtEnd(testing::control<QTextEdit>(again.get(), "rtfText1"));
    testing::typeKeys(testing::control<QTextEdit>(again.get(), "rtfText1"), QStringLiteral(" kept"));
    sandbox.prompts.answers.enqueue(Answer::Yes);
    QTest::mouseClick(testing::control<QPushButton>(again.get(), "dxColorBtn3"), Qt::LeftButton);
    QVERIFY(!again->isVisible());
    again.reset();
    auto third = open(path);
    // "Second line" directly followed by " kept" shows that the cancelled words were neither
    // stored nor carried into the later save.
    QVERIFY(testing::control<QTextEdit>(third.get(), "rtfText1")->toPlainText().endsWith(QStringLiteral("Second line kept")));
    QVERIFY(!testing::control<QTextEdit>(third.get(), "rtfText1")->toPlainText().contains(QStringLiteral("CANCELLED")));
}

// Esc in the find frame closes the frame and asks nothing; the next Esc is the
// editor's.
void tst_FrmRtfEdit::escapeInTheFindFrameClosesOnlyTheFrame()
{
    testing::Sandbox sandbox;
    auto w = open(writeDocument(QStringLiteral("find.rtf")));
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    auto *FrmFind = testing::control<QWidget>(w.get(), "FrmFind");
    QVERIFY(rtfText1 && FrmFind);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    caretAtEnd(rtfText1);
    // The text is changed first, so the editor would have a question to ask if the first Esc
    // reached it.
    testing::typeKeys(rtfText1, QStringLiteral(" more"));
    testing::control<ui::ToolBars>(w.get(), "TbarEdit")->clickTool(QStringLiteral("Find"));
    QVERIFY(FrmFind->isVisible());
    QTest::keyClick(testing::control<QLineEdit>(w.get(), "Text1"), Qt::Key_Escape);
    QVERIFY(!FrmFind->isVisible());
    QVERIFY(w->isVisible());
    QVERIFY(sandbox.prompts.asked.isEmpty());
    sandbox.prompts.answers.enqueue(Answer::Cancel);
    QTest::keyClick(rtfText1, Qt::Key_Escape);
    QCOMPARE(sandbox.prompts.messages(), QStringList{QStringLiteral("Do you want to save this file?")});
    QVERIFY(w->isVisible());
}

// Every way out of the editor while the document is changed. Cancel leaves the
// editor (after its question), so there is no entry to begin again in the same
// window: cancelLeavesTheStoredDocument checks Cancel on the editor opened again.
void tst_FrmRtfEdit::entrySweep()
{
    // Fills in the hooks of the shared sweep, which then tries the window's ways out and its combo
    // boxes. The editor is opened with a keyword row and two words so that the grids and lists
    // have content.
    testing::EntrySweep sweep;
    // Does what open() does but returns a plain pointer, since the sweep works with QWidget and
    // takes the window from here.
    sweep.open = [](testing::Sandbox &) -> QWidget * {
        const QString path = writeDocument(QStringLiteral("sweep.rtf"));
        addRow(path, {{QStringLiteral("keyword"), QStringLiteral("budget,hall")}});
        addWords({{QStringLiteral("English"), QStringLiteral("catalogue")}, {QStringLiteral("Maths"), QStringLiteral("Calculus")}});
        utility::NoteDocumentPath = path;
        auto *w = new FrmRtfEdit;
        w->show();
        return w;
    };
    // The document is edited in place from the start.
    sweep.edit = [](QWidget *) {};
    // Decides whether a save happened by reading the file on disk through a separate document.
    // Looking at the open widget would also find text that was typed but not stored.
    sweep.stored = [](testing::Sandbox &, const QString &marker) {
        QTextDocument saved;
        return richtext::loadRtfFile(utility::NoteDocumentPath, &saved) && saved.toPlainText().contains(marker);
    };
    testing::sweepWaysOut(sweep);
    testing::sweepCombos(sweep);
}

// Tab 1 holds the properties, where formatting has no meaning, so the toolbar is off there. Going
// back to tab 0 must switch it on again, or the text could no longer be formatted.
void tst_FrmRtfEdit::propertyTabDisablesTheToolbar()
{
    testing::Sandbox sandbox;
    auto w = open(writeDocument(QStringLiteral("note.rtf")));
    auto *SSActiveTabs1 = testing::control<QTabWidget>(w.get(), "SSActiveTabs1");
    auto *TbarEdit = testing::control<ui::ToolBars>(w.get(), "TbarEdit");
    QVERIFY(SSActiveTabs1 && TbarEdit);
    SSActiveTabs1->setCurrentIndex(1);
    QVERIFY(!TbarEdit->isEnabled());
    SSActiveTabs1->setCurrentIndex(0);
    QVERIFY(TbarEdit->isEnabled());
}

// Follows one completion: " ca" is typed, the full stop looks up words beginning with "ca" in any
// letter case, and Enter in the grid puts the chosen word in place of the typed letters. The full
// stop is a command here and must not appear in the text.
void tst_FrmRtfEdit::autotextCompletesTheTypedWord()
{
    testing::Sandbox sandbox;
    addWords({{QStringLiteral("English"), QStringLiteral("catalogue")},
              {QStringLiteral("Maths"), QStringLiteral("Calculus")},
              {QStringLiteral("English"), QStringLiteral("dog")}});
    auto w = open(writeDocument(QStringLiteral("note.rtf")));
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    auto *FG1 = testing::control<QTableWidget>(w.get(), "FG1");
    QVERIFY(rtfText1 && FG1);
    // Ticking this box sets the subject to All, so words from both subjects are offered; the
    // lookup is otherwise limited to the chosen subjects, as autotextSubjects shows.
    testing::control<QCheckBox>(w.get(), "Chkall")->click();
    QCOMPARE(testing::control<QComboBox>(w.get(), "CmbSub")->currentText(), QStringLiteral("All"));
    caretAtEnd(rtfText1);
    QTest::keyClicks(rtfText1, QStringLiteral(" ca"));
    QCOMPARE(w->typedWord(), QStringLiteral("ca"));
    QTest::keyClick(rtfText1, Qt::Key_Period);
    // "Calculus" comes before "catalogue", so the order ignores letter case, and "dog" is left
    // out. Row 0 is already current, which lets Enter take the first word straight away.
    QCOMPARE(gridWords(*w), (QStringList{"Calculus", "catalogue"}));
    QCOMPARE(FG1->currentRow(), 0);
    QVERIFY(!rtfText1->toPlainText().contains(QLatin1Char('.')));
    QVERIFY(testing::control<QWidget>(w.get(), "TabKeyword")->isVisible());
    QTest::keyClick(FG1, Qt::Key_Return);
    // "Second line ca" became "Second line Calculus ": the two typed letters are replaced and a
    // space is added, so the user can type on.
    QVERIFY(rtfText1->toPlainText().endsWith(QStringLiteral("Second line Calculus ")));
    QVERIFY(w->typedWord().isEmpty());
    // The last caret place is characterCount() - 1, because Qt counts the closing paragraph
    // separator as a character.
    QCOMPARE(rtfText1->textCursor().position(), rtfText1->document()->characterCount() - 1);
    // A second full stop starts from an empty word: every word.
    QTest::keyClick(rtfText1, Qt::Key_Period);
    QCOMPARE(gridWords(*w).size(), 3);
}

// Shows what builds and what ends the typed word. Letters are added as typed, Shift by itself
// changes nothing, and moving the caret or pressing Backspace empties the word, since it no longer
// surely matches the text before the caret.
void tst_FrmRtfEdit::autotextCountsTypedCharactersOnly()
{
    testing::Sandbox sandbox;
    auto w = open(writeDocument(QStringLiteral("note.rtf")));
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    QVERIFY(rtfText1);
    caretAtEnd(rtfText1);
    // Sends a key event with its text given separately, so that a modifier key with no text can be
    // tested; it goes straight to the text box and needs no focus.
    const auto press = [rtfText1](int key, Qt::KeyboardModifiers modifiers, const QString &text) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(rtfText1, &event);
    };
    press(Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    press(Qt::Key_Shift, Qt::ShiftModifier, QString());
    press(Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    QCOMPARE(w->typedWord(), QStringLiteral("cA"));
    QVERIFY(rtfText1->toPlainText().endsWith(QStringLiteral("cA")));
    QTest::keyClick(rtfText1, Qt::Key_Left);
    QVERIFY(w->typedWord().isEmpty());
    QTest::keyClicks(rtfText1, QStringLiteral("ab"));
    QTest::keyClick(rtfText1, Qt::Key_Backspace);
    // After "ab" and Backspace the word is empty and not "a": deleting drops the whole word and
    // does not shorten it.
    QVERIFY(w->typedWord().isEmpty());
}

// The typed letter is "p". Physics and Maths give "pascal" and "percentage"; "angle" is left out
// by its first letter and "pebble" by its subject. "all" in either box, in any letter case, lifts
// the subject limit, so "pebble" joins in.
void tst_FrmRtfEdit::autotextSubjects_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("two subjects") << "Physics" << "Maths" << QStringList{"pascal", "percentage"};
    QTest::newRow("one subject") << "Physics" << "" << QStringList{"pascal"};
    QTest::newRow("All in a box") << "all" << "Maths" << QStringList{"pascal", "pebble", "percentage"};
}

void tst_FrmRtfEdit::autotextSubjects()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QStringList, words);
    testing::Sandbox sandbox;
    addWords({{QStringLiteral("Physics"), QStringLiteral("pascal")},
              {QStringLiteral("Maths"), QStringLiteral("percentage")},
              {QStringLiteral("English"), QStringLiteral("pebble")},
              {QStringLiteral("Maths"), QStringLiteral("angle")}});
    auto w = open(writeDocument(QStringLiteral("note.rtf")));
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    QVERIFY(rtfText1);
    // The subjects are put into the edit fields as typed text and are not picked from the lists,
    // so the lookup has to read what the boxes say at the moment of the full stop.
    testing::control<QComboBox>(w.get(), "CmbSub")->setEditText(first);
    testing::control<QComboBox>(w.get(), "CmbSub1")->setEditText(second);
    caretAtEnd(rtfText1);
    QTest::keyClicks(rtfText1, QStringLiteral(" p"));
    QTest::keyClick(rtfText1, Qt::Key_Period);
    QCOMPARE(gridWords(*w), words);
}

// The counterpart of completion: "end" matches no stored word, so the full stop is an ordinary
// character and the sentence can be finished.
void tst_FrmRtfEdit::fullStopWithoutWordsIsTyped()
{
    testing::Sandbox sandbox;
    addWords({{QStringLiteral("English"), QStringLiteral("dog")}});
    auto w = open(writeDocument(QStringLiteral("note.rtf")));
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    QVERIFY(rtfText1);
    caretAtEnd(rtfText1);
    QTest::keyClicks(rtfText1, QStringLiteral(" The end"));
    QTest::keyClick(rtfText1, Qt::Key_Period);
    QVERIFY(rtfText1->toPlainText().endsWith(QStringLiteral("The end.")));
}

void tst_FrmRtfEdit::subjectTabsAndFrame()
{
    testing::Sandbox sandbox;
    addWords({{QStringLiteral("UserDefine"), QStringLiteral("mine")},
              {QStringLiteral("Political Science"), QStringLiteral("vote")},
              {QStringLiteral("English"), QStringLiteral("word")}});
    auto w = open(writeDocument(QStringLiteral("note.rtf")));
    auto *LblCmnWord = testing::control<QLabel>(w.get(), "LblCmnWord");
    auto *FG1 = testing::control<QTableWidget>(w.get(), "FG1");
    auto *KeywordTabs = testing::control<QTabBar>(w.get(), "KeywordTabs");
    auto *FrmAText = testing::control<QWidget>(w.get(), "FrmAText");
    auto *CmdDef = testing::control<QPushButton>(w.get(), "CmdDef");
    auto *CmbSub = testing::control<QComboBox>(w.get(), "CmbSub");
    auto *Chkall = testing::control<QCheckBox>(w.get(), "Chkall");
    auto *TabKeyword = testing::control<QWidget>(w.get(), "TabKeyword");
    QVERIFY(LblCmnWord && FG1 && KeywordTabs && FrmAText && CmdDef && CmbSub && Chkall && TabKeyword);
    // On opening, words of every stored subject are listed although the label already says "
    // English"; the label's leading space is part of the expected text.
    QCOMPARE(gridWords(*w), (QStringList{"mine", "vote", "word"}));
    QCOMPARE(LblCmnWord->text(), QStringLiteral(" English"));
    QVERIFY(FG1->isColumnHidden(0));
    // The number chooses a subject and the label shows a short form of it: 11 lists the words
    // stored under "UserDefine" with the label "User". 12 lists every word again.
    w->TabKeyword_Click(11);
    QCOMPARE(gridWords(*w), QStringList{"mine"});
    QCOMPARE(LblCmnWord->text(), QStringLiteral("User"));
    // The tab bar's own signal is sent to check that a click on a tab reaches the same code as the
    // direct calls around it.
    emit KeywordTabs->tabBarClicked(5);
    QCOMPARE(gridWords(*w), QStringList{"vote"});
    QCOMPARE(LblCmnWord->text(), QStringLiteral("Poli.Science"));
    w->TabKeyword_Click(12);
    QCOMPARE(gridWords(*w).size(), 3);

    QVERIFY(FrmAText->isHidden());
    CmdDef->click();
    QVERIFY(FrmAText->isVisible());
    QCOMPARE(CmbSub->count(), 3);
    // The first click ticks the box, the second clears it. Clearing it must empty both subject
    // boxes and the grid and not leave the full list behind.
    Chkall->click();
    Chkall->click();
    QVERIFY(CmbSub->currentText().isEmpty());
    QVERIFY(testing::control<QComboBox>(w.get(), "CmbSub1")->currentText().isEmpty());
    QCOMPARE(FG1->rowCount(), 0);
    CmbSub->setCurrentText(QStringLiteral("English"));
    // Setting the text from code does not send the signal of a user's choice, so the handler is
    // called directly.
    w->CmbSub_Click();
    QCOMPARE(gridWords(*w), QStringList{"word"});
    QCOMPARE(LblCmnWord->text(), QStringLiteral("English +"));
    testing::control<QPushButton>(w.get(), "dxColorBtn4")->click();
    QVERIFY(FrmAText->isHidden());
    // Closing the word panel also hides the button that opens the subject frame, as that frame
    // serves the panel.
    testing::control<QPushButton>(w.get(), "CmdKClose")->click();
    QVERIFY(TabKeyword->isHidden());
    QVERIFY(CmdDef->isHidden());
    // Right Arrow in the grid goes to the tabs and Left Arrow comes back.
    TabKeyword->show();
    // hasFocus() is true only in the active window, so the window is made active before the arrow
    // keys are tested.
    QApplication::setActiveWindow(w.get());
    FG1->setFocus();
    QTest::keyClick(FG1, Qt::Key_Right);
    QVERIFY(KeywordTabs->hasFocus());
    QTest::keyClick(KeywordTabs, Qt::Key_Left);
    QVERIFY(FG1->hasFocus());
}

// The counter counts what the document holds: each key, a paste, a delete.
void tst_FrmRtfEdit::counterCountsTheText()
{
    testing::Sandbox sandbox;
    QDir().mkpath(documentsFolder());
    const QString path = documentsFolder() + QStringLiteral("/empty.rtf");
    QTextDocument empty;
    QVERIFY(richtext::saveRtfFile(path, empty));
    auto w = open(path);
    auto *Lblcount = testing::control<QLabel>(w.get(), "Lblcount");
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    QVERIFY(Lblcount && rtfText1);
    QCOMPARE(Lblcount->text(), QStringLiteral("No Of Character   -  0"));
    QTest::keyClick(rtfText1, Qt::Key_A);
    QCOMPARE(Lblcount->text(), QStringLiteral("No Of Character   -  1"));
    QTest::keyClick(rtfText1, Qt::Key_B);
    QCOMPARE(Lblcount->text(), QStringLiteral("No Of Character   -  2"));
    QTest::keyClick(rtfText1, Qt::Key_Backspace);
    QCOMPARE(Lblcount->text(), QStringLiteral("No Of Character   -  1"));
}

// Checks both colour lists: the first acts on the background of the box, the third on the selected
// text. The signals carry positions counted from 0, unlike the ImageCombo1_Click argument.
void tst_FrmRtfEdit::colourCombos()
{
    testing::Sandbox sandbox;
    auto w = open(writeDocument(QStringLiteral("note.rtf")));
    auto *ImageCombo1 = testing::control<QComboBox>(w.get(), "ImageCombo1");
    auto *ImageCombo3 = testing::control<QComboBox>(w.get(), "ImageCombo3");
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    QVERIFY(ImageCombo1 && ImageCombo3 && rtfText1);
    QCOMPARE(ImageCombo1->count(), 28);
    QCOMPARE(ImageCombo3->count(), 26);
    emit ImageCombo1->activated(0);
    QCOMPARE(w->backgroundColor(), ui::rgbColor(255, 192, 192));
    selectText(rtfText1, 6, 11);
    emit ImageCombo3->activated(3);
    QTextCursor inWord(rtfText1->document());
    // Position 8 reads a letter inside "world", which was selected and must be coloured. Position
    // 3 below lies in "Hello" and must not be, so the colour stayed within the selection.
    inWord.setPosition(8);
    QCOMPARE(inWord.charFormat().foreground().color(), QColor(0, 0, 128));
    inWord.setPosition(3);
    QVERIFY(inWord.charFormat().foreground().color() != QColor(0, 0, 128));
    // Outside the lists nothing changes.
    w->ImageCombo1_Click(29);
    QCOMPARE(w->backgroundColor(), ui::rgbColor(255, 192, 192));
}

// Each row pairs a region with a way of typing 10.5. A comma counts as the decimal point only
// where the region uses it, so in the C locale "10,5" is refused and not read as 105. A period is
// taken everywhere, and the box then shows the number in the region's own form.
void tst_FrmRtfEdit::fontSizeTypedAsTheRegionWritesIt_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("points");  // 0: the size box takes nothing
    QTest::addColumn<QString>("shown");  // the box on the text, the file opened again
    QTest::newRow("C: a period") << "C" << "10.5" << 10.5 << "10.5";
    QTest::newRow("C: a comma is no point") << "C" << "10,5" << 0.0 << "";
    QTest::newRow("de_DE: the region's comma") << "de_DE" << "10,5" << 10.5 << "10,5";
    QTest::newRow("de_DE: a period") << "de_DE" << "10.5" << 10.5 << "10,5";
}

// A font size typed with the keys into the size box, as the region writes numbers or
// with a period, and asked for with Enter, is the selection's; saved with the window's
// Save, the file opened again holds it and the box shows it as the region writes it.
void tst_FrmRtfEdit::fontSizeTypedAsTheRegionWritesIt()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(double, points);
    QFETCH(QString, shown);
    // Set before anything else is built, so the editor meets the region's number format from the
    // start, and declared first so that it is the last to be undone.
    const testing::Region region(locale);
    testing::Sandbox sandbox;
    const QString path = writeDocument(QStringLiteral("sizes.rtf"));
    const auto sizeBox = [](FrmRtfEdit &w) { return testing::control<ui::ToolBars>(&w, "TbarEdit")->findChild<QComboBox *>(QStringLiteral("Id_FontSize")); };
    {
        auto w = open(path);
        selectText(testing::control<QTextEdit>(w.get(), "rtfText1"), 0, 5);
        // The size from before is needed for the refused input: there the text must keep the size
        // it had.
        const double before = testing::control<QTextEdit>(w.get(), "rtfText1")->currentCharFormat().fontPointSize();
        QLineEdit *box = sizeBox(*w)->lineEdit();
        // Clicking the size box takes the focus away from the text, so the test also shows that
        // the selection is still there when Enter applies the size.
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        testing::typeKeys(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        QTextCursor at(testing::control<QTextEdit>(w.get(), "rtfText1")->document());
        at.setPosition(2);
        QCOMPARE(at.charFormat().fontPointSize(), points > 0 ? points : before);
        // With refused input there is nothing to save or open again, so the row ends here.
        if (points == 0)
            return;
        sandbox.prompts.answers.enqueue(Answer::Yes);
        QTest::mouseClick(testing::control<QPushButton>(w.get(), "SSCommand1"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
    }
    QTextDocument saved;
    QVERIFY(richtext::loadRtfFile(path, &saved));
    QTextCursor inFile(&saved);
    inFile.setPosition(2);
    QCOMPARE(inFile.charFormat().fontPointSize(), points);
    auto again = open(path);
    // Selects inside "Hello", the part that was resized, so the box has one size to show and not a
    // mixture.
    selectText(testing::control<QTextEdit>(again.get(), "rtfText1"), 1, 3);
    QCOMPARE(sizeBox(*again)->currentText(), shown);
}

void tst_FrmRtfEdit::formattingTools()
{
    testing::Sandbox sandbox;
    auto w = open(writeDocument(QStringLiteral("note.rtf")));
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    QVERIFY(rtfText1);
    ui::ToolBars *bar = testing::control<ui::ToolBars>(w.get(), "TbarEdit");
    // Bold when pressed down, whatever the text was; not bold when raised.
    selectText(rtfText1, 0, 11);
    // The selection holds plain "Hello " and bold "world". The first click makes both bold and the
    // second makes both plain, so the button's state decides and not the format found in the text.
    bar->clickTool(QStringLiteral("Bold"));
    QVERIFY(boldAt(*rtfText1->document(), 1));
    QVERIFY(boldAt(*rtfText1->document(), 8));
    bar->clickTool(QStringLiteral("Bold"));
    QVERIFY(!boldAt(*rtfText1->document(), 8));
    // One alignment at most; raising the one down changes nothing.
    bar->clickTool(QStringLiteral("AlignCenter"));
    // The mask drops the vertical flags, which may be set in the same value and would spoil the
    // comparison.
    QCOMPARE(rtfText1->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
    bar->clickTool(QStringLiteral("AlignRight"));
    QVERIFY(!bar->tool(QStringLiteral("AlignCenter"))->isChecked());
    // A second click on the chosen alignment raises its button, but the paragraph stays aligned to
    // the right. The buttons can therefore all be up while an alignment is in force.
    bar->clickTool(QStringLiteral("AlignRight"));
    QVERIFY(!bar->tool(QStringLiteral("AlignRight"))->isChecked());
    QCOMPARE(rtfText1->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignRight);
    // The right-click menu holds the same tools.
    QMenu *menu = bar->findChild<QMenu *>(QStringLiteral("RtfMenu"));
    QVERIFY(menu);
    // The menu is expected to hold the same action objects and not copies, so their checked and
    // enabled states cannot drift apart from the toolbar.
    QVERIFY(menu->actions().contains(bar->tool(QStringLiteral("Bold"))));
    // A size picked from the list, or typed and asked for with Enter; numbers only.
    QComboBox *size = bar->findChild<QComboBox *>(QStringLiteral("Id_FontSize"));
    selectText(rtfText1, 0, 5);
    QCOMPARE(size->currentText(), text::formatGeneral(rtfText1->currentCharFormat().fontPointSize()));
    testing::pickWithTheMouse(size, QStringLiteral("18"));
    QTextCursor at(rtfText1->document());
    at.setPosition(2);
    QCOMPARE(at.charFormat().fontPointSize(), 18.0);
    // Types a size as a user does: a click into the box, the old text selected so that typing
    // replaces it, then Enter to apply it.
    const auto typeSize = [size](const QString &typed) {
        QTest::mouseClick(size->lineEdit(), Qt::LeftButton);
        size->lineEdit()->selectAll();
        testing::typeKeys(size->lineEdit(), typed);
        QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    };
    // "big" is not a number, so the size stays at the 18 picked before; "15" then works, which
    // shows that the refusal did not leave the box blocked.
    typeSize(QStringLiteral("big"));
    at.setPosition(2);
    QCOMPARE(at.charFormat().fontPointSize(), 18.0);
    typeSize(QStringLiteral("15"));
    at.setPosition(2);
    QCOMPARE(at.charFormat().fontPointSize(), 15.0);
    // A format can name several font families in order of preference; the box shows the first.
    QCOMPARE(bar->findChild<QComboBox *>(QStringLiteral("Id_Font"))->currentText(),
             rtfText1->currentCharFormat().fontFamilies().toStringList().value(0));
}

void tst_FrmRtfEdit::pickerTools_data()
{
    QTest::addColumn<utility::Build>("build");
    QTest::newRow("Kelvey") << utility::Build::Kelvey;
    QTest::newRow("Dravo") << utility::Build::Dravo;
}

// Font, Forecolor and Backcolor pick through the colour and font control, the same in
// both programs: a picker closed without a choice changes nothing; Font keeps the
// selection's underline; Backcolor colours the whole box, not the selection.
void tst_FrmRtfEdit::pickerTools()
{
    QFETCH(utility::Build, build);
    // The build is a global setting read by the program, so it is chosen before the editor is
    // created and put back to Kelvey after the last picker has closed.
    utility::setBuild(build);
    testing::Sandbox sandbox;
    auto w = open(writeDocument(QStringLiteral("note.rtf")));
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    QVERIFY(rtfText1);
    QTextDocument *doc = rtfText1->document();
    ui::ToolBars *bar = testing::control<ui::ToolBars>(w.get(), "TbarEdit");
    selectText(rtfText1, 0, 5);
    bar->clickTool(QStringLiteral("Underline"));
    // Taken after Underline was applied, so the comparison after the cancelled pickers covers that
    // format too.
    const QString before = doc->toHtml();
    const QColor box = rtfText1->palette().color(QPalette::Base);

    // The pickers are modal and would wait for a user. The runner set below gets the window in
    // place of that wait and performs the next step, so the steps must be queued in the order in
    // which the tools are clicked.
    QList<std::function<void(QDialog &)>> steps;
    components::mirrin::Mirrin::setModalRunner([&steps](QDialog &window) {
        if (!steps.isEmpty())
            steps.takeFirst()(window);
    });
    const auto cancel = [](QDialog &window) { window.reject(); };
    // One cancel for each of the three tools clicked in the loop below, which leaves the queue
    // empty for the second round.
    steps << cancel << cancel << cancel;
    for (const char *tool : {"Font", "Forecolor", "Backcolor"})
        bar->clickTool(QString::fromLatin1(tool));
    QCOMPARE(doc->toHtml(), before);
    QCOMPARE(rtfText1->palette().color(QPalette::Base), box);

    QString chosen;
    steps << [&chosen](QDialog &window) {
        auto *picker = window.findChild<components::mirrin::control::font *>();
        QVERIFY(picker);
        testing::control<QTabBar>(picker, "ssFontType")->setCurrentIndex(3);
        // The name is read from the picker and not written into the test, because the fonts
        // installed differ between machines. It is read before Apply, which may close the window.
        chosen = picker->FontName();
        testing::control<QPushButton>(picker, "cmdApply")->click();
    };
    // Picks a fixed colour. The ImageCombo1 here belongs to the picker; the editor has a combo box
    // of the same name, so the search starts at the picker.
    const auto light = [](QDialog &window) {
        auto *picker = window.findChild<components::mirrin::control::Mirrin *>();
        QVERIFY(picker);
        testing::control<QToolButton>(picker, "SSOption3")->click();
        emit testing::control<QComboBox>(picker, "ImageCombo1")->activated(6);
        testing::control<QPushButton>(picker, "Ok")->click();
    };
    steps << light << light;
    bar->clickTool(QStringLiteral("Font"));
    bar->clickTool(QStringLiteral("Forecolor"));
    bar->clickTool(QStringLiteral("Backcolor"));
    // The runner refers to the local list of steps, so it has to be removed before this function
    // returns.
    components::mirrin::Mirrin::setModalRunner({});
    utility::setBuild(utility::Build::Kelvey);

    QTextCursor at(doc);
    at.setPosition(2);
    QCOMPARE(at.charFormat().fontFamilies().toStringList().value(0), chosen);
    QVERIFY(at.charFormat().fontUnderline());
    // In this number red is in the low byte: 0x00FF8080 has blue 255, green 128 and red 128, a
    // light blue.
    QCOMPARE(at.charFormat().foreground().color(), ui::colorFromOle(0x00FF8080));
    at.setPosition(8);
    QVERIFY(at.charFormat().foreground().color() != ui::colorFromOle(0x00FF8080));
    QCOMPARE(rtfText1->palette().color(QPalette::Base), ui::colorFromOle(0x00FF8080));
    // Three pickers have come and gone, and the selection 0 to 5 is still what the next tool would
    // act on.
    QCOMPARE(rtfText1->textCursor().selectionStart(), 0);
    QCOMPARE(rtfText1->textCursor().selectionEnd(), 5);
}

void tst_FrmRtfEdit::bulletsAndStrikeoutSwitch()
{
    testing::Sandbox sandbox;
    const QString path = writeDocument(QStringLiteral("list.rtf"));
    auto w = open(path);
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    QVERIFY(rtfText1);
    QTextDocument *doc = rtfText1->document();
    selectText(rtfText1, 0, doc->characterCount() - 1);
    testing::control<ui::ToolBars>(w.get(), "TbarEdit")->clickTool(QStringLiteral("Bullet"));
    QVERIFY(doc->firstBlock().textList());
    // The two pointers are equal only if both paragraphs belong to one list; a separate list for
    // each would look the same on screen.
    QCOMPARE(doc->firstBlock().textList(), doc->lastBlock().textList());
    // Kept through a save and a new opening.
    sandbox.prompts.answers.enqueue(Answer::Yes);
    testing::control<QPushButton>(w.get(), "SSCommand1")->click();
    auto again = open(path);
    auto *TbarEdit = testing::control<ui::ToolBars>(again.get(), "TbarEdit");
    QVERIFY(TbarEdit);
    QTextDocument *reread = testing::control<QTextEdit>(again.get(), "rtfText1")->document();
    QVERIFY(reread->firstBlock().textList());
    QCOMPARE(reread->firstBlock().textList()->format().style(), QTextListFormat::ListDisc);
    selectText(testing::control<QTextEdit>(again.get(), "rtfText1"), 0, reread->characterCount() - 1);
    TbarEdit->clickTool(QStringLiteral("Bullet"));
    QVERIFY(!reread->firstBlock().textList());
    QVERIFY(!reread->lastBlock().textList());
    // A selection of bulleted and plain paragraphs stays as it is.
    selectText(testing::control<QTextEdit>(again.get(), "rtfText1"), 0, 2);
    TbarEdit->clickTool(QStringLiteral("Bullet"));
    selectText(testing::control<QTextEdit>(again.get(), "rtfText1"), 0, reread->characterCount() - 1);
    TbarEdit->clickTool(QStringLiteral("Bullet"));
    QVERIFY(reread->firstBlock().textList());
    QVERIFY(!reread->lastBlock().textList());

    // Strike-through switches the same way.
    selectText(testing::control<QTextEdit>(again.get(), "rtfText1"), 0, 5);
    TbarEdit->clickTool(QStringLiteral("Strikeout"));
    QTextCursor at(reread);
    at.setPosition(2);
    QVERIFY(at.charFormat().fontStrikeOut());
    // "Hello" is struck through, the rest is not, so 3 to 8 is mixed and the click must do
    // nothing. The last step depends on it: had the click cleared 3 to 5, the selection 0 to 5
    // would be mixed too and the strike-through would stay.
    selectText(testing::control<QTextEdit>(again.get(), "rtfText1"), 3, 8);
    TbarEdit->clickTool(QStringLiteral("Strikeout"));
    at.setPosition(7);
    QVERIFY(!at.charFormat().fontStrikeOut());
    selectText(testing::control<QTextEdit>(again.get(), "rtfText1"), 0, 5);
    TbarEdit->clickTool(QStringLiteral("Strikeout"));
    at.setPosition(2);
    QVERIFY(!at.charFormat().fontStrikeOut());
}

void tst_FrmRtfEdit::caseChangesKeepTheSelection()
{
    testing::Sandbox sandbox;
    auto w = open(writeDocument(QStringLiteral("case.rtf"), QStringLiteral("abC 1")));
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    auto *TbarEdit = testing::control<ui::ToolBars>(w.get(), "TbarEdit");
    QVERIFY(rtfText1 && TbarEdit);
    QTextDocument *doc = rtfText1->document();
    // The last paragraph starts at 12: eleven characters of "Hello world" and the separator. The
    // selection 12 to 17 covers "abC 1".
    const int start = doc->lastBlock().position();
    selectText(rtfText1, start, start + 5);
    TbarEdit->clickTool(QStringLiteral("InvertSelection"));
    // Upper and lower case change places letter by letter while the space and the digit stay. The
    // length is unchanged, so the old selection can be restored with the same positions.
    QCOMPARE(doc->lastBlock().text(), QStringLiteral("ABc 1"));
    QCOMPARE(rtfText1->textCursor().selectionStart(), start);
    QCOMPARE(rtfText1->textCursor().selectionEnd(), start + 5);
    // Across the bold word each piece keeps its format.
    selectText(rtfText1, 0, 11);
    TbarEdit->clickTool(QStringLiteral("UpperCase"));
    QCOMPARE(doc->firstBlock().text(), QStringLiteral("HELLO WORLD"));
    QVERIFY(boldAt(*doc, 7));
    QVERIFY(!boldAt(*doc, 1));
    // No new selection is made, so this works only because the upper-case change kept the
    // selection 0 to 11.
    TbarEdit->clickTool(QStringLiteral("LowerCase"));
    QCOMPARE(doc->firstBlock().text(), QStringLiteral("hello world"));
}

void tst_FrmRtfEdit::stampsGoToTheEnd()
{
    testing::Sandbox sandbox;
    auto w = open(writeDocument(QStringLiteral("stamp.rtf")));
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    auto *TbarEdit = testing::control<ui::ToolBars>(w.get(), "TbarEdit");
    QVERIFY(rtfText1 && TbarEdit);
    // The caret is put near the start, inside "Hello", so a stamp inserted at the caret would fail
    // the checks on the end of the text.
    selectText(rtfText1, 2, 2);
    // A global setting chooses the order of day and month: false gives "Dec 16-2026", true gives
    // "16 Dec-2026". It is set back to false at the end, because other tests share it.
    utility::NationalDateFormat = false;
    TbarEdit->clickTool(QStringLiteral("Medium"));
    QVERIFY(rtfText1->toPlainText().endsWith(QStringLiteral("Second line  Date: Dec 16-2026")));
    utility::NationalDateFormat = true;
    TbarEdit->clickTool(QStringLiteral("Medium"));
    QVERIFY(rtfText1->toPlainText().endsWith(QStringLiteral("  Date: 16 Dec-2026")));
    TbarEdit->clickTool(QStringLiteral("ShortT"));
    // The short form writes 9:30 without a leading zero, the medium form 09:30 AM with one. Both
    // come from the sandbox's fixed time.
    QVERIFY(rtfText1->toPlainText().endsWith(QStringLiteral(" Time: 9:30")));
    TbarEdit->clickTool(QStringLiteral("MediumT"));
    QVERIFY(rtfText1->toPlainText().endsWith(QStringLiteral(" Time: 09:30 AM")));
    utility::NationalDateFormat = false;
}

// The three rows state the search rules: letter case is ignored, lines are counted from 1, and a
// match must be a whole word, so "cat" is not found in "catalogue".
void tst_FrmRtfEdit::findWholeWords_data()
{
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("message");
    QTest::newRow("first line") << "Second line" << "HELLO" << "Word found on line 1";
    QTest::newRow("second line") << "the cat sat" << "cat" << "Word found on line 2";
    QTest::newRow("part of a word") << "catalogue" << "cat" << "Word not found.";
}

void tst_FrmRtfEdit::findWholeWords()
{
    QFETCH(QString, second);
    QFETCH(QString, word);
    QFETCH(QString, message);
    testing::Sandbox sandbox;
    auto w = open(writeDocument(QStringLiteral("find.rtf"), second));
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    auto *FrmFind = testing::control<QWidget>(w.get(), "FrmFind");
    auto *Text1 = testing::control<QLineEdit>(w.get(), "Text1");
    QVERIFY(rtfText1 && FrmFind && Text1);
    // A box of this width keeps each short paragraph on one row, so the line number means the same
    // whether rows or paragraphs are counted.
    rtfText1->resize(600, 300);
    testing::control<ui::ToolBars>(w.get(), "TbarEdit")->clickTool(QStringLiteral("Find"));
    QVERIFY(FrmFind->isVisible());
    QVERIFY(Text1->text().isEmpty());
    Text1->setText(word);
    testing::control<QPushButton>(w.get(), "CmdFind")->click();
    QCOMPARE(sandbox.prompts.messages(), QStringList{message});
    if (message.startsWith(QLatin1String("Word found")))
        QCOMPARE(rtfText1->textCursor().selectedText().toLower(), word.toLower());
    // The frame closes with its close box.
    testing::control<QPushButton>(w.get(), "SSCommand3")->click();
    QVERIFY(FrmFind->isHidden());
}

// Enter in the find box searches on from the cursor, round to the start; it never
// touches the text, whose format and state stay as they were.
void tst_FrmRtfEdit::enterFindsTheNextPlace()
{
    testing::Sandbox sandbox;
    const QString path = QDir(sandbox.driveC()).filePath("many.rtf");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 one cat here\\par two\\par a cat there\\par}");
    }
    auto w = open(path);
    auto *Text1 = testing::control<QLineEdit>(w.get(), "Text1");
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    QVERIFY(Text1 && rtfText1);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    testing::control<ui::ToolBars>(w.get(), "TbarEdit")->clickTool(QStringLiteral("Find"));
    QTest::keyClicks(Text1, "cat");
    QTest::keyClick(Text1, Qt::Key_Return);
    // The key goes to the widget that has the focus after the message. If that were the text box,
    // Enter would replace the found word, and the check on isModified() below would show it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(sandbox.prompts.messages(),
             (QStringList{"Word found on line 1", "Word found on line 3", "Word found on line 1"}));
    // The third search came round to the first match: "one " takes positions 0 to 3, so "cat"
    // starts at 4.
    QCOMPARE(rtfText1->textCursor().selectionStart(), 4);
    QVERIFY(!rtfText1->document()->isModified());
    QTextCursor at(rtfText1->document());
    at.setPosition(5);
    QCOMPARE(at.charFormat().fontPointSize(), 12.0);
    QCOMPARE(at.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    // Esc closes the frame first, and the editor stays.
    QTest::keyClick(Text1, Qt::Key_Escape);
    QVERIFY(testing::control<QWidget>(w.get(), "FrmFind")->isHidden());
    QVERIFY(w->isVisible());
}

// Moves the caret between two fonts and expects the boxes to follow. Filling the boxes must not
// count as the user choosing a font, which would write the format back and mark the document as
// changed.
void tst_FrmRtfEdit::fontBoxesFollowTheCursor()
{
    testing::Sandbox sandbox;
    const QString path = QDir(sandbox.driveC()).filePath("fonts.rtf");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // "plain " covers positions 0 to 5 in Arial at 24 half-points, 12 point; "typed" follows
        // from 6 in Courier New at 32 half-points, 16 point. The caret places 2 and 9 lie well
        // inside the two runs.
        f.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\f0\\fs24 plain \\f1\\fs32 typed\\par}");
    }
    auto w = open(path);
    auto *TbarEdit = testing::control<ui::ToolBars>(w.get(), "TbarEdit");
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    QVERIFY(TbarEdit && rtfText1);
    auto *font = TbarEdit->findChild<QComboBox *>("Id_Font");
    auto *size = TbarEdit->findChild<QComboBox *>("Id_FontSize");
    QTextCursor cursor = rtfText1->textCursor();
    cursor.setPosition(2);
    rtfText1->setTextCursor(cursor);
    QCOMPARE(font->currentText(), QStringLiteral("Arial"));
    QCOMPARE(size->currentText(), QStringLiteral("12"));
    cursor.setPosition(9);
    rtfText1->setTextCursor(cursor);
    QCOMPARE(font->currentText(), QStringLiteral("Courier New"));
    QCOMPARE(size->currentText(), QStringLiteral("16"));
    QVERIFY(!rtfText1->document()->isModified());
}

void tst_FrmRtfEdit::clipboardCarriesRichText()
{
    testing::Sandbox sandbox;
    auto w = open(writeDocument(QStringLiteral("clip.rtf")));
    auto *TbarEdit = testing::control<ui::ToolBars>(w.get(), "TbarEdit");
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    QVERIFY(TbarEdit && rtfText1);
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    // Nothing selected: the clipboard stays as it was.
    TbarEdit->clickTool(QStringLiteral("Copy"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("untouched"));
    selectText(rtfText1, 6, 11);
    TbarEdit->clickTool(QStringLiteral("Copy"));
    // The clipboard owns this object and replaces it when its content changes, so it is read at
    // once and not used after the Cut below.
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QCOMPARE(data->text(), QStringLiteral("world"));
    // The copy carries plain text for other programs and rich text beside it; the paste below has
    // to use the rich form to bring the bold back.
    QVERIFY(data->data(QStringLiteral("text/rtf")).startsWith("{\\rtf"));
    caretAtEnd(rtfText1);
    TbarEdit->clickTool(QStringLiteral("Paste"));
    QTextDocument *doc = rtfText1->document();
    QCOMPARE(doc->lastBlock().text(), QStringLiteral("Second lineworld"));
    // The text now has 29 characters with the closing separator, so - 3 is position 26, the "l" of
    // the pasted "world".
    QVERIFY(boldAt(*doc, doc->characterCount() - 3));
    // Cut takes the text away; plain text from elsewhere pastes as it stands.
    selectText(rtfText1, 0, 5);
    TbarEdit->clickTool(QStringLiteral("Cut"));
    QVERIFY(doc->firstBlock().text().startsWith(QStringLiteral(" world")));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Hello"));
    // The braces are control characters in RTF. Plain text holding them must be inserted as it is
    // and not be taken for rich text.
    QApplication::clipboard()->setText(QStringLiteral("{plain}"));
    selectText(rtfText1, 0, 0);
    TbarEdit->clickTool(QStringLiteral("Paste"));
    QVERIFY(doc->firstBlock().text().startsWith(QStringLiteral("{plain} world")));
}

void tst_FrmRtfEdit::importReplacesTheTypedWord()
{
    testing::Sandbox sandbox;
    auto w = open(writeDocument(QStringLiteral("import.rtf")));
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    auto *TbarEdit = testing::control<ui::ToolBars>(w.get(), "TbarEdit");
    QVERIFY(rtfText1 && TbarEdit);
    const QString text = documentsFolder() + QStringLiteral("/snippet.txt");
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Imported text");
    file.close();
    caretAtEnd(rtfText1);
    // Leaves "ab" as the typed word. The import replaces it as a completion would: "Second line
    // ab" becomes "Second line Imported text " with a space behind it.
    QTest::keyClicks(rtfText1, QStringLiteral(" ab"));
    // The file name is queued where the prompts take typed answers, so the import finds it when it
    // asks which file to read.
    sandbox.prompts.texts.enqueue(text);
    TbarEdit->clickTool(QStringLiteral("TextImport"));
    QVERIFY(rtfText1->toPlainText().endsWith(QStringLiteral("Second line Imported text ")));
    QVERIFY(w->typedWord().isEmpty());
    // A file that cannot be read inserts nothing, not the one before it.
    const QString before = rtfText1->toPlainText();
    sandbox.prompts.texts.enqueue(documentsFolder() + QStringLiteral("/missing.rtf"));
    TbarEdit->clickTool(QStringLiteral("RTFImport"));
    QCOMPARE(rtfText1->toPlainText(), before);
    // The Word import warns first.
    TbarEdit->clickTool(QStringLiteral("DocImport"));
    QVERIFY(sandbox.prompts.messages().last().startsWith(QStringLiteral("Adding of *.doc file")));
}

// On an unchanged document the tool asks nothing and hands the stored file itself to the shell,
// without writing to it first.
void tst_FrmRtfEdit::saveAsWordLeavesTheDocument()
{
    testing::Sandbox sandbox;
    const QString path = writeDocument(QStringLiteral("word.rtf"));
    auto w = open(path);
    auto *TbarEdit = testing::control<ui::ToolBars>(w.get(), "TbarEdit");
    QVERIFY(TbarEdit);
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    TbarEdit->clickTool(QStringLiteral("SaveasWord"));
    QCOMPARE(sandbox.shell.executed, (QList<QPair<QString, QString>>{{QStringLiteral("Open"), path}}));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    // With no document path there is nothing to open. The tool reads the global at each click, so
    // clearing it under an open editor is enough, and the count stays at 1.
    utility::NoteDocumentPath.clear();
    TbarEdit->clickTool(QStringLiteral("SaveasWord"));
    QCOMPARE(sandbox.shell.executed.size(), 1);
}

// "Save to Desktop" writes a rich-text copy on the desktop; a copy there already is
// replaced only when the user says Yes.
void tst_FrmRtfEdit::saveToDesktopWritesACopy()
{
    testing::Sandbox sandbox;
    const QString desktop = sandbox.driveC() + QStringLiteral("/../user/Desktop");
    // The folder is made before the editor is used, since the lookup below may report no desktop
    // when the folder does not exist; the test is then skipped.
    QDir().mkpath(desktop);
    auto w = open(writeDocument(QStringLiteral("copy.rtf")));
    auto *TbarEdit = testing::control<ui::ToolBars>(w.get(), "TbarEdit");
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    QVERIFY(TbarEdit && rtfText1);
    const QString folder = platform::services().paths().specialFolder(0).path;
    if (folder.isEmpty())
        QSKIP("no desktop folder in this sandbox");
    // The first copy meets no file of that name, so it is written without a question; the two
    // later ones do and ask.
    TbarEdit->clickTool(QStringLiteral("SavetoDesktop"));
    QVERIFY(sandbox.prompts.messages().isEmpty());
    caretAtEnd(rtfText1);
    rtfText1->insertPlainText(QStringLiteral(" later"));
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::No);
    TbarEdit->clickTool(QStringLiteral("SavetoDesktop"));
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages().first().contains(QStringLiteral("copy.rtf")));
    QCOMPARE(sandbox.prompts.asked.first().buttons, platform::Prompts::Buttons::YesNo);
    QTextDocument copy;
    QVERIFY(richtext::loadRtfFile(folder + QStringLiteral("/copy.rtf"), &copy));
    // After No the copy must still be the first one, without "later". After Yes the same name
    // holds the new text.
    QVERIFY(!copy.toPlainText().endsWith(QStringLiteral("later")));
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    TbarEdit->clickTool(QStringLiteral("SavetoDesktop"));
    QVERIFY(richtext::loadRtfFile(folder + QStringLiteral("/copy.rtf"), &copy));
    QVERIFY(copy.toPlainText().endsWith(QStringLiteral("later")));
}

// A saved document keeps what it held: text without a size of its own stays 12 point,
// and old-style paragraph numbering stays a numbered list.
void tst_FrmRtfEdit::roundTripKeepsSizeAndNumbering()
{
    testing::Sandbox sandbox;
    QDir().mkpath(documentsFolder());
    const QString path = documentsFolder() + QStringLiteral("/plain.rtf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The text sets no \fs, and RTF then means 24 half-points, 12 point. The numbering is the old
    // \pn kind: its settings stand once before "First", "Second" carries just its ready-made
    // number, and \pard ends the list before "Yours".
    file.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n"
               "Dear Ann,\\par\n"
               "{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}"
               "\\fi-360\\li720 First\\par\n"
               "{\\pntext\\f0 2.\\tab}Second\\par\n"
               "\\pard Yours\\par}");
    file.close();
    auto w = open(path);
    auto *rtfText1 = testing::control<QTextEdit>(w.get(), "rtfText1");
    QVERIFY(rtfText1);
    caretAtEnd(rtfText1);
    rtfText1->insertPlainText(QStringLiteral(" truly"));
    sandbox.prompts.answers.enqueue(Answer::Yes);
    testing::control<QPushButton>(w.get(), "SSCommand1")->click();
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray rtf = saved.readAll();
    // \fs18 would be 9 point, a size this document never asked for, so finding it would mean that
    // the editor had written in a default of its own.
    QVERIFY2(!rtf.contains("\\fs18"), rtf.constData());
    QTextDocument doc;
    QVERIFY(richtext::loadRtfFile(path, &doc));
    // The numbers "1." and "2." are not part of the text, as the list draws them, and the \par at
    // the end makes no extra empty paragraph; "truly" therefore joins "Yours".
    QCOMPARE(doc.toPlainText(), QStringLiteral("Dear Ann,\nFirst\nSecond\nYours truly"));
    QTextCursor at(&doc);
    at.setPosition(1);
    QCOMPARE(QFontInfo(at.charFormat().font()).pointSizeF() > 0 ? at.charFormat().font().pointSizeF() : 0.0, 12.0);
    const QTextBlock first = doc.findBlockByNumber(1);
    QVERIFY(first.textList());
    QCOMPARE(first.textList()->format().style(), QTextListFormat::ListDecimal);
    // Both numbered paragraphs must share one list; two lists would each start again at 1.
    QCOMPARE(first.textList(), doc.findBlockByNumber(2).textList());
}

// Footnotes, headers and annotations the editor does not show are kept by Save; a
// document with parts that cannot be kept asks first, once, and may go to a copy.
void tst_FrmRtfEdit::saveKeepsWhatItDoesNotShow()
{
    testing::Sandbox sandbox;
    QDir().mkpath(documentsFolder());
    // Writes raw RTF, since a QTextDocument could not produce the header, footnote and field these
    // cases need.
    const auto writeFile = [](const QString &path, const QByteArray &rtf) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(rtf);
    };
    const QString footnote = documentsFolder() + QStringLiteral("/footnote.rtf");
    writeFile(footnote, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\header Club news\\par}"
                        "Tea{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Earl Grey only.\\par} for two.\\par}");
    {
        auto w = open(footnote);
        caretAtEnd(testing::control<QTextEdit>(w.get(), "rtfText1"));
        testing::control<QTextEdit>(w.get(), "rtfText1")->insertPlainText(QStringLiteral(" Milk?"));
        sandbox.prompts.answers.enqueue(Answer::Yes);
        testing::control<QPushButton>(w.get(), "SSCommand1")->click();
        QCOMPARE(sandbox.prompts.messages().size(), 1);  // the save question alone
    }
    QFile saved(footnote);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray rtf = saved.readAll();
    // The bytes of the file are searched and not the loaded text, because the header and the
    // footnote are parts the editor does not show.
    QVERIFY(rtf.contains("Earl Grey only."));
    QVERIFY(rtf.contains("{\\header Club news\\par}"));
    QVERIFY(rtf.contains("Milk?"));

    // A field cannot be kept: the question comes before the first save.
    const QString field = documentsFolder() + QStringLiteral("/field.rtf");
    const QByteArray withField = "{\\rtf1 Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}";
    writeFile(field, withField);
    auto w = open(field);
    // The earlier save left its question in the log, so it is emptied for the counts below to
    // start at zero.
    sandbox.prompts.asked.clear();
    sandbox.prompts.answers.enqueue(Answer::Yes);
    // Two questions come in turn: Yes to saving, then Cancel to the warning about the field.
    // Cancel must leave both the editor and the file as they were.
    sandbox.prompts.answers.enqueue(Answer::Cancel);
    testing::control<QPushButton>(w.get(), "SSCommand1")->click();
    QCOMPARE(sandbox.prompts.messages().size(), 2);
    QVERIFY(sandbox.prompts.messages().last().contains(QStringLiteral("fields")));
    QVERIFY(w->isVisible());
    QFile unchanged(field);
    QVERIFY(unchanged.open(QIODevice::ReadOnly));
    QCOMPARE(unchanged.readAll(), withField);
    // No: a copy under another name; the document itself stays as it was.
    const QString copy = documentsFolder() + QStringLiteral("/field copy.rtf");
    // The cancelled save settled nothing, so the warning comes again. No asks for another file
    // name, which is taken from the queued texts; the editor then closes because the text has been
    // stored in the copy.
    sandbox.prompts.answers.enqueue(Answer::Yes);
    sandbox.prompts.answers.enqueue(Answer::No);
    sandbox.prompts.texts.enqueue(copy);
    testing::control<QPushButton>(w.get(), "SSCommand1")->click();
    QVERIFY(!w->isVisible());
    QVERIFY(QFile::exists(copy));
    QFile still(field);
    QVERIFY(still.open(QIODevice::ReadOnly));
    QCOMPARE(still.readAll(), withField);
}

// Creates the QApplication the widgets need and runs the test slots. The generated file is
// included after it because a class with Q_OBJECT in a .cpp file needs its meta-object code in the
// same unit.
QTEST_MAIN(tst_FrmRtfEdit)
#include "tst_FrmRtfEdit.moc"
