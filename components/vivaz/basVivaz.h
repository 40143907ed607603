#pragma once

#include "common/db/Database.h"

#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <optional>

// What every class and window of the component shares: one set per process, kept
// from one call to the next and never reset. The classes and windows meet here rather
// than passing arguments to one another.
namespace components::vivaz {

extern QString ContactDataPath;               // the user database, as the caller gave it
extern db::DatabasePtr ContactConnection;     // the open connection to it
extern qint32 CurVivazId;                     // the current contact; 0 or less: none
extern QString CurPersonName;
extern QString CurCompany;
extern QString CurMobile;
extern QString CurAddress1;
extern QString CurAddress2;
extern QString CurPhone1;
extern QString CurPhone2;
extern QString CurPhone3;
extern QString CurCity;
extern QString CurState;
extern QString CurPin;
extern QString CurCountry;
extern QString CurPhotoPath;                  // the picture the photo window shows
extern bool NationalDateFormat;               // day-first dates in the lists and the report

// The contact database file at path (either separator; the file's name matched without
// regard to case): the program's shared connection where it is the user database, else
// one of its own. Null for a missing file, or one that cannot be opened.
db::DatabasePtr openContactDatabase(const QString &path);

// Replaces ContactConnection with a new connection to the database file at path
// (either separator; the file's name matched without regard to case). The component
// only reads: a missing file is not created and nothing is added to the file. Also
// takes NationalDateFormat from the database's setting, as the rest of the suite does.
// False, with the reason in error, when the file cannot be opened.
bool OpenAdoConnection(const QString &path, QString *error = nullptr);

// The path of a shell folder by its number (0: the desktop), or the empty text.
QString GetSpecialFolder(int csidl);

// The format of dates in the lists: "dd MMM-yyyy" or "MMM dd-yyyy".
QString listDateFormat(bool national);
// A stored date value as the lists show it; a value that is no date stays as it is.
QString formatListDate(const QVariant &value, bool national);

// The first row of a query on ContactConnection with bound values, or nothing.
std::optional<QSqlRecord> contactRow(const QString &sql, const QVariantList &values = {});

}  // namespace components::vivaz
