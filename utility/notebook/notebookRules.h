#pragma once

#include <QString>
#include <QStringList>

// The notebook's rules that need no window: a document's new file name from its
// property panel, and its keywords as the keyword grid writes and reads them.
namespace utility {

// The name the property panel shows for a document: its stored name, a dot and its
// stored extension.
QString panelName(const QString &documentName, const QString &ext);
// Where a document's file goes when its name is changed in the property panel, and the
// name stored for it. A name left as the panel showed it changes neither the file nor
// the stored name. A new name is taken without the stored extension the panel showed
// after it, and gets the file's own extension (folders may hold dots) once, where it
// does not end in it already; it is stored without that extension, unless the stored
// name was the whole file name.
struct Rename {
    QString newPath;
    QString storedName;
    QString error;  // why the typed name cannot be a file's name; empty when it can
    bool sameFile = false;
};
Rename propertyRename(const QString &oldPath, const QString &documentName, const QString &ext, const QString &typed);

// Whether one of the keywords of the stored list equals the word, with case.
bool WordInList(const QString &list, const QString &word);
// The keyword grid's cells as stored: empty cells before the first keyword passed
// over, a keyword already in the list passed over, the rest as one keyword list.
QString joinKeywords(const QStringList &cells);

// The folder tree. A folder's name written all in capitals is shown with only its
// first letter so (WINDOWS as Windows); the node's path keeps the name as on disk.
QString treeNodeText(const QString &name);
// Whether a tree file opens in the text box: its extension is rtf, txt or doc, in any
// case.
bool opensAsText(const QString &fileName);
// A file's new name typed without an extension keeps the file's own; a name with a
// dot is taken as typed.
QString AddDefaultExtension(const QString &typed, const QString &ownFileName);
// The text before its first "."; all of it when it has none.
QString NameBeforeDot(const QString &text);

// A text file linked by the folder scan: its name up to the first "." and its
// extension, the text after the last "." of its name ("rtf" when it holds none).
struct ScannedName {
    QString documentName;
    QString ext;
};
ScannedName scannedName(const QString &path);

}  // namespace utility
