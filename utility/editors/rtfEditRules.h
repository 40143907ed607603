#pragma once

class QTextCursor;

#include "common/ui/OleColor.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QTextDocument;

// The rich-text editor's rules that need no window: its colours, the document's
// keywords, the autotext's typed word, date and time stamps, case changes and the
// whole-word search.
namespace utility {

// The background a document opens with, from the bgcolor of its notebook row:
// nothing when there is no row.
ui::OleColor initialBackground(const std::optional<QVariant> &bgcolor);
inline constexpr ui::OleColor kEditorDefaultBackground = 8630210;  // red 194, green 175, blue 131
inline constexpr ui::OleColor kUnsetBackground = 11387341;   // red 205, green 193, blue 173

// The swatches of the "Back" combo (items 1 to 28) and of the "Font" combo (1 to 26).
const QList<ui::OleColor> &backgroundSwatches();
const QList<ui::OleColor> &textSwatches();

// The keyword grid's rows: the keywords of the row's Keyword text, as the stored list
// reads, then as many empty rows as make ten, or the first ten.
inline constexpr int kKeywordRows = 10;
QStringList keywordGridRows(const QString &keywords);

// What a key pressed in the text does to the typed word.
enum class TypedKey {
    Add,       // a character typed: added to the word
    Break,     // Backspace, Delete, Enter, Space and anything that moves the caret: emptied
    Autotext,  // the full stop of the main keyboard: the look-up
    Ignore,    // Shift, Ctrl and the other keys that type nothing and move nothing
};
TypedKey classifyTypedKey(int key, Qt::KeyboardModifiers modifiers, const QString &text);

// A LIKE pattern (Jet wildcards) for the words that begin with prefix: its own
// wildcard characters match themselves.
QString beginsWithPattern(const QString &prefix);

// "No Of Character   -  " and the count.
QString characterCountText(int count);

// The label and the time or date of a stamp command ("ShortT", "MediumT", "LongT",
// "Short", "Medium", "Long") in the default locale's names; empty for another key.
QString stampText(const QString &key, const QDateTime &now, bool nationalDateFormat);

// Puts the picture of a picture file into the text at the cursor, held in the document
// so that it is saved with it; false, with nothing inserted, for a file that is no
// picture.
bool insertPictureFile(QTextCursor &cursor, const QString &path);

// Every character that equals its upper-case form in lower case, every other one in
// upper case; characters without case stay.
QString invertedCase(const QString &text);

// Where the word stands in the document between from and to as a whole word,
// compared without regard to case; -1 when it does not.
int findWholeWord(const QTextDocument &document, const QString &word, int from, int to);
// The next place of the word as a whole word after the position, going on from the
// start of the document when there is none after it; -1 when the word is nowhere.
int findNextWholeWord(const QTextDocument &document, const QString &word, int after);
// The line (from 0) of the laid-out document that holds the position: lines broken
// by the layout count as well as paragraph ends.
int lineOfPosition(const QTextDocument &document, int position);

}  // namespace utility
