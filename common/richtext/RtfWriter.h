#pragma once

#include <QByteArray>
#include <QString>

class QTextCursor;
class QTextDocument;

namespace richtext {

// Writes a QTextDocument as RTF that word processors open: a Windows-1252 header, font
// and colour tables, paragraphs with alignment, indents and spacing, character formats
// (font, size, bold, italic, underline, strike-through, capitals, super- and subscript,
// colours), bulleted and numbered lists as Word 97 lists with Word 6 paragraph
// numbering beside them (which WordPad reads), pictures as PNG, and the parts the
// reader kept (headers, footers, information, footnotes, annotations) as they were,
// their fonts and colours renumbered. Text beyond ASCII is written as \uN with a 1252
// byte or "?" for older readers. The output is plain ASCII.
class RtfWriter {
public:
    static QByteArray write(const QTextDocument &doc);

    // The selection as a document of its own (a rich edit box's selected RTF). Every
    // paragraph ends in a mark; the reader drops the last one, so a selection that
    // stops inside a paragraph pastes back without a paragraph break.
    static QByteArray writeSelection(const QTextCursor &cursor);
};

// Text as RTF body text, every character escaped as the writer writes it: plain ASCII.
QByteArray escapeText(const QString &text);

}  // namespace richtext
