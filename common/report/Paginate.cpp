/*
 * Lays a report out as pages of placed items. For each row placeRow closes the groups that ended,
 * opens the new ones and places the detail; format turns a section into a Band, and emitBand sets
 * that on the open page, full width or in columns, breaking pages as needed. Groups kept together
 * are recorded and may be placed a second time. paginate keeps all pages, while PagedReport counts
 * them first, noting checkpoints, and later lays out only the stretch asked for. That stretch
 * matches the count only if callbacks and data answer alike each time.
 */
#include "common/report/Paginate.h"

#include "common/imaging/ShownPicture.h"
#include "common/report/ReportText.h"
#include "platform/KeptFiles.h"
#include "platform/Services.h"

#include <QDate>
#include <QHash>
#include <QImageReader>
#include <QLocale>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <vector>

namespace report {

namespace {

// Past this many pages a layout is taken to be broken (a band that can never fit);
// the run stops rather than filling memory.
constexpr int kMaxPages = 20000;
// Clips that stand for "this band only" reach this far beyond the page on either side.
constexpr int kWideClip = 1 << 20;

// A text broken for a box, as one run asks for it again and again (the same types,
// sizes and dates on line after line).
struct BrokenKey {
    QString text;
    QFont font;
    int width = 0;
    bool wrap = false;
    bool operator==(const BrokenKey &) const = default;
};

// Covers the same four fields that the comparison does, so that equal keys hash alike, as QHash
// requires.
size_t qHash(const BrokenKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.width, key.wrap);
}

// A section laid out for one row: items placed from the band's top left.
struct Band {
    int height = 0;
    QList<PageItem> items;
    bool canDivide = false;
    bool keepTogether = false;
    bool newPageBefore = false;
    bool newPageAfter = false;
    QString bookmark;  // the table of contents' entry of the section, if any
};

// The text of a value whose control has no format of its own: dates in the short form of the
// default locale, null or invalid values as an empty text.
QString defaultText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return QLocale().toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime:
        return QLocale().toString(value.toDateTime(), QLocale::ShortFormat);
    default:
        return value.toString();
    }
}

// The edge just below the item. QRect::bottom() would give one less: a top of 100 and a height of
// 300 end at 400 here, at 399 there.
int bottomOf(const PageItem &item)
{
    return item.rect.top() + item.rect.height();
}

void translate(PageItem &item, int dx, int dy)
{
    item.rect.translate(dx, dy);
    item.line.translate(dx, dy);
    // A null clip means that the whole item is shown.
    if (!item.clip.isNull())
        item.clip.translate(dx, dy);
}

// Where a run stands on its pages.
struct Snapshot {
    int pages = 0;
    // Items and bookmarks are counted on the last page only. Bands go only onto the last page, so
    // cutting these two lists back and dropping later pages undoes all that was placed since.
    int items = 0;
    int bookmarks = 0;
    bool pageOpen = false;
    int y = 0, bodyTop = 0, bodyBottom = 0;
    bool inColumns = false;
    int columnsPage = 0;
    int col = 0, rowTop = 0, rowHeight = 0, columnY = 0, blockTop = 0, blockBottom = 0;
};

// A run between two rows, with no group kept together open: a run resumed from here
// lays out what follows as the whole run did.
struct Checkpoint {
    int row = 0;  // the row the run goes on with
    // The row that page headers and footers are formatted with until placeRow moves on: one less
    // than row, or 0 at the start. Without it a page closed after resuming could show another
    // row's values.
    int currentRow = 0;
    Snapshot state;
    QList<int> groupStart;
    QList<int> groupEnd;
};

// What a run keeps of its pages and to whom it hands them. By default every page is
// kept and the run hands none out.
struct RunPlan {
    // Page indexes from 0, both ends included. Pages outside the range are still laid out to find
    // the breaks, but their items are not stored.
    int keepFrom = 0;
    int keepTo = std::numeric_limits<int>::max();
    // The count the page fields print on pages handed out; < 0: not known yet.
    int pageCount = -1;
    // Each kept page once nothing can change it any more, in order; its items are let
    // go after. False stops the run.
    std::function<bool(const ReportPage &)> deliver;
    // Filled with a checkpoint before the row each page starts in.
    std::vector<Checkpoint> *checkpoints = nullptr;
    // Asked before each row with the rows done; false stops the run.
    std::function<bool(int)> goOn;
};

class Paginator {
public:
    // The layout is held by reference and the data by pointer, so both must outlive the paginator.
    Paginator(const ReportLayout &layout, const ReportData *data, QDateTime now, RunPlan plan = RunPlan())
        : m_layout(layout)
        , m_data(data)
        , m_now(std::move(now))
        , m_pageSize(layout.page.pageSize())
        , m_plan(std::move(plan))
    {
        m_doc.title = layout.title;
        m_doc.page = layout.page;
    }

    // Moves the document out at the end, so an instance serves for one run.
    ReportDocument run();
    // Runs as the plan says, from the checkpoint or from the start. False when the plan
    // stopped the run before its end or its last kept page.
    bool runPlanned(const Checkpoint *from);
    const ReportDocument &document() const { return m_doc; }

private:
    struct Op {
        Band band;
        bool detail = false;
    };
    // Done means that the last page wanted has been handed out, Stopped that the receiver refused
    // to go on.
    enum class Delivery { Going, Done, Stopped };
    struct Recording {
        // Recordings are found by number and not by position, because finishing one removes others
        // from the vector. Numbers start at 1; 0 stands for none.
        int id = 0;
        Snapshot start;
        QList<Op> ops;
        // The index of the page that took the first body band, -1 until there is one.
        int firstPage = -1;
        // The group began at the top of a page already, so moving it to a new page would gain
        // nothing.
        bool firstAtTop = false;
    };

    // A report without data counts as one row, its detail being placed once.
    int rowCount() const { return m_data ? m_data->rowCount() : 1; }
    int groupCount() const { return int(m_layout.groups.size()); }
    // The page that the next band would go to: with three pages it is 3 while the last is open and
    // 4 once that is closed.
    int pageNumber() const { return int(m_doc.pages.size()) + (m_pageOpen ? 0 : 1); }

    // Laying sections out.
    std::optional<Band> format(const Section &section, int level, int row);
    PageItem makeItem(const Control &c, const Row &row, int level);
    QVariant summaryOf(const Control &c, int level) const;
    QImage pictureFrom(const QString &path, const Control &c);
    BrokenText brokenText(const QString &text, const QFont &font, int width, bool wrap);
    bool sameGroup(int level, int a, int b) const;
    int groupEnd(int level, int start) const;

    // Pages.
    void openPage(const Band *reportHeader);
    void ensurePage();
    void closePage();
    void breakPage();
    int freshBodyHeight() const;
    // Body bands count for the groups kept together; page headers and footers do not.
    void put(const Band &band, int x, int y, bool body = true);
    int cleanCut(const Band &band, int limit) const;
    Band divide(Band &band, int cut, bool forced) const;

    // Placing bands, recorded for the groups kept together.
    void emitBand(Band band, bool detail);
    void placeFullWidth(Band band);
    void placeInColumns(Band band);
    void startColumnBlock();
    void endColumns();
    void placeSection(const Section &section, int level, int row, bool detail);

    int startRecording();
    void finishRecording(int id, bool wholeGroup);
    Snapshot snapshot() const;
    void restore(const Snapshot &s);
    int estimateHeight(const QList<Op> &ops) const;

    void fillPageFields();

    void begin();
    void resume(const Checkpoint &from);
    void placeRow(int r);
    void end();
    bool keeps(int page) const { return page >= m_plan.keepFrom && page <= m_plan.keepTo; }
    void noteCheckpoint(int row);
    Delivery deliverFinished(bool all);

    const ReportLayout &m_layout;
    const ReportData *m_data;
    QDateTime m_now;
    QSize m_pageSize;
    RunPlan m_plan;
    ReportDocument m_doc;
    int m_delivered = 0;  // the next page to hand out
    std::optional<Checkpoint> m_lastCheckpoint;
    // For each group level the number of the recording open for the whole group, 0 for none.
    QList<int> m_wholeGroupRecordings;

    // A closed page stays last in the document but takes no more bands; ensurePage starts the next
    // one when a band needs it.
    bool m_pageOpen = false;
    // The next free position, in twips from the top of the paper. While it equals m_bodyTop the
    // body of the page is taken to be empty.
    int m_y = 0;
    int m_bodyTop = 0;
    int m_bodyBottom = 0;
    int m_currentRow = -1;
    // Set while recorded bands are placed again, so that emitBand does not record them a second
    // time.
    bool m_replaying = false;

    bool m_inColumns = false;
    int m_columnsPage = 0;  // the page the current block of columns stands on
    int m_col = 0;
    int m_rowTop = 0;
    int m_rowHeight = 0;
    int m_columnY = 0;
    int m_blockTop = 0;
    int m_blockBottom = 0;

    // For each level the first row of the current group and the row after its last. Summaries read
    // these, so they must be set before a group's header is formatted and left alone until its
    // footer has been.
    QList<int> m_groupStart;
    QList<int> m_groupEnd;
    std::vector<Recording> m_recordings;
    int m_nextRecording = 1;
    QHash<QString, QImage> m_pictures;
    QHash<BrokenKey, BrokenText> m_broken;
};

// ---------------------------------------------------------------------------------
// Sections for a row

QVariant Paginator::summaryOf(const Control &c, int level) const
{
    // The range runs over all rows unless the control sums a group; a negative summaryGroup then
    // means the level of the section itself. Outside any group, as in the report header, a group
    // summary falls back to all rows.
    int first = 0;
    int end = m_data ? m_data->rowCount() : 0;
    const int groupLevel = c.summaryGroup >= 0 ? c.summaryGroup : level;
    if (c.summaryScope == SummaryScope::Group && groupLevel >= 0 && groupLevel < m_groupStart.size()) {
        first = m_groupStart.at(groupLevel);
        end = m_groupEnd.at(groupLevel);
    }
    qlonglong count = 0;
    double sum = 0;
    for (int r = first; r < end; ++r) {
        // Without a field the rows themselves are counted.
        if (c.dataField.isEmpty()) {
            ++count;
            continue;
        }
        const QVariant v = m_data->value(r, c.dataField);
        if (!v.isValid() || v.isNull())
            continue;
        ++count;
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok)
            sum += d;
    }
    // Null values are left out of both results, and texts that are not numbers count but add
    // nothing: 5, null, "x" and 7 give a count of 3 and a sum of 12.
    if (c.summary == Summary::Count)
        return count;
    return sum;
}

QImage Paginator::pictureFrom(const QString &path, const Control &c)
{
    if (path.isEmpty())
        return QImage();
    // A picture fitted or stretched into its box is decoded no larger than paper shows
    // it; one shown at its own size keeps its own resolution.
    const QSize box = c.sizeMode == SizeMode::Clip ? QSize() : printedPixels(c.rect.size());
    // The box is part of the key because one file shown in boxes of two sizes is decoded to two
    // different images.
    const QString key = path + QLatin1Char('\n') + QString::number(box.width()) + QLatin1Char('x')
                        + QString::number(box.height());
    const auto it = m_pictures.constFind(key);
    if (it != m_pictures.constEnd())
        return it.value();
    QImage image;
    if (box.isEmpty()) {
        QImageReader reader;
        const auto reading = platform::readImageFrom(reader, path);
        reader.setAutoTransform(true);
        image = reader.read();
    } else {
        image = imaging::loadShown(path, box).image;
    }
    // A picture that could not be read is kept as well, as a null image, so that the file is not
    // tried again on row after row.
    m_pictures.insert(key, image);
    return image;
}

BrokenText Paginator::brokenText(const QString &text, const QFont &font, int width, bool wrap)
{
    // Texts that no other line shares would fill the memory of a long run: the kept
    // ones are let go now and then.
    constexpr qsizetype kKept = 4096;
    BrokenKey key{text, font, width, wrap};
    const auto it = m_broken.constFind(key);
    if (it != m_broken.constEnd())
        return it.value();
    // All entries go at once; texts that come back are simply broken again.
    if (m_broken.size() >= kKept)
        m_broken.clear();
    BrokenText broken = breakText(text, font, width, wrap);
    m_broken.insert(std::move(key), broken);
    return broken;
}

PageItem Paginator::makeItem(const Control &c, const Row &row, int level)
{
    PageItem item;
    item.kind = c.kind;
    item.name = c.name;
    item.rect = c.rect;
    item.font = c.font;
    item.foreColor = c.foreColor;
    item.backColor = c.backColor;
    item.alignment = c.alignment;
    item.border = c.border;

    switch (c.kind) {
    case ControlKind::Line:
        item.line = c.line;
        // QRect counts both corner points, so a level line at 300 gets a height of 1 and ends at
        // 301. Normalizing lets bottomOf and the pushing down in format work for lines drawn
        // upwards.
        item.rect = QRect(c.line.p1(), c.line.p2()).normalized();
        item.pen = c.pen;
        break;
    case ControlKind::Box:
        item.pen = c.pen;
        item.fillColor = c.fillColor;
        item.cornerRadius = c.cornerRadius;
        break;
    case ControlKind::Picture:
        item.image = c.dataField.isEmpty() ? c.image : pictureFrom(row.text(c.dataField), c);
        item.sizeMode = c.sizeMode;
        item.pictureAlignment = c.pictureAlignment;
        break;
    case ControlKind::RichText: {
        const QVariant content = c.dataField.isEmpty() ? QVariant(c.text) : row.value(c.dataField);
        item.text = content.toString();
        // Null content becomes an empty text, so that the item has a document to measure and draw.
        item.document = richDocument(content.isNull() ? QVariant(QString()) : content, c.font, c.rect.width());
        break;
    }
    case ControlKind::Text: {
        if (c.special == SpecialField::PageNumber || c.special == SpecialField::PageCount
            || c.special == SpecialField::PageNofM) {
            // Page fields keep their pattern in the text until fillPageFields replaces it, since
            // the number of pages is not known yet. Only the line height is worked out now.
            item.special = c.special;
            item.text = c.text;
            item.lineHeight = brokenText(QString(), c.font, c.rect.width(), false).lineHeight;
            break;
        }
        // The first source that applies wins: an expression, a summary, the run date, a data
        // field, and last the control's fixed text.
        QVariant value;
        if (c.expression)
            value = c.expression(row);
        else if (c.summary != Summary::None)
            value = summaryOf(c, level);
        else if (c.special == SpecialField::RunDate)
            value = m_now.date();
        else if (!c.dataField.isEmpty())
            value = row.value(c.dataField);
        else
            value = c.text;
        item.text = c.format ? c.format(value) : defaultText(value);
        const BrokenText broken = brokenText(item.text, c.font, c.rect.width(), c.wordWrap);
        item.lines = broken.lines;
        item.lineHeight = broken.lineHeight;
        break;
    }
    }
    return item;
}

std::optional<Band> Paginator::format(const Section &section, int level, int rowIndex)
{
    if (!section.visible)
        return std::nullopt;
    // Works on a copy, so the layout's own controls stay as designed for the next row.
    QList<Control> controls = section.controls;
    const Row row{m_data, rowIndex};
    if (section.onFormat) {
        // The page number is the one known before placing; a band that then moves to the next page
        // is not formatted again.
        FormatContext context{row, pageNumber(), controls};
        section.onFormat(context);
        if (!context.visible)
            return std::nullopt;
    }

    Band band;
    band.height = section.height;
    // A band of fixed height or one kept together is normally moved whole; placeFullWidth still
    // cuts it when it does not fit at the top of a page.
    band.canDivide = section.canGrow && !section.keepTogether;
    band.keepTogether = section.keepTogether;
    band.newPageBefore = section.newPageBefore;
    band.newPageAfter = section.newPageAfter;
    if (section.bookmark)
        band.bookmark = section.bookmark(row);

    // The boxes as designed, before growth: which control stands below which is judged by these,
    // not by the grown ones.
    QList<QRect> design;
    QList<int> growth;
    for (const Control &c : std::as_const(controls)) {
        if (!c.visible)
            continue;
        PageItem item = makeItem(c, row, level);
        int grow = 0;
        if (section.canGrow && c.canGrow) {
            int needed = 0;
            if (c.kind == ControlKind::Text && item.special == SpecialField::None)
                needed = int(item.lines.size()) * item.lineHeight;
            else if (c.kind == ControlKind::RichText && item.document)
                needed = int(std::ceil(item.document->size().height()));
            // Three lines of 300 need 900, so a box of 310 grows by 590. A box larger than its
            // text does not shrink.
            grow = std::max(0, needed - c.rect.height());
            item.rect.setHeight(item.rect.height() + grow);
        }
        design << (c.kind == ControlKind::Line ? item.rect : c.rect);
        growth << grow;
        band.items << item;
    }

    // A control that grew pushes down every control that stood wholly below it.
    const bool anyGrowth = std::any_of(growth.cbegin(), growth.cend(), [](int g) { return g > 0; });
    if (anyGrowth) {
        // Sorted by designed top, so that the shift of a control above is settled before those
        // below add to it.
        QList<int> order(band.items.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return design.at(a).top() < design.at(b).top(); });
        QList<int> shift(band.items.size(), 0);
        // A at 0 to 300 grows by 200, B at 300 to 600 by 100, and C stands at 600 to 900. B moves
        // by 200 and C by 200 + 100 = 300. Controls side by side do not move each other, and where
        // several push, the largest shift counts.
        for (int i : std::as_const(order)) {
            for (int j : std::as_const(order)) {
                if (j == i)
                    continue;
                if (design.at(j).top() + design.at(j).height() <= design.at(i).top())
                    shift[i] = std::max(shift.at(i), shift.at(j) + growth.at(j));
            }
        }
        int designBottom = 0;
        int grownBottom = 0;
        for (int i = 0; i < band.items.size(); ++i) {
            translate(band.items[i], 0, shift.at(i));
            designBottom = std::max(designBottom, design.at(i).top() + design.at(i).height());
            grownBottom = std::max(grownBottom, bottomOf(band.items.at(i)));
        }
        // Keeps the space under the lowest control. In the case above the lowest edge moves from
        // 900 to 1200, so a section 1000 high becomes 1300.
        band.height = std::max(section.height, section.height + grownBottom - designBottom);
    }

    for (PageItem &item : band.items)
        item.section = section.name;
    return band;
}

// ---------------------------------------------------------------------------------
// Groups

bool Paginator::sameGroup(int level, int a, int b) const
{
    // Groups are nested, so the outer keys are compared too: going from North, A to South, A
    // starts a new inner group although its own key is unchanged.
    for (int i = 0; i <= level; ++i) {
        const Group &g = m_layout.groups.at(i);
        if (g.keyOf(Row{m_data, a}) != g.keyOf(Row{m_data, b}))
            return false;
    }
    return true;
}

int Paginator::groupEnd(int level, int start) const
{
    // Returns the row after the group's last. Only neighbouring rows are joined: keys A, A, B, A
    // from row 0 give 2, and the later A forms a group of its own, so the data must come sorted.
    int end = start + 1;
    while (end < rowCount() && sameGroup(level, start, end))
        ++end;
    return end;
}

// ---------------------------------------------------------------------------------
// Pages

int Paginator::freshBodyHeight() const
{
    // The room a new page offers, by the designed heights of page header and footer. The report
    // header is not taken off, since it stands on the first page only.
    int height = m_pageSize.height() - m_layout.page.topMargin - m_layout.page.bottomMargin;
    if (m_layout.pageHeader.visible)
        height -= m_layout.pageHeader.height;
    if (m_layout.pageFooter.visible)
        height -= m_layout.pageFooter.height;
    return height;
}

void Paginator::openPage(const Band *reportHeader)
{
    ReportPage page;
    page.number = int(m_doc.pages.size()) + 1;
    m_doc.pages.append(page);
    // Set before the header is formatted; pageNumber would otherwise take this page for closed and
    // give one too many.
    m_pageOpen = true;
    m_y = m_layout.page.topMargin;
    // The footer's room is kept free from the start, because the footer itself is placed only when
    // the page closes.
    m_bodyBottom = m_pageSize.height() - m_layout.page.bottomMargin
                   - (m_layout.pageFooter.visible ? m_layout.pageFooter.height : 0);
    if (reportHeader) {
        // Headers are put with body false, so that a group being recorded does not take them for
        // its first band.
        put(*reportHeader, 0, m_y, false);
        m_y += reportHeader->height;
    }
    if (const std::optional<Band> header = format(m_layout.pageHeader, -1, std::max(0, m_currentRow))) {
        put(*header, 0, m_y, false);
        m_y += header->height;
    }
    m_bodyTop = m_y;
}

void Paginator::ensurePage()
{
    if (!m_pageOpen)
        openPage(nullptr);
}

void Paginator::closePage()
{
    if (!m_pageOpen)
        return;
    // Formatted while the page still counts as open, so that it gets this page's number, and
    // placed at a fixed height above the bottom margin wherever the body ended.
    if (const std::optional<Band> footer = format(m_layout.pageFooter, -1, std::max(0, m_currentRow)))
        put(*footer, 0, m_pageSize.height() - m_layout.page.bottomMargin - m_layout.pageFooter.height, false);
    m_pageOpen = false;
}

void Paginator::breakPage()
{
    // Only closes the page. The next one opens when a band needs it, so a break after the last
    // band leaves no empty page behind.
    closePage();
}

void Paginator::put(const Band &band, int x, int y, bool body)
{
    ReportPage &page = m_doc.pages.last();
    // Noted even for pages whose items are not kept, because the counting run stores no items and
    // yet supplies the table of contents.
    if (!band.bookmark.isEmpty())
        page.bookmarks << band.bookmark;
    if (keeps(int(m_doc.pages.size()) - 1)) {
        for (PageItem item : band.items) {
            // x counts from the left margin, while y is already measured from the top of the
            // paper.
            translate(item, m_layout.page.leftMargin + x, y);
            page.items.append(item);
        }
    }
    for (Recording &r : m_recordings) {
        if (body && r.firstPage < 0) {
            r.firstPage = int(m_doc.pages.size()) - 1;
            r.firstAtTop = y == m_bodyTop;
        }
    }
}

int Paginator::cleanCut(const Band &band, int limit) const
{
    // Finds the lowest cut within the limit that goes through no line of text, or 0 if there is
    // none. The limit itself is tried first, then the line edges upwards: five lines of 300 from
    // the band's top with a limit of 1000 give 900.
    QList<int> candidates{limit};
    for (const PageItem &item : band.items) {
        if (item.kind == ControlKind::Text && item.lineHeight > 0) {
            const int first = item.rect.top() + item.firstLineOffset();
            for (int k = 0; k <= item.lines.size(); ++k)
                candidates << first + k * item.lineHeight;
        } else if (item.kind == ControlKind::RichText && item.document) {
            for (int b : lineBottoms(*item.document))
                candidates << item.rect.top() + b - item.documentTop;
        }
    }
    std::sort(candidates.begin(), candidates.end(), std::greater<int>());
    for (int cut : std::as_const(candidates)) {
        if (cut <= 0 || cut > limit)
            continue;
        bool clean = true;
        for (const PageItem &item : band.items) {
            // A cut exactly on an item's edge does not cross it. Pictures, boxes and lines never
            // hinder a cut, since divide clips them.
            if (cut <= item.rect.top() || cut >= bottomOf(item))
                continue;
            if (item.kind == ControlKind::Text && item.lineHeight > 0) {
                const int first = item.rect.top() + item.firstLineOffset();
                const int last = first + int(item.lines.size()) * item.lineHeight;
                // Above the first line and below the last there is only empty space, so any cut
                // there is clean.
                if (cut > first && cut < last && (cut - first) % item.lineHeight != 0)
                    clean = false;
            } else if (item.kind == ControlKind::RichText && item.document) {
                // The cut as a height within the document, whose upper part may already stand on
                // an earlier page.
                const int inDocument = cut - item.rect.top() + item.documentTop;
                const QList<int> bottoms = lineBottoms(*item.document);
                if (!bottoms.isEmpty() && inDocument < bottoms.last() && inDocument > item.documentTop
                    && !bottoms.contains(inDocument))
                    clean = false;
            }
            if (!clean)
                break;
        }
        if (clean)
            return cut;
    }
    return 0;
}

Band Paginator::divide(Band &band, int cut, bool forced) const
{
    // The band keeps what lies above the cut and the rest is returned, measured from its own top.
    // Items on one side of the cut go there whole; those across it are split by their kind.
    Band rest = band;
    rest.items.clear();
    rest.height = band.height - cut;
    QList<PageItem> first;
    const QRect firstClip(-kWideClip, 0, 2 * kWideClip, cut);
    const QRect restClip(-kWideClip, 0, 2 * kWideClip, rest.height);

    for (const PageItem &item : std::as_const(band.items)) {
        const int top = item.rect.top();
        const int bottom = bottomOf(item);
        if (bottom <= cut) {
            first << item;
            continue;
        }
        if (top >= cut) {
            PageItem moved = item;
            translate(moved, 0, -cut);
            rest.items << moved;
            continue;
        }
        PageItem upper = item;
        PageItem lower = item;
        if (item.kind == ControlKind::Text && item.lineHeight > 0 && item.special == SpecialField::None) {
            const int textTop = top + item.firstLineOffset();
            int keep = std::clamp((cut - textTop) / item.lineHeight, 0, int(item.lines.size()));
            // When not even one line fits a page, the line is still shown on this one instead of
            // being passed on from page to page.
            if (forced && keep == 0)
                keep = std::min<int>(1, int(item.lines.size()));
            upper.lines = item.lines.mid(0, keep);
            lower.lines = item.lines.mid(keep);
            upper.rect = QRect(item.rect.left(), textTop, item.rect.width(), std::max(0, cut - textTop));
            lower.rect = QRect(item.rect.left(), 0, item.rect.width(), bottom - cut);
            // The vertical alignment is already contained in textTop; set to the top, both parts
            // keep their lines where they are.
            upper.alignment = (item.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
            lower.alignment = upper.alignment;
        } else if (item.kind == ControlKind::RichText) {
            upper.rect.setHeight(cut - top);
            lower.rect = QRect(item.rect.left(), 0, item.rect.width(), bottom - cut);
            // The document is not split: the lower part shows it from further down. With 900 shown
            // here, a documentTop of 0 becomes 900, and a later cut adds to that.
            lower.documentTop = item.documentTop + (cut - top);
        } else {
            // Other items stand whole on both pages, each time cut to its own part of the band.
            // The clip is far wider than the page, so it cuts only at the top and bottom.
            upper.clip = firstClip;
            translate(lower, 0, -cut);
            lower.clip = restClip;
        }
        first << upper;
        rest.items << lower;
    }
    band.items = first;
    band.height = cut;
    // The later part stands at the top of its page whatever the section asked for,
    // and the contents point at the first part only.
    rest.newPageBefore = false;
    rest.bookmark.clear();
    // The rest, copied before this, still asks for the page break, so the break comes after the
    // last part.
    band.newPageAfter = false;
    return rest;
}

// ---------------------------------------------------------------------------------
// Placing bands

void Paginator::emitBand(Band band, bool detail)
{
    // Recorded before placing, because placing may divide the band and the replay needs it whole.
    // Each open recording gets a copy, so an outer group also holds the bands of the groups within
    // it.
    if (!m_replaying)
        for (Recording &r : m_recordings)
            r.ops.append(Op{band, detail});
    if (detail && std::max(1, m_layout.columns.count) > 1)
        placeInColumns(std::move(band));
    else
        placeFullWidth(std::move(band));
}

void Paginator::placeFullWidth(Band band)
{
    // Ending the columns moves m_y below the longest of them; without this the band would be
    // printed over them.
    endColumns();
    // No break while the body is still empty, which would leave a blank page.
    if (band.newPageBefore && m_pageOpen && m_y > m_bodyTop)
        breakPage();
    ensurePage();
    bool forced = false;
    // Each turn places the band, moves to a new page, or places a part and goes on with the rest.
    // With 1000 free, a band of five 300 lines is cut at 900 and the remaining 600 start the next
    // page.
    while (m_doc.pages.size() < kMaxPages) {
        const int avail = m_bodyBottom - m_y;
        if (band.height <= avail) {
            put(band, 0, m_y);
            m_y += band.height;
            break;
        }
        const bool atTop = m_y == m_bodyTop;
        if (atTop && avail <= 0) {
            // Headers and footers leave no room: the band runs over the foot of the page.
            put(band, 0, m_y);
            m_y += band.height;
            break;
        }
        // A band that may not be divided goes to a new page if it fits there or must stay whole.
        // One too tall for any page falls through and is cut from here on.
        if (!atTop && (band.keepTogether || !band.canDivide || band.height <= 0)) {
            if (band.height <= freshBodyHeight() || band.keepTogether) {
                breakPage();
                ensurePage();
                continue;
            }
        }
        int cut = cleanCut(band, avail);
        if (cut <= 0) {
            // No line end within reach: a fresh page offers more room, and only at the top of a
            // page is the band cut through a line.
            if (!atTop) {
                breakPage();
                ensurePage();
                continue;
            }
            cut = avail;
            forced = true;
        }
        Band rest = divide(band, cut, forced);
        // After divide the band holds only the part above the cut.
        put(band, 0, m_y);
        m_y += band.height;
        breakPage();
        ensurePage();
        band = std::move(rest);
        forced = false;
    }
    // Reached with the last part, the only one that still carries the wish for a break.
    if (band.newPageAfter)
        breakPage();
}

void Paginator::placeInColumns(Band band)
{
    const int count = std::max(1, m_layout.columns.count);
    // Columns 3000 wide with a spacing of 200 begin at 0, 3200, 6400 and so on.
    const int pitch = m_layout.columnWidth() + m_layout.columns.spacing;
    if (band.newPageBefore && m_pageOpen && (m_y > m_bodyTop || m_inColumns)) {
        endColumns();
        breakPage();
    }
    ensurePage();
    // The columns start afresh below what is on the page, and at the top of each new page.
    if (!m_inColumns || m_columnsPage != int(m_doc.pages.size()) - 1)
        startColumnBlock();

    if (m_layout.columns.direction == ColumnDirection::AcrossThenDown) {
        if (m_col >= count) {
            // The next row begins below the tallest band of the one just filled.
            m_rowTop += m_rowHeight + m_layout.columns.rowSpacing;
            m_col = 0;
            m_rowHeight = 0;
        }
        // Only the first band of a row may move the row to a new page, so that a row stays
        // together. At the top of a body it is placed however tall it is, as bands in columns are
        // not divided.
        if (m_col == 0 && m_rowTop + band.height > m_bodyBottom && m_rowTop > m_bodyTop) {
            breakPage();
            ensurePage();
            startColumnBlock();
        }
        put(band, m_col * pitch, m_rowTop);
        m_rowHeight = std::max(m_rowHeight, band.height);
        // Keeps m_y below the row, so that what follows the columns finds its place.
        m_y = m_rowTop + m_rowHeight;
        ++m_col;
    } else {
        int y = m_columnY + (m_columnY > m_blockTop ? m_layout.columns.rowSpacing : 0);
        // With two columns from 1000 to 3000, no spacing and bands of 900, the first stands at
        // 1000, the second at 1900, and the third, which would end at 3700, goes to 1000 in the
        // second column. After the last column a new page starts.
        if (y + band.height > m_bodyBottom && y > m_blockTop) {
            ++m_col;
            if (m_col >= count) {
                breakPage();
                ensurePage();
                startColumnBlock();
            }
            y = m_blockTop;
        }
        put(band, m_col * pitch, y);
        m_columnY = y + band.height;
        // The block ends with its longest column, not with the last one filled.
        m_blockBottom = std::max(m_blockBottom, m_columnY);
        m_y = m_blockBottom;
    }
    if (band.newPageAfter) {
        endColumns();
        breakPage();
    }
}

void Paginator::startColumnBlock()
{
    // Both directions start from m_y, so columns can begin below a group header and not only at
    // the top of the page.
    m_inColumns = true;
    m_columnsPage = int(m_doc.pages.size()) - 1;
    m_col = 0;
    m_rowTop = m_y;
    m_rowHeight = 0;
    m_blockTop = m_y;
    m_columnY = m_y;
    m_blockBottom = m_y;
}

void Paginator::endColumns()
{
    if (!m_inColumns)
        return;
    m_inColumns = false;
    // On a closed page there is no position to set; openPage sets m_y anew.
    if (!m_pageOpen)
        return;
    if (m_layout.columns.direction == ColumnDirection::AcrossThenDown)
        m_y = m_rowTop + m_rowHeight;
    else
        m_y = std::max(m_blockBottom, m_y);
}

void Paginator::placeSection(const Section &section, int level, int row, bool detail)
{
    if (std::optional<Band> band = format(section, level, row))
        emitBand(std::move(*band), detail);
}

// ---------------------------------------------------------------------------------
// Groups kept together: their bands are recorded as they are placed; when the group
// turns out to start at the foot of one page and go on on the next, the pages are put
// back as they were and the recorded bands placed again from a new page.

Snapshot Paginator::snapshot() const
{
    // A position field added to the paginator must be added here, in Snapshot and in restore, or a
    // group placed again would start from a wrong place.
    Snapshot s;
    s.pages = int(m_doc.pages.size());
    s.items = m_doc.pages.isEmpty() ? 0 : int(m_doc.pages.last().items.size());
    s.bookmarks = m_doc.pages.isEmpty() ? 0 : int(m_doc.pages.last().bookmarks.size());
    s.pageOpen = m_pageOpen;
    s.y = m_y;
    s.bodyTop = m_bodyTop;
    s.bodyBottom = m_bodyBottom;
    s.inColumns = m_inColumns;
    s.columnsPage = m_columnsPage;
    s.col = m_col;
    s.rowTop = m_rowTop;
    s.rowHeight = m_rowHeight;
    s.columnY = m_columnY;
    s.blockTop = m_blockTop;
    s.blockBottom = m_blockBottom;
    return s;
}

void Paginator::restore(const Snapshot &s)
{
    // Pages begun since are dropped and the last one is cut back. If it was open then, it is open
    // again, and a footer placed on it since is gone.
    m_doc.pages.resize(s.pages);
    if (!m_doc.pages.isEmpty()) {
        m_doc.pages.last().items.resize(s.items);
        m_doc.pages.last().bookmarks.resize(s.bookmarks);
    }
    m_pageOpen = s.pageOpen;
    m_y = s.y;
    m_bodyTop = s.bodyTop;
    m_bodyBottom = s.bodyBottom;
    m_inColumns = s.inColumns;
    m_columnsPage = s.columnsPage;
    m_col = s.col;
    m_rowTop = s.rowTop;
    m_rowHeight = s.rowHeight;
    m_columnY = s.columnY;
    m_blockTop = s.blockTop;
    m_blockBottom = s.blockBottom;
}

int Paginator::startRecording()
{
    Recording r;
    r.id = m_nextRecording++;
    // Taken before the group's header is placed, so that going back removes the header too.
    r.start = snapshot();
    m_recordings.push_back(std::move(r));
    return m_recordings.back().id;
}

int Paginator::estimateHeight(const QList<Op> &ops) const
{
    // Reckons the bands as if on one endless page, with details in columns counted row by row at
    // the tallest. Two columns with details of 500, 700 and 400 give 700 + row spacing + 400. Both
    // column directions are estimated this way.
    const int count = std::max(1, m_layout.columns.count);
    int height = 0;
    int inRow = 0;
    int rowHeight = 0;
    for (const Op &op : ops) {
        if (op.detail && count > 1) {
            rowHeight = std::max(rowHeight, op.band.height);
            if (++inRow == count) {
                height += rowHeight + m_layout.columns.rowSpacing;
                inRow = 0;
                rowHeight = 0;
            }
            continue;
        }
        height += rowHeight + op.band.height;
        inRow = 0;
        rowHeight = 0;
    }
    return height + rowHeight;
}

void Paginator::finishRecording(int id, bool wholeGroup)
{
    const auto it = std::find_if(m_recordings.begin(), m_recordings.end(),
                                 [id](const Recording &r) { return r.id == id; });
    // Already removed when an enclosing group was placed again: there is nothing left to do.
    if (it == m_recordings.end())
        return;
    Recording r = std::move(*it);
    const int lastPage = int(m_doc.pages.size()) - 1;
    // The group crosses a page if pages have begun after the one that took its first band.
    const bool spread = r.firstPage >= 0 && lastPage > r.firstPage;
    // Left as placed when it did not cross a page, when it began at the top of one, or when the
    // whole group is taller than a page body and would break on a new page as well.
    if (!spread || r.firstAtTop || m_replaying || (wholeGroup && estimateHeight(r.ops) > freshBodyHeight())) {
        m_recordings.erase(it);
        return;
    }
    // Recordings started within this one are placed again with it.
    m_recordings.erase(it, m_recordings.end());

    // The order matters: the state from before the group returns first, then the columns end and
    // the page closes with its footer, and the first band placed again opens the new page.
    restore(r.start);
    endColumns();
    breakPage();
    // The enclosing recordings already hold these bands; recording them again would double them in
    // a later replay.
    m_replaying = true;
    for (Op &op : r.ops)
        emitBand(std::move(op.band), op.detail);
    m_replaying = false;
}

// ---------------------------------------------------------------------------------

// count < 0: not known yet.
void fillPageFields(ReportPage &page, int count)
{
    for (PageItem &item : page.items) {
        if (item.special == SpecialField::None)
            continue;
        // "Page %1 of %2" on page 3 of 12 becomes "Page 3 of 12". The pattern is overwritten by
        // the result, so the count must be settled before this is called.
        QString pattern = item.text;
        if (pattern.isEmpty())
            pattern = item.special == SpecialField::PageCount  ? QStringLiteral("%2")
                      : item.special == SpecialField::PageNofM ? QStringLiteral("Page %1 of %2")
                                                               : QStringLiteral("%1");
        QString text = pattern;
        text.replace(QLatin1String("%1"), QString::number(page.number));
        text.replace(QLatin1String("%2"), count >= 0 ? QString::number(count) : QStringLiteral("..."));
        item.text = text;
        // makeItem left the lines empty, and the renderers draw the lines, not the text.
        item.lines = QStringList{text};
    }
}

void Paginator::fillPageFields()
{
    // Valid only after end(), when no further page can be added.
    const int count = int(m_doc.pages.size());
    for (ReportPage &page : m_doc.pages)
        report::fillPageFields(page, count);
}

void Paginator::begin()
{
    const int groups = groupCount();
    m_groupStart = QList<int>(groups, 0);
    m_groupEnd = QList<int>(groups, 0);
    m_wholeGroupRecordings = QList<int>(groups, 0);
    m_currentRow = 0;

    // The report header is formatted ahead of the first page and handed to openPage, which sets it
    // above the page header.
    const std::optional<Band> reportHeader = format(m_layout.reportHeader, -1, 0);
    openPage(reportHeader ? &*reportHeader : nullptr);
    if (reportHeader && reportHeader->newPageAfter)
        breakPage();
}

void Paginator::resume(const Checkpoint &from)
{
    // Blank pages stand in for those before the checkpoint, so that indexes and page numbers agree
    // with the whole run. The counting run that makes the checkpoints keeps no items, so its item
    // counts are 0 and restore adds none here.
    m_doc.pages.clear();
    for (int i = 0; i < from.state.pages; ++i) {
        ReportPage page;
        page.number = i + 1;
        m_doc.pages.append(page);
    }
    restore(from.state);
    m_currentRow = from.currentRow;
    m_groupStart = from.groupStart;
    m_groupEnd = from.groupEnd;
    // Checkpoints are taken only while no recording is open, so there is none to restore.
    m_wholeGroupRecordings = QList<int>(groupCount(), 0);
}

void Paginator::placeRow(int r)
{
    const int groups = groupCount();
    m_currentRow = r;
    // The outermost level whose group changes with this row; equal to groups when none does. If
    // level 1 of three changes, the footers of 2 and 1 are placed, then the headers of 1 and 2.
    int opening = groups;
    for (int level = 0; level < groups; ++level) {
        if (r == 0 || !sameGroup(level, r - 1, r)) {
            opening = level;
            break;
        }
    }
    if (r > 0) {
        // Footers go from the innermost group outwards and are formatted with the previous row,
        // the last of the ending group. The ranges still describe that group, so its totals are
        // right; they are replaced only further down.
        for (int level = groups - 1; level >= opening; --level) {
            placeSection(m_layout.groups.at(level).footer, level, r - 1, false);
            // The footer belongs to the group kept together, so the recording is finished after
            // it. The exchange clears the number, leaving none for this level.
            if (m_wholeGroupRecordings.at(level))
                finishRecording(std::exchange(m_wholeGroupRecordings[level], 0), true);
        }
    }
    QList<int> firstDetailRecordings;
    for (int level = opening; level < groups; ++level) {
        // The range is known before the header is formatted, so a header can already show the
        // total of its group.
        m_groupStart[level] = r;
        m_groupEnd[level] = groupEnd(level, r);
        // A recording starts before the header, so that the header moves along with the rows.
        const GroupKeepTogether keep = m_layout.groups.at(level).keepTogether;
        if (keep == GroupKeepTogether::All)
            m_wholeGroupRecordings[level] = startRecording();
        else if (keep == GroupKeepTogether::FirstDetail)
            firstDetailRecordings << startRecording();
        placeSection(m_layout.groups.at(level).header, level, r, false);
    }
    placeSection(m_layout.detail, groups - 1, r, true);
    // The outermost recording is finished first. If it is placed again, the inner ones go with it,
    // and finishRecording finds nothing under their numbers.
    while (!firstDetailRecordings.isEmpty())
        finishRecording(firstDetailRecordings.takeFirst(), false);
}

void Paginator::end()
{
    const int rows = rowCount();
    // Without rows no group was opened, so there is no group footer to place.
    if (m_data && rows > 0) {
        m_currentRow = rows - 1;
        for (int level = groupCount() - 1; level >= 0; --level) {
            placeSection(m_layout.groups.at(level).footer, level, rows - 1, false);
            if (m_wholeGroupRecordings.at(level))
                finishRecording(std::exchange(m_wholeGroupRecordings[level], 0), true);
        }
    }
    placeSection(m_layout.reportFooter, -1, std::max(0, rows - 1), false);
    endColumns();
    closePage();
}

ReportDocument Paginator::run()
{
    // Without data the detail is placed once, for row -1; with data but no rows only the headers
    // and footers appear.
    begin();
    if (!m_data)
        placeSection(m_layout.detail, groupCount() - 1, -1, true);
    else
        for (int r = 0; r < rowCount() && m_doc.pages.size() < kMaxPages; ++r)
            placeRow(r);
    end();
    fillPageFields();
    return std::move(m_doc);
}

// The state before each row is kept until a page starts after it: the last state
// before a page starts is where that page is laid out from.
void Paginator::noteCheckpoint(int row)
{
    if (!m_plan.checkpoints)
        return;
    // If placing row 10 began page 2, the state taken before row 10 is stored when row 11 comes. A
    // row that begins several pages stores one checkpoint for all of them.
    if (m_lastCheckpoint && m_doc.pages.size() > m_lastCheckpoint->state.pages)
        m_plan.checkpoints->push_back(*m_lastCheckpoint);
    m_lastCheckpoint = Checkpoint{row, m_currentRow, snapshot(), m_groupStart, m_groupEnd};
}

// Pages before the open one cannot change once no group kept together is open.
Paginator::Delivery Paginator::deliverFinished(bool all)
{
    if (!m_plan.deliver)
        return Delivery::Going;
    // The open page still takes bands, so it is held back until the run has ended.
    const int finished = int(m_doc.pages.size()) - (all || !m_pageOpen ? 0 : 1);
    while (m_delivered < finished && m_delivered <= m_plan.keepTo) {
        ReportPage &page = m_doc.pages[m_delivered];
        if (keeps(m_delivered)) {
            report::fillPageFields(page, m_plan.pageCount);
            const bool goOn = m_plan.deliver(page);
            // Frees the memory of the page but leaves the page itself in the list, because page
            // numbers come from the list's length.
            page.items = QList<PageItem>();
            if (!goOn)
                return Delivery::Stopped;
        }
        ++m_delivered;
    }
    // With the last page wanted handed out, the remaining rows need not be laid out.
    return m_delivered > m_plan.keepTo ? Delivery::Done : Delivery::Going;
}

bool Paginator::runPlanned(const Checkpoint *from)
{
    int r = 0;
    if (from) {
        resume(*from);
        r = from->row;
    } else {
        begin();
    }
    m_delivered = std::max(0, m_plan.keepFrom);
    if (!m_data) {
        placeSection(m_layout.detail, groupCount() - 1, -1, true);
    } else {
        for (; r < rowCount() && m_doc.pages.size() < kMaxPages; ++r) {
            // While a group kept together is open, finishRecording may still take pages back, so
            // none is handed out and no checkpoint taken.
            if (m_recordings.empty()) {
                noteCheckpoint(r);
                const Delivery delivery = deliverFinished(false);
                if (delivery != Delivery::Going)
                    return delivery == Delivery::Done;
            }
            if (m_plan.goOn && !m_plan.goOn(r))
                return false;
            placeRow(r);
        }
    }
    end();
    // The last row or the closing footers may have begun pages after the last checkpoint was
    // taken; without this those pages would be laid out from an earlier one.
    if (m_plan.checkpoints && m_lastCheckpoint && m_doc.pages.size() > m_lastCheckpoint->state.pages)
        m_plan.checkpoints->push_back(*m_lastCheckpoint);
    return deliverFinished(true) != Delivery::Stopped;
}

}  // namespace

namespace {

// Fixed once for a report, so that the date does not change between its pages; a date given in the
// options takes precedence over the clock.
QDateTime runDate(const RunOptions &options)
{
    return options.now.isValid() ? options.now : platform::services().process().now();
}

}  // namespace

ReportDocument paginate(const ReportLayout &layout, const ReportData *data, const RunOptions &options)
{
    return Paginator(layout, data, runDate(options)).run();
}

struct PagedReport::State {
    ReportLayout layout;
    std::shared_ptr<const ReportData> data;
    QDateTime now;
    // False until a count has run to its end; until then pages, checkpoints and contents are
    // empty.
    bool counted = false;
    int pages = 0;
    std::vector<Checkpoint> checkpoints;  // by the pages begun before each, rising
    QList<ContentsEntry> contents;
};

PagedReport::PagedReport(ReportLayout layout, std::shared_ptr<const ReportData> data, const RunOptions &options)
    : d(std::make_unique<State>())
{
    // The report owns the layout and shares the data, because each Paginator only refers to them.
    d->layout = std::move(layout);
    d->data = std::move(data);
    d->now = runDate(options);
}

// Defined here because unique_ptr needs the complete State to delete it.
PagedReport::~PagedReport() = default;

// Lays out the whole report for its breaks alone. The results are stored only when the run reaches
// its end, so a stopped count leaves the earlier ones as they were.
bool PagedReport::count(const std::function<bool(int, int)> &goOn)
{
    RunPlan plan;
    plan.keepFrom = plan.keepTo = -1;  // keeps no page
    std::vector<Checkpoint> checkpoints;
    plan.checkpoints = &checkpoints;
    const int rows = rowCount();
    if (goOn)
        plan.goOn = [&](int done) { return goOn(done, rows); };
    Paginator run(d->layout, d->data.get(), d->now, std::move(plan));
    if (!run.runPlanned(nullptr))
        return false;
    d->checkpoints = std::move(checkpoints);
    d->pages = run.document().pageCount();
    d->contents = run.document().contents();
    d->counted = true;
    return true;
}

bool PagedReport::isCounted() const
{
    return d->counted;
}

int PagedReport::rowCount() const
{
    // Agrees with Paginator::rowCount, so that the total given to goOn fits the rows done.
    return d->data ? d->data->rowCount() : 1;
}

QString PagedReport::title() const
{
    return d->layout.title;
}

PageSetup PagedReport::pageSetup() const
{
    return d->layout.page;
}

int PagedReport::pageCount() const
{
    return d->counted ? d->pages : 0;
}

QList<ContentsEntry> PagedReport::contents() const
{
    return d->contents;
}

ReportPage PagedReport::page(int index) const
{
    // An index outside the report leaves this page empty, as the sink is then not called.
    // Otherwise the page is copied, since its items are let go once the sink returns.
    ReportPage out;
    forEachPage(index, index, [&](const ReportPage &page) {
        out = page;
        return true;
    });
    return out;
}

bool PagedReport::forEachPage(int from, int to, const std::function<bool(const ReportPage &)> &sink) const
{
    from = std::max(0, from);
    // An empty range, or one past a known end, counts as done in full.
    if (to < from || (d->counted && from >= d->pages))
        return true;
    RunPlan plan;
    plan.keepFrom = from;
    plan.keepTo = to;
    // Before a count the page fields show "..." in place of the total.
    plan.pageCount = d->counted ? d->pages : -1;
    plan.deliver = sink;
    // The last checkpoint before the first page wanted starts.
    const auto after = std::upper_bound(d->checkpoints.cbegin(), d->checkpoints.cend(), from,
                                        [](int page, const Checkpoint &c) { return page < c.state.pages; });
    // A checkpoint serves if no more pages had begun there than come before the first one wanted.
    // With 1, 2 and 4 pages begun and page index 3 wanted, the run resumes at the one with 2. For
    // index 0 there is none, and the run starts from the beginning.
    const Checkpoint *start = after == d->checkpoints.cbegin() ? nullptr : &*std::prev(after);
    return Paginator(d->layout, d->data.get(), d->now, std::move(plan)).runPlanned(start);
}

}  // namespace report
