#pragma once

#include "FamilyFrame.h"

// The family list bar that the picture and household frames carry: nine groups of 68
// items that hand over to the family's programs. This is the picture frame's table; a
// frame whose rows differ changes its copy (see the household frame).
namespace familylistbar {

// The program files that the items start.
extern const QString contacts;   // "\Olvane Contacts.exe"
extern const QString scheduler;  // "\Olvane Scheduler.exe"
extern const QString pursewell;
extern const QString recordale;
extern const QString photos;
extern const QString hobbies;
extern const QString kestrow;    // "\Olvane Kestrow.Exe"
extern const QString kids;
extern const QString tether;

// Group 1 starts each item's own program with the key cleared; groups 2 and 3 write
// the key and start without testing for the file; groups 4, 5, 7, 8 and 9 test for
// the file first; group 6 ("Picture ") does nothing.
QList<FamilyFrame::ListBarGroup> groups();

// An item that writes a window key for its program, testing for the file or not.
FamilyFrame::ListBarItem handOverItem(const QString &caption, const QString &key, const QString &file,
                                      const QString &windowKey, bool fileTest, const QString &icon);

}  // namespace familylistbar
