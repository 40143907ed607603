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
    Control title = Control::label(QStringLiteral("Label17"), places.title, QStringLiteral("&Olvane Photographs"),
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
    layout.reportHeader.onFormat = [dateName](report::FormatContext &context) {
        if (Control *c = context.control(dateName))
            c->text = headerDate(platform::services().process().now().date());
    };
    layout.reportFooter.visible = true;
    layout.reportFooter.height = 360;
}

void addGrid(ReportLayout &layout, const QList<int> &lefts, const QList<int> &tops, const QList<QSize> &rowSizes,
             SizeMode mode)
{
    int n = 1;
    for (int r = 0; r < tops.size(); ++r) {
        for (const int left : lefts) {
            Control box = Control::picture(QStringLiteral("Image%1").arg(n++), QRect(QPoint(left, tops[r]), rowSizes[r]),
                                           QImage(), mode);
            box.pictureAlignment = Qt::AlignCenter;
            layout.detail.controls << box;
        }
    }
}

void addGuides(ReportLayout &layout, const QList<int> &xs, int yFrom, int yTo, const QList<int> &ys, int xFrom, int xTo)
{
    int n = 1;
    for (const int x : xs)
        layout.detail.controls << Control::lineControl(QStringLiteral("Guide%1").arg(n++), QLine(x, yFrom, x, yTo), guidePen());
    for (const int y : ys)
        layout.detail.controls << Control::lineControl(QStringLiteral("Guide%1").arg(n++), QLine(xFrom, y, xTo, y), guidePen());
}

QList<QSize> same(const QSize &size, int rows)
{
    return QList<QSize>(rows, size);
}

}  // namespace

QString headerDate(const QDate &date)
{
    return QLocale().toString(date, QStringLiteral("MMM-dd-yyyy"));
}

QImage placeholderPicture()
{
    static const QImage stored(
        platform::services().paths().inProgramFolder(QStringLiteral("UserFiles/Misc/PhotoPlaceholder.png")));
    return stored;
}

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

ReportLayout SingleFourPhotos()
{
    ReportLayout layout = base(QStringLiteral("SingleFourPhotos"), 9360);
    addHeader(layout, 1080,
              {QRect(0, 90, 3780, 540), QRect(90, 630, 5850, 450), QRect(6030, 540, 2340, 360), QStringLiteral("lbldt"),
               report::font(QStringLiteral("Arial"), 8.5, true), 990});
    layout.detail.height = 11550;
    addGrid(layout, {360, 4680}, {900, 6300}, same(QSize(3780, 4320), 2), SizeMode::Zoom);
    addGuides(layout, {90, 4410, 8730}, 360, 11070, {360, 5760, 11070}, 90, 8730);
    return layout;
}

ReportLayout SingleSixPhotos()
{
    ReportLayout layout = base(QStringLiteral("SingleSixPhotos"), 9360);
    addHeader(layout, 1080,
              {QRect(0, 90, 3780, 540), QRect(90, 630, 5850, 450), QRect(6480, 360, 2250, 450), QStringLiteral("lbldt"),
               report::font(QStringLiteral("Comic Sans MS"), 10, true), 990});
    layout.detail.height = 11745;
    addGrid(layout, {360, 4680}, {630, 4230, 8010}, same(QSize(3780, 2880), 3), SizeMode::Stretch);
    addGuides(layout, {90, 4410, 8730}, 270, 11520, {270, 4050, 7740, 11520}, 90, 8730);
    return layout;
}

ReportLayout SingleTwelvePhotos()
{
    ReportLayout layout = base(QStringLiteral("SingleTwelvePhotos"), 9450);
    addHeader(layout, 885,
              {QRect(0, 0, 3780, 540), QRect(0, 450, 5850, 360), QRect(6480, 270, 2250, 360), QStringLiteral("lbldt"),
               report::font(QStringLiteral("Comic Sans MS"), 10, true), 810});
    layout.detail.height = 11685;
    addGrid(layout, {360, 3150, 6120}, {180, 2970, 5760, 8730},
            {QSize(2340, 2250), QSize(2340, 2160), QSize(2340, 2340), QSize(2340, 2340)}, SizeMode::Zoom);
    addGuides(layout, {90, 2880, 5760, 8730}, 90, 11520, {90, 2880, 5580, 8550, 11520}, 90, 8730);
    return layout;
}

ReportLayout SixteenPhotos()
{
    ReportLayout layout = base(QStringLiteral("SixteenPhotos"), 10050);
    addHeader(layout, 1080,
              {QRect(0, 90, 3780, 540), QRect(90, 630, 5850, 450), QRect(6030, 630, 2070, 270), QStringLiteral("Lbldt"),
               report::font(QStringLiteral("Arial"), 8.5, true), 990});
    layout.detail.height = 11505;
    addGrid(layout, {360, 2520, 4680, 6840}, {180, 2430, 4680, 6930}, same(QSize(1620, 1620), 4), SizeMode::Zoom);
    addGuides(layout, {90, 2250, 4410, 6570, 8730}, 90, 9090, {90, 2250, 4500, 6750, 9090}, 90, 8730);
    return layout;
}

QStringList pictureBoxes(const report::ReportLayout &layout)
{
    QStringList names;
    for (const Control &c : layout.detail.controls)
        if (c.kind == report::ControlKind::Picture)
            names << c.name;
    return names;
}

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
