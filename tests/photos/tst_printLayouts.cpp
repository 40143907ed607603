// The photo print layouts as data: their widths, bands, picture boxes, guide lines and
// header; the day's date; and a page that never runs on to a second one.
#include "testutils.h"

#include "common/photoprint/PrintLayouts.h"
#include "common/report/Paginate.h"

using namespace photoprint;
using report::ControlKind;
using report::SizeMode;

// Checks the photo print layouts first as plain data and then as laid-out pages. A layout is built
// by name, its measures in twips (1440 to the inch) are compared with fixed tables, and the page
// cases send it through fitToOnePage, paginate and cutAtPrintableArea. That order matters: fitting
// changes the layout before pagination, while cutting works on the finished document. The process
// clock in the Sandbox supplies the date in the header.
class tst_printLayouts : public QObject {
    Q_OBJECT

private slots:
    void bands_data();
    void bands();
    void boxes_data();
    void boxes();
    void lines_data();
    void lines();
    void headerDateFromTheClock();
    void placeholder();
    void onePageAlways_data();
    void onePageAlways();
    void cutAtThePrintableArea();
};

namespace {

// Any name not matched here gives SixteenPhotos, so a misspelt row would quietly check that layout
// instead of failing.
report::ReportLayout layoutNamed(const QString &name)
{
    if (name == "SinglePhoto")
        return SinglePhoto();
    if (name == "SingleFourPhotos")
        return SingleFourPhotos();
    if (name == "SingleSixPhotos")
        return SingleSixPhotos();
    if (name == "SingleTwelvePhotos")
        return SingleTwelvePhotos();
    return SixteenPhotos();
}

}  // namespace

// Heights and widths are in twips: a print width of 9360 is 6.5 inches, which is what 1440 on each
// side leaves of a sheet 8.5 inches wide. The twelve and sixteen layouts are wider than that, at
// 9450 and 10050.
void tst_printLayouts::bands_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("printWidth");
    QTest::addColumn<int>("header");  // 0: none
    QTest::addColumn<int>("body");
    QTest::addColumn<int>("footer");
    QTest::addColumn<int>("boxes");
    QTest::newRow("single") << "SinglePhoto" << 9360 << 0 << 7740 << 0 << 1;
    QTest::newRow("four") << "SingleFourPhotos" << 9360 << 1080 << 11550 << 360 << 4;
    QTest::newRow("six") << "SingleSixPhotos" << 9360 << 1080 << 11745 << 360 << 6;
    QTest::newRow("twelve") << "SingleTwelvePhotos" << 9450 << 885 << 11685 << 360 << 12;
    QTest::newRow("sixteen") << "SixteenPhotos" << 10050 << 1080 << 11505 << 360 << 16;
}

void tst_printLayouts::bands()
{
    QFETCH(QString, layout);
    QFETCH(int, printWidth);
    QFETCH(int, header);
    QFETCH(int, body);
    QFETCH(int, footer);
    QFETCH(int, boxes);
    testing::Sandbox box;
    const report::ReportLayout l = layoutNamed(layout);
    QCOMPARE(l.printWidth, printWidth);
    // A hidden band counts as 0 whatever height it still carries, which is how the single layout
    // gets its 0 for header and footer.
    QCOMPARE(l.reportHeader.visible ? l.reportHeader.height : 0, header);
    QCOMPARE(l.detail.height, body);
    QCOMPARE(l.reportFooter.visible ? l.reportFooter.height : 0, footer);
    QVERIFY(l.reportFooter.controls.isEmpty());
    QCOMPARE(pictureBoxes(l).size(), boxes);
    for (const int margin : {l.page.leftMargin, l.page.topMargin, l.page.rightMargin, l.page.bottomMargin})
        QCOMPARE(margin, 1440);
}

// Rectangles are given as left, top, width and height in twips within the detail band. The sizes
// are not uniform even inside one layout: in the twelve, the sampled boxes are 2250, 2160 and 2340
// high, so rows can't be computed from one common height.
void tst_printLayouts::boxes_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("mode");
    const int zoom = int(SizeMode::Zoom);
    QTest::newRow("single") << "SinglePhoto" << "Image1" << QRect(180, 450, 8910, 7290) << zoom;
    QTest::newRow("four, first") << "SingleFourPhotos" << "Image1" << QRect(360, 900, 3780, 4320) << zoom;
    QTest::newRow("four, last") << "SingleFourPhotos" << "Image4" << QRect(4680, 6300, 3780, 4320) << zoom;
    QTest::newRow("six, third") << "SingleSixPhotos" << "Image3" << QRect(360, 4230, 3780, 2880) << zoom;
    QTest::newRow("six, last") << "SingleSixPhotos" << "Image6" << QRect(4680, 8010, 3780, 2880) << zoom;
    QTest::newRow("twelve, row 1") << "SingleTwelvePhotos" << "Image2" << QRect(3150, 180, 2340, 2250) << zoom;
    QTest::newRow("twelve, row 2") << "SingleTwelvePhotos" << "Image6" << QRect(6120, 2970, 2340, 2160) << zoom;
    QTest::newRow("twelve, row 4") << "SingleTwelvePhotos" << "Image10" << QRect(360, 8730, 2340, 2340) << zoom;
    QTest::newRow("sixteen, 7") << "SixteenPhotos" << "Image7" << QRect(4680, 2430, 1620, 1620) << zoom;
    QTest::newRow("sixteen, 16") << "SixteenPhotos" << "Image16" << QRect(6840, 6930, 1620, 1620) << zoom;
}

void tst_printLayouts::boxes()
{
    QFETCH(QString, layout);
    QFETCH(QString, box);
    QFETCH(QRect, rect);
    QFETCH(int, mode);
    testing::Sandbox sandbox;
    report::ReportLayout l = layoutNamed(layout);
    const report::Control *c = l.detail.control(box);
    // The pointer is followed in the next lines, so a box name that is not in the band has to stop
    // the case here.
    QVERIFY(c);
    QCOMPARE(c->kind, ControlKind::Picture);
    QCOMPARE(c->rect, rect);
    QCOMPARE(int(c->sizeMode), mode);
    QCOMPARE(c->pictureAlignment, Qt::Alignment(Qt::AlignCenter));
}

// The guide lines run in the gaps between boxes. In the layout of four, the first box ends at 360
// + 3780 = 4140 and the next column starts at 4680, so the vertical line at 4410 has 270 twips on
// either side. A box moved in the table above may need its line moved too.
void tst_printLayouts::lines_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QLine>("line");
    QTest::newRow("four, vertical") << "SingleFourPhotos" << QLine(4410, 360, 4410, 11070);
    QTest::newRow("four, horizontal") << "SingleFourPhotos" << QLine(90, 5760, 8730, 5760);
    QTest::newRow("six, horizontal") << "SingleSixPhotos" << QLine(90, 7740, 8730, 7740);
    QTest::newRow("twelve, vertical") << "SingleTwelvePhotos" << QLine(5760, 90, 5760, 11520);
    QTest::newRow("sixteen, horizontal") << "SixteenPhotos" << QLine(90, 9090, 8730, 9090);
    QTest::newRow("sixteen, vertical") << "SixteenPhotos" << QLine(6570, 90, 6570, 9090);
}

// Looks for a line with exactly these end points, in this direction, among the controls of the
// detail band. One whose pen draws nothing does not count.
void tst_printLayouts::lines()
{
    QFETCH(QString, layout);
    QFETCH(QLine, line);
    testing::Sandbox sandbox;
    const report::ReportLayout l = layoutNamed(layout);
    bool found = false;
    for (const report::Control &c : l.detail.controls)
        found = found || (c.kind == ControlKind::Line && c.line == line && !c.pen.isNone());
    QVERIFY(found);
}

// Paginates the layouts that have a header under two different clocks. 5 March shows the padded
// day, and 16 December can't be read with day and month swapped.
void tst_printLayouts::headerDateFromTheClock()
{
    testing::Sandbox box;
    box.process.clock = QDateTime(QDate(2004, 3, 5), QTime(10, 0));
    QCOMPARE(headerDate(QDate(2004, 3, 5)), QStringLiteral("Mar-05-2004"));
    for (const QString name : {"SingleFourPhotos", "SingleSixPhotos", "SingleTwelvePhotos", "SixteenPhotos"}) {
        const report::ReportDocument page = report::paginate(layoutNamed(name), nullptr);
        // The date control is spelled with a capital in the layout of sixteen, and the lookup uses
        // each layout's own spelling.
        const QString dateName = name == "SixteenPhotos" ? "Lbldt" : "lbldt";
        const report::PageItem *date = page.pages[0].find(dateName);
        QVERIFY2(date, qPrintable(name));
        QCOMPARE(date->text, QStringLiteral("Mar-05-2004"));
        QCOMPARE(page.pages[0].find("Label17")->text, QStringLiteral("Olvane Photographs"));
        QCOMPARE(page.pages[0].find("Label18")->text, QStringLiteral("Photos"));
    }
    box.process.clock = QDateTime(QDate(2026, 12, 16), QTime(9, 30));
    // Built again after the clock has moved, so a date kept from the first round would show up
    // here.
    const report::ReportDocument later = report::paginate(SixteenPhotos(), nullptr);
    QCOMPARE(later.pages[0].find("Lbldt")->text, QStringLiteral("Dec-16-2026"));
}

// The stored picture fills the box of the single layout only, as far as compared here: the first
// box of the four starts with a null image.
void tst_printLayouts::placeholder()
{
    testing::Sandbox box;
    const QImage stored = placeholderPicture();
    QCOMPARE(stored.size(), QSize(1200, 888));
    QVERIFY(!stored.hasAlphaChannel());
    QCOMPARE(SinglePhoto().detail.control("Image1")->image.size(), QSize(1200, 888));
    QVERIFY(SingleFourPhotos().detail.control("Image1")->image.isNull());
}

// Five layouts in three settings give 15 rows. Margins of 4320 twips are 3 inches on every side,
// which leaves far less room than the bands need and so forces the fitting to act.
void tst_printLayouts::onePageAlways_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("margins");  // twips on every side
    for (const char *name : {"SinglePhoto", "SingleFourPhotos", "SingleSixPhotos", "SingleTwelvePhotos", "SixteenPhotos"}) {
        QTest::newRow(qPrintable(QString(name) + ", portrait")) << name << false << 1440;
        QTest::newRow(qPrintable(QString(name) + ", landscape")) << name << true << 1440;
        QTest::newRow(qPrintable(QString(name) + ", wide margins")) << name << false << 4320;
    }
}

// Orientation and margins must be in place before fitToOnePage, which needs them to know the room
// on the page. The single page is checked before cutting, so it is the fitting that has to achieve
// it.
void tst_printLayouts::onePageAlways()
{
    QFETCH(QString, layout);
    QFETCH(bool, landscape);
    QFETCH(int, margins);
    testing::Sandbox box;
    report::ReportLayout l = layoutNamed(layout);
    l.page.orientation = landscape ? report::Orientation::Landscape : report::Orientation::Portrait;
    l.page.leftMargin = l.page.topMargin = l.page.rightMargin = l.page.bottomMargin = margins;
    fitToOnePage(l);
    report::ReportDocument document = report::paginate(l, nullptr);
    QCOMPARE(document.pageCount(), 1);
    cutAtPrintableArea(document);
    // An item passes if it lies wholly inside the printable area, or if it has a clip that does. A
    // null clip means the item was not cut, so its own rectangle then has to fit.
    const QRect printable = document.page.bodyRect();
    for (const report::PageItem &item : document.pages[0].items)
        QVERIFY2(printable.contains(item.rect) || (!item.clip.isNull() && printable.contains(item.clip)),
                 qPrintable(item.name));
}

// Shows that what is too large is clipped and not scaled down: rectangles keep their size, and
// only the clip is limited to the printable area.
void tst_printLayouts::cutAtThePrintableArea()
{
    testing::Sandbox box;
    // The header rule runs to 9630 twips, past the 9360 between the margins.
    report::ReportLayout four = SingleFourPhotos();
    fitToOnePage(four);
    report::ReportDocument document = report::paginate(four, nullptr);
    cutAtPrintableArea(document);
    const report::PageItem *rule = document.pages[0].find("Line1");
    QVERIFY(rule);
    // The rule reaches 270 twips too far, so its clip must end exactly at the right edge of the
    // body.
    QCOMPARE(rule->clip.right(), document.page.bodyRect().right());
    // A "Full" picture of 12960 × 8640 twips on an upright page.
    report::ReportLayout single = SinglePhoto();
    // This is 9 by 6 inches, wider than the 9360 twips between the margins. It is set before
    // fitting, so that the enlarged box is what gets fitted and paginated.
    single.detail.control("Image1")->rect.setSize(QSize(12960, 8640));
    fitToOnePage(single);
    document = report::paginate(single, nullptr);
    QCOMPARE(document.pageCount(), 1);
    cutAtPrintableArea(document);
    const report::PageItem *picture = document.pages[0].find("Image1");
    QVERIFY(picture);
    QCOMPARE(picture->rect.size(), QSize(12960, 8640));
    // The clip is the plain intersection of picture and printable area, so the part that does fit
    // is kept whole.
    QCOMPARE(picture->clip, picture->rect & document.page.bodyRect());
}

QTEST_MAIN(tst_printLayouts)
#include "tst_printLayouts.moc"
