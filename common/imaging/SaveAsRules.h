#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The rules of the picture Save As dialog, apart from its window.
namespace imaging {

// The format box's patterns in list order, "*.*" first.
const QStringList &saveAsPatterns();
// The save type number of a pattern, compared without regard to case; nothing for
// "*.*" and for any text not in the list.
std::optional<int> saveTypeForPattern(const QString &pattern);
// The extension a pattern gives the file: its text after the first two characters,
// in the case in which it stands ("*.jpg" gives "jpg").
QString patternExtension(const QString &pattern);

// The depth box's entries in list order and their bits per pixel.
const QStringList &depthEntries();
std::optional<int> bitsForDepthEntry(const QString &entry);

// The name proposed for a picture: its file name (after the last separator) cut
// before its first point ("C:\pics\my.photo.jpg" gives "my").
QString proposedName(const QString &picturePath);

// Why a typed file name cannot be used, as the message to show; empty when it can.
// Only an empty name counts as blank: blanks are a name.
QString fileNameProblem(const QString &name);
extern const char *const kBlankNameMessage;

// The file a save writes: the folder, the name, a point and the pattern's extension.
QString targetPath(const QString &folder, const QString &name, const QString &pattern);

}  // namespace imaging
