/*
 * Builds the report layouts for photo prints, in twips, 1440 to the inch, and trims them to a
 * single page. The layout functions start from base, and the multi-picture ones describe a grid
 * that multiPhotos turns into a header, picture boxes and guide lines. Those boxes start without
 * an image; the caller fills them by the names pictureBoxes returns. fitToOnePage works on a
 * layout before it is paginated, cutAtPrintableArea on the pages that come out, so they run in
 * that order.
 */
#include "PrintLayouts.h"

#include "platform/Services.h"

#include <QLocale>

namespace photoprint {

namespace {

using report::Control;
using report::ReportLayout;
using report::SizeMode;

constexpr int kMargin = 1440;

// The guide lines and the header rule: thin and solid.
report::Pen guidePen()
{
    return report::Pen{Qt::black, 1, Qt::SolidLine};
}

// The bands other than the detail start hidden. addHeader turns the report header and footer on
// again; a layout that skips it, as SinglePhoto does, prints its detail alone.
ReportLayout base(const QString &title, int printWidth)
{
    ReportLayout layout;
    layout.title = title;
    layout.printWidth = printWidth;
    layout.page.leftMargin = layout.page.topMargin = layout.page.rightMargin = layout.page.bottomMargin = kMargin;
    layout.reportHeader.visible = false;
    layout.pageHeader.visible = false;
    layout.pageFooter.visible = false;
    layout.reportFooter.visible = false;
    return layout;
}

struct HeaderPlaces {
    QRect title;
    QRect subtitle;
    QRect date;
    QString dateName;
    QFont dateFont;
    int rule;
};

void addHeader(ReportLayout &layout, int height, const HeaderPlaces &places)
{
    layout.reportHeader.visible = true;
    layout.reportHeader.height = height;
    Control title = Control::label(QStringLiteral("Label17"), places.title, QStringLiteral("Olvane Photographs"),
                                   report::font(QStringLiteral("Comic Sans MS"), 14.5, true));
    title.foreColor = QColor(0x00, 0x00, 0x80);
    Control subtitle = Control::label(QStringLiteral("Label18"), places.subtitle, QStringLiteral("Photos"),
                                      report::font(QStringLiteral("Times New Roman"), 16, true));
    subtitle.foreColor = QColor(0x80, 0x00, 0x00);
    Control date = Control::label(places.dateName, places.date, QString(), places.dateFont);
    layout.reportHeader.controls = {title, subtitle, date,
                                    Control::lineControl(QStringLiteral("Line1"), QLine(0, places.rule, 9630, places.rule),
                                                         guidePen())};
    // The date of the day the page is laid out, by the suite's clock.
    const QString dateName = places.dateName;
    // The date's text is filled in when the band is formatted, and its control is looked up by
    // name because it may by then belong to a copy of this layout. The name is captured by value,
    // as places is gone once the layout is built.
    layout.reportHeader.onFormat = [dateName](report::FormatContext &context) {
        if (Control *c = context.control(dateName))
            c->text = headerDate(platform::services().process().now().date());
    };
    layout.reportFooter.visible = true;
    layout.reportFooter.height = 360;
}

// One multi-picture layout: its header, a grid of boxes holding the same picture,
// and the guide lines around the cells.
struct MultiPhotos {
    QString title;
    int printWidth;
    int headerHeight;
    HeaderPlaces header;
    int bodyHeight;
    QList<int> boxLefts;
    QList<int> boxTops;
    QList<QSize> rowSizes;  // the boxes' size, row by row
    SizeMode mode;
    QList<int> guideXs;  // vertical lines, from guideTop to guideBottom
    int guideTop;
    int guideBottom;
    QList<int> guideYs;  // horizontal lines, from guideLeft to guideRight
    int guideLeft;
    int guideRight;
};

// Boxes are numbered row by row: for SingleFourPhotos, lefts 360 and 4680 with tops 900 and 6300
// put Image1 at 360, 900, Image2 at 4680, 900 and Image3 at 360, 6300. rowSizes needs an entry for
// each of the boxTops, as it is indexed by row without a check.
ReportLayout multiPhotos(const MultiPhotos &m)
{
    ReportLayout layout = base(m.title, m.printWidth);
    addHeader(layout, m.headerHeight, m.header);
    layout.detail.height = m.bodyHeight;
    int n = 1;
    for (int r = 0; r < m.boxTops.size(); ++r) {
        for (const int left : m.boxLefts) {
            Control box = Control::picture(QStringLiteral("Image%1").arg(n++),
                                           QRect(QPoint(left, m.boxTops[r]), m.rowSizes[r]), QImage(), m.mode);
            box.pictureAlignment = Qt::AlignCenter;
            layout.detail.controls << box;
        }
    }
    // Numbering starts again for the guides, vertical ones first: three and three give Guide1 to
    // Guide6.
    n = 1;
    for (const int x : m.guideXs)
        layout.detail.controls << Control::lineControl(QStringLiteral("Guide%1").arg(n++),
                                                       QLine(x, m.guideTop, x, m.guideBottom), guidePen());
    for (const int y : m.guideYs)
        layout.detail.controls << Control::lineControl(QStringLiteral("Guide%1").arg(n++),
                                                       QLine(m.guideLeft, y, m.guideRight, y), guidePen());
    return layout;
}

}  // namespace

QString headerDate(const QDate &date)
{
    return QLocale().toString(date, QStringLiteral("MMM-dd-yyyy"));
}

// Read on the first call and kept for the rest of the run; if the file cannot be read, the empty
// image is kept as well.
QImage placeholderPicture()
{
    static const QImage stored(
        platform::services().paths().inProgramFolder(QStringLiteral("UserFiles/Misc/PhotoPlaceholder.png")));
    return stored;
}

// The box ends exactly at the detail's height, 450 + 7290 = 7740. Its size, size mode and border
// are starting values that the form's page setup overwrites.
ReportLayout SinglePhoto()
{
    ReportLayout layout = base(QStringLiteral("SinglePhoto"), 9360);
    layout.detail.height = 7740;
    Control box = Control::picture(QStringLiteral("Image1"), QRect(180, 450, 8910, 7290), placeholderPicture(),
                                   SizeMode::Zoom);
    box.pictureAlignment = Qt::AlignCenter;
    box.border = report::Pen{Qt::black, 1, Qt::SolidLine};
    layout.detail.controls << box;
    return layout;
}

// The first column runs from guide 90 to guide 4410; the 3780 wide box at 360 ends at 4140, which
// leaves 270 free on either side. Moving a guide means moving the boxes too.
ReportLayout SingleFourPhotos()
{
    return multiPhotos({QStringLiteral("SingleFourPhotos"), 9360, 1080,
                        {QRect(0, 90, 3780, 540), QRect(90, 630, 5850, 450), QRect(6030, 540, 2340, 360),
                         QStringLiteral("lbldt"), report::font(QStringLiteral("Arial"), 8.5, true), 990},
                        11550, {360, 4680}, {900, 6300}, QList<QSize>(2, QSize(3780, 4320)), SizeMode::Zoom,
                        {90, 4410, 8730}, 360, 11070, {360, 5760, 11070}, 90, 8730});
}

ReportLayout SingleSixPhotos()
{
    return multiPhotos({QStringLiteral("SingleSixPhotos"), 9360, 1080,
                        {QRect(0, 90, 3780, 540), QRect(90, 630, 5850, 450), QRect(6480, 360, 2250, 450),
                         QStringLiteral("lbldt"), report::font(QStringLiteral("Comic Sans MS"), 10, true), 990},
                        11745, {360, 4680}, {630, 4230, 8010}, QList<QSize>(3, QSize(3780, 2880)), SizeMode::Zoom,
                        {90, 4410, 8730}, 270, 11520, {270, 4050, 7740, 11520}, 90, 8730});
}

// The rows differ in height, so they have sizes of their own. Under each box 450 twips stay free:
// 180 + 2250 = 2430 against the guide at 2880, and 2970 + 2160 = 5130 against 5580.
ReportLayout SingleTwelvePhotos()
{
    return multiPhotos({QStringLiteral("SingleTwelvePhotos"), 9450, 885,
                        {QRect(0, 0, 3780, 540), QRect(0, 450, 5850, 360), QRect(6480, 270, 2250, 360),
                         QStringLiteral("lbldt"), report::font(QStringLiteral("Comic Sans MS"), 10, true), 810},
                        11685, {360, 3150, 6120}, {180, 2970, 5760, 8730},
                        {QSize(2340, 2250), QSize(2340, 2160), QSize(2340, 2340), QSize(2340, 2340)}, SizeMode::Zoom,
                        {90, 2880, 5760, 8730}, 90, 11520, {90, 2880, 5580, 8550, 11520}, 90, 8730});
}

ReportLayout SixteenPhotos()
{
    return multiPhotos({QStringLiteral("SixteenPhotos"), 10050, 1080,
                        {QRect(0, 90, 3780, 540), QRect(90, 630, 5850, 450), QRect(6030, 630, 2070, 270),
                         QStringLiteral("Lbldt"), report::font(QStringLiteral("Arial"), 8.5, true), 990},
                        11505, {360, 2520, 4680, 6840}, {180, 2430, 4680, 6930}, QList<QSize>(4, QSize(1620, 1620)),
                        SizeMode::Zoom, {90, 2250, 4410, 6570, 8730}, 90, 9090, {90, 2250, 4500, 6750, 9090}, 90, 8730});
}

QStringList pictureBoxes(const report::ReportLayout &layout)
{
    QStringList names;
    for (const Control &c : layout.detail.controls)
        if (c.kind == report::ControlKind::Picture)
            names << c.name;
    return names;
}

// Room is handed out from top to bottom, so the footer loses first. With 9000 free, a header of
// 1080 leaves 7920, a detail of 11550 is cut to that, and a footer of 360 finds 0 and is hidden.
void fitToOnePage(report::ReportLayout &layout)
{
    int room = layout.page.bodyRect().height();
    for (report::Section *section : {&layout.reportHeader, &layout.detail, &layout.reportFooter}) {
        if (!section->visible)
            continue;
        section->height = qMin(section->height, room);
        if (section->height <= 0) {
            section->height = 0;
            section->visible = false;
        }
        room -= section->height;
    }
}

// An item inside the area passes unchanged. For one that reaches over the edge the clip is
// narrowed and not the rectangle, so a picture is cut off at the margin instead of being scaled
// down to fit.
void cutAtPrintableArea(report::ReportDocument &document)
{
    const QRect printable = document.page.bodyRect();
    for (report::ReportPage &page : document.pages) {
        QList<report::PageItem> kept;
        for (report::PageItem item : std::as_const(page.items)) {
            const QRect extent = item.rect;
            if (printable.contains(extent)) {
                kept << item;
                continue;
            }
            const QRect visible = (item.clip.isNull() ? extent : item.clip) & printable;
            if (visible.isEmpty())
                continue;
            item.clip = visible;
            kept << item;
        }
        page.items = kept;
    }
}

}  // namespace photoprint
