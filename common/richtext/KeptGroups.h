#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QStringList>
#include <QTextFormat>
#include <QVariant>

#include <functional>

class QTextDocument;

// The parts of an RTF document that a QTextDocument has no place for (footnotes,
// annotations, headers and footers, the document's information) are kept as their
// RTF through a read and a write, so that an edited document loses none of them.
//
// A footnote or an annotation is an object character in the text, where its reference
// stood: deleting the character deletes the footnote. Headers, footers and the
// information group belong to the document. Each kept group carries the fonts and
// colours it names, so the writer can give them the numbers of its own tables.
namespace richtext {

inline constexpr int kKeptObjectType = QTextFormat::UserObject + 17;

enum KeptProperty {
    KeptRtf = QTextFormat::UserProperty + 170,  // QByteArray: the group's RTF as read
    KeptFonts,                                  // QVariantMap: font number -> font name
    KeptColors,                                 // QVariantMap: colour number -> QColor
    KeptKind,                                   // QString: "footnote", "annotation"
};

struct KeptGroup {
    QByteArray rtf;
    QHash<int, QString> fonts;
    QHash<int, QColor> colors;
};

// The document-level groups a read kept, in their order.
QList<KeptGroup> documentGroups(const QTextDocument &doc);
void setDocumentGroups(QTextDocument *doc, const QList<KeptGroup> &groups);

// What a read could not keep (fields, embedded objects, drawings, pictures of other
// kinds); a save of the document loses them. Empty when nothing was lost.
QStringList lostParts(const QTextDocument &doc);
void setLostParts(QTextDocument *doc, const QStringList &parts);

// The font and colour numbers that the control words of the RTF name (\f, \af and
// \cf, \cb, \highlight and the like), \bin data passed over.
void namedIndices(const QByteArray &rtf, QList<int> *fonts, QList<int> *colors);
// The same RTF with those numbers given anew.
QByteArray renumbered(const QByteArray &rtf, const std::function<int(int)> &font, const std::function<int(int)> &color);

// Draws a kept footnote or annotation in a text view as a small raised mark.
void showKeptMarks(QTextDocument *doc);

}  // namespace richtext
