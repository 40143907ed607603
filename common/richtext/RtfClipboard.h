#pragma once

class QMimeData;
class QTextCursor;

// Rich text on the clipboard: a selection goes onto it as RTF, which word processors
// and this suite's editors read with its formatting, together with its plain text for
// everything else; pasting takes the RTF where there is some, else the plain text.
namespace richtext {

// The selection's RTF and plain text; null when nothing is selected. The caller owns
// the data (QClipboard::setMimeData takes it over).
QMimeData *selectionMimeData(const QTextCursor &cursor);

// Replaces the cursor's selection with the data, as one undoable step: its RTF, or
// plain text that is RTF source, read as rich text; other plain text as it stands.
// False, with nothing changed, when the data holds no text.
bool pasteMimeData(const QMimeData *data, QTextCursor &cursor);

}  // namespace richtext
