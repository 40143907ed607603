#pragma once

#include <QString>
#include <optional>

// Taking file names and paths apart. Both '\' and '/' count as separators, so the
// same helpers serve the Windows-style paths that stored data holds and native paths.
namespace text {

QString StripExtension(const QString &path);          // before the last point
QString GetExtension(const QString &path);            // after the last point
QString GetFolderPart(const QString &path);           // before the last separator
std::optional<QString> GetFileNameVariant(const QString &path);  // none without a separator
QString GetFileNameOrEmpty(const QString &path);      // after the last separator
// Appends '/' to a native path (one that holds '/'), '\' to any other text.
QString EnsureTrailingBackslash(const QString &path);

QString GetFileName(const QString &path);             // after the last separator, else the whole text
QString ExtractFileName(const QString &path);         // a trailing separator kept
QString MakeExtensionPattern(const QString &name);    // "*." and what follows the first point
QString GetDotExtension(const QString &name);         // "." and what follows the first point

// 512Byte, 2Kb, 1.5Mb: halves round to the even neighbour, no unit above Mb.
QString FormatFileSize(qint64 bytes);

// "A", "AR", "AH", "ARH", "R", "RH", "H" for those attribute values, else "S".
QString GetAttributeText(quint8 attributes);

}  // namespace text
