/*
 * Holds the editor's decisions as free functions that keep no state between calls, apart from two
 * colour lists built on first use. Some work on plain values: colours, keywords, key presses,
 * patterns and stamps. The others take a document or cursor and search it, count its lines or
 * insert a picture. The caller keeps the typed word and the caret and acts on what these return.
 */
#include "utility/editors/rtfEditRules.h"

#include "common/imaging/Picture.h"
#include "common/text/KeywordList.h"

#include <QAbstractTextDocumentLayout>
#include <QCryptographicHash>
#include <QImage>
#include <QUrl>
#include <QLocale>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace utility {

// Tells a missing row from a row with a null colour: the first gives the default background, the
// second kUnsetBackground. Zero and values that are no number also give the default.
ui::OleColor initialBackground(const std::optional<QVariant> &bgcolor)
{
    if (!bgcolor)
        return kEditorDefaultBackground;
    if (bgcolor->isNull())
        return kUnsetBackground;
    bool ok = false;
    const qlonglong value = bgcolor->toLongLong(&ok);
    if (!ok || value == 0)
        return kEditorDefaultBackground;
    // Keeps the low 24 bits, the three colour bytes; a stored -1 becomes 0xFFFFFF, which is white.
    return ui::OleColor(quint32(value) & 0x00FFFFFFu);
}

const QList<ui::OleColor> &backgroundSwatches()
{
    using ui::rgbColor;
    // Callers go by position, so order and repeats matter: items 7 and 9 are the same colour and
    // both must stay.
    static const QList<ui::OleColor> colours{
        rgbColor(255, 192, 192), rgbColor(255, 128, 255), rgbColor(192, 255, 255), rgbColor(0, 0, 255),
        rgbColor(0, 255, 255),   rgbColor(192, 192, 192), rgbColor(128, 128, 255), rgbColor(255, 255, 128),
        rgbColor(128, 128, 255), rgbColor(0, 255, 0),     rgbColor(135, 120, 205), rgbColor(128, 128, 128),
        rgbColor(248, 213, 207), rgbColor(218, 219, 185), rgbColor(224, 223, 128), rgbColor(208, 186, 174),
        rgbColor(213, 218, 177), rgbColor(248, 131, 134), rgbColor(214, 196, 236), rgbColor(236, 219, 172),
        rgbColor(232, 186, 174), rgbColor(179, 198, 179), rgbColor(187, 208, 204), rgbColor(174, 182, 208),
        rgbColor(223, 198, 138), rgbColor(221, 151, 134), rgbColor(164, 184, 200), rgbColor(222, 184, 158),
    };
    return colours;
}

const QList<ui::OleColor> &textSwatches()
{
    using ui::rgbColor;
    // Built once, 12 + 12 + 2 = 26 items, and the returned reference stays valid while the program
    // runs.
    static const QList<ui::OleColor> colours = [] {
        const QList<ui::OleColor> first{
            rgbColor(128, 0, 128), rgbColor(0, 0, 192), rgbColor(192, 0, 192), rgbColor(0, 0, 128),
            rgbColor(128, 64, 0),  rgbColor(0, 128, 0), rgbColor(0, 64, 0),    rgbColor(64, 0, 64),
            rgbColor(0, 128, 128), rgbColor(128, 0, 0), rgbColor(0, 0, 128),   rgbColor(128, 64, 64),
        };
        // Items 13 to 24 repeat the first twelve; 25 repeats item 4 and 26 item 12.
        return first + first + QList<ui::OleColor>{first.at(3), first.at(11)};
    }();
    return colours;
}

QStringList keywordGridRows(const QString &keywords)
{
    QStringList rows = text::splitKeywordList(keywords).mid(0, kKeywordRows);
    // Three keywords get seven empty rows after them, and an empty list gives ten.
    while (rows.size() < kKeywordRows)
        rows << QString();
    return rows;
}

TypedKey classifyTypedKey(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    // These keys are tested before the modifiers, so Ctrl+Left also ends the typed word, while
    // Ctrl+C falls through to Ignore.
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Tab:
        return TypedKey::Break;
    default:
        break;
    }
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return TypedKey::Ignore;
    // A full stop from the keypad fails this test and is added to the word like any other
    // printable character.
    if (key == Qt::Key_Period && !(modifiers & Qt::KeypadModifier) && text == QLatin1String("."))
        return TypedKey::Autotext;
    // Keys such as Shift carry no text, so they end up as Ignore.
    if (text.size() == 1 && text.at(0).isPrint() && !text.at(0).isSpace())
        return TypedKey::Add;
    return TypedKey::Ignore;
}

QString beginsWithPattern(const QString &prefix)
{
    QString pattern;
    for (QChar c : prefix) {
        // Brackets make a wildcard literal: "a*b" becomes "a[*]b*". An empty prefix gives "*",
        // which matches everything.
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            pattern += QLatin1Char('[') + c + QLatin1Char(']');
        else
            pattern += c;
    }
    return pattern + QLatin1Char('*');
}

QString characterCountText(int count)
{
    return QStringLiteral("No Of Character   -  ") + QString::number(count);
}

QString stampText(const QString &key, const QDateTime &now, bool nationalDateFormat)
{
    const QLocale locale;
    const auto time = [&](const char *format) {
        return QStringLiteral(" Time: ") + locale.toString(now.time(), QLatin1String(format));
    };
    // Takes both orders and picks one by nationalDateFormat. With English names, 5 March 2024
    // under "Short" reads "Mar 5-24", or "5 Mar-24" when the flag is set.
    const auto date = [&](const char *monthFirst, const char *dayFirst) {
        return QStringLiteral("  Date: ")
            + locale.toString(now.date(), QLatin1String(nationalDateFormat ? dayFirst : monthFirst));
    };
    if (key == QLatin1String("ShortT"))
        return time("H:mm");
    if (key == QLatin1String("MediumT"))
        return time("hh:mm AP");
    if (key == QLatin1String("LongT"))
        return time("hh:mm:ss AP");
    if (key == QLatin1String("Short"))
        return date("MMM d-yy", "d MMM-yy");
    if (key == QLatin1String("Medium"))
        return date("MMM dd-yyyy", "dd MMM-yyyy");
    // The long form is the same for both settings.
    if (key == QLatin1String("Long"))
        return date("dddd MMMM dd yyyy", "dddd MMMM dd yyyy");
    return QString();
}

bool insertPictureFile(QTextCursor &cursor, const QString &path)
{
    imaging::Picture picture;
    // Every check comes before the first change, so a failure leaves document and cursor as they
    // were.
    if (!picture.load(path) || !cursor.document())
        return false;
    const QImage image = picture.toImage();
    if (image.isNull())
        return false;
    // The name depends on the path alone, so inserting the same path again replaces the stored
    // image under that name instead of adding another.
    const QString name = QStringLiteral("rtfimage:")
        + QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex());
    // Stored before the image is inserted, because the text holds only the name and the layout
    // looks the pixels up by it.
    cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(image.width());
    format.setHeight(image.height());
    cursor.insertImage(format);
    return true;
}

QString invertedCase(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Works one QChar at a time, so the length never changes: "Ab1" becomes "aB1". A character
        // without case equals its upper form and comes through toLower unchanged.
        if (c.toUpper() == c)
            out += c.toLower();
        else
            out += c.toUpper();
    }
    return out;
}

int findWholeWord(const QTextDocument &document, const QString &word, int from, int to)
{
    if (word.isEmpty())
        return -1;
    QTextCursor start(document.begin());
    // characterCount includes the final paragraph separator, so the last valid cursor position is
    // one less; setPosition would refuse anything beyond it.
    start.setPosition(std::clamp(from, 0, document.characterCount() - 1));
    const QTextCursor hit = document.find(word, start, QTextDocument::FindWholeWords);
    // Only the first hit is looked at: if it ends past to, every later one does too.
    if (hit.isNull() || hit.selectionEnd() > to)
        return -1;
    return hit.selectionStart();
}

int findNextWholeWord(const QTextDocument &document, const QString &word, int after)
{
    // A word starting exactly at after counts as a hit, so pass the end of the current match to
    // move on. The second search covers the whole document, and a word that occurs once is found
    // again.
    const int end = document.characterCount() - 1;
    const int hit = findWholeWord(document, word, after, end);
    return hit >= 0 ? hit : findWholeWord(document, word, 0, end);
}

int lineOfPosition(const QTextDocument &document, int position)
{
    document.documentLayout();  // lays the document out when nothing has yet
    int line = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        // A block without laid-out lines counts as one line, so the blocks after it keep their
        // numbering.
        const int lines = layout && layout->lineCount() > 0 ? layout->lineCount() : 1;
        // The block's length includes its separator, so the position at the end of a paragraph
        // still belongs to it. If the first paragraph breaks into three lines, a position in the
        // second line of the next gives 3 + 1 = 4.
        if (position < block.position() + block.length()) {
            if (layout && layout->lineCount() > 0) {
                const QTextLine at = layout->lineForTextPosition(position - block.position());
                if (at.isValid())
                    line += at.lineNumber();
            }
            return line;
        }
        line += lines;
    }
    // A position past the end gives the total number of lines.
    return line;
}

}  // namespace utility
