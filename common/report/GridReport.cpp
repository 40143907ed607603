/*
 * Turns a grid sheet into a report layout and lets paginate lay it out. Each column becomes a
 * caption in the page header and a bordered field in the detail band, and the sheet's rows become
 * records under the field names "c0", "c1" and so on. Both loops build those names alike, so a
 * change to one must be made in the other.
 */
#include "common/report/GridReport.h"

#include "common/report/Paginate.h"
#include "common/report/ReportData.h"

#include <QFontMetrics>

#include <numeric>

namespace report {

namespace {

constexpr int kCellPadding = 60;  // twips on each side of a cell's text

// One line of text in a font, in twips (at 1440 to the inch).
int lineHeight(const QFont &font)
{
    // A font sized in pixels reports a point size of -1; it is reckoned as 10 points.
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : 10;
    // A 10 point font gives 10 * 20 * 1.35 = 270 twips plus 40 of padding, 310 in all.
    return int(points * 20 * 1.35) + 2 * kCellPadding / 3;
}

}  // namespace

ReportDocument gridPages(const GridSheet &sheet, const PageSetup &page)
{
    ReportLayout layout;
    layout.title = sheet.title;
    layout.page = page;
    const int printWidth = layout.effectivePrintWidth();
    QList<int> widths = sheet.widths;
    // Columns without a width get 1440 twips (one inch), and widths beyond the captions are
    // dropped, so widths[c] is valid for each caption.
    widths.resize(sheet.captions.size(), 1440);
    const int total = std::max(1, std::accumulate(widths.begin(), widths.end(), 0));
    // Two columns of 6000 on a print width of 9000 become 4500 each. The product is taken in 64
    // bits so that it cannot overflow, and no column falls below 1 twip.
    if (total > printWidth)
        for (int &w : widths)
            w = std::max(1, int(qint64(w) * printWidth / total));

    QFont bold = sheet.font;
    bold.setBold(true);
    QFont titleFont = bold;
    titleFont.setPointSizeF((sheet.font.pointSizeF() > 0 ? sheet.font.pointSizeF() : 10) + 4);
    const int line = lineHeight(sheet.font);
    const int titleHeight = lineHeight(titleFont);

    layout.pageHeader.height = titleHeight + line + 60;
    layout.pageHeader.controls << Control::label(QStringLiteral("Title"), QRect(0, 0, printWidth, titleHeight),
                                                 sheet.title, titleFont);
    layout.detail.height = line;
    layout.detail.canGrow = true;
    int left = 0;
    for (int c = 0; c < sheet.captions.size(); ++c) {
        const QRect cell(left, 0, widths[c], line);
        Control caption = Control::label(QStringLiteral("Caption%1").arg(c), cell.translated(0, titleHeight),
                                         sheet.captions[c], bold);
        caption.border = Pen{Qt::black, 1};
        caption.backColor = QColor(225, 225, 225);
        caption.wordWrap = false;
        layout.pageHeader.controls << caption;
        Control value = Control::field(QStringLiteral("Cell%1").arg(c), cell, QStringLiteral("c%1").arg(c), sheet.font);
        value.border = Pen{QColor(160, 160, 160), 1};
        layout.detail.controls << value;
        left += widths[c];
    }
    layout.pageFooter.height = line;
    layout.pageFooter.controls << Control::pageField(QStringLiteral("Page"), QRect(0, 0, printWidth, line),
                                                     SpecialField::PageNofM, QStringLiteral("Page %1 of %2"),
                                                     sheet.font);
    layout.pageFooter.controls.last().alignment = Qt::AlignRight | Qt::AlignTop;

    RecordList rows;
    for (const QStringList &texts : sheet.rows) {
        QVariantMap row;
        // A row with fewer texts than captions yields empty strings for the rest.
        for (int c = 0; c < sheet.captions.size(); ++c)
            row.insert(QStringLiteral("c%1").arg(c), texts.value(c));
        rows.append(row);
    }
    return paginate(layout, &rows);
}

}  // namespace report
