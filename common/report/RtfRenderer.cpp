#include "common/report/RtfRenderer.h"

#include "common/report/PainterRenderer.h"
#include "common/report/ReportText.h"
#include "common/richtext/CodePages.h"

#include <QBuffer>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QAbstractTextDocumentLayout>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr qreal kPictureDpi = 150;
// Word processors round line heights their own way; a little room at the foot of the
// page keeps a page footer from running over onto a page of its own.
constexpr int kBottomSlack = 240;

// Text in one font and colour.
struct Run {
    QString text;
    QFont font;
    QColor color = Qt::black;
};

// A line of text or a picture at its place on the page.
struct Piece {
    int top = 0;
    int height = 0;
    int left = 0;
    int width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    QList<Run> runs;
    QImage picture;
};

QByteArray escape(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u));
            const char fallback = richtext::toCp1252(c);
            if (fallback)
                out += "\\'" + QByteArray::number(uchar(fallback), 16).rightJustified(2, '0');
            else
                out += '?';
        }
    }
    return out;
}

void collectText(const PageItem &item, QList<Piece> &pieces)
{
    int y = item.rect.top() + item.firstLineOffset();
    const int bottom = item.rect.top() + item.rect.height();
    for (const QString &line : item.lines) {
        if (y >= bottom && !pieces.isEmpty())
            break;  // cut off at the box, as on paper
        Piece p;
        p.top = y;
        p.height = item.lineHeight;
        p.left = item.rect.left();
        p.width = item.rect.width();
        p.alignment = item.alignment & Qt::AlignHorizontal_Mask;
        p.runs << Run{line, item.font, item.foreColor};
        pieces << p;
        y += item.lineHeight;
    }
}

void collectRichText(const PageItem &item, QList<Piece> &pieces)
{
    if (!item.document)
        return;
    QTextDocument &doc = *item.document;
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *lines = block.layout();
        if (!lines)
            continue;
        const QRectF blockRect = layout->blockBoundingRect(block);
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const int top = int(std::floor(blockRect.top() + line.y())) - item.documentTop;
            if (top < 0 || top >= item.rect.height())
                continue;
            Piece p;
            p.top = item.rect.top() + top;
            p.height = int(std::ceil(line.height()));
            p.left = item.rect.left();
            p.width = item.rect.width();
            p.alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
            // The line's text in the formats of the fragments it crosses.
            const int start = block.position() + line.textStart();
            const int end = start + line.textLength();
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const int from = std::max(start, fragment.position());
                const int to = std::min(end, fragment.position() + fragment.length());
                if (from >= to)
                    continue;
                const QTextCharFormat format = fragment.charFormat();
                const QColor color =
                    format.foreground().style() != Qt::NoBrush ? format.foreground().color() : item.foreColor;
                p.runs << Run{fragment.text().mid(from - fragment.position(), to - from),
                              format.font().resolve(doc.defaultFont()), color};
            }
            while (!p.runs.isEmpty() && !p.runs.last().text.isEmpty() && p.runs.last().text.back().isSpace())
                p.runs.last().text.chop(1);
            pieces << p;
        }
    }
}

class Writer {
public:
    explicit Writer(const ReportDocument &document)
        : m_doc(document)
    {
    }

    QByteArray write();

private:
    int fontIndex(const QFont &font);
    int colorIndex(const QColor &color);
    QByteArray row(const QList<Piece> &pieces, int gap, bool pageBreak);
    QByteArray run(const Piece &piece);

    const ReportDocument &m_doc;
    QStringList m_fonts;
    QList<QColor> m_colors;
};

int Writer::fontIndex(const QFont &font)
{
    const QString family = font.family().isEmpty() ? QStringLiteral("Arial") : font.family();
    qsizetype i = m_fonts.indexOf(family);
    if (i < 0) {
        m_fonts << family;
        i = m_fonts.size() - 1;
    }
    return int(i);
}

int Writer::colorIndex(const QColor &color)
{
    const QColor c = color.isValid() ? color.toRgb() : QColor(Qt::black);
    for (qsizetype i = 0; i < m_colors.size(); ++i)
        if (m_colors.at(i).rgb() == c.rgb())
            return int(i) + 1;
    m_colors << c;
    return int(m_colors.size());
}

QByteArray Writer::run(const Piece &piece)
{
    if (!piece.picture.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        piece.picture.save(&buffer, "PNG");
        QByteArray out = "{\\pict\\pngblip\\picw" + QByteArray::number(piece.picture.width()) + "\\pich"
                         + QByteArray::number(piece.picture.height()) + "\\picwgoal" + QByteArray::number(piece.width)
                         + "\\pichgoal" + QByteArray::number(piece.height) + "\n";
        const QByteArray hex = png.toHex();
        for (qsizetype i = 0; i < hex.size(); i += 128)
            out += hex.mid(i, 128) + '\n';
        return out + '}';
    }
    QByteArray out;
    for (const Run &r : piece.runs) {
        out += "{\\f" + QByteArray::number(fontIndex(r.font)) + "\\fs"
               + QByteArray::number(std::max(2, qRound(pointSizeOf(r.font) * 2)));
        if (r.font.bold())
            out += "\\b";
        if (r.font.italic())
            out += "\\i";
        if (r.font.underline())
            out += "\\ul";
        if (r.font.strikeOut())
            out += "\\strike";
        out += "\\cf" + QByteArray::number(colorIndex(r.color)) + ' ' + escape(r.text) + '}';
    }
    return out;
}

QByteArray Writer::row(const QList<Piece> &pieces, int gap, bool pageBreak)
{
    int top = pieces.first().top;
    int bottom = top;
    bool hasPicture = false;
    for (const Piece &p : pieces) {
        bottom = std::max(bottom, p.top + p.height);
        hasPicture = hasPicture || !p.picture.isNull();
    }
    QByteArray out = "\\pard\\plain";
    if (pageBreak)
        out += "\\pagebb";
    out += "\\sb" + QByteArray::number(std::max(0, gap));
    // Exact heights keep the rows where the report put them; a picture needs at least
    // its own height.
    out += "\\sl" + QByteArray::number(hasPicture ? bottom - top : -(bottom - top)) + "\\slmult0";

    QByteArray tabs;
    QByteArray text;
    int lastStop = 0;
    bool first = true;
    for (const Piece &p : pieces) {
        const int x = p.left - m_doc.page.leftMargin;
        int stop = x;
        QByteArray kind;
        if (p.picture.isNull() && (p.alignment & Qt::AlignRight)) {
            stop = x + p.width;
            kind = "\\tqr";
        } else if (p.picture.isNull() && (p.alignment & Qt::AlignHCenter)) {
            stop = x + p.width / 2;
            kind = "\\tqc";
        }
        if (stop > lastStop && !(first && kind.isEmpty() && stop <= 0)) {
            tabs += kind + "\\tx" + QByteArray::number(stop);
            text += "\\tab ";
            lastStop = stop;
        } else if (!first) {
            text += ' ';
        }
        text += run(p);
        first = false;
    }
    return out + tabs + ' ' + text + "\\par\n";
}

QByteArray Writer::write()
{
    QByteArray body;
    for (int index = 0; index < m_doc.pageCount(); ++index) {
        const ReportPage &page = m_doc.pages.at(index);
        QList<Piece> pieces;
        for (const PageItem &item : page.items) {
            switch (item.kind) {
            case ControlKind::Text:
                collectText(item, pieces);
                break;
            case ControlKind::RichText:
                collectRichText(item, pieces);
                break;
            case ControlKind::Picture: {
                if (item.image.isNull())
                    break;
                Piece p;
                p.top = item.rect.top();
                p.height = item.rect.height();
                p.left = item.rect.left();
                p.width = item.rect.width();
                p.picture = itemImage(item, kPictureDpi);
                pieces << p;
                break;
            }
            case ControlKind::Line:
            case ControlKind::Box:
                break;
            }
        }
        std::stable_sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) {
            return a.top != b.top ? a.top < b.top : a.left < b.left;
        });

        bool pageBreak = index > 0;
        if (pieces.isEmpty()) {
            body += pageBreak ? "\\pard\\plain\\pagebb\\par\n" : "\\pard\\plain\\par\n";
            continue;
        }
        int previousBottom = m_doc.page.topMargin;
        QList<Piece> current;
        const auto flush = [&] {
            if (current.isEmpty())
                return;
            std::stable_sort(current.begin(), current.end(),
                             [](const Piece &a, const Piece &b) { return a.left < b.left; });
            int bottom = current.first().top;
            for (const Piece &p : std::as_const(current))
                bottom = std::max(bottom, p.top + p.height);
            body += row(current, current.first().top - previousBottom, pageBreak);
            pageBreak = false;
            previousBottom = bottom;
            current.clear();
        };
        for (const Piece &p : std::as_const(pieces)) {
            // Pieces whose tops stand within half a line of the row's first share its row.
            if (!current.isEmpty() && p.top >= current.first().top + std::max(1, current.first().height / 2))
                flush();
            current << p;
        }
        flush();
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i)
        out += "{\\f" + QByteArray::number(i) + "\\fnil " + escape(m_fonts.at(i)) + ";}";
    if (m_fonts.isEmpty())
        out += "{\\f0\\fnil Arial;}";
    out += "}\n{\\colortbl;";
    for (const QColor &c : std::as_const(m_colors))
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
               + QByteArray::number(c.blue()) + ';';
    out += "}\n";
    const QSize size = m_doc.pageSize();
    const PageSetup &setup = m_doc.page;
    out += "\\paperw" + QByteArray::number(size.width()) + "\\paperh" + QByteArray::number(size.height()) + "\\margl"
           + QByteArray::number(setup.leftMargin) + "\\margr" + QByteArray::number(setup.rightMargin) + "\\margt"
           + QByteArray::number(setup.topMargin) + "\\margb"
           + QByteArray::number(std::max(0, setup.bottomMargin - kBottomSlack));
    if (setup.orientation == Orientation::Landscape)
        out += "\\landscape";
    out += "\n";
    return out + body + "}\n";
}

}  // namespace

QByteArray toRtf(const ReportDocument &document)
{
    return Writer(document).write();
}

}  // namespace report
