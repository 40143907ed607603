/*
 * Turns a QTextDocument, or the selected part of one, into RTF bytes. Each call makes its own
 * Writer, which walks the blocks and appends their RTF to a body buffer. On the way the fonts,
 * colours and lists it meets are registered and referred to by number, so the body and the kept
 * groups must be built before the tables that define those numbers. Only then is the output put
 * together: header, font and colour tables, list tables, kept document groups, body.
 */
#include "common/richtext/RtfWriter.h"

#include "common/richtext/CodePages.h"
#include "common/richtext/KeptGroups.h"
#include "common/richtext/TextRules.h"
#include "common/ui/Twips.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <algorithm>

namespace richtext {

namespace {

// Rounds first and clamps after, so a very large margin or picture size ends at the limit in
// either direction instead of giving a number that readers reject.
int toTwips(qreal units)
{
    return std::clamp(qRound(units * ui::kTwipsPerPixel), -31680, 31680);
}

QByteArray number(int n)
{
    return QByteArray::number(n);
}

}  // namespace

// Text as RTF: the three special characters escaped, tabs, line breaks and the
// special spaces and hyphens as their control words, ASCII as it is, and everything
// else as \uN followed by the 1252 byte (or "?") that older readers show instead.
QByteArray escapeText(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    // The loop goes by UTF-16 unit, so a character beyond U+FFFF is handled as two separate units.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case '\\':
        case '{':
        case '}':
            out += '\\';
            out += char(u);
            continue;
        case '\t':
            // The trailing space ends the control word and is swallowed by the reader. Without it,
            // letters that follow would become part of the word. Control symbols such as \~ need
            // no such space.
            out += "\\tab ";
            continue;
        case 0x2028:
        case 0x000B:
            out += "\\line ";
            continue;
        case 0x00A0:
            out += "\\~";
            continue;
        case 0x00AD:
            out += "\\-";
            continue;
        case 0x2011:
            out += "\\_";
            continue;
        default:
            break;
        }
        // Tested after the switch, so the tabs, line breaks and special spaces handled there are
        // kept whatever this test says. A unit that fails it is dropped without a substitute.
        if (isUnwanted(u))
            continue;
        if (u < 0x80) {
            out += char(u);
            continue;
        }
        out += "\\u";
        // RTF takes the number as a signed 16-bit value: U+FB01 is 64257 and is written as 64257 -
        // 65536 = -1279.
        out += number(u > 0x7FFF ? int(u) - 0x10000 : int(u));
        if (const char fallback = toCp1252(c)) {
            out += "\\'";
            out += QByteArray(1, fallback).toHex();
        } else {
            out += '?';
        }
    }
    return out;
}

namespace {

QString familyOf(const QFont &font)
{
    const QStringList families = font.families();
    return families.isEmpty() ? font.family() : families.first();
}

// Always two hex digits, as \' requires: 1 gives \'01 and 10 gives \'0a.
QByteArray hexByte(int value)
{
    return "\\'" + QByteArray::number(std::clamp(value, 0, 255), 16).rightJustified(2, '0');
}

// The list level a list stands at: its indent, as Word counts levels from 0.
int levelOf(const QTextList &list)
{
    // Indents 1 to 9 become levels 0 to 8. An indent of 0 or less counts as the outermost level, a
    // larger one as the deepest.
    return std::clamp(list.format().indent(), 1, 9) - 1;
}

// Word's number format for a list style; 23 is a bullet.
int numberFormatOf(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDecimal: return 0;
    case QTextListFormat::ListUpperRoman: return 1;
    case QTextListFormat::ListLowerRoman: return 2;
    case QTextListFormat::ListUpperAlpha: return 3;
    case QTextListFormat::ListLowerAlpha: return 4;
    // Disc, circle, square and any style without a number format are all bullets; bulletMark tells
    // them apart.
    default: return 23;
    }
}

// The mark is finished RTF and must not go through escapeText again. Each one counts as a single
// character to a reader, which the length byte in listTables relies on.
QByteArray bulletMark(QTextListFormat::Style style)
{
    if (style == QTextListFormat::ListCircle)
        return "o";
    if (style == QTextListFormat::ListSquare)
        return "\\u9642?";
    return "\\'95";
}

// A suffix explicitly set to nothing stays empty; only a format that has no such property gets the
// full stop.
QString numberSuffix(const QTextListFormat &format)
{
    return format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix() : QStringLiteral(".");
}

// Serves a single write: the body and the tables only grow and are not reset. It keeps a reference
// to the document, which has to outlive it.
class Writer {
public:
    explicit Writer(const QTextDocument &doc)
        : m_doc(doc), m_base(doc.defaultFont())
    {
        // Must be the first font registered: the header names entry 0 as the default, and keptRtf
        // falls back on 0 for a font it has no name for.
        fontIndex(familyOf(m_base));  // \deff0
    }

    // withDocumentGroups: the whole document, with its kept headers, footers and
    // information; a selection has none of these.
    QByteArray write(int from, int to, bool withDocumentGroups);

private:
    void writeBlock(const QTextBlock &block, int from, int to);
    void writeListMarker(const QTextBlock &block, const QTextList &list);
    void writeImage(const QTextImageFormat &format);
    QByteArray keptRtf(const KeptGroup &group);
    void switchProperties(const QTextCharFormat &format, const QByteArray &properties);
    void endRaised();
    QByteArray characterProperties(const QTextCharFormat &format);
    QByteArray listTables() const;
    int fontIndex(const QString &family);
    int colorIndex(const QColor &color);
    int listNumber(const QTextList *list);

    const QTextDocument &m_doc;
    // Formats are resolved against this font, so whatever a fragment leaves unset is taken from
    // it.
    const QFont m_base;
    QStringList m_fonts;
    // Entry i is written as colour i + 1, since colour 0 is the automatic one.
    QList<QRgb> m_colors;
    QList<const QTextList *> m_lists;  // in the order written; \lsN is entry N - 1
    // Numbers start at 1, so the 0 of a freshly inserted entry means the list has not been met
    // yet.
    QHash<const QTextList *, int> m_listNumbers;
    bool m_raised = false;             // super- or subscript is on in what is written
    QByteArray m_body;
};

QByteArray Writer::write(int from, int to, bool withDocumentGroups)
{
    // The end position is exclusive for text, but its block is still written. A selection that
    // ends at the very start of a paragraph therefore gives an extra empty paragraph, which keeps
    // the break before it when the reader leaves out the final paragraph mark.
    const QTextBlock last = m_doc.findBlock(to);
    for (QTextBlock block = m_doc.findBlock(from); block.isValid(); block = block.next()) {
        writeBlock(block, from, to);
        if (block == last)
            break;
    }
    // Rendered before the header is put together, because keptRtf may add fonts and colours to the
    // tables.
    QByteArray documentGroups;
    if (withDocumentGroups)
        for (const KeptGroup &group : richtext::documentGroups(m_doc))
            documentGroups += keptRtf(group) + '\n';

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i) {
        out += "{\\f" + number(i) + "\\fnil\\fcharset0 " + escapeText(fontTableName(m_fonts.at(i))) + ";}";
    }
    out += "}\n";
    // The lone semicolon is the empty entry 0, the automatic colour. When no colour was
    // registered, nothing refers to a higher entry and the table is left out.
    if (!m_colors.isEmpty()) {
        out += "{\\colortbl ;";
        for (QRgb rgb : std::as_const(m_colors))
            out += "\\red" + number(qRed(rgb)) + "\\green" + number(qGreen(rgb)) + "\\blue" + number(qBlue(rgb)) + ';';
        out += "}\n";
    }
    // Must precede the body, whose \lsN refer to these tables, and be built after it, since
    // writing the list paragraphs is what registers the lists.
    out += listTables();
    out += documentGroups;
    out += m_body;
    out += "}\n";
    return out;
}

// Each paragraph begins with \pard, which resets the paragraph properties, so left alignment and
// zero values need not be written.
void Writer::writeBlock(const QTextBlock &block, int from, int to)
{
    const QTextBlockFormat format = block.blockFormat();
    const QTextList *list = block.textList();
    m_body += "\\pard";
    const Qt::Alignment align = format.alignment();
    if (align & Qt::AlignHCenter)
        m_body += "\\qc";
    else if (align & Qt::AlignJustify)
        m_body += "\\qj";
    else if (align & Qt::AlignRight)
        m_body += "\\qr";

    // A list item takes its indents from the list's level alone, not from the block's margins.
    // Indent 2 gives \li1440 and \fi-360, so the marker stands at 1080 twips, in line with what
    // listTables writes for that level.
    int left = 0;
    int first = 0;
    if (list) {
        // Word's own list layout: each level a half inch further in, the marker hanging.
        left = 720 * std::clamp(list->format().indent(), 1, 9);
        first = -360;
    } else {
        left = toTwips(format.leftMargin() + format.indent() * m_doc.indentWidth());
        first = toTwips(format.textIndent());
    }
    const int right = toTwips(format.rightMargin());
    const int before = std::max(0, toTwips(format.topMargin()));
    const int after = std::max(0, toTwips(format.bottomMargin()));
    if (left)
        m_body += "\\li" + number(left);
    if (right)
        m_body += "\\ri" + number(right);
    if (first)
        m_body += "\\fi" + number(first);
    if (before)
        m_body += "\\sb" + number(before);
    if (after)
        m_body += "\\sa" + number(after);
    if (list) {
        writeListMarker(block, *list);
        // The list's number after the old-style numbering: readers of both then go by it.
        m_body += "\\ls" + number(listNumber(list)) + "\\ilvl" + number(levelOf(*list));
    }

    // Starts empty while a property string never is, so the first text of each paragraph always
    // states its full format.
    QByteArray current;
    bool wroteText = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        // Clips the fragment to the range asked for. A fragment at position 10 of length 5, with a
        // range from 12 to 100, gives 12 to 15, and the text taken is mid(2, 3).
        const int start = std::max(fragment.position(), from);
        const int end = std::min(fragment.position() + fragment.length(), to);
        if (start >= end)
            continue;
        const QTextCharFormat charFormat = fragment.charFormat();
        if (charFormat.isImageFormat()) {
            // One fragment can cover several pictures of the same format, one per position, so the
            // picture is written once for each. Pictures leave wroteText alone: a paragraph of
            // pictures only still gets the format of its mark.
            for (int i = start; i < end; ++i)
                writeImage(charFormat.toImageFormat());
            continue;
        }
        if (charFormat.objectType() == kKeptObjectType) {
            // A kept footnote or annotation, its mark in the text's own format.
            const QByteArray properties = characterProperties(charFormat);
            if (properties != current) {
                switchProperties(charFormat, properties);
                current = properties;
            }
            // Rebuilds the group from the format's properties. The map keys are the font and
            // colour numbers used inside the kept RTF, stored as strings; keptRtf translates them
            // to this writer's numbers.
            KeptGroup group;
            group.rtf = charFormat.property(KeptRtf).toByteArray();
            const QVariantMap fonts = charFormat.property(KeptFonts).toMap();
            for (auto f = fonts.cbegin(); f != fonts.cend(); ++f)
                group.fonts.insert(f.key().toInt(), f.value().toString());
            const QVariantMap colors = charFormat.property(KeptColors).toMap();
            for (auto c = colors.cbegin(); c != colors.cend(); ++c)
                group.colors.insert(c.key().toInt(), c.value().value<QColor>());
            for (int i = start; i < end; ++i)
                m_body += keptRtf(group);
            wroteText = true;
            continue;
        }
        const QByteArray properties = characterProperties(charFormat);
        // Compares the resulting RTF rather than the formats, so fragments that differ only in
        // something not written here run on without new control words.
        if (properties != current) {
            switchProperties(charFormat, properties);
            current = properties;
        }
        m_body += escapeText(fragment.text().mid(start - fragment.position(), end - start));
        wroteText = true;
    }
    // An empty paragraph's height comes from its mark.
    if (!wroteText)
        switchProperties(block.charFormat(), characterProperties(block.charFormat()));
    endRaised();
    m_body += "\\par\n";
}

// Some readers keep super- and subscript on through \plain and then lose the rest of
// the paragraph: it is ended in words before text that is not raised and before the
// paragraph mark.
void Writer::switchProperties(const QTextCharFormat &format, const QByteArray &properties)
{
    const QTextCharFormat::VerticalAlignment vertical = format.verticalAlignment();
    const bool raised = vertical == QTextCharFormat::AlignSuperScript || vertical == QTextCharFormat::AlignSubScript;
    if (!raised)
        endRaised();
    // The space separates the last control word from the text. Any \nosupersub has to be in the
    // body already, because these properties begin with \plain.
    m_body += properties + ' ';
    m_raised = raised;
}

void Writer::endRaised()
{
    if (m_raised)
        m_body += "\\nosupersub";
    m_raised = false;
}

void Writer::writeListMarker(const QTextBlock &block, const QTextList &list)
{
    const QTextListFormat format = list.format();
    const QTextListFormat::Style style = format.style();
    // Holds the whole control word, such as \f3; mid(2) below leaves just the digits for \pnf3.
    const QByteArray font = "\\f" + number(fontIndex(familyOf(block.charFormat().font().resolve(m_base))));
    QByteArray kind;
    switch (style) {
    case QTextListFormat::ListDecimal: kind = "\\pndec"; break;
    case QTextListFormat::ListLowerAlpha: kind = "\\pnlcltr"; break;
    case QTextListFormat::ListUpperAlpha: kind = "\\pnucltr"; break;
    case QTextListFormat::ListLowerRoman: kind = "\\pnlcrm"; break;
    case QTextListFormat::ListUpperRoman: kind = "\\pnucrm"; break;
    default: break;
    }
    // Bullets and unknown styles. The mark is written twice: in \pntext as plain text for readers
    // that ignore numbering, and in \pntxtb as the definition.
    if (kind.isEmpty()) {
        const QByteArray mark = bulletMark(style);
        m_body += "{\\pntext" + font + ' ' + mark + "\\tab}{\\*\\pn\\pnlvlblt\\pnf" + font.mid(2)
            + "\\pnindent0{\\pntxtb " + mark + "}}";
        return;
    }
    const QString suffix = numberSuffix(format);
    // \pntext carries this item's marker as the list shows it, while the \pn group describes the
    // scheme: kind, start, and the text before and after the number.
    m_body += "{\\pntext" + font + ' ' + escapeText(list.itemText(block)) + "\\tab}{\\*\\pn\\pnlvlbody\\pnf" + font.mid(2)
        + "\\pnindent0\\pnstart1" + kind;
    if (!format.numberPrefix().isEmpty())
        m_body += "{\\pntxtb " + escapeText(format.numberPrefix()) + '}';
    if (!suffix.isEmpty())
        m_body += "{\\pntxta " + escapeText(suffix) + '}';
    m_body += '}';
}

void Writer::writeImage(const QTextImageFormat &format)
{
    // The format's name is the key of a document resource, which may be held as an image, a pixmap
    // or still encoded bytes.
    const QVariant resource = m_doc.resource(QTextDocument::ImageResource, QUrl(format.name()));
    QImage image;
    if (resource.typeId() == QMetaType::QImage)
        image = resource.value<QImage>();
    else if (resource.typeId() == QMetaType::QPixmap)
        image = resource.value<QPixmap>().toImage();
    else if (resource.typeId() == QMetaType::QByteArray)
        image = QImage::fromData(resource.toByteArray());
    if (image.isNull())
        return;  // a picture we cannot reach is left out rather than written broken
    // Encoded anew as PNG whatever the source was. Nothing goes into the body until this has
    // succeeded, so an early return leaves no open group behind.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return;
    qreal width = format.width();
    qreal height = format.height();
    // With no size given, the pixel size is used; with one side missing, it follows from the
    // proportions. A 200 by 100 picture with only width 50 set gets height 50 * 100 / 200 = 25.
    if (width <= 0 && height <= 0) {
        width = image.width();
        height = image.height();
    } else if (width <= 0) {
        width = height * image.width() / image.height();
    } else if (height <= 0) {
        height = width * image.height() / image.width();
    }
    m_body += "{\\pict\\pngblip\\picw" + number(image.width()) + "\\pich" + number(image.height()) + "\\picwgoal"
        + number(toTwips(width)) + "\\pichgoal" + number(toTwips(height)) + '\n';
    // Two digits per byte, 64 bytes to a line; readers ignore line breaks within the picture data.
    const QByteArray hex = png.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128)
        m_body += hex.mid(i, 128) + '\n';
    m_body += '}';
}

// The string begins with \plain and so describes the format in full, not as a change from the last
// one; writeBlock's comparison depends on that. Calling it also registers the font and colours it
// names.
QByteArray Writer::characterProperties(const QTextCharFormat &format)
{
    const QFont font = format.font().resolve(m_base);
    QByteArray out = "\\plain\\f" + number(fontIndex(familyOf(font)));
    // A font sized in pixels has no positive point size and is converted at 96 pixels to the inch:
    // 16 pixels give 12 points. \fs counts half points, so that becomes \fs24.
    qreal points = font.pointSizeF();
    if (points <= 0)
        points = font.pixelSize() > 0 ? font.pixelSize() * 0.75 : 12;
    out += "\\fs" + number(std::clamp(qRound(points * 2), 2, 3276));
    if (font.weight() >= QFont::DemiBold)
        out += "\\b";
    if (font.italic())
        out += "\\i";
    const bool underline = format.hasProperty(QTextFormat::TextUnderlineStyle) || format.hasProperty(QTextFormat::FontUnderline)
        ? format.underlineStyle() != QTextCharFormat::NoUnderline || format.fontUnderline()
        : m_base.underline();
    if (underline)
        out += "\\ul";
    if (font.strikeOut())
        out += "\\strike";
    if (font.capitalization() == QFont::AllUppercase)
        out += "\\caps";
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        out += "\\super";
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        out += "\\sub";
    if (format.foreground().style() != Qt::NoBrush)
        out += "\\cf" + number(colorIndex(format.foreground().color()));
    if (format.background().style() != Qt::NoBrush)
        out += "\\highlight" + number(colorIndex(format.background().color()));
    return out;
}

// A kept group with the numbers of this writer's font and colour tables; a font or
// colour that the group names without a name known falls back to the first font and
// the automatic colour.
QByteArray Writer::keptRtf(const KeptGroup &group)
{
    return renumbered(
        group.rtf,
        [&](int n) { return group.fonts.contains(n) ? fontIndex(group.fonts.value(n)) : 0; },
        [&](int n) { return group.colors.contains(n) ? colorIndex(group.colors.value(n)) : 0; });
}

int Writer::fontIndex(const QString &family)
{
    const QString name = family.isEmpty() ? familyOf(m_base) : family;
    // Entries are only appended, so numbers already written into the body stay valid.
    qsizetype index = m_fonts.indexOf(name);
    if (index < 0) {
        index = m_fonts.size();
        m_fonts.append(name);
    }
    return int(index);
}

// Each list is also written as a Word 97 list of its own, which keeps two lists that
// follow each other apart; the old-style numbering beside it is for WordPad.
QByteArray Writer::listTables() const
{
    if (m_lists.isEmpty())
        return {};
    QByteArray lists = "{\\*\\listtable";
    QByteArray overrides = "{\\*\\listoverridetable";
    for (qsizetype i = 0; i < m_lists.size(); ++i) {
        // The same number serves as list id and as \ls number, so each override points to exactly
        // one list.
        const QByteArray id = number(int(i + 1));
        const QTextListFormat format = m_lists.at(i)->format();
        const int numberFormat = numberFormatOf(format.style());
        lists += "{\\list";
        // The levels up to the list's own, all in its style; an item shows its own level's.
        for (int level = 0; level <= levelOf(*m_lists.at(i)); ++level) {
            QByteArray text;
            QByteArray numbers;
            if (numberFormat == 23) {
                text = hexByte(1) + bulletMark(format.style());
            } else {
                const QString prefix = format.numberPrefix();
                const QString suffix = numberSuffix(format);
                // The text starts with a byte counting its characters, and the number's place is
                // held by a byte with the level. With prefix "(" and suffix ")" at level 0 this
                // gives \'03(\'00), and \levelnumbers gets \'02, the place of that byte counted
                // after the length byte.
                text = hexByte(int(prefix.size() + 1 + suffix.size())) + escapeText(prefix) + hexByte(level) + escapeText(suffix);
                numbers = hexByte(int(prefix.size() + 1));
            }
            const QByteArray indent = number(720 * (level + 1));
            lists += "{\\listlevel\\levelnfc" + number(numberFormat) + "\\levelnfcn" + number(numberFormat)
                + "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1{\\leveltext" + text + ";}{\\levelnumbers" + numbers
                + ";}\\fi-360\\li" + indent + "\\lin" + indent + '}';
        }
        lists += "\\listid" + id + "}\n";
        overrides += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + '}';
    }
    return lists + "}\n" + overrides + "}\n";
}

int Writer::listNumber(const QTextList *list)
{
    // Looking the list up inserts it with 0, and the reference then stores the new number in
    // place: the first list becomes 1, matching m_lists entry 0.
    int &assigned = m_listNumbers[list];
    if (assigned == 0) {
        m_lists.append(list);
        assigned = int(m_lists.size());
    }
    return assigned;
}

int Writer::colorIndex(const QColor &color)
{
    // Transparency plays no part, so colours with the same red, green and blue share an entry.
    const QRgb rgb = color.rgb() & 0xFFFFFF;
    qsizetype index = m_colors.indexOf(rgb);
    if (index < 0) {
        index = m_colors.size();
        m_colors.append(rgb);
    }
    return int(index) + 1;  // entry 0 is "automatic"
}

}  // namespace

QByteArray RtfWriter::write(const QTextDocument &doc)
{
    // The count includes the final paragraph mark, so the last position is one less. An empty
    // document has a count of 1 and gives a single empty paragraph.
    return Writer(doc).write(0, doc.characterCount() - 1, true);
}

QByteArray RtfWriter::writeSelection(const QTextCursor &cursor)
{
    // A cursor without a document gives empty data; one without a selection still gives complete
    // RTF, with one paragraph and no text.
    const QTextDocument *doc = cursor.document();
    if (!doc)
        return {};
    return Writer(*doc).write(cursor.selectionStart(), cursor.selectionEnd(), false);
}

}  // namespace richtext
