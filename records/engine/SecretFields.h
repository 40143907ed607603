#pragma once

#include "common/db/Database.h"
#include "platform/Secrets.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

// The records' secrets (the bank accounts' internet passwords, their copies among the
// passwords and codes, the ATM cards' PINs) are kept in the desktop's secret store; the
// column keeps only a marker that names the secret there. Where no store answers, a
// secret stays in the file as typed, which the user is told once; but where the file
// keeps its secrets in the store, none is written into it in the clear.
namespace records::secrets {

// The tables and columns that keep secrets.
const QList<std::pair<QString, QString>> &secretColumns();

bool isMarker(const QVariant &stored);

// What a stored value shows: the secret behind a marker, or the value itself. Nothing
// when the store does not give the secret (it does not answer, is locked, or holds no
// such entry), which the user is told once for each of these reasons.
std::optional<QString> reveal(const QVariant &stored);

// What to store for a secret typed for a column of a table: the marker of a new entry of
// the store, or where no store answers the text itself. An empty text is stored empty.
// Nothing when the store does not take it while the file keeps secrets there, or while
// the store is locked: the secret is not to be written, for the reason that
// notKeptWhy(failure) gives, and may be saved saveAgainWhen(failure).
struct Concealed {
    std::optional<QVariant> stored;
    platform::SecretFailure failure = platform::SecretFailure::None;
};
Concealed conceal(const QString &typed, const db::DatabasePtr &database, const QString &table, const QString &column);
QString notKeptWhy(platform::SecretFailure failure);
QString saveAgainWhen(platform::SecretFailure failure);

// Removes from the store the secret behind a marker; a value kept in the file needs
// nothing.
void forget(const QVariant &stored);

// The window that keeps the secrets opens: a secret kept in the file, or one the store
// does not give, is said again once.
void beginSession();

// Moves the secrets that a column keeps in the file into the store, when one answers,
// each row then keeping its marker.
void moveIntoStore(const db::DatabasePtr &database, const QString &table, const QString &column);

}  // namespace records::secrets
