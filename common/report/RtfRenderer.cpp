/*
 * Turns the pages of a report into RTF by breaking each page into pieces, one per text line or
 * picture, and grouping pieces that stand side by side into rows. A row becomes one paragraph
 * whose spacing and tab stops put the pieces where the page had them, while lines and boxes become
 * shapes attached to the page's first paragraph. Fonts and colours get their numbers as the text
 * is written, yet RTF wants their tables at the head. The paragraphs therefore go to a second
 * device first, and are copied behind the header once the last page is done.
 */
#include "common/report/RtfRenderer.h"

#include "common/report/PainterRenderer.h"
#include "common/report/ReportText.h"
#include "common/richtext/CodePages.h"

#include <QBuffer>
#include <QHash>
#include <QLineF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTemporaryFile>
#include <QTextLayout>
#include <QAbstractTextDocumentLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace report {

namespace {

// Sets how many pixels an embedded picture gets, not its size on the page, which run() takes from
// the piece's width and height in twips.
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
    // Places are in twips from the corner of the sheet, not from the margins; row() takes off the
    // left margin, and page() starts measuring its gaps at the top margin.
    int top = 0;
    int height = 0;
    int left = 0;
    int width = 0;
    // Decides which point of the box the tab stop marks: its right edge, its middle or, for other
    // values, its left edge.
    Qt::Alignment alignment = Qt::AlignLeft;
    QList<Run> runs;
    // When set, run() writes the picture and ignores the runs, and row() places it by its left
    // edge whatever the alignment.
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
            // RTF takes the number as signed 16 bits: U+00E9 is written as 233, but U+FB01 (64257)
            // as 64257 - 65536 = -1279.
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

// Makes one piece per line, stepping down by the item's line height from its first line offset.
// Each piece keeps the full width of the box, which row() needs to find the right edge or middle
// for aligned text.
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

// Takes the lines as the document's layout has broken them instead of wrapping the text again, so
// line ends match the laid-out page. An item without a document adds nothing.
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
            // A line's y counts from its block and the block's from the document, while
            // documentTop is where this item's share begins. With a line at 5000 in the document
            // and documentTop at 4800, top is 200.
            const int top = int(std::floor(blockRect.top() + line.y())) - item.documentTop;
            // A line goes by where its top falls: one that starts inside the item is kept whole
            // even if it runs past the foot, and one that starts above is left out.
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
                // Fragment positions count from the start of the document, as start and end do.
                // For a line covering 120 to 150 and a fragment at 110 of length 25, the overlap
                // is 120 to 135, which is mid(10, 15) of the fragment's text.
                const int from = std::max(start, fragment.position());
                const int to = std::min(end, fragment.position() + fragment.length());
                if (from >= to)
                    continue;
                const QTextCharFormat format = fragment.charFormat();
                const QColor color =
                    format.foreground().style() != Qt::NoBrush ? format.foreground().color() : item.foreColor;
                // A fragment's font may set just some attributes; resolve() fills in the others
                // from the document's default font.
                p.runs << Run{fragment.text().mid(from - fragment.position(), to - from),
                              format.font().resolve(doc.defaultFont()), color};
            }
            // The space at which a line was wrapped still counts as part of it, and would push
            // right-aligned or centred text off its place at the tab stop.
            while (!p.runs.isEmpty() && !p.runs.last().text.isEmpty() && p.runs.last().text.back().isSpace())
                p.runs.last().text.chop(1);
            // A blank line is added too, as a piece without text, so that its height still takes
            // up room in the rows.
            pieces << p;
        }
    }
}

QByteArray number(qreal value)
{
    return QByteArray::number(qRound(value));
}

// The part of a line inside a rectangle (Liang-Barsky); nothing when it misses it.
std::optional<QLineF> clippedLine(const QLineF &line, const QRectF &clip)
{
    const qreal dx = line.dx();
    const qreal dy = line.dy();
    qreal from = 0;
    qreal to = 1;
    // One entry for each side: left, right, top, bottom. A negative p means the line is heading
    // inwards across that side and moves the start, a positive one moves the end. A line from
    // (0,50) to (200,50) against x 50 to 150 gives t = -50/-200 = 0.25 and 150/200 = 0.75, so
    // (50,50) to (150,50) remains.
    const qreal p[] = {-dx, dx, -dy, dy};
    const qreal q[] = {line.x1() - clip.left(), clip.right() - line.x1(), line.y1() - clip.top(),
                       clip.bottom() - line.y1()};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side: the line is either wholly beyond it or not limited by it, and
        // dividing by p would be a division by zero.
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const qreal t = q[i] / p[i];
        if (p[i] < 0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
    }
    if (from > to)
        return std::nullopt;
    return QLineF(line.pointAt(from), line.pointAt(to));
}

// Lines and boxes as drawing shapes placed in twips from the page's top left corner,
// behind the text and taking no room from it.
class Shapes {
public:
    void addItem(const PageItem &item);
    // Empties the text but leaves m_count alone, so shapes on later pages go on with fresh
    // numbers.
    QByteArray take() { return std::exchange(m_out, QByteArray()); }

private:
    void addLine(const QLineF &line, const Pen &pen);
    void addBox(const QRectF &box, const Pen &pen, const QColor &fill, int cornerRadius);
    void addBoxPart(const QRectF &box, const QRectF &clip, const Pen &pen, const QColor &fill);
    void addShape(int shapeType, const QRectF &bounds, const QByteArray &properties);

    QByteArray m_out;
    int m_count = 0;
};

// The value is put in without escaping, so it must not hold braces or backslashes; the callers
// here pass numbers.
QByteArray property(const char *name, const QByteArray &value)
{
    return QByteArray("{\\sp{\\sn ") + name + "}{\\sv " + value + "}}";
}

// A colour as the shapes hold it: 0x00BBGGRR.
QByteArray shapeColor(const QColor &color)
{
    const QColor c = color.toRgb();
    // Red sits in the low byte: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023.
    return QByteArray::number(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// An absent line has to be switched off explicitly, as a shape is outlined by default. A pen 15
// twips wide gets a lineWidth of 15 * 635 = 9525.
QByteArray lineProperties(const Pen &pen)
{
    if (pen.isNone())
        return property("fLine", "0");
    // Stays 0 for a solid line and for styles not listed, and then no lineDashing is written.
    int dashing = 0;
    switch (pen.style) {
    case Qt::DashLine: dashing = 1; break;
    case Qt::DotLine: dashing = 2; break;
    case Qt::DashDotLine: dashing = 3; break;
    case Qt::DashDotDotLine: dashing = 4; break;
    default: break;
    }
    // Widths in EMU: 635 to the twip.
    QByteArray out =
        property("lineColor", shapeColor(pen.color)) + property("lineWidth", number(pen.widthTwips() * 635));
    if (dashing)
        out += property("lineDashing", QByteArray::number(dashing));
    return out;
}

// An invalid colour stands for no fill, which must be stated because shapes are filled unless told
// otherwise.
QByteArray fillProperties(const QColor &fill)
{
    if (!fill.isValid())
        return property("fFilled", "0");
    return property("fFilled", "1") + property("fillColor", shapeColor(fill));
}

void Shapes::addShape(int shapeType, const QRectF &bounds, const QByteArray &properties)
{
    // The count serves as both stacking order and part of the shape's id. Later items therefore
    // lie over earlier ones, and ids stay unique as long as one Shapes object serves the whole
    // document.
    ++m_count;
    m_out += "{\\shp{\\*\\shpinst\\shpleft" + number(bounds.left()) + "\\shptop" + number(bounds.top()) + "\\shpright"
             + number(bounds.right()) + "\\shpbottom" + number(bounds.bottom())
             + "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt1\\shpz"
             + QByteArray::number(m_count) + "\\shplid" + QByteArray::number(1024 + m_count)
             + property("shapeType", QByteArray::number(shapeType)) + properties
             + property("fBehindDocument", "1") + "}}\n";
}

void Shapes::addLine(const QLineF &line, const Pen &pen)
{
    if (pen.isNone())
        return;
    // A line shape runs from the top left to the bottom right of its bounds unless
    // flipped.
    QLineF down = line.y1() <= line.y2() ? line : QLineF(line.p2(), line.p1());
    // A line from (300,100) to (100,400) runs down but to the left, so it is flipped within the
    // bounds (100,100) to (300,400).
    const bool flip = down.x1() > down.x2();
    const QRectF bounds = QRectF(down.p1(), down.p2()).normalized();
    addShape(20, bounds, property("fFlipH", flip ? "1" : "0") + lineProperties(pen) + property("fFilled", "0"));
}

void Shapes::addBox(const QRectF &box, const Pen &pen, const QColor &fill, int cornerRadius)
{
    if (pen.isNone() && !fill.isValid())
        return;
    if (cornerRadius > 0 && box.width() > 0 && box.height() > 0) {
        // A rounded rectangle's corners are given as a share of its shorter side, in
        // 21600ths.
        const qreal shorter = std::min(box.width(), box.height());
        // A radius of 200 on a box of 1000 by 600 gives 200 * 21600 / 600 = 7200. The cap of 10800
        // is half the shorter side, where the two corners meet.
        const qreal adjust = std::min(10800.0, cornerRadius * 21600.0 / shorter);
        addShape(2, box, property("adjustValue", number(adjust)) + lineProperties(pen) + fillProperties(fill));
        return;
    }
    addShape(1, box, lineProperties(pen) + fillProperties(fill));
}

// What shows of a box that a page cuts: its inside up to the cut, and its edges
// without a line along the cut.
void Shapes::addBoxPart(const QRectF &box, const QRectF &clip, const Pen &pen, const QColor &fill)
{
    // The fill is added before the edges so that they get higher numbers and lie over it. Cut
    // boxes come out with square corners, since no radius is passed on.
    const QRectF inside = box & clip;
    if (fill.isValid() && !inside.isEmpty())
        addBox(inside, Pen{Qt::black, 0}, fill, 0);
    // The edges are clipped one by one, so one beyond the cut disappears: for a box from 500 to
    // 900 cut at 700, the bottom edge misses the clip and the two sides end at 700.
    const QLineF edges[] = {{box.topLeft(), box.topRight()},
                            {box.bottomLeft(), box.bottomRight()},
                            {box.topLeft(), box.bottomLeft()},
                            {box.topRight(), box.bottomRight()}};
    for (const QLineF &edge : edges)
        if (const std::optional<QLineF> part = clippedLine(edge, clip))
            addLine(*part, pen);
}

void Shapes::addItem(const PageItem &item)
{
    const QRectF clip(item.clip);
    // A null clip means the item is whole; any other is the part of the page in which it may show.
    const bool cut = !item.clip.isNull();
    if (item.kind == ControlKind::Line) {
        if (!cut)
            addLine(QLineF(item.line), item.pen);
        else if (const std::optional<QLineF> part = clippedLine(QLineF(item.line), clip))
            addLine(*part, item.pen);
    } else if (item.kind == ControlKind::Box) {
        if (!cut)
            addBox(QRectF(item.rect), item.pen, item.fillColor, item.cornerRadius);
        else
            addBoxPart(QRectF(item.rect), clip, item.pen, item.fillColor);
    }
}

// Serves for one document: the font and colour lists and the shape numbers build up over its
// pages, and the header written at the end has to match the numbers already used in the body.
class Writer {
public:
    explicit Writer(const PageSource &pages)
        : m_pages(pages)
        , m_setup(pages.pageSetup())
    {
    }

    // The pages' paragraphs go to body as they come, the document to out once they
    // are all there.
    bool write(QIODevice &out, QIODevice &body, const PageProgress &goOn);

private:
    int fontIndex(const QFont &font);
    int colorIndex(const QColor &color);
    QByteArray row(const QList<Piece> &pieces, int gap, bool pageBreak, const QByteArray &shapes);
    QByteArray run(const Piece &piece);

    QByteArray page(const ReportPage &page, bool first);

    // Held by reference, so the source must outlive the writer.
    const PageSource &m_pages;
    PageSetup m_setup;
    Shapes m_shapes;  // numbered through the document
    // A font's place here is its \f number, so entries may be added but not moved or removed once
    // a page has been written.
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

// Numbers start at 1 because entry 0 of the colour table is the empty one for the automatic
// colour. Colours are compared without their alpha, and an invalid one counts as black.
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
        // \picw and \pich are in pixels, while \picwgoal and \pichgoal give the size on paper in
        // twips.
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
        // \fs counts half points, so 10.5 points becomes 21, with a floor of 1 point. The braces
        // around each run end its bold, italic and other settings with it.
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
        // The space ends the control word; without it, text beginning with a digit would be read
        // as part of the colour number.
        out += "\\cf" + QByteArray::number(colorIndex(r.color)) + ' ' + escape(r.text) + '}';
    }
    return out;
}

// Builds one paragraph from pieces that must be ordered from left to right. The list must not be
// empty, as its first piece is read straight away.
QByteArray Writer::row(const QList<Piece> &pieces, int gap, bool pageBreak, const QByteArray &shapes)
{
    int top = pieces.first().top;
    int bottom = top;
    // A single picture changes the rule for the whole row: RTF reads a negative \sl as an exact
    // height and a positive one as a minimum, so a text row 300 twips high gets \sl-300.
    bool hasPicture = false;
    for (const Piece &p : pieces) {
        bottom = std::max(bottom, p.top + p.height);
        hasPicture = hasPicture || !p.picture.isNull();
    }
    QByteArray out = "\\pard\\plain";
    if (pageBreak)
        out += "\\pagebb";
    // Space before a paragraph cannot be negative, so a row that overlaps the one above simply
    // follows it.
    out += "\\sb" + QByteArray::number(std::max(0, gap));
    // Exact heights keep the rows where the report put them; a picture needs at least
    // its own height.
    out += "\\sl" + QByteArray::number(hasPicture ? bottom - top : -(bottom - top)) + "\\slmult0";

    QByteArray tabs;
    QByteArray text;
    int lastStop = 0;
    bool first = true;
    for (const Piece &p : pieces) {
        // Tab stops count from the left margin. With a margin of 1440, a box at 2440 that is 2000
        // wide has x = 1000, so its stop is 1000 for left, 2000 for centred and 3000 for right
        // alignment.
        const int x = p.left - m_setup.leftMargin;
        int stop = x;
        QByteArray kind;
        if (p.picture.isNull() && (p.alignment & Qt::AlignRight)) {
            stop = x + p.width;
            kind = "\\tqr";
        } else if (p.picture.isNull() && (p.alignment & Qt::AlignHCenter)) {
            stop = x + p.width / 2;
            kind = "\\tqc";
        }
        // A tab can only move forward, so a piece gets a stop just when it lies beyond the last
        // one. Otherwise it follows the piece before it after a space, or starts at the margin if
        // it is the first.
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
    return out + tabs + ' ' + shapes + text + "\\par\n";
}

QByteArray Writer::page(const ReportPage &page, bool first)
{
    QByteArray body;
    QList<Piece> pieces;
    for (const PageItem &item : page.items) {
        // Shapes are gathered from the whole page before any row is written, so that the first
        // paragraph can carry them together.
        m_shapes.addItem(item);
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
    // Grouping compares each piece with the first of the current row and never looks back, so it
    // needs the pieces from top to bottom. The stable sort keeps pieces at the same place in item
    // order.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });

    // The page's shapes go with its first paragraph, which keeps them on this page.
    bool pageBreak = !first;
    // A page without text or pictures still needs a paragraph to hold its page break and shapes;
    // without one the page would be lost.
    if (pieces.isEmpty())
        return (pageBreak ? "\\pard\\plain\\pagebb " : "\\pard\\plain ") + m_shapes.take() + "\\par\n";
    // Text starts at the top margin, so the first gap is measured from there: a first row at 2000
    // under a margin of 1440 gets 560 twips of space before it.
    int previousBottom = m_setup.topMargin;
    // The row being gathered. If its first piece has top 1000 and height 240, pieces with tops up
    // to 1119 join it and one at 1120 starts the next row.
    QList<Piece> current;
    const auto flush = [&] {
        if (current.isEmpty())
            return;
        // The pieces came ordered by top, but row() sets its tab stops from left to right.
        std::stable_sort(current.begin(), current.end(),
                         [](const Piece &a, const Piece &b) { return a.left < b.left; });
        int bottom = current.first().top;
        for (const Piece &p : std::as_const(current))
            bottom = std::max(bottom, p.top + p.height);
        // The page break and the shapes go out with the first row; after that pageBreak is false
        // and take() returns nothing.
        body += row(current, current.first().top - previousBottom, pageBreak, m_shapes.take());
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
    // The loop writes a row only when the next one begins, so the last is still waiting here.
    flush();
    return body;
}

bool Writer::write(QIODevice &device, QIODevice &body, const PageProgress &goOn)
{
    const int count = m_pages.pageCount();
    int done = 0;
    bool written = true;
    // Returning false from the callback asks for the pages to stop, either because body could not
    // be written or because goOn said so. An empty goOn lets the run continue.
    const bool whole = m_pages.forEachPage(0, count - 1, [&](const ReportPage &page) {
        written = body.write(this->page(page, done == 0)) >= 0;
        ++done;
        return written && (!goOn || goOn(done, count));
    });
    // Nothing has gone to device yet, so a cancelled or failed run leaves it untouched.
    if (!whole || !written)
        return false;

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i)
        out += "{\\f" + QByteArray::number(i) + "\\fnil " + escape(m_fonts.at(i)) + ";}";
    // A report of pictures or shapes alone uses no font, but \deff0 still refers to entry 0.
    if (m_fonts.isEmpty())
        out += "{\\f0\\fnil Arial;}";
    out += "}\n{\\colortbl;";
    for (const QColor &c : std::as_const(m_colors))
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
               + QByteArray::number(c.blue()) + ';';
    out += "}\n";
    const QSize size = m_setup.pageSize();
    const PageSetup &setup = m_setup;
    out += "\\paperw" + QByteArray::number(size.width()) + "\\paperh" + QByteArray::number(size.height()) + "\\margl"
           + QByteArray::number(setup.leftMargin) + "\\margr" + QByteArray::number(setup.rightMargin) + "\\margt"
           + QByteArray::number(setup.topMargin) + "\\margb"
           + QByteArray::number(std::max(0, setup.bottomMargin - kBottomSlack));
    if (setup.orientation == Orientation::Landscape)
        out += "\\landscape";
    out += "\n";
    // Writing left body at its end, so it has to be seekable and readable as well as writable.
    if (device.write(out) < 0 || !body.seek(0))
        return false;
    while (!body.atEnd()) {
        const QByteArray part = body.read(1 << 20);
        // An empty read before the end counts as a failure; otherwise the loop would never finish.
        if (part.isEmpty() || device.write(part) < 0)
            return false;
    }
    // Closes the group opened by {\rtf1 in the header.
    return device.write("}\n") >= 0;
}

}  // namespace

QByteArray toRtf(const ReportDocument &document)
{
    QByteArray out;
    QBuffer device(&out);
    device.open(QIODevice::WriteOnly);
    QBuffer body;
    body.open(QIODevice::ReadWrite);
    // The temporary DocumentPages lives until the end of this statement, which covers the whole
    // write() call that refers to it.
    Writer(DocumentPages(document)).write(device, body, {});
    return out;
}

bool writeRtf(QIODevice &out, const PageSource &pages, const PageProgress &goOn)
{
    // Opened for reading and writing, and removed when it goes out of scope, whether or not the
    // writing succeeded.
    QTemporaryFile body;
    if (!body.open())
        return false;
    return Writer(pages).write(out, body, goOn);
}

}  // namespace report
