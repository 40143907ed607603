/*
 * Keeps the RTF groups that a QTextDocument cannot hold as dynamic properties of the document
 * object, and rewrites the font and colour numbers inside such RTF. One walker goes through the
 * bytes and reports each font or colour number to a callback. Collecting the numbers and
 * renumbering them are that same walk with different callbacks, so both agree on what counts as a
 * number. Groups pass through QVariant maps on their way into and out of the property. A text
 * object handler draws the mark that stands for a kept group in the text.
 */
#include "common/richtext/KeptGroups.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QObject>
#include <QPainter>
#include <QTextDocument>

#include <cctype>

namespace richtext {

namespace {

// Both lists hang on the document object and not on its content, so editing the text does not
// touch them; whoever loads new content has to set them anew.
const char *const kGroupsProperty = "olvaneKeptGroups";
const char *const kLostProperty = "olvaneLostParts";

enum class Number { None, Font, Color };

Number numberOf(QByteArrayView word)
{
    // The whole word is compared, so \fs24 is not taken for a font number although it begins with
    // f.
    if (word == "f" || word == "af")
        return Number::Font;
    if (word == "cf" || word == "cb" || word == "highlight" || word == "chcbpat" || word == "chcfpat"
        || word == "cbpat" || word == "cfpat" || word == "clcbpat" || word == "clcfpat" || word == "trcbpat"
        || word == "trcfpat")
        return Number::Color;
    return Number::None;
}

// Walks the control words of the RTF, handing each numbered one that names a font or a
// colour to change, which may give it a new number. \bin data is passed over whole.
QByteArray walk(const QByteArray &rtf, const std::function<int(Number, int)> &change)
{
    // Whatever is not a reported number is copied byte for byte, including the blank after a word,
    // which the next round picks up. With font 2 given as 5 and colour 1 as 3, "\f2\cf1 x" becomes
    // "\f5\cf3 x".
    QByteArray out;
    out.reserve(rtf.size());
    const qsizetype size = rtf.size();
    qsizetype i = 0;
    while (i < size) {
        const char c = rtf[i];
        if (c != '\\' || i + 1 >= size || !std::isalpha(static_cast<unsigned char>(rtf[i + 1]))) {
            out += c;
            if (c == '\\' && i + 1 < size) {  // a control symbol: its character is no word
                // Copying both characters at once keeps the second backslash of an escaped pair
                // from being read as the start of a word in the next round.
                out += rtf[i + 1];
                ++i;
            }
            ++i;
            continue;
        }
        const qsizetype start = i + 1;
        qsizetype end = start;
        while (end < size && std::isalpha(static_cast<unsigned char>(rtf[end])))
            ++end;
        const QByteArrayView word(rtf.constData() + start, end - start);
        qsizetype digits = end;
        if (digits < size && rtf[digits] == '-')
            ++digits;
        while (digits < size && std::isdigit(static_cast<unsigned char>(rtf[digits])))
            ++digits;
        const QByteArray param = rtf.mid(end, digits - end);
        const Number kind = numberOf(word);
        bool ok = false;
        const int value = param.toInt(&ok);
        out += '\\';
        out += word.toByteArray();
        // A word without digits, or with a lone minus, fails toInt and keeps its parameter as it
        // was; the callback sees real numbers only.
        if (kind != Number::None && ok)
            out += QByteArray::number(change(kind, value));
        else
            out += param;
        i = digits;
        if (word == "bin" && ok) {
            if (i < size && rtf[i] == ' ') {
                out += ' ';
                ++i;
            }
            // The length comes from the data, so it is held between nothing and the bytes that
            // remain.
            const qsizetype n = std::min<qsizetype>(std::max(value, 0), size - i);
            out += rtf.mid(i, n);
            i += n;
        }
    }
    return out;
}

QVariantMap toVariant(const KeptGroup &group)
{
    QVariantMap fonts;
    for (auto it = group.fonts.cbegin(); it != group.fonts.cend(); ++it)
        fonts.insert(QString::number(it.key()), it.value());
    QVariantMap colors;
    for (auto it = group.colors.cbegin(); it != group.colors.cend(); ++it)
        colors.insert(QString::number(it.key()), it.value());
    // The keys of a QVariantMap are strings, so the table numbers are stored as decimal text and
    // turned back by fromVariant; the three names here must match the ones read there.
    return {{QStringLiteral("rtf"), group.rtf}, {QStringLiteral("fonts"), fonts}, {QStringLiteral("colors"), colors}};
}

KeptGroup fromVariant(const QVariantMap &map)
{
    KeptGroup group;
    group.rtf = map.value(QStringLiteral("rtf")).toByteArray();
    const QVariantMap fonts = map.value(QStringLiteral("fonts")).toMap();
    for (auto it = fonts.cbegin(); it != fonts.cend(); ++it)
        group.fonts.insert(it.key().toInt(), it.value().toString());
    const QVariantMap colors = map.value(QStringLiteral("colors")).toMap();
    for (auto it = colors.cbegin(); it != colors.cend(); ++it)
        group.colors.insert(it.key().toInt(), it.value().value<QColor>());
    return group;
}

// A kept footnote or annotation as a small raised mark in the text.
class KeptMark : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    explicit KeptMark(QObject *parent)
        : QObject(parent)
    {
    }

    QSizeF intrinsicSize(QTextDocument *, int, const QTextFormat &format) override
    {
        // Measures with the same font and text that drawObject paints with, so the space set aside
        // in the line fits the mark.
        const QFontMetricsF metrics(markFont(format));
        return QSizeF(metrics.horizontalAdvance(markText(format)) + 1, metrics.height());
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int, const QTextFormat &format) override
    {
        painter->save();
        painter->setFont(markFont(format));
        painter->setPen(QColor(0, 0, 160));
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignTop, markText(format));
        painter->restore();
    }

private:
    static QString markText(const QTextFormat &format)
    {
        return format.stringProperty(KeptKind) == QLatin1String("annotation") ? QStringLiteral("[c]")
                                                                               : QStringLiteral("*");
    }
    static QFont markFont(const QTextFormat &format)
    {
        QFont font = format.toCharFormat().font();
        // The mark takes seven tenths of the text's size but no less than 6 points: 12 gives 8.4,
        // and 8 would give 5.6 and so becomes 6. A font without a point size counts as 12.
        font.setPointSizeF(std::max(6.0, (font.pointSizeF() > 0 ? font.pointSizeF() : 12) * 0.7));
        return font;
    }
};

}  // namespace

QList<KeptGroup> documentGroups(const QTextDocument &doc)
{
    QList<KeptGroup> groups;
    // A document that never had groups set yields an invalid QVariant here, which reads as an
    // empty list.
    for (const QVariant &group : doc.property(kGroupsProperty).toList())
        groups << fromVariant(group.toMap());
    return groups;
}

void setDocumentGroups(QTextDocument *doc, const QList<KeptGroup> &groups)
{
    QVariantList list;
    for (const KeptGroup &group : groups)
        list << toVariant(group);
    doc->setProperty(kGroupsProperty, list);
}

QStringList lostParts(const QTextDocument &doc)
{
    return doc.property(kLostProperty).toStringList();
}

void setLostParts(QTextDocument *doc, const QStringList &parts)
{
    doc->setProperty(kLostProperty, parts);
}

void namedIndices(const QByteArray &rtf, QList<int> *fonts, QList<int> *colors)
{
    walk(rtf, [&](Number kind, int value) {
        // Each number is listed once, in the order it first appears. The callback returns it
        // unchanged and the rebuilt RTF is thrown away, as only the visits matter.
        QList<int> *list = kind == Number::Font ? fonts : colors;
        if (!list->contains(value))
            list->append(value);
        return value;
    });
}

QByteArray renumbered(const QByteArray &rtf, const std::function<int(int)> &font, const std::function<int(int)> &color)
{
    return walk(rtf, [&](Number kind, int value) { return kind == Number::Font ? font(value) : color(value); });
}

void showKeptMarks(QTextDocument *doc)
{
    // The handler is a child of the document and is deleted with it.
    if (doc && doc->documentLayout())
        doc->documentLayout()->registerHandler(kKeptObjectType, new KeptMark(doc));
}

}  // namespace richtext

#include "KeptGroups.moc"
