// The renderers of laid-out pages: PDF read back, HTML and RTF with their texts in
// order, page pictures, picture placement and files that cannot be written.

#include "common/report/HtmlRenderer.h"
#include "common/report/Paginate.h"
#include "common/report/PainterRenderer.h"
#include "common/report/ReportFiles.h"
#include "common/report/ReportText.h"
#include "common/report/RtfRenderer.h"
#include "common/richtext/RtfReader.h"
#include "testutils.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#ifdef OLVANE_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

using namespace report;

// Lets QTest carry a Control in a data column: rtfKeepsLinesAndBoxes_data adds a column of that
// type and rtfKeepsLinesAndBoxes fetches it. The macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(report::Control)

namespace {

// A list of names and amounts over several pages, with a header, a page footer, a
// rule, a box and a picture.
ReportDocument sampleReport(int rows, Orientation orientation = Orientation::Portrait)
{
    // Measures are in twips, 1440 to the inch. Many tests below rest on the exact heights and
    // positions set here, so a change to a height moves rows to other pages and alters page
    // counts, pixel positions and point values.
    ReportLayout layout;
    layout.title = QStringLiteral("Folder Details Report");
    layout.page.orientation = orientation;
    layout.reportHeader.height = 900;
    // One solid colour, so that pngPageShowsItems can test a single pixel of the logo.
    QImage logo(30, 30, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    // Positions count from the section's top left corner, inside the margins. The rule is 9360
    // twips long, the whole width between the margins of portrait Letter paper: 12240 - 2 * 1440.
    layout.reportHeader.controls
        << Control::label(QStringLiteral("Title"), QRect(0, 0, 5000, 450), QStringLiteral("Report - Folder Details"),
                          font(QStringLiteral("Times New Roman"), 16, true))
        << Control::picture(QStringLiteral("Logo"), QRect(8000, 0, 900, 900), logo)
        << Control::lineControl(QStringLiteral("Rule"), QLine(0, 800, 9360, 800), Pen{Qt::black, 3, Qt::SolidLine});
    layout.pageFooter.height = 300;
    layout.pageFooter.controls << Control::pageField(QStringLiteral("Page"), QRect(0, 0, 3000, 300), SpecialField::PageNofM);
    // The row height decides how many rows a page takes; pdfHasEveryPage_data shows the sum.
    layout.detail.height = 400;
    layout.detail.controls
        << Control::field(QStringLiteral("Name"), QRect(0, 0, 4000, 400), QStringLiteral("Name"), font(QStringLiteral("Arial"), 10))
        << Control::field(QStringLiteral("Size"), QRect(4000, 0, 2000, 400), QStringLiteral("Size"), font(QStringLiteral("Arial"), 10))
        << Control::box(QStringLiteral("Mark"), QRect(6500, 50, 300, 300), Pen(), QColor(Qt::black));
    // Right alignment is what makes the RTF writer set a right tab, which rtfHoldsTextsInOrder
    // looks for.
    layout.detail.control(QStringLiteral("Size"))->alignment = Qt::AlignRight | Qt::AlignTop;

    // Row i is named with three digits and has a size of three times i, so row 1 reads
    // "File001.txt" and "3 Kb", and row 70 "File070.txt" and "210 Kb".
    RecordList data;
    for (int i = 1; i <= rows; ++i)
        data.append({{QStringLiteral("Name"), QStringLiteral("File%1.txt").arg(i, 3, 10, QLatin1Char('0'))},
                     {QStringLiteral("Size"), QStringLiteral("%1 Kb").arg(i * 3)}});
    RunOptions options;
    // A fixed time keeps the report the same on every run.
    options.now = QDateTime(QDate(2026, 12, 16), QTime(9, 30));
    // The records and the layout end with this function, so the returned document has to hold its
    // texts and pictures itself.
    return paginate(layout, &data, options);
}

// Where each text stands in the output; -1 for a text that is missing.
QList<qsizetype> positionsOf(const QByteArray &output, const QStringList &texts)
{
    QList<qsizetype> out;
    // The search moves on behind the start of each text found, so a text that stands in the output
    // only before its predecessor comes back as -1. A missing text leaves the start where it was,
    // and the later ones are still looked for.
    qsizetype from = 0;
    for (const QString &t : texts) {
        const qsizetype at = output.indexOf(t.toUtf8(), from);
        out << at;
        if (at >= 0)
            from = at + 1;
    }
    return out;
}

// Joins the texts page after page, giving the order that the HTML and RTF tests demand of the
// output through positionsOf.
QStringList allTexts(const ReportDocument &doc)
{
    QStringList out;
    for (const ReportPage &page : doc.pages)
        out << page.texts();
    return out;
}

// Counts the page objects in the raw bytes, so that the page count is tested even without Poppler.
// The look-ahead keeps "/Type /Pages", the node of the page tree, out of the count. Latin-1 turns
// each byte into one character, so binary data cannot upset the conversion.
int countPdfPages(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int n = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++n;
    return n;
}

// A layout of one detail row holding one control.
ReportDocument oneControlReport(const Control &control, int detailHeight = 3000)
{
    ReportLayout layout;
    // The default of 3000 twips holds each control of rtfKeepsLinesAndBoxes_data on one page; the
    // tallest reaches 2000.
    layout.detail.height = detailHeight;
    layout.detail.controls << control;
    RecordList data;
    // One record makes one detail row. Its value "framed" shows up only if the control is bound to
    // Name.
    data.append({{QStringLiteral("Name"), QStringLiteral("framed")}});
    return paginate(layout, &data);
}

// The drawing shapes of an RTF file, each as "page N at left,top,right,bottom" and its
// properties in the order written.
QStringList rtfShapes(const QByteArray &rtf)
{
    // Groups 1 to 4 take the edges and group 5 the whole run of properties. Between them, [^{]*
    // skips the control words up to the first property. Only properties with whole numbers as
    // values fit, and the two closing braces must follow at once; a shape with anything else
    // inside is not listed.
    static const QRegularExpression shape(
        QStringLiteral(R"(\{\\shp\{\\\*\\shpinst\\shpleft(-?\d+)\\shptop(-?\d+)\\shpright(-?\d+)\\shpbottom(-?\d+))")
        + QStringLiteral(R"([^{]*((?:\{\\sp\{\\sn [A-Za-z]+\}\{\\sv -?\d+\}\})*)\}\})"));
    static const QRegularExpression property(QStringLiteral(R"(\{\\sp\{\\sn ([A-Za-z]+)\}\{\\sv (-?\d+)\}\})"));
    const QString text = QString::fromLatin1(rtf);
    QStringList out;
    for (auto it = shape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The writer marks each page but the first with \pagebb, so the number of marks before the
        // shape, plus one, is its page.
        const int page = int(text.left(m.capturedStart()).count(QStringLiteral("\\pagebb"))) + 1;
        QString line = QStringLiteral("page %1 at %2,%3,%4,%5")
                           .arg(page)
                           .arg(m.captured(1), m.captured(2), m.captured(3), m.captured(4));
        for (auto p = property.globalMatch(m.captured(5)); p.hasNext();) {
            const QRegularExpressionMatch pm = p.next();
            // This property is left out to keep the expected lines short; rtfKeepsLinesAndBoxes
            // counts it separately.
            if (pm.captured(1) != QLatin1String("fBehindDocument"))
                line += QStringLiteral(" %1=%2").arg(pm.captured(1), pm.captured(2));
        }
        out << line;
    }
    return out;
}

}  // namespace

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data fills a
// table first, and the slot of the same name without the ending then runs once for each row. A new
// test must be declared under the private slots to be run at all. Most tests build a document with
// sampleReport or a small layout of their own, write it in one format and look for its content in
// the result.
class tst_reportRender : public QObject {
    Q_OBJECT
private slots:
    void pdfHasEveryPage_data();
    void pdfHasEveryPage();
    void pdfTextReadsBack();
    void htmlHoldsTextsInOrder();
    void htmlEscapesAndPlacesItems();
    void htmlDrawsShapesAtTrueSize();
    void htmlNamesFontsWithTheirKind_data();
    void htmlNamesFontsWithTheirKind();
    void rtfHoldsTextsInOrder();
    void rtfKeepsLinesAndBoxes_data();
    void rtfKeepsLinesAndBoxes();
    void rtfKeepsWhatShowsOfADividedBox();
    void rtfReadsBackAsText();
    void rtfEscapesBeyondAscii();
    void pngPageShowsItems();
    void pictureTargets_data();
    void pictureTargets();
    void failedWriteKeepsOldFile();
};

// The page counts follow from sampleReport. Portrait Letter has 15840 - 2 * 1440 = 12960 twips
// between the margins, less 300 for the page footer. The report header takes 900 more on the first
// page, which leaves room for 29 rows of 400, and later pages take 31.
void tst_reportRender::pdfHasEveryPage_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("pages");

    QTest::newRow("one page") << 5 << int(Orientation::Portrait) << 1;
    // 29 + 31 + 10 rows.
    QTest::newRow("three pages") << 70 << int(Orientation::Portrait) << 3;
    // Turned paper has 12240 - 2880 - 300 = 9060 twips for the body: 20 rows below the header,
    // then 22 a page, so 20 + 22 + 22 + 6.
    QTest::newRow("landscape") << 70 << int(Orientation::Landscape) << 4;
}

// Holds the paginator's own page count, the page objects in the written bytes and, where Poppler
// is built in, the pages a PDF reader sees against the same number.
void tst_reportRender::pdfHasEveryPage()
{
    testing::Sandbox sandbox;
    QFETCH(int, rows);
    QFETCH(int, orientation);
    QFETCH(int, pages);

    // The orientation travels through the table as an int, so the enum needs no metatype of its
    // own.
    const ReportDocument doc = sampleReport(rows, static_cast<Orientation>(orientation));
    QCOMPARE(doc.pageCount(), pages);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QString error;
    QVERIFY2(writeReportFile(doc, FileFormat::Pdf, path, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(countPdfPages(pdf), pages);
#ifdef OLVANE_HAVE_POPPLER
    std::unique_ptr<Poppler::Document> read = Poppler::Document::loadFromData(pdf);
    QVERIFY(read);
    QCOMPARE(read->numPages(), pages);
    const QSizeF points = read->page(0)->pageSizeF();
    // Letter is 8.5 x 11 inches at 72 points an inch: 612 x 792, with the sides swapped for
    // landscape. The check below leaves less than a point for rounding.
    const QSizeF expected = orientation == int(Orientation::Landscape) ? QSizeF(792, 612) : QSizeF(612, 792);
    QVERIFY2(qAbs(points.width() - expected.width()) < 1 && qAbs(points.height() - expected.height()) < 1,
             qPrintable(QStringLiteral("%1 x %2").arg(points.width()).arg(points.height())));
#endif
}

void tst_reportRender::pdfTextReadsBack()
{
#ifndef OLVANE_HAVE_POPPLER
    // QSKIP leaves the test and reports it as skipped, so a build without Poppler does not count
    // it as passed.
    QSKIP("Poppler is not there to read the PDF back");
#else
    testing::Sandbox sandbox;
    const ReportDocument doc = sampleReport(70);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QVERIFY(writeReportFile(doc, FileFormat::Pdf, path));
    std::unique_ptr<Poppler::Document> read = Poppler::Document::load(path);
    QVERIFY(read);
    for (int p = 0; p < doc.pageCount(); ++p) {
        // An empty rectangle asks Poppler for the text of the whole page.
        const QString text = read->page(p)->text(QRectF());
        for (const QString &t : doc.pages.at(p).texts())
            QVERIFY2(text.contains(t), qPrintable(QStringLiteral("page %1 lacks \"%2\"").arg(p + 1).arg(t)));
    }
    // Poppler counts pages from 0, so page(2) is the third page, where the 70th row falls. The
    // last check shows that rows are not repeated on the first page.
    QVERIFY(read->page(0)->text(QRectF()).contains(QLatin1String("Report - Folder Details")));
    QVERIFY(read->page(2)->text(QRectF()).contains(QLatin1String("File070.txt")));
    QVERIFY(!read->page(0)->text(QRectF()).contains(QLatin1String("File070.txt")));
    // The first name stands below the title, near the top left of the paper.
    bool found = false;
    for (const std::unique_ptr<Poppler::TextBox> &box : read->page(0)->textList()) {
        if (box->text() == QLatin1String("File001.txt")) {
            found = true;
            // The left margin of 1440 twips is 72 points, at 20 twips a point. One point of slack
            // is left before it and 8 behind it, for the space around the glyphs.
            QVERIFY(box->boundingBox().left() >= 72 - 1 && box->boundingBox().left() < 80);
            // The first row starts below the margin and the 900 twips of header: 2340 / 20 = 117
            // points, with one point of slack.
            QVERIFY(box->boundingBox().top() >= (1440 + 900) / 20.0 - 1);
        }
    }
    QVERIFY(found);
#endif
}

void tst_reportRender::htmlHoldsTextsInOrder()
{
    testing::Sandbox sandbox;
    const ReportDocument doc = sampleReport(70);
    const QByteArray html = toHtml(doc);
    const QStringList texts = allTexts(doc);
    const QList<qsizetype> at = positionsOf(html, texts);
    for (int i = 0; i < texts.size(); ++i)
        QVERIFY2(at.at(i) >= 0, qPrintable(texts.at(i)));
    // One box for each page, also when a page would hold little or nothing.
    QCOMPARE(html.count("<div class=\"page\""), doc.pageCount());
    QVERIFY(html.contains("page-break-after: always"));
    QVERIFY(html.contains("<title>Folder Details Report</title>"));
    QVERIFY(html.contains("Page 3 of 3"));
    // The page boxes come in order and each holds its own rows.
    const qsizetype page2 = html.indexOf("id=\"page2\"");
    // If the second page box were missing, page2 would be -1 and this check would fail as well.
    QVERIFY(html.indexOf("File001.txt") < page2);
    QVERIFY(html.indexOf("File070.txt") > html.indexOf("id=\"page3\""));
}

void tst_reportRender::htmlEscapesAndPlacesItems()
{
    testing::Sandbox sandbox;
    // A layout of its own, since the test needs marks that HTML has to escape and two controls of
    // unequal height side by side.
    ReportLayout layout;
    layout.detail.height = 600;
    layout.detail.controls << Control::field(QStringLiteral("Name"), QRect(200, 100, 3000, 300), QStringLiteral("Name"),
                                             font(QStringLiteral("Arial"), 10, true))
                           << Control::richText(QStringLiteral("Note"), QRect(3500, 0, 3000, 600),
                                                QStringLiteral("<p>Rich <b>note</b></p>"));
    RecordList data;
    data.append({{QStringLiteral("Name"), QStringLiteral("Tom & <Jerry>")}});
    const QByteArray html = toHtml(paginate(layout, &data));
    // The ampersand has to be escaped before the angle brackets, or not twice at least: escaping
    // it last would turn "&lt;" into "&amp;lt;" and this text would not be found.
    QVERIFY(html.contains("Tom &amp; &lt;Jerry&gt;"));
    QVERIFY(!html.contains("<Jerry>"));
    // The field shares its line with the note, 100 twips (5pt) below the note's top.
    QVERIFY(html.contains("<div style=\"margin-top:5.00pt\"><div class=\"t\" style=\"height:15.00pt;"));
    // The renderer names the family the system really draws with, so the expected name is asked of
    // QFontInfo. With "Arial" written here the test would fail on a system that puts another face
    // in its place.
    QVERIFY(html.contains(QStringLiteral("font-family:'%1', sans-serif;font-size:10.00pt;color:#000000;font-weight:bold;")
                              .arg(QFontInfo(QFont(QStringLiteral("Arial"))).family())
                              .toUtf8()));
    // The bold word of the rich text gets a span of its own, which ends right behind it.
    QVERIFY(html.contains("note</span>"));
}

// The first two names contain the word "Serif" and still have to come out as sans-serif, so a
// plain search for that word is not enough to tell the kind.
void tst_reportRender::htmlNamesFontsWithTheirKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("generic");
    QTest::newRow("a name of another system") << "MS Sans Serif" << "sans-serif";
    QTest::newRow("no font at all") << "Sans Serif" << "sans-serif";
    QTest::newRow("a serif face") << "Times New Roman" << "serif";
    QTest::newRow("a typewriter face") << "Courier New" << "monospace";
}

// Every font of the page, a field's and a span's of rich text alike, is named by the
// family this system draws it with, then by its kind, so that a browser without that
// family takes a face of the same kind.
void tst_reportRender::htmlNamesFontsWithTheirKind()
{
    QFETCH(QString, name);
    QFETCH(QString, generic);
    testing::Sandbox sandbox;
    ReportLayout layout;
    layout.detail.height = 600;
    layout.detail.controls << Control::field(QStringLiteral("Name"), QRect(0, 0, 3000, 300), QStringLiteral("Name"),
                                             font(name, 10))
                           << Control::richText(QStringLiteral("Note"), QRect(3500, 0, 3000, 600),
                                                QStringLiteral("<p>plain <span style=\"font-family:'%1'\">named</span></p>")
                                                    .arg(name));
    RecordList data;
    data.append({{QStringLiteral("Name"), QStringLiteral("Ann")}});
    const QString html = QString::fromUtf8(toHtml(paginate(layout, &data)));
    const QString named = QStringLiteral("font-family:'%1', %2;").arg(QFontInfo(QFont(name)).family(), generic);
    // Once for the field and once for the named span of the rich text.
    QVERIFY2(html.count(named) >= 2, qPrintable(named));
    // Takes the value up to the semicolon or the closing quote of the style attribute. The loop
    // then also covers fonts the test did not name, such as that of the word "plain".
    static const QRegularExpression family(QStringLiteral("font-family:([^;\"]*)"));
    for (auto it = family.globalMatch(html); it.hasNext();) {
        const QString value = it.next().captured(1);
        QVERIFY2(value.endsWith(QLatin1String(", serif")) || value.endsWith(QLatin1String(", sans-serif"))
                     || value.endsWith(QLatin1String(", monospace")),
                 qPrintable(value));
    }
}

void tst_reportRender::htmlDrawsShapesAtTrueSize()
{
    testing::Sandbox sandbox;
    // Three rows stay on one page, which makes the number of drawings easy to tell.
    const ReportDocument doc = sampleReport(3);
    const QString html = QString::fromUtf8(toHtml(doc));
    // Each drawing is the page's size in points, and its view box counts in points too,
    // so a point of the drawing is a point on the page (not a pixel).
    static const QRegularExpression svg(QStringLiteral(R"(<svg ([^>]*)>)"));
    // The anchors allow these three attributes and no others, in this order.
    static const QRegularExpression sized(
        QStringLiteral(R"re(^width="([0-9.]+)pt" height="([0-9.]+)pt" viewBox="0 0 ([0-9.]+) ([0-9.]+)"$)re"));
    int drawings = 0;
    for (auto it = svg.globalMatch(html); it.hasNext(); ++drawings) {
        const QString attributes = it.next().captured(1);
        const QRegularExpressionMatch m = sized.match(attributes);
        QVERIFY2(m.hasMatch(), qPrintable(attributes));
        QCOMPARE(m.captured(1).toDouble(), 612.0);  // Letter
        QCOMPARE(m.captured(2).toDouble(), 792.0);
        QCOMPARE(m.captured(3).toDouble(), m.captured(1).toDouble());
        QCOMPARE(m.captured(4).toDouble(), m.captured(2).toDouble());
    }
    // Also keeps the loop above from passing when it finds no drawing at all.
    QCOMPARE(drawings, 1 + 3);  // the rule and a mark for each row
    // The rule: 1440 + 800 twips down (112pt), from the left margin (72pt) to 72 + 468pt.
    QVERIFY(html.contains(QStringLiteral("<line x1=\"72\" y1=\"112\" x2=\"540\" y2=\"112\"")));
}

void tst_reportRender::rtfHoldsTextsInOrder()
{
    testing::Sandbox sandbox;
    const ReportDocument doc = sampleReport(70);
    const QByteArray rtf = toRtf(doc);
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi"));
    QVERIFY(rtf.trimmed().endsWith('}'));
    // Each group must be closed. The plain count works because the sample's texts hold no braces,
    // which would be written escaped but counted all the same.
    QCOMPARE(rtf.count('{'), rtf.count('}'));
    // Letter in twips: 612 x 792 points times 20 gives 12240 x 15840.
    QVERIFY(rtf.contains("\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440"));
    const QStringList texts = allTexts(doc);
    const QList<qsizetype> at = positionsOf(rtf, texts);
    for (int i = 0; i < texts.size(); ++i)
        QVERIFY2(at.at(i) >= 0, qPrintable(texts.at(i)));
    // A page break before each page but the first.
    QCOMPARE(rtf.count("\\pagebb"), doc.pageCount() - 1);
    // The first break has to come behind the footer of page 1 and before row 36, which stands on
    // page 2 with rows 30 to 60.
    QVERIFY(rtf.indexOf("\\pagebb") > rtf.indexOf("Page 1 of 3"));
    QVERIFY(rtf.indexOf("\\pagebb") < rtf.indexOf("File036.txt"));
    // The picture goes along as PNG; the right-aligned sizes sit at a right tab.
    QVERIFY(rtf.contains("{\\pict\\pngblip"));
    // The tab stands at the right edge of the Size column, 4000 + 2000 twips from the left margin.
    QVERIFY(rtf.contains("\\tqr\\tx6000"));
}

// Each row pairs a control with the lines that rtfShapes must give for it. Properties are compared
// in the order written, so a writer that only reorders them fails here too. Colours are one
// number, red + 256 * green + 65536 * blue: pure red is 255, pure blue 16711680 and a green of 128
// is 32768. The line width is 9525 for each unit of pen width.
void tst_reportRender::rtfKeepsLinesAndBoxes_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<QStringList>("shapes");
    // Controls stand in the detail, 1440 twips from the page's top and left.
    QTest::newRow("line across")
        << Control::lineControl(QStringLiteral("L"), QLine(0, 100, 3000, 100), Pen{Qt::red, 1, Qt::SolidLine})
        << QStringList{"page 1 at 1440,1540,4440,1540 shapeType=20 fFlipH=0 lineColor=255 lineWidth=9525 fFilled=0"};
    // A shape's edges are always given as left, top, right, bottom, which loses the direction of
    // the line. Unflipped it runs from top left to bottom right, so a rising line needs fFlipH=1.
    QTest::newRow("line rising to the right")
        << Control::lineControl(QStringLiteral("L"), QLine(0, 600, 3000, 0), Pen{Qt::black, 1, Qt::SolidLine})
        << QStringList{"page 1 at 1440,1440,4440,2040 shapeType=20 fFlipH=1 lineColor=0 lineWidth=9525 fFilled=0"};
    // Drawn from its lower right end to its upper left one, the line still falls to the right. The
    // flip depends on the slope and not on which end comes first.
    QTest::newRow("line falling to the right")
        << Control::lineControl(QStringLiteral("L"), QLine(3000, 600, 0, 0), Pen{Qt::black, 1, Qt::SolidLine})
        << QStringList{"page 1 at 1440,1440,4440,2040 shapeType=20 fFlipH=0 lineColor=0 lineWidth=9525 fFilled=0"};
    // An upright line gives a shape without width: left and right are both 1440.
    QTest::newRow("thick dashed line")
        << Control::lineControl(QStringLiteral("L"), QLine(0, 0, 0, 2000), Pen{Qt::blue, 2, Qt::DashLine})
        << QStringList{"page 1 at 1440,1440,1440,3440 shapeType=20 fFlipH=0 lineColor=16711680 lineWidth=19050 "
                       "lineDashing=1 fFilled=0"};
    // A pen of width 0 draws nothing, and a line has nothing else to show, so no shape is written.
    QTest::newRow("line without a pen")
        << Control::lineControl(QStringLiteral("L"), QLine(0, 0, 3000, 0), Pen{Qt::black, 0}) << QStringList();
    // The right edge is left plus width, 1440 + 100 + 2000 = 3540. QRect::right() is one less than
    // that and would give 3539.
    QTest::newRow("filled box")
        << Control::box(QStringLiteral("B"), QRect(100, 100, 2000, 1000), Pen(), QColor(0, 0, 255))
        << QStringList{"page 1 at 1540,1540,3540,2540 shapeType=1 lineColor=0 lineWidth=9525 fFilled=1 "
                       "fillColor=16711680"};
    // Unlike a line, a box without a pen keeps its shape for the sake of the fill; fLine=0 turns
    // the outline off.
    QTest::newRow("box without a line")
        << Control::box(QStringLiteral("B"), QRect(100, 100, 2000, 1000), Pen{Qt::black, 0}, QColor(0, 128, 0))
        << QStringList{"page 1 at 1540,1540,3540,2540 shapeType=1 fLine=0 fFilled=1 fillColor=32768"};
    // The rounding is written as a share of the box's side in units of 21600: 200 / 1000 * 21600 =
    // 4320. An invalid QColor means no fill.
    QTest::newRow("rounded empty box")
        << Control::box(QStringLiteral("B"), QRect(100, 100, 2000, 1000), Pen(), QColor(), 200)
        << QStringList{"page 1 at 1540,1540,3540,2540 shapeType=2 adjustValue=4320 lineColor=0 lineWidth=9525 "
                       "fFilled=0"};
    // Text alone must not produce a shape. This is also the row whose text is read back at the end
    // of the test.
    QTest::newRow("plain text")
        << Control::field(QStringLiteral("Name"), QRect(200, 100, 3000, 300), QStringLiteral("Name")) << QStringList();
}

void tst_reportRender::rtfKeepsLinesAndBoxes()
{
    QFETCH(Control, control);
    QFETCH(QStringList, shapes);
    testing::Sandbox sandbox;
    const QByteArray rtf = toRtf(oneControlReport(control));
    QCOMPARE(rtfShapes(rtf), shapes);
    QCOMPARE(rtf.count('{'), rtf.count('}'));
    // Shapes stand behind the text and take no room from it.
    QCOMPARE(rtf.count("\\shpwr3"), shapes.size());
    QCOMPARE(rtf.count("\\shpfblwtxt1"), shapes.size());
    // Here the property that rtfShapes leaves out is checked. The three counts also show a shape
    // that its pattern failed to match, above all in the rows that expect none.
    QCOMPARE(rtf.count("{\\sp{\\sn fBehindDocument}{\\sv 1}}"), shapes.size());
    // The text still reads back.
    QTextDocument read;
    QVERIFY(richtext::RtfReader().read(rtf, &read));
    // Lines and boxes print no text, so there is nothing to look for in their files.
    if (control.kind == ControlKind::Text)
        QVERIFY(read.toPlainText().contains(QStringLiteral("framed")));
}

void tst_reportRender::rtfKeepsWhatShowsOfADividedBox()
{
    testing::Sandbox sandbox;
    ReportLayout layout;
    // The footer leaves 12960 - 360 = 12600 twips for the detail, so a row of 20000 cannot fit on
    // one page and has to be divided.
    layout.pageFooter.height = 360;
    layout.detail.height = 20000;
    layout.detail.controls << Control::box(QStringLiteral("Frame"), QRect(0, 0, 4000, 20000), Pen(), QColor(Qt::red))
                           << Control::label(QStringLiteral("Low"), QRect(100, 19000, 3000, 300), QStringLiteral("low"));
    RecordList data;
    // No control is bound to this field; the record is there to make one detail row.
    data.append({{QStringLiteral("x"), 1}});
    const ReportDocument doc = paginate(layout, &data);
    QCOMPARE(doc.pageCount(), 2);

    // 12600 twips of the box on the first page, down to 14040; the other 7400 on the
    // second, down to 8840. No edge is drawn where the page cuts the box.
    const QString edge = QStringLiteral(" shapeType=20 fFlipH=0 lineColor=0 lineWidth=9525 fFilled=0");
    const QString fill = QStringLiteral(" shapeType=1 fLine=0 fFilled=1 fillColor=255");
    // The fill comes first so that the edges lie over it. The parentheses around the list are
    // needed because the macro would take the commas inside the braces as separators of its
    // arguments.
    QCOMPARE(rtfShapes(toRtf(doc)), (QStringList{
        "page 1 at 1440,1440,5440,14040" + fill,
        "page 1 at 1440,1440,5440,1440" + edge,
        "page 1 at 1440,1440,1440,14040" + edge,
        "page 1 at 5440,1440,5440,14040" + edge,
        "page 2 at 1440,1440,5440,8840" + fill,
        "page 2 at 1440,8840,5440,8840" + edge,
        "page 2 at 1440,1440,1440,8840" + edge,
        "page 2 at 5440,1440,5440,8840" + edge,
    }));
}

// Reads the file with the project's own RtfReader and asks for the same order of texts as
// rtfHoldsTextsInOrder, this time in the text as a reader sees it, free of control words.
void tst_reportRender::rtfReadsBackAsText()
{
    testing::Sandbox sandbox;
    const ReportDocument doc = sampleReport(70);
    QTextDocument read;
    QVERIFY(richtext::RtfReader().read(toRtf(doc), &read));
    const QByteArray plain = read.toPlainText().toUtf8();
    const QStringList texts = allTexts(doc);
    const QList<qsizetype> at = positionsOf(plain, texts);
    for (int i = 0; i < texts.size(); ++i)
        QVERIFY2(at.at(i) >= 0, qPrintable(texts.at(i)));
    // Name and size of a row share its line, as on the page.
    QVERIFY(read.toPlainText().contains(QRegularExpression(QStringLiteral("File001\\.txt\\s+3 Kb"))));
}

void tst_reportRender::rtfEscapesBeyondAscii()
{
    testing::Sandbox sandbox;
    ReportLayout layout;
    layout.detail.height = 300;
    layout.detail.controls << Control::field(QStringLiteral("Name"), QRect(0, 0, 4000, 300), QStringLiteral("Name"));
    RecordList data;
    data.append({{QStringLiteral("Name"), QStringLiteral("Zoë {x} \\ Ωmega")}});
    const QByteArray rtf = toRtf(paginate(layout, &data));
    QVERIFY(rtf.contains("Zo\\u235\\'eb \\{x\\} \\\\ \\u937?mega"));
    QTextDocument read;
    QVERIFY(richtext::RtfReader().read(rtf, &read));
    QVERIFY(read.toPlainText().contains(QStringLiteral("Zoë {x} \\ Ωmega")));
}

void tst_reportRender::pngPageShowsItems()
{
    testing::Sandbox sandbox;
    // The header and three rows take 900 + 3 * 400 = 2100 twips, so the document has a single
    // page.
    const ReportDocument doc = sampleReport(3);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.png"));
    QVERIFY(writeReportFile(doc, FileFormat::Png, path));
    const QImage page(path);
    QCOMPARE(page.size(), QSize(1275, 1650));  // Letter at 150 dots per inch

    // At 96 dots per inch a pixel is exactly 15 twips, so the positions below are twips divided by
    // 15.
    const QImage at96 = pageImage(doc.pages.first(), doc.pageSize(), 96);
    QCOMPARE(at96.size(), QSize(816, 1056));
    // The first row's black mark: 1440 + 6500 twips across, 1440 + 900 + 50 down.
    const QPoint mark((1440 + 6650) / 15, (1440 + 900 + 200) / 15);
    // The point is the middle of the mark, 150 twips from each side, where smoothed edges cannot
    // change the colour.
    QCOMPARE(at96.pixelColor(mark), QColor(Qt::black));
    // 40 pixels are 600 twips, well past the mark's right edge, so bare paper shows there.
    QCOMPARE(at96.pixelColor(mark + QPoint(40, 0)), QColor(Qt::white));
    // The blue logo at the top right of the header.
    QCOMPARE(at96.pixelColor((1440 + 8450) / 15, (1440 + 450) / 15), QColor(Qt::blue));

    QString error;
    // A page picture that cannot be made has to return false and also fill in the reason.
    QVERIFY(!writeReportFile(doc, FileFormat::Png, path, &error, 5));
    QVERIFY(!error.isEmpty());
}

void tst_reportRender::pictureTargets_data()
{
    // Mode and alignment go through the table as plain ints; pictureTargets turns the alignment
    // back into its flag type.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QRectF>("expected");

    // A picture of 200 x 100 pixels (3000 x 1500 twips at 96 dots per inch) in a
    // box of 2000 x 2000 at 100, 100.
    const int centre = int(Qt::AlignCenter);
    // Zoom takes the smaller of the two ratios, 2000 / 3000, so the picture becomes 2000 x 1000.
    // Half of the 1000 twips left over goes above it: 100 + 500 = 600.
    QTest::newRow("zoom, centred") << int(SizeMode::Zoom) << centre << QRectF(100, 600, 2000, 1000);
    QTest::newRow("zoom, top left") << int(SizeMode::Zoom) << int(Qt::AlignTop | Qt::AlignLeft) << QRectF(100, 100, 2000, 1000);
    // All of the spare height goes above the picture: 100 + 1000 = 1100.
    QTest::newRow("zoom, bottom right") << int(SizeMode::Zoom) << int(Qt::AlignBottom | Qt::AlignRight)
                                        << QRectF(100, 1100, 2000, 1000);
    // Both sides are fitted to the box whatever the picture's shape, which leaves the alignment
    // nothing to move.
    QTest::newRow("stretch") << int(SizeMode::Stretch) << centre << QRectF(100, 100, 2000, 2000);
    // Clip keeps the picture's own size, so the target may reach outside the box: 100 + (2000 -
    // 3000) / 2 = -400 across and 100 + (2000 - 1500) / 2 = 350 down. Cutting it off at the box is
    // left to the drawing.
    QTest::newRow("clip, centred") << int(SizeMode::Clip) << centre << QRectF(-400, 350, 3000, 1500);
    QTest::newRow("clip, top left") << int(SizeMode::Clip) << int(Qt::AlignTop | Qt::AlignLeft) << QRectF(100, 100, 3000, 1500);
}

void tst_reportRender::pictureTargets()
{
    QFETCH(int, mode);
    QFETCH(int, alignment);
    QFETCH(QRectF, expected);
    // Only the size counts for the target, so the pixels are never filled.
    QImage picture(200, 100, QImage::Format_RGB32);
    QCOMPARE(pictureTarget(QRect(100, 100, 2000, 2000), picture, mode, Qt::Alignment(alignment)), expected);
}

void tst_reportRender::failedWriteKeepsOldFile()
{
    testing::Sandbox sandbox;
    const ReportDocument doc = sampleReport(3);
    QTemporaryDir dir;
    QString error;
    // The folder "missing" does not exist, and the writer must report that instead of passing over
    // it.
    QVERIFY(!writeReportFile(doc, FileFormat::Html, dir.filePath(QStringLiteral("missing/report.html")), &error));
    QVERIFY(!error.isEmpty());

    // A folder in the way of the file: nothing is written, the folder stays.
    const QString blocked = dir.filePath(QStringLiteral("report.rtf"));
    QVERIFY(QDir().mkdir(blocked));
    QVERIFY(!writeReportFile(doc, FileFormat::Rtf, blocked, &error));
    QVERIFY(QFileInfo(blocked).isDir());

    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    // A good write into the same folder shows that the failures above came from their targets and
    // not from the folder itself.
    QVERIFY(writeReportFile(doc, FileFormat::Pdf, path));
    QVERIFY(QFileInfo(path).size() > 0);
}

// Supplies main() with a Qt application object, which the fonts and painting in these tests need.
// The moc file is included after it because a class with Q_OBJECT in a .cpp file needs its
// generated code in the same file.
QTEST_MAIN(tst_reportRender)
#include "tst_reportRender.moc"
