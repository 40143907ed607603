#pragma once

// Looking into a QTextDocument the way a user sees it: the text of each paragraph, and
// a named format property at a piece of text, resolved against the document's font.

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QVariant>

namespace probe {

inline QStringList paragraphs(const QTextDocument &doc)
{
    QStringList texts;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts;
}

inline QString familyOf(const QFont &font)
{
    return font.families().isEmpty() ? font.family() : font.families().first();
}

// Character properties: bold, italic, underline, strike, caps, family, size, foreground,
// background (colours; an invalid QVariant when none), vertical. Paragraph
// properties: align, left (indent steps included), right, first, top, bottom (margins
// in document units), list (the list style, 0 outside a list), listIndent, item (the
// marker text), listItems. A text naming the problem when the text is not in the
// document or the property is unknown.
inline QVariant property(const QTextDocument &doc, const QString &text, const QString &name)
{
    const QTextCursor found = doc.find(text);
    if (found.isNull())
        return QStringLiteral("<%1 not found>").arg(text);
    QTextCursor at(const_cast<QTextDocument *>(&doc));
    at.setPosition(found.selectionStart() + 1);
    const QTextCharFormat ch = at.charFormat();
    const QFont font = ch.font().resolve(doc.defaultFont());
    const QTextBlock block = at.block();
    const QTextBlockFormat bf = block.blockFormat();
    const QTextList *list = block.textList();
    const auto brush = [](const QBrush &b) { return b.style() == Qt::NoBrush ? QVariant() : QVariant(b.color()); };

    if (name == u"bold") return font.bold();
    if (name == u"italic") return font.italic();
    if (name == u"underline") return ch.fontUnderline();
    if (name == u"strike") return font.strikeOut();
    if (name == u"caps") return font.capitalization() == QFont::AllUppercase;
    if (name == u"family") return familyOf(font);
    if (name == u"size") return font.pointSizeF();
    if (name == u"foreground") return brush(ch.foreground());
    if (name == u"background") return brush(ch.background());
    if (name == u"vertical") return int(ch.verticalAlignment());
    if (name == u"align") return int(bf.alignment() & Qt::AlignHorizontal_Mask);
    if (name == u"left") return bf.leftMargin() + bf.indent() * doc.indentWidth();
    if (name == u"right") return bf.rightMargin();
    if (name == u"first") return bf.textIndent();
    if (name == u"top") return bf.topMargin();
    if (name == u"bottom") return bf.bottomMargin();
    if (name == u"list") return list ? int(list->format().style()) : 0;
    if (name == u"listIndent") return list ? list->format().indent() : 0;
    if (name == u"item") return list ? list->itemText(block) : QString();
    if (name == u"listItems") return list ? list->count() : 0;
    return QStringLiteral("<no property %1>").arg(name);
}

}  // namespace probe
