#pragma once

#include "common/db/Database.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <optional>

// What the class and the mailing-list window share: one set per process, kept from one
// show to the next.
namespace components::brannet {

extern QString DataPathValue;               // the database to open, as the caller gave it
extern int StartTab;                        // the page the window opens on (1 to 7)
extern db::DatabasePtr AdoConn;             // the one connection, opened for reading only
extern std::optional<QSqlRecord> UserRs;    // the household's row of cnt_user, when there is one
extern QString PageSql;                     // the last list or member query
extern QString ExportSql;                   // the query of the list shown, for reports and exports
extern QVariantList ExportValues;           // the values of its "?" placeholders

// The database file that a connection text names: a path (either separator, a "C:\"
// path too) or a text holding "Data Source=<path>"; its name matched without regard to
// case.
QString databaseFileOf(const QString &connection);

// Replaces AdoConn with a new read-only connection to the database that the text
// names. Nothing is created or written. False, with the reason in error, when it
// cannot be opened; AdoConn then stays as it was.
bool OpenAdoConnection(const QString &connection, QString *error = nullptr);

// Writes the people of ExportSql with the address of one kind ("H" home, "W" work,
// "B" business) to path as a workbook ("xls") or as lines of " ,"-separated fields
// ("csv", "txt"). The file is replaced only once written whole. False, with the
// reason in error, when nothing was written.
bool ExportAddresses(const QString &path, const QString &kind, const QString &prefix, QString *error = nullptr);

}  // namespace components::brannet
