#pragma once

#include <QString>
#include <QStringList>

// The notebook's rules that need no window: a document's new file name from its
// property panel, and its keywords as the keyword grid writes and reads them.
namespace notebook {

// Where a document's file goes when its name is changed in the property panel. The
// extension is the file name's own (folders may hold dots), added when the typed name
// lacks it, with its case; the stored name is the typed name without it.
struct Rename {
    QString newPath;
    QString storedName;
    QString error;  // why the typed name cannot be a file's name; empty when it can
    bool sameFile = false;
};
Rename propertyRename(const QString &oldPath, const QString &typed);

// Whether one of the comma-separated pieces of the list equals the word, with case.
bool WordInList(const QString &list, const QString &word);
// The keyword grid's cells as stored: empty cells before the first keyword passed
// over, a keyword already in the list passed over, the rest joined by ",".
QString joinKeywords(const QStringList &cells);
// The pieces of a stored keyword list, untrimmed; none for an empty list.
QStringList keywordPieces(const QString &stored);

}  // namespace notebook
