// What the mailing list writes: the labels and lists, read back from their PDF; the
// export of names and addresses in each format and address kind; the letter.
#include "components/brannet/FormBrannet.h"
#include "components/brannet/mailReports.h"
#include "common/richtext/RtfFiles.h"
#include "common/report/ReportViewer.h"
#include "common/ui/DataGrid.h"
#include "common/ui/ToolBars.h"
#include "mailFixture.h"
#include "testutils.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QFrame>
#include <QImage>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>

#ifdef OLVANE_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

using components::brannet::FormBrannet;
using testing::MailBook;

namespace {

// A word as Poppler cuts the page's text, so a name such as "Ann Lee" comes as two words. The box
// is measured from the page's top left with y growing downwards, so a larger top means lower on
// the sheet.
struct Word {
    QString text;
    QRectF box;  // points
};

// The words of a PDF's first page with their places; empty where Poppler is missing.
QList<Word> pdfWords(const QString &path)
{
    QList<Word> words;
#ifdef OLVANE_HAVE_POPPLER
    std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(path);
    // An unreadable or empty PDF gives no words, so the tests that look for a printed word then
    // fail by that word's name.
    if (!pdf || pdf->numPages() < 1)
        return words;
    for (const auto &box : pdf->page(0)->textList())
        words.append({box->text(), box->boundingBox()});
#else
    Q_UNUSED(path);
#endif
    return words;
}

// Whole words only and with case: "2" does not match "12" or "2AB". Where a word occurs more than
// once, the first in Poppler's order counts. The pointer leads into the list passed in, so that
// list must outlive it.
const Word *find(const QList<Word> &words, const QString &text)
{
    for (const Word &w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

// An inch is 72 points or 1440 twips, so a left edge at 31.5 points is 630 twips, the unit of the
// places in the data rows.
double twips(double points)
{
    return points * 20;
}

// The report page opened from the menu, one choice made, the report saved from the
// viewer as PDF; gives the PDF's path.
QString printToPdf(testing::Sandbox &sandbox, FormBrannet *w, const QString &option)
{
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool(QStringLiteral("PrintAll"));
    QTest::mouseClick(testing::control<QRadioButton>(w, option), Qt::LeftButton);
    const QString path = sandbox.file(option + ".pdf");
    // The answer has to be queued before the action is triggered, since the viewer asks for the
    // file name while the trigger runs.
    sandbox.prompts.texts.enqueue(path);
    testing::control<report::ReportViewer>(w, "arV")->findChild<QAction *>(QStringLiteral("cmdSavePdf"))->trigger();
    return path;
}

// An empty kind or format clicks nothing and leaves that choice as the panel has it. Tests use
// this both to leave a choice out and to export again with the choices made before.
void exportList(FormBrannet *w, const QString &kind, const QString &format)
{
    testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool(QStringLiteral("Export"));
    if (!kind.isEmpty())
        QTest::mouseClick(testing::control<QRadioButton>(w, kind), Qt::LeftButton);
    if (!format.isEmpty())
        QTest::mouseClick(testing::control<QRadioButton>(w, format), Qt::LeftButton);
    QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand3"), Qt::LeftButton);
}

// Failures come back as a line of text instead of an empty list, so a comparison shows why it
// failed and a file holding nothing is not confused with one that is not there.
QStringList fileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no file>")};
    QByteArray bytes = f.readAll();
    // The three bytes of the UTF-8 mark are required here and cut off below, so the first line
    // compares equal to the bare header.
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return {QStringLiteral("<no UTF-8 mark>")};
    // Only CR LF parts lines. A lone line feed would stay inside a line and make the comparison
    // fail.
    QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    // The line end after the last row leaves one empty piece, which is dropped. Only one goes, so
    // a surplus blank line at the end of the file would still be noticed.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The path is worked out afresh at each call from the services in force, so the tests ask for it
// only after their Sandbox has been made.
QString letterPath()
{
    return platform::services().paths().nativePath("C:\\My Documents\\OVUserFiles\\Exported Files\\Mail.rtf");
}

// The letter is read back through the RTF loader, so only its text is compared and not its
// formatting. Each paragraph gives one entry, and empty paragraphs count as empty strings.
QStringList letterLines()
{
    QTextDocument doc;
    if (!richtext::loadRtfFile(letterPath(), &doc))
        return {QStringLiteral("<no letter>")};
    return doc.toPlainText().split(QLatin1Char('\n'));
}

// The space before each comma is part of the format: the fields are parted by " ,", in the header
// as in the rows.
const QString kHeader = QStringLiteral("Name ,Address 1 ,Address 2 ,City ,State ,Country ,PIN");

}  // namespace

// Each test that opens the form makes its own Sandbox and MailBook, so no queued answer, recorded
// prompt or changed record passes from one test to the next. The form is driven inside the
// callback given to showMailList; files and prompts are mostly checked after it returns.
class tst_mailFiles : public QObject {
    Q_OBJECT

private slots:
    // The default locale is fixed before the first test, so text formed with it does not change
    // with the settings of the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void reportsPrintTheListShown_data();
    void reportsPrintTheListShown();
    void reportFollowsTheListPickedSince();
    void reportPageAndTheCard();
    void reportCaptionsFitTheirBoxes();
    void exportOfEachKindAndFormat_data();
    void exportOfEachKindAndFormat();
    void exportAsksBeforeReplacing();
    void exportNeedsAFormatAndAnAddress_data();
    void exportNeedsAFormatAndAnAddress();
    void exportThatFailsSaysSo();
    void letterToTheMemberOfTheRow();
    void letterWithoutRecipientOrSender();
    void letterThatCannotBeWrittenOpensNothing();
};

void tst_mailFiles::reportsPrintTheListShown_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("filters");  // check boxes clicked on the contacts page
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("printed");  // words that print
    QTest::addColumn<QStringList>("absent");   // words that must not
    // Words whose left edges stand at these places (twips from the sheet's left) and
    // whose tops follow in this order: labels fill two columns across, then down; a
    // layout's print width shares its columns out.
    QTest::addColumn<QStringList>("placed");
    QTest::addColumn<QList<int>>("lefts");
    // Ann and Bob share the first row, then Cara starts the second: her 630 is not to the right of
    // Bob's 6480, so her top must be lower than his.
    QTest::newRow("home labels of all contacts")
        << 2 << QStringList() << "Option1" << QStringList{"Mailing", "Labels", "Paste", "Hyde", "LS6", "Moor"}
        << QStringList() << QStringList{"Ann", "Bob", "Cara", "Dan"} << QList<int>{630, 6480, 630, 6480};
    // With Bob filtered out the labels close up, and Cara moves from the left of the second row to
    // the right of the first, at 6480.
    QTest::newRow("home labels of the filtered contacts")
        << 2 << QStringList{"Check1", "Check2", "Check3"} << "Option1" << QStringList{"Ann", "Cara"}
        << QStringList{"Bob", "Dan", "Eve"} << QStringList{"Ann", "Cara"} << QList<int>{630, 6480};
    // Eve's label starts at 6705 here and not at 6480 as in the other label reports, so the
    // columns are not the same in all layouts. Gus can be clicked as a member on this page but
    // must not be printed.
    QTest::newRow("work labels, first line, of a list with an apostrophe")
        << 1 << QStringList() << "Option2" << QStringList{"Mill", "Bradford", "BD1", "Sons"}
        << QStringList{"Hyde", "Unit", "Gus"} << QStringList{"Ann", "Eve"} << QList<int>{630, 6705};
    // Ann's work 1 address is "1 Mill Rd" and "Unit 4". This report takes the second line in place
    // of the first, so "Unit" must print and "Mill" must not.
    QTest::newRow("work labels, second line") << 1 << QStringList() << "Option3" << QStringList{"Unit", "Bradford"}
                                              << QStringList{"Mill"} << QStringList{"Ann", "Eve"} << QList<int>{630, 6480};
    // A single column: Ann and Dan share the left edge 1620, which makes the test require Dan
    // below Ann. "High", from Ann's street, must be missing because this report gives names only.
    QTest::newRow("name list") << 4 << QStringList() << "Option4" << QStringList{"Mailing", "List"}
                               << QStringList{"High", "Labels"} << QStringList{"Ann", "Dan"} << QList<int>{1620, 1620};
    // Name and address stand side by side at 360 and 3060. "12" and "2" are the house numbers of
    // 12 High St and 2 Oak Rd, and serve as the first word of each address.
    QTest::newRow("address list") << 1 << QStringList() << "Option5" << QStringList{"Hyde", "LS6", "Oak"}
                                  << QStringList{"Labels"} << QStringList{"Ann", "12", "Eve", "2"}
                                  << QList<int>{360, 3060, 360, 3060};
}

void tst_mailFiles::reportsPrintTheListShown()
{
    QFETCH(int, page);
    QFETCH(QStringList, filters);
    QFETCH(QString, option);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, absent);
    QFETCH(QStringList, placed);
    QFETCH(QList<int>, lefts);
    testing::Sandbox sandbox;
    MailBook book;
    // Filled inside the callback and used after it. If the callback stops early the path stays
    // empty, and the check that the file exists fails.
    QString path;
    QVERIFY(testing::showMailList(book.path, page, [&](FormBrannet *w) {
        auto *arV = testing::control<report::ReportViewer>(w, "arV");
        for (const QString &box : filters)
            QTest::mouseClick(testing::control<QCheckBox>(w, box), Qt::LeftButton);
        path = printToPdf(sandbox, w, option);
        QVERIFY(arV->hasReport());
        // pdfWords reads the first page only, so the searches for missing words would prove little
        // if the report ran on to a second one.
        QCOMPARE(arV->pageCount(), 1);
    }));
    QVERIFY(QFile::exists(path));
#ifndef OLVANE_HAVE_POPPLER
    // The skip comes after the checks of the viewer and of the file, so those still run in a build
    // without Poppler; only the words and their places go unchecked.
    QSKIP("Poppler is not there to read the PDF back");
#endif
    const QList<Word> words = pdfWords(path);
    for (const QString &word : printed)
        QVERIFY2(find(words, word), qPrintable(word));
    for (const QString &word : absent)
        QVERIFY2(!find(words, word), qPrintable(word));
    // Top of the word before, in points. A word whose left edge is not to the right of the one
    // before must have a top more than one point lower, so small differences within a row do not
    // pass for a new row.
    double lastTop = -1;
    for (int i = 0; i < placed.size(); ++i) {
        const Word *w = find(words, placed[i]);
        QVERIFY2(w, qPrintable(placed[i]));
        // The tolerance is 40 twips, or two points: for 630 twips, a word starting between 29.5
        // and 33.5 points passes.
        QVERIFY2(qAbs(twips(w->box.left()) - lefts[i]) < 40,
                 qPrintable(QStringLiteral("%1 at %2 twips").arg(placed[i]).arg(twips(w->box.left()))));
        // Across: the same row; down: below it.
        if (i > 0 && lefts[i] <= lefts[i - 1])
            QVERIFY2(w->box.top() > lastTop + 1, qPrintable(placed[i]));
        lastTop = w->box.top();
    }
}

void tst_mailFiles::reportFollowsTheListPickedSince()
{
    testing::Sandbox sandbox;
    MailBook book;
    QVERIFY(testing::showMailList(book.path, 4, [&](FormBrannet *w) {
        auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
        auto *arV = testing::control<report::ReportViewer>(w, "arV");
        SSActiveToolBars1->clickTool(QStringLiteral("PrintAll"));
        QTest::mouseClick(testing::control<QRadioButton>(w, "Option4"), Qt::LeftButton);
        // The texts are taken from the viewer's own document as whole entries, "Dan Poe" in one
        // piece, so this test needs no PDF and no Poppler. With no page at all, value(0) yields an
        // empty one and the check fails in the ordinary way.
        QStringList texts = arV->document().pages.value(0).texts();
        QVERIFY(texts.contains("Dan Poe"));
        // Another association picked while the report shows: the next report is of it.
        testing::clickListRow(w, 2);
        // The report is asked for again through the menu and the option. Row 2 on this page is the
        // group without members, so neither name may be left over from the report before.
        SSActiveToolBars1->clickTool(QStringLiteral("PrintAll"));
        QTest::mouseClick(testing::control<QRadioButton>(w, "Option4"), Qt::LeftButton);
        texts = arV->document().pages.value(0).texts();
        QVERIFY(!texts.contains("Dan Poe"));
        QVERIFY(!texts.contains("Ann Lee"));
        // Family tree: the relations ticked.
        testing::clickTab(w, 3);
        // indexOf counts from 0 and the rows clicked are one higher. If the entry were not in the
        // list, the -1 would turn into row 0.
        const int star = int(testing::listEntries(w).indexOf("C*")) + 1;
        testing::clickListRow(w, star, 1);
        SSActiveToolBars1->clickTool(QStringLiteral("PrintAll"));
        QTest::mouseClick(testing::control<QRadioButton>(w, "Option4"), Qt::LeftButton);
        texts = arV->document().pages.value(0).texts();
        QVERIFY(texts.contains("Ann Lee"));
        QVERIFY(texts.contains("Dan Poe"));
        // Cara is among the contacts but not among the relations ticked, so her absence shows that
        // the report takes the ticked ones and not the whole book.
        QVERIFY(!texts.contains("Cara Moss"));
    }));
}

void tst_mailFiles::reportPageAndTheCard()
{
    testing::Sandbox sandbox;
    MailBook book;
    QVERIFY(testing::showMailList(book.path, 1, [&](FormBrannet *w) {
        auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
        auto *Option6 = testing::control<QRadioButton>(w, "Option6");
        auto *arV = testing::control<report::ReportViewer>(w, "arV");
        auto *Picture1 = testing::control<QFrame>(w, "Picture1");
        auto *dxColorBtn1 = testing::control<QPushButton>(w, "dxColorBtn1");
        // The export panel is opened first, a format is chosen and the panel is cancelled, so that
        // the checks below can show that opening the report page clears a choice left standing
        // there.
        SSActiveToolBars1->clickTool(QStringLiteral("Export"));
        QTest::mouseClick(Option6, Qt::LeftButton);
        QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand1"), Qt::LeftButton);
        SSActiveToolBars1->clickTool(QStringLiteral("PrintAll"));
        QVERIFY(arV->isVisible());
        // The viewer is shown before any report has been chosen, so it has to be empty, with none
        // of the five report options marked.
        QVERIFY(!arV->hasReport());
        QVERIFY(!Picture1->isVisible());
        QVERIFY(!Option6->isChecked());
        for (const char *option : {"Option1", "Option2", "Option3", "Option4", "Option5"})
            QVERIFY(!testing::control<QRadioButton>(w, option)->isChecked());
        // Picking a member brings the card back.
        testing::clickMember(w, "Eve Stone");
        QVERIFY(Picture1->isVisible());
        QVERIFY(!arV->isVisible());
        QVERIFY(!testing::control<QFrame>(w, "Frame2")->isVisible());
        // The second way back to the card: the button hides the viewer and itself, without a
        // member being picked.
        SSActiveToolBars1->clickTool(QStringLiteral("PrintAll"));
        QTest::mouseClick(dxColorBtn1, Qt::LeftButton);
        QVERIFY(!arV->isVisible());
        QVERIFY(!dxColorBtn1->isVisible());
        QVERIFY(Picture1->isVisible());
    }));
}

void tst_mailFiles::reportCaptionsFitTheirBoxes()
{
    // Measured in twips, in the fonts that stand in for the ones the layouts name: a
    // caption wider than its box would print cut short.
    QImage sheet(10, 10, QImage::Format_RGB32);
    // 1440 dots per inch over 0.0254 metres gives 56693 dots per metre, which makes one pixel one
    // twip. A 10 point font is then 200 pixels high, and widths compare directly with the layout's
    // boxes. The image is never drawn on; it only lends its resolution to the font metrics.
    sheet.setDotsPerMeterX(qRound(1440 / 0.0254));
    sheet.setDotsPerMeterY(qRound(1440 / 0.0254));
    using components::brannet::MailReport;
    for (MailReport kind : {MailReport::HomeLabels, MailReport::Work1Labels, MailReport::Work2Labels,
                            MailReport::NameList, MailReport::AddressList}) {
        const report::ReportLayout layout = components::brannet::mailReportLayout(kind);
        for (const report::Section *section : {&layout.reportHeader, &layout.detail}) {
            for (const report::Control &c : section->controls) {
                // Only fixed captions can be measured here. A control with a data field gets its
                // text from the records, so its width is not known from the layout.
                if (c.kind != report::ControlKind::Text || c.text.isEmpty() || !c.dataField.isEmpty())
                    continue;
                const double width = QFontMetricsF(c.font, &sheet).horizontalAdvance(c.text);
                QVERIFY2(width <= c.rect.width(), qPrintable(QStringLiteral("%1 in %2: \"%3\" needs %4 twips of %5")
                                                                 .arg(c.name, layout.title, c.text)
                                                                 .arg(width)
                                                                 .arg(c.rect.width())));
            }
        }
    }
}

void tst_mailFiles::exportOfEachKindAndFormat_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("clicks");  // check boxes, or a list row as "row:N"
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typed");     // in the save dialog
    QTest::addColumn<QString>("written");   // the file's name
    QTest::addColumn<QStringList>("lines");  // after the header
    // "club" is typed without an extension and gets the one of the format. Eve's missing fields
    // stay as empty places between separators, so each row keeps its seven columns.
    QTest::newRow("home, csv") << 1 << QStringList() << "opth" << "Option8" << "club" << "club.csv"
                               << QStringList{"Ann Lee ,12 High St ,Hyde Park ,Leeds ,West Yorks ,UK ,LS6 2AB",
                                              "Eve Stone ,2 Oak Rd , ,Leeds , , ,"};
    // The comma in "Stone, Sons & Co" would otherwise start a new column, so that field is quoted,
    // with the separator's space outside the quotes. An extension already typed is not added a
    // second time.
    QTest::newRow("work 1, txt, a comma quoted")
        << 1 << QStringList() << "optw1" << "Option7" << "club.txt" << "club.txt"
        << QStringList{"Ann Lee ,1 Mill Rd ,Unit 4 ,Bradford ,West Yorks ,UK ,BD1 1AA",
                       "Eve Stone ,\"Stone, Sons & Co\" , , , , ,"};
    // The extension counts whatever its case: "biz.CSV" stays as typed and does not become
    // "biz.CSV.csv". Eve has no business address but still gets a row with her name.
    QTest::newRow("work 2 is the business address")
        << 1 << QStringList() << "optw2" << "Option8" << "biz.CSV" << "biz.CSV"
        << QStringList{"Ann Lee ,9 Dock St , ,Hull , , ,", "Eve Stone , , , , , ,"};
    // The same three boxes leave Ann and Cara, as in the printed labels. Of the two spaces after
    // Cara's "Leeds", one belongs to the separator and the other to the field, so fields are not
    // trimmed.
    QTest::newRow("the contacts the filters let through")
        << 2 << QStringList{"Check1", "Check2", "Check3"} << "opth" << "Option7" << "near" << "near.txt"
        << QStringList{"Ann Lee ,12 High St ,Hyde Park ,Leeds ,West Yorks ,UK ,LS6 2AB", "Cara Moss ,5 Park Ave , ,Leeds  , , ,"};
    // With nobody to write, the file is still made and holds the header alone.
    QTest::newRow("a group without members") << 4 << QStringList{"row:2"} << "opth" << "Option8" << "empty" << "empty.csv"
                                             << QStringList();
}

void tst_mailFiles::exportOfEachKindAndFormat()
{
    QFETCH(int, page);
    QFETCH(QStringList, clicks);
    QFETCH(QString, kind);
    QFETCH(QString, format);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QStringList, lines);
    testing::Sandbox sandbox;
    MailBook book;
    const QString folder = sandbox.file("exports");
    QDir().mkpath(folder);
    sandbox.prompts.texts.enqueue(folder + "/" + typed);
    QVERIFY(testing::showMailList(book.path, page, [&](FormBrannet *w) {
        for (const QString &click : clicks) {
            // "row:2" is cut after its fourth character, leaving 2 as the row to click.
            if (click.startsWith("row:"))
                testing::clickListRow(w, click.mid(4).toInt());
            else
                QTest::mouseClick(testing::control<QCheckBox>(w, click), Qt::LeftButton);
        }
        exportList(w, kind, format);
        QVERIFY(!testing::control<QFrame>(w, "SSFrame1")->isVisible());
    }));
    // A successful export says nothing, and the last thing asked must have been the file name.
    QCOMPARE(sandbox.prompts.messages(), QStringList());
    QCOMPARE(sandbox.prompts.asked.last().kind, QStringLiteral("save"));
    // Comparing the whole folder also catches a second file or a wrong extension, such as
    // "club.csv.csv".
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{written});
    QCOMPARE(fileLines(folder + "/" + written), QStringList{kHeader} + lines);
}

void tst_mailFiles::exportAsksBeforeReplacing()
{
    testing::Sandbox sandbox;
    MailBook book;
    const QString path = sandbox.file("exports/Mail List.xlsx");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older list");
    }
    // Set once the file has been written and closed. It makes the second export replace a file
    // that cannot simply be opened for writing.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    QVERIFY(testing::showMailList(book.path, 1, [&](FormBrannet *w) {
        // The workbook's preset name, which gets its extension.
        sandbox.prompts.texts.enqueue(QFileInfo(path).absolutePath() + "/Mail List");
        // With No the old file must stay as it was. The name queued has no extension, so the
        // question about the existing file can only come after ".xlsx" has been added.
        sandbox.prompts.answers.enqueue(platform::Prompts::Answer::No);
        exportList(w, "opth", "Option6");
        QCOMPARE(sandbox.prompts.asked.size(), 2);
        QVERIFY(sandbox.prompts.asked[0].folder.endsWith("/Mail List"));
        QVERIFY(sandbox.prompts.asked[1].text.contains("already exists"));
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("an older list"));
        // Closed before the second export, because on Windows an open handle can keep a file from
        // being replaced.
        kept.close();
        // Yes replaces it, read-only as it is, with a workbook.
        sandbox.prompts.texts.enqueue(path);
        sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
        exportList(w, QString(), QString());  // the panel keeps its choices
        // The record runs on over both exports: two save dialogs and two questions make four. Only
        // the questions count as messages.
        QCOMPARE(sandbox.prompts.asked.size(), 4);
        QCOMPARE(sandbox.prompts.messages().size(), 2);  // the two questions only
    }));
    QFile workbook(path);
    QVERIFY(workbook.open(QIODevice::ReadOnly));
    // A workbook in the xlsx format is a ZIP archive, and those begin with the letters PK.
    QVERIFY(workbook.read(2) == "PK");
}

void tst_mailFiles::exportNeedsAFormatAndAnAddress_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("said");  // the message; empty: the save dialog comes, and is cancelled
    QTest::newRow("no address") << "" << "Option8" << "Choose the address to save: Home, Work 1 or Work 2.";
    QTest::newRow("no format") << "optw2" << "" << "Choose how to save the list: as Excel, CSV or TXT.";
    QTest::newRow("dialog cancelled") << "opth" << "Option7" << "";
}

void tst_mailFiles::exportNeedsAFormatAndAnAddress()
{
    QFETCH(QString, kind);
    QFETCH(QString, format);
    QFETCH(QString, said);
    // No file name is queued, which is what makes the save dialog come back cancelled in the row
    // that gets that far.
    testing::Sandbox sandbox;
    MailBook book;
    QVERIFY(testing::showMailList(book.path, 1, [&](FormBrannet *w) {
        auto *SSFrame1 = testing::control<QFrame>(w, "SSFrame1");
        exportList(w, kind, format);
        // Asked for what is missing, the panel stays for it; Cancel closes it.
        QCOMPARE(SSFrame1->isVisible(), !said.isEmpty());
        QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand1"), Qt::LeftButton);
        QVERIFY(!SSFrame1->isVisible());
    }));
    // Exactly one prompt in each row: a missing choice is reported without a dialog after it, and
    // a cancelled dialog brings no message.
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    if (said.isEmpty()) {
        QCOMPARE(sandbox.prompts.asked[0].kind, QStringLiteral("save"));
        // The folder the dialog suggested must hold no files, so cancelling leaves nothing half
        // written behind.
        QCOMPARE(QDir(QFileInfo(sandbox.prompts.asked[0].folder).absolutePath()).entryList(QDir::Files), QStringList());
    } else {
        QCOMPARE(sandbox.prompts.messages(), QStringList{said});
    }
}

void tst_mailFiles::exportThatFailsSaysSo()
{
    testing::Sandbox sandbox;
    MailBook book;
    // An ordinary file takes the place of a folder, so "blocker/list.csv" cannot be created on any
    // platform and no permissions are needed to force the failure.
    const QString blocker = sandbox.file("blocker");
    {
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    sandbox.prompts.texts.enqueue(blocker + "/list.csv");
    QVERIFY(testing::showMailList(book.path, 1, [&](FormBrannet *w) { exportList(w, "opth", "Option8"); }));
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages()[0].contains("could not be saved"));
}

void tst_mailFiles::letterToTheMemberOfTheRow()
{
    testing::Sandbox sandbox;  // the clock stands at 16 December 2026
    MailBook book;
    QVERIFY(testing::showMailList(book.path, 1, [&](FormBrannet *w) {
        auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
        testing::clickMember(w, "Ann Lee");
        SSActiveToolBars1->clickTool(QStringLiteral("MSWord"));
        // Of the two Eves, the one on the list; the letter before is replaced.
        testing::clickMember(w, "Eve Stone");
        SSActiveToolBars1->clickTool(QStringLiteral("MSWord"));
        QVERIFY(!testing::control<QProgressBar>(w, "ProgressBar1")->isVisible());
    }));
    const QStringList empty4(4, QString());
    // Eve has no second address line, state or PIN, and the lines close up: "Leeds" follows "2 Oak
    // Rd" directly. Comparing the full text also shows that nothing of Ann's letter is left.
    QStringList expected{"", "16 Dec-26", "", "Eve Stone", "2 Oak Rd", "Leeds", "", ""};
    expected << empty4 << "[Type the message here]" << empty4
             << QStringList{"The Lees", "1 Home Rd", "Flat 2", "Leeds", "West Yorks", "LS1 1AA"};
    QCOMPARE(letterLines(), expected);
    QFile file(letterPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "{\\rtf");
    // Both letters go to the same path, so the shell is asked twice to open the same file.
    const QPair<QString, QString> open{"Open", letterPath()};
    QCOMPARE(sandbox.shell.executed, (QList<QPair<QString, QString>>{open, open}));
    QCOMPARE(sandbox.prompts.messages(), QStringList());
}

void tst_mailFiles::letterWithoutRecipientOrSender()
{
    testing::Sandbox sandbox;
    MailBook book;
    // The sender's lines come from this table, which has to be emptied before the form opens.
    book.run("DELETE FROM cnt_user");
    QVERIFY(testing::showMailList(book.path, 1, [&](FormBrannet *w) {
        testing::clickMember(w, "Gus Gone");
        testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool(QStringLiteral("MSWord"));
    }));
    const QStringList empty4(4, QString());
    QStringList expected{"", "16 Dec-26", ""};
    // Where the recipient's name and address would stand one empty line remains, and one more
    // stands for the sender at the end. The date and the place for the message stay.
    expected << QString() << empty4 << "[Type the message here]" << empty4 << QString();
    QCOMPARE(letterLines(), expected);
}

void tst_mailFiles::letterThatCannotBeWrittenOpensNothing()
{
    {
        // The block ends this Sandbox before the second one below is made, so the file blocking
        // the folder and the recorded prompts do not reach the second half.
        testing::Sandbox sandbox;
        MailBook book;
        // A file stands where the letters' folder belongs.
        const QString folder = QFileInfo(letterPath()).absolutePath();
        // Only the parent folder is made; the file then takes the last name in the path, so the
        // letters' folder cannot be created.
        QDir().mkpath(QFileInfo(folder).absolutePath());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(testing::showMailList(book.path, 1, [&](FormBrannet *w) {
            testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool(QStringLiteral("MSWord"));
        }));
        QCOMPARE(sandbox.shell.executed.size(), 0);
        QCOMPARE(sandbox.prompts.messages().size(), 1);
        QVERIFY(sandbox.prompts.messages()[0].contains("could not be written"));
    }
    // Written, but nothing here opens it: said as well.
    testing::Sandbox sandbox;
    MailBook book;
    // The letter is written but the shell reports failure. The file must therefore exist, and the
    // message must speak of opening and not of writing.
    sandbox.shell.succeed = false;
    QVERIFY(testing::showMailList(book.path, 1, [&](FormBrannet *w) {
        testing::control<ui::ToolBars>(w, "SSActiveToolBars1")->clickTool(QStringLiteral("MSWord"));
    }));
    QVERIFY(QFile::exists(letterPath()));
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages()[0].contains("no program here opens"));
}

QTEST_MAIN(tst_mailFiles)
#include "tst_mailFiles.moc"
