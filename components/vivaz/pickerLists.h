#pragma once

#include "platform/Contacts.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// The contact picker's lists without a window: the database searches, the columns of
// each list and the address-book rows.
namespace components::vivaz {

// A database listing: the query and its bound values.
struct ContactSearch {
    QString sql;
    QVariantList values;
};

// The contacts of CNT_MAIN by the search field "Name", "First" or "Last", those whose
// field begins with letter when letter is not blank. Nothing for any other field.
std::optional<ContactSearch> contactSearch(const QString &field, const QString &letter);

// How a list shows its columns: the keys that stay visible moved to their positions
// in order, and the header text ("|" between the columns' titles).
struct ListColumns {
    QList<QPair<QString, int>> moves;  // key, position
    QString header;
};

// The columns of a database list by search field; "Name" also serves the two outside
// sources.
ListColumns listColumns(const QString &field);

// The keys of a grid's columns after each move in turn takes its column out and puts
// it in at the position given; keys are matched without regard to case, and a move of
// a key the grid lacks changes nothing.
QStringList movedColumns(QStringList keys, const QList<QPair<QString, int>> &moves);

// An address-book list has this many columns; columns 1 to 19 hold the entry.
constexpr int kAddressBookColumns = 25;

// The texts of columns 1 to 19 of an address-book row: the name (first name, a blank,
// last name), then company, home address, city, postal code, state, country, two home
// phones, the two e-mail addresses, the web page, the work address, city, postal
// code, state and country, the work phone and the fax.
QStringList addressBookRow(const platform::ContactCard &card);

}  // namespace components::vivaz
