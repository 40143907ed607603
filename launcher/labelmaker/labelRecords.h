#pragma once

#include "common/db/Written.h"
#include "common/ui/OleColor.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The label rows of kid_labels as the label maker keeps them: an entry is the group
// of rows that share a name (Name for an address label, SchoolName for a school
// notebook label), saved as 20 identical rows, one a printed label. Each write is one
// transaction: a group is written whole or not at all; where it failed, the result says
// why.
namespace launcher {

inline constexpr int kCopiesPerEntry = 20;

enum class EntryKind { Address, Notebook };

struct AddressEntry {
    QString name;
    QString address1;
    QString address2;
    QString telephone;  // as typed
    std::optional<ui::OleColor> color1;  // none: the row has no colour
};

struct NotebookEntry {
    QString schoolName;
    QString grade;  // as typed ("5B", "LKG"); empty for none
    QString section;
    QString subject;
    QString school;
    QString logo;  // a picture file's path
    std::optional<ui::OleColor> color1;
    std::optional<ui::OleColor> color2;
};

// A stored grade as the window shows it: text as typed; a number that an earlier save
// kept as it is ("5", "4.5"), where 0 stood for none.
QString gradeText(const QVariant &stored);

// Adds the entry's 20 rows.
db::Written addEntry(const QSqlDatabase &db, const AddressEntry &entry);
db::Written addEntry(const QSqlDatabase &db, const NotebookEntry &entry);
// Rewrites every row of the group named group with the entry; the rows' other columns
// stay. A group whose rows are gone is a failure: the entry would be stored nowhere.
db::Written rewriteGroup(const QSqlDatabase &db, const QString &group, const AddressEntry &entry);
db::Written rewriteGroup(const QSqlDatabase &db, const QString &group, const NotebookEntry &entry);
// Removes every row of the group.
db::Written removeGroup(const QSqlDatabase &db, EntryKind kind, const QString &group);
// Whether any row bears the name.
bool groupExists(const QSqlDatabase &db, EntryKind kind, const QString &group);

// The names of the groups, each once, in order; empty names left out.
QStringList groupNames(const QSqlDatabase &db, EntryKind kind);

// The entry as its group's first row shows it; nothing when the group has no rows.
std::optional<AddressEntry> addressEntry(const QSqlDatabase &db, const QString &group);
std::optional<NotebookEntry> notebookEntry(const QSqlDatabase &db, const QString &group);

// Stickers: a sticker is the group of HB_STICKERS rows that share a name, saved as 24
// identical rows (one a printed sticker) holding its rich text as RTF.
inline constexpr int kCopiesPerSticker = 24;

// The names of the stickers, each once, in order.
QStringList stickerNames(const QSqlDatabase &db);
// The RTF of the sticker's first row; nothing when the name has no rows.
std::optional<QByteArray> stickerText(const QSqlDatabase &db, const QString &name);
// Adds the sticker's 24 rows.
db::Written addSticker(const QSqlDatabase &db, const QString &name, const QByteArray &rtf);
// Rewrites every row of the sticker named group with the name and the text; a sticker
// whose rows are gone is a failure.
db::Written rewriteSticker(const QSqlDatabase &db, const QString &group, const QString &name, const QByteArray &rtf);
// Removes every row of the sticker.
db::Written removeSticker(const QSqlDatabase &db, const QString &name);
bool stickerExists(const QSqlDatabase &db, const QString &name);

}  // namespace launcher
