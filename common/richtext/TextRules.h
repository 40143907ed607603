#pragma once

#include <QString>

// What counts as text in RTF, alike for reading and writing.
namespace richtext {

// Characters that are never document text: controls other than the tab, the
// document's own block and frame markers, objects, non-characters.
inline bool isUnwanted(char16_t u)
{
    return (u < 0x20 && u != '\t') || u == 0x2029 || u == 0xFFFC || (u >= 0xFDD0 && u <= 0xFDEF)
        || u == 0xFFFE || u == 0xFFFF;
}

// A font's name as a font table keeps it: no control characters (no tab either) and
// no ';', which ends the entry.
inline QString fontTableName(QString name)
{
    name.removeIf([](QChar c) { return c.unicode() < 0x20 || c == u';' || isUnwanted(c.unicode()); });
    return name.trimmed();
}

}  // namespace richtext
