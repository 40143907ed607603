#pragma once

#include "common/db/Written.h"
#include "common/ui/OleColor.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The database utility's links to outside database files in the user database:
// favdbname (one row per link), FavTable (the tables of a linked file) and favfldname
// (their fields with the filter and view flags). Paths, table and field names are
// bound values throughout.
namespace utility::links {

// The colours a new link starts with: the system window and window-text colours.
inline constexpr ui::OleColor kDefaultBack = ui::systemColor(5);
inline constexpr ui::OleColor kDefaultText = ui::systemColor(8);

struct Link {
    qint64 id = 0;  // the row's own key
    QString dbname;
    QString dbtype;
    QString Loc;
    ui::OleColor BackColor = kDefaultBack;
    ui::OleColor BackColorA = kDefaultBack;
    ui::OleColor ForColor = kDefaultText;
};

// Every link in the order stored.
QList<Link> allLinks(const QSqlDatabase &db);
// A new empty link with the default colours; its key, or 0 when it could not be added
// (and then why, in written).
qint64 addLink(const QSqlDatabase &db, db::Written *written = nullptr);
// Removes one link row (a row that never got a file).
db::Written removeLink(const QSqlDatabase &db, qint64 id);
// Writes the fields of a link that the linking steps set.
db::Written saveLink(const QSqlDatabase &db, const Link &link);
// A list colour of the links of a path: column is "BackColor", "BackColorA" or
// "ForColor"; refused for any other column.
db::Written setLinkColor(const QSqlDatabase &db, const QString &path, const QString &column, ui::OleColor color);
// Removes the tables and fields registered for a path.
db::Written clearRegistration(const QSqlDatabase &db, const QString &path);
// Removes every link of the path with its tables and fields, in one transaction.
db::Written deleteLinksOf(const QSqlDatabase &db, const QString &path);
// Removes the links without a location. A link whose file is not there stays (a drive
// not plugged in, a share not mounted): only the user removes a link.
db::Written purgeLinks(const QSqlDatabase &db);
// New links with their name, type, place and colours, in one transaction; where they
// could not all be stored, none is added.
db::Written addLinks(const QSqlDatabase &db, const QList<Link> &links);
// Whether the tables of a path have been registered (a link made by the folder scan
// is registered when it is first shown).
bool isRegistered(const QSqlDatabase &db, const QString &path);

// Registers a table of a linked file: its FavTable row and one favfldname row per field,
// not a filter field and shown. replaceFile clears the path's fields of every table
// first (a dBase or Paradox file, which is one table).
db::Written registerTable(const QSqlDatabase &db, const QString &path, const QString &table, const QStringList &fields,
                   bool replaceFile);

struct FieldFlags {
    QString FieldName;
    bool MSelected = false;
    bool VSelected = true;
};
// The fields of a table as registered, in the order stored.
QList<FieldFlags> fieldFlags(const QSqlDatabase &db, const QString &path, const QString &table);
db::Written setMSelected(const QSqlDatabase &db, const QString &path, const QString &table, const QString &field,
                  bool selected);
db::Written setVSelected(const QSqlDatabase &db, const QString &path, const QString &table, const QString &field,
                  bool selected);

}  // namespace utility::links
