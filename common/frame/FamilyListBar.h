#pragma once

#include "FamilyFrame.h"

#include <optional>

// The family list bar that every frame of the family carries: nine groups of 68 items
// that hand over to the family's programs. The family's rows are written once here;
// each frame passes the rows in which its own list bar differs (other item keys, a
// group that does nothing in it, a window of its own), as a table in its frame files.
namespace familyframe::listbar {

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

// The groups, in their order in the list bar.
enum class Group { Olvane, Contacts, Diary, Pursewell, Recordale, Picture, Hobbies, Kestrow, Kids };

// A group as one frame has it; what is not given is as in the family's rows.
struct GroupRow {
    Group group;
    std::optional<QString> caption{};
    // The group's items name windows that this frame's program has not: a click on
    // one does nothing (an item row may still give it a window).
    bool nothing = false;
    // The file its items start, spelt as this frame spells it.
    std::optional<QString> programFile{};
};

// An item as one frame has it, found by its key in the family's rows.
struct ItemRow {
    QString item;
    std::optional<QString> key{};         // the key this frame gives it
    std::optional<QString> windowKey{};   // the start-form key it writes
    std::optional<QString> programFile{};
    QString window{};                     // a window of this program, shown modeless
};

struct Rows {
    QList<GroupRow> groups;
    QList<ItemRow> items;
};

// The family's rows: the "Olvane" group starts each item's own program with the key
// cleared, after testing for the file; "Contacts" and "Diary" write the key and start
// without testing; the other groups test for the file first. Then a frame's own rows.
QList<FamilyFrame::ListBarGroup> groups(const Rows &own = {});

}  // namespace familyframe::listbar
