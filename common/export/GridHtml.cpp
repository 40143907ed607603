/*
 * Turns a grid into an HTML page of one table and saves it in windows-1252. WriteGridHtml lets
 * GridHtmlPage build the whole page as Unicode text, with cellLine giving one TD element per
 * written cell, and encodes it only at the end, so the character references come in after the text
 * is escaped. Cell widths are shares of a table width that has to be known before the first row.
 * The colour, font and escaping helpers keep no state, so they can be used apart from a page.
 */
#include "GridHtml.h"

#include "common/text/NumberFormat.h"
#include "common/ui/Twips.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <cmath>

namespace exporting {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// The characters that windows-1252 keeps at 0x80 to 0x9F; 0 where it has none.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Gives the byte for a Unicode code point, or -1 where the character set has none. ASCII and 0xA0
// to 0xFF keep their code as the byte; the rest is found by its place in the table, so U+2122 at
// index 25 becomes 0x99. Codes 0x80 to 0x9F themselves give -1, because those bytes stand for
// other characters here.
int windows1252Byte(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return int(code);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] != 0 && kHighControls[i] == code)
            return 0x80 + i;
    return -1;
}

// The numeric value of a Boolean cell's text: "True" and "False" as the database
// gives them, else the number the stored text starts with.
double booleanValue(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return -1;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return 0;
    // Any number but 0 counts as true for the caller, so a stored 1 and a stored -1 both show as
    // Y.
    return text::leadingStoredNumber(t);
}

// A share of the table as "#%" formats it: a whole percentage, no digit for 0.
QString percentText(float share)
{
    // A share of 0.256 gives "26%"; 0.004 rounds to 0 and leaves the bare sign.
    const double rounded = std::round(double(share) * 100.0);
    return rounded == 0 ? QStringLiteral("%") : QString::number(qint64(rounded)) + QLatin1Char('%');
}

// Twips as page pixels, enlarged by 1.3. The factor cancels out in a cell's share and so affects
// only the table's own WIDTH.
float pixels(qint64 twips)
{
    return float(double(twips) * 1.3 / ui::kTwipsPerPixel);
}

// Codes 0 to 8 run in threes: left, centre, right, and within each top, middle, bottom; left and
// middle need no attribute. With any other code the column's data type decides, and failing that
// the text itself, so one column can hold both left and right aligned cells.
QString alignmentAttributes(const ui::FlexGridData &grid, int col, const QString &shown)
{
    switch (grid.ColAlignment(col)) {
    case 0: return QStringLiteral(" VALIGN=TOP");
    case 1: return QString();
    case 2: return QStringLiteral(" VALIGN=BOTTOM");
    case 3: return QStringLiteral(" ALIGN=CENTER VALIGN=TOP");
    case 4: return QStringLiteral(" ALIGN=CENTER");
    case 5: return QStringLiteral(" ALIGN=CENTER VALIGN=BOTTOM");
    case 6: return QStringLiteral(" ALIGN=RIGHT VALIGN=TOP");
    case 7: return QStringLiteral(" ALIGN=RIGHT");
    case 8: return QStringLiteral(" ALIGN=RIGHT VALIGN=BOTTOM");
    default:
        if (grid.ColDataType(col) == ui::FlexGridData::flexDTDate)
            return QString();
        if (grid.ColDataType(col) == ui::FlexGridData::flexDTBoolean)
            return QStringLiteral(" ALIGN=CENTER");
        return IsNumericText(shown) ? QStringLiteral(" ALIGN=RIGHT") : QString();
    }
}

// Builds the TD element of one cell. The caller passes only the top left cell of a range, so r and
// c are also range.row1 and range.col1, and the spans can be counted from them.
QString cellLine(const ui::FlexGridData &grid, int r, int c, const ui::MergedRange &range, float tableWidth,
                 const QString &indentation)
{
    const bool fixed = grid.isFixedCell(r, c);

    qint64 spanTwips = 0;
    for (int k = range.col1; k <= range.col2; ++k)
        spanTwips += grid.ColWidth(k);
    // A merged cell gets the widths of its columns together: 1000 and 2000 twips in a table of
    // 12000 make 25%. The test keeps a table without width from dividing by zero.
    const float share = tableWidth > 0 ? pixels(spanTwips) / tableWidth : 0.0f;

    const QString shown = grid.TextDisplay(r, c);
    QString text = shown;
    // Only rows below the fixed ones become Y or blank, so a Boolean column keeps its caption.
    // HtmlEscape then turns the blank into a non-breaking space.
    if (r >= grid.FixedRows() && grid.ColDataType(c) == ui::FlexGridData::flexDTBoolean)
        text = booleanValue(shown) != 0 ? QStringLiteral("Y") : QString();
    text = HtmlEscape(text);

    QString line = QStringLiteral("<TD WIDTH=\"") + percentText(share) + QLatin1Char('"');
    // A colour of 0 counts as not set: a fixed cell then takes the grid's colour for fixed cells,
    // and another cell writes none and shows the table's.
    if (const ui::OleColor back = grid.CellBackColor(r, c))
        line += QStringLiteral(" BGCOLOR=") + ColorToHtml(back);
    else if (fixed)
        line += QStringLiteral(" BGCOLOR=") + ColorToHtml(grid.BackColorFixed());
    // This takes the grid's own text, not the Y or blank put in its place.
    line += alignmentAttributes(grid, c, shown);
    if (fixed)
        line += QStringLiteral(" BORDERCOLOR=") + ColorToHtml(grid.GridColorFixed());
    // A range over columns 2 to 4 gives COLSPAN=3; a single cell needs no attribute.
    if (range.col2 > c)
        line += QStringLiteral(" COLSPAN=") + QString::number(range.col2 - c + 1);
    if (range.row2 > r)
        line += QStringLiteral(" ROWSPAN=") + QString::number(range.row2 - r + 1);
    line += QLatin1Char('>');

    // Collects only what differs from the font around the table. If nothing does, no FONT tag is
    // opened, and the same test at the end decides whether one is closed.
    QString font;
    const QString fontName = grid.CellFontName(r, c);
    if (fontName != grid.FontName())
        font += QStringLiteral(" FACE=\"") + FontFace(fontName) + QLatin1Char('"');
    if (const ui::OleColor fore = grid.CellForeColor(r, c))
        font += QStringLiteral(" COLOR=") + ColorToHtml(fore);
    else if (fixed)
        font += QStringLiteral(" COLOR=") + ColorToHtml(grid.ForeColorFixed());
    if (!font.isEmpty())
        line += QStringLiteral("<FONT") + font + QLatin1Char('>');

    const bool bold = grid.CellFontBold(r, c);
    const bool italic = grid.CellFontItalic(r, c);
    const bool underline = grid.CellFontUnderline(r, c);
    if (bold)
        line += QStringLiteral("<B>");
    if (italic)
        line += QStringLiteral("<I>");
    if (underline)
        line += QStringLiteral("<U>");
    // The indentation is markup already, so it joins the text after escaping; before it, the
    // ampersands would show as characters.
    line += indentation + text;
    if (bold)
        line += QStringLiteral("</B>");
    if (italic)
        line += QStringLiteral("</I>");
    if (underline)
        line += QStringLiteral("</U>");
    if (!font.isEmpty())
        line += QStringLiteral("</FONT>");
    line += QStringLiteral("</TD>");
    return line;
}

// The page in its declared character set; what it lacks as character references.
QByteArray encodeWindows1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    // Whole code points, not UTF-16 units: a character held as a surrogate pair must give one
    // reference, not two halves. U+0416, which has no byte, is written as &#1046;.
    for (const char32_t code : text.toUcs4()) {
        const int byte = windows1252Byte(code);
        if (byte >= 0)
            out.append(char(byte));
        else
            out.append("&#" + QByteArray::number(quint32(code)) + ';');
    }
    return out;
}

struct Face {
    QString family;   // the installed family
    QString generic;  // serif, sans-serif or monospace
};

Face faceOf(const QString &name)
{
    // The family is fontconfig's answer for the name, which needs the program's fonts.
    Face face{name, QString()};
    bool fixedPitch = false;
    // QFontInfo needs a GUI application. Without one the name stands as given and the pitch counts
    // as proportional.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const QFontInfo info{QFont(name)};
        face.family = info.family();
        fixedPitch = info.fixedPitch();
    }
    const bool serif = face.family.contains(QLatin1String("Serif"), Qt::CaseInsensitive)
        && !face.family.contains(QLatin1String("Sans"), Qt::CaseInsensitive);
    // A fixed pitch outweighs the name, so a family such as DejaVu Sans Mono is monospace although
    // its name says Sans.
    face.generic = fixedPitch ? QStringLiteral("monospace")
        : serif               ? QStringLiteral("serif")
                              : QStringLiteral("sans-serif");
    return face;
}

}  // namespace

// The quotes are part of the result, so callers put it straight after the equals sign.
QString ColorToHtml(ui::OleColor color)
{
    const QColor c = ui::colorFromOle(color);
    return QStringLiteral("\"#") + QString::asprintf("%02X%02X%02X", c.red(), c.green(), c.blue())
           + QLatin1Char('"');
}

QString FontFace(const QString &name)
{
    const Face face = faceOf(name);
    return face.family + QStringLiteral(", ") + face.generic;
}

QString CssFontFamily(const QString &name)
{
    Face face = faceOf(name);
    // Backslashes are doubled first; in the other order the one put before an apostrophe would be
    // doubled too, and the apostrophe would end the string.
    face.family.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    face.family.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + face.family + QStringLiteral("', ") + face.generic;
}

QString HtmlEscape(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("&nbsp;");
    QString out = text;
    // The ampersand goes first. Done last, it would turn the "&lt;" made from "<" into "&amp;lt;".
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return out;
}

bool IsNumericText(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    int points = 0;
    for (qsizetype i = begin; i < end; ++i) {
        const QChar ch = text[i];
        if ((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char(','))
            continue;
        // The first point passes; a second one falls through to the return below, so "1.2.3" is
        // not numeric.
        if (ch == QLatin1Char('.') && ++points == 1)
            continue;
        // A minus counts only as the first character after the blanks: "-5" passes, "1-2" does
        // not.
        if (ch == QLatin1Char('-') && i == begin)
            continue;
        return false;
    }
    return true;
}

// Builds the page from top to bottom in one string, each write ending its piece with CR LF.
// firstColumn only limits which cells are written, and a negative value counts as 0.
QString GridHtmlPage(const ui::FlexGridData &grid, int firstColumn)
{
    QString page;
    auto write = [&page](const QString &text) {
        page += text;
        page += kLineEnd;
    };

    write(QStringLiteral("<HTML>\r\n"
                         "<HEAD>\r\n"
                         "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;charset=windows-1252\">\r\n"
                         "<META NAME=\"Generator\" CONTENT=\"VSFlexGrid Pro\">\r\n"
                         "<TITLE>VSFlexGrid Pro</TITLE>\r\n"
                         "</HEAD>\r\n"
                         "<BODY>\r\n"
                         "\r\n"));

    // The table is as wide as all the columns, hidden ones too, or as the grid's window.
    qint64 totalTwips = 0;
    for (int c = 0; c < grid.Cols(); ++c)
        totalTwips += grid.ColWidth(c);
    if (grid.Width() > totalTwips)
        totalTwips = grid.Width();
    const float tableWidth = pixels(totalTwips);

    write(QStringLiteral("<FONT FACE=\"") + FontFace(grid.FontName()) + QStringLiteral("\" SIZE=1>\r\n")
          + QStringLiteral("<TABLE BORDER CELLSPACING=0 CELLPADDING=2 VALIGN=CENTER")
          + QStringLiteral(" BGCOLOR=") + ColorToHtml(grid.BackColor())
          + QStringLiteral(" BORDERCOLOR=") + ColorToHtml(grid.GridColor())
          + QStringLiteral(" WIDTH=") + QString::number(qint64(tableWidth)) + QStringLiteral(">\r\n"));

    // A subtotal row sets the indentation of the outline column; the rows after it keep it.
    QString indentation;
    const bool outline = grid.OutlineBar() > 0;
    for (int r = 0; r < grid.Rows(); ++r) {
        if (grid.RowHeight(r) == 0 || grid.RowHidden(r))
            continue;
        write(QStringLiteral("<TR>"));
        for (int c = qMax(firstColumn, 0); c < grid.Cols(); ++c) {
            if (grid.ColWidth(c) == 0 || grid.ColHidden(c))
                continue;
            const ui::MergedRange range = grid.GetMergedRange(r, c);
            // A merged range is written once, at its top left cell; ROWSPAN and COLSPAN cover the
            // rest, and further TD elements would push the row's later cells aside.
            if (range.row1 != r || range.col1 != c)
                continue;
            QString prefix;
            if (outline && c == grid.OutlineCol()) {
                // A subtotal of level 2 indents by eight spaces, and one of level 0 takes the
                // indentation away again.
                if (grid.IsSubtotal(r))
                    indentation = QStringLiteral("&nbsp&nbsp&nbsp&nbsp").repeated(grid.RowOutlineLevel(r));
                prefix = indentation;
            }
            write(cellLine(grid, r, c, range, tableWidth, prefix));
        }
        write(QStringLiteral("</TR>"));
    }

    // The page's font holds the table, and ends with it.
    write(QStringLiteral("</TABLE>\r\n</FONT>\r\n\r\n</BODY>\r\n</HTML>\r\n\r\n"));
    return page;
}

bool WriteGridHtml(const ui::FlexGridData &grid, const QString &path, int firstColumn, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.write(encodeWindows1252(GridHtmlPage(grid, firstColumn)));
    // The target is replaced only here. A write that failed earlier makes the commit fail too, so
    // the write above needs no check of its own.
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace exporting
