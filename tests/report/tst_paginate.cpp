// Laying reports out into pages: page breaks, growing rows, groups with their sums,
// keeping together, page numbers and sheets of labels. No window is involved.

#include "common/report/Paginate.h"
#include "common/report/ReportText.h"
#include "testutils.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextDocument>

using namespace report;

namespace {

// Letter with inch margins: 12960 twips between the top and bottom margins.
constexpr int kBody = 15840 - 2 * 1440;

// Rows are numbered from 1, so the text of a row tells its place in the data. A count of 0 gives
// an empty list, which paginate treats differently from a null pointer: see
// reportWithoutDataOrRows.
RecordList namedRows(int count)
{
    RecordList rows;
    for (int i = 1; i <= count; ++i)
        rows.append({{QStringLiteral("Name"), QStringLiteral("Row %1").arg(i)}});
    return rows;
}

// The single field fills its band from top to bottom, so the rect of a printed item is also the
// extent of its row, and the tests can check the layout of rows through their items. Page,
// margins, columns and the other bands keep their defaults until a test sets them.
ReportLayout listLayout(int detailHeight)
{
    ReportLayout layout;
    layout.detail.height = detailHeight;
    layout.detail.controls << Control::field(QStringLiteral("Name"), QRect(0, 0, 3000, detailHeight),
                                             QStringLiteral("Name"), font(QStringLiteral("Arial"), 10));
    return layout;
}

// Keeps the order in which findAll returns the items. Callers compare with the order of the data,
// so a change in the order of items on a page would show up here.
QStringList textsOf(const ReportPage &page, const QString &name)
{
    QStringList out;
    for (const PageItem *item : page.findAll(name))
        out << item->text;
    return out;
}

// The page is an index from 0, unlike ReportPage::number, which starts at 1. Callers compare the
// page count first, so that the index stays in range.
int countOf(const ReportDocument &doc, int page, const QString &name)
{
    return int(doc.pages.at(page).findAll(name).size());
}

// Measured with the same breakText that the layout code offers, not written down as a number,
// because the height of a line depends on the fonts installed where the tests run. Expectations
// about grown or divided text are built from this value.
int lineHeightOf(const QFont &f)
{
    return breakText(QStringLiteral("x"), f, 4000, true).lineHeight;
}

}  // namespace

// Qt Test runs the private slots one by one and calls a slot ending in _data first, to fill the
// table for the slot of the same name. Each test builds its own layout and records, passes them to
// paginate and looks only at the finished document, so the tests do not depend on their order.
class tst_paginate : public QObject {
    Q_OBJECT
private slots:
    void rowsThatFit_data();
    void rowsThatFit();
    void detailRowsFollowEachOther();
    void grownTextPushesControlsBelow();
    void rowThatSpills_data();
    void rowThatSpills();
    void bandTallerThanPageIsClipped();
    void groupsWithHeadersFootersAndSums();
    void nestedGroupSums();
    void groupKeepTogether_data();
    void groupKeepTogether();
    void contentsPointAtTheirPages_data();
    void contentsPointAtTheirPages();
    void pageNumbersAndHeadersOnEveryPage();
    void newPageBeforeAndAfter();
    void labelSheets_data();
    void labelSheets();
    void stickerSheetsOnLetter_data();
    void stickerSheetsOnLetter();
    void reportWithoutDataOrRows();
    void formatHandlerSetsControlsPerRow();
    void boundPicturesAndRichText();
    void runDateAndFormats();
    void landscapeTurnsThePage();
    void rowsFromQuery();
    void richTextFromFileBytes();
};

// The body is 12960 twips high, less the page header and footer. Each table row gives the number
// of detail rows expected on each page, which also fixes the number of pages.
void tst_paginate::rowsThatFit_data()
{
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<int>("pageHeader");
    QTest::addColumn<int>("pageFooter");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("perPage");

    // 36 rows of 360 take exactly 12960. The last row must still be accepted, without an empty
    // page after it.
    QTest::newRow("one page exactly full") << 360 << 0 << 0 << 36 << QList<int>{36};
    // The smallest overflow: one row more than fits has to open a second page.
    QTest::newRow("one row over") << 360 << 0 << 0 << 37 << QList<int>{36, 1};
    QTest::newRow("two pages exactly") << 360 << 0 << 0 << 72 << QList<int>{36, 36};
    // 12960 - 720 - 360 leaves 11880, which is 33 rows of 360. A hundred rows make three full
    // pages and one row over.
    QTest::newRow("header and footer take room") << 360 << 720 << 360 << 100 << QList<int>{33, 33, 33, 1};
    // Without rows there is still one page, holding the page header and footer but no detail.
    QTest::newRow("no rows still gives a page") << 360 << 720 << 360 << 0 << QList<int>{0};
    // Twelve rows take 12000. The remaining 960 is less than a row, so it stays blank and the
    // thirteenth row moves on whole.
    QTest::newRow("row not dividing the page") << 1000 << 0 << 0 << 13 << QList<int>{12, 1};
}

void tst_paginate::rowsThatFit()
{
    testing::Sandbox sandbox;
    QFETCH(int, rowHeight);
    QFETCH(int, pageHeader);
    QFETCH(int, pageFooter);
    QFETCH(int, rows);
    QFETCH(QList<int>, perPage);

    // The bands on the page are set after the helper has run. They hold no controls; only their
    // height matters here, as it takes room away from the rows.
    ReportLayout layout = listLayout(rowHeight);
    layout.pageHeader.height = pageHeader;
    layout.pageFooter.height = pageFooter;
    const RecordList data = namedRows(rows);
    const ReportDocument doc = paginate(layout, &data);

    // Must come before the loop: QCOMPARE leaves the function on a mismatch, so the loop does not
    // index pages that do not exist.
    QCOMPARE(doc.pageCount(), perPage.size());
    for (int p = 0; p < perPage.size(); ++p) {
        QCOMPARE(countOf(doc, p, QStringLiteral("Name")), perPage.at(p));
        QCOMPARE(doc.pages.at(p).number, p + 1);
        // Each page starts right under the page header, and nothing crosses the footer.
        const QList<const PageItem *> items = doc.pages.at(p).findAll(QStringLiteral("Name"));
        // The case without rows has a page but no items, and first() needs a list that is not
        // empty.
        if (!items.isEmpty()) {
            QCOMPARE(items.first()->rect.top(), 1440 + pageHeader);
            // QRect::bottom() is top + height - 1, so a row ending exactly at the footer passes:
            // the 36th row of 360 has its bottom at 14399, just under 14400.
            QVERIFY(items.last()->rect.bottom() < 15840 - 1440 - pageFooter);
        }
    }
}

// Band coordinates become page coordinates by adding the margins and the heights of the rows
// above. With inch margins the tops are 1440, 1840 and 2240, without gap or overlap.
void tst_paginate::detailRowsFollowEachOther()
{
    testing::Sandbox sandbox;
    const ReportLayout layout = listLayout(400);
    const RecordList data = namedRows(3);
    const ReportDocument doc = paginate(layout, &data);

    QCOMPARE(textsOf(doc.pages.first(), QStringLiteral("Name")),
             (QStringList{QStringLiteral("Row 1"), QStringLiteral("Row 2"), QStringLiteral("Row 3")}));
    const QList<const PageItem *> items = doc.pages.first().findAll(QStringLiteral("Name"));
    QCOMPARE(items.at(0)->rect, QRect(1440, 1440, 3000, 400));
    QCOMPARE(items.at(1)->rect, QRect(1440, 1840, 3000, 400));
    QCOMPARE(items.at(2)->rect, QRect(1440, 2240, 3000, 400));
}

// One control grows, and the others show which of them must follow. What starts at or below the
// designed bottom of the growing control moves down by the growth; what stands beside it stays.
void tst_paginate::grownTextPushesControlsBelow()
{
    testing::Sandbox sandbox;
    const QFont arial = font(QStringLiteral("Arial"), 10);
    const int lh = lineHeightOf(arial);

    ReportLayout layout;
    layout.detail.height = 600;
    // Lets the band stretch to fit its text. The field itself is set up like any other.
    layout.detail.canGrow = true;
    // Notes is designed 300 high. Below starts exactly at 300, the boundary case for being pushed.
    // Side starts at 0 beside Notes and must stay. Rule lies on the bottom edge of the band, so it
    // shows that the edge moves too.
    layout.detail.controls << Control::field(QStringLiteral("Notes"), QRect(0, 0, 2000, 300), QStringLiteral("Notes"), arial)
                           << Control::label(QStringLiteral("Below"), QRect(0, 300, 2000, 300), QStringLiteral("below"), arial)
                           << Control::label(QStringLiteral("Side"), QRect(3000, 0, 1000, 600), QStringLiteral("side"), arial)
                           << Control::lineControl(QStringLiteral("Rule"), QLine(0, 600, 4000, 600));
    RecordList data;
    data.append({{QStringLiteral("Notes"), QStringLiteral("one\ntwo\nthree\nfour\nfive")}});
    // A short second row shows that growth is worked out for each row and not carried over from
    // the one before.
    data.append({{QStringLiteral("Notes"), QStringLiteral("short")}});
    const ReportDocument doc = paginate(layout, &data);
    const ReportPage &page = doc.pages.first();

    const int growth = 5 * lh - 300;
    // If the font were so small that five lines fitted into 300, nothing would grow and the checks
    // below would prove nothing.
    QVERIFY(growth > 0);
    const QList<const PageItem *> notes = page.findAll(QStringLiteral("Notes"));
    // The text has four line feeds and no line long enough to wrap, so it breaks into five lines.
    QCOMPARE(notes.at(0)->lines.size(), 5);
    QCOMPARE(notes.at(0)->rect.height(), 5 * lh);
    QCOMPARE(page.findAll(QStringLiteral("Below")).at(0)->rect.top(), 1440 + 300 + growth);
    QCOMPARE(page.findAll(QStringLiteral("Side")).at(0)->rect.top(), 1440);
    // A line control keeps its position in the line member of the item, so it is the ends of the
    // line that are compared here, not a rect.
    QCOMPARE(page.findAll(QStringLiteral("Rule")).at(0)->line.y1(), 1440 + 600 + growth);
    // The second row starts below the grown first one and does not grow itself.
    QCOMPARE(notes.at(1)->rect.top(), 1440 + 600 + growth);
    // A text shorter than its box does not shrink it: the height stays at the designed 300.
    QCOMPARE(notes.at(1)->rect.height(), 300);
    QCOMPARE(page.findAll(QStringLiteral("Below")).at(1)->rect.top(), 1440 + 600 + growth + 300);
}

// Ten one-line rows come first, then one long row that cannot fit under them. The 50 lines fit on
// a page of their own, the 80 lines do not, and each length is tried with and without
// keepTogether.
void tst_paginate::rowThatSpills_data()
{
    QTest::addColumn<int>("longLines");
    QTest::addColumn<bool>("keepTogether");

    QTest::newRow("divided where the page ends") << 50 << false;
    QTest::newRow("kept together on the next page") << 50 << true;
    QTest::newRow("taller than a page, kept together") << 80 << true;
    QTest::newRow("taller than a page, divided") << 80 << false;
}

void tst_paginate::rowThatSpills()
{
    testing::Sandbox sandbox;
    QFETCH(int, longLines);
    QFETCH(bool, keepTogether);

    const QFont arial = font(QStringLiteral("Arial"), 10);
    const int lh = lineHeightOf(arial);
    const int perPage = kBody / lh;
    // Ten lines of the first page are taken, so perPage - 10 are free; a longer text is sure to
    // spill. A text of exactly one page is ruled out as well. With a line of 230, for instance,
    // perPage is 56 and the room left is 46.
    QVERIFY(longLines > perPage - 10 && (longLines < perPage || longLines > perPage));

    ReportLayout layout;
    // A band of exactly one line makes each short row use up one line of the page, which keeps the
    // count of free lines below exact.
    layout.detail.height = lh;
    layout.detail.canGrow = true;
    layout.detail.keepTogether = keepTogether;
    layout.detail.controls << Control::field(QStringLiteral("Text"), QRect(0, 0, 4000, lh), QStringLiteral("Text"), arial)
                           << Control::box(QStringLiteral("Frame"), QRect(5000, 0, 500, lh));
    RecordList data;
    // These texts start with "short", so the loop over the printed items can tell them from the
    // parts of the long row.
    for (int i = 0; i < 10; ++i)
        data.append({{QStringLiteral("Text"), QStringLiteral("short %1").arg(i)}});
    QStringList lines;
    for (int i = 0; i < longLines; ++i)
        lines << QStringLiteral("line %1").arg(i);
    data.append({{QStringLiteral("Text"), lines.join(QLatin1Char('\n'))}});
    const ReportDocument doc = paginate(layout, &data);

    // Every line is printed once, in order, over the pages.
    QStringList printed;
    // Holds one entry for each page, also 0 where no part of the long row stands. That 0 is what
    // shows that the row was moved and not divided.
    QList<int> linesPerPage;
    for (const ReportPage &page : doc.pages) {
        int onPage = 0;
        // A divided text gives one item on each page it reaches, all with the same name. The lines
        // of an item are just the part printed there, so joining them in page order must give back
        // the whole text.
        for (const PageItem *item : page.findAll(QStringLiteral("Text"))) {
            if (!item->text.startsWith(QLatin1String("line")))
                continue;
            printed << item->lines;
            onPage += int(item->lines.size());
            // A part may end flush with the bottom margin but not cross it, so no line is cut in
            // half at the page end.
            QVERIFY(item->rect.bottom() < 15840 - 1440);
        }
        linesPerPage << onPage;
    }
    QCOMPARE(printed, lines);

    // Whole lines only; a remainder lower than a line stays blank. With a line of 230 this is
    // (12960 - 2300) / 230 = 46.
    const int roomOnFirst = (kBody - 10 * lh) / lh;
    QList<int> expected;
    // Divided text starts at once in the free room and goes on over full pages. At 46 free lines
    // and 56 a page, 50 lines give 46 and 4, and 80 lines give 46 and 34.
    if (!keepTogether) {
        expected << roomOnFirst;
        int left = longLines - roomOnFirst;
        while (left > 0) {
            expected << std::min(left, perPage);
            left -= perPage;
        }
    } else {
        // A row kept together leaves the first page to the short rows and starts at the top of the
        // next. If it is taller than a page it has to be divided after all: 80 lines at 56 a page
        // give 0, 56 and 24.
        expected << 0;
        int left = longLines;
        while (left > 0) {
            expected << std::min(left, perPage);
            left -= perPage;
        }
    }
    QCOMPARE(linesPerPage, expected);
    // The frame beside the text's first line goes with it.
    int frames = 0;
    // Ten short rows and one long row make 11 frames. A twelfth would mean that the frame was
    // repeated beside the continued text.
    for (const ReportPage &page : doc.pages)
        frames += int(page.findAll(QStringLiteral("Frame")).size());
    QCOMPARE(frames, 11);
}

// A box cannot be divided between lines as text can. It is placed on both pages at its full size,
// shifted up on the second, and the clip of each item limits what shows there.
void tst_paginate::bandTallerThanPageIsClipped()
{
    testing::Sandbox sandbox;
    ReportLayout layout;
    layout.pageFooter.height = 360;
    layout.detail.height = 20000;
    layout.detail.controls << Control::box(QStringLiteral("Frame"), QRect(0, 0, 4000, 20000))
                           << Control::label(QStringLiteral("Top"), QRect(100, 100, 3000, 300), QStringLiteral("top"))
                           << Control::label(QStringLiteral("Low"), QRect(100, 19000, 3000, 300), QStringLiteral("low"));
    RecordList data;
    // No control reads this field. The record is there so that the detail band is printed once.
    data.append({{QStringLiteral("x"), 1}});
    const ReportDocument doc = paginate(layout, &data);

    // 12600 of the band on the first page, the other 7400 on the second.
    const int room = kBody - 360;
    QCOMPARE(doc.pageCount(), 2);
    const PageItem *upper = doc.pages.at(0).find(QStringLiteral("Frame"));
    // The rect keeps the full 20000 although the page ends long before; only the clip is cut to
    // the room. Code that draws the item has to use both.
    QCOMPARE(upper->rect, QRect(1440, 1440, 4000, 20000));
    QCOMPARE(upper->clip.top(), 1440);
    QCOMPARE(upper->clip.height(), room);
    const PageItem *lower = doc.pages.at(1).find(QStringLiteral("Frame"));
    // The top is 1440 - 12600 = -11160, above the page. In that way the part of the box from 12600
    // on falls right under the top margin.
    QCOMPARE(lower->rect, QRect(1440, 1440 - room, 4000, 20000));
    QCOMPARE(lower->clip.top(), 1440);
    QCOMPARE(lower->clip.height(), 20000 - room);
    // Each label lies wholly in one part of the band, so it is printed on that page only and not
    // repeated, clipped away, on the other.
    QCOMPARE(doc.pages.at(0).texts(), QStringList{QStringLiteral("top")});
    QCOMPARE(doc.pages.at(1).texts(), QStringList{QStringLiteral("low")});
    // Moved by the same shift as the box: 1440 + 19000 - 12600 = 7840.
    QCOMPARE(doc.pages.at(1).find(QStringLiteral("Low"))->rect.top(), 1440 + 19000 - room);
}

// Sums in a group footer start afresh for each group, while those with report scope run over all
// records. The records hold one missing amount, to tell counting rows from counting values.
void tst_paginate::groupsWithHeadersFootersAndSums()
{
    testing::Sandbox sandbox;
    ReportLayout layout = listLayout(300);
    layout.detail.controls << Control::field(QStringLiteral("Amount"), QRect(3000, 0, 1000, 300), QStringLiteral("Amount"));
    Group byCategory;
    byCategory.keyField = QStringLiteral("Category");
    byCategory.header.name = QStringLiteral("GroupHeader1");
    byCategory.header.height = 400;
    byCategory.header.controls << Control::field(QStringLiteral("Category"), QRect(0, 0, 3000, 400), QStringLiteral("Category"));
    byCategory.footer.name = QStringLiteral("GroupFooter1");
    byCategory.footer.height = 300;
    // Count names no field and counts rows: group B gives 2 although one of its amounts is null.
    // Sum skips the null and gives 5.
    byCategory.footer.controls
        << Control::summaryField(QStringLiteral("Count"), QRect(0, 0, 1000, 300), Summary::Count, QString())
        << Control::summaryField(QStringLiteral("Sum"), QRect(3000, 0, 1000, 300), Summary::Sum, QStringLiteral("Amount"));
    layout.groups << byCategory;
    layout.reportFooter.height = 300;
    // Rows names a field, so it counts the values that are not null: 5 of the 6 records. Total is
    // 60.5 + 5 + 100 = 165.5.
    layout.reportFooter.controls
        << Control::summaryField(QStringLiteral("Total"), QRect(3000, 0, 1000, 300), Summary::Sum, QStringLiteral("Amount"),
                                 SummaryScope::Report)
        << Control::summaryField(QStringLiteral("Rows"), QRect(0, 0, 1000, 300), Summary::Count, QStringLiteral("Amount"),
                                 SummaryScope::Report);

    RecordList data;
    const QList<QPair<QString, QVariant>> rows = {{"A", 10}, {"A", 20}, {"A", 30.5}, {"B", 5}, {"B", QVariant()}, {"C", 100}};
    int n = 0;
    for (const auto &r : rows)
        data.append({{QStringLiteral("Category"), r.first}, {QStringLiteral("Amount"), r.second},
                     {QStringLiteral("Name"), QStringLiteral("n%1").arg(++n)}});
    const ReportDocument doc = paginate(layout, &data);

    QCOMPARE(doc.pageCount(), 1);
    // Texts come band by band, and within a band in the order the controls were added, not from
    // left to right: Total stands to the right of Rows but comes first. The null amount still
    // prints an item, with an empty text.
    const QStringList expected = {
        "A", "n1", "10", "n2", "20", "n3", "30.5", "3", "60.5",
        "B", "n4", "5", "n5", "", "2", "5",
        "C", "n6", "100", "1", "100",
        "165.5", "5"};
    QCOMPARE(doc.pages.first().texts(), expected);
    // The footer stands right below its group's last row.
    const PageItem *firstCount = doc.pages.first().find(QStringLiteral("Count"));
    // Below the group header of 400 and three rows of 300, so at 2740. The footer does not sink to
    // the bottom of the page as a page footer does.
    QCOMPARE(firstCount->rect.top(), 1440 + 400 + 3 * 300);
    QCOMPARE(firstCount->section, QStringLiteral("GroupFooter1"));
}

// Two levels of groups, listed from the outside in. A summary belongs to the group whose footer
// holds it unless summaryGroup names another level.
void tst_paginate::nestedGroupSums()
{
    testing::Sandbox sandbox;
    ReportLayout layout = listLayout(300);
    Group outer;
    outer.keyField = QStringLiteral("Kind");
    outer.header.height = 300;
    outer.header.controls << Control::field(QStringLiteral("Kind"), QRect(0, 0, 2000, 300), QStringLiteral("Kind"));
    outer.footer.height = 300;
    outer.footer.controls << Control::summaryField(QStringLiteral("KindSum"), QRect(0, 0, 2000, 300), Summary::Sum,
                                                   QStringLiteral("Amount"));
    Group inner;
    // A key may be worked out from the row instead of read from a field. Here items with the same
    // first letter form a group, and the header below repeats the calculation to print that
    // letter.
    inner.key = [](const Row &row) { return row.text(QStringLiteral("Item")).left(1); };
    inner.header.height = 300;
    inner.header.controls << Control::computed(QStringLiteral("Letter"), QRect(0, 0, 2000, 300),
                                               [](const Row &row) { return row.text(QStringLiteral("Item")).left(1); });
    inner.footer.height = 300;
    Control innerSum = Control::summaryField(QStringLiteral("LetterSum"), QRect(0, 0, 2000, 300), Summary::Sum,
                                             QStringLiteral("Amount"));
    Control outerFromInner = Control::summaryField(QStringLiteral("OuterSoFar"), QRect(2000, 0, 2000, 300),
                                                   Summary::Count, QString());
    // An index into layout.groups: 0 is the outer group, though the control stands in the inner
    // footer. The count covers the outer group as a whole: the footer under "a" already prints 3
    // when only two Fruit rows stand above it.
    outerFromInner.summaryGroup = 0;
    inner.footer.controls << innerSum << outerFromInner;
    layout.groups << outer << inner;

    RecordList data;
    const QList<QStringList> rows = {{"Fruit", "apple", "1"}, {"Fruit", "apricot", "2"}, {"Fruit", "banana", "4"},
                                     {"Tool", "axe", "8"}};
    for (const QStringList &r : rows)
        data.append({{QStringLiteral("Kind"), r[0]}, {QStringLiteral("Item"), r[1]}, {QStringLiteral("Name"), r[1]},
                     {QStringLiteral("Amount"), r[2].toInt()}});
    const ReportDocument doc = paginate(layout, &data);

    // Both kinds have a letter "a", yet the one under Tool sums to 8 and not to 11: a new outer
    // group also starts the inner one again. Fruit closes with 3 + 4 = 7.
    const QStringList expected = {"Fruit", "a", "apple", "apricot", "3", "3", "b", "banana", "4", "3", "7",
                                  "Tool",  "a", "axe",   "8",       "1", "8"};
    QCOMPARE(doc.pages.first().texts(), expected);
}

// The policy goes through the table as an int and is cast back in the test. Pages are counted from
// 0 here, as they are by the pageOf helper.
void tst_paginate::groupKeepTogether_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<int>("secondGroupRows");
    QTest::addColumn<int>("headerPage");  // where the second group's header lands
    QTest::addColumn<int>("firstRowPage");

    // Header and rows 720 high: 18 fit a page. The first group takes 17 of them.
    QTest::newRow("none: header alone at the foot") << int(GroupKeepTogether::None) << 3 << 0 << 1;
    // One place of 720 is left on the first page. The header alone would fit, but header and first
    // row need 1440, so both move.
    QTest::newRow("first detail: header goes with its row") << int(GroupKeepTogether::FirstDetail) << 3 << 1 << 1;
    // Header and three rows need 2880 and only 720 is left; the group fits on a page of its own,
    // so it moves as a whole.
    QTest::newRow("all: the whole group moves") << int(GroupKeepTogether::All) << 3 << 1 << 1;
    // Header and 30 rows are 31 bands where a page holds 18. No page could take them together, so
    // moving would only waste room, and the group is laid out as with None.
    QTest::newRow("all: a group taller than a page stays") << int(GroupKeepTogether::All) << 30 << 0 << 1;
}

void tst_paginate::groupKeepTogether()
{
    testing::Sandbox sandbox;
    QFETCH(int, policy);
    QFETCH(int, secondGroupRows);
    QFETCH(int, headerPage);
    QFETCH(int, firstRowPage);

    ReportLayout layout = listLayout(720);
    Group g;
    g.keyField = QStringLiteral("Group");
    g.keepTogether = static_cast<GroupKeepTogether>(policy);
    g.header.height = 720;
    g.header.controls << Control::field(QStringLiteral("Header"), QRect(0, 0, 3000, 720), QStringLiteral("Group"));
    layout.groups << g;

    RecordList data;
    // With their header these 16 rows make the 17 bands that fill the first page but for one.
    for (int i = 0; i < 16; ++i)
        data.append({{QStringLiteral("Group"), QStringLiteral("G1")}, {QStringLiteral("Name"), QStringLiteral("a%1").arg(i)}});
    for (int i = 0; i < secondGroupRows; ++i)
        data.append({{QStringLiteral("Group"), QStringLiteral("G2")}, {QStringLiteral("Name"), QStringLiteral("b%1").arg(i)}});
    const ReportDocument doc = paginate(layout, &data);

    // Finds the first page with exactly this text and returns its index from 0. The -1 for a text
    // that is nowhere matches no expected page, so a lost row fails the comparison.
    const auto pageOf = [&](const QString &text) {
        for (const ReportPage &page : doc.pages)
            if (page.texts().contains(text))
                return page.number - 1;
        return -1;
    };
    QCOMPARE(pageOf(QStringLiteral("G2")), headerPage);
    QCOMPARE(pageOf(QStringLiteral("b0")), firstRowPage);
    // Nothing is lost or printed twice on the way.
    int names = 0;
    // Keeping a group together can mean placing its rows again on another page. Counting over all
    // pages shows that no copies of the first attempt stay behind.
    for (const ReportPage &page : doc.pages)
        names += int(page.findAll(QStringLiteral("Name")).size());
    QCOMPARE(names, 16 + secondGroupRows);
    QCOMPARE(pageOf(QStringLiteral("G1")), 0);
}

void tst_paginate::contentsPointAtTheirPages_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<int>("secondGroupPage");
    // Header and rows 720 high: 18 fit a page; the first group fills 17 of them.
    QTest::newRow("header alone at the foot") << int(GroupKeepTogether::None) << 0;
    QTest::newRow("group moved to the next page") << int(GroupKeepTogether::All) << 1;
}

// Contents entries are made from the bookmark functions of the bands and must name the page where
// a band finally lands, not the one where it was first tried.
void tst_paginate::contentsPointAtTheirPages()
{
    testing::Sandbox sandbox;
    QFETCH(int, policy);
    QFETCH(int, secondGroupPage);
    ReportLayout layout = listLayout(720);
    Group g;
    g.keyField = QStringLiteral("Group");
    g.keepTogether = static_cast<GroupKeepTogether>(policy);
    g.header.height = 720;
    g.header.controls << Control::field(QStringLiteral("Header"), QRect(0, 0, 3000, 720), QStringLiteral("Group"));
    g.header.bookmark = [](const Row &row) { return row.text(QStringLiteral("Group")); };
    layout.groups << g;
    // A tall last row, divided between two pages, has one entry: where it starts.
    layout.detail.canGrow = true;
    // Called for each detail row. An empty result makes no entry, so the 19 ordinary rows add
    // nothing to the contents.
    layout.detail.bookmark = [](const Row &row) {
        return row.text(QStringLiteral("Name")).startsWith(QLatin1String("tall")) ? QStringLiteral("tall") : QString();
    };

    RecordList data;
    for (int i = 0; i < 16; ++i)
        data.append({{QStringLiteral("Group"), QStringLiteral("G1")}, {QStringLiteral("Name"), QStringLiteral("a%1").arg(i)}});
    for (int i = 0; i < 3; ++i)
        data.append({{QStringLiteral("Group"), QStringLiteral("G2")}, {QStringLiteral("Name"), QStringLiteral("b%1").arg(i)}});
    // About 15000 characters in a field 3000 twips wide: far more than a page, whatever the exact
    // font, so the row has to be divided.
    data.append({{QStringLiteral("Group"), QStringLiteral("G3")},
                 {QStringLiteral("Name"), QStringLiteral("tall") + QStringLiteral(" line").repeated(3000)}});
    const ReportDocument doc = paginate(layout, &data);
    QVERIFY(doc.pageCount() >= 3);
    const QList<ContentsEntry> contents = doc.contents();
    QCOMPARE(contents.size(), 4);  // once each, also where a group was placed again
    QCOMPARE(contents[0], (ContentsEntry{QStringLiteral("G1"), 0}));
    QCOMPARE(contents[1], (ContentsEntry{QStringLiteral("G2"), secondGroupPage}));
    // For G3 and the tall row only the texts are compared. The page of the tall row is looked up
    // in the document below.
    QCOMPARE(contents[2].text, QStringLiteral("G3"));
    QCOMPARE(contents[3].text, QStringLiteral("tall"));
    // The text goes on long after "tall", so the texts of a page are joined and searched for a
    // part instead of being compared whole. The first page found is where the row starts, and the
    // loop stops there.
    for (int page = 0; page < doc.pageCount(); ++page)
        if (doc.pages[page].texts().join(QString()).contains(QLatin1String("tall"))) {
            QCOMPARE(contents[3].page, page);
            QVERIFY(page + 1 < doc.pageCount());  // the row goes on over the next page
            break;
        }
}

// The number of pages is known only when the last row has been placed, so fields showing it can
// get their final text only then. The footers of the early pages are therefore checked as strictly
// as the last.
void tst_paginate::pageNumbersAndHeadersOnEveryPage()
{
    testing::Sandbox sandbox;
    ReportLayout layout = listLayout(1000);
    layout.reportHeader.height = 500;
    layout.reportHeader.controls << Control::label(QStringLiteral("Title"), QRect(0, 0, 4000, 500), QStringLiteral("Title"));
    layout.pageHeader.height = 300;
    layout.pageHeader.controls << Control::label(QStringLiteral("Head"), QRect(0, 0, 4000, 300), QStringLiteral("Names"));
    layout.pageFooter.height = 300;
    // Without a pattern PageNofM prints "Page 1 of 3". In a pattern %1 stands for the page and %2
    // for the number of pages; "(%2)" uses the second alone and gives "(3)".
    layout.pageFooter.controls
        << Control::pageField(QStringLiteral("PageNofM"), QRect(0, 0, 3000, 300), SpecialField::PageNofM)
        << Control::pageField(QStringLiteral("Number"), QRect(3000, 0, 1000, 300), SpecialField::PageNumber)
        << Control::pageField(QStringLiteral("Count"), QRect(4000, 0, 1000, 300), SpecialField::PageCount, QStringLiteral("(%2)"))
        << Control::pageField(QStringLiteral("Mine"), QRect(5000, 0, 2000, 300), SpecialField::PageNofM,
                              QStringLiteral("%1/%2"));
    const RecordList data = namedRows(30);
    const ReportDocument doc = paginate(layout, &data);

    QCOMPARE(doc.pageCount(), 3);
    for (const ReportPage &page : doc.pages) {
        const int n = page.number;
        QCOMPARE(page.find(QStringLiteral("PageNofM"))->text, QStringLiteral("Page %1 of 3").arg(n));
        // An item holds its text and also the lines it was broken into. Both must carry the final
        // numbers, or what is drawn could differ from what is searched.
        QCOMPARE(page.find(QStringLiteral("PageNofM"))->lines, QStringList{QStringLiteral("Page %1 of 3").arg(n)});
        QCOMPARE(page.find(QStringLiteral("Number"))->text, QString::number(n));
        QCOMPARE(page.find(QStringLiteral("Count"))->text, QStringLiteral("(3)"));
        QCOMPARE(page.find(QStringLiteral("Mine"))->text, QStringLiteral("%1/3").arg(n));
        // Page footers stand at a fixed place, 14100, right above the bottom margin, also on the
        // last page where the rows end much higher.
        QCOMPARE(page.find(QStringLiteral("PageNofM"))->rect.top(), 15840 - 1440 - 300);
        QCOMPARE(page.findAll(QStringLiteral("Head")).size(), 1);
        // The report header only on the first page, above the page header.
        QCOMPARE(page.find(QStringLiteral("Title")) != nullptr, n == 1);
        // On the first page the title of 500 comes first and pushes the page header down; later
        // pages start with the page header.
        QCOMPARE(page.find(QStringLiteral("Head"))->rect.top(), n == 1 ? 1440 + 500 : 1440);
    }
    // 12960 less header and footer: 12 rows a page, 11 on the first beside the title.
    QCOMPARE(doc.pages.at(0).findAll(QStringLiteral("Name")).size(), 11);
    QCOMPARE(doc.pages.at(1).findAll(QStringLiteral("Name")).size(), 12);
    QCOMPARE(doc.pages.at(2).findAll(QStringLiteral("Name")).size(), 7);
}

// Page breaks asked for by neighbouring bands must not add up. The cover asks for one after itself
// and the first group header for one before itself, and together they give a single break: four
// pages and not five.
void tst_paginate::newPageBeforeAndAfter()
{
    testing::Sandbox sandbox;
    ReportLayout layout = listLayout(300);
    layout.reportHeader.height = 600;
    layout.reportHeader.newPageAfter = true;
    layout.reportHeader.controls << Control::label(QStringLiteral("Cover"), QRect(0, 0, 3000, 600), QStringLiteral("Cover"));
    Group g;
    g.keyField = QStringLiteral("Group");
    g.header.height = 300;
    g.header.newPageBefore = true;
    g.header.controls << Control::field(QStringLiteral("Header"), QRect(0, 0, 3000, 300), QStringLiteral("Group"));
    layout.groups << g;
    // Has a height but no controls, so it adds no text to the last page.
    layout.reportFooter.height = 300;
    layout.reportFooter.newPageAfter = true;  // must not leave an empty page behind

    RecordList data;
    // G1 has two rows but prints one header, so the break before the header comes once for each
    // group and not for each row.
    for (const char *group : {"G1", "G1", "G2", "G3"})
        data.append({{QStringLiteral("Group"), QString::fromLatin1(group)}, {QStringLiteral("Name"), QStringLiteral("x")}});
    const ReportDocument doc = paginate(layout, &data);

    QCOMPARE(doc.pageCount(), 4);
    QCOMPARE(doc.pages.at(0).texts(), QStringList{QStringLiteral("Cover")});
    QCOMPARE(doc.pages.at(1).texts(), (QStringList{"G1", "x", "x"}));
    QCOMPARE(doc.pages.at(2).texts(), (QStringList{"G2", "x"}));
    QCOMPARE(doc.pages.at(3).texts(), (QStringList{"G3", "x"}));
    // A group header asking for a new page on an empty page does not ask twice.
    QCOMPARE(doc.pages.at(1).find(QStringLiteral("Header"))->rect.top(), 1440);
}

// A sheet holds 21 labels. With 21 there must be no second sheet; with 25 the second holds four,
// which stand in two rows when filled across but in a single column when filled down.
void tst_paginate::labelSheets_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("labels");

    QTest::newRow("across then down, one sheet") << int(ColumnDirection::AcrossThenDown) << 21;
    QTest::newRow("across then down, 25 labels") << int(ColumnDirection::AcrossThenDown) << 25;
    QTest::newRow("down then across, 25 labels") << int(ColumnDirection::DownThenAcross) << 25;
}

void tst_paginate::labelSheets()
{
    testing::Sandbox sandbox;
    QFETCH(int, direction);
    QFETCH(int, labels);

    // 3 across and 7 down: 7 rows of 1800 with 90 between them take 13140 of the 14400
    // between half-inch margins; an eighth row would need 15030.
    ReportLayout layout;
    // Leaves 11520 of the width of 12240. Three labels of 3600 with two gaps of 180 need 11160, so
    // they fit.
    layout.page.leftMargin = layout.page.rightMargin = 360;
    layout.page.topMargin = layout.page.bottomMargin = 720;
    layout.columns.count = 3;
    layout.columns.width = 3600;
    layout.columns.spacing = 180;
    layout.columns.rowSpacing = 90;
    layout.columns.direction = static_cast<ColumnDirection>(direction);
    layout.detail.height = 1800;
    layout.detail.controls << Control::box(QStringLiteral("Frame"), QRect(0, 0, 3600, 1800))
                           << Control::field(QStringLiteral("Name"), QRect(180, 180, 3240, 300), QStringLiteral("Name"));
    // One record fills one label: the detail band is repeated across the columns as well as down
    // the page.
    const RecordList data = namedRows(labels);
    const ReportDocument doc = paginate(layout, &data);

    // Division rounded up: 21 labels give 41 / 21 = 1 sheet, 25 give 45 / 21 = 2.
    QCOMPARE(doc.pageCount(), (labels + 20) / 21);
    // Counts labels over all sheets, while i starts again on each. The place on the sheet follows
    // from i, the record from k.
    int k = 0;
    for (const ReportPage &page : doc.pages) {
        const QList<const PageItem *> frames = page.findAll(QStringLiteral("Frame"));
        const QList<const PageItem *> names = page.findAll(QStringLiteral("Name"));
        QCOMPARE(frames.size(), std::min(21, labels - k));
        for (int i = 0; i < frames.size(); ++i, ++k) {
            const bool across = direction == int(ColumnDirection::AcrossThenDown);
            // Filled across, the index runs through the 3 columns first: i = 4 is column 1, row 1.
            // Filled down, it runs through the 7 rows first: i = 8 is column 1, row 1.
            const int col = across ? i % 3 : i / 7;
            const int row = across ? i / 3 : i % 7;
            // A step is the label plus its gap: 3600 + 180 = 3780 across and 1800 + 90 = 1890
            // down. Column 1, row 1 is thus at 4140, 2610.
            QCOMPARE(frames.at(i)->rect, QRect(360 + col * 3780, 720 + row * 1890, 3600, 1800));
            QCOMPARE(names.at(i)->rect.topLeft(), QPoint(360 + col * 3780 + 180, 720 + row * 1890 + 180));
            QCOMPARE(names.at(i)->text, QStringLiteral("Row %1").arg(k + 1));
        }
    }
}

// The page has 15040 between its margins, and 13660 on the first page under the header of 1380.
// With 5100 two rows fit on either, so four stickers; with 1620 the first page takes eight rows,
// 16 stickers, and leaves 8.
void tst_paginate::stickerSheetsOnLetter_data()
{
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<QList<int>>("perPage");

    // One sticker saved: 24 rows, two a row, under a header on the first page only.
    QTest::newRow("4 Sticker") << 5100 << QList<int>{4, 4, 4, 4, 4, 4};
    QTest::newRow("8 Sticker") << 3060 << QList<int>{8, 8, 8};
    QTest::newRow("12 Sticker") << 2160 << QList<int>{12, 12};
    QTest::newRow("16 Sticker") << 1620 << QList<int>{16, 8};
    QTest::newRow("20 Sticker") << 1275 << QList<int>{20, 4};
    // Fifteen rows would fit, but the 24 records fill only twelve, so all stand on one page.
    QTest::newRow("24 Sticker") << 870 << QList<int>{24};
}

void tst_paginate::stickerSheetsOnLetter()
{
    testing::Sandbox sandbox;
    QFETCH(int, rowHeight);
    QFETCH(QList<int>, perPage);

    ReportLayout layout;
    layout.page.leftMargin = 500;
    layout.page.rightMargin = 1440;
    layout.page.topMargin = 500;
    layout.page.bottomMargin = 300;
    // No column width is set here, so it comes from the print width divided by the number of
    // columns: 9360 / 2 = 4680, with no gap between them.
    layout.printWidth = 9360;
    layout.columns.count = 2;
    layout.reportHeader.height = 1380;
    layout.reportHeader.controls << Control::label(QStringLiteral("Label1"), QRect(0, 360, 3330, 360), QStringLiteral("Stickers"));
    layout.reportFooter.height = 360;
    layout.detail.height = rowHeight;
    layout.detail.controls << Control::lineControl(QStringLiteral("Top"), QLine(0, 0, 4680, 0))
                           << Control::boundRichText(QStringLiteral("RichEdit1"), QRect(90, 90, 4500, rowHeight - 200),
                                                     QStringLiteral("DescRTF"));
    RecordList data;
    // The record spells the field in lower case while the control asks for DescRTF: names are
    // matched without regard to case. The value is plain text and not RTF, and must come through
    // as it is.
    for (int i = 0; i < 24; ++i)
        data.append({{QStringLiteral("NAME"), QStringLiteral("Party")}, {QStringLiteral("descrtf"), QStringLiteral("Hello")}});
    const ReportDocument doc = paginate(layout, &data);

    QCOMPARE(doc.pageCount(), perPage.size());
    for (int p = 0; p < perPage.size(); ++p)
        QCOMPARE(countOf(doc, p, QStringLiteral("RichEdit1")), perPage.at(p));
    // Two columns of 4680: the right-hand sticker of a row stands 4680 to the right.
    const QList<const PageItem *> tops = doc.pages.first().findAll(QStringLiteral("Top"));
    // The first three items show the order as well as the spacing: the second sticker stands to
    // the right of the first, and the third starts the next row. Without a direction set, columns
    // are filled across.
    QCOMPARE(tops.at(0)->line.p1(), QPoint(500, 500 + 1380));
    QCOMPARE(tops.at(1)->line.p1(), QPoint(500 + 4680, 500 + 1380));
    QCOMPARE(tops.at(2)->line.p1(), QPoint(500, 500 + 1380 + rowHeight));
    QCOMPARE(doc.pages.first().find(QStringLiteral("RichEdit1"))->document->toPlainText(), QStringLiteral("Hello"));
}

// A null pointer and an empty list mean different things. Without a data source the detail band is
// printed once, as for a page of fixed content; with a source that has no rows it is left out. The
// report header and footer are printed in both cases.
void tst_paginate::reportWithoutDataOrRows()
{
    testing::Sandbox sandbox;
    ReportLayout layout;
    layout.reportHeader.height = 300;
    layout.reportHeader.controls << Control::label(QStringLiteral("Head"), QRect(0, 0, 2000, 300), QStringLiteral("Head"));
    layout.detail.height = 7740;
    layout.detail.controls << Control::picture(QStringLiteral("Image1"), QRect(180, 450, 8910, 7290), QImage());
    layout.reportFooter.height = 300;
    layout.reportFooter.controls << Control::label(QStringLiteral("Foot"), QRect(0, 0, 2000, 300), QStringLiteral("Foot"));

    const ReportDocument once = paginate(layout, nullptr);
    QCOMPARE(once.pageCount(), 1);
    // The picture holds a null image and still gets its item, so its place on the page is kept.
    QCOMPARE(once.pages.first().findAll(QStringLiteral("Image1")).size(), 1);
    QCOMPARE(once.pages.first().find(QStringLiteral("Image1"))->rect, QRect(1440 + 180, 1440 + 300 + 450, 8910, 7290));
    QCOMPARE(once.pages.first().texts(), (QStringList{"Head", "Foot"}));

    const RecordList none;
    const ReportDocument empty = paginate(layout, &none);
    QCOMPARE(empty.pageCount(), 1);
    QVERIFY(!empty.pages.first().find(QStringLiteral("Image1")));
    QCOMPARE(empty.pages.first().texts(), (QStringList{"Head", "Foot"}));
}

// The handler runs before a band is placed and can change its controls or hide it. The changes
// hold for that one band; the next row starts again from the layout as designed.
void tst_paginate::formatHandlerSetsControlsPerRow()
{
    testing::Sandbox sandbox;
    ReportLayout layout = listLayout(300);
    int pageSeen = 0;
    // Captures by reference, so that the page number seen while laying out can be checked after
    // paginate has returned.
    layout.detail.onFormat = [&](FormatContext &context) {
        pageSeen = context.pageNumber;
        if (context.row.text(QStringLiteral("Hide")) == QLatin1String("yes")) {
            // Hiding is enough to drop the row. Returning here also avoids reading a colour that
            // the hidden record does not have.
            context.visible = false;
            return;
        }
        // The pointer is used without a check, so the name must be that of a control in this band.
        Control *name = context.control(QStringLiteral("Name"));
        name->foreColor = QColor(context.row.text(QStringLiteral("Colour")));
        name->font = font(QStringLiteral("Times New Roman"), 12, true);
    };
    layout.pageHeader.height = 300;
    layout.pageHeader.controls << Control::label(QStringLiteral("Letter"), QRect(0, 0, 1000, 300), QString());
    // A page header has a row to read as well: here the first one on its page, so the letter is
    // the A of Ann.
    layout.pageHeader.onFormat = [](FormatContext &context) {
        context.control(QStringLiteral("Letter"))->text = context.row.text(QStringLiteral("Name")).left(1);
    };
    RecordList data;
    data.append({{QStringLiteral("Name"), QStringLiteral("Ann")}, {QStringLiteral("Colour"), QStringLiteral("#c00000")}});
    data.append({{QStringLiteral("Name"), QStringLiteral("Bob")}, {QStringLiteral("Hide"), QStringLiteral("yes")}});
    data.append({{QStringLiteral("Name"), QStringLiteral("Cy")}, {QStringLiteral("Colour"), QStringLiteral("#000080")}});
    const ReportDocument doc = paginate(layout, &data);

    const ReportPage &page = doc.pages.first();
    QCOMPARE(textsOf(page, QStringLiteral("Name")), (QStringList{"Ann", "Cy"}));
    QCOMPARE(page.findAll(QStringLiteral("Name")).at(0)->foreColor, QColor(0xc0, 0, 0));
    QCOMPARE(page.findAll(QStringLiteral("Name")).at(1)->foreColor, QColor(0, 0, 0x80));
    QCOMPARE(page.findAll(QStringLiteral("Name")).at(1)->font.family(), QStringLiteral("Times New Roman"));
    // A hidden row takes no room.
    QCOMPARE(page.findAll(QStringLiteral("Name")).at(1)->rect.top(), 1440 + 300 + 300);
    QCOMPARE(page.find(QStringLiteral("Letter"))->text, QStringLiteral("A"));
    // The handler sees page numbers counted from 1, as ReportPage::number is.
    QCOMPARE(pageSeen, 1);
    // The layout itself is not changed by the handler.
    QCOMPARE(layout.detail.control(QStringLiteral("Name"))->foreColor, QColor(Qt::black));
}

// A bound picture reads its field as the path of an image file, a bound rich text as RTF. The
// second record has neither a file nor a text, and must give empty items instead of failing.
void tst_paginate::boundPicturesAndRichText()
{
    testing::Sandbox sandbox;
    QTemporaryDir dir;
    const QString logo = dir.filePath(QStringLiteral("logo.png"));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // If the file could not be written, the first picture would look like the missing one, so the
    // test stops here.
    QVERIFY(picture.save(logo));

    ReportLayout layout;
    layout.detail.height = 600;
    layout.detail.canGrow = true;
    layout.detail.controls << Control::boundPicture(QStringLiteral("Image1"), QRect(0, 0, 540, 270), QStringLiteral("logo"))
                           << Control::boundRichText(QStringLiteral("Rtf1"), QRect(600, 0, 3000, 300), QStringLiteral("Body"),
                                                     font(QStringLiteral("Arial"), 10));
    RecordList data;
    data.append({{QStringLiteral("logo"), logo},
                 {QStringLiteral("Body"),
                  QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Hello {\\b bold} world\\par "
                                 "Second\\par Third\\par Fourth\\par}")}});
    // This file is not created, and the body is null.
    data.append({{QStringLiteral("logo"), dir.filePath(QStringLiteral("missing.png"))}, {QStringLiteral("Body"), QVariant()}});
    const ReportDocument doc = paginate(layout, &data);

    const QList<const PageItem *> images = doc.pages.first().findAll(QStringLiteral("Image1"));
    QCOMPARE(images.at(0)->image.size(), QSize(40, 20));
    QVERIFY(images.at(1)->image.isNull());
    const QList<const PageItem *> rich = doc.pages.first().findAll(QStringLiteral("Rtf1"));
    // Formatting is taken out of the plain text, and each \par becomes a line feed.
    QVERIFY(rich.at(0)->document->toPlainText().startsWith(QLatin1String("Hello bold world\nSecond")));
    // Four lines of ten-point text need more than the box's 300 twips; the box grows.
    QVERIFY(rich.at(0)->rect.height() > 4 * 200);
    // The height of the document is a fraction; rounding it up keeps the last line inside the box.
    QCOMPARE(rich.at(0)->rect.height(), int(std::ceil(rich.at(0)->document->size().height())));
    // A null value still gives an item with a document, only an empty one, so the pointer can be
    // followed.
    QVERIFY(rich.at(1)->document->isEmpty());
    // The box begins as 300 of a band of 600. When it grows to h, the band grows by h - 300 to h +
    // 300, and the second row starts that far below the margin.
    QCOMPARE(images.at(1)->rect.top(), 1440 + rich.at(0)->rect.height() + 300);
}

// A format function gets the raw value and returns the text to print. It serves a bound field and
// the run date alike.
void tst_paginate::runDateAndFormats()
{
    testing::Sandbox sandbox;
    ReportLayout layout;
    layout.reportHeader.height = 300;
    Control date = Control::pageField(QStringLiteral("Label55"), QRect(0, 0, 2000, 300), SpecialField::RunDate);
    // The locale is fixed, so the names of the months do not depend on the settings of the
    // machine.
    date.format = [](const QVariant &v) { return QLocale(QLocale::English).toString(v.toDate(), QStringLiteral("MMM dd-yyyy")); };
    layout.reportHeader.controls << date;
    layout.detail.height = 300;
    Control birthday = Control::field(QStringLiteral("M_BD"), QRect(0, 0, 1170, 300), QStringLiteral("M_BD"));
    birthday.format = [](const QVariant &v) {
        // A null has no date to format, so it is answered with an empty text first.
        return v.isNull() ? QString() : QLocale(QLocale::English).toString(v.toDate(), QStringLiteral("MMM dd"));
    };
    layout.detail.controls << birthday;
    RecordList data;
    // Written in lower case here and in upper case in the next record; the control finds both.
    data.append({{QStringLiteral("m_bd"), QDate(1970, 3, 5)}});
    data.append({{QStringLiteral("M_BD"), QVariant()}});

    // The suite's clock by default, or the date given.
    const ReportDocument doc = paginate(layout, &data);
    QCOMPARE(doc.pages.first().texts(), (QStringList{"Dec 16-2026", "Mar 05", ""}));
    RunOptions options;
    // A time set in the options takes the place of the clock, so a report can be laid out for
    // another day.
    options.now = QDateTime(QDate(2005, 1, 7), QTime(12, 0));
    QCOMPARE(paginate(layout, &data, options).pages.first().texts().first(), QStringLiteral("Jan 07-2005"));
}

// Orientation swaps width and height of the page but not the margins: 12240 - 2880 = 9360, and
// 9360 / 360 = 26. The other 4 of the 30 rows go to a second page.
void tst_paginate::landscapeTurnsThePage()
{
    testing::Sandbox sandbox;
    ReportLayout layout = listLayout(360);
    layout.page.orientation = Orientation::Landscape;
    const RecordList data = namedRows(30);
    const ReportDocument doc = paginate(layout, &data);
    QCOMPARE(doc.pageSize(), QSize(15840, 12240));
    // 12240 less two inches of margin: 26 rows of 360 a page.
    QCOMPARE(doc.pageCount(), 2);
    QCOMPARE(doc.pages.first().findAll(QStringLiteral("Name")).size(), 26);
}

// Rows are copied from a query into a RecordList and read back by field name. Besides plain values
// this covers names in another case, null columns, unknown columns and a row past the end.
void tst_paginate::rowsFromQuery()
{
    testing::Sandbox sandbox;
    {
        // The connection has a name of its own, so the default connection is left alone. The inner
        // block ends the life of db and q before removeDatabase is called; Qt warns about a
        // connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rowsFromQuery"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("create table cnt_main (id integer, name text, h_city text)")));
        QVERIFY(q.exec(QStringLiteral("insert into cnt_main values (1, 'Ann', 'Pune'), (2, 'Bob', null)")));
        // A column the query names twice keeps its first value.
        QVERIFY(q.exec(QStringLiteral("select id, name, upper(name) as name, h_city from cnt_main order by id")));
        const RecordList rows = RecordList::fromQuery(q);
        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE(rows.value(0, QStringLiteral("name")).toString(), QStringLiteral("Ann"));
        QCOMPARE(rows.value(0, QStringLiteral("H_City")).toString(), QStringLiteral("Pune"));
        QVERIFY(rows.value(1, QStringLiteral("h_city")).isNull());
        // A column that does not exist and a row past the end both give an invalid QVariant, so a
        // caller can ask without checking the range first.
        QVERIFY(!rows.value(1, QStringLiteral("missing")).isValid());
        QVERIFY(!rows.value(2, QStringLiteral("name")).isValid());
        // A Row is a list and an index into it. As text, null becomes an empty string. The extra
        // parentheses keep the macro from splitting its argument at the comma in the braces.
        QCOMPARE((Row{&rows, 1}.text(QStringLiteral("h_city"))), QString());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("rowsFromQuery"));
}

// The same bytes reach the document in two ways: as a string in the layout and as a byte array in
// a record. Both must be decoded with the code page that the RTF header names.
void tst_paginate::richTextFromFileBytes()
{
    testing::Sandbox sandbox;
    // A file in the Windows code page: a raw byte and an escaped one.
    const QByteArray file("{\\rtf1\\ansi\\ansicpg1252 caf\xe9 \\'e9t\\'e9\\par}");
    ReportLayout layout;
    layout.detail.height = 600;
    // fromLatin1 turns each byte into the character of the same number, so the raw byte e9 is
    // still recognisable in the string. A conversion from UTF-8 would lose it, as it is not valid
    // there.
    layout.detail.controls << Control::richText(QStringLiteral("Rtf1"), QRect(0, 0, 4000, 300), QString::fromLatin1(file))
                           << Control::boundRichText(QStringLiteral("Blob"), QRect(0, 300, 4000, 300), QStringLiteral("body"));
    RecordList data;
    data.append({{QStringLiteral("body"), file}});
    const ReportDocument doc = paginate(layout, &data);
    QCOMPARE(doc.pages.first().find(QStringLiteral("Rtf1"))->document->toPlainText(), QStringLiteral("café été"));
    // Here the record holds the QByteArray itself, as a blob column would give it, with no
    // conversion to a string beforehand.
    QCOMPARE(doc.pages.first().find(QStringLiteral("Blob"))->document->toPlainText(), QStringLiteral("café été"));
}

// Supplies main with an application object, which Qt needs before fonts can be measured. The moc
// output is included at the end because the class with Q_OBJECT is declared in a source file and
// not in a header.
QTEST_MAIN(tst_paginate)
#include "tst_paginate.moc"
