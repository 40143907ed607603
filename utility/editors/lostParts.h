#pragma once

#include <QString>

class QTextDocument;

namespace utility {

// What became of a save over a document that holds parts the editor could not keep.
enum class LostParts { SaveOver, SavedCopy, GoBack };

// Before a save over path: where the document holds parts the editor could not keep,
// the user may save over it all the same, save the work as a new file (written here), or
// go back. Without such parts it is saved over at once. A new file's name typed without
// an extension gets ".rtf"; savedCopy, where given, receives its path.
LostParts askBeforeLosingParts(const QTextDocument &document, const QString &path, const QString &title,
                               QString *savedCopy = nullptr);

}  // namespace utility
