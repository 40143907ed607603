#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace ui {

// The most characters the user can type into a box, counted in characters. A text put
// in by code (stored before, or by another program) is shown whole and never cut, so
// nothing is lost at the next save.
void setTypedLimit(QLineEdit *box, int limit);
void setTypedLimit(QComboBox *box, int limit);
// A box of several lines: what is typed or pasted beyond the limit is not taken in.
void setTypedLimit(QPlainTextEdit *box, int limit);
// Puts a stored text into a box that holds a typed limit.
void setStoredText(QLineEdit *box, const QString &text);
void setStoredText(QComboBox *box, const QString &text);
void setStoredText(QPlainTextEdit *box, const QString &text);

}  // namespace ui
