// The four label layouts laid out over label rows: labels a row and rows a page, where
// each label stands, its colours and font, the logo's place and picture, cut lines kept
// to the label, and the PDF read back.
#include "testutils.h"

#include "launcher/labelmaker/labelLayouts.h"
#include "launcher/labelmaker/labelRecords.h"

#include "common/report/Paginate.h"
#include "common/report/ReportData.h"
#include "common/report/ReportFiles.h"

#include <QFile>

#ifdef OLVANE_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

using namespace launcher;
using report::PageItem;

// Lets LabelLayout travel as a test data column through addColumn and QFETCH. The macro has to
// stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(launcher::LabelLayout)

namespace {

// Without a colour, color1 is still in the row but holds an invalid QVariant. There is no logo
// key, so a test that wants a logo adds it.
QVariantMap addressRow(const QString &name, const QVariant &color1 = QVariant())
{
    return {{QStringLiteral("Name"), name},
            {QStringLiteral("Address1"), QStringLiteral("12 Mill Lane")},
            {QStringLiteral("Address2"), QStringLiteral("Brookfield")},
            {QStringLiteral("Telephone"), QStringLiteral("022-2345")},
            {QStringLiteral("color1"), color1}};
}

// The pupil's name goes under SchoolName, not Name as in an address row. Class is a double, and a
// missing logo is an empty string.
QVariantMap notebookRow(const QString &pupil, const QString &logo = QString(), const QVariant &color1 = QVariant(),
                        const QVariant &color2 = QVariant())
{
    return {{QStringLiteral("SchoolName"), pupil},      {QStringLiteral("Class"), 5.0},
            {QStringLiteral("Section"), QStringLiteral("B")}, {QStringLiteral("Subject"), QStringLiteral("History")},
            {QStringLiteral("School"), QStringLiteral("Hill School")}, {QStringLiteral("logo"), logo},
            {QStringLiteral("color1"), color1},          {QStringLiteral("color2"), color2}};
}

// Equal rows let a test tell labels apart by position alone.
report::RecordList rows(const QVariantMap &row, int count)
{
    report::RecordList list;
    for (int i = 0; i < count; ++i)
        list.append(row);
    return list;
}

// Takes the same path for each test: design from layout and options, then pagination over the
// rows. Leaving out the options gives the design's own font and logo place.
report::ReportDocument laidOut(LabelLayout layout, const report::RecordList &data, const LabelOptions &options = {})
{
    return report::paginate(labelLayout(layout, options), &data);
}

// A picture file that the suite's picture library reads.
QString logoFile(const testing::Sandbox &box, const QColor &colour)
{
    // The colour makes the file name, "logo-00ff00.png" for green, so logos of different colours
    // in one box do not overwrite each other.
    const QString path = box.file(QStringLiteral("logo-%1.png").arg(colour.name().mid(1)));
    // RGB32 has no transparency and PNG loses nothing, so a pixel read back from the page can be
    // compared exactly with the fill colour.
    QImage image(54, 27, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path);
    return path;
}

}  // namespace

// The tests work at three depths: on the design from labelLayout(), on the paginated page items,
// and on a PDF written and read again. Page items are reached by control name, and findAll() is
// relied on to give them in label order. It gives pointers into the page, so each test keeps the
// document or a copy of the page in a local while it uses them.
class tst_labelLayouts : public QObject {
    Q_OBJECT

private slots:
    void twentyLabelsOnAPage_data();
    void twentyLabelsOnAPage();
    void coloursAndFontOfEachLabel();
    void logoPlace_data();
    void logoPlace();
    void labelWithoutLogoAfterOneWith();
    void unreadableLogoPrintsNone();
    void cutLinesStayOnTheLabel();
    void queries();
    void pdfReadBack();
};

void tst_labelLayouts::twentyLabelsOnAPage_data()
{
    // width and height are the steps from one label to the next, across and down, in the design's
    // own units.
    QTest::addColumn<LabelLayout>("layout");
    QTest::addColumn<QString>("nameBox");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("name and telephone") << LabelLayout::NameTel << "Field1" << 4 << 2340 << 1125;
    QTest::newRow("name and address") << LabelLayout::NameAddress << "Field1" << 3 << 3120 << 1695;
    QTest::newRow("name, address and telephone") << LabelLayout::NameAddTel << "Field1" << 3 << 3120 << 1845;
    QTest::newRow("school notebook") << LabelLayout::NameClass << "Field1" << 3 << 3895 << 2250;
}

void tst_labelLayouts::twentyLabelsOnAPage()
{
    QFETCH(LabelLayout, layout);
    QFETCH(QString, nameBox);
    QFETCH(int, across);
    QFETCH(int, width);
    QFETCH(int, height);
    const bool notebook = layout == LabelLayout::NameClass;
    // Both kinds of row put "Asha" into Field1, the one from SchoolName and the other from Name,
    // so the same checks serve all four layouts.
    const report::RecordList data = rows(notebook ? notebookRow(QStringLiteral("Asha")) : addressRow(QStringLiteral("Asha")), 20);
    const report::ReportDocument doc = laidOut(layout, data);
    // On Letter paper one page: five rows of four, or seven rows of three (the last
    // with two), filled across then down with no gap between columns.
    QCOMPARE(doc.pageCount(), 1);
    const QList<const PageItem *> names = doc.pages[0].findAll(nameBox);
    QCOMPARE(names.size(), 20);
    // The box's offset within a label is taken from the design itself. The rect is copied because
    // the design is a temporary that ends with this statement.
    const QRect box = labelLayout(layout, {}).detail.control(nameBox)->rect;
    for (int i = 0; i < names.size(); ++i) {
        // The first label starts at 50, 20. With four across, label 7 is in column 7 % 4 = 3 and
        // row 7 / 4 = 1, so its label starts at 50 + 3 * 2340 = 7070 across and 20 + 1125 = 1145
        // down.
        QCOMPARE(names[i]->rect.left(), 50 + (i % across) * width + box.left());
        QCOMPARE(names[i]->rect.top(), 20 + (i / across) * height + box.top());
        QCOMPARE(names[i]->text, QStringLiteral("Asha"));
    }
    // The last label has index 19, so the rows used are 19 / 4 + 1 = 5 or 19 / 3 + 1 = 7.
    QCOMPARE(19 / across + 1, across == 4 ? 5 : 7);
}

void tst_labelLayouts::coloursAndFontOfEachLabel()
{
    report::RecordList data;
    // Colours are kept as numbers with red in the lowest byte: 0x0000FF is red and 0xFF0000 is
    // blue, the reverse of the usual RRGGBB order.
    data.append(notebookRow(QStringLiteral("Asha"), QString(), qlonglong(0x0000FF), qlonglong(0xFF0000)));
    data.append(notebookRow(QStringLiteral("Asha")));  // no colours: black
    // Text that is no colour must fall back to black, not fail or keep the colour of an earlier
    // label.
    data.append(notebookRow(QStringLiteral("Asha"), QString(), QStringLiteral("not a colour")));
    LabelOptions options;
    options.fontName = QStringLiteral("Liberation Serif");
    options.fontSize = 12;
    const report::ReportDocument doc = laidOut(LabelLayout::NameClass, data, options);
    const report::ReportPage &page = doc.pages.value(0);
    // Gathers one box's colour from each label in turn, so each list reads as first, second and
    // third row.
    const auto colours = [&](const QString &box) {
        QList<QColor> found;
        for (const PageItem *item : page.findAll(box))
            found << item->foreColor;
        return found;
    };
    const QList<QColor> redBlackBlack{QColor(Qt::red), QColor(Qt::black), QColor(Qt::black)};
    const QList<QColor> blueBlackBlack{QColor(Qt::blue), QColor(Qt::black), QColor(Qt::black)};
    // color1 goes to Field1, Field2 and Field5, and color2 to Field3 and Field4. Giving the first
    // row two different colours shows up any box that takes the wrong one.
    for (const char *first : {"Field1", "Field2", "Field5"})
        QCOMPARE(colours(QLatin1String(first)), redBlackBlack);
    for (const char *second : {"Field3", "Field4"})
        QCOMPARE(colours(QLatin1String(second)), blueBlackBlack);
    // The label font on the data boxes, the name still bold; the captions keep theirs.
    const PageItem *name = page.find(QStringLiteral("Field1"));
    QCOMPARE(name->font.family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(name->font.pointSize(), 12);
    QVERIFY(name->font.bold());
    QCOMPARE(page.find(QStringLiteral("Field3"))->font.family(), QStringLiteral("Liberation Serif"));
    // This is the caption and not the data: the row's Subject is "History", while the item named
    // Subject prints its own name. It keeps Arial 10 although the options ask for another font.
    QCOMPARE(page.find(QStringLiteral("Subject"))->font.family(), QStringLiteral("Arial"));
    QCOMPARE(page.find(QStringLiteral("Subject"))->font.pointSizeF(), 10.0);
    QCOMPARE(page.find(QStringLiteral("Subject"))->text, QStringLiteral("Subject"));

    // The address layouts: the name and the address lines take the first colour.
    report::RecordList address;
    address.append(addressRow(QStringLiteral("Ben"), qlonglong(0x00FF00)));
    // value(0) copies the page out of the temporary document, so the items found in it stay valid.
    const report::ReportPage addressPage = laidOut(LabelLayout::NameAddTel, address).pages.value(0);
    for (const char *box : {"Field1", "Address1", "Address2", "Telephone"})
        QCOMPARE(addressPage.find(QLatin1String(box))->foreColor, QColor(0, 255, 0));
    // The phone prints as kept.
    QCOMPARE(addressPage.find(QStringLiteral("Telephone"))->text, QStringLiteral("022-2345"));
}

void tst_labelLayouts::logoPlace_data()
{
    QTest::addColumn<LabelLayout>("layout");
    QTest::addColumn<bool>("atRight");
    QTest::addColumn<int>("left");
    QTest::newRow("notebook, top left") << LabelLayout::NameClass << false << 180;
    QTest::newRow("notebook, top right") << LabelLayout::NameClass << true << 3150;
    QTest::newRow("name and address, top right") << LabelLayout::NameAddress << true << 2340;
    // This layout has a logo place of 90, yet its logo box does not print. logoPlace() checks
    // both.
    QTest::newRow("name and telephone, top left") << LabelLayout::NameTel << false << 90;
}

void tst_labelLayouts::logoPlace()
{
    QFETCH(LabelLayout, layout);
    QFETCH(bool, atRight);
    QFETCH(int, left);
    testing::Sandbox box;
    LabelOptions options;
    options.logoAtRight = atRight;
    // The place is checked on its own first, for each layout, including the one that prints no
    // logo.
    QCOMPARE(logoLeft(layout, atRight), left);
    const QString logo = logoFile(box, Qt::green);
    QVariantMap row = layout == LabelLayout::NameClass ? notebookRow(QStringLiteral("Asha"), logo) : addressRow(QStringLiteral("Ben"));
    // An address row has no logo key of its own. For a notebook row this only sets the same value
    // again.
    row[QStringLiteral("logo")] = logo;
    report::RecordList data;
    data.append(row);
    data.append(row);
    const report::ReportPage page = laidOut(layout, data, options).pages.value(0);
    const QList<const PageItem *> logos = page.findAll(QStringLiteral("Image1"));
    const int width = labelLayout(layout, {}).columnWidth();
    // Two equal rows show that the logo moves with its label. For the notebook at top left the
    // logos stand at 50 + 180 = 230 and, one column of 3895 further, at 4125.
    if (layout == LabelLayout::NameClass || layout == LabelLayout::NameAddress) {
        QCOMPARE(logos.size(), 2);
        QCOMPARE(logos[0]->rect.left(), 50 + left);
        QCOMPARE(logos[1]->rect.left(), 50 + width + left);
        QCOMPARE(logos[0]->image.pixelColor(1, 1), QColor(Qt::green));
    } else {
        QVERIFY(logos.isEmpty());  // the layout's logo box is hidden
    }
}

void tst_labelLayouts::labelWithoutLogoAfterOneWith()
{
    testing::Sandbox box;
    const QString logo = logoFile(box, Qt::red);
    int reads = 0;
    LabelOptions options;
    // Stands in for the reading of picture files, so that reads can be counted. It captures the
    // counter by reference, which must outlive the layout run.
    options.loadPicture = [&reads](const QString &path) {
        ++reads;
        return QImage(path);
    };
    report::RecordList data;
    data.append(notebookRow(QStringLiteral("Asha"), logo));
    data.append(notebookRow(QStringLiteral("Asha")));
    data.append(notebookRow(QStringLiteral("Asha"), logo));
    // This file is never written, so the path leads nowhere.
    data.append(notebookRow(QStringLiteral("Asha"), box.file(QStringLiteral("gone.png"))));
    const report::ReportDocument doc = laidOut(LabelLayout::NameClass, data, options);
    const QList<const PageItem *> logos = doc.pages[0].findAll(QStringLiteral("Image1"));
    // Each label has its logo item, with or without a picture. What tells them apart is whether
    // the image is null.
    QCOMPARE(logos.size(), 4);
    QVERIFY(!logos[0]->image.isNull());
    // The first label's picture must not carry over to the next, which has none.
    QVERIFY(logos[1]->image.isNull());
    QVERIFY(!logos[2]->image.isNull());
    QVERIFY(logos[3]->image.isNull());
    // One file read once however many labels show it.
    QCOMPARE(reads, 1);
}

void tst_labelLayouts::unreadableLogoPrintsNone()
{
    testing::Sandbox box;
    const QString broken = box.file(QStringLiteral("broken.png"));
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file starts with the real PNG signature and goes on with nonsense, so it exists and
    // looks like a picture but cannot be decoded.
    f.write("\x89PNG\r\n\x1a\n garbage");
    // Closed before the layout runs, so that the bytes are in the file when it is read.
    f.close();
    report::RecordList data;
    data.append(notebookRow(QStringLiteral("Asha"), broken));
    const report::ReportDocument doc = laidOut(LabelLayout::NameClass, data);
    const QList<const PageItem *> logos = doc.pages[0].findAll(QStringLiteral("Image1"));
    QCOMPARE(logos.size(), 1);
    // The label is still laid out and its logo item kept, only with a null image.
    QVERIFY(logos[0]->image.isNull());
}

void tst_labelLayouts::cutLinesStayOnTheLabel()
{
    for (LabelLayout layout : {LabelLayout::NameTel, LabelLayout::NameAddress, LabelLayout::NameAddTel, LabelLayout::NameClass}) {
        const report::ReportLayout design = labelLayout(layout, {});
        // The rectangle runs from 0, 0 over one column and one detail height, the space a single
        // label has.
        const QRect label(0, 0, design.columnWidth(), design.detail.height);
        int cuts = 0;
        for (const report::Control &c : design.detail.controls) {
            // Line5 is left out of both the check and the count.
            if (!c.name.startsWith(QLatin1String("Line")) || c.name == QLatin1String("Line5"))
                continue;
            ++cuts;
            // A QRect of width 2340 ends at 2339, so without the extra 1 a cut line exactly on the
            // label's right or bottom edge would count as outside.
            QVERIFY2(label.adjusted(0, 0, 1, 1).contains(c.line.p1()) && label.adjusted(0, 0, 1, 1).contains(c.line.p2()),
                     qPrintable(design.title + QLatin1Char(' ') + c.name));
            QCOMPARE(c.pen.style, Qt::DotLine);
        }
        // Also makes sure that the loop found lines to check, and did not pass for want of any.
        QCOMPARE(cuts, 4);
    }
}

void tst_labelLayouts::queries()
{
    const LabelQuery one = labelQuery(LabelLayout::NameAddress, QStringLiteral("O'Brien"));
    // The name goes in as a bound value and never into the SQL text, so its apostrophe can neither
    // end a string nor need doubling. It is passed on just as typed.
    QVERIFY(!one.sql.contains(QLatin1String("O'Brien")));
    QCOMPARE(one.values, QVariantList{QStringLiteral("O'Brien")});
    QVERIFY(one.sql.contains(QLatin1String("name = ?")));
    const LabelQuery pupil = labelQuery(LabelLayout::NameClass, QStringLiteral("Asha"));
    // Notebook labels are looked up by schoolname, where the address layouts use name.
    QVERIFY(pupil.sql.contains(QLatin1String("schoolname = ?")));
    // "All" stands for every record: no where clause and nothing to bind.
    const LabelQuery all = labelQuery(LabelLayout::NameTel, QStringLiteral("All"));
    QVERIFY(all.values.isEmpty());
    QVERIFY(!all.sql.contains(QLatin1String("where")));
    // Only that exact spelling is special. In lower case it is taken as a name and bound like any
    // other.
    QCOMPARE(labelQuery(LabelLayout::NameTel, QStringLiteral("all")).values.size(), 1);
}

void tst_labelLayouts::pdfReadBack()
{
#ifndef OLVANE_HAVE_POPPLER
    QSKIP("Poppler is not there to read the PDF back");
#else
    testing::Sandbox box;
    const QString path = box.file(QStringLiteral("labels.pdf"));
    report::RecordList data = rows(addressRow(QStringLiteral("Asha Verma")), 20);
    QString error;
    QVERIFY2(report::writeReportFile(laidOut(LabelLayout::NameTel, data), report::FileFormat::Pdf, path, &error),
             qPrintable(error));
    std::unique_ptr<Poppler::Document> read = Poppler::Document::load(path);
    QVERIFY(read);
    QCOMPARE(read->numPages(), 1);
    int names = 0;
    QList<qreal> lefts, tops;
    for (const std::unique_ptr<Poppler::TextBox> &word : read->page(0)->textList()) {
        // Poppler gives the text word by word, so "Asha Verma" comes as two boxes and the first
        // word alone counts the labels.
        if (word->text() == QLatin1String("Asha")) {
            ++names;
            // Rounding to whole units lets tiny differences in position fall together, so that the
            // list holds one entry for each column.
            if (!lefts.contains(qRound(word->boundingBox().left())))
                lefts << qRound(word->boundingBox().left());
            if (!tops.contains(qRound(word->boundingBox().top())))
                tops << qRound(word->boundingBox().top());
        }
    }
    // Twenty names: five rows of four.
    QCOMPARE(names, 20);
    // Different left edges give the columns and different tops the rows: 4 * 5 = 20.
    QCOMPARE(lefts.size(), 4);
    QCOMPARE(tops.size(), 5);
    QVERIFY(read->page(0)->text(QRectF()).contains(QLatin1String("022-2345")));

    // The notebook labels: rows of three.
    report::RecordList pupils = rows(notebookRow(QStringLiteral("Meera")), 20);
    // Writes over the first PDF, which has been read by now.
    QVERIFY(report::writeReportFile(laidOut(LabelLayout::NameClass, pupils), report::FileFormat::Pdf, path));
    read = Poppler::Document::load(path);
    QVERIFY(read);
    QList<qreal> columns;
    int pupilsSeen = 0;
    // Names are counted over all pages, so this part does not depend on how many pages the labels
    // take.
    for (int p = 0; p < read->numPages(); ++p)
        for (const std::unique_ptr<Poppler::TextBox> &word : read->page(p)->textList())
            if (word->text() == QLatin1String("Meera")) {
                ++pupilsSeen;
                if (!columns.contains(qRound(word->boundingBox().left())))
                    columns << qRound(word->boundingBox().left());
            }
    QCOMPARE(pupilsSeen, 20);
    // Only the columns are compared here. Equal left edges from row to row fall together into
    // three.
    QCOMPARE(columns.size(), 3);
    QVERIFY(read->page(0)->text(QRectF()).contains(QLatin1String("History")));
#endif
}

// Makes the application object that fonts need before any slot runs.
QTEST_MAIN(tst_labelLayouts)
#include "tst_labelLayouts.moc"
