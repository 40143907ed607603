#pragma once

#include <QByteArray>
#include <QString>

class QTextCursor;
class QTextDocument;

namespace richtext {

// Reads RTF into a QTextDocument: fonts, sizes, bold, italic, underline,
// strike-through, capitals, super- and subscript, text and background colours,
// alignment, indents and paragraph spacing, line breaks, tabs, simple bulleted and
// numbered lists (also those given only by their number's text), Unicode and code-page
// text, PNG and JPEG pictures; text that names no size is 12 points, as RTF has it.
// Tables come out as rows of tab-separated cells, a nested table's cells in its row.
// Headers, footers, the information group, footnotes and annotations are kept as
// their RTF for the writer (KeptGroups.h). Whatever else it meets (fields' codes,
// objects, drawings, other pictures, unknown destinations) it skips, and a whole read
// names what a save would lose. Broken input (truncated, unbalanced braces, garbage,
// absurd numbers) gives what could be read; it never crashes or hangs.
class RtfReader {
public:
    // Replaces the document's content; loading is not an undoable step and leaves the
    // document unmodified. False, with the document untouched, when the data is not RTF.
    bool read(const QByteArray &rtf, QTextDocument *doc);

    // Inserts at the cursor, replacing its selection, as one undoable step (pasting
    // rich text into a selection). The paragraph the cursor stands in keeps its own
    // format where its text stays around the inserted text. A final paragraph mark is
    // not inserted: it ends the last paragraph of the RTF, as in a whole document.
    // False, with nothing changed, when the data is not RTF.
    bool insert(const QByteArray &rtf, QTextCursor &cursor);

    QString errorString() const { return m_error; }

private:
    QString m_error;
};

// True when the data starts (after a byte-order mark and blanks) with "{\rtf".
bool looksLikeRtf(const QByteArray &data);

}  // namespace richtext
