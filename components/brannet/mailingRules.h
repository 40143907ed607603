#pragma once

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// The mailing list's rules that need no window: the queries of the seven list sources,
// the letter's lines and the lines of an address export.
namespace components::brannet {

// The pages of the window, in the order of its tabs.
enum Page { MailPage = 1, ContactsPage, FamilyPage, AssociationsPage, HandyPage, KittyPage, PartyPage };

struct Query {
    QString sql;
    QVariantList values;  // for the "?" placeholders, in order
};

// The left-hand list of a page: mailing lists, relations, associations, kitty groups,
// parties. An empty query for a page without one.
Query listQuery(int page);

// Members of one named list (perid, name and the list's other columns), by name.
Query listMembersQuery(const QString &listName);
// Members of one association, kitty group or party (name and perid), by name.
Query groupMembersQuery(int page, qint64 id);
// The handy contacts as perid and name.
Query handyContactsQuery();
// The contacts (id and name) whose relation is one of those given, compared whole.
Query familyMembersQuery(const QStringList &relations);

struct ContactFilters {
    bool priority1 = false;
    bool priority2 = false;
    bool homeCityOnly = false;
    QString homeCity;  // the household's
};
// The contacts (id and name) that pass the filters: the checked priorities as one
// alternative, and, when asked, a trimmed home city equal to the household's.
Query contactsQuery(const ContactFilters &filters);

// What the list shown is made of, for the reports and the export.
struct ListChoice {
    int page = MailPage;
    QString listName;      // page 1
    qint64 groupId = -1;   // pages 4, 6, 7
    QStringList relations; // page 3
    ContactFilters filters;  // page 2
};
// All columns of cnt_main for the people of the list shown (on page 3 id and name
// first); nothing for a page outside 1 to 7.
std::optional<Query> exportQuery(const ListChoice &choice);

// The letter to one member: the date, the recipient's home address, a line to type the
// message on and the household as sender. A missing recipient or sender leaves one
// empty line in place of its block.
QStringList letterLines(const QDate &date, const std::optional<QSqlRecord> &recipient,
                        const std::optional<QSqlRecord> &sender);
inline const char *const kLetterPlaceholder = "[Type the message here]";
QString letterDate(const QDate &date);  // "05 Mar-04"

// The address columns of a kind's prefix ("H", "W", "B"): add1, add2, city, state,
// country, pin.
QStringList addressColumns(const QString &prefix);
// The export's columns: the header's texts, a person's name and the six address
// fields of the kind, and one line of them, separated by " ," (a field holding a
// comma, quote or line break quoted).
QStringList exportHeader();
QStringList exportFields(const QSqlRecord &person, const QString &prefix);
QString exportLine(const QStringList &fields);

}  // namespace components::brannet
