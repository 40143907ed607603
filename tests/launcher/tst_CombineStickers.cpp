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
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#ifdef OLVANE_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

using labels::Combine;
using labels::LabelMakerState;
using platform::Prompts;

Q_DECLARE_METATYPE(platform::Prompts::Answer)

namespace {

QSqlDatabase userDb()
{
    static db::DatabasePtr keep;
    keep = db::openUserDatabase();
    return keep->sql();
}

void run(const QString &sql, const QVariantList &values = {})
{
    QVERIFY2(db::execute(userDb(), sql, values), qPrintable(sql));
}

int rowsOf(const QString &name)
{
    const auto row = db::firstRow(userDb(), QStringLiteral("SELECT count(*) FROM HB_STICKERS WHERE NAME = ?"), {name});
    return row ? row->value(0).toInt() : -1;
}

int allRows()
{
    const auto row = db::firstRow(userDb(), QStringLiteral("SELECT count(*) FROM HB_STICKERS"));
    return row ? row->value(0).toInt() : -1;
}

// The stored sticker as a document, with the number of distinct texts its rows hold.
std::unique_ptr<QTextDocument> stored(const QString &name, int *texts = nullptr)
{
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
    return doc;
}

QStringList items(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

void clickTool(ui::ToolBars *bar, const QString &id)
{
    QAction *tool = bar->tool(id);
    QVERIFY2(tool, qPrintable(id));
    QTest::mouseClick(bar->widgetForAction(tool), Qt::LeftButton);
}

void clickItem(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

struct Opened {
    explicit Opened(LabelMakerState &state)
        : window(state)
    {
        window.Option5->setChecked(true);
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
    w.TxtName->selectAll();
    QTest::keyClicks(w.TxtName, name);
    QTest::mouseClick(w.RTF1->viewport(), Qt::LeftButton);
    clickTool(w.Toolbar2, QStringLiteral("Bold"));
    QTest::keyClicks(w.RTF1, first);
    clickTool(w.Toolbar2, QStringLiteral("Center"));
    QTextCursor cursor = w.RTF1->textCursor();
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    w.RTF1->setTextCursor(cursor);
    {
        OlvaneFontColorOcx::Mirrin::setModalRunner([](QDialog &window) {
            auto *picker = window.findChild<MirrinControl::Mirrin *>();
            QVERIFY(picker && picker->setProperty("ccolor", 0x0000FFu));
            picker->findChild<QPushButton *>(QStringLiteral("Ok"))->click();
        });
        clickTool(w.Toolbar2, QStringLiteral("Color"));
        OlvaneFontColorOcx::Mirrin::setModalRunner({});
    }
    QTest::keyClick(w.RTF1, Qt::Key_End);
    QTest::keyClick(w.RTF1, Qt::Key_Return);
    clickTool(w.Toolbar2, QStringLiteral("Bold"));
    clickTool(w.Toolbar2, QStringLiteral("Align Left"));
    QTest::keyClicks(w.RTF1, second);
}

void checkFormatting(const QTextDocument &doc, const QString &first, const QString &second)
{
    const QTextBlock one = doc.firstBlock();
    QCOMPARE(one.text(), first);
    QVERIFY(one.blockFormat().alignment() & Qt::AlignHCenter);
    const QTextCharFormat run = one.begin().fragment().charFormat();
    QVERIFY(run.fontWeight() >= QFont::Bold);
    QCOMPARE(run.foreground().color(), QColor(Qt::red));
    const QTextBlock two = one.next();
    QCOMPARE(two.text(), second);
    QVERIFY(!(two.blockFormat().alignment() & Qt::AlignHCenter));
    QVERIFY(two.begin().fragment().charFormat().fontWeight() < QFont::Bold);
}

}  // namespace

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

void tst_CombineStickers::addEditCancel()
{
    testing::Sandbox box;
    LabelMakerState state;
    {
        Opened o(state);
        Combine &w = o.window;
        QVERIFY(w.TxtName->isReadOnly() && w.RTF1->isReadOnly());
        QVERIFY(!w.Toolbar2->isEnabled());
        clickTool(w.SSActiveToolBars1, QStringLiteral("Add"));
        QVERIFY(!w.TxtName->isReadOnly() && w.Toolbar2->isEnabled() && w.cmdsave1->isVisible());
        QVERIFY(!w.SSActiveToolBars1->isEnabled());
        writeSticker(w, QStringLiteral("Jam Jar"), QStringLiteral("Strawberry Jam"), QStringLiteral("June 2026"));
        QTest::mouseClick(w.cmdsave1, Qt::LeftButton);
        QVERIFY(box.prompts.asked.isEmpty());
        QCOMPARE(items(w.List3), QStringList{"Jam Jar"});
        QVERIFY(w.TxtName->text().isEmpty() && w.RTF1->toPlainText().isEmpty());
        QVERIFY(w.TxtName->isReadOnly() && !w.Toolbar2->isEnabled() && w.cmdsave1->isHidden());
        QVERIFY(w.SSActiveToolBars1->isEnabled());
        QVERIFY(state.EntryMode.isEmpty());
    }
    int texts = 0;
    QCOMPARE(rowsOf(QStringLiteral("Jam Jar")), 24);
    checkFormatting(*stored(QStringLiteral("Jam Jar"), &texts), QStringLiteral("Strawberry Jam"), QStringLiteral("June 2026"));
    QCOMPARE(texts, 1);

    // Reopened: shown, then edited with a new name and new words.
    {
        Opened o(state);
        Combine &w = o.window;
        QCOMPARE(items(w.List3), QStringList{"Jam Jar"});
        clickItem(w.List3, QStringLiteral("Jam Jar"));
        QCOMPARE(w.TxtName->text(), QStringLiteral("Jam Jar"));
        checkFormatting(*w.RTF1->document(), QStringLiteral("Strawberry Jam"), QStringLiteral("June 2026"));
        clickTool(w.SSActiveToolBars1, QStringLiteral("Edit"));
        QCOMPARE(state.EntryMode, QStringLiteral("Edit"));
        w.TxtName->selectAll();
        QTest::keyClicks(w.TxtName, QStringLiteral("Jam Pot"));
        QTest::mouseClick(w.RTF1->viewport(), Qt::LeftButton);
        QTest::keyClick(w.RTF1, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w.RTF1, QStringLiteral(" batch"));
        QTest::mouseClick(w.cmdsave1, Qt::LeftButton);
        QCOMPARE(items(w.List3), QStringList{"Jam Pot"});

        // Add, then Cancel: nothing stored, the sticker shown before it shown again.
        clickItem(w.List3, QStringLiteral("Jam Pot"));
        clickTool(w.SSActiveToolBars1, QStringLiteral("Add"));
        QVERIFY(w.TxtName->text().isEmpty() && w.RTF1->toPlainText().isEmpty());
        QTest::keyClicks(w.TxtName, QStringLiteral("Spare"));
        QTest::keyClicks(w.RTF1, QStringLiteral("never kept"));
        QTest::mouseClick(w.cmdcancel1, Qt::LeftButton);
        QCOMPARE(w.TxtName->text(), QStringLiteral("Jam Pot"));
        QCOMPARE(w.RTF1->toPlainText(), QStringLiteral("Strawberry Jam\nJune 2026 batch"));
        QVERIFY(w.cmdsave1->isHidden() && !w.Toolbar2->isEnabled() && w.TxtName->isReadOnly());
        QVERIFY(state.EntryMode.isEmpty());
    }
    QCOMPARE(rowsOf(QStringLiteral("Jam Jar")), 0);
    QCOMPARE(rowsOf(QStringLiteral("Jam Pot")), 24);
    QCOMPARE(allRows(), 24);
    checkFormatting(*stored(QStringLiteral("Jam Pot"), &texts), QStringLiteral("Strawberry Jam"),
                    QStringLiteral("June 2026 batch"));
    QCOMPARE(texts, 1);

    // Deleted from the list after Yes.
    Opened o(state);
    Combine &w = o.window;
    clickItem(w.List3, QStringLiteral("Jam Pot"));
    box.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    clickTool(w.SSActiveToolBars1, QStringLiteral("Delete"));
    QVERIFY(items(w.List3).isEmpty());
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
        for (const QString &name : {QStringLiteral("Apple"), QStringLiteral("Berry")}) {
            clickTool(w.SSActiveToolBars1, QStringLiteral("Add"));
            writeSticker(w, name, name + QStringLiteral(" Jam"), QStringLiteral("2026"));
            QTest::mouseClick(w.cmdsave1, Qt::LeftButton);
        }
        clickItem(w.List3, QStringLiteral("Apple"));
        clickTool(w.SSActiveToolBars1, QStringLiteral("Edit"));
        QTest::mouseClick(w.RTF1->viewport(), Qt::LeftButton);
        QTest::keyClick(w.RTF1, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w.RTF1, QStringLiteral(" edited"));
        box.prompts.answers.enqueue(answer);
        clickItem(w.List3, QStringLiteral("Berry"));
        QCOMPARE(box.prompts.asked.size(), 1);
        if (answer == Prompts::Answer::Cancel) {
            QCOMPARE(w.TxtName->text(), QStringLiteral("Apple"));
            QVERIFY(w.RTF1->toPlainText().endsWith(QLatin1String(" edited")));
            QTest::mouseClick(w.cmdsave1, Qt::LeftButton);
        } else {
            QCOMPARE(w.TxtName->text(), QStringLiteral("Berry"));
            QCOMPARE(w.RTF1->toPlainText(), QStringLiteral("Berry Jam\n2026"));
            QVERIFY(w.cmdsave1->isHidden());
        }
        QCOMPARE(items(w.List3), (QStringList{"Apple", "Berry"}));
    }
    QCOMPARE(stored(QStringLiteral("Berry"))->toPlainText(), QStringLiteral("Berry Jam\n2026"));
    QCOMPARE(stored(QStringLiteral("Apple"))->toPlainText(),
             answer == Prompts::Answer::No ? QStringLiteral("Apple Jam\n2026") : QStringLiteral("Apple Jam\n2026 edited"));
    QCOMPARE(rowsOf(QStringLiteral("Apple")), 24);
    QCOMPARE(rowsOf(QStringLiteral("Berry")), 24);
    Opened again(state);
    QCOMPARE(items(again.window.List3), (QStringList{"Apple", "Berry"}));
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
        clickTool(w.SSActiveToolBars1, QStringLiteral("Add"));
        writeSticker(w, QStringLiteral("Apple"), QStringLiteral("Apple Jam"), QStringLiteral("2026"));
        QTest::mouseClick(w.cmdsave1, Qt::LeftButton);
        clickItem(w.List3, QStringLiteral("Apple"));
        clickTool(w.SSActiveToolBars1, QStringLiteral("Edit"));
        w.TxtName->selectAll();
        QTest::keyClicks(w.TxtName, QStringLiteral("Cancelled"));
        QTest::mouseClick(w.cmdcancel1, Qt::LeftButton);
        QCOMPARE(w.TxtName->text(), QStringLiteral("Apple"));
        checkFormatting(*w.RTF1->document(), QStringLiteral("Apple Jam"), QStringLiteral("2026"));

        clickTool(w.SSActiveToolBars1, QStringLiteral("Add"));
        QVERIFY(w.TxtName->text().isEmpty() && w.RTF1->toPlainText().isEmpty());
        QTest::mouseClick(w.RTF1->viewport(), Qt::LeftButton);
        QTest::keyClicks(w.RTF1, QStringLiteral("Cherry Jam"));
        QTest::mouseClick(w.cmdsave1, Qt::LeftButton);
        QCOMPARE(box.prompts.messages(), QStringList{"Field cannot be null"});
        QTest::keyClicks(w.TxtName, QStringLiteral("Cherry"));
        QTest::mouseClick(w.cmdsave1, Qt::LeftButton);
        QCOMPARE(items(w.List3), (QStringList{"Apple", "Cherry"}));
    }
    Opened again(state);
    QCOMPARE(items(again.window.List3), (QStringList{"Apple", "Cherry"}));
    QCOMPARE(rowsOf(QStringLiteral("Cancelled")), 0);
    QCOMPARE(rowsOf(QStringLiteral("Cherry")), 24);
    QCOMPARE(stored(QStringLiteral("Cherry"))->toPlainText(), QStringLiteral("Cherry Jam"));
    checkFormatting(*stored(QStringLiteral("Apple")), QStringLiteral("Apple Jam"), QStringLiteral("2026"));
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
    testing::Sandbox box;
    // Bold, italic and orange throughout.
    for (int i = 0; i < 24; ++i)
        run(QStringLiteral("INSERT INTO HB_STICKERS (NAME, descrtf) VALUES ('Hot', ?)"),
            {QStringLiteral("{\\rtf1\\ansi{\\colortbl;\\red255\\green128\\blue0;}\\b\\i\\cf1 Hot Soup}")});
    LabelMakerState state;
    {
        Opened o(state);
        Combine &w = o.window;
        if (before == QLatin1String("shown")) {
            clickItem(w.List3, QStringLiteral("Hot"));
            QVERIFY(w.RTF1->document()->firstBlock().begin().fragment().charFormat().fontItalic());
        } else {
            clickTool(w.SSActiveToolBars1, QStringLiteral("Add"));
            writeSticker(w, QStringLiteral("Jam Jar"), QStringLiteral("Strawberry Jam"), QStringLiteral("June 2026"));
            clickTool(w.Toolbar2, QStringLiteral("Bold"));
            QTest::keyClicks(w.RTF1, QStringLiteral(" bold"));
            QTest::mouseClick(w.cmdsave1, Qt::LeftButton);
        }
        clickTool(w.SSActiveToolBars1, QStringLiteral("Add"));
        QCOMPARE(w.Toolbar2->toolState(QStringLiteral("Bold")), 0);
        QTest::keyClicks(w.TxtName, QStringLiteral("Plain"));
        QTest::mouseClick(w.RTF1->viewport(), Qt::LeftButton);
        QTest::keyClicks(w.RTF1, QStringLiteral("Plain words"));
        QTest::mouseClick(w.cmdsave1, Qt::LeftButton);
        QVERIFY(box.prompts.asked.isEmpty());
    }
    Opened again(state);
    QCOMPARE(rowsOf(QStringLiteral("Plain")), 24);
    const std::unique_ptr<QTextDocument> doc = stored(QStringLiteral("Plain"));
    QCOMPARE(doc->toPlainText(), QStringLiteral("Plain words"));
    const QTextCharFormat typed = doc->firstBlock().begin().fragment().charFormat();
    QVERIFY(typed.fontWeight() < QFont::Bold);
    QVERIFY(!typed.fontItalic());
    QVERIFY(typed.foreground().style() == Qt::NoBrush || typed.foreground().color() == QColor(Qt::black));
}

void tst_CombineStickers::writeRefused()
{
    testing::Sandbox box;
    run(QStringLiteral("CREATE TRIGGER no_stickers BEFORE INSERT ON HB_STICKERS BEGIN SELECT RAISE(ABORT, 'full'); END"));
    LabelMakerState state;
    Opened o(state);
    Combine &w = o.window;
    clickTool(w.SSActiveToolBars1, QStringLiteral("Add"));
    QTest::keyClicks(w.TxtName, QStringLiteral("Lost"));
    QTest::keyClicks(w.RTF1, QStringLiteral("kept on the page"));
    QTest::mouseClick(w.cmdsave1, Qt::LeftButton);
    QCOMPARE(box.prompts.asked.size(), 1);
    QVERIFY(box.prompts.asked[0].icon == platform::Prompts::Icon::Exclamation);
    QVERIFY(w.cmdsave1->isVisible() && !w.RTF1->isReadOnly());
    QCOMPARE(w.TxtName->text(), QStringLiteral("Lost"));
    QCOMPARE(w.RTF1->toPlainText(), QStringLiteral("kept on the page"));
    QCOMPARE(state.EntryMode, QStringLiteral("New"));
    QVERIFY(items(w.List3).isEmpty());
    QCOMPARE(allRows(), 0);
    // A sticker without a name is refused before anything is written.
    w.TxtName->clear();
    QTest::mouseClick(w.cmdsave1, Qt::LeftButton);
    QCOMPARE(box.prompts.messages().last(), QStringLiteral("Field cannot be null"));
    QVERIFY(w.cmdsave1->isVisible());
}

void tst_CombineStickers::apostrophes()
{
    testing::Sandbox box;
    LabelMakerState state;
    {
        Opened o(state);
        Combine &w = o.window;
        clickTool(w.SSActiveToolBars1, QStringLiteral("Add"));
        QTest::keyClicks(w.TxtName, QStringLiteral("Mum's"));
        QTest::keyClicks(w.RTF1, QStringLiteral("Don't"));
        QCOMPARE(w.TxtName->text(), QStringLiteral("Mum`s"));
        QCOMPARE(w.RTF1->toPlainText(), QStringLiteral("Don`t"));
        QTest::mouseClick(w.cmdsave1, Qt::LeftButton);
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
    // Off in view mode: a click on a tool changes nothing.
    clickTool(w.Toolbar2, QStringLiteral("Bold"));
    QCOMPARE(w.Toolbar2->toolState(QStringLiteral("Bold")), 0);
    clickTool(w.SSActiveToolBars1, QStringLiteral("Add"));
    // Bold with nothing selected: the next words typed are bold and the tool is down.
    clickTool(w.Toolbar2, QStringLiteral("Bold"));
    QCOMPARE(w.Toolbar2->toolState(QStringLiteral("Bold")), 1);
    QTest::keyClicks(w.RTF1, QStringLiteral("loud"));
    clickTool(w.Toolbar2, QStringLiteral("Bold"));
    QCOMPARE(w.Toolbar2->toolState(QStringLiteral("Bold")), 0);
    QTest::keyClicks(w.RTF1, QStringLiteral(" quiet"));
    QTextCursor cursor(w.RTF1->document());
    cursor.setPosition(2);
    QVERIFY(cursor.charFormat().fontWeight() >= QFont::Bold);
    cursor.setPosition(8);
    QVERIFY(cursor.charFormat().fontWeight() < QFont::Bold);
    // Italic and underline on a selection, and off again.
    selectAll(w.RTF1);
    clickTool(w.Toolbar2, QStringLiteral("Italic"));
    clickTool(w.Toolbar2, QStringLiteral("Underline"));
    QCOMPARE(w.Toolbar2->toolState(QStringLiteral("Italic")), 1);
    QVERIFY(w.RTF1->currentCharFormat().fontUnderline());
    clickTool(w.Toolbar2, QStringLiteral("Italic"));
    QCOMPARE(w.Toolbar2->toolState(QStringLiteral("Italic")), 0);
    QVERIFY(!w.RTF1->currentCharFormat().fontItalic());
    // The alignments are one group: the last one pressed is down.
    const QStringList group{"Align Left", "Center", "Align Right"};
    for (const QString &pressed : {QStringLiteral("Center"), QStringLiteral("Align Right"), QStringLiteral("Align Left")}) {
        clickTool(w.Toolbar2, pressed);
        for (const QString &id : group)
            QCOMPARE(w.Toolbar2->toolState(id), id == pressed ? 1 : 0);
    }
    clickTool(w.Toolbar2, QStringLiteral("Center"));
    QVERIFY(w.RTF1->alignment() & Qt::AlignHCenter);
    // A colour picker closed without a choice changes nothing.
    OlvaneFontColorOcx::Mirrin::setModalRunner([](QDialog &window) { window.reject(); });
    clickTool(w.Toolbar2, QStringLiteral("Color"));
    OlvaneFontColorOcx::Mirrin::setModalRunner({});
    QVERIFY(!w.RTF1->currentCharFormat().foreground().color().isValid()
            || w.RTF1->currentCharFormat().foreground().color() == QColor(Qt::black));
    QVERIFY(!w.Toolbar2->tool(QStringLiteral("Spelling")));
}

void tst_CombineStickers::fontThroughTheControl()
{
    testing::Sandbox box;
    LabelMakerState state;
    Opened o(state);
    Combine &w = o.window;
    clickTool(w.SSActiveToolBars1, QStringLiteral("Add"));
    QTest::keyClicks(w.RTF1, QStringLiteral("Big words"));
    selectAll(w.RTF1);
    QString chosen;
    OlvaneFontColorOcx::Mirrin::setModalRunner([&chosen](QDialog &window) {
        auto *picker = window.findChild<MirrinControl::font *>();
        QVERIFY(picker);
        picker->ssFontType->setCurrentIndex(3);
        chosen = picker->FontName();
        picker->cboSize->setText(QStringLiteral("16"));
        picker->cmdPlus->click();
        picker->cmdApply->click();
    });
    clickTool(w.Toolbar2, QStringLiteral("Font"));
    OlvaneFontColorOcx::Mirrin::setModalRunner({});
    QVERIFY(!chosen.isEmpty());
    QTextCursor cursor(w.RTF1->document());
    cursor.setPosition(3);
    QCOMPARE(cursor.charFormat().fontFamilies().toStringList().value(0), chosen);
    QCOMPARE(cursor.charFormat().fontPointSize(), 18.0);
}

void tst_CombineStickers::clipboard_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("expected");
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
    clickTool(w.SSActiveToolBars1, QStringLiteral("Add"));
    // Cut a bold word: its rich text goes to the clipboard, with the plain text beside.
    QTest::keyClicks(w.RTF1, QStringLiteral("Hello XXXX world "));
    clickTool(w.Toolbar2, QStringLiteral("Bold"));
    QTest::keyClicks(w.RTF1, QStringLiteral("bold"));
    QTextCursor cursor = w.RTF1->textCursor();
    cursor.setPosition(17);
    cursor.setPosition(21, QTextCursor::KeepAnchor);
    w.RTF1->setTextCursor(cursor);
    clickTool(w.Toolbar2, QStringLiteral("Cut"));
    QCOMPARE(w.RTF1->toPlainText(), QStringLiteral("Hello XXXX world "));
    const QMimeData *cut = QApplication::clipboard()->mimeData();
    QVERIFY(cut && cut->hasFormat(QStringLiteral("text/rtf")));
    QCOMPARE(cut->text(), QStringLiteral("bold"));
    if (held == QLatin1String("plain"))
        QApplication::clipboard()->setText(QStringLiteral("plain"));
    else if (held == QLatin1String("none"))
        QApplication::clipboard()->clear();

    cursor.setPosition(6);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    w.RTF1->setTextCursor(cursor);
    clickTool(w.Toolbar2, QStringLiteral("Paste"));
    QCOMPARE(w.RTF1->toPlainText(), expected);
    QTextCursor at(w.RTF1->document());
    at.setPosition(8);
    QCOMPARE(at.charFormat().fontWeight() >= QFont::Bold, held == QLatin1String("rich"));
    // Copy leaves the text and puts it on the clipboard.
    selectAll(w.RTF1);
    clickTool(w.Toolbar2, QStringLiteral("Copy"));
    QCOMPARE(w.RTF1->toPlainText(), expected);
    QCOMPARE(QApplication::clipboard()->mimeData()->text(), expected);
}

void tst_CombineStickers::printTool()
{
    testing::Sandbox box;
    const QString pdf = box.file(QStringLiteral("sticker.pdf"));
    box.prompts.printer = [pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    LabelMakerState state;
    Opened o(state);
    Combine &w = o.window;
    clickTool(w.SSActiveToolBars1, QStringLiteral("Add"));
    QTest::keyClicks(w.RTF1, QStringLiteral("Printed words"));
    clickTool(w.Toolbar2, QStringLiteral("Print"));
    QVERIFY(QFileInfo(pdf).size() > 0);
#ifdef OLVANE_HAVE_POPPLER
    std::unique_ptr<Poppler::Document> read = Poppler::Document::load(pdf);
    QVERIFY(read);
    QVERIFY(read->page(0)->text(QRectF()).contains(QLatin1String("Printed words")));
#endif
    // Cancelled: nothing printed, nothing said.
    QFile::remove(pdf);
    box.prompts.printer = {};
    clickTool(w.Toolbar2, QStringLiteral("Print"));
    QVERIFY(!QFileInfo::exists(pdf));
    QVERIFY(box.prompts.messages().isEmpty());
}

void tst_CombineStickers::sheets()
{
    testing::Sandbox box;
    box.process.clock = QDateTime(QDate(2004, 3, 10), QTime(9, 0));
    run(QStringLiteral("UPDATE ov_setup SET national = 0"));
    LabelMakerState state;
    {
        Opened o(state);
        Combine &w = o.window;
        for (const QString &name : {QStringLiteral("Apple"), QStringLiteral("Berry")}) {
            clickTool(w.SSActiveToolBars1, QStringLiteral("Add"));
            QTest::keyClicks(w.TxtName, name);
            QTest::keyClicks(w.RTF1, name + QStringLiteral(" Jam"));
            QTest::mouseClick(w.cmdsave1, Qt::LeftButton);
        }
    }
    Opened o(state);
    Combine &w = o.window;
    clickItem(w.List3, QStringLiteral("Apple"));
    // The Print tab shows the chosen sticker on the four-sticker sheet at once.
    w.SSActiveTabs1->setCurrentIndex(4);
    QVERIFY(w.Option1N->isChecked());
    QVERIFY(!w.SSFrame1->isEnabled());
    QCOMPARE(w.ARV1->pageCount(), 6);
    const report::PageItem *date = w.ARV1->document().pages[0].find(QStringLiteral("Label19"));
    QVERIFY(date);
    QCOMPARE(date->text, QStringLiteral("Mar 10-2004"));
    const struct {
        QPushButton *option;
        int pages;
    } options[] = {{w.Option2N, 3}, {w.Option3N, 2}, {w.Option6N, 2}, {w.Option5N, 2}, {w.Option4N, 1}};
    for (const auto &o : options) {
        QTest::mouseClick(o.option, Qt::LeftButton);
        QCOMPARE(w.ARV1->pageCount(), o.pages);
        QVERIFY(o.option->isEnabled() && w.Option1N->isEnabled());
    }
    const report::PageItem *sticker = w.ARV1->document().pages[0].find(QStringLiteral("RichEdit1"));
    QVERIFY(sticker && sticker->document->toPlainText() == QLatin1String("Apple Jam"));
    // Another sticker chosen: shown when an option is clicked, the same one too.
    clickItem(w.List3, QStringLiteral("Berry"));
    QTest::mouseClick(w.Option4N, Qt::LeftButton);
    sticker = w.ARV1->document().pages[0].find(QStringLiteral("RichEdit1"));
    QVERIFY(sticker && sticker->document->toPlainText() == QLatin1String("Berry Jam"));
    QCOMPARE(w.ARV1->document().pages[0].findAll(QStringLiteral("RichEdit1")).size(), 24);
    // The national flag writes the day first.
    run(QStringLiteral("UPDATE ov_setup SET national = -1"));
    QTest::mouseClick(w.Option2N, Qt::LeftButton);
    QCOMPARE(w.ARV1->document().pages[0].find(QStringLiteral("Label19"))->text, QStringLiteral("10 Mar-2004"));
}

void tst_CombineStickers::entrySweep()
{
    // One run of the program's state for the sweep's windows, which open one at a time.
    static LabelMakerState state;
    OlvaneFontColorOcx::Mirrin::setModalRunner([](QDialog &window) { window.reject(); });
    testing::EntrySweep sweep;
    sweep.open = [](testing::Sandbox &) -> QWidget * {
        for (int i = 0; i < labels::kCopiesPerSticker; ++i)
            run(QStringLiteral("INSERT INTO HB_STICKERS (NAME, descrtf) VALUES ('Apple', ?), ('Berry', ?)"),
                {QStringLiteral("{\\rtf1 Apple Jam}"), QStringLiteral("{\\rtf1 Berry Jam}")});
        state = LabelMakerState();
        auto *w = new Combine(state);
        w->Option5->setChecked(true);
        w->show();
        return w;
    };
    sweep.add = [](QWidget *w) { clickTool(static_cast<Combine *>(w)->SSActiveToolBars1, QStringLiteral("Add")); };
    sweep.edit = [](QWidget *window) {
        auto *w = static_cast<Combine *>(window);
        clickItem(w->List3, QStringLiteral("Apple"));
        clickTool(w->SSActiveToolBars1, QStringLiteral("Edit"));
    };
    sweep.stored = [](testing::Sandbox &, const QString &marker) {
        const auto row = db::firstRow(
            userDb(), QStringLiteral("SELECT count(*) FROM HB_STICKERS WHERE instr(NAME, ?) OR instr(descrtf, ?)"),
            {marker, marker});
        return row && row->value(0).toInt() > 0;
    };
    testing::sweepWaysOut(sweep);
    testing::sweepCancel(sweep);
    testing::sweepCombos(sweep);
    OlvaneFontColorOcx::Mirrin::setModalRunner({});
}

QTEST_MAIN(tst_CombineStickers)
#include "tst_CombineStickers.moc"
