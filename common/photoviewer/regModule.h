#pragma once

#include "platform/Associations.h"
#include "platform/Registry.h"

#include <QString>
#include <QVariant>

// The photo programs' registry procedures, over the platform's registry, with the last
// failure kept in a record; and the verbs that offer the photo programs on pictures
// and folders.
namespace photoviewer {

// Value types by their registry numbers.
enum RegType { REG_NONE = 0, REG_SZ = 1, REG_EXPAND_SZ = 2, REG_BINARY = 3, REG_DWORD = 4 };

// The last failure: set by every report, never cleared.
extern bool RegErrorOccurred;
extern qint32 RegErrorNumber;
extern QString RegErrorWhere;
extern QString RegErrorText;

// The message for a registry result code.
QString registryErrorText(qint32 code);
// Records a failure: the table's text for the number when fromTable, else description.
void Report_Error(qint32 number, const QString &where, const QString &description, bool fromTable);

// Creates the key, or finds it there. A key here holds at least its default value, so
// a new key gets an empty one.
bool Set_Key(platform::Registry::Root root, const QString &subKey);
// Writes one value; an empty name is the key's default value. REG_NONE and REG_BINARY
// append a NUL to the caller's data, as they write it; REG_EXPAND_SZ and unknown types
// write nothing.
bool Set_Value(platform::Registry::Root root, const QString &subKey, const QString &valueName, QVariant &data,
               int type);
// Whether the key is there; a missing key is no failure.
bool Query_Key(platform::Registry::Root root, const QString &subKey);

// "Open With Larrow" on the picture types the suite reads, and "Pennor" on folders,
// each starting that program of the suite with the file or folder.
platform::Verb LarrowVerb();
platform::Verb PennorVerb();

// Offers the verbs in the file manager's menus. The user is asked once (No being the
// default); once agreed to, the verbs are written again at every start, so that a
// moved program folder is corrected; once refused, nothing is written. They stand
// beside the user's own choice of program, never in its place.
void OfferExplorerVerbs(const QList<platform::Verb> &verbs);

}  // namespace photoviewer
