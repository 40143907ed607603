#include "common/report/HtmlRenderer.h"

#include "common/report/PainterRenderer.h"
#include "common/report/ReportText.h"

#include <QBuffer>
#include <QTextDocument>

#include <algorithm>

namespace report {

namespace {

// Pictures are embedded at this resolution: sharp on paper, small enough to mail.
constexpr qreal kPictureDpi = 200;

QString pt(qreal twips)
{
    return QString::number(twips / 20.0, 'f', 2) + QStringLiteral("pt");
}

QString cssColor(const QColor &color)
{
    return color.name(QColor::HexRgb);
}

QString boxStyle(const QRect &rect)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(pt(rect.left()), pt(rect.top()), pt(rect.width()), pt(rect.height()));
}

QString fontStyle(const QFont &font, const QColor &color)
{
    QString style = QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;")
                        .arg(font.family().toHtmlEscaped(), QString::number(pointSizeOf(font), 'f', 2), cssColor(color));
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
    if (item.kind == ControlKind::Line)
        return QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"%5/>")
            .arg(item.line.x1() / 20.0)
            .arg(item.line.y1() / 20.0)
            .arg(item.line.x2() / 20.0)
            .arg(item.line.y2() / 20.0)
            .arg(stroke);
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
    return QStringLiteral("<div class=\"c\" style=\"%1\"><div style=\"position:absolute;left:%2;top:%3\">%4</div></div>")
        .arg(boxStyle(item.clip), pt(-item.clip.left()), pt(-item.clip.top()), html);
}

QString textItem(const PageItem &item)
{
    QStringList lines;
    for (const QString &line : item.lines)
        lines << line.toHtmlEscaped();
    const Qt::Alignment horizontal = item.alignment & Qt::AlignHorizontal_Mask;
    const QString align = horizontal & Qt::AlignRight     ? QStringLiteral("right")
                          : horizontal & Qt::AlignHCenter ? QStringLiteral("center")
                                                          : QStringLiteral("left");
    QString style = boxStyle(item.rect) + fontStyle(item.font, item.foreColor)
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
    return QStringLiteral("<img class=\"p\" alt=\"\" style=\"%1\" src=\"data:image/png;base64,%2\">\n")
        .arg(boxStyle(item.rect), QString::fromLatin1(png.toBase64()));
}

// The body of the document's own HTML, as Qt writes it.
QString richBody(QTextDocument &document)
{
    const QString html = document.toHtml();
    const qsizetype open = html.indexOf(QLatin1String("<body"));
    const qsizetype start = open < 0 ? -1 : html.indexOf(QLatin1Char('>'), open);
    const qsizetype end = html.lastIndexOf(QLatin1String("</body>"));
    if (start < 0 || end < start)
        return document.toPlainText().toHtmlEscaped();
    return html.mid(start + 1, end - start - 1);
}

QString richItem(const PageItem &item)
{
    if (!item.document)
        return QString();
    QString style = boxStyle(item.rect) + fontStyle(item.font, item.foreColor);
    if (item.backColor.isValid())
        style += QStringLiteral("background:%1;").arg(cssColor(item.backColor));
    style += borderStyle(item.border);
    return QStringLiteral("<div class=\"r\" style=\"%1\"><div style=\"margin-top:%2\">%3</div></div>\n")
        .arg(style, pt(-item.documentTop), richBody(*item.document));
}

}  // namespace

QByteArray toHtml(const ReportDocument &document)
{
    const QSize size = document.pageSize();
    QString out;
    out += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n")
               .arg(document.title.toHtmlEscaped());
    out += QStringLiteral(
               "<style>\n"
               "@page { size: %1 %2; margin: 0; }\n"
               "body { margin: 0; background: #808080; }\n"
               ".page { position: relative; overflow: hidden; width: %1; height: %2; margin: 0 auto 12pt auto;"
               " background: #ffffff; page-break-after: always; break-after: page; }\n"
               ".page:last-child { page-break-after: auto; break-after: auto; }\n"
               ".t, .r, .p, .c { position: absolute; overflow: hidden; margin: 0; }\n"
               ".t { white-space: pre; }\n"
               ".r p { margin: 0; }\n"
               "svg { position: absolute; left: 0; top: 0; overflow: visible; }\n"
               "@media print { body { background: none; } .page { margin: 0; } }\n"
               "</style>\n</head>\n<body>\n")
               .arg(pt(size.width()), pt(size.height()));
    for (const ReportPage &page : document.pages) {
        out += QStringLiteral("<div class=\"page\" id=\"page%1\">\n").arg(page.number);
        for (const PageItem &item : page.items) {
            switch (item.kind) {
            case ControlKind::Text:
                out += clipped(item, textItem(item));
                break;
            case ControlKind::RichText:
                out += clipped(item, richItem(item));
                break;
            case ControlKind::Picture:
                out += pictureItem(item);
                break;
            case ControlKind::Line:
            case ControlKind::Box:
                // The shapes' coordinates are points; without the view box a browser
                // would read them as pixels and draw everything at three quarters.
                out += clipped(item, QStringLiteral("<svg width=\"%1\" height=\"%2\" viewBox=\"0 0 %3 %4\">%5</svg>\n")
                                         .arg(pt(size.width()), pt(size.height()))
                                         .arg(size.width() / 20.0)
                                         .arg(size.height() / 20.0)
                                         .arg(svgItem(item)));
                break;
            }
        }
        out += QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</body>\n</html>\n");
    return out.toUtf8();
}

}  // namespace report
