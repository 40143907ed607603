// The notebook's document view: a document shown by its type and its file, the
// property panel with its save and rename, editing in place with Save, Cancel and the
// guard on every way out, autotext, the keyword grid, the clipboard and the
// linked-document entry.
#include "notebookFixture.h"

#include "entrysweep.h"

#include "common/richtext/DocumentInfo.h"
#include "common/richtext/RtfFiles.h"
#include "common/richtext/RtfReader.h"
#include "common/text/KeywordList.h"
#include "common/ui/DateBox.h"
#include "common/imaging/PictureView.h"
#include "utility/editors/FrmRtfEdit.h"
#include "utility/frame/DocumentBox.h"
#include "utility/frame/MDIForm1.h"
#include "utility/frame/utilityModule.h"
#include "utility/notebook/notebookRules.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

using namespace notebookfixture;
using utility::FormNotes;
using utility::MDIForm1;
using utility::FrmRtfEdit;
using Answer = platform::Prompts::Answer;

namespace {

// Every path the tests write or compare starts here. The folder is asked from the path service on
// each call rather than kept, so it follows whichever service is in force, and a test therefore
// makes its Sandbox before it calls this.
QString folder()
{
    return platform::services().paths().driveC() + QStringLiteral("/Notes");
}

// "Tom's plan" with "plan" in bold red, and a second paragraph.
QString writeRtf(const QString &relative)
{
    const QString path = folder() + QLatin1Char('/') + relative;
    // The relative name may hold folders, such as "my.notes/Plan.rtf", so the parent is made
    // first; saving does not create it.
    QDir().mkpath(QFileInfo(path).path());
    QTextDocument doc;
    QTextCursor c(&doc);
    // The offsets matter to the tests below: "Tom's " fills positions 0 to 5 and "plan" 6 to 9. A
    // cursor at 8 therefore reads the bold format, and a selection from 6 to 10 takes exactly the
    // bold word.
    c.insertText(QStringLiteral("Tom's "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(Qt::red);
    c.insertText(QStringLiteral("plan"), bold);
    c.insertBlock();
    // The empty format is given outright because a cursor carries on with the format it last
    // inserted with, and the second paragraph would otherwise be bold red as well.
    c.insertText(QStringLiteral("Second line"), QTextCharFormat());
    richtext::saveRtfFile(path, doc);
    return path;
}

// Writes the bytes exactly as given, without line-end conversion, so a test can compare them byte
// for byte or store content that does not fit the extension. The file is closed when the function
// returns, so it is complete before the notebook reads it.
QString writeFile(const QString &relative, const QByteArray &data)
{
    const QString path = folder() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
    return path;
}

// QImage picks the file format from the extension, so the name has to end in one it knows, such as
// ".png". The size of 40 by 30 is what the picture row of rowChangeByTypeAndFile looks for to tell
// that this image was loaded.
QString writePicture(const QString &relative)
{
    const QString path = folder() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).path());
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(path);
    return path;
}

// One row and one column are fixed, so cell (1, 1) is the first one that holds data. "Rice" stands
// there and is read back through the notebook's own grid to show that the list came from this
// file.
QString writeList(const QString &relative)
{
    const QString path = folder() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).path());
    ui::FlexGridData list;
    list.setRows(3);
    list.setCols(3);
    list.setFixedRows(1);
    list.setFixedCols(1);
    list.setTextMatrix(1, 1, QStringLiteral("Rice"));
    list.setTextMatrix(2, 2, QStringLiteral("5 kg"));
    list.SaveGrid(path);
    return path;
}

// A file that cannot be opened gives an empty array, the same as an empty file. Comparing with
// expected content therefore also proves that the file is there.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Reads one column of the register for the document at this path. The path is bound as a
// parameter, so a quote in it, as in "Plan's.rtf", needs no escaping, and the binary collation
// makes the match exact in case too.
QVariant field(const QString &path, const QString &name)
{
    const auto row = db::firstRow(db::openUserDatabase()->sql(),
                                  QStringLiteral("select * from ov_notesdairy1 where \"Path\" = ? collate binary"), {path});
    // A missing row gives a text and not a null value, so that a test expecting a null field fails
    // when the row itself is gone, instead of passing for the wrong reason.
    return row ? row->value(name) : QVariant(QStringLiteral("(no row)"));
}

// Turns a document's name into its row in the list as it is sorted and filtered at this moment, so
// it is worked out anew for each click. The name has to be listed: indexOf gives -1 for an absent
// one, which ends up on the row just above the data.
int rowOf(FormNotes *w, const QString &name)
{
    auto *grid1 = testing::control<ui::FlexGrid>(w, "grid1");
    return int(column(grid1, "DocumentName").indexOf(name)) + grid1->FixedRows();
}

// Selects by a click on the list, so the document view changes through the same handlers as for a
// user. Most tests go through here before they edit, since the edit tools work on the document
// shown.
void showDocument(FormNotes *w, const QString &name)
{
    clickRow(testing::control<ui::FlexGrid>(w, "grid1"), rowOf(w, name));
}

// Begins editing in place through the menu, on whichever document is shown. It does not check that
// the mode changed: brokenFilesFailCleanly relies on the notebook staying in view mode after this
// call.
void startEditing(FormNotes *w)
{
    chooseMenuItem(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "GridMenu", "New");
}

// The cursor is moved first because key clicks go in wherever it stands. The text is sent as real
// key presses, so a read-only box ignores it, which cancelWritesNothing uses to test view mode.
void typeAtEnd(QTextEdit *edit, const QString &text)
{
    QTextCursor c = edit->textCursor();
    c.movePosition(QTextCursor::End);
    edit->setTextCursor(c);
    QTest::keyClicks(edit, text);
}

// Three notes, one under "T" and of another category, so that the letter tabs, the
// sorts and the filters each show another row; the document text or the property panel
// in its edit.
testing::EntrySweep notebookSweep(bool properties)
{
    testing::EntrySweep sweep;
    sweep.open = [](testing::Sandbox &) -> QWidget * {
        // The frame is a single instance that outlives a window, so it is dropped before each
        // opening and no state of an earlier sweep is carried into this one.
        MDIForm1::destroyInstance();
        for (const char *name : {"Alpha", "Bravo", "Tango"})
            addDocument({{"DocumentName", name},
                         {"ext", "rtf"},
                         {"Path", writeRtf(QStringLiteral("%1.rtf").arg(QLatin1String(name)))},
                         {"DocType", "Notes"},
                         {"Category1", qstrcmp(name, "Tango") == 0 ? "Work" : "Home"},
                         {"Author", "Ann"},
                         {"Date", "2024-03-05"},
                         {"mDate", "2024-03-06"}});
        return openNotebook();
    };
    if (properties) {
        sweep.edit = [](QWidget *w) {
            // The sweep hands over a plain widget; the cast holds because the open step above
            // returned the notebook.
            auto *notes = static_cast<FormNotes *>(w);
            clickTab(testing::control<QTabBar>(notes, "SSActiveTabs2"), "Properties");
            QTest::mouseClick(testing::control<QPushButton>(notes, "CmdEdit"), Qt::LeftButton);
        };
        sweep.box = QStringLiteral("TxtAuthor");
    } else {
        sweep.edit = [](QWidget *w) { startEditing(static_cast<FormNotes *>(w)); };
    }
    // In a document's file, or in any field of the register.
    sweep.stored = [](testing::Sandbox &, const QString &marker) {
        // Files are searched as raw bytes, below every subfolder. In an RTF file the marker is
        // found only if it stands there unescaped and in one piece, so plain ASCII letters suit it
        // best.
        for (QDirIterator it(folder(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            if (readAll(it.next()).contains(marker.toUtf8()))
                return true;
        // Looks through all columns of all rows, so a marker that was saved in the wrong field, or
        // for the wrong document, counts as stored too.
        QSqlQuery q(db::openUserDatabase()->sql());
        q.exec(QStringLiteral("select * from ov_notesdairy1"));
        while (q.next())
            for (int f = 0; f < q.record().count(); ++f)
                if (q.value(f).toString().contains(marker))
                    return true;
        return false;
    };
    // The steps capture nothing, so the description can be returned and run after this function
    // has ended.
    return sweep;
}

}  // namespace

// Qt Test runs the private slots in the order declared and calls a slot once for each row of its
// _data partner. Tests that need files or the register make their own Sandbox as a local, so none
// depends on what another one wrote. QVERIFY and QCOMPARE return from the slot at the first
// failure, which is why tidying up is left to cleanup().
class tst_FormNotesView : public QObject {
    Q_OBJECT

private slots:
    // Set once before all tests, so that dates and numbers formatted with the default locale, such
    // as a month's short name, do not change with the language of the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs after every test and every data row, also after one that stopped halfway. By then the
    // locals of the test, its Sandbox among them, are gone.
    void cleanup()
    {
        closeWindows<FrmRtfEdit>();
        // The clipboard belongs to the whole application. Text left by one test would be there for
        // the next and could turn on a Paste tool that it expects to be off.
        QApplication::clipboard()->clear();
    }

    void rowChangeByTypeAndFile_data();
    void rowChangeByTypeAndFile();
    void toolsFollowEachRowClicked();
    void brokenFilesFailCleanly();
    void renameRules_data();
    void renameRules();
    void keywordRules();
    void propertyPanelFillsAndSaves();
    void propertySaveRefusesWhatWouldLoseAFile();
    void editInPlaceSavesInTheKindRead_data();
    void editInPlaceSavesInTheKindRead();
    void failedWriteKeepsEditing();
    void cancelWritesNothing();
    void everyWayOutAsksAboutPendingWork();
    void editToolStatesFollowTheMode();
    void autotextReplacesWhatWasTyped();
    void keywordGridWritesKeywords();
    void keywordWithACommaStaysOneKeyword();
    void clipboardCarriesRichAndPlainText();
    void fontBoxesSetTheSelection();
    void linkedDocumentEntry();
    void editorTakesOverAndGivesBack();
    void entrySweep_data();
    void entrySweep();
};

// Type and file vary separately, to show what each of them decides. The rows "note in a dotted
// folder" and "text note in the box" share the type Notes but differ in view, rtfText against
// OLE1; "linked, no type" has the same file as the first one and the same view, but the caption
// Others.
void tst_FormNotesView::rowChangeByTypeAndFile_data()
{
    QTest::addColumn<QString>("docType");
    QTest::addColumn<QString>("file");  // rtf, noext, text, plainrtf, picture, list, audio, missing
    QTest::addColumn<QString>("shown");
    // Compared as one text, so the names have to stand in the order in which the test collects
    // them, and a tool that is shown without being named here fails the row.
    QTest::addColumn<QString>("tools");  // New enabled, EditDoc-Full shown, EditGriidList shown, EditPicture shown
    QTest::addColumn<QString>("caption");
    QTest::newRow("note in a dotted folder") << "Notes" << "rtf" << "rtfText" << "New,EditDoc-Full" << "Notes";
    QTest::newRow("letter") << "Letters" << "rtf" << "rtfText" << "New,EditDoc-Full" << "Letters";
    // The rich-text box reads it by its content; the type says it is a note.
    QTest::newRow("note saved without an extension") << "Notes" << "noext" << "rtfText" << "New,EditDoc-Full"
                                                     << "Notes";
    // This file is named .rtf but holds plain words, so the rich-text box has to accept content
    // that is not RTF.
    QTest::newRow("quick note of plain text") << "Quick Notes" << "plainrtf" << "rtfText" << "New,EditDoc-Full"
                                              << "Quick Notes";
    QTest::newRow("text note in the box") << "Notes" << "text" << "OLE1" << "New,EditDoc-Full" << "Notes";
    // The picture is shown once, by the picture view.
    QTest::newRow("picture") << "Picture" << "picture" << "Image1" << "EditPicture" << "Picture";
    QTest::newRow("list") << "List" << "list" << "GridList" << "EditGriidList" << "List";
    QTest::newRow("sound") << "Audio" << "audio" << "OLE1" << "" << "Audio";
    // For this row the test leaves DocType out of the register instead of storing an empty text.
    QTest::newRow("linked, no type") << "" << "rtf" << "rtfText" << "New,EditDoc-Full" << "Others";
    // Nothing shown and nothing to edit, but the row's own type and place in the list.
    QTest::newRow("missing file") << "Notes" << "missing" << "" << "EditDoc-Full" << "Notes";
}

// Builds the file that the row asks for, registers it after another document, and clicks it in the
// list. Then path, view, tools and captions are compared, and a click back to the first document
// shows that nothing of this one stays behind.
void tst_FormNotesView::rowChangeByTypeAndFile()
{
    QFETCH(QString, docType);
    QFETCH(QString, file);
    QFETCH(QString, shown);
    QFETCH(QString, tools);
    QFETCH(QString, caption);
    testing::Sandbox sandbox;
    // The folder name has a dot on purpose. For "my.notes/Plan" the last dot of the path is in the
    // folder, so an extension cut from the whole path would come out as "notes/Plan", while the
    // file has none.
    const QString rtf = writeRtf("my.notes/Plan.rtf");
    QString path = rtf;
    if (file == "noext")
        path = writeRtf("my.notes/Plan");
    else if (file == "text")
        path = writeFile("shop.txt", "milk\neggs\n");
    else if (file == "plainrtf")
        path = writeFile("quick.rtf", "plain words\n");
    else if (file == "picture")
        path = writePicture("scan.png");
    else if (file == "list")
        path = writeList("groceries.ovs");
    else if (file == "audio")
        path = writeFile("song.mp3", QByteArray("ID3\x03\x00", 5) + QByteArray(200, '\x01'));
    else if (file == "missing")
        path = folder() + "/gone.rtf";
    // A document before it, so that a row change shows this one.
    addDocument({{"DocumentName", "A first"}, {"Path", writeRtf("first.rtf")}, {"DocType", "Notes"}, {"bgcolor", 255}});
    // No bgcolor is given here, whereas the document before it has 255. The two checks of the
    // background further down need this difference.
    QVariantMap fields{{"DocumentName", "Document"}, {"Path", path}, {"Category1", "Home"}, {"Date", "2024-03-05"}};
    if (!docType.isEmpty())
        fields["DocType"] = docType;
    addDocument(fields);
    FormNotes *w = openNotebook();
    auto *rtfText = testing::control<QTextEdit>(w, "rtfText");
    auto *Image1 = testing::control<imaging::PictureView>(w, "Image1");
    auto *GridList = testing::control<ui::FlexGrid>(w, "GridList");
    auto *OLE1 = testing::control<utility::DocumentBox>(w, "OLE1");
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    auto *Lblpath = testing::control<QLabel>(w, "Lblpath");
    // A control that was not found by its name ends the test here, before the pointers are used.
    QVERIFY(rtfText && Image1 && GridList && OLE1 && SSActiveToolBars1 && Lblpath);
    showDocument(w, "Document");
    // The path shown, also where the file is not there.
    QVERIFY(Lblpath->text().endsWith(path));
    // This shared path is also what the editor opens from: keywordWithACommaStaysOneKeyword sets
    // it before it creates a FrmRtfEdit. It has to follow the row even when the file is missing.
    QCOMPARE(utility::NoteDocumentPath, path);
    // All four views are asked, not just the expected one. Two views open at once would give a
    // text such as "rtfText,OLE1" and fail the comparison.
    QStringList visible;
    for (QWidget *view : std::initializer_list<QWidget *>{rtfText, Image1, GridList, OLE1})
        if (view->isVisible())
            visible << view->objectName();
    QCOMPARE(visible.join(','), shown);
    // New is judged by being enabled and the other three by being visible. The two are not the
    // same: for a missing file EditDoc-Full is still shown, but turned off.
    QStringList on;
    if (FormNotes::toolEnabled(SSActiveToolBars1, "New"))
        on << "New";
    for (const char *id : {"EditDoc-Full", "EditGriidList", "EditPicture"})
        if (FormNotes::toolVisible(SSActiveToolBars1, id))
            on << id;
    QCOMPARE(on.join(','), tools);
    QCOMPARE(testing::control<QLabel>(w, "LblType")->text(), caption);
    QCOMPARE(testing::control<QLabel>(w, "lblMdocname")->text(), QStringLiteral("Document"));
    // The place is counted from 1 in the list's order, and "A first" sorts before "Document". The
    // label belongs to the main frame and not to the notebook window.
    QCOMPARE(testing::control<QLabel>(&MDIForm1::instance(), "LblRecord")->text(), QStringLiteral("2 Of 2"));
    // The row ends here for a missing file, because everything after this expects a document that
    // was loaded.
    if (file == "missing") {
        // Nothing of the document before stays for a save to write here.
        QVERIFY(w->textDocumentPath().isEmpty());
        QVERIFY(rtfText->toPlainText().isEmpty());
        QCOMPARE(Lblpath->text(), "The file is not there: " + path);
        QVERIFY(!FormNotes::toolEnabled(SSActiveToolBars1, "EditDoc-Full"));
        return;
    }
    QCOMPARE(Lblpath->text(), path);
    QCOMPARE(testing::control<QLineEdit>(w, "TxtDate")->text(), QStringLiteral("05 Mar-2024"));
    if (shown == "rtfText") {
        QCOMPARE(w->textDocumentPath(), path);
        // The count includes the break between paragraphs. For the note it is 22: 10 for "Tom's
        // plan", 1 for the break and 11 for "Second line".
        QCOMPARE(testing::control<QLabel>(w, "lblChar")->text(), QString::number(rtfText->toPlainText().size()));
        // No colour of its own: the default background.
        QCOMPARE(rtfText->palette().color(QPalette::Base), ui::colorFromOle(14208965));
    } else {
        QVERIFY(w->textDocumentPath().isEmpty());
    }
    if (file == "rtf" || file == "noext") {
        QVERIFY(rtfText->toPlainText().startsWith("Tom's plan"));
        QTextCursor plan(rtfText->document());
        // A cursor reports the format of the character before it, so position 8 reads the "l" of
        // "plan". Bold there shows that the file was read as RTF and not as bare text.
        plan.setPosition(8);
        QCOMPARE(plan.charFormat().fontWeight(), int(QFont::Bold));
    }
    if (file == "text")
        QCOMPARE(testing::control<QTextEdit>(OLE1, "text")->toPlainText(), QStringLiteral("milk\neggs\n"));
    if (file == "list")
        QCOMPARE(GridList->TextMatrix(1, 1), QStringLiteral("Rice"));
    if (file == "picture")
        QCOMPARE(Image1->picture().size(), QSize(40, 30));
    if (file == "audio")
        QVERIFY(testing::control<QPushButton>(OLE1, "cmdOpen")->isVisible());
    // Back to the first: its own colour, and the list grid gone.
    showDocument(w, "A first");
    QVERIFY(!GridList->isVisible());
    // Going back has to put the first document's own stored colour in place of the default that
    // was set for the second one.
    QCOMPARE(rtfText->palette().color(QPalette::Base), ui::colorFromOle(255));
    QCOMPARE(testing::control<QLabel>(&MDIForm1::instance(), "LblRecord")->text(), QStringLiteral("1 Of 2"));
}

// Row after row of another kind in one window, picked with the mouse: each shows its
// own view and tools, and none keeps a view or tool of the kind before it.
void tst_FormNotesView::toolsFollowEachRowClicked()
{
    testing::Sandbox sandbox;
    // One image serves two rows: it is the document of "Picture" and the linked picture of
    // "Media". The media row thus shows its own file in OLE1 and this picture in Img1 at the same
    // time.
    const QString picture = writePicture("scan.png");
    const QString song = writeFile("song.mp3", QByteArray("ID3\x03\x00", 5) + QByteArray(200, '\x01'));
    addDocument({{"DocumentName", "Audio"}, {"Path", song}, {"DocType", "Audio"}});
    addDocument({{"DocumentName", "List"}, {"Path", writeList("groceries.ovs")}, {"DocType", "List"}});
    addDocument({{"DocumentName", "Media"}, {"Path", writeFile("clip.mp3", QByteArray("ID3\x03\x00", 5))},
                 {"DocType", "Multimedia"}, {"Picfilelink", picture}});
    addDocument({{"DocumentName", "Note"}, {"Path", writeRtf("Plan")}, {"DocType", "Notes"}});
    addDocument({{"DocumentName", "Picture"}, {"Path", picture}, {"DocType", "Picture"}});
    addDocument({{"DocumentName", "Letter"}, {"Path", writeRtf("Dear.rtf")}, {"DocType", "Letters"}});
    FormNotes *w = openNotebook();
    auto *rtfText = testing::control<QTextEdit>(w, "rtfText");
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    QVERIFY(rtfText && SSActiveToolBars1);
    // Sums up the window as one text, always in the same order: views, then the tools of the upper
    // bar, then those of the side bar. A leftover of the kind before would appear as an extra
    // name.
    const auto shown = [w, SSActiveToolBars1] {
        QStringList on;
        for (const char *view : {"rtfText", "Image1", "GridList", "OLE1", "Img1"})
            if (testing::control<QWidget>(w, view)->isVisible())
                on << QString::fromLatin1(view);
        if (FormNotes::toolEnabled(SSActiveToolBars1, "New"))
            on << "New";
        // A tool that is visible but disabled gets " (off)" after its name. The expected texts
        // contain no such mark, so each tool named there has to be both shown and usable.
        for (const char *id : {"EditDoc-Full", "EditGriidList", "EditPicture"})
            if (FormNotes::toolVisible(SSActiveToolBars1, id))
                on << QString::fromLatin1(id) + (FormNotes::toolEnabled(SSActiveToolBars1, id) ? "" : " (off)");
        for (const char *id : {"Edit", "Picture"})
            if (FormNotes::toolVisible(testing::control<ui::ToolBars>(w, "SSActiveToolBars3"), id))
                on << QStringLiteral("side ") + QLatin1String(id);
        return on.join(',');
    };
    // The order is part of the test. Picture and Note come twice, reached from different kinds:
    // Picture first and then after Audio, which shows no tools at all, and Note once after List
    // and once after Picture. Both visits have to give the same result.
    const std::pair<const char *, const char *> steps[] = {
        {"Picture", "Image1,EditPicture,side Edit,side Picture"},
        {"Letter", "rtfText,New,EditDoc-Full"},
        {"Media", "OLE1,Img1,New,EditDoc-Full,side Picture"},
        {"List", "GridList,EditGriidList,side Edit"},
        {"Note", "rtfText,New,EditDoc-Full,side Edit"},
        {"Audio", "OLE1"},
        {"Picture", "Image1,EditPicture,side Edit,side Picture"},
        {"Note", "rtfText,New,EditDoc-Full,side Edit"},
    };
    for (const auto &[name, expected] : steps) {
        showDocument(w, QLatin1String(name));
        // Checked before the tools, so that a click which did not change the row is reported as
        // that and not as a wrong set of tools.
        QCOMPARE(testing::control<QLabel>(w, "lblMdocname")->text(), QLatin1String(name));
        QCOMPARE(shown(), QLatin1String(expected));
    }
    // The note without an extension is its file in the box, to be edited there.
    QCOMPARE(w->textDocumentPath(), folder() + "/Plan");
    QVERIFY(rtfText->toPlainText().startsWith("Tom's plan"));
}

void tst_FormNotesView::brokenFilesFailCleanly()
{
    testing::Sandbox sandbox;
    // The list is broken twice over: the text stops before its closing brace, and the row count of
    // 9999999999 is above 2147483647, the largest 32-bit signed number.
    const QString list = writeFile("broken.ovs", QByteArray("{\"format\": \"olvane-list\", \"rows\": 9999999999"));
    // The length is known, 2 control bytes, 7 letters and 28 zero bytes making 37, and is compared
    // at the end to show that the file was left alone.
    const QString rtf = writeFile("broken.rtf", QByteArray("\x01\x02garbage") + QByteArray(28, '\0'));
    addDocument({{"DocumentName", "list"}, {"Path", list}, {"DocType", "List"}});
    addDocument({{"DocumentName", "rtf"}, {"Path", rtf}, {"DocType", "Notes"}});
    FormNotes *w = openNotebook();
    auto *GridList = testing::control<ui::FlexGrid>(w, "GridList");
    QVERIFY(GridList);
    showDocument(w, "list");
    QVERIFY(GridList->isVisible());
    // The grid is shown with a plain heading and empty cells, so a list that cannot be read looks
    // empty and does not keep the cells of another one.
    QCOMPARE(GridList->TextMatrix(0, 1), QStringLiteral("C1"));
    QCOMPARE(GridList->TextMatrix(1, 1), QString());
    showDocument(w, "rtf");
    QVERIFY(testing::control<QTextEdit>(w, "rtfText")->isVisible());
    // Edit in place over a document that was not read writes nothing.
    startEditing(w);
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
    QCOMPARE(readAll(rtf).size(), 37);
}

// Each row gives what is stored, what the user leaves in the name box, and what has to come out of
// it. The paths are only text here; nothing is read from or written to disk.
void tst_FormNotesView::renameRules_data()
{
    QTest::addColumn<QString>("oldPath");
    // Stored name and stored extension, split by a bar. The panel shows them joined by a dot, and
    // the dot is there even without an extension: "Tax return|" is shown as "Tax return.".
    QTest::addColumn<QString>("name");  // stored name and extension, as the panel shows them
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("newPath");
    QTest::addColumn<QString>("stored");
    // For a refused row only the error counts, so its newPath and stored columns are left empty
    // and are not compared.
    QTest::addColumn<bool>("refused");
    // Left as shown: the file and the stored name stay, whatever their forms.
    QTest::newRow("as filled") << "/a/Plan.txt" << "Plan|txt" << "Plan.txt" << "/a/Plan.txt" << "Plan" << false;
    QTest::newRow("as filled, no extension stored") << "/a/scan_001.pdf" << "Tax return|" << "Tax return."
                                                    << "/a/scan_001.pdf" << "Tax return" << false;
    // The stored name already contains the extension and the extension field is empty, so the box
    // shows "groceries.ovs." with a dot at the end. Left like that, nothing may change.
    QTest::newRow("as filled, a list") << "/a/groceries.ovs" << "groceries.ovs|" << "groceries.ovs."
                                       << "/a/groceries.ovs" << "groceries.ovs" << false;
    QTest::newRow("as filled, dotted name") << "/a/report.final.rtf" << "report|rtf" << "report.rtf"
                                            << "/a/report.final.rtf" << "report" << false;
    QTest::newRow("as filled, file without one") << "/a/README" << "README|rtf" << "README.rtf" << "/a/README"
                                                 << "README" << false;
    QTest::newRow("as filled, other name") << "/a/plan.rtf" << "Plan|rtf" << "Plan.rtf" << "/a/plan.rtf" << "Plan" << false;
    QTest::newRow("as filled, renamed file") << "/a/plan.doc" << "plan|txt" << "plan.txt" << "/a/plan.doc" << "plan"
                                             << false;
    // A new name: the shown extension taken off, the file's own put on once.
    QTest::newRow("new name") << "/a/Plan.txt" << "Plan|txt" << "Budget" << "/a/Budget.txt" << "Budget" << false;
    // The register says txt while the file is a .doc. Typing "budget.txt" loses the shown txt,
    // leaving "budget", and gets the file's own extension, which gives "/a/budget.doc".
    QTest::newRow("new name, shown extension") << "/a/plan.doc" << "plan|txt" << "budget.txt" << "/a/budget.doc"
                                               << "budget" << false;
    QTest::newRow("new name, no extension stored") << "/a/scan_001.pdf" << "Tax return|" << "Tax 2024."
                                                   << "/a/Tax 2024.pdf" << "Tax 2024" << false;
    // With no stored extension only the final dot comes off, leaving "food.ovs". That already ends
    // in the file's own extension, so it is not put on a second time.
    QTest::newRow("new name, a list") << "/a/groceries.ovs" << "groceries.ovs|" << "food.ovs." << "/a/food.ovs"
                                      << "food.ovs" << false;
    QTest::newRow("new name, dotted name") << "/a/report.final.rtf" << "report|rtf" << "summary.rtf"
                                           << "/a/summary.rtf" << "summary" << false;
    QTest::newRow("dotted folder") << "/a/my.notes/Plan.txt" << "Plan|txt" << "Budget" << "/a/my.notes/Budget.txt"
                                   << "Budget" << false;
    // The typed "txt" counts as the stored "TXT" whatever the case, so it is not doubled. The path
    // takes the case that was typed, while the next row, typed without an extension, keeps the
    // file's "TXT".
    QTest::newRow("extension in other case") << "/a/Plan.TXT" << "Plan|TXT" << "Budget.txt" << "/a/Budget.txt"
                                             << "Budget" << false;
    QTest::newRow("extension kept in its case") << "/a/Plan.TXT" << "Plan|TXT" << "Budget" << "/a/Budget.TXT"
                                                << "Budget" << false;
    // Typing another extension does not change the kind of the file. "Plan.doc" becomes the name
    // as a whole and the file's own .txt follows it.
    QTest::newRow("another extension") << "/a/Plan.txt" << "Plan|txt" << "Plan.doc" << "/a/Plan.doc.txt" << "Plan.doc"
                                       << false;
    // The file has no extension although the register says rtf, and the new path follows the file:
    // nothing is added to "NOTES".
    QTest::newRow("no extension") << "/a/README" << "README|rtf" << "NOTES" << "/a/NOTES" << "NOTES" << false;
    QTest::newRow("only case") << "/a/plan.rtf" << "plan|rtf" << "Plan" << "/a/Plan.rtf" << "Plan" << false;
    // A document without a file can still be given a new name; the path stays empty, so there is
    // nothing to move.
    QTest::newRow("no file") << "" << "Lease|" << "Flat lease" << "" << "Flat lease" << false;
    QTest::newRow("empty") << "/a/Plan.txt" << "Plan|txt" << "  " << "" << "" << true;
    // Taking off the shown extension leaves no name at all, which is refused like an empty box.
    QTest::newRow("only the extension") << "/a/Plan.txt" << "Plan|txt" << ".txt" << "" << "" << true;
    // A name with a separator would move the file to another folder instead of renaming it.
    QTest::newRow("separator") << "/a/Plan.txt" << "Plan|txt" << "../x" << "" << "" << true;
}

void tst_FormNotesView::renameRules()
{
    QFETCH(QString, oldPath);
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, newPath);
    QFETCH(QString, stored);
    QFETCH(bool, refused);
    // The first section is the stored name and everything after the first bar is the extension, so
    // "Lease|" gives an empty extension.
    const utility::Rename r = utility::propertyRename(oldPath, name.section('|', 0, 0), name.section('|', 1), typed);
    QCOMPARE(!r.error.isEmpty(), refused);
    if (refused)
        return;
    QCOMPARE(r.newPath, newPath);
    QCOMPARE(r.storedName, stored);
    // The paths are compared exactly. "/a/plan.rtf" against "/a/Plan.rtf" is therefore not the
    // same file, and a change of case alone counts as a rename.
    QCOMPARE(r.sameFile, newPath == oldPath);
}

// The two helpers have to agree on one form of list: joinKeywords writes it and WordInList looks a
// word up in it. Quotes around a keyword with a comma keep that comma from acting as a separator.
void tst_FormNotesView::keywordRules()
{
    // The second "a" is dropped. The empty cell after the words is written as one empty keyword,
    // which is why the text ends in a comma; keywordGridWritesKeywords expects the same form in
    // the register.
    QCOMPARE(utility::joinKeywords({"a", "b", "a", ""}), QStringLiteral("a,b,"));
    // Empty cells before the first word leave no trace, and case makes a difference: "Tax" and
    // "tax" both stay, and only the repeated "Tax" goes.
    QCOMPARE(utility::joinKeywords({"", "", "Tax", "tax", "Tax"}), QStringLiteral("Tax,tax"));
    // A keyword with a comma in it is one keyword, written once.
    QCOMPARE(utility::joinKeywords({"", "milk, eggs", "bread", "milk, eggs", ""}),
             QStringLiteral("\"milk, eggs\",bread,"));
    // Words are compared whole and with their case, so "Home" is found as the second entry and not
    // as the beginning of "Homework", and "home" is not found at all.
    QVERIFY(utility::WordInList("Homework,Home", "Home"));
    QVERIFY(!utility::WordInList("Homework,Home", "home"));
    QVERIFY(utility::WordInList("\"milk, eggs\",bread", "milk, eggs"));
    // Part of a quoted keyword is no match, although the text between the quote and the comma is
    // exactly "milk".
    QVERIFY(!utility::WordInList("\"milk, eggs\",bread", "milk"));
}

// Takes one document through the whole property panel: filled from the register, edited, renamed
// and saved, then edited once more and cancelled. The file on disk, the register row and the
// window are each checked, because a rename has to change all three together.
void tst_FormNotesView::propertyPanelFillsAndSaves()
{
    testing::Sandbox sandbox;
    {
        // The block ends the use of this database handle before the notebook opens and reads the
        // register itself.
        auto database = db::openUserDatabase();
        QVERIFY(db::execute(database->sql(), "update ov_setup set national = -1"));
    }
    const QString plan = writeFile("my.notes/Plan.txt", "Plan text\n");
    // A ticked Current is stored as -1, and unticked as 0. The panel has to show the tick for the
    // -1, and the save below has to write the 0.
    addDocument({{"DocumentName", "Plan"}, {"ext", "txt"}, {"Path", plan}, {"DocType", "Notes"}, {"Category1", "Home"},
                 {"mDate", "2004-03-05"}, {"Author", "Ann"}, {"Flags", "Urgent"}, {"Version", "2"}, {"Current", -1}});
    FormNotes *w = openNotebook();
    auto *LblDocName = testing::control<QLineEdit>(w, "LblDocName");
    auto *TxtAuthor = testing::control<QLineEdit>(w, "TxtAuthor");
    auto *ChkCurrent = testing::control<QCheckBox>(w, "ChkCurrent");
    auto *CmdEdit = testing::control<QPushButton>(w, "CmdEdit");
    auto *LblMode = testing::control<QLabel>(w, "LblMode");
    auto *TxtVersion = testing::control<QLineEdit>(w, "TxtVersion");
    QVERIFY(LblDocName && TxtAuthor && ChkCurrent && CmdEdit && LblMode && TxtVersion);
    showDocument(w, "Plan");
    clickTab(testing::control<QTabBar>(w, "SSActiveTabs2"), "Properties");
    QVERIFY(testing::control<QFrame>(w, "Frame3")->isVisible());
    // The box joins stored name and extension, "Plan" and "txt"; neither field holds the dot.
    QCOMPARE(LblDocName->text(), QStringLiteral("Plan.txt"));
    QCOMPARE(testing::control<QLineEdit>(w, "TxtMdate")->text(), QStringLiteral("05 Mar-2004"));
    QCOMPARE(TxtAuthor->text(), QStringLiteral("Ann"));
    QVERIFY(ChkCurrent->isChecked());
    QVERIFY(TxtAuthor->isReadOnly());
    QVERIFY(!LblDocName->isReadOnly());

    QTest::mouseClick(CmdEdit, Qt::LeftButton);
    QCOMPARE(LblMode->text(), QStringLiteral("Edit Mode"));
    QVERIFY(!TxtAuthor->isReadOnly());
    QCOMPARE(soundName(sandbox.sound.played.last()), QStringLiteral("Edit.wav"));
    // Esc leaves nothing while the panel is edited.
    QTest::keyClick(TxtAuthor, Qt::Key_Escape);
    QVERIFY(w->isVisible());
    // The shown "Plan.txt" is emptied first, so that only "Budget" is typed, without an extension.
    // The save then has to add the file's own .txt, while the register gets the bare name.
    LblDocName->setText(QString());
    QTest::keyClicks(LblDocName, "Budget");
    TxtAuthor->clear();
    // The apostrophe has to come through the save unchanged; put straight into an SQL text it
    // would end the string early.
    QTest::keyClicks(TxtAuthor, "Bob O'Neil");
    QTest::mouseClick(ChkCurrent, Qt::LeftButton);
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    QCOMPARE(LblMode->text(), QStringLiteral("View Mode"));
    QCOMPARE(soundName(sandbox.sound.played.last()), QStringLiteral("save.wav"));
    const QString budget = folder() + "/my.notes/Budget.txt";
    // The old file has to be gone and the new one has to hold the same bytes, so this was a move
    // and not a copy. The folder stays the same, dot and all.
    QVERIFY(!QFile::exists(plan));
    QCOMPARE(readAll(budget), QByteArray("Plan text\n"));
    // The row is looked up by the new path, so these checks also prove that Path itself was
    // changed in the register.
    QCOMPARE(field(budget, "DocumentName").toString(), QStringLiteral("Budget"));
    QCOMPARE(field(budget, "Author").toString(), QStringLiteral("Bob O'Neil"));
    QCOMPARE(field(budget, "Current").toInt(), 0);
    QCOMPARE(field(budget, "ext").toString(), QStringLiteral("txt"));
    // The list and the view follow the file.
    QCOMPARE(column(testing::control<ui::FlexGrid>(w, "grid1"), "DocumentName"), QStringList{"Budget"});
    QCOMPARE(testing::control<QLabel>(w, "Lblpath")->text(), budget);

    // Cancel shows the stored values again, and writes nothing.
    QTest::mouseClick(CmdEdit, Qt::LeftButton);
    QTest::keyClicks(TxtVersion, "9");
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdCancel"), Qt::LeftButton);
    QCOMPARE(soundName(sandbox.sound.played.last()), QStringLiteral("Cancel.wav"));
    QCOMPARE(TxtVersion->text(), QStringLiteral("2"));
    QVERIFY(TxtVersion->isReadOnly());
    QCOMPARE(field(budget, "Version").toString(), QStringLiteral("2"));
}

// A save that would write over another file is refused as a whole, and a document whose file is
// missing cannot be edited in the panel at all. In both cases files and register have to stay as
// they were.
void tst_FormNotesView::propertySaveRefusesWhatWouldLoseAFile()
{
    testing::Sandbox sandbox;
    const QString plan = writeFile("Plan.txt", "plan");
    // This file is on disk but not in the register. The refusal therefore has to come from looking
    // at the folder, since a check of registered documents alone would find no clash.
    const QString other = writeFile("Other.txt", "other");
    const QString gone = folder() + "/Gone.txt";
    addDocument({{"DocumentName", "Plan"}, {"ext", "txt"}, {"Path", plan}, {"DocType", "Notes"}});
    addDocument({{"DocumentName", "Gone"}, {"ext", "txt"}, {"Path", gone}, {"DocType", "Notes"}});
    FormNotes *w = openNotebook();
    auto *SSActiveTabs2 = testing::control<QTabBar>(w, "SSActiveTabs2");
    auto *CmdEdit = testing::control<QPushButton>(w, "CmdEdit");
    auto *LblDocName = testing::control<QLineEdit>(w, "LblDocName");
    auto *CmdSave = testing::control<QPushButton>(w, "CmdSave");
    auto *LblMode = testing::control<QLabel>(w, "LblMode");
    QVERIFY(SSActiveTabs2 && CmdEdit && LblDocName && CmdSave && LblMode);
    showDocument(w, "Plan");
    clickTab(SSActiveTabs2, "Properties");
    QTest::mouseClick(CmdEdit, Qt::LeftButton);
    // Typed without an extension, this becomes Other.txt once the file's own extension is added,
    // and so meets the file made above.
    LblDocName->setText("Other");
    sandbox.sound.played.clear();
    QTest::mouseClick(CmdSave, Qt::LeftButton);
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Name Already Exists"});
    QCOMPARE(readAll(other), QByteArray("other"));
    QCOMPARE(readAll(plan), QByteArray("plan"));
    QCOMPARE(field(plan, "DocumentName").toString(), QStringLiteral("Plan"));
    // After the refusal the panel stays in edit mode, so the user can choose another name. The
    // save sound is left out too, as it would announce a save that did not happen.
    QCOMPARE(LblMode->text(), QStringLiteral("Edit Mode"));
    QVERIFY(sandbox.sound.played.isEmpty());
    // Ends the pending edit, so that the second half starts in view mode with nothing left to
    // save.
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdCancel"), Qt::LeftButton);

    // A file that is not there shows no properties to change.
    clickTab(SSActiveTabs2, "Contents");
    showDocument(w, "Gone");
    clickTab(SSActiveTabs2, "Properties");
    QVERIFY(LblDocName->text().isEmpty());
    // The messages of the first half are cleared, so the check below sees only what this click on
    // Edit brings up: nothing.
    sandbox.prompts.asked.clear();
    QTest::mouseClick(CmdEdit, Qt::LeftButton);
    QCOMPARE(LblMode->text(), QStringLiteral("View Mode"));
    QVERIFY(!CmdSave->isVisible());
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QCOMPARE(field(gone, "DocumentName").toString(), QStringLiteral("Gone"));
}

// The names of both files end in .rtf, but only the first contains RTF. The save has to go by what
// was read, not by the extension.
void tst_FormNotesView::editInPlaceSavesInTheKindRead_data()
{
    QTest::addColumn<bool>("rich");
    QTest::newRow("rich text") << true;
    QTest::newRow("plain text under .rtf") << false;
}

void tst_FormNotesView::editInPlaceSavesInTheKindRead()
{
    QFETCH(bool, rich);
    testing::Sandbox sandbox;
    const QString path = rich ? writeRtf("Plan.rtf") : writeFile("Plain.rtf", "plain words");
    // The stored colour differs from the default, so that the check of bgcolor at the end can tell
    // that the save wrote the field.
    addDocument({{"DocumentName", "Doc"}, {"Path", path}, {"DocType", "Notes"}, {"bgcolor", 0}});
    FormNotes *w = openNotebook();
    auto *LblMode = testing::control<QLabel>(w, "LblMode");
    auto *grid1 = testing::control<ui::FlexGrid>(w, "grid1");
    QVERIFY(LblMode && grid1);
    showDocument(w, "Doc");
    startEditing(w);
    QCOMPARE(LblMode->text(), QStringLiteral("Edit Mode"));
    QVERIFY(w->inPlaceEditing());
    // The list is off while editing, so another row cannot be picked and change the document under
    // the text being typed.
    QVERIFY(!grid1->isEnabled());
    QVERIFY(testing::control<QFrame>(w, "SSFrame2")->isVisible());
    typeAtEnd(testing::control<QTextEdit>(w, "rtfText"), " it's done");
    // Cleared after editing began, so that exactly one sound is left to count: the one for this
    // save.
    sandbox.sound.played.clear();
    QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand1"), Qt::LeftButton);
    QCOMPARE(LblMode->text(), QStringLiteral("View Mode"));
    QVERIFY(grid1->isEnabled());
    QCOMPARE(sandbox.sound.played.size(), 1);
    QCOMPARE(soundName(sandbox.sound.played.first()), QStringLiteral("save.wav"));
    const QByteArray written = readAll(path);
    // Rich text has to stay RTF, and plain text must not be turned into RTF because of its name.
    // The bytes of the plain file are compared in full as well, so not even a line end may be
    // added.
    QCOMPARE(richtext::looksLikeRtf(written), rich);
    if (!rich)
        QCOMPARE(written, QByteArray("plain words it's done"));
    QTextDocument back;
    if (rich) {
        QVERIFY(richtext::loadRtfFile(path, &back));
        QVERIFY(back.toPlainText().endsWith("it's done"));
        QTextCursor c(&back);
        // Position 8 is inside "plan" again: the formats have to survive reading, editing and
        // writing, not only the words.
        c.setPosition(8);
        QVERIFY(c.charFormat().fontWeight() > QFont::Normal);
    }
    QCOMPARE(field(path, "mDate").toString(), QStringLiteral("2026-12-16"));
    QCOMPARE(field(path, "bgcolor").toInt(), 14208965);
    // The register keeps an RTF copy of the text in both cases, also when the file itself is
    // plain. The copy therefore says nothing about the kind of the file.
    const QString content = field(path, "content").toString();
    QVERIFY(content.startsWith("{\\rtf"));
    QTextDocument stored;
    // RTF is written in 7-bit characters, with codes for the rest, so turning the field into
    // Latin-1 bytes loses nothing.
    richtext::RtfReader().read(content.toLatin1(), &stored);
    QVERIFY(stored.toPlainText().endsWith("it's done"));
}

void tst_FormNotesView::failedWriteKeepsEditing()
{
    testing::Sandbox sandbox;
    const QString path = writeRtf("gone/Plan.rtf");
    addDocument({{"DocumentName", "Doc"}, {"Path", path}, {"DocType", "Notes"}});
    FormNotes *w = openNotebook();
    auto *rtfText = testing::control<QTextEdit>(w, "rtfText");
    QVERIFY(rtfText);
    showDocument(w, "Doc");
    startEditing(w);
    typeAtEnd(rtfText, " more");
    // The folder is removed only after the document was loaded and changed. The text is then in
    // the window alone and the save has no place to write to, whatever rights the user running the
    // test has.
    QDir(folder() + "/gone").removeRecursively();
    sandbox.sound.played.clear();
    QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand1"), Qt::LeftButton);
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QVERIFY(sandbox.prompts.asked.first().text.contains("could not be saved"));
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("Edit Mode"));
    QVERIFY(rtfText->toPlainText().endsWith(" more"));
    // The register must not take the new text when the file did not, or the two would no longer
    // agree.
    QVERIFY(field(path, "content").isNull());
    QVERIFY(sandbox.sound.played.isEmpty());
}

void tst_FormNotesView::cancelWritesNothing()
{
    testing::Sandbox sandbox;
    const QString path = writeRtf("Plan.rtf");
    const QByteArray before = readAll(path);
    addDocument({{"DocumentName", "Doc"}, {"Path", path}, {"DocType", "Notes"}});
    FormNotes *w = openNotebook();
    auto *rtfText = testing::control<QTextEdit>(w, "rtfText");
    QVERIFY(rtfText);
    showDocument(w, "Doc");
    // Taken from the view before editing, so that the comparison after Cancel is with exactly what
    // was shown.
    const QString stored = rtfText->toPlainText();
    startEditing(w);
    typeAtEnd(rtfText, " typed");
    sandbox.sound.played.clear();
    QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand2"), Qt::LeftButton);
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
    QVERIFY(rtfText->isReadOnly());
    // The stored text is shown again, formats and all.
    QCOMPARE(rtfText->toPlainText(), stored);
    QTextCursor plan(rtfText->document());
    plan.setPosition(8);
    QVERIFY(plan.charFormat().fontWeight() > QFont::Normal);
    // Compared as bytes and not as text, which would also show a file written anew with the same
    // words but other RTF codes.
    QCOMPARE(readAll(path), before);
    QVERIFY(sandbox.sound.played.isEmpty());
    // In view mode nothing typed reaches the text.
    typeAtEnd(rtfText, "xyz");
    QCOMPARE(rtfText->toPlainText(), stored);
}

// F5, the refresh buttons, Esc and the close box, while editing in place or in the
// panel: Cancel stays, No drops the work, Yes saves it.
void tst_FormNotesView::everyWayOutAsksAboutPendingWork()
{
    testing::Sandbox sandbox;
    const QString path = writeRtf("Plan.rtf");
    addDocument({{"DocumentName", "Doc"}, {"Path", path}, {"DocType", "Notes"}});
    addDocument({{"DocumentName", "Zed"}, {"Path", folder() + "/zed.rtf"}, {"DocType", "Notes"}});
    FormNotes *w = openNotebook();
    auto *rtfText = testing::control<QTextEdit>(w, "rtfText");
    auto *LblMode = testing::control<QLabel>(w, "LblMode");
    QVERIFY(rtfText && LblMode);
    w->activateWindow();
    // Keys such as F5 and Esc may be handled as shortcuts, which Qt gives only to the active
    // window, so the test waits for that first.
    QVERIFY(QTest::qWaitForWindowActive(w));
    showDocument(w, "Doc");
    startEditing(w);
    typeAtEnd(rtfText, " kept");
    // Each prompt takes the next answer from the queue. One answer is added before every way out,
    // so an exit that asked twice, or not at all, would put the answers out of step with the count
    // of prompts.
    sandbox.prompts.answers.enqueue(Answer::Cancel);
    QTest::keyClick(rtfText, Qt::Key_F5);
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QCOMPARE(LblMode->text(), QStringLiteral("Edit Mode"));
    sandbox.prompts.answers.enqueue(Answer::Cancel);
    // The close event has to be refused after Cancel, which is seen from the window still being
    // visible.
    w->close();
    QVERIFY(w->isVisible());
    sandbox.prompts.answers.enqueue(Answer::Cancel);
    QTest::keyClick(rtfText, Qt::Key_Escape);
    // Three in all: one each for F5, the close box and Esc. None of them may leave without asking,
    // and none may ask twice.
    QCOMPARE(sandbox.prompts.asked.size(), 3);
    QVERIFY(w->isVisible());
    QCOMPARE(LblMode->text(), QStringLiteral("Edit Mode"));
    sandbox.prompts.answers.enqueue(Answer::Yes);
    QTest::mouseClick(testing::control<QPushButton>(w, "cmdRef"), Qt::LeftButton);
    QCOMPARE(LblMode->text(), QStringLiteral("View Mode"));
    QTextDocument saved;
    // Read back from the file and not from the window, since leaving edit mode alone does not show
    // that Yes wrote anything.
    QVERIFY(richtext::loadRtfFile(path, &saved));
    QVERIFY(saved.toPlainText().endsWith(" kept"));

    // The property panel's pending edit, answered No: dropped, and the window closes.
    clickTab(testing::control<QTabBar>(w, "SSActiveTabs2"), "Properties");
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdEdit"), Qt::LeftButton);
    QTest::keyClicks(testing::control<QLineEdit>(w, "TxtAuthor"), "Zoe");
    sandbox.prompts.answers.enqueue(Answer::No);
    w->close();
    QVERIFY(!w->isVisible());
    // No means that the typed author never reached the register, so the field is still null as it
    // was when the row was added.
    QVERIFY(field(path, "Author").isNull());
}

void tst_FormNotesView::editToolStatesFollowTheMode()
{
    testing::Sandbox sandbox;
    const QString path = writeRtf("Plan.rtf");
    addDocument({{"DocumentName", "Doc"}, {"Path", path}, {"DocType", "Notes"}});
    FormNotes *w = openNotebook();
    auto *SSActiveToolBars3 = testing::control<ui::ToolBars>(w, "SSActiveToolBars3");
    auto *SSCommand2 = testing::control<QPushButton>(w, "SSCommand2");
    auto *rtfText = testing::control<QTextEdit>(w, "rtfText");
    QVERIFY(SSActiveToolBars3 && SSCommand2 && rtfText);
    ui::ToolBars *bar = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    showDocument(w, "Doc");
    const QStringList tools{"Date", "Time", "RtAlign", "Cut", "Copy", "Paste", "ID_Font", "ID_FontSize",
                            "Id_Newfont", "Color", "ID_Back", "InsertD", "Bold", "Search1", "Send"};
    // A tool counts only when it is both visible and enabled. The result follows the order of the
    // list above, and the expected texts are written in that order.
    const auto shown = [&] {
        QStringList on;
        for (const QString &id : tools)
            if (FormNotes::toolVisible(bar, id) && FormNotes::toolEnabled(bar, id))
                on << id;
        return on.join(',');
    };
    QCOMPARE(shown(), QStringLiteral("Bold,Search1,Send"));
    // The simple mode edits with a few tools; the details mode with all of them.
    startEditing(w);
    QCOMPARE(shown(), QStringLiteral("Cut,Copy,Paste,Id_Newfont,Color,Bold"));
    QVERIFY(FormNotes::toolVisible(SSActiveToolBars3, "Autotext"));
    QTest::mouseClick(SSCommand2, Qt::LeftButton);
    QCOMPARE(shown(), QStringLiteral("Bold,Search1,Send"));
    QVERIFY(!FormNotes::toolVisible(SSActiveToolBars3, "Autotext"));
    // Switches from the simple to the details mode. The document is then shown again before
    // editing starts; fontBoxesSetTheSelection takes the same steps to reach the size box.
    clickBandButton(bar, "ID_Simple");
    showDocument(w, "Doc");
    startEditing(w);
    // Thirteen of the fifteen tools. Search1 and Send are missing here as in the simple mode,
    // because they belong to viewing and not to editing.
    QCOMPARE(shown(), QStringLiteral("Date,Time,RtAlign,Cut,Copy,Paste,ID_Font,ID_FontSize,Id_Newfont,Color,ID_Back,"
                                     "InsertD,Bold"));
    // The right button opens the text's menu only while editing.
    QTest::mousePress(rtfText->viewport(), Qt::RightButton, {}, QPoint(10, 10));
    QVERIFY(bar->menu("RtfMenu")->isVisible());
    // Closed here, so that the last check can only see a menu opened by the second right click.
    bar->menu("RtfMenu")->close();
    QTest::mouseClick(SSCommand2, Qt::LeftButton);
    // The press goes to the viewport, the inner widget on which a text box receives its mouse
    // events.
    QTest::mousePress(rtfText->viewport(), Qt::RightButton, {}, QPoint(10, 10));
    QVERIFY(!bar->menu("RtfMenu")->isVisible());
}

void tst_FormNotesView::autotextReplacesWhatWasTyped()
{
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        // The words already in the table are removed, so that the list can be compared in full.
        QVERIFY(db::execute(database->sql(), "delete from ut_NbKeyword"));
        for (const char *word : {"hello", "help", "Helium", "other"})
            QVERIFY(db::execute(database->sql(), "insert into ut_NbKeyword (Subject, Keyword) values ('English', ?)", {word}));
        // This word begins with "hel" as well but belongs to another subject, so it must not show
        // up among the English ones.
        QVERIFY(db::execute(database->sql(), "insert into ut_NbKeyword (Subject, Keyword) values ('Physics', 'helix')"));
    }
    const QString path = writeFile("Words.rtf", "Start here");
    addDocument({{"DocumentName", "Doc"}, {"Path", path}, {"DocType", "Notes"}});
    FormNotes *w = openNotebook();
    auto *rtfText = testing::control<QTextEdit>(w, "rtfText");
    auto *TabKeyword = testing::control<QWidget>(w, "TabKeyword");
    auto *FG1 = testing::control<QTableWidget>(w, "FG1");
    QVERIFY(rtfText && TabKeyword && FG1);
    showDocument(w, "Doc");
    startEditing(w);
    // The word being typed starts after the blank, so "hEl" is looked up and not "say hEl". The
    // odd case shows that case does not matter: it has to find "hello", "help" and "Helium".
    typeAtEnd(rtfText, "say hEl");
    // Shift and the arrows type nothing and do not count.
    QTest::keyClick(rtfText, Qt::Key_Shift);
    // The full stop is what asks for the list.
    QTest::keyClick(rtfText, Qt::Key_Period);
    QVERIFY(TabKeyword->isVisible());
    QStringList words;
    for (int r = 0; r < FG1->rowCount(); ++r)
        words << FG1->item(r, 1)->text();
    QCOMPARE(words, (QStringList{"Helium", "hello", "help"}));
    // The list takes the keyboard when it opens, so the arrows and Enter go there and not into the
    // text.
    QVERIFY(FG1->hasFocus());
    // Moving on in the list and choosing with Enter.
    FG1->setCurrentCell(1, 1);
    QTest::keyClick(FG1, Qt::Key_Return);
    QVERIFY(!TabKeyword->isVisible());
    // Both "hEl" and the full stop that opened the list are replaced by "hello" and two blanks.
    // "here" and "say" run together only because the test typed no blank between them.
    QCOMPARE(rtfText->toPlainText(), QStringLiteral("Start heresay hello  "));
    // The remembered letters are cleared after a choice, otherwise the next word would be looked
    // up with this one in front of it.
    QVERIFY(w->typedWord().isEmpty());

    // Typed in the middle: replaced where it was typed, not at the end.
    QTextCursor c = rtfText->textCursor();
    c.setPosition(0);
    rtfText->setTextCursor(c);
    QTest::keyClicks(rtfText, "he.");
    QVERIFY(TabKeyword->isVisible());
    // Space chooses as Enter does. No row was picked, so the first match for "he" is taken,
    // "Helium".
    QTest::keyClick(FG1, Qt::Key_Space);
    QCOMPARE(rtfText->toPlainText(), QStringLiteral("Helium  Start heresay hello  "));

    // Esc closes the list and keeps the full stop; a word nobody begins so opens none.
    typeAtEnd(rtfText, "zz.");
    QVERIFY(!TabKeyword->isVisible());
    // "o" does match, through "other", so here the list opens and Esc has to close it without
    // touching the text.
    typeAtEnd(rtfText, " o.");
    QTest::keyClick(FG1, Qt::Key_Escape);
    QVERIFY(rtfText->toPlainText().endsWith("zz. o."));

    // The subject tabs list their own words.
    clickTab(testing::control<QTabBar>(w, "KeywordTabs"), "Physics");
    QCOMPARE(FG1->item(0, 1)->text(), QStringLiteral("helix"));
    QCOMPARE(testing::control<QLabel>(w, "LblCmnWord")->text(), QStringLiteral("Common Word - Physics"));
}

void tst_FormNotesView::keywordGridWritesKeywords()
{
    testing::Sandbox sandbox;
    {
        auto database = db::openUserDatabase();
        // The stock of offered keywords is replaced by two known ones, so that the drop-down list
        // of the grid can be compared exactly.
        QVERIFY(db::execute(database->sql(), "delete from pda_Keyword1"));
        QVERIFY(db::execute(database->sql(), "insert into pda_Keyword1 (keyword) values ('Bills'), ('Tax')"));
    }
    const QString path = writeRtf("Plan's.rtf");
    const QString other = writeRtf("Other.rtf");
    // The list has four entries, the third of them empty. The grid has to show it as an empty row,
    // or "bank" would move up a place.
    addDocument({{"DocumentName", "Doc"}, {"Path", path}, {"DocType", "Notes"}, {"keyword", "home,tax,,bank"}});
    addDocument({{"DocumentName", "Other"}, {"Path", other}, {"DocType", "Notes"}});
    FormNotes *w = openNotebook();
    auto *GridKey = testing::control<ui::FlexGrid>(w, "GridKey");
    QVERIFY(GridKey);
    showDocument(w, "Doc");
    QCOMPARE(GridKey->Rows(), 4);
    QCOMPARE(GridKey->TextMatrix(2, 0), QString());
    QCOMPARE(GridKey->TextMatrix(3, 0), QStringLiteral("bank"));
    showDocument(w, "Other");
    // A document without keywords has to empty the grid, so that the rows of the one before are
    // not taken for its own.
    QCOMPARE(GridKey->Rows(), 0);
    showDocument(w, "Doc");
    clickBandButton(testing::control<ui::ToolBars>(w, "SSActiveToolBars3"), "Keyword");
    QVERIFY(testing::control<QFrame>(w, "SSFrame2")->isVisible());
    // Opening the panel gives empty rows to type in, seven more than the four entries of this
    // document.
    QCOMPARE(GridKey->Rows(), 11);
    QCOMPARE(GridKey->ColComboList(0), QStringLiteral("|Bills|Tax"));
    // Edited cell by cell as the user does: a, b, a and an empty cell.
    const QStringList cells{"a", "b", "a", ""};
    // The values go in through the model with the edit role, the way a cell editor hands over its
    // text. The four old entries are all overwritten, so nothing of "home" or "bank" may remain.
    for (int r = 0; r < cells.size(); ++r) {
        const QModelIndex index = GridKey->model()->index(r, 0);
        QVERIFY(GridKey->model()->setData(index, cells[r], Qt::EditRole));
    }
    // Written once each cell's commit is over.
    QTRY_COMPARE(field(path, "keyword").toString(), QStringLiteral("a,b,"));
    // The write has to reach only the document shown; the other one still has no keywords.
    QVERIFY(field(other, "keyword").isNull());
}

// A keyword typed with a comma in it on the editor's Property tab is one keyword from
// then on: in the editor, the file, the notebook's keyword grid and its keyword filter.
void tst_FormNotesView::keywordWithACommaStaysOneKeyword()
{
    testing::Sandbox sandbox;
    const QString path = writeRtf("Shopping.rtf");
    addDocument({{"DocumentName", "Shopping"}, {"Path", path}, {"DocType", "Notes"}, {"keyword", "bread"}});
    // An older list of two keywords that the filter must not take for the new one.
    addDocument(
        {{"DocumentName", "Larder"}, {"Path", writeRtf("Larder.rtf")}, {"DocType", "Notes"}, {"keyword", "milk,eggs"}});
    utility::CallingFormName.clear();
    const auto openEditor = [&] {
        utility::NoteDocumentPath = path;
        // The editor takes its document from the shared path, which is why that is set before the
        // editor is created. The caller owns the editor, and it is destroyed at the end of the
        // caller's block.
        auto editor = std::make_unique<FrmRtfEdit>();
        editor->show();
        editor->activateWindow();
        // Only a warning is given, because QVERIFY returns without a value and so cannot be used
        // in a lambda that returns the editor.
        if (!QTest::qWaitForWindowActive(editor.get()))
            qWarning("the editor was not shown");
        return editor;
    };
    // Reads the filled cells only. A table cell that was never written has no item, so the null
    // check has to come before the text is read.
    const auto editorKeywords = [](FrmRtfEdit &editor) {
        QStringList cells;
        for (int r = 0; r < testing::control<QTableWidget>(&editor, "GridKey")->rowCount(); ++r)
            if (const QTableWidgetItem *item = testing::control<QTableWidget>(&editor, "GridKey")->item(r, 0); item && !item->text().isEmpty())
                cells << item->text();
        return cells;
    };
    {
        auto editor = openEditor();
        QTabBar *tabs = testing::control<QTabWidget>(editor.get(), "SSActiveTabs1")->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        // Row 0 holds "bread", so the double click opens the next free row for typing.
        QTest::mouseDClick(testing::control<QTableWidget>(editor.get(), "GridKey")->viewport(), Qt::LeftButton, {},
                           testing::control<QTableWidget>(editor.get(), "GridKey")->visualRect(testing::control<QTableWidget>(editor.get(), "GridKey")->model()->index(1, 0)).center());
        // Editing a cell creates a small input widget inside the table, which takes the focus. It
        // is checked to be inside this table, so that the keys are not typed somewhere else.
        QWidget *cell = QApplication::focusWidget();
        QVERIFY(cell && testing::control<QTableWidget>(editor.get(), "GridKey")->isAncestorOf(cell));
        testing::typeKeys(cell, QStringLiteral("milk, eggs"));
        QTest::keyClick(cell, Qt::Key_Return);
        QTRY_COMPARE(editorKeywords(*editor), (QStringList{"bread", "milk, eggs"}));
        sandbox.prompts.answers.enqueue(Answer::Yes);
        QTest::mouseClick(testing::control<QPushButton>(editor.get(), "SSCommand1"), Qt::LeftButton);
        QVERIFY(!editor->isVisible());
    }
    // Split back into keywords and not compared as raw text, since what counts is that the list
    // reads as two entries and not three.
    QCOMPARE(text::splitKeywordList(field(path, "keyword").toString()), (QStringList{"bread", "milk, eggs"}));
    QTextDocument saved;
    QVERIFY(richtext::loadRtfFile(path, &saved));
    // The file carries its own copy of the keywords in its document information, which has to
    // agree with the register.
    QCOMPARE(text::splitKeywordList(richtext::documentKeywords(saved)), (QStringList{"bread", "milk, eggs"}));
    {
        auto again = openEditor();
        QCOMPARE(editorKeywords(*again), (QStringList{"bread", "milk, eggs"}));
        QTest::mouseClick(testing::control<QPushButton>(again.get(), "SSCommand2"), Qt::LeftButton);
        QVERIFY(!again->isVisible());
    }

    FormNotes *w = openNotebook();
    auto *GridKey = testing::control<ui::FlexGrid>(w, "GridKey");
    auto *cboKeyword = testing::control<QComboBox>(w, "cboKeyword");
    QVERIFY(GridKey && cboKeyword);
    showDocument(w, "Shopping");
    // Two rows: the comma inside the keyword must not split it in this grid either.
    QCOMPARE(GridKey->Rows(), 2);
    QCOMPARE(GridKey->TextMatrix(1, 0), QStringLiteral("milk, eggs"));
    // A keyword added in the notebook's grid leaves the one with the comma whole (the
    // grid's empty rows write one empty keyword at the end).
    clickBandButton(testing::control<ui::ToolBars>(w, "SSActiveToolBars3"), "Keyword");
    // Rows 0 and 1 are taken, so row 2 is the first free one.
    typeInCell(GridKey, 2, 0, QStringLiteral("tea"));
    QTRY_COMPARE(field(path, "keyword").toString(), QStringLiteral("bread,\"milk, eggs\",tea,"));
    clickBandButton(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "Search1");
    QStringList offered;
    for (int i = 0; i < cboKeyword->count(); ++i)
        offered << cboKeyword->itemText(i);
    // The choices are the single keywords of all documents, each once. "milk" and "eggs" at the
    // end come from Larder, where the comma does separate two words, and stand next to the one
    // keyword "milk, eggs".
    QCOMPARE(offered, (QStringList{"All", "bread", "milk, eggs", "tea", "milk", "eggs"}));
    testing::pickWithTheMouse(cboKeyword, QStringLiteral("milk, eggs"));
    QTest::mouseClick(testing::control<QPushButton>(w, "cmdFilter"), Qt::LeftButton);
    // Larder contains both words but not the keyword, so a filter that searched the raw text for
    // them would list it wrongly.
    QCOMPARE(column(testing::control<ui::FlexGrid>(w, "grid1"), "DocumentName"), QStringList{"Shopping"});
    closeWindows<>();

    auto last = openEditor();
    // The list in the register ends in an empty keyword, which is not seen here because the helper
    // skips empty cells.
    QCOMPARE(editorKeywords(*last), (QStringList{"bread", "milk, eggs", "tea"}));
}

void tst_FormNotesView::clipboardCarriesRichAndPlainText()
{
    testing::Sandbox sandbox;
    const QString path = writeRtf("Plan.rtf");
    addDocument({{"DocumentName", "Doc"}, {"Path", path}, {"DocType", "Notes"}});
    FormNotes *w = openNotebook();
    auto *rtfText = testing::control<QTextEdit>(w, "rtfText");
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    QVERIFY(rtfText && SSActiveToolBars1);
    showDocument(w, "Doc");
    startEditing(w);
    QTextCursor c = rtfText->textCursor();
    c.setPosition(6);
    c.setPosition(10, QTextCursor::KeepAnchor);
    rtfText->setTextCursor(c);
    chooseMenuItem(SSActiveToolBars1, "RtfMenu", "Copy");
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QCOMPARE(data->text(), QStringLiteral("plan"));
    // The copy has to offer RTF next to the plain text, so that formats are kept where they are
    // understood and the words still arrive elsewhere.
    QVERIFY(data->hasFormat("text/rtf"));
    // The blank leaves the cursor at the end with nothing selected, so the paste goes in after it
    // and replaces nothing.
    typeAtEnd(rtfText, " ");
    chooseMenuItem(SSActiveToolBars1, "RtfMenu", "Paste");
    QVERIFY(rtfText->toPlainText().endsWith("Second line plan"));
    QTextCursor pasted(rtfText->document());
    pasted.movePosition(QTextCursor::End);
    // One step back puts the cursor between the last two letters, well inside the pasted word, so
    // the format read there is the one that came with the paste.
    pasted.movePosition(QTextCursor::Left);
    QVERIFY(pasted.charFormat().fontWeight() > QFont::Normal);
    // Copy and Cut follow the selection, Paste the clipboard.
    QApplication::clipboard()->clear();
    QMouseEvent move(QEvent::MouseMove, QPointF(15, 8), rtfText->viewport()->mapToGlobal(QPointF(15, 8)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The tools are brought up to date when the mouse moves over the text. The event is sent
    // directly, so its handler has finished before the next line looks at the tools.
    QApplication::sendEvent(rtfText->viewport(), &move);
    QVERIFY(!FormNotes::toolEnabled(SSActiveToolBars1, "Copy"));
    QVERIFY(!FormNotes::toolEnabled(SSActiveToolBars1, "Paste"));
}

void tst_FormNotesView::fontBoxesSetTheSelection()
{
    testing::Sandbox sandbox;
    const QString path = writeRtf("Plan.rtf");
    addDocument({{"DocumentName", "Doc"}, {"Path", path}, {"DocType", "Notes"}});
    FormNotes *w = openNotebook();
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    auto *rtfText = testing::control<QTextEdit>(w, "rtfText");
    QVERIFY(SSActiveToolBars1 && rtfText);
    showDocument(w, "Doc");
    // The size box is among the tools of the details mode only, as editToolStatesFollowTheMode
    // shows, so the mode is switched before editing.
    clickBandButton(SSActiveToolBars1, "ID_Simple");
    showDocument(w, "Doc");
    startEditing(w);
    QTextCursor c = rtfText->textCursor();
    c.setPosition(0);
    c.setPosition(3, QTextCursor::KeepAnchor);
    rtfText->setTextCursor(c);
    QComboBox *size = SSActiveToolBars1->comboTool("ID_FontSize");
    QCOMPARE(size->count(), 7);
    testing::pickWithTheMouse(size, "12");
    QCOMPARE(rtfText->textCursor().charFormat().fontPointSize(), 12.0);
    // Setting the text by code does not send editingFinished, so the signal is emitted by hand.
    // "big" is no number, and the selection has to keep its 12 points.
    size->lineEdit()->setText("big");
    emit size->lineEdit()->editingFinished();
    QCOMPARE(rtfText->textCursor().charFormat().fontPointSize(), 12.0);
}

void tst_FormNotesView::linkedDocumentEntry()
{
    testing::Sandbox sandbox;
    addDocument({{"DocumentName", "Plan"}, {"Path", "/x/plan.rtf"}, {"DocType", "Notes"}});
    FormNotes *w = openNotebook();
    auto *Frame2 = testing::control<QFrame>(w, "Frame2");
    auto *SSCommand6 = testing::control<QPushButton>(w, "SSCommand6");
    auto *txtnote = testing::control<QLineEdit>(w, "txtnote");
    auto *SSCommand4 = testing::control<QPushButton>(w, "SSCommand4");
    auto *txtpath = testing::control<QLineEdit>(w, "txtpath");
    QVERIFY(Frame2 && SSCommand6 && txtnote && SSCommand4 && txtpath);
    clickBandButton(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "LinkDoc");
    QVERIFY(Frame2->isVisible());
    QCOMPARE(soundName(sandbox.sound.played.last()), QStringLiteral("Add.wav"));
    QTest::mouseClick(SSCommand6, Qt::LeftButton);
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("Please enter the Document Name"));
    QVERIFY(Frame2->isVisible());
    // The name is already there as "Plan". In capitals it has to be refused as well, so names are
    // compared without regard to case.
    QTest::keyClicks(txtnote, "PLAN");
    QTest::mouseClick(SSCommand6, Qt::LeftButton);
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("This Document already exists"));
    txtnote->clear();
    QTest::keyClicks(txtnote, "Lease");
    QTest::keyClicks(testing::control<QLineEdit>(w, "txtType"), "Flat lease");
    // The browse button shows the path box and asks for the file; again, it hides it.
    const QString lease = writeFile("lease.pdf", "%PDF-1.4");
    // The answer to the question for a file is put in the queue before the click, since the click
    // runs the question to its end.
    sandbox.prompts.texts.enqueue(lease);
    QTest::mouseClick(SSCommand4, Qt::LeftButton);
    QVERIFY(txtpath->isVisible());
    QCOMPARE(txtpath->text(), lease);
    // Hiding the box must not lose the path: the save that follows has no other source for it, and
    // the row is looked up by that path afterwards.
    QTest::mouseClick(SSCommand4, Qt::LeftButton);
    QVERIFY(!txtpath->isVisible());
    QTest::mouseClick(SSCommand6, Qt::LeftButton);
    QVERIFY(!Frame2->isVisible());
    QCOMPARE(field(lease, "bgcolor").toInt(), 14208965);
    QCOMPARE(field(lease, "Type").toString(), QStringLiteral("Flat lease"));
    // The typed description goes into Type. DocType stays null, which marks the document as one
    // without a kind of its own and is why its icon is ImgOther.
    QVERIFY(field(lease, "DocType").isNull());
    // The list is filled again after the save and sorted by name, so the new entry stands first
    // and is row 1 below the heading.
    QCOMPARE(column(testing::control<ui::FlexGrid>(w, "grid1"), "DocumentName"), (QStringList{"Lease", "Plan"}));
    QCOMPARE(w->rowIcon(1), QStringLiteral("ImgOther"));
}

void tst_FormNotesView::editorTakesOverAndGivesBack()
{
    testing::Sandbox sandbox;
    const QString path = writeRtf("Plan.rtf");
    addDocument({{"DocumentName", "Doc"}, {"Path", path}, {"DocType", "Notes"}});
    MDIForm1::instance();
    QString seen;
    bool notebookGone = false;
    // The steps are set up before the tool is clicked, because the notebook opens as a modal
    // window and the click may not return until it closes. The timer fires inside that window's
    // own event loop, where the notebook is the active modal widget.
    QTimer::singleShot(0, [&] {
        // The notebook, shown by the frame's tool, hands the document to the editor.
        auto *w = qobject_cast<FormNotes *>(QApplication::activeModalWidget());
        showDocument(w, "Doc");
        chooseMenuItem(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "GridMenu", "EditDoc-Full");
        // A second timer, started after the menu choice, leaves time for the notebook to close and
        // the editor to open in its place before either is looked for.
        QTimer::singleShot(50, [&] {
            notebookGone = !utility::openWindow("FormNotes");
            auto *editor = qobject_cast<FrmRtfEdit *>(QApplication::activeModalWidget());
            if (editor) {
                // Filling this text is also the signal for the timer below: until the editor has
                // been seen, the notebook is left open.
                seen = testing::control<QTextEdit>(editor, "rtfText1")->toPlainText();
                editor->SSCommand2_Click();
            }
        });
    });
    // The notebook comes back when the editor closes; it is closed in its turn.
    QTimer closer;
    // Runs again and again because it is not known when the notebook returns. It acts only once
    // the text was seen, otherwise it would close the first notebook before the document was
    // handed over.
    connect(&closer, &QTimer::timeout, [&] {
        if (auto *w = qobject_cast<FormNotes *>(QApplication::activeModalWidget()); w && !seen.isEmpty())
            w->close();
    });
    closer.start(20);
    // Ready for the question that closing may bring up, since nobody is there to answer it.
    sandbox.prompts.answers.enqueue(Answer::Yes);
    testing::control<ui::ToolBars>(&MDIForm1::instance(), "MenuL")->clickTool("OlvaneNoteBook");
    QTRY_VERIFY(!seen.isEmpty());
    QVERIFY(notebookGone);
    QVERIFY(seen.startsWith("Tom's plan"));
    // The editor has to be gone from the open windows as well, not just hidden behind the returned
    // notebook.
    QTRY_VERIFY(!utility::openWindow("FrmRtfEdit"));
}

void tst_FormNotesView::entrySweep_data()
{
    QTest::addColumn<bool>("properties");
    QTest::newRow("document text") << false;
    QTest::newRow("property panel") << true;
}

// The three sweeps share one description, so all that is particular to the notebook is in
// notebookSweep. Its open step builds the documents and the window for whichever sweep calls it.
void tst_FormNotesView::entrySweep()
{
    QFETCH(bool, properties);
    const testing::EntrySweep sweep = notebookSweep(properties);
    testing::sweepWaysOut(sweep);
    testing::sweepCancel(sweep);
    testing::sweepCombos(sweep);
}

// Creates the application object that widgets need and runs the slots of the class. The class is
// declared in this source file, so its generated meta-object code has to be included after it.
QTEST_MAIN(tst_FormNotesView)
#include "tst_FormNotesView.moc"
