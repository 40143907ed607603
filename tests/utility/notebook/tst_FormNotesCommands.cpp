// The notebook's toolbar commands on the shown document, its side toolbar, the list
// document's cell commands and the single-note print.
#include "notebookFixture.h"

#include "common/imaging/PictureView.h"
#include "common/report/Paginate.h"
#include "common/report/ReportPreview.h"
#include "common/report/ReportViewer.h"
#include "common/richtext/RtfFiles.h"
#include "common/pictureeditor/FormAllFunc.h"
#include "utility/frame/MDIForm1.h"
#include "utility/frame/utilityModule.h"
#include "utility/notebook/PrintSingle.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

using namespace notebookfixture;
using utility::FormNotes;
using Answer = platform::Prompts::Answer;

namespace {

// The dot in the folder name is part of the test data: a note saved as "Tom's plan" has its last
// dot here, in "My.Notes", so code that searched the whole path for an extension would take
// ".Notes/Tom's plan" for one.
QString folder()
{
    return platform::services().paths().driveC() + QStringLiteral("/My.Notes");
}

// The name is used exactly as given and no extension is added, which lets a caller write a note
// without one. A line feed in the text becomes a new paragraph of the document. The returned path
// is the same string the tests store in the Path column, so it can be handed to field() later.
QString writeRtf(const QString &name, const QString &text)
{
    QDir().mkpath(folder());
    QTextDocument doc;
    doc.setPlainText(text);
    const QString path = folder() + '/' + name;
    richtext::saveRtfFile(path, doc);
    return path;
}

// Writes the bytes untouched, so a caller can produce text in a chosen encoding or the bare start
// of a PDF. The file is closed when f leaves scope, before the caller uses the path.
QString writeFile(const QString &name, const QByteArray &data)
{
    QDir().mkpath(folder());
    QFile f(folder() + '/' + name);
    f.open(QIODevice::WriteOnly);
    f.write(data);
    return f.fileName();
}

// A three by three grid whose row 0 and column 0 are fixed, which leaves cells (1,1) to (2,2) for
// content. "Rice" is in (1,1) and the other three are empty, so text found in them later came from
// the test.
QString writeList(const QString &name)
{
    QDir().mkpath(folder());
    ui::FlexGridData list;
    list.setRows(3);
    list.setCols(3);
    list.setFixedRows(1);
    list.setFixedCols(1);
    list.setTextMatrix(1, 1, QStringLiteral("Rice"));
    list.SaveGrid(folder() + '/' + name);
    return folder() + '/' + name;
}

// Reads a column back from the user database, not from the window, so a test sees what was really
// stored. The comparison is binary and so tells upper from lower case. A missing row gives the
// text "(no row)", which shows up in a failed comparison and turns into 0 through toInt().
QVariant field(const QString &path, const QString &name)
{
    const auto row = db::firstRow(db::openUserDatabase()->sql(),
                                  QStringLiteral("select * from ov_notesdairy1 where \"Path\" = ? collate binary"), {path});
    return row ? row->value(name) : QVariant(QStringLiteral("(no row)"));
}

// Finds the document by its name in the grid's DocumentName column and clicks its row. The index
// counts from the first data row, so the fixed rows are added: with one heading row, index 0
// becomes row 1. The first match wins, and an unknown name gives -1 and so the row before the
// data; names in a test must therefore be present and distinct.
void show(FormNotes *w, const QString &name)
{
    auto *grid1 = testing::control<ui::FlexGrid>(w, "grid1");
    clickRow(grid1, int(column(grid1, "DocumentName").indexOf(name)) + grid1->FixedRows());
}

// Chooses a command of the main toolbar by the menu's id and the item's id, the way most tests
// below drive the window.
void tool(FormNotes *w, const QString &menu, const QString &id)
{
    chooseMenuItem(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), menu, id);
}

}  // namespace

// Qt Test runs the private slots in the order they are declared and pairs a slot with the one of
// the same name ending in _data, calling it once for each row. Every test creates its own Sandbox
// before it writes files or opens the notebook, so rows and tests don't depend on one another.
class tst_FormNotesCommands : public QObject {
    Q_OBJECT

private slots:
    // The date stamps spell out day and month names, so the default locale is fixed before the
    // first test and doesn't follow the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs after every test row, also when a failed check returned early, so a picture editor
    // opened by one row isn't found by the next one's openWindow().
    void cleanup()
    {
        closeWindows<pictureeditor::FormAllFunc>();
    }

    void sideNote_data();
    void sideNote();
    void openInOwnProgramOnce();
    void documentTheDesktopCannotOpenSaysWhy_data();
    void documentTheDesktopCannotOpenSaysWhy();
    void copyToDesktopAsksBeforeReplacing();
    void stamps_data();
    void stamps();
    void stylesAndAlignment();
    void pictureIntoTheText();
    void pictureEditorTakesOver_data();
    void pictureEditorTakesOver();
    void sideToolbar();
    void listCellsAndExcel();
    void printSingle_data();
    void printSingle();
    void printPreviewSavesPdf();
    void longNotePrintsWhole_data();
    void longNotePrintsWhole();
    void editInPlaceByWidthAndKind_data();
    void editInPlaceByWidthAndKind();
    void viewContentNarrowsTheList();
};

// Notes and Letters turn into Quick Notes; the List and Picture rows expect their type to stay.
void tst_FormNotesCommands::sideNote_data()
{
    QTest::addColumn<QString>("docType");
    QTest::addColumn<QString>("afterType");
    QTest::newRow("Notes") << "Notes" << "Quick Notes";
    QTest::newRow("Letters") << "Letters" << "Quick Notes";
    QTest::newRow("List") << "List" << "List";
    QTest::newRow("Picture") << "Picture" << "Picture";
}

void tst_FormNotesCommands::sideNote()
{
    QFETCH(QString, docType);
    QFETCH(QString, afterType);
    testing::Sandbox sandbox;
    // The apostrophe in the file name has to survive the database update that the command makes by
    // path.
    const QString path = writeRtf("Tom's plan.rtf", "plan");
    // The colour starts at a known 255, so both a change and the lack of one can be seen
    // afterwards.
    addDocument({{"DocumentName", "Plan"}, {"Path", path}, {"DocType", docType}, {"bgcolor", 255}});
    FormNotes *w = openNotebook();
    show(w, "Plan");
    tool(w, "SendM", "SideNote");
    QCOMPARE(field(path, "DocType").toString(), afterType);
    // Type and colour change together: a Letters row ends as Quick Notes with 7723767, while a
    // List row keeps List and 255.
    QCOMPARE(field(path, "bgcolor").toInt(), afterType == "Quick Notes" ? 7723767 : 255);
}

void tst_FormNotesCommands::openInOwnProgramOnce()
{
    testing::Sandbox sandbox;
    const QString path = writeRtf("plan.rtf", "plan");
    addDocument({{"DocumentName", "Plan"}, {"Path", path}, {"DocType", "Notes"}});
    FormNotes *w = openNotebook();
    // F4 switches to the details view, where the note's text shows. It comes before the note is
    // chosen, so the note is loaded into the text box and there is a text path for the command to
    // let go of.
    QTest::keyClick(w, Qt::Key_F4);
    show(w, "Plan");
    tool(w, "SendM", "ID_Word");
    tool(w, "SendM", "ID_Word");
    // The command was chosen twice, yet the desktop was asked to open the file once.
    QCOMPARE(sandbox.shell.executed.size(), 1);
    QCOMPARE(sandbox.shell.executed.first().second, path);
    // Nothing is left for an in-place save to write over the other program's file.
    QVERIFY(w->textDocumentPath().isEmpty());
}

// The two rows reach the desktop's opener by different commands: editing a file the text box can't
// hold, and sending a note to its own program from the details view.
void tst_FormNotesCommands::documentTheDesktopCannotOpenSaysWhy_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("details");  // in the details view, where the note's text shows
    QTest::newRow("Edit Document on a PDF") << "plan.pdf" << "GridMenu" << "New" << false;
    QTest::newRow("a note to its own program") << "plan.rtf" << "SendM" << "ID_Word" << true;
}

// A document the desktop's opener takes, but finds no program for after all: the user
// hears of it, with the opener's own words, once the opener has ended.
void tst_FormNotesCommands::documentTheDesktopCannotOpenSaysWhy()
{
    QFETCH(QString, file);
    QFETCH(QString, menu);
    QFETCH(QString, command);
    QFETCH(bool, details);
    testing::Sandbox sandbox;
    const QString path = file.endsWith(".rtf") ? writeRtf(file, "plan") : writeFile(file, "%PDF-1.4\n");
    addDocument({{"DocumentName", "Plan"}, {"Path", path}, {"DocType", "Notes"}});
    // Stands in for the desktop's opener with a script that writes its complaint about the path in
    // $1 to standard error and ends with a non-zero code. It has to exist before the command is
    // chosen and live until the message has come, which it does as a local of the test.
    testing::FakeOpener opener(sandbox.driveC() + "/bin", "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3");
    FormNotes *w = openNotebook();
    if (details)
        QTest::keyClick(w, Qt::Key_F4);
    show(w, "Plan");
    tool(w, menu, command);
    // The opener is a separate process, so its failure arrives through the event loop after tool()
    // has returned; the check keeps trying instead of looking once.
    QTRY_COMPARE(sandbox.prompts.messages().size(), 1);
    const QString said = sandbox.prompts.messages().first();
    // The message opens with the bare file name, such as "plan.pdf", and further on carries the
    // opener's text with the full path.
    QVERIFY2(said.startsWith("\"" + file + "\" could not be opened.") && said.contains("no method available for opening '" + path + "'"),
             qPrintable(said));
    QCOMPARE(sandbox.prompts.asked.first().icon, platform::Prompts::Icon::Exclamation);
    // A failed opening must not leave the window in edit mode, since nothing is being edited in
    // it.
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
}

void tst_FormNotesCommands::copyToDesktopAsksBeforeReplacing()
{
    testing::Sandbox sandbox;
    const QString desktop = QDir::homePath() + "/Desktop";
    QDir().mkpath(desktop);
    const QString path = writeRtf("plan.rtf", "Tom's plan");
    addDocument({{"DocumentName", "Plan"}, {"Path", path}, {"DocType", "Notes"}});
    FormNotes *w = openNotebook();
    show(w, "Plan");
    tool(w, "SendM", "CopytoDesktop");
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Saved to Desktop"});
    QTextDocument copy;
    // The copy is loaded as rich text and its words compared, so an empty or broken file of the
    // right name would not pass.
    QVERIFY(richtext::loadRtfFile(desktop + "/plan.rtf", &copy));
    QCOMPARE(copy.toPlainText(), QStringLiteral("Tom's plan"));

    // A file of that name: asked, No keeps it and says nothing saved.
    QFile mine(desktop + "/plan.rtf");
    mine.open(QIODevice::WriteOnly);
    mine.write("mine");
    // Closing flushes the bytes to disk before the next command looks at the file.
    mine.close();
    // Forgets the earlier "Saved to Desktop", so the count below covers this attempt alone. No
    // answer is queued for it, and the question then counts as not agreed to. A count of one means
    // the question was put and no message about saving followed.
    sandbox.prompts.asked.clear();
    tool(w, "SendM", "CopytoDesktop");
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QCOMPARE(sandbox.prompts.asked.first().buttons, platform::Prompts::Buttons::YesNo);
    QFile kept(desktop + "/plan.rtf");
    kept.open(QIODevice::ReadOnly);
    QCOMPARE(kept.readAll(), QByteArray("mine"));
    // The answer has to be queued before the command, because the question is put and answered
    // while tool() runs.
    sandbox.prompts.answers.enqueue(Answer::Yes);
    tool(w, "SendM", "CopytoDesktop");
    QVERIFY(richtext::loadRtfFile(desktop + "/plan.rtf", &copy));
    QCOMPARE(copy.toPlainText(), QStringLiteral("Tom's plan"));
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("Saved to Desktop"));
    // A launcher of the document beside it.
    tool(w, "SendM", "SendToDesktop");
    // The launcher's name is the whole file name with ".desktop" added, so it can lie beside the
    // copied plan.rtf without replacing it. Its bytes are searched for the path in the file
    // system's encoding, and that path is the original's, not the copy's.
    QFile launcher(desktop + "/plan.rtf.desktop");
    QVERIFY(launcher.open(QIODevice::ReadOnly));
    QVERIFY(launcher.readAll().contains(QFile::encodeName(path)));
}

// The national setting swaps day and month: DMedium gives "05 Mar-2024" with it and "Mar 05-2024"
// without. A time stamp begins with one space and a date stamp with two, and both belong to the
// expected text.
void tst_FormNotesCommands::stamps_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("national");
    QTest::addColumn<QString>("stamp");
    QTest::newRow("TLong") << "TLong" << true << " Time: 09:05:07 PM";
    QTest::newRow("TMedium") << "TMedium" << false << " Time: 09:05 PM";
    QTest::newRow("TShort") << "TShort" << true << " Time: 21:05";
    QTest::newRow("DLong") << "DLong" << false << "  Date: Tuesday March 05 2024";
    QTest::newRow("DMedium national") << "DMedium" << true << "  Date: 05 Mar-2024";
    QTest::newRow("DMedium") << "DMedium" << false << "  Date: Mar 05-2024";
    QTest::newRow("DShort national") << "DShort" << true << "  Date: 5 Mar-24";
    QTest::newRow("DShort") << "DShort" << false << "  Date: Mar 5-24";
}

void tst_FormNotesCommands::stamps()
{
    QFETCH(QString, id);
    QFETCH(bool, national);
    QFETCH(QString, stamp);
    testing::Sandbox sandbox;
    // The fixed moment is Tuesday 5 March 2024, 21:05:07. An evening hour tells the twelve-hour
    // forms (09:05 PM) from the short one (21:05), and the single-digit day tells the padded 05 of
    // DMedium from the bare 5 of DShort.
    sandbox.process.clock = QDateTime(QDate(2024, 3, 5), QTime(21, 5, 7));
    // The setting is stored as -1 for true and 0 for false, and is written before the notebook
    // opens so that the window finds it whenever it reads it.
    QVERIFY(db::execute(db::openUserDatabase()->sql(), "update ov_setup set national = ?", {national ? -1 : 0}));
    const QString path = writeRtf("plan.rtf", "first second");
    addDocument({{"DocumentName", "Plan"}, {"Path", path}, {"DocType", "Notes"}});
    FormNotes *w = openNotebook();
    auto *rtfText = testing::control<QTextEdit>(w, "rtfText");
    QVERIFY(rtfText);
    show(w, "Plan");
    chooseMenuItem(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "GridMenu", "New");
    // A selection in the middle: the stamp still goes to the end.
    QTextCursor c = rtfText->textCursor();
    c.setPosition(0);
    // Selects "first", positions 0 to 5. If the stamp replaced the selection or went in at the
    // caret, the final comparison would fail.
    c.setPosition(5, QTextCursor::KeepAnchor);
    rtfText->setTextCursor(c);
    // The menu follows from the id's first letter: TShort is in Time, DShort in Date.
    tool(w, id.startsWith('T') ? "Time" : "Date", id);
    // For TShort the whole text becomes "first second Time: 21:05".
    QCOMPARE(rtfText->toPlainText(), "first second" + stamp);
}

void tst_FormNotesCommands::stylesAndAlignment()
{
    testing::Sandbox sandbox;
    const QString path = writeRtf("plan.rtf", "first\nsecond");
    addDocument({{"DocumentName", "Plan"}, {"Path", path}, {"DocType", "Notes"}});
    FormNotes *w = openNotebook();
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    auto *rtfText = testing::control<QTextEdit>(w, "rtfText");
    QVERIFY(SSActiveToolBars1 && rtfText);
    show(w, "Plan");
    chooseMenuItem(SSActiveToolBars1, "GridMenu", "New");
    QTextCursor c = rtfText->textCursor();
    c.setPosition(0);
    // Selects the first paragraph's word and leaves the second paragraph out, so that one can show
    // what a command must not touch.
    c.setPosition(5, QTextCursor::KeepAnchor);
    rtfText->setTextCursor(c);
    ui::ToolBars *bar = SSActiveToolBars1;
    // A cursor's charFormat() describes the character before its position, so charAt(3) reads the
    // third letter of "first", well inside the selection.
    const auto charAt = [&](int pos) {
        QTextCursor at(rtfText->document());
        at.setPosition(pos);
        return at.charFormat();
    };
    tool(w, "RtfMenu", "Bold");
    QVERIFY(bar->tool("Bold")->isChecked());
    QCOMPARE(charAt(3).fontWeight(), int(QFont::Bold));
    // The same command takes bold away again, since the selection is still in place.
    tool(w, "RtfMenu", "Bold");
    QCOMPARE(charAt(3).fontWeight(), int(QFont::Normal));
    tool(w, "RtfMenu", "Underline");
    QVERIFY(charAt(3).fontUnderline());

    // An alignment acts when it becomes set, not when it is cleared.
    bar->tool("AlignCenter")->setChecked(false);
    // The tool was cleared just before, so this click is sure to set it. The second click below
    // must leave the paragraph centred, whatever it does to the tool's own state.
    tool(w, "RtAlign", "AlignCenter");
    // The mask drops vertical flags, which a paragraph's alignment can carry as well.
    QCOMPARE(rtfText->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
    tool(w, "RtAlign", "AlignCenter");
    QCOMPARE(rtfText->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
    // The paragraph outside the selection keeps its left alignment.
    QCOMPARE(rtfText->document()->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignLeft);
}

void tst_FormNotesCommands::pictureIntoTheText()
{
    testing::Sandbox sandbox;
    const QString path = writeRtf("plan.rtf", "plan");
    addDocument({{"DocumentName", "Plan"}, {"Path", path}, {"DocType", "Notes"}});
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The folder exists by now because writeRtf() made it; QImage::save() would not create it.
    image.save(folder() + "/dot.png");
    const QString text = writeFile("words.txt", "words");
    FormNotes *w = openNotebook();
    auto *rtfText = testing::control<QTextEdit>(w, "rtfText");
    QVERIFY(rtfText);
    show(w, "Plan");
    chooseMenuItem(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "GridMenu", "New");
    // Counts the pictures by walking each paragraph's fragments and testing their format, as a
    // picture in a QTextDocument is a character with an image format.
    const auto images = [&] {
        int count = 0;
        for (QTextBlock b = rtfText->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                count += it.fragment().charFormat().isImageFormat() ? 1 : 0;
        return count;
    };
    // With no file name queued the file dialog counts as cancelled. The next call chooses a text
    // file, which is refused with a message; the single message counted after both shows that
    // cancelling is silent.
    tool(w, "Insert", "ID_Pic");  // cancelled
    sandbox.prompts.texts.enqueue(text);
    tool(w, "Insert", "ID_Pic");
    QCOMPARE(images(), 0);
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    sandbox.prompts.texts.enqueue(folder() + "/dot.png");
    tool(w, "Insert", "ID_Pic");
    QCOMPARE(images(), 1);
    // QTextDocument shows an embedded picture in plain text as U+FFFC, so this also proves that
    // the picture went in after the word.
    QCOMPARE(rtfText->toPlainText(), QStringLiteral("plan\uFFFC"));
}

void tst_FormNotesCommands::pictureEditorTakesOver_data()
{
    QTest::addColumn<bool>("afterMissingFile");
    QTest::newRow("picture") << false;
    QTest::newRow("after a document whose file is missing") << true;
}

// A document without its file takes the editors away only while it is shown: the next
// note can go to the full editor and the next picture to the picture editor.
void tst_FormNotesCommands::pictureEditorTakesOver()
{
    QFETCH(bool, afterMissingFile);
    testing::Sandbox sandbox;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    // Needed here because in the plain "picture" row nothing else creates the folder, and the save
    // below would fail.
    QDir().mkpath(folder());
    const QString path = folder() + "/scan one.png";
    image.save(path);
    addDocument({{"DocumentName", "Scan"}, {"Path", path}, {"DocType", "Picture"}});
    if (afterMissingFile) {
        addDocument({{"DocumentName", "Gone"}, {"Path", folder() + "/gone.rtf"}, {"DocType", "Notes"}});
        addDocument({{"DocumentName", "Plan"}, {"Path", writeRtf("plan.rtf", "plan")}, {"DocType", "Notes"}});
    }
    // The window may be deleted when the picture editor takes over. The QPointer then becomes
    // null, and the later wait can test it without touching a dead object.
    QPointer<FormNotes> w = openNotebook();
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    QVERIFY(SSActiveToolBars1);
    // Going from the missing file to a note and back checks that the full editor is disabled and
    // enabled again. Ending on "Gone" makes the picture the very next document after a missing
    // one, the case this row is for.
    if (afterMissingFile) {
        show(w, "Gone");
        QVERIFY(!FormNotes::toolEnabled(SSActiveToolBars1, "EditDoc-Full"));
        show(w, "Plan");
        QVERIFY(FormNotes::toolEnabled(SSActiveToolBars1, "EditDoc-Full"));
        show(w, "Gone");
    }
    show(w, "Scan");
    clickArrow(SSActiveToolBars1, "Edit");
    clickMenuItem(SSActiveToolBars1, "GridMenu", "EditPicture");
    // The picture's path reaches the editor through this global, so it must be set by the time the
    // editor opens.
    QCOMPARE(utility::EditPicturePath, path);
    // The notebook closes through the event loop, so the test waits; a deleted window and a hidden
    // one both count as closed.
    QTRY_VERIFY(!w || !w->isVisible());
    auto *editor = qobject_cast<pictureeditor::FormAllFunc *>(utility::openWindow(QStringLiteral("FormAllFunc")));
    QVERIFY(editor);
    QCOMPARE(soundName(sandbox.sound.played.last()), QStringLiteral("Edit.wav"));
}

void tst_FormNotesCommands::sideToolbar()
{
    testing::Sandbox sandbox;
    const QString notes = writeRtf("plan.rtf", "plan");
    addDocument({{"DocumentName", "A plan"}, {"Path", notes}, {"DocType", "Notes"}});
    addDocument({{"DocumentName", "B song"}, {"Path", writeFile("song.mp3", "ID3")}, {"DocType", "Multimedia"},
                 {"Picfilelink", "/photos/my photo.jpg"}});
    QPointer<FormNotes> w = openNotebook();
    auto *SSActiveToolBars3 = testing::control<ui::ToolBars>(w, "SSActiveToolBars3");
    auto *rtfText = testing::control<QTextEdit>(w, "rtfText");
    QVERIFY(SSActiveToolBars3 && rtfText);
    show(w, "A plan");
    // Picture on a note: nothing starts, the notebook stays.
    SSActiveToolBars3->clickTool("Picture");
    QVERIFY(sandbox.shell.programs.isEmpty());
    QVERIFY(w->isVisible());

    // Autotext twice shortens the typed word each time.
    chooseMenuItem(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "GridMenu", "New");
    QTextCursor c = rtfText->textCursor();
    // With the caret at the end, the typed " abo" makes "plan abo". The leading space ends the old
    // word, so the typed word is "abo" and not "planabo".
    c.movePosition(QTextCursor::End);
    rtfText->setTextCursor(c);
    QTest::keyClicks(rtfText, " abo");
    QCOMPARE(w->typedWord(), QStringLiteral("abo"));
    SSActiveToolBars3->clickTool("Autotext");
    QCOMPARE(w->typedWord(), QStringLiteral("ab"));
    SSActiveToolBars3->clickTool("Autotext");
    QCOMPARE(w->typedWord(), QStringLiteral("a"));
    // The list of suggestions is still open after two steps, abo to ab to a.
    QVERIFY(testing::control<QTableWidget>(w, "FG1")->isVisible());
    // Ends the editing before another row is clicked, because the document grid is disabled while
    // a note is edited in place.
    QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand2"), Qt::LeftButton);

    // Picture on a multimedia row: the viewer gets the linked picture whole, and the
    // notebook closes.
    show(w, "B song");
    SSActiveToolBars3->clickTool("Picture");
    QCOMPARE(sandbox.shell.programs.size(), 1);
    QCOMPARE(sandbox.shell.programs.first().first, QStringLiteral("Larrow.exe"));
    // The path is one list element although it has a space in it; split there, the viewer would
    // get two arguments.
    QCOMPARE(sandbox.shell.programs.first().second, QStringList{"/photos/my photo.jpg"});
    // The started program is checked first, as the notebook goes away a little later and may be
    // deleted.
    QTRY_VERIFY(!w || !w->isVisible());
}

void tst_FormNotesCommands::listCellsAndExcel()
{
    testing::Sandbox sandbox;
    const QString list = writeList("groceries.ovs");
    addDocument({{"DocumentName", "Groceries"}, {"Path", list}, {"DocType", "List"}});
    FormNotes *w = openNotebook();
    auto *SSCommand2 = testing::control<QPushButton>(w, "SSCommand2");
    auto *SSCommand1 = testing::control<QPushButton>(w, "SSCommand1");
    QVERIFY(SSCommand2 && SSCommand1);
    show(w, "Groceries");
    ui::FlexGrid *g = testing::control<ui::FlexGrid>(w, "GridList");
    QVERIFY(g->isVisible());
    // Makes (1,1) the current cell, which the alignment, mark, height and width commands below act
    // on.
    clickRow(g, 1, 1);
    // A height of zero or less means that the row has no size of its own, so the default is the
    // base for the comparison.
    const int height = g->RowHeight(1) > 0 ? g->RowHeight(1) : ui::FlexGridData::kDefaultRowHeight;
    struct Step {
        const char *menu;
        const char *id;
    };
    for (const Step &s : {Step{"Align", "CenterCenter"}, Step{"ListMenu", "Checked"}, Step{"Row", "Height"},
                          Step{"Row", "Height"}, Step{"Column", "Width"}})
        tool(w, s.menu, s.id);
    QCOMPARE(g->CellAlignment(1, 1), 4);
    // The mark stands beside the cell's text, which stays.
    QCOMPARE(g->model()->index(1, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("Rice"));
    // Height was chosen twice and the result is four times the start, as with doubling: a row of
    // 300 would go to 600 and then 1200.
    QCOMPARE(g->RowHeight(1), height * 4);
    // Repeated widening must stop at 32767, the largest signed 16-bit value, and stay there.
    for (int i = 0; i < 20; ++i)
        tool(w, "Column", "Width");
    QCOMPARE(g->ColWidth(1), 32767);
    tool(w, "ListMenu", "NotChecked");
    QCOMPARE(g->model()->index(1, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("Rice"));

    // Edit List from the edit menu; Cancel gives back what the file holds.
    QVERIFY(FormNotes::toolEnabled(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "EditGriidList"));
    tool(w, "GridMenu", "EditGriidList");
    QVERIFY(SSCommand2->isVisible());
    // The typed text is checked in the grid first, so that the empty cell after Cancel proves that
    // it was taken back and not that typing failed.
    typeInCell(g, 2, 1, "Oil");
    QCOMPARE(g->TextMatrix(2, 1), QStringLiteral("Oil"));
    QTest::mouseClick(SSCommand2, Qt::LeftButton);
    QCOMPARE(g->TextMatrix(2, 1), QString());

    // The list's cells edited in place and written by Save, the formats with them.
    testing::control<ui::ToolBars>(w, "SSActiveToolBars3")->clickTool("Edit");
    QVERIFY(SSCommand1->isVisible());
    QCOMPARE(soundName(sandbox.sound.played.last()), QStringLiteral("Edit.wav"));
    typeInCell(g, 2, 2, QStringLiteral("5 kg"));
    QTest::mouseClick(SSCommand1, Qt::LeftButton);
    QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("5 kg"));
    // The file is loaded into a separate grid, so the values come from disk and not from the
    // window. The alignment and the cleared mark were set before the cancelled edit and are still
    // there: Cancel took back the typed text but not these formats.
    ui::FlexGridData saved;
    QVERIFY(saved.LoadGrid(list));
    QCOMPARE(saved.TextMatrix(2, 2), QStringLiteral("5 kg"));
    QCOMPARE(saved.CellAlignment(1, 1), 4);
    QCOMPARE(saved.CellCheckBox(1, 1), int(ui::FlexGridData::flexUnchecked));

    // Save as Excel: a cancelled dialog writes nothing; a chosen name gets a workbook.
    tool(w, "ListMenu", "SaveasXL");
    // No name is queued for the first export, so the save dialog is cancelled. The folder may not
    // exist yet, and listing a missing folder gives an empty list too; it is created below before
    // a name inside it is chosen.
    const QString exported = sandbox.driveC() + "/OVUserFiles/Exported Files";
    QCOMPARE(sandbox.prompts.asked.last().kind, QStringLiteral("save"));
    QVERIFY(QDir(exported).entryList(QDir::Files).isEmpty());
    QDir().mkpath(exported);
    sandbox.prompts.texts.enqueue(exported + "/groceries.xlsx");
    tool(w, "ListMenu", "SaveasXL");
    QFile book(exported + "/groceries.xlsx");
    QVERIFY(book.open(QIODevice::ReadOnly));
    // An .xlsx workbook is a ZIP archive, and those begin with the letters PK.
    QCOMPARE(book.read(2), QByteArray("PK"));
    book.close();
    // Again: the replace question is asked once, and No keeps the file.
    sandbox.prompts.asked.clear();
    sandbox.prompts.texts.enqueue(exported + "/groceries.xlsx");
    tool(w, "ListMenu", "SaveasXL");
    // The file dialog is recorded in asked but is not among the messages, so the one message is
    // the replace question. A second question, or a message about saving after No, would make it
    // two.
    QCOMPARE(sandbox.prompts.messages().size(), 1);
}

// Rtf1 is expected for rich text and OLE1 for other files, whether these can be shown as text or
// just named.
void tst_FormNotesCommands::printSingle_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("content");  // the content control's kind
    QTest::addColumn<QString>("author");   // Field7
    QTest::newRow("rtf in a dotted folder") << "rtf" << "Rtf1" << "";
    QTest::newRow("text") << "text" << "OLE1" << "Tom";
    QTest::newRow("Windows-1252 text") << "cp1252" << "OLE1" << "Tom";
    QTest::newRow("no row") << "norow" << "Rtf1" << "Author";
    QTest::newRow("rtf named with dots") << "dotted" << "Rtf1" << "";
    QTest::newRow("note saved without an extension") << "noext" << "Rtf1" << "";
    QTest::newRow("pdf of letters only") << "pdf" << "OLE1" << "";
}

void tst_FormNotesCommands::printSingle()
{
    QFETCH(QString, kind);
    QFETCH(QString, content);
    QFETCH(QString, author);
    testing::Sandbox sandbox;
    const bool text = kind == "text" || kind == "cp1252";
    // The names test how the extension is found: "notes.v2.txt" has an earlier dot, "Tom's.RTF" is
    // in capitals, and "Tom's plan" has none. In the cp1252 file the byte E9 is é in Windows-1252,
    // but followed by a space it is not valid UTF-8, so the reader has to fall back. The rtf and
    // norow rows share the last choice.
    const QString path = kind == "text"     ? writeFile("notes.v2.txt", "shopping list\n")
                         : kind == "cp1252" ? writeFile("caf\u00e9.txt", "caf\xe9 shopping list\r\n")
                         : kind == "pdf"    ? writeFile("lease.pdf", "%PDF-1.4\n1 0 obj << >> endobj\n%%EOF\n")
                         : kind == "dotted" ? writeRtf("Tom's.plan.v2.rtf", "plan")
                         : kind == "noext"  ? writeRtf("Tom's plan", "plan")
                                            : writeRtf("Tom's.RTF", "plan");
    // Without a row the report's fields keep their own captions, which is why norow expects
    // "Author" and "DocumentName". Other rows that aren't text store a null Author, which prints
    // as empty. DocType is given for the note without an extension, where the name alone doesn't
    // tell the kind.
    if (kind != "norow")
        addDocument({{"DocumentName", "Plan"}, {"Path", path}, {"Date", "2024-03-05"},
                     {"Author", text ? QVariant("Tom") : QVariant()},
                     {"DocType", kind == "noext" ? QVariant("Notes") : QVariant()}});
    const report::ReportLayout layout = utility::PrintSingle(path, db::openUserDatabase()->sql());
    // Points into the layout's own list of controls, so it is good for as long as layout lives.
    const report::Control *shown = nullptr;
    for (const report::Control &c : layout.detail.controls)
        if (c.name == "Rtf1" || c.name == "OLE1")
            shown = &c;
    QVERIFY(shown);
    QCOMPARE(shown->name, content);
    if (text) {
        QTextDocument printed;
        // A text file reaches the report as rich text too, so it is read back before comparing.
        // Just the start is compared, because the file's closing line break may leave an empty
        // paragraph.
        QVERIFY(richtext::RtfReader().read(shown->text.toLatin1(), &printed));
        QVERIFY(printed.toPlainText().startsWith(kind == "text" ? QStringLiteral("shopping list")
                                                                : QString::fromUtf8("caf\u00e9 shopping list")));
    }
    // A file that is no text is named with its type, not printed as its bytes.
    if (kind == "pdf") {
        QCOMPARE(shown->kind, report::ControlKind::Text);
        QCOMPARE(shown->text, QStringLiteral("lease.pdf\nAdobe Acrobat Document"));
    }
    for (const report::Control &c : layout.detail.controls)
        if (c.name == "Field7")
            QCOMPARE(c.text, author);
    for (const report::Control &c : layout.detail.controls)
        if (c.name == "Field4")
            QCOMPARE(c.text, kind == "norow" ? QStringLiteral("DocumentName") : QStringLiteral("Plan"));
}

void tst_FormNotesCommands::longNotePrintsWhole_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("rich text") << "rtf";
    QTest::newRow("plain text") << "text";
}

// A note longer than the content box goes on over further pages, the entry after it.
void tst_FormNotesCommands::longNotePrintsWhole()
{
    QFETCH(QString, kind);
    testing::Sandbox sandbox;
    QStringList lines;
    // Two hundred numbered lines, far more than a page holds. The text row joins them with line
    // feeds, and the rtf row turns the same lines into paragraphs.
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("Line %1 of the long note").arg(i);
    const QString path = kind == "text" ? writeFile("long.txt", lines.join('\n').toUtf8()) : writeRtf("long.rtf", lines.join('\n'));
    addDocument({{"DocumentName", "Long"}, {"Path", path}});
    const report::ReportDocument pages = report::paginate(utility::PrintSingle(path, db::openUserDatabase()->sql()), nullptr);
    // At least three pages are asked for and not an exact number, which would depend on fonts; a
    // note cut off at its content box would stay below that.
    QVERIFY2(pages.pageCount() >= 3, qPrintable(QString::number(pages.pageCount())));
}

// The wide flag matters to notes, so the PDF row runs with the narrow list alone.
void tst_FormNotesCommands::editInPlaceByWidthAndKind_data()
{
    QTest::addColumn<bool>("wide");
    QTest::addColumn<QString>("file");
    QTest::newRow("text, list narrow") << false << "plan.rtf";
    QTest::newRow("text, list wide") << true << "plan.rtf";
    QTest::newRow("other file") << false << "plan.pdf";
}

// A wide list is narrowed first; a document the text box does not hold goes to its own
// program, and the list and tree stay usable.
void tst_FormNotesCommands::editInPlaceByWidthAndKind()
{
    QFETCH(bool, wide);
    QFETCH(QString, file);
    testing::Sandbox sandbox;
    const QString path = file.endsWith(".rtf") ? writeRtf(file, "plan") : writeFile(file, "%PDF-1.4\n");
    addDocument({{"DocumentName", "Plan"}, {"Path", path}, {"DocType", "Notes"}});
    FormNotes *w = openNotebook();
    show(w, "Plan");
    if (wide) {
        QTest::mouseClick(testing::control<QPushButton>(w, "CmdExp"), Qt::LeftButton);
        QVERIFY(w->listExpanded());
        // The note is chosen again after widening, so the command acts on a row clicked in the
        // wide list.
        show(w, "Plan");
    }
    tool(w, "GridMenu", "New");
    QVERIFY(!w->listExpanded());
    const bool text = file.endsWith(".rtf");
    // What goes to its own program is edited there: the window stays in view mode.
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), text ? QStringLiteral("Edit Mode") : QStringLiteral("View Mode"));
    QCOMPARE(w->inPlaceEditing(), text);
    // For a note, the grid and tree are locked while the text box becomes writable, so no other
    // document can be chosen during the edit. For the PDF all three are the other way round, and
    // one program start is recorded.
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->isEnabled(), !text);
    QCOMPARE(testing::control<QTreeWidget>(w, "tvwdb")->isEnabled(), !text);
    QCOMPARE(testing::control<QTextEdit>(w, "rtfText")->isReadOnly(), !text);
    QCOMPARE(sandbox.shell.executed.size(), text ? 0 : 1);
}

void tst_FormNotesCommands::viewContentNarrowsTheList()
{
    testing::Sandbox sandbox;
    const QString path = writeRtf("plan.rtf", "plan");
    addDocument({{"DocumentName", "Plan"}, {"Path", path}, {"DocType", "Notes"}});
    FormNotes *w = openNotebook();
    auto *SSActiveTabs2 = testing::control<QTabBar>(w, "SSActiveTabs2");
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    QVERIFY(SSActiveTabs2 && SSActiveToolBars1);
    show(w, "Plan");
    // Moves away from the first tab, so that finding index 0 at the end means the command went
    // back to it.
    clickTab(SSActiveTabs2, "Properties");
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdExp"), Qt::LeftButton);
    // The command is offered while the list is wide and hidden again once it has narrowed the
    // list.
    QVERIFY(FormNotes::toolVisible(SSActiveToolBars1, "ViewContent"));
    tool(w, "GridMenu", "ViewContent");
    QVERIFY(!w->listExpanded());
    QCOMPARE(SSActiveTabs2->currentIndex(), 0);
    QVERIFY(!FormNotes::toolVisible(SSActiveToolBars1, "ViewContent"));
}

void tst_FormNotesCommands::printPreviewSavesPdf()
{
    testing::Sandbox sandbox;
    const QString path = writeRtf("plan.rtf", "Tom's plan");
    addDocument({{"DocumentName", "Plan"}, {"Path", path}, {"DocType", "Notes"}});
    FormNotes *w = openNotebook();
    show(w, "Plan");
    tool(w, "ID_PrintMenu", "ID_PrintSelected");
    // The preview is found as a child of the notebook by its object name after the command has
    // returned, so it is still open and can be used at once.
    auto *preview = w->findChild<report::PreviewDialog *>("PrintSingle");
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), QStringLiteral("Print Single"));
    const QString pdf = sandbox.driveC() + "/plan.pdf";
    // Exports straight to a path through the viewer, with no file dialog to answer.
    QVERIFY(testing::control<report::ReportViewer>(preview, "viewer")->exportTo(report::FileFormat::Pdf, pdf));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(4), QByteArray("%PDF"));
    // Printing the selected document must not leave the notebook set to print everything.
    QVERIFY(!w->printsEverything());
}

// Supplies main() with a Qt application, which the windows need. The moc file included after it is
// required because the Q_OBJECT class is declared in a .cpp file and not in a header.
QTEST_MAIN(tst_FormNotesCommands)
#include "tst_FormNotesCommands.moc"
