// The sticker pages driven through their controls: stickers added, edited with a
// rename, cancelled and deleted (24 rows each, the rich text read back with its
// formatting), the overwrite that an edit must not make, Cancel showing the stored
// sticker again, a refused write, the formatting, clipboard and print tools, and the
// sheets on the Print page.
#include "entrysweep.h"
#include "testutils.h"

#include "launcher/labelmaker/Combine.h"

#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/report/ReportViewer.h"
#include "common/richtext/RtfReader.h"
#include "common/ui/ToolBars.h"
#include "components/mirrin/Mirrin.h"
#include "components/mirrin/OlvaneFontColorOcx.h"
#include "components/mirrin/SimpleComboBox.h"
#include "components/mirrin/font.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#ifdef OLVANE_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

using launcher::Combine;
using launcher::LabelMakerState;
using platform::Prompts;

// Drives a real Combine window with simulated clicks and keys, then checks both what its controls
// show and what rows HB_STICKERS holds. A test makes its sandbox first, then a LabelMakerState,
// then an Opened window on that state; closing and reopening windows over one state shows what
// survives in the database. Prompt answers are queued and modal runners installed before the click
// that needs them, because the dialog is handled inside that click. The free helpers below do the
// clicking, typing and reading, and the test slots string them together.
Q_DECLARE_METATYPE(platform::Prompts::Answer)

namespace {

// The pointer is static so the database stays open after the handle is returned, and it is
// assigned on each call rather than initialised once, so a test gets the database of its own
// sandbox and not that of the first test. Use the returned handle at once instead of keeping it
// across calls.
QSqlDatabase userDb()
{
    static db::DatabasePtr keep;
    keep = db::openUserDatabase();
    return keep->sql();
}

// Runs one statement and fails with its SQL as the message. QVERIFY2 returns from this helper
// alone, so the failure is recorded but the calling test goes on to its next line.
void run(const QString &sql, const QVariantList &values = {})
{
    QVERIFY2(db::execute(userDb(), sql, values), qPrintable(sql));
}

// A count query gives one row even when nothing matches, so 0 means no such sticker and -1 means
// the query itself gave nothing. A broken query therefore cannot pass for an empty table.
int rowsOf(const QString &name)
{
    const auto row = db::firstRow(userDb(), QStringLiteral("SELECT count(*) FROM HB_STICKERS WHERE NAME = ?"), {name});
    return row ? row->value(0).toInt() : -1;
}

// Counts whatever the name, which catches rows left behind under a name that the test did not
// think to look for.
int allRows()
{
    const auto row = db::firstRow(userDb(), QStringLiteral("SELECT count(*) FROM HB_STICKERS"));
    return row ? row->value(0).toInt() : -1;
}

// The stored sticker as a document, with the number of distinct texts its rows hold.
std::unique_ptr<QTextDocument> stored(const QString &name, int *texts = nullptr)
{
    // DISTINCT folds equal copies together, so 24 identical rows come back as one and a count of 1
    // shows that the copies agree. Two different texts among the 24 would give 2.
    QSqlQuery q(userDb());
    q.prepare(QStringLiteral("SELECT DISTINCT descrtf FROM HB_STICKERS WHERE NAME = ?"));
    q.addBindValue(name);
    auto doc = std::make_unique<QTextDocument>();
    int n = 0;
    if (q.exec())
        while (q.next()) {
            ++n;
            richtext::RtfReader().read(q.value(0).toString().toLatin1(), doc.get());
        }
    if (texts)
        *texts = n;
    // With no matching row, or a query that fails, the caller gets an empty document and a count
    // of 0, never a null pointer, so it can be dereferenced straight away.
    return doc;
}

// Gives the entries in list order, so comparing the whole result also checks the order and shows
// that a sticker with 24 rows is listed once.
QStringList items(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Clicks the button that the bar made for the action instead of triggering the action. A disabled
// bar then ignores the click just as it would for a user, which toolStates relies on.
void clickTool(ui::ToolBars *bar, const QString &id)
{
    QAction *tool = bar->tool(id);
    QVERIFY2(tool, qPrintable(id));
    QTest::mouseClick(bar->widgetForAction(tool), Qt::LeftButton);
}

// The text must match exactly, and the first match is taken. The item's rectangle is in viewport
// coordinates, so the click is sent to the viewport and not to the list widget around it.
void clickItem(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

// Selects Option5 before the window is shown. The window goes on writing EntryMode into the state
// it was given, so the state has to be declared before this object and outlive it; ending the
// enclosing block closes the window while the state lives on.
struct Opened {
    explicit Opened(LabelMakerState &state)
        : window(state)
    {
        testing::control<QRadioButton>(&window, "Option5")->setChecked(true);
        window.show();
    }
    Combine window;
};

void selectAll(QTextEdit *box)
{
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
}

// Types a sticker: a bold, red, centred first line and a plain second one.
void writeSticker(Combine &w, const QString &name, const QString &first, const QString &second)
{
    // Selecting the old name first makes the typed one replace it. The page must already be in add
    // or edit mode, because the fields are read-only and the formatting bar is disabled otherwise.
    testing::control<QLineEdit>(&w, "TxtName")->selectAll();
    QTest::keyClicks(testing::control<QLineEdit>(&w, "TxtName"), name);
    QTest::mouseClick(testing::control<QTextEdit>(&w, "RTF1")->viewport(), Qt::LeftButton);
    // Nothing is selected yet, so the tool sets the format for the words typed next.
    clickTool(testing::control<ui::ToolBars>(&w, "Toolbar2"), QStringLiteral("Bold"));
    QTest::keyClicks(testing::control<QTextEdit>(&w, "RTF1"), first);
    clickTool(testing::control<ui::ToolBars>(&w, "Toolbar2"), QStringLiteral("Center"));
    // After typing, the cursor stands at the end of the first line. Moving to the start of the
    // block while keeping the anchor selects that whole line, so the colour chosen next applies to
    // it.
    QTextCursor cursor = testing::control<QTextEdit>(&w, "RTF1")->textCursor();
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    testing::control<QTextEdit>(&w, "RTF1")->setTextCursor(cursor);
    {
        // The runner takes the place of the dialog's own modal loop and is called while the Color
        // tool is being clicked. Without it the click would wait for a user.
        components::mirrin::Mirrin::setModalRunner([](QDialog &window) {
            auto *picker = window.findChild<components::mirrin::control::Mirrin *>();
            // The control's colour number carries red in its lowest byte, so 0x0000FF is pure red,
            // the value that checkFormatting compares with Qt::red.
            QVERIFY(picker && picker->setProperty("ccolor", 0x0000FFu));
            picker->findChild<QPushButton *>(QStringLiteral("Ok"))->click();
        });
        clickTool(testing::control<ui::ToolBars>(&w, "Toolbar2"), QStringLiteral("Color"));
        // The runner is shared by the whole program, so it is taken away here; otherwise a later
        // dialog would be answered by this one.
        components::mirrin::Mirrin::setModalRunner({});
    }
    // End drops the selection and goes to the end of the line. Without it, Return would replace
    // the selected first line with a line break.
    QTest::keyClick(testing::control<QTextEdit>(&w, "RTF1"), Qt::Key_End);
    QTest::keyClick(testing::control<QTextEdit>(&w, "RTF1"), Qt::Key_Return);
    // A new line inherits the character and paragraph format of the one before, so Bold is clicked
    // again to turn it off and Align Left undoes the centring.
    clickTool(testing::control<ui::ToolBars>(&w, "Toolbar2"), QStringLiteral("Bold"));
    clickTool(testing::control<ui::ToolBars>(&w, "Toolbar2"), QStringLiteral("Align Left"));
    QTest::keyClicks(testing::control<QTextEdit>(&w, "RTF1"), second);
}

// Used on the page's own document as well as on the stored one, so the same checks cover showing
// and saving. It expects the two lines that writeSticker makes.
void checkFormatting(const QTextDocument &doc, const QString &first, const QString &second)
{
    const QTextBlock one = doc.firstBlock();
    QCOMPARE(one.text(), first);
    // Alignment is a set of flags that can hold a vertical part too, so the horizontal bit is
    // tested instead of comparing the whole value.
    QVERIFY(one.blockFormat().alignment() & Qt::AlignHCenter);
    // A fragment is a stretch of text with one format. Only the first of each line is looked at,
    // so a change of format further along a line is not noticed here.
    const QTextCharFormat run = one.begin().fragment().charFormat();
    QVERIFY(run.fontWeight() >= QFont::Bold);
    QCOMPARE(run.foreground().color(), QColor(Qt::red));
    const QTextBlock two = one.next();
    QCOMPARE(two.text(), second);
    QVERIFY(!(two.blockFormat().alignment() & Qt::AlignHCenter));
    QVERIFY(two.begin().fragment().charFormat().fontWeight() < QFont::Bold);
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the table of
// rows for the test it is named after. The tests build their own sandbox, or get one from the
// sweep, so none counts on rows that another has left.
class tst_CombineStickers : public QObject {
    Q_OBJECT

private slots:
    void addEditCancel();
    void editThenClickAnother_data();
    void editThenClickAnother();
    void cancelShowsTheStoredSticker();
    void newStickerStartsPlain_data();
    void newStickerStartsPlain();
    void writeRefused();
    void apostrophes();
    void toolStates();
    void fontThroughTheControl();
    void clipboard_data();
    void clipboard();
    void printTool();
    void sheets();
    void entrySweep();
};

// Three windows in turn over one state: the first adds, the second renames and then cancels an
// Add, and the third deletes. Each starts from what the one before it left in the database.
void tst_CombineStickers::addEditCancel()
{
    testing::Sandbox box;
    LabelMakerState state;
    {
        Opened o(state);
        Combine &w = o.window;
        auto *TxtName = testing::control<QLineEdit>(&w, "TxtName");
        auto *RTF1 = testing::control<QTextEdit>(&w, "RTF1");
        auto *Toolbar2 = testing::control<ui::ToolBars>(&w, "Toolbar2");
        auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(&w, "SSActiveToolBars1");
        auto *cmdsave1 = testing::control<QPushButton>(&w, "cmdsave1");
        QVERIFY(TxtName && RTF1 && Toolbar2 && SSActiveToolBars1 && cmdsave1);
        // A window opens in view mode: fields read-only and formatting bar off until Add or Edit
        // is clicked.
        QVERIFY(TxtName->isReadOnly() && RTF1->isReadOnly());
        QVERIFY(!Toolbar2->isEnabled());
        clickTool(SSActiveToolBars1, QStringLiteral("Add"));
        QVERIFY(!TxtName->isReadOnly() && Toolbar2->isEnabled() && cmdsave1->isVisible());
        // While a sticker is being entered, the bar with Add, Edit and Delete is off, so a second
        // entry cannot be started over the first.
        QVERIFY(!SSActiveToolBars1->isEnabled());
        writeSticker(w, QStringLiteral("Jam Jar"), QStringLiteral("Strawberry Jam"), QStringLiteral("June 2026"));
        QTest::mouseClick(cmdsave1, Qt::LeftButton);
        QVERIFY(box.prompts.asked.isEmpty());
        QCOMPARE(items(testing::control<QListWidget>(&w, "List3")), QStringList{"Jam Jar"});
        // Saving a new sticker empties the page instead of leaving the sticker on show, so a test
        // that wants it back has to click it in the list.
        QVERIFY(TxtName->text().isEmpty() && RTF1->toPlainText().isEmpty());
        QVERIFY(TxtName->isReadOnly() && !Toolbar2->isEnabled() && cmdsave1->isHidden());
        QVERIFY(SSActiveToolBars1->isEnabled());
        // An empty EntryMode means view mode; Add sets it to "New" and Edit to "Edit".
        QVERIFY(state.EntryMode.isEmpty());
    }
    int texts = 0;
    // Counted after the block has closed the window, so these are the rows it left behind and not
    // something still pending on the page.
    QCOMPARE(rowsOf(QStringLiteral("Jam Jar")), 24);
    checkFormatting(*stored(QStringLiteral("Jam Jar"), &texts), QStringLiteral("Strawberry Jam"), QStringLiteral("June 2026"));
    QCOMPARE(texts, 1);

    // Reopened: shown, then edited with a new name and new words.
    {
        Opened o(state);
        Combine &w = o.window;
        auto *List3 = testing::control<QListWidget>(&w, "List3");
        auto *TxtName = testing::control<QLineEdit>(&w, "TxtName");
        auto *RTF1 = testing::control<QTextEdit>(&w, "RTF1");
        auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(&w, "SSActiveToolBars1");
        auto *cmdsave1 = testing::control<QPushButton>(&w, "cmdsave1");
        QVERIFY(List3 && TxtName && RTF1 && SSActiveToolBars1 && cmdsave1);
        QCOMPARE(items(List3), QStringList{"Jam Jar"});
        clickItem(List3, QStringLiteral("Jam Jar"));
        QCOMPARE(TxtName->text(), QStringLiteral("Jam Jar"));
        checkFormatting(*RTF1->document(), QStringLiteral("Strawberry Jam"), QStringLiteral("June 2026"));
        clickTool(SSActiveToolBars1, QStringLiteral("Edit"));
        QCOMPARE(state.EntryMode, QStringLiteral("Edit"));
        TxtName->selectAll();
        QTest::keyClicks(TxtName, QStringLiteral("Jam Pot"));
        QTest::mouseClick(RTF1->viewport(), Qt::LeftButton);
        // The click put the cursor wherever the mouse landed, so Ctrl+End moves it to the end of
        // the text. " batch" then joins the second line, giving "June 2026 batch".
        QTest::keyClick(RTF1, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(RTF1, QStringLiteral(" batch"));
        QTest::mouseClick(cmdsave1, Qt::LeftButton);
        // One entry, so the rename replaced the old name in the list and did not add a second
        // sticker beside it.
        QCOMPARE(items(List3), QStringList{"Jam Pot"});

        // Add, then Cancel: nothing stored, the sticker shown before it shown again.
        clickItem(List3, QStringLiteral("Jam Pot"));
        clickTool(SSActiveToolBars1, QStringLiteral("Add"));
        QVERIFY(TxtName->text().isEmpty() && RTF1->toPlainText().isEmpty());
        // Keys are sent straight to the named widget, so no click is needed to move the focus
        // there first.
        QTest::keyClicks(TxtName, QStringLiteral("Spare"));
        QTest::keyClicks(RTF1, QStringLiteral("never kept"));
        QTest::mouseClick(testing::control<QPushButton>(&w, "cmdcancel1"), Qt::LeftButton);
        QCOMPARE(TxtName->text(), QStringLiteral("Jam Pot"));
        QCOMPARE(RTF1->toPlainText(), QStringLiteral("Strawberry Jam\nJune 2026 batch"));
        QVERIFY(cmdsave1->isHidden() && TxtName->isReadOnly());
        QVERIFY(!testing::control<ui::ToolBars>(&w, "Toolbar2")->isEnabled());
        QVERIFY(state.EntryMode.isEmpty());
    }
    // The three counts belong together: no rows under the old name, 24 under the new one, and 24
    // in all, which leaves no room for "Spare" or any other stray.
    QCOMPARE(rowsOf(QStringLiteral("Jam Jar")), 0);
    QCOMPARE(rowsOf(QStringLiteral("Jam Pot")), 24);
    QCOMPARE(allRows(), 24);
    checkFormatting(*stored(QStringLiteral("Jam Pot"), &texts), QStringLiteral("Strawberry Jam"),
                    QStringLiteral("June 2026 batch"));
    QCOMPARE(texts, 1);

    // Deleted from the list after Yes.
    Opened o(state);
    Combine &w = o.window;
    auto *List3 = testing::control<QListWidget>(&w, "List3");
    QVERIFY(List3);
    clickItem(List3, QStringLiteral("Jam Pot"));
    // The question is asked and answered within the click on Delete, so the answer has to be in
    // the queue beforehand.
    box.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    clickTool(testing::control<ui::ToolBars>(&w, "SSActiveToolBars1"), QStringLiteral("Delete"));
    QVERIFY(items(List3).isEmpty());
    QCOMPARE(allRows(), 0);
}

// Another sticker clicked while one is being edited: the edit is asked about. Stay keeps
// the page, and Save then writes only the sticker opened; Save writes it and shows the
// other; Discard shows the other and writes nothing.
void tst_CombineStickers::editThenClickAnother_data()
{
    QTest::addColumn<Prompts::Answer>("answer");
    QTest::newRow("stay") << Prompts::Answer::Cancel;
    QTest::newRow("save") << Prompts::Answer::Yes;
    QTest::newRow("discard") << Prompts::Answer::No;
}

void tst_CombineStickers::editThenClickAnother()
{
    QFETCH(Prompts::Answer, answer);
    testing::Sandbox box;
    LabelMakerState state;
    {
        Opened o(state);
        Combine &w = o.window;
        auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(&w, "SSActiveToolBars1");
        auto *cmdsave1 = testing::control<QPushButton>(&w, "cmdsave1");
        auto *List3 = testing::control<QListWidget>(&w, "List3");
        auto *RTF1 = testing::control<QTextEdit>(&w, "RTF1");
        auto *TxtName = testing::control<QLineEdit>(&w, "TxtName");
        QVERIFY(SSActiveToolBars1 && cmdsave1 && List3 && RTF1 && TxtName);
        // Each save brings the page back to view mode and turns the Add bar on again, so the loop
        // can add the second sticker in the same window.
        for (const QString &name : {QStringLiteral("Apple"), QStringLiteral("Berry")}) {
            clickTool(SSActiveToolBars1, QStringLiteral("Add"));
            writeSticker(w, name, name + QStringLiteral(" Jam"), QStringLiteral("2026"));
            QTest::mouseClick(cmdsave1, Qt::LeftButton);
        }
        clickItem(List3, QStringLiteral("Apple"));
        clickTool(SSActiveToolBars1, QStringLiteral("Edit"));
        QTest::mouseClick(RTF1->viewport(), Qt::LeftButton);
        QTest::keyClick(RTF1, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(RTF1, QStringLiteral(" edited"));
        box.prompts.answers.enqueue(answer);
        clickItem(List3, QStringLiteral("Berry"));
        // Questions pile up over the whole test, so a total of 1 also shows that the two saves and
        // the start of the edit asked nothing.
        QCOMPARE(box.prompts.asked.size(), 1);
        if (answer == Prompts::Answer::Cancel) {
            QCOMPARE(TxtName->text(), QStringLiteral("Apple"));
            QVERIFY(RTF1->toPlainText().endsWith(QLatin1String(" edited")));
            // The list was last clicked on Berry while the page still holds Apple. A save that
            // went by the clicked row would overwrite Berry, which the check of Berry's stored
            // text after this block would show.
            QTest::mouseClick(cmdsave1, Qt::LeftButton);
        } else {
            // Save and Discard look alike on the page, since both move on to Berry in view mode.
            // They differ only in what is stored for Apple, which is checked after the window
            // closes.
            QCOMPARE(TxtName->text(), QStringLiteral("Berry"));
            QCOMPARE(RTF1->toPlainText(), QStringLiteral("Berry Jam\n2026"));
            QVERIFY(cmdsave1->isHidden());
        }
        QCOMPARE(items(List3), (QStringList{"Apple", "Berry"}));
    }
    QCOMPARE(stored(QStringLiteral("Berry"))->toPlainText(), QStringLiteral("Berry Jam\n2026"));
    // Staying and then saving ends with the same stored text as answering Yes; only No leaves
    // Apple as it was first written.
    QCOMPARE(stored(QStringLiteral("Apple"))->toPlainText(),
             answer == Prompts::Answer::No ? QStringLiteral("Apple Jam\n2026") : QStringLiteral("Apple Jam\n2026 edited"));
    QCOMPARE(rowsOf(QStringLiteral("Apple")), 24);
    QCOMPARE(rowsOf(QStringLiteral("Berry")), 24);
    // A new window fills its list from the database, so this shows that the names were stored and
    // not merely kept in the first window's list.
    Opened again(state);
    QCOMPARE(items(testing::control<QListWidget>(&again.window, "List3")), (QStringList{"Apple", "Berry"}));
}

// A name typed into an edit and cancelled is not kept: the stored sticker shows again,
// and the Add after it starts with an empty name, so a Save cannot store the cancelled
// name as a new sticker.
void tst_CombineStickers::cancelShowsTheStoredSticker()
{
    testing::Sandbox box;
    LabelMakerState state;
    {
        Opened o(state);
        Combine &w = o.window;
        auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(&w, "SSActiveToolBars1");
        auto *cmdsave1 = testing::control<QPushButton>(&w, "cmdsave1");
        auto *List3 = testing::control<QListWidget>(&w, "List3");
        auto *TxtName = testing::control<QLineEdit>(&w, "TxtName");
        auto *RTF1 = testing::control<QTextEdit>(&w, "RTF1");
        QVERIFY(SSActiveToolBars1 && cmdsave1 && List3 && TxtName && RTF1);
        clickTool(SSActiveToolBars1, QStringLiteral("Add"));
        writeSticker(w, QStringLiteral("Apple"), QStringLiteral("Apple Jam"), QStringLiteral("2026"));
        QTest::mouseClick(cmdsave1, Qt::LeftButton);
        clickItem(List3, QStringLiteral("Apple"));
        clickTool(SSActiveToolBars1, QStringLiteral("Edit"));
        // Only the name is changed, since it is the name that could linger on the page and be
        // picked up by a later Save.
        TxtName->selectAll();
        QTest::keyClicks(TxtName, QStringLiteral("Cancelled"));
        QTest::mouseClick(testing::control<QPushButton>(&w, "cmdcancel1"), Qt::LeftButton);
        QCOMPARE(TxtName->text(), QStringLiteral("Apple"));
        checkFormatting(*RTF1->document(), QStringLiteral("Apple Jam"), QStringLiteral("2026"));

        clickTool(SSActiveToolBars1, QStringLiteral("Add"));
        QVERIFY(TxtName->text().isEmpty() && RTF1->toPlainText().isEmpty());
        QTest::mouseClick(RTF1->viewport(), Qt::LeftButton);
        QTest::keyClicks(RTF1, QStringLiteral("Cherry Jam"));
        QTest::mouseClick(cmdsave1, Qt::LeftButton);
        // Save stops on the empty name and leaves the page open with its text, so the name can be
        // typed next and Save clicked again. A leftover name would have let the first Save
        // through.
        QCOMPARE(box.prompts.messages(), QStringList{"Field cannot be null"});
        // The field is not cleared before typing, so anything left in it would show up as part of
        // the new name, such as "AppleCherry".
        QTest::keyClicks(TxtName, QStringLiteral("Cherry"));
        QTest::mouseClick(cmdsave1, Qt::LeftButton);
        QCOMPARE(items(List3), (QStringList{"Apple", "Cherry"}));
    }
    Opened again(state);
    QCOMPARE(items(testing::control<QListWidget>(&again.window, "List3")), (QStringList{"Apple", "Cherry"}));
    QCOMPARE(rowsOf(QStringLiteral("Cancelled")), 0);
    QCOMPARE(rowsOf(QStringLiteral("Cherry")), 24);
    QCOMPARE(stored(QStringLiteral("Cherry"))->toPlainText(), QStringLiteral("Cherry Jam"));
    checkFormatting(*stored(QStringLiteral("Apple")), QStringLiteral("Apple Jam"), QStringLiteral("2026"));
    // Two stickers of 24 rows each make 48, so the cancelled name and the refused Save wrote
    // nothing.
    QCOMPARE(allRows(), 48);
}

// Add after a formatted sticker was shown or saved: what is typed on the new page is
// plain, and so is what is stored.
void tst_CombineStickers::newStickerStartsPlain_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("a sticker shown") << "shown";
    QTest::newRow("a sticker saved") << "saved";
}

void tst_CombineStickers::newStickerStartsPlain()
{
    QFETCH(QString, before);
    // The rows are written directly, before the window opens, so that Hot is in the list from the
    // start. In the RTF colour table the empty first entry is the default colour, which makes \cf1
    // the orange 255, 128, 0.
    testing::Sandbox box;
    // Bold, italic and orange throughout.
    for (int i = 0; i < 24; ++i)
        run(QStringLiteral("INSERT INTO HB_STICKERS (NAME, descrtf) VALUES ('Hot', ?)"),
            {QStringLiteral("{\\rtf1\\ansi{\\colortbl;\\red255\\green128\\blue0;}\\b\\i\\cf1 Hot Soup}")});
    LabelMakerState state;
    {
        Opened o(state);
        Combine &w = o.window;
        auto *RTF1 = testing::control<QTextEdit>(&w, "RTF1");
        auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(&w, "SSActiveToolBars1");
        auto *Toolbar2 = testing::control<ui::ToolBars>(&w, "Toolbar2");
        auto *cmdsave1 = testing::control<QPushButton>(&w, "cmdsave1");
        QVERIFY(RTF1 && SSActiveToolBars1 && Toolbar2 && cmdsave1);
        if (before == QLatin1String("shown")) {
            clickItem(testing::control<QListWidget>(&w, "List3"), QStringLiteral("Hot"));
            // Confirms that the formatting really reached the page; if it had not, the plain
            // result later on would prove nothing.
            QVERIFY(RTF1->document()->firstBlock().begin().fragment().charFormat().fontItalic());
        } else {
            clickTool(SSActiveToolBars1, QStringLiteral("Add"));
            writeSticker(w, QStringLiteral("Jam Jar"), QStringLiteral("Strawberry Jam"), QStringLiteral("June 2026"));
            // writeSticker ends with Bold off. Turning it on again means the save happens with the
            // tool down and bold as the typing format, the state that must not carry over to the
            // next Add.
            clickTool(Toolbar2, QStringLiteral("Bold"));
            QTest::keyClicks(RTF1, QStringLiteral(" bold"));
            QTest::mouseClick(cmdsave1, Qt::LeftButton);
        }
        clickTool(SSActiveToolBars1, QStringLiteral("Add"));
        // The button has to be up as well as the text plain, or the next click on Bold would turn
        // off something that was never on.
        QCOMPARE(Toolbar2->toolState(QStringLiteral("Bold")), 0);
        QTest::keyClicks(testing::control<QLineEdit>(&w, "TxtName"), QStringLiteral("Plain"));
        QTest::mouseClick(RTF1->viewport(), Qt::LeftButton);
        QTest::keyClicks(RTF1, QStringLiteral("Plain words"));
        QTest::mouseClick(cmdsave1, Qt::LeftButton);
        QVERIFY(box.prompts.asked.isEmpty());
    }
    Opened again(state);
    QCOMPARE(rowsOf(QStringLiteral("Plain")), 24);
    const std::unique_ptr<QTextDocument> doc = stored(QStringLiteral("Plain"));
    QCOMPARE(doc->toPlainText(), QStringLiteral("Plain words"));
    const QTextCharFormat typed = doc->firstBlock().begin().fragment().charFormat();
    QVERIFY(typed.fontWeight() < QFont::Bold);
    QVERIFY(!typed.fontItalic());
    // No brush means that no colour was written, and black written out looks the same, so both
    // count as plain.
    QVERIFY(typed.foreground().style() == Qt::NoBrush || typed.foreground().color() == QColor(Qt::black));
}

void tst_CombineStickers::writeRefused()
{
    testing::Sandbox box;
    // The trigger makes SQLite abort every insert into the table while reads still work, so the
    // window opens as usual and only the write fails. It is created before the window so that it
    // is in force for the save.
    run(QStringLiteral("CREATE TRIGGER no_stickers BEFORE INSERT ON HB_STICKERS BEGIN SELECT RAISE(ABORT, 'full'); END"));
    LabelMakerState state;
    Opened o(state);
    Combine &w = o.window;
    auto *TxtName = testing::control<QLineEdit>(&w, "TxtName");
    auto *RTF1 = testing::control<QTextEdit>(&w, "RTF1");
    auto *cmdsave1 = testing::control<QPushButton>(&w, "cmdsave1");
    QVERIFY(TxtName && RTF1 && cmdsave1);
    clickTool(testing::control<ui::ToolBars>(&w, "SSActiveToolBars1"), QStringLiteral("Add"));
    QTest::keyClicks(TxtName, QStringLiteral("Lost"));
    QTest::keyClicks(RTF1, QStringLiteral("kept on the page"));
    QTest::mouseClick(cmdsave1, Qt::LeftButton);
    // The failed save tells the user once, not once for each of the 24 copies.
    QCOMPARE(box.prompts.asked.size(), 1);
    QVERIFY(box.prompts.asked[0].icon == platform::Prompts::Icon::Exclamation);
    // The page stays in add mode with its text and with EntryMode "New", so nothing typed is lost
    // and Save can be tried again.
    QVERIFY(cmdsave1->isVisible() && !RTF1->isReadOnly());
    QCOMPARE(TxtName->text(), QStringLiteral("Lost"));
    QCOMPARE(RTF1->toPlainText(), QStringLiteral("kept on the page"));
    QCOMPARE(state.EntryMode, QStringLiteral("New"));
    QVERIFY(items(testing::control<QListWidget>(&w, "List3")).isEmpty());
    QCOMPARE(allRows(), 0);
    // A sticker without a name is refused before anything is written.
    TxtName->clear();
    QTest::mouseClick(cmdsave1, Qt::LeftButton);
    // The message about the refused write is still in the list, so only the last one is compared.
    QCOMPARE(box.prompts.messages().last(), QStringLiteral("Field cannot be null"));
    QVERIFY(cmdsave1->isVisible());
}

// An apostrophe typed into either field turns into a backquote at once, so "Mum's" reads "Mum`s"
// before Save is clicked, and the sticker is stored and found under that changed name.
void tst_CombineStickers::apostrophes()
{
    testing::Sandbox box;
    LabelMakerState state;
    {
        Opened o(state);
        Combine &w = o.window;
        auto *TxtName = testing::control<QLineEdit>(&w, "TxtName");
        auto *RTF1 = testing::control<QTextEdit>(&w, "RTF1");
        QVERIFY(TxtName && RTF1);
        clickTool(testing::control<ui::ToolBars>(&w, "SSActiveToolBars1"), QStringLiteral("Add"));
        QTest::keyClicks(TxtName, QStringLiteral("Mum's"));
        QTest::keyClicks(RTF1, QStringLiteral("Don't"));
        QCOMPARE(TxtName->text(), QStringLiteral("Mum`s"));
        QCOMPARE(RTF1->toPlainText(), QStringLiteral("Don`t"));
        QTest::mouseClick(testing::control<QPushButton>(&w, "cmdsave1"), Qt::LeftButton);
    }
    QCOMPARE(rowsOf(QStringLiteral("Mum`s")), 24);
    QCOMPARE(stored(QStringLiteral("Mum`s"))->toPlainText(), QStringLiteral("Don`t"));
}

void tst_CombineStickers::toolStates()
{
    testing::Sandbox box;
    LabelMakerState state;
    Opened o(state);
    Combine &w = o.window;
    auto *Toolbar2 = testing::control<ui::ToolBars>(&w, "Toolbar2");
    auto *RTF1 = testing::control<QTextEdit>(&w, "RTF1");
    QVERIFY(Toolbar2 && RTF1);
    // Off in view mode: a click on a tool changes nothing.
    clickTool(Toolbar2, QStringLiteral("Bold"));
    // The click did land on the button, but the bar is disabled, so the tool stays up.
    QCOMPARE(Toolbar2->toolState(QStringLiteral("Bold")), 0);
    clickTool(testing::control<ui::ToolBars>(&w, "SSActiveToolBars1"), QStringLiteral("Add"));
    // Bold with nothing selected: the next words typed are bold and the tool is down.
    clickTool(Toolbar2, QStringLiteral("Bold"));
    QCOMPARE(Toolbar2->toolState(QStringLiteral("Bold")), 1);
    QTest::keyClicks(RTF1, QStringLiteral("loud"));
    clickTool(Toolbar2, QStringLiteral("Bold"));
    QCOMPARE(Toolbar2->toolState(QStringLiteral("Bold")), 0);
    QTest::keyClicks(RTF1, QStringLiteral(" quiet"));
    QTextCursor cursor(RTF1->document());
    // A cursor reports the format of the character before it. In "loud quiet", position 2 reads
    // the "o" of the bold word and position 8 the "i" of the plain one.
    cursor.setPosition(2);
    QVERIFY(cursor.charFormat().fontWeight() >= QFont::Bold);
    cursor.setPosition(8);
    QVERIFY(cursor.charFormat().fontWeight() < QFont::Bold);
    // Italic and underline on a selection, and off again.
    selectAll(RTF1);
    clickTool(Toolbar2, QStringLiteral("Italic"));
    clickTool(Toolbar2, QStringLiteral("Underline"));
    // Italic is checked after Underline was clicked, which shows that the second tool added its
    // format without clearing the first.
    QCOMPARE(Toolbar2->toolState(QStringLiteral("Italic")), 1);
    QVERIFY(RTF1->currentCharFormat().fontUnderline());
    clickTool(Toolbar2, QStringLiteral("Italic"));
    QCOMPARE(Toolbar2->toolState(QStringLiteral("Italic")), 0);
    QVERIFY(!RTF1->currentCharFormat().fontItalic());
    // The alignments are one group: the last one pressed is down.
    const QStringList group{"Align Left", "Center", "Align Right"};
    // Each press is followed by a look at all three buttons, so it shows both that the new one
    // went down and that the one before came up.
    for (const QString &pressed : {QStringLiteral("Center"), QStringLiteral("Align Right"), QStringLiteral("Align Left")}) {
        clickTool(Toolbar2, pressed);
        for (const QString &id : group)
            QCOMPARE(Toolbar2->toolState(id), id == pressed ? 1 : 0);
    }
    clickTool(Toolbar2, QStringLiteral("Center"));
    QVERIFY(RTF1->alignment() & Qt::AlignHCenter);
    // A colour picker closed without a choice changes nothing.
    components::mirrin::Mirrin::setModalRunner([](QDialog &window) { window.reject(); });
    clickTool(Toolbar2, QStringLiteral("Color"));
    components::mirrin::Mirrin::setModalRunner({});
    // A format with no foreground set returns a default brush, whose colour is black, so an
    // untouched text passes and a picked colour does not.
    QVERIFY(!RTF1->currentCharFormat().foreground().color().isValid()
            || RTF1->currentCharFormat().foreground().color() == QColor(Qt::black));
    // The bar returns null for an id it does not have, so this shows that it offers no Spelling
    // tool.
    QVERIFY(!Toolbar2->tool(QStringLiteral("Spelling")));
}

void tst_CombineStickers::fontThroughTheControl()
{
    testing::Sandbox box;
    LabelMakerState state;
    Opened o(state);
    Combine &w = o.window;
    auto *RTF1 = testing::control<QTextEdit>(&w, "RTF1");
    QVERIFY(RTF1);
    clickTool(testing::control<ui::ToolBars>(&w, "SSActiveToolBars1"), QStringLiteral("Add"));
    QTest::keyClicks(RTF1, QStringLiteral("Big words"));
    // The font is applied to the selection, so the words already typed are selected before the
    // picker opens.
    selectAll(RTF1);
    QString chosen;
    // The runner writes to a local variable by reference, which works because it runs inside the
    // click below and is removed straight after.
    components::mirrin::Mirrin::setModalRunner([&chosen](QDialog &window) {
        auto *picker = window.findChild<components::mirrin::control::font *>();
        QVERIFY(picker);
        testing::control<QTabBar>(picker, "ssFontType")->setCurrentIndex(3);
        // The expected name is read from the picker itself, so the test does not depend on which
        // fonts are installed.
        chosen = picker->FontName();
        testing::control<components::mirrin::control::SimpleComboBox>(picker, "cboSize")->setText(QStringLiteral("16"));
        // One press of plus goes from 16 to 18, not to 17, and 18 is the size checked at the end.
        testing::control<QPushButton>(picker, "cmdPlus")->click();
        testing::control<QPushButton>(picker, "cmdApply")->click();
    });
    clickTool(testing::control<ui::ToolBars>(&w, "Toolbar2"), QStringLiteral("Font"));
    components::mirrin::Mirrin::setModalRunner({});
    // An empty name would equal the empty string that value(0) gives when no family is set, and
    // the comparison below would then pass without any font having been applied.
    QVERIFY(!chosen.isEmpty());
    QTextCursor cursor(RTF1->document());
    cursor.setPosition(3);
    QCOMPARE(cursor.charFormat().fontFamilies().toStringList().value(0), chosen);
    QCOMPARE(cursor.charFormat().fontPointSize(), 18.0);
}

void tst_CombineStickers::clipboard_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("expected");
    // Every row starts by cutting a bold word; the row then decides whether that stays on the
    // clipboard, is replaced by plain text, or is cleared. With nothing to paste, the selected
    // XXXX must stay.
    QTest::newRow("rich text") << "rich" << "Hello bold world ";
    QTest::newRow("plain text only") << "plain" << "Hello plain world ";
    QTest::newRow("nothing") << "none" << "Hello XXXX world ";
}

void tst_CombineStickers::clipboard()
{
    QFETCH(QString, held);
    QFETCH(QString, expected);
    testing::Sandbox box;
    LabelMakerState state;
    Opened o(state);
    Combine &w = o.window;
    auto *RTF1 = testing::control<QTextEdit>(&w, "RTF1");
    auto *Toolbar2 = testing::control<ui::ToolBars>(&w, "Toolbar2");
    QVERIFY(RTF1 && Toolbar2);
    clickTool(testing::control<ui::ToolBars>(&w, "SSActiveToolBars1"), QStringLiteral("Add"));
    // Cut a bold word: its rich text goes to the clipboard, with the plain text beside.
    QTest::keyClicks(RTF1, QStringLiteral("Hello XXXX world "));
    clickTool(Toolbar2, QStringLiteral("Bold"));
    QTest::keyClicks(RTF1, QStringLiteral("bold"));
    QTextCursor cursor = RTF1->textCursor();
    // "Hello XXXX world " is 17 characters long, so the bold word typed after it runs from 17 to
    // 21.
    cursor.setPosition(17);
    cursor.setPosition(21, QTextCursor::KeepAnchor);
    RTF1->setTextCursor(cursor);
    clickTool(Toolbar2, QStringLiteral("Cut"));
    QCOMPARE(RTF1->toPlainText(), QStringLiteral("Hello XXXX world "));
    const QMimeData *cut = QApplication::clipboard()->mimeData();
    // Rich and plain text go to the clipboard side by side, so a program that reads only plain
    // text can still paste the word.
    QVERIFY(cut && cut->hasFormat(QStringLiteral("text/rtf")));
    QCOMPARE(cut->text(), QStringLiteral("bold"));
    if (held == QLatin1String("plain"))
        QApplication::clipboard()->setText(QStringLiteral("plain"));
    else if (held == QLatin1String("none"))
        QApplication::clipboard()->clear();

    // Positions 6 to 10 cover XXXX, which the paste should replace. The bold word behind it is
    // already gone, so these positions hold in every row.
    cursor.setPosition(6);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    RTF1->setTextCursor(cursor);
    clickTool(Toolbar2, QStringLiteral("Paste"));
    QCOMPARE(RTF1->toPlainText(), expected);
    QTextCursor at(RTF1->document());
    // Position 8 reads the second character of the pasted word: the bold "o" of "bold", or a plain
    // "l" or "X" in the other rows. Only the rich paste should bring its weight along.
    at.setPosition(8);
    QCOMPARE(at.charFormat().fontWeight() >= QFont::Bold, held == QLatin1String("rich"));
    // Copy leaves the text and puts it on the clipboard.
    selectAll(RTF1);
    clickTool(Toolbar2, QStringLiteral("Copy"));
    QCOMPARE(RTF1->toPlainText(), expected);
    QCOMPARE(QApplication::clipboard()->mimeData()->text(), expected);
}

void tst_CombineStickers::printTool()
{
    testing::Sandbox box;
    const QString pdf = box.file(QStringLiteral("sticker.pdf"));
    // Stands for the print dialog: it points the printer at a PDF file, and returning true means
    // the user accepted. The path is captured by value because the function is kept in the
    // prompts.
    box.prompts.printer = [pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    LabelMakerState state;
    Opened o(state);
    Combine &w = o.window;
    clickTool(testing::control<ui::ToolBars>(&w, "SSActiveToolBars1"), QStringLiteral("Add"));
    QTest::keyClicks(testing::control<QTextEdit>(&w, "RTF1"), QStringLiteral("Printed words"));
    // The sticker has not been saved or even named, so the tool prints what is on the page and not
    // what is stored.
    clickTool(testing::control<ui::ToolBars>(&w, "Toolbar2"), QStringLiteral("Print"));
    // The size of a missing file is 0, so this one check covers both no file and an empty one.
    QVERIFY(QFileInfo(pdf).size() > 0);
#ifdef OLVANE_HAVE_POPPLER
    std::unique_ptr<Poppler::Document> read = Poppler::Document::load(pdf);
    QVERIFY(read);
    QVERIFY(read->page(0)->text(QRectF()).contains(QLatin1String("Printed words")));
#endif
    // Cancelled: nothing printed, nothing said.
    QFile::remove(pdf);
    // With no printer function set, the dialog counts as cancelled. The first PDF was removed just
    // before, so finding one afterwards would mean that something was printed.
    box.prompts.printer = {};
    clickTool(testing::control<ui::ToolBars>(&w, "Toolbar2"), QStringLiteral("Print"));
    QVERIFY(!QFileInfo::exists(pdf));
    QVERIFY(box.prompts.messages().isEmpty());
}

void tst_CombineStickers::sheets()
{
    testing::Sandbox box;
    // The sheets carry the date, so the clock is fixed to make the label predictable, and the
    // national flag is set to 0 to start from the month-first form.
    box.process.clock = QDateTime(QDate(2004, 3, 10), QTime(9, 0));
    run(QStringLiteral("UPDATE ov_setup SET national = 0"));
    LabelMakerState state;
    {
        Opened o(state);
        Combine &w = o.window;
        for (const QString &name : {QStringLiteral("Apple"), QStringLiteral("Berry")}) {
            clickTool(testing::control<ui::ToolBars>(&w, "SSActiveToolBars1"), QStringLiteral("Add"));
            QTest::keyClicks(testing::control<QLineEdit>(&w, "TxtName"), name);
            QTest::keyClicks(testing::control<QTextEdit>(&w, "RTF1"), name + QStringLiteral(" Jam"));
            QTest::mouseClick(testing::control<QPushButton>(&w, "cmdsave1"), Qt::LeftButton);
        }
    }
    Opened o(state);
    Combine &w = o.window;
    auto *List3 = testing::control<QListWidget>(&w, "List3");
    auto *Option1N = testing::control<QPushButton>(&w, "Option1N");
    auto *ARV1 = testing::control<report::ReportViewer>(&w, "ARV1");
    auto *Option2N = testing::control<QPushButton>(&w, "Option2N");
    auto *Option4N = testing::control<QPushButton>(&w, "Option4N");
    QVERIFY(List3 && Option1N && ARV1 && Option2N && Option4N);
    clickItem(List3, QStringLiteral("Apple"));
    // The Print tab shows the chosen sticker on the four-sticker sheet at once.
    testing::control<QTabWidget>(&w, "SSActiveTabs1")->setCurrentIndex(4);
    QVERIFY(Option1N->isChecked());
    QVERIFY(!testing::control<QFrame>(&w, "SSFrame1")->isEnabled());
    // A sheet set holds all 24 copies, so at four to a page it takes 24 / 4 = 6 pages.
    QCOMPARE(ARV1->pageCount(), 6);
    const report::PageItem *date = ARV1->document().pages[0].find(QStringLiteral("Label19"));
    QVERIFY(date);
    QCOMPARE(date->text, QStringLiteral("Mar 10-2004"));
    // The options print the same 24 copies at different sizes, so the page count falls as more fit
    // on a page. Option4N comes last on purpose: the checks after the loop read the single page it
    // leaves in the viewer.
    const struct {
        const char *option;
        int pages;
    } options[] = {{"Option2N", 3}, {"Option3N", 2}, {"Option6N", 2}, {"Option5N", 2}, {"Option4N", 1}};
    for (const auto &o : options) {
        QPushButton *option = testing::control<QPushButton>(&w, o.option);
        QVERIFY(option);
        QTest::mouseClick(option, Qt::LeftButton);
        QCOMPARE(ARV1->pageCount(), o.pages);
        QVERIFY(option->isEnabled() && Option1N->isEnabled());
    }
    const report::PageItem *sticker = ARV1->document().pages[0].find(QStringLiteral("RichEdit1"));
    QVERIFY(sticker && sticker->document->toPlainText() == QLatin1String("Apple Jam"));
    // Another sticker chosen: shown when an option is clicked, the same one too.
    clickItem(List3, QStringLiteral("Berry"));
    // Option4N is already the current option, so this shows that clicking it again builds the
    // sheet anew for the sticker now chosen.
    QTest::mouseClick(Option4N, Qt::LeftButton);
    // The item is looked up again because the click replaced the sheet; a pointer into the earlier
    // pages must not be used after it.
    sticker = ARV1->document().pages[0].find(QStringLiteral("RichEdit1"));
    QVERIFY(sticker && sticker->document->toPlainText() == QLatin1String("Berry Jam"));
    QCOMPARE(ARV1->document().pages[0].findAll(QStringLiteral("RichEdit1")).size(), 24);
    // The national flag writes the day first.
    run(QStringLiteral("UPDATE ov_setup SET national = -1"));
    // The flag was changed while the window was open, so it is read when a sheet is built and not
    // once at opening. March 10 then reads "10 Mar-2004" instead of "Mar 10-2004".
    QTest::mouseClick(Option2N, Qt::LeftButton);
    QCOMPARE(ARV1->document().pages[0].find(QStringLiteral("Label19"))->text, QStringLiteral("10 Mar-2004"));
}

void tst_CombineStickers::entrySweep()
{
    // One run of the program's state for the sweep's windows, which open one at a time.
    static LabelMakerState state;
    // Any modal control opened during the sweeps is closed without a choice, so none of them waits
    // for a user. The runner stays in place for all three sweeps and is removed at the end.
    components::mirrin::Mirrin::setModalRunner([](QDialog &window) { window.reject(); });
    testing::EntrySweep sweep;
    // Called by the sweep for a window to work on. It stores two stickers, so that there is one to
    // edit and another to click, and puts them in before the window is made so that its list shows
    // them.
    sweep.open = [](testing::Sandbox &) -> QWidget * {
        for (int i = 0; i < launcher::kCopiesPerSticker; ++i)
            run(QStringLiteral("INSERT INTO HB_STICKERS (NAME, descrtf) VALUES ('Apple', ?), ('Berry', ?)"),
                {QStringLiteral("{\\rtf1 Apple Jam}"), QStringLiteral("{\\rtf1 Berry Jam}")});
        // The state is shared by all the sweep's windows, so it is reset before the new window
        // takes it; otherwise an EntryMode left by the last window would carry over.
        state = LabelMakerState();
        // Made on the heap, unlike in Opened, because the window has to outlive this function. The
        // steps are otherwise the same: Option5 first, then show.
        auto *w = new Combine(state);
        testing::control<QRadioButton>(w, "Option5")->setChecked(true);
        w->show();
        return w;
    };
    sweep.add = [](QWidget *w) {
        clickTool(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), QStringLiteral("Add"));
    };
    sweep.edit = [](QWidget *window) {
        auto *w = static_cast<Combine *>(window);
        // Edit works on the sticker being shown, so one is chosen from the list first.
        clickItem(testing::control<QListWidget>(w, "List3"), QStringLiteral("Apple"));
        clickTool(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), QStringLiteral("Edit"));
    };
    // Looks for the marker anywhere in the name or the RTF, so text that slipped into either one
    // is found under whatever name it was stored. instr gives 0 when the marker is absent and,
    // unlike LIKE, treats no character as a wildcard.
    sweep.stored = [](testing::Sandbox &, const QString &marker) {
        const auto row = db::firstRow(
            userDb(), QStringLiteral("SELECT count(*) FROM HB_STICKERS WHERE instr(NAME, ?) OR instr(descrtf, ?)"),
            {marker, marker});
        return row && row->value(0).toInt() > 0;
    };
    testing::sweepWaysOut(sweep);
    testing::sweepCancel(sweep);
    testing::sweepCombos(sweep);
    components::mirrin::Mirrin::setModalRunner({});
}

// Makes the QApplication that the widgets and the clipboard need, then runs the slots. The moc
// output is included after it because the class with Q_OBJECT is declared in this source file and
// not in a header.
QTEST_MAIN(tst_CombineStickers)
#include "tst_CombineStickers.moc"
