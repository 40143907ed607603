// The sticker sheets over stored stickers (pages, stickers a page, the heading with its
// date on the first page only, the PDF read back) and the visiting cards over rows in
// memory (phones of 0 blanked, colours, logos, columns down then across).
#include "testutils.h"

#include "launcher/labelmaker/stickerLayouts.h"

#include "common/report/Paginate.h"
#include "common/report/ReportData.h"
#include "common/report/ReportFiles.h"
#include "common/richtext/RtfWriter.h"

#include <QTextCursor>
#include <QTextDocument>

#ifdef OLVANE_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

using namespace launcher;
using report::PageItem;

// The macro lets a QVariant carry the enum, which QTest::addColumn and QFETCH need. It has to
// stand outside the namespaces and take the fully qualified name.
Q_DECLARE_METATYPE(launcher::StickerSheet)

namespace {

// The words go into a QTextDocument in bold and out through RtfWriter, so the layouts are given
// real rich text with formatting in it. fromLatin1 turns each byte into one character, which keeps
// the markup as it was written.
QString stickerRtf(const QString &words)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(words, bold);
    return QString::fromLatin1(richtext::RtfWriter::write(doc));
}

// The RTF is built once and shared by all the rows, so the tests tell stickers apart by their
// place on the page and their number, not by their words. A count of 0 gives an empty list.
report::RecordList stickers(int count, const QString &words = QStringLiteral("Happy Birthday"))
{
    report::RecordList rows;
    const QString rtf = stickerRtf(words);
    for (int i = 0; i < count; ++i)
        rows.append({{QStringLiteral("NAME"), QStringLiteral("Party")}, {QStringLiteral("descrtf"), rtf}});
    return rows;
}

// The phones are QVariants so that a caller can pass a number, a text or no value at all, as a
// stored row might hold them.
QVariantMap card(const QVariant &phone1, const QVariant &phone2, const QVariant &phone3, const QString &logo = QString())
{
    return {{QStringLiteral("Name"), QStringLiteral("Asha Verma")},
            {QStringLiteral("Designation"), QStringLiteral("Engineer")},
            {QStringLiteral("Company"), QStringLiteral("Hill Works")},
            {QStringLiteral("Address1"), QStringLiteral("12 Mill Lane")},
            {QStringLiteral("Address2"), QStringLiteral("Brookfield")},
            {QStringLiteral("Phone1"), phone1},
            {QStringLiteral("Phone2"), phone2},
            {QStringLiteral("Phone3"), phone3},
            {QStringLiteral("Fax"), QStringLiteral("555-0199")},
            {QStringLiteral("E-mail"), QStringLiteral("asha@example.org")},
            {QStringLiteral("Web"), QStringLiteral("example.org")},
            {QStringLiteral("color1"), 0x0000FF},
            {QStringLiteral("color2"), 0x00FF00},
            {QStringLiteral("color3"), 0xFF0000},
            {QStringLiteral("color4"), 0x808080},
            {QStringLiteral("logo"), logo}};
}

}  // namespace

// Qt Test runs the slot ending in _data first and then the test of that name once for each row it
// added. A slot without such a partner runs once.
class tst_stickerLayouts : public QObject {
    Q_OBJECT

private slots:
    void sheetPages_data();
    void sheetPages();
    void headingOnTheFirstPageOnly_data();
    void headingOnTheFirstPageOnly();
    void pdfReadBack();
    void visitingCards_data();
    void visitingCards();
    void visitingCardLogo();
};

void tst_stickerLayouts::sheetPages_data()
{
    QTest::addColumn<StickerSheet>("sheet");
    QTest::addColumn<int>("firstPageRows");
    QTest::addColumn<int>("pagesOf24");
    QTest::addColumn<int>("pagesOf48");
    // With two stickers across, 24 make 12 rows and 48 make 24. At 2 rows a page the smallest
    // sheet needs 12 / 2 = 6 and 24 / 2 = 12 pages. The largest holds 15 rows on its first page,
    // so 12 rows fit on one page and 24 run on to a second.
    QTest::newRow("4 Sticker") << StickerSheet::Four << 2 << 6 << 12;
    QTest::newRow("8 Sticker") << StickerSheet::Eight << 4 << 3 << 6;
    QTest::newRow("12 Sticker") << StickerSheet::Twelve << 6 << 2 << 4;
    QTest::newRow("16 Sticker") << StickerSheet::Sixteen << 8 << 2 << 3;
    QTest::newRow("20 Sticker") << StickerSheet::Twenty << 10 << 2 << 3;
    QTest::newRow("24 Sticker") << StickerSheet::TwentyFour << 15 << 1 << 2;
}

void tst_stickerLayouts::sheetPages()
{
    QFETCH(StickerSheet, sheet);
    QFETCH(int, firstPageRows);
    QFETCH(int, pagesOf24);
    QFETCH(int, pagesOf48);
    StickerOptions options;
    options.sheet = sheet;
    options.today = QDate(2004, 3, 10);
    const report::ReportLayout layout = stickerSheet(options);
    const report::RecordList of24 = stickers(24);
    const report::ReportDocument doc = report::paginate(layout, &of24);
    QCOMPARE(doc.pageCount(), pagesOf24);
    const report::RecordList of48 = stickers(48);
    QCOMPARE(report::paginate(layout, &of48).pageCount(), pagesOf48);

    // Two across: left then right, from the margins, under the heading.
    const QList<const PageItem *> first = doc.pages[0].findAll(QStringLiteral("RichEdit1"));
    // The largest sheet has room for 2 * 15 = 30 on its first page but gets only 24, hence the
    // qMin.
    QCOMPARE(first.size(), qMin(24, 2 * firstPageRows));
    const int rowHeight = sheetMeasures(sheet).rowHeight;
    // 500 is the margin, 1380 the heading's height, 4680 the step from one column to the next and
    // 90 the inset of the contents. So the first contents start 590 across and 1970 down, and the
    // second 5270 across. Item 2 opens the second row, one rowHeight lower.
    QCOMPARE(first[0]->rect.left(), 500 + 90);
    QCOMPARE(first[1]->rect.left(), 500 + 4680 + 90);
    QCOMPARE(first[0]->rect.top(), 500 + 1380 + 90);
    QCOMPARE(first[2]->rect.top(), 500 + 1380 + rowHeight + 90);
    QCOMPARE(first[0]->rect.height(), sheetMeasures(sheet).contentsHeight);
    // Summing over all pages catches a sticker dropped or repeated at a page break, which the page
    // count alone could miss.
    int total = 0;
    for (const report::ReportPage &page : doc.pages)
        total += int(page.findAll(QStringLiteral("RichEdit1")).size());
    QCOMPARE(total, 24);
    // The item must hold a document whose plain text has the words, so the RTF was parsed and not
    // printed as markup. The pointer is tested first because the second half goes through it.
    QVERIFY(first[0]->document && first[0]->document->toPlainText().contains(QLatin1String("Happy Birthday")));
}

void tst_stickerLayouts::headingOnTheFirstPageOnly_data()
{
    QTest::addColumn<bool>("national");
    QTest::addColumn<QString>("date");
    QTest::newRow("national") << true << "10 Mar-2004";
    QTest::newRow("not national") << false << "Mar 10-2004";
}

void tst_stickerLayouts::headingOnTheFirstPageOnly()
{
    QFETCH(bool, national);
    QFETCH(QString, date);
    StickerOptions options;
    // At 8 a page the 24 stickers fill three pages, which gives the loop below two later pages to
    // look at.
    options.sheet = StickerSheet::Eight;
    // A fixed day keeps the expected heading independent of when the test runs. Its day and month
    // differ, so the two orders of national cannot be mistaken for each other.
    options.today = QDate(2004, 3, 10);
    options.national = national;
    const report::RecordList rows = stickers(24);
    const report::ReportDocument doc = report::paginate(stickerSheet(options), &rows);
    QCOMPARE(doc.pages[0].find(QStringLiteral("Label19"))->text, date);
    QCOMPARE(doc.pages[0].find(QStringLiteral("Label1"))->text, QStringLiteral("Stickers"));
    QCOMPARE(doc.pages[0].find(QStringLiteral("Label17"))->text, QStringLiteral("Olvane Hobbies"));
    for (int p = 1; p < doc.pageCount(); ++p)
        QVERIFY(!doc.pages[p].find(QStringLiteral("Label19")) && !doc.pages[p].find(QStringLiteral("Label1")));
    // Without a sticker the heading prints alone.
    const report::RecordList none;
    const report::ReportDocument empty = report::paginate(stickerSheet(options), &none);
    QCOMPARE(empty.pageCount(), 1);
    QVERIFY(empty.pages[0].findAll(QStringLiteral("RichEdit1")).isEmpty());
    QVERIFY(empty.pages[0].find(QStringLiteral("Label19")));
}

void tst_stickerLayouts::pdfReadBack()
{
#ifndef OLVANE_HAVE_POPPLER
    QSKIP("Poppler is not there to read the PDF back");
#else
    testing::Sandbox box;
    StickerOptions options;
    options.sheet = StickerSheet::Four;
    options.today = QDate(2004, 3, 10);
    options.national = false;
    const report::RecordList rows = stickers(24, QStringLiteral("Lemon Jam"));
    const QString path = box.file(QStringLiteral("stickers.pdf"));
    QVERIFY(report::writeReportFile(report::paginate(stickerSheet(options), &rows), report::FileFormat::Pdf, path));
    // load returns null for a file it cannot read, so the pointer is checked before the pages are
    // asked for.
    std::unique_ptr<Poppler::Document> read = Poppler::Document::load(path);
    QVERIFY(read);
    // 24 stickers at 4 a page make 6 pages. The words are counted on the first two, one with the
    // heading and one without, and both must hold a full 4.
    QCOMPARE(read->numPages(), 6);
    const QString first = read->page(0)->text(QRectF());
    QVERIFY2(first.contains(QLatin1String("Mar 10-2004")) && first.contains(QLatin1String("Stickers")), qPrintable(first));
    QCOMPARE(first.count(QLatin1String("Lemon Jam")), 4);
    const QString second = read->page(1)->text(QRectF());
    QVERIFY(!second.contains(QLatin1String("Mar 10-2004")));
    QCOMPARE(second.count(QLatin1String("Lemon Jam")), 4);
#endif
}

void tst_stickerLayouts::visitingCards_data()
{
    QTest::addColumn<QVariant>("phone1");
    QTest::addColumn<QVariant>("phone2");
    QTest::addColumn<QVariant>("phone3");
    QTest::addColumn<QStringList>("shown");
    // The number 0, the text "0", an empty text and a QVariant without a value must all print as
    // nothing. A blanked phone keeps its place: with 0, "222" and 0 the second label still shows
    // 222 and nothing moves up to the first.
    QTest::newRow("all given") << QVariant("111") << QVariant("222") << QVariant("333") << QStringList{"111", "222", "333"};
    QTest::newRow("two of 0") << QVariant(0) << QVariant("222") << QVariant(0) << QStringList{"", "222", ""};
    QTest::newRow("empty and 0") << QVariant("") << QVariant("0") << QVariant("333") << QStringList{"", "", "333"};
    QTest::newRow("none") << QVariant() << QVariant() << QVariant() << QStringList{"", "", ""};
}

void tst_stickerLayouts::visitingCards()
{
    QFETCH(QVariant, phone1);
    QFETCH(QVariant, phone2);
    QFETCH(QVariant, phone3);
    QFETCH(QStringList, shown);
    // Both card layouts use the same item names and must agree on every check, so one set of
    // expectations serves them.
    for (const report::ReportLayout &layout : {rptvisitcard2(), rptvisitcard4()}) {
        report::RecordList rows;
        // Twelve cards are enough to carry the first page past its first column, which the last
        // check on the names needs.
        for (int i = 0; i < 12; ++i)
            rows.append(card(phone1, phone2, phone3));
        const report::ReportDocument doc = report::paginate(layout, &rows);
        const report::ReportPage &page = doc.pages[0];
        QCOMPARE(QStringList({page.find(QStringLiteral("Ph1"))->text, page.find(QStringLiteral("Ph2"))->text,
                              page.find(QStringLiteral("Ph3"))->text}),
                 shown);
        // Grey and green read the same whether the low byte of the number is red or blue. Only the
        // values 0x0000FF and 0xFF0000 depend on the byte order, so the red and blue checks are
        // the ones that would fail if it were turned round.
        QCOMPARE(page.find(QStringLiteral("Name1"))->foreColor, QColor(128, 128, 128));
        QCOMPARE(page.find(QStringLiteral("Comp"))->foreColor, QColor(Qt::red));
        QCOMPARE(page.find(QStringLiteral("Fax"))->foreColor, QColor(Qt::green));
        QCOMPARE(page.find(QStringLiteral("Web"))->foreColor, QColor(Qt::blue));
        QCOMPARE(page.find(QStringLiteral("Email"))->text, QStringLiteral("asha@example.org"));
        // Down the first column, then the second.
        const QList<const PageItem *> names = page.findAll(QStringLiteral("Name1"));
        QVERIFY(names.size() >= 4);
        QCOMPARE(names[1]->rect.left(), names[0]->rect.left());
        QVERIFY(names[1]->rect.top() > names[0]->rect.top());
        QVERIFY(names.last()->rect.left() > names[0]->rect.left());
    }
}

// Three cards cover the three cases: a picture that exists, a path with no file behind it, and no
// path. Each card must still have its Image1 item, so the list has 3 entries in row order and only
// the first holds an image.
void tst_stickerLayouts::visitingCardLogo()
{
    testing::Sandbox box;
    const QString logo = box.file(QStringLiteral("firm.png"));
    QImage picture(63, 27, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    picture.save(logo);
    report::RecordList rows;
    rows.append(card("1", "2", "3", logo));
    rows.append(card("1", "2", "3", box.file(QStringLiteral("missing.png"))));
    rows.append(card("1", "2", "3"));
    VisitCardOptions options;
    // The layout gets its pictures through this function. QImage gives a null image for a path it
    // cannot load, so a missing file leaves the logo blank.
    options.loadPicture = [](const QString &path) { return QImage(path); };
    const report::ReportDocument doc = report::paginate(rptvisitcard2(options), &rows);
    const QList<const PageItem *> logos = doc.pages[0].findAll(QStringLiteral("Image1"));
    QCOMPARE(logos.size(), 3);
    QVERIFY(!logos[0]->image.isNull());
    // A pixel inside the picture is compared as well, since an image that is not null could still
    // have the wrong contents.
    QCOMPARE(logos[0]->image.pixelColor(2, 2), QColor(Qt::darkBlue));
    QVERIFY(logos[1]->image.isNull());
    QVERIFY(logos[2]->image.isNull());
}

QTEST_MAIN(tst_stickerLayouts)
#include "tst_stickerLayouts.moc"
