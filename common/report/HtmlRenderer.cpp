/*
 * Writes report pages as HTML, turning twips into points. For each page writeHtml first draws
 * lines and boxes as SVG placed over the page, then lets rowsOf gather the other items into
 * printed lines and rowTable set each of these as a table, with flowItem giving the content of its
 * cells. The text is collected in a string and flushed to the device after each page. The class
 * names c, t, r, p and l that the helpers write get their rules from the style sheet in writeHtml,
 * so the two must change together.
 */
#include "common/report/HtmlRenderer.h"

#include "common/export/GridHtml.h"
#include "common/report/PainterRenderer.h"
#include "common/report/ReportText.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>

namespace report {

namespace {

// Pictures are embedded at this resolution: sharp on paper, small enough to mail.
constexpr qreal kPictureDpi = 200;

// Twenty twips make a point: 1440 gives "72.00pt". QString::number writes a decimal point whatever
// the locale, as CSS requires.
QString pt(qreal twips)
{
    return QString::number(twips / 20.0, 'f', 2) + QStringLiteral("pt");
}

// Gives "#rrggbb"; any transparency of the colour is dropped.
QString cssColor(const QColor &color)
{
    return color.name(QColor::HexRgb);
}

QString boxStyle(const QRect &rect)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(pt(rect.left()), pt(rect.top()), pt(rect.width()), pt(rect.height()));
}

// The width is left out because the table cell around the item sets it.
QString heightStyle(const QRect &rect)
{
    return QStringLiteral("height:%1;").arg(pt(rect.height()));
}

QString fontStyle(const QFont &font, const QColor &color)
{
    // The family this system draws with, then its kind, for a browser that lacks it.
    QString style = QStringLiteral("font-family:%1;font-size:%2pt;color:%3;")
                        .arg(exporting::CssFontFamily(font.family()).toHtmlEscaped(),
                             QString::number(pointSizeOf(font), 'f', 2), cssColor(color));
    if (font.bold())
        style += QStringLiteral("font-weight:bold;");
    if (font.italic())
        style += QStringLiteral("font-style:italic;");
    if (font.underline() || font.strikeOut())
        style += QStringLiteral("text-decoration:%1;")
                     .arg(font.underline() && font.strikeOut() ? QStringLiteral("underline line-through")
                          : font.underline()                   ? QStringLiteral("underline")
                                                               : QStringLiteral("line-through"));
    return style;
}

QString borderStyle(const Pen &pen)
{
    if (pen.isNone())
        return QString();
    const QString kind = pen.style == Qt::DotLine ? QStringLiteral("dotted")
                         : pen.style == Qt::DashLine || pen.style == Qt::DashDotLine || pen.style == Qt::DashDotDotLine
                             ? QStringLiteral("dashed")
                             : QStringLiteral("solid");
    return QStringLiteral("outline:%1 %2 %3;outline-offset:-%1;").arg(pt(pen.widthTwips()), kind, cssColor(pen.color));
}

// Dashes and gaps are multiples of the pen's width, so the pattern scales with the line. A pen 1
// point wide gives "4 2" for dashes and "4 2 1 2" for dash and dot; %2 stands twice in that
// pattern and arg fills both places.
QString svgDash(const Pen &pen)
{
    const qreal w = pen.widthTwips() / 20.0;
    switch (pen.style) {
    case Qt::DotLine: return QStringLiteral(" stroke-dasharray=\"%1 %2\"").arg(w).arg(2 * w);
    case Qt::DashLine: return QStringLiteral(" stroke-dasharray=\"%1 %2\"").arg(4 * w).arg(2 * w);
    case Qt::DashDotLine:
        return QStringLiteral(" stroke-dasharray=\"%1 %2 %3 %2\"").arg(4 * w).arg(2 * w).arg(w);
    default: return QString();
    }
}

// Lines and boxes drawn in an SVG of the page's size, in points.
QString svgItem(const PageItem &item)
{
    const QString stroke = item.pen.isNone()
                               ? QStringLiteral(" stroke=\"none\"")
                               : QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"%3")
                                     .arg(cssColor(item.pen.color))
                                     .arg(item.pen.widthTwips() / 20.0)
                                     .arg(svgDash(item.pen));
    // A line is drawn from its own two end points: the item's rect is normalized by the paginator
    // and no longer tells which way the line slants.
    if (item.kind == ControlKind::Line)
        return QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"%5/>")
            .arg(item.line.x1() / 20.0)
            .arg(item.line.y1() / 20.0)
            .arg(item.line.x2() / 20.0)
            .arg(item.line.y2() / 20.0)
            .arg(stroke);
    // Without a valid fill colour the box is written with "none", so that what lies under it shows
    // through.
    return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\"%7/>")
        .arg(item.rect.left() / 20.0)
        .arg(item.rect.top() / 20.0)
        .arg(item.rect.width() / 20.0)
        .arg(item.rect.height() / 20.0)
        .arg(item.cornerRadius / 20.0)
        .arg(item.fillColor.isValid() ? cssColor(item.fillColor) : QStringLiteral("none"))
        .arg(stroke);
}

// The part of a page that a divided item shows.
QString clipped(const PageItem &item, const QString &html)
{
    if (item.clip.isNull())
        return html;
    // The outer box cuts at the clip; the inner one is moved back by the clip's origin, so that
    // the shape inside can keep the coordinates of the page.
    return QStringLiteral("<div class=\"c\" style=\"%1\"><div style=\"position:absolute;left:%2;top:%3\">%4</div></div>")
        .arg(boxStyle(item.clip), pt(-item.clip.left()), pt(-item.clip.top()), html);
}

// The part of a divided item that this page shows, in the flow: a box of the shown
// part's height holding the whole item moved up by what an earlier page showed.
QString shownPart(const PageItem &item, const QString &html)
{
    if (item.clip.isNull())
        return html;
    // A picture whose first 1000 twips stood on the earlier page has its top 1000 above the clip's
    // top here, which gives a margin of -50.00pt.
    return QStringLiteral("<div style=\"height:%1;overflow:hidden\"><div style=\"margin-top:%2\">%3</div></div>")
        .arg(pt(item.clip.height()), pt(item.rect.top() - item.clip.top()), html);
}

QString textItem(const PageItem &item)
{
    // The lines were broken when the report was paginated. They are joined with br elements, and
    // the class t forbids the browser to wrap them again, so the line ends stay those of the
    // printed page.
    QStringList lines;
    for (const QString &line : item.lines)
        lines << line.toHtmlEscaped();
    const Qt::Alignment horizontal = item.alignment & Qt::AlignHorizontal_Mask;
    const QString align = horizontal & Qt::AlignRight     ? QStringLiteral("right")
                          : horizontal & Qt::AlignHCenter ? QStringLiteral("center")
                                                          : QStringLiteral("left");
    // The offset of the first line becomes padding at the top; border-box counts it within the
    // height, so the box does not grow by it.
    QString style = heightStyle(item.rect) + fontStyle(item.font, item.foreColor)
                    + QStringLiteral("line-height:%1;text-align:%2;padding-top:%3;box-sizing:border-box;")
                          .arg(pt(item.lineHeight), align, pt(item.firstLineOffset()));
    if (item.backColor.isValid())
        style += QStringLiteral("background:%1;").arg(cssColor(item.backColor));
    style += borderStyle(item.border);
    return QStringLiteral("<div class=\"t\" style=\"%1\">%2</div>\n").arg(style, lines.join(QStringLiteral("<br>")));
}

QString pictureItem(const PageItem &item)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    itemImage(item, kPictureDpi).save(&buffer, "PNG");
    // The size stands twice: as attributes in pixels, at 15 twips each, for readers that pass over
    // styles, and as a style in points. An inch of 1440 twips gives 96 pixels and 72.00pt.
    return QStringLiteral("<img class=\"p\" alt=\"\" width=\"%1\" height=\"%2\" style=\"width:%3;height:%4\" "
                          "src=\"data:image/png;base64,%5\">\n")
        .arg(qRound(item.rect.width() / 15.0))
        .arg(qRound(item.rect.height() / 15.0))
        .arg(pt(item.rect.width()), pt(item.rect.height()), QString::fromLatin1(png.toBase64()));
}

// The body of the document's own HTML, as Qt writes it.
QString richBody(QTextDocument &document)
{
    const QString html = document.toHtml();
    // The tag is sought without its closing bracket because it may carry attributes; the content
    // begins after the next bracket.
    const qsizetype open = html.indexOf(QLatin1String("<body"));
    const qsizetype start = open < 0 ? -1 : html.indexOf(QLatin1Char('>'), open);
    const qsizetype end = html.lastIndexOf(QLatin1String("</body>"));
    // Without a body element to cut out, the plain text is shown, escaped.
    if (start < 0 || end < start)
        return document.toPlainText().toHtmlEscaped();
    // Qt names a span's fonts without their kind ("font-family:'Courier New','Arial';"):
    // its first family is named as the items' own fonts are.
    static const QRegularExpression families(QStringLiteral("font-family:\\s*'([^']*)'[^;\"]*"));
    QString body = html.mid(start + 1, end - start - 1);
    QString named;
    qsizetype done = 0;
    // Copies the text between the matches unchanged and puts a new family list in place of each
    // match; done is where the copied part ends.
    for (auto it = families.globalMatch(body); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        named += QStringView(body).mid(done, m.capturedStart() - done);
        // The list lands inside a style attribute, so its quotation marks have to be escaped.
        named += QStringLiteral("font-family:") + exporting::CssFontFamily(m.captured(1)).toHtmlEscaped();
        done = m.capturedEnd();
    }
    named += QStringView(body).mid(done);
    return named;
}

QString richItem(const PageItem &item)
{
    // An item without a document gives no content, but rowTable still makes a cell for it, so the
    // items beside it keep their places.
    if (!item.document)
        return QString();
    QString style = heightStyle(item.rect) + fontStyle(item.font, item.foreColor);
    if (item.backColor.isValid())
        style += QStringLiteral("background:%1;").arg(cssColor(item.backColor));
    style += borderStyle(item.border);
    // Each part of a divided item writes the whole document, moved up by what earlier pages
    // showed; the fixed height and the hidden overflow of class r cut the rest. A documentTop of
    // 2400 gives a margin of -120.00pt.
    return QStringLiteral("<div class=\"r\" style=\"%1\"><div style=\"margin-top:%2\">%3</div></div>\n")
        .arg(style, pt(-item.documentTop), richBody(*item.document));
}

// Lines and boxes yield nothing here, since writeHtml has already drawn them as SVG.
QString flowItem(const PageItem &item)
{
    switch (item.kind) {
    case ControlKind::Text: return shownPart(item, textItem(item));
    case ControlKind::RichText: return shownPart(item, richItem(item));
    case ControlKind::Picture: return shownPart(item, pictureItem(item));
    case ControlKind::Line:
    case ControlKind::Box: break;
    }
    return QString();
}

// Rows and cells are reckoned from the part shown on this page: the rect of a clipped item may
// begin above it or reach below it.
QRect shownRect(const PageItem &item)
{
    return item.clip.isNull() ? item.rect : item.clip;
}

// The items that stand side by side on the page, as one printed line shows them.
struct PrintedLine {
    int top = 0;
    int bottom = 0;
    // Points into the page's own items, so the page must outlive its rows and its item list must
    // not change meanwhile.
    QList<const PageItem *> items;
};

// Items whose boxes share some height make one row, so that the fields of a printed
// line stay together wherever a reader that places nothing by coordinates shows them.
QList<PrintedLine> rowsOf(const ReportPage &page)
{
    QList<const PageItem *> flowing;
    for (const PageItem &item : page.items)
        if (item.kind != ControlKind::Line && item.kind != ControlKind::Box)
            flowing << &item;
    // Items with the same top keep the order they have on the page.
    std::stable_sort(flowing.begin(), flowing.end(), [](const PageItem *a, const PageItem *b) {
        return shownRect(*a).top() < shownRect(*b).top();
    });
    QList<PrintedLine> rows;
    for (const PageItem *item : flowing) {
        const QRect shown = shownRect(*item);
        // An item starts a new row only when it lies wholly below the last one; touching edges
        // count as below. Items at 0 to 300, 200 to 500 and 480 to 700 chain into one row from 0
        // to 700, and an item at 700 opens the next.
        if (rows.isEmpty() || shown.top() >= rows.last().bottom)
            rows.append({shown.top(), shown.top() + shown.height(), {}});
        PrintedLine &row = rows.last();
        row.bottom = std::max(row.bottom, shown.top() + shown.height());
        row.items << item;
    }
    return rows;
}

QString percentOf(int twips, int whole)
{
    // A width of 2880 on a page of 12240 gives "23.5294%".
    return QString::number(100.0 * twips / whole, 'f', 4) + QLatin1Char('%');
}

// One row as a table of the page's width: each item a cell where it stands across the
// page, the gaps between them empty cells; each item's own distance below the row's
// top kept above it.
QString rowTable(const PrintedLine &row, int previousBottom, int pageWidth)
{
    QList<const PageItem *> items = row.items;
    std::stable_sort(items.begin(), items.end(), [](const PageItem *a, const PageItem *b) {
        return shownRect(*a).left() < shownRect(*b).left();
    });
    QStringList cells;
    // The right edge, in twips, of what the cells so far cover.
    int x = 0;
    const auto gap = [&](int to) {
        if (to > x)
            cells << QStringLiteral("<td width=\"%1\"></td>").arg(percentOf(to - x, pageWidth));
    };
    for (const PageItem *item : items) {
        const QRect shown = shownRect(*item);
        const QString content = QStringLiteral("<div style=\"margin-top:%1\">%2</div>")
                                    .arg(pt(shown.top() - row.top), flowItem(*item));
        // A cell cannot begin left of the end of the one before. On a page of 12000, items at 1000
        // to 4000 and 3000 to 6000 give a gap of 1000, a cell of 3000, a cell of 2000 and a
        // closing gap of 6000, which add up to the page.
        const int left = std::max(x, shown.left());
        const int right = std::min(pageWidth, shown.left() + shown.width());
        // The last entry is an item's cell here, since a gap within the loop is followed at once
        // by its item; the content goes in before that cell's end tag.
        if (right <= left && !cells.isEmpty()) {
            // Wholly under the item before it: shown with that one.
            cells.last().insert(cells.last().size() - int(qstrlen("</td>")), content);
            continue;
        }
        gap(left);
        // A first item without any width still gets a cell, 1 twip wide.
        cells << QStringLiteral("<td width=\"%1\">%2</td>").arg(percentOf(std::max(right - left, 1), pageWidth), content);
        x = std::max(x, right);
    }
    // Fills the row up to the page's right edge; with fewer than the full width the fixed table
    // layout would stretch the cells.
    gap(pageWidth);
    // The margin is the distance from the row above: one that ended at 1500 and a row starting at
    // 1800 give 15.00pt.
    return QStringLiteral("<table class=\"l\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" "
                          "style=\"margin-top:%1\"><tr>%2</tr></table>\n")
        .arg(pt(row.top - previousBottom), cells.join(QString()));
}

}  // namespace

QByteArray toHtml(const ReportDocument &document)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    writeHtml(buffer, DocumentPages(document));
    return out;
}

// Besides writing the pages, it keeps the memory needed for the text to about one page, since
// flush empties the string each time.
bool writeHtml(QIODevice &device, const PageSource &pages, const PageProgress &goOn)
{
    const QSize size = pages.pageSize();
    QString out;
    out += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n")
               .arg(pages.title().toHtmlEscaped());
    // The page's size fills both places of %1 and %2. The percent signs in "100%" are left alone
    // because no digit follows them; one followed by a digit would be taken for a place to fill.
    out += QStringLiteral(
               "<style>\n"
               "@page { size: %1 %2; margin: 0; }\n"
               "html { background: #808080; }\n"
               "body { margin: 0; }\n"
               ".page { position: relative; overflow: hidden; width: %1; height: %2; margin: 0 auto 12pt auto;"
               " background: #ffffff; page-break-after: always; break-after: page; }\n"
               ".page:last-child { page-break-after: auto; break-after: auto; }\n"
               ".c { position: absolute; overflow: hidden; margin: 0; }\n"
               ".t, .r { overflow: hidden; margin: 0; }\n"
               ".p { display: block; }\n"
               ".t { white-space: pre; }\n"
               "table.l { position: relative; table-layout: fixed; border-collapse: collapse; width: 100%; }\n"
               "table.l td { padding: 0; vertical-align: top; overflow: hidden; }\n"
               ".r p { margin: 0; }\n"
               "svg { position: absolute; left: 0; top: 0; overflow: visible; }\n"
               "@media print { html { background: none; } .page { margin: 0; } }\n"
               "</style>\n</head>\n<body>\n")
               .arg(pt(size.width()), pt(size.height()));
    bool written = true;
    // Once a write has failed, written stays false and later calls write nothing more.
    const auto flush = [&] {
        written = written && device.write(out.toUtf8()) >= 0;
        out.clear();
        return written;
    };
    const int count = pages.pageCount();
    int done = 0;
    const bool whole = pages.forEachPage(0, count - 1, [&](const ReportPage &page) {
        out += QStringLiteral("<div class=\"page\" id=\"page%1\">\n").arg(page.number);
        // Lines and boxes are drawn over the page where they stand; texts and pictures
        // follow in rows, drawn above them.
        for (const PageItem &item : page.items) {
            if (item.kind != ControlKind::Line && item.kind != ControlKind::Box)
                continue;
            // The shapes' coordinates are points; without the view box a browser
            // would read them as pixels and draw everything at three quarters.
            out += clipped(item, QStringLiteral("<svg width=\"%1\" height=\"%2\" viewBox=\"0 0 %3 %4\">%5</svg>\n")
                                     .arg(pt(size.width()), pt(size.height()))
                                     .arg(size.width() / 20.0)
                                     .arg(size.height() / 20.0)
                                     .arg(svgItem(item)));
        }
        // Starts at the paper's upper edge, so the first row's margin holds the top margin of the
        // page as well.
        int bottom = 0;
        for (const PrintedLine &row : rowsOf(page)) {
            out += rowTable(row, bottom, size.width());
            bottom = row.bottom;
        }
        out += QStringLiteral("</div>\n");
        // The page is written before goOn hears of it, so a page reported as done has reached the
        // device.
        return flush() && (!goOn || goOn(++done, count));
    });
    out += QStringLiteral("</body>\n</html>\n");
    // flush comes first, so a run that goOn stopped still ends with its closing tags, though the
    // result is false.
    return flush() && whole;
}

}  // namespace report
