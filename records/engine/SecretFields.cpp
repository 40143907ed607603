#include "SecretFields.h"

#include "common/db/Recordset.h"
#include "platform/Services.h"
#include "records/frame/Module1.h"

#include <QSqlQuery>
#include <QUuid>

namespace records::secrets {

namespace {

// A text no one types into a password or PIN box.
const QString kMarker = QStringLiteral("\x01secret-store:");

QString keyOf(const QVariant &stored)
{
    return stored.toString().mid(kMarker.size());
}

QString newKey(const QString &table, const QString &column)
{
    return table + QLatin1Char('.') + column + QLatin1Char(' ') + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool told = false;
bool toldNotGiven = false;

void tellKeptInFile()
{
    if (told)
        return;
    told = true;
    inform(QStringLiteral("No secret store of the desktop answers, so internet passwords and PINs are kept in the "
                          "records file as typed."),
           MessageTitle);
}

void tellNotGiven(bool storeAnswers)
{
    if (toldNotGiven)
        return;
    toldNotGiven = true;
    const QString why = storeAnswers
        ? QStringLiteral("The desktop's secret store, which keeps the internet passwords and PINs, holds no entry for "
                         "one of them.")
        : QStringLiteral("The internet passwords and PINs are kept in the desktop's secret store, which does not "
                         "answer now.");
    inform(why + QStringLiteral(" A password or PIN that cannot be read shows as unavailable: a record saved keeps it "
                                "as it is, and it is not copied to Passwords and Codes."),
           MessageTitle, platform::Prompts::Icon::Exclamation);
}

}  // namespace

void beginSession()
{
    told = false;
    toldNotGiven = false;
}

bool isMarker(const QVariant &stored)
{
    return stored.typeId() == QMetaType::QString && stored.toString().startsWith(kMarker);
}

std::optional<QString> reveal(const QVariant &stored)
{
    if (!isMarker(stored))
        return stored.isNull() ? QString() : stored.toString();
    platform::Secrets &store = platform::services().secrets();
    const std::optional<QString> secret = store.read(keyOf(stored));
    if (!secret)
        tellNotGiven(store.available());
    return secret;
}

QVariant conceal(const QString &typed, const QString &table, const QString &column)
{
    if (typed.isEmpty())
        return typed;
    platform::Secrets &store = platform::services().secrets();
    if (store.available()) {
        const QString key = newKey(table, column);
        if (store.write(key, typed))
            return kMarker + key;
    }
    tellKeptInFile();
    return typed;
}

void forget(const QVariant &stored)
{
    if (isMarker(stored))
        platform::services().secrets().remove(keyOf(stored));
}

void moveIntoStore(const db::DatabasePtr &database, const QString &table, const QString &column)
{
    if (!database || database->isReadOnly())
        return;
    const QString quotedColumn = QLatin1Char('"') + column + QLatin1Char('"');
    QSqlQuery rows(database->sql());
    if (!rows.exec(QStringLiteral("select rowid, %1 from %2 where %1 is not null and %1 <> ''").arg(quotedColumn, table)))
        return;
    QList<QPair<qint64, QString>> clear;
    while (rows.next())
        if (!isMarker(rows.value(1)))
            clear << qMakePair(rows.value(0).toLongLong(), rows.value(1).toString());
    rows.finish();
    if (clear.isEmpty())
        return;
    platform::Secrets &store = platform::services().secrets();
    if (!store.available())
        return;
    for (const auto &[rowId, secret] : std::as_const(clear)) {
        const QString key = newKey(table, column);
        if (!store.write(key, secret))
            continue;
        // The row changed meanwhile by another program keeps its value in the file.
        QSqlQuery update(database->sql());
        update.prepare(QStringLiteral("update %1 set %2=? where rowid=? and %2=?").arg(table, quotedColumn));
        update.addBindValue(kMarker + key);
        update.addBindValue(rowId);
        update.addBindValue(secret);
        if (!update.exec() || update.numRowsAffected() != 1)
            store.remove(key);
    }
}

}  // namespace records::secrets
