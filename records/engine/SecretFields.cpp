#include "SecretFields.h"

#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "platform/Services.h"
#include "records/frame/Module1.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <atomic>
#include <memory>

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
QList<platform::SecretFailure> toldNotGiven;

void tellKeptInFile()
{
    if (told)
        return;
    told = true;
    inform(QStringLiteral("No secret store of the desktop answers, so internet passwords and PINs are kept in the "
                          "records file as typed."),
           MessageTitle);
}

QString notGivenWhy(platform::SecretFailure failure)
{
    switch (failure) {
    case platform::SecretFailure::NoEntry:
        return QStringLiteral("The desktop's secret store, which keeps the internet passwords and PINs, holds no entry "
                              "for one of them.");
    case platform::SecretFailure::Locked:
        return QStringLiteral("The desktop's secret store, which keeps the internet passwords and PINs, is locked and "
                              "was not unlocked, or refused this program access to them.");
    case platform::SecretFailure::None:
    case platform::SecretFailure::NotAnswering: break;
    }
    return QStringLiteral("The internet passwords and PINs are kept in the desktop's secret store, which does not "
                          "answer now.");
}

// Said once for each reason.
void tellNotGiven(platform::SecretFailure failure)
{
    if (toldNotGiven.contains(failure))
        return;
    toldNotGiven.append(failure);
    inform(notGivenWhy(failure)
               + QStringLiteral(" A password or PIN that cannot be read shows as unavailable: a record saved keeps it "
                                "as it is, and it is not copied to Passwords and Codes."),
           MessageTitle, platform::Prompts::Icon::Exclamation);
}

// A secret on its way from the file to the store, under its new key.
struct Moved {
    qint64 rowId;
    QString secret;
    QString key;
};

// Gives each secret to the store; those it took are returned. The store answers each
// call in its own time (it may ask the user to unlock it first): many calls are made off
// the window's thread, while the window shows how far they have come. A store that
// refuses one refuses the rest (the user did not unlock it): they are not asked for.
QList<Moved> writeToStore(platform::Secrets &store, const QList<Moved> &secrets)
{
    constexpr int kShownFrom = 100;
    QList<bool> taken(secrets.size(), false);
    std::atomic<int> done = 0;
    const auto writeAll = [&] {
        for (int i = 0; i < secrets.size(); ++i) {
            taken[i] = store.write(secrets[i].key, secrets[i].secret) == platform::SecretFailure::None;
            done = i + 1;
            if (!taken[i])
                break;
        }
    };
    if (secrets.size() < kShownFrom) {
        writeAll();
    } else {
        QProgressDialog progress(QStringLiteral("Moving the internet passwords and PINs to the desktop's secret "
                                                "store..."),
                                 QString(), 0, int(secrets.size()), QApplication::activeWindow());
        progress.setWindowTitle(MessageTitle);
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(500);
        std::unique_ptr<QThread> worker(QThread::create(writeAll));
        QEventLoop loop;
        QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &progress, [&] { progress.setValue(done); });
        tick.start(100);
        worker->start();
        // The window is not to be used meanwhile; the progress still draws.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        worker->wait();
    }
    QList<Moved> kept;
    for (int i = 0; i < secrets.size(); ++i)
        if (taken[i])
            kept << secrets[i];
    return kept;
}

// True when a secret column of the file holds a marker.
bool fileKeepsSecretsInStore(const db::DatabasePtr &database)
{
    if (!database)
        return false;
    for (const auto &[table, column] : secretColumns()) {
        QSqlQuery marked(database->sql());
        marked.prepare(QStringLiteral("select 1 from %1 where substr(\"%2\", 1, ?) = ? limit 1").arg(table, column));
        marked.addBindValue(int(kMarker.size()));
        marked.addBindValue(kMarker);
        if (marked.exec() && marked.next())
            return true;
    }
    return false;
}

}  // namespace

const QList<std::pair<QString, QString>> &secretColumns()
{
    static const QList<std::pair<QString, QString>> columns{{QStringLiteral("PDA_BANK"), QStringLiteral("PWID")},
                                                            {QStringLiteral("PDA_ATMCARD"), QStringLiteral("Pin No")},
                                                            {QStringLiteral("PDA_PASSWORD"), QStringLiteral("pw")}};
    return columns;
}

QString notKeptWhy(platform::SecretFailure failure)
{
    if (failure == platform::SecretFailure::Locked)
        return QStringLiteral("The desktop's secret store, where the internet passwords and PINs are kept, is locked "
                              "and was not unlocked, or refused this program, and a password or PIN is not written "
                              "into the file as typed.");
    return QStringLiteral("The desktop's secret store, which keeps the internet passwords and PINs of this records "
                          "file, does not answer now, and a password or PIN is not written into the file as typed.");
}

QString saveAgainWhen(platform::SecretFailure failure)
{
    return failure == platform::SecretFailure::Locked ? QStringLiteral("once the store is unlocked")
                                                      : QStringLiteral("once the store answers");
}

void beginSession()
{
    told = false;
    toldNotGiven.clear();
}

bool isMarker(const QVariant &stored)
{
    return stored.typeId() == QMetaType::QString && stored.toString().startsWith(kMarker);
}

std::optional<QString> reveal(const QVariant &stored)
{
    if (!isMarker(stored))
        return stored.isNull() ? QString() : stored.toString();
    const platform::SecretRead read = platform::services().secrets().read(keyOf(stored));
    if (!read.secret)
        tellNotGiven(read.failure);
    return read.secret;
}

Concealed conceal(const QString &typed, const db::DatabasePtr &database, const QString &table, const QString &column)
{
    if (typed.isEmpty())
        return {typed};
    platform::Secrets &store = platform::services().secrets();
    platform::SecretFailure failure = platform::SecretFailure::NotAnswering;
    if (store.available()) {
        const QString key = newKey(table, column);
        failure = store.write(key, typed);
        if (failure == platform::SecretFailure::None)
            return {kMarker + key};
    }
    // A file whose secrets went to the store holds none in the clear, and no file takes
    // one while a store is there that waits to be unlocked.
    if (failure == platform::SecretFailure::Locked || fileKeepsSecretsInStore(database))
        return {std::nullopt, failure};
    tellKeptInFile();
    return {typed};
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
    rows.setForwardOnly(true);
    if (!rows.exec(QStringLiteral("select rowid, %1 from %2 where %1 is not null and %1 <> ''").arg(quotedColumn, table)))
        return;
    QList<Moved> clear;
    while (rows.next())
        if (!isMarker(rows.value(1)))
            clear.append({rows.value(0).toLongLong(), rows.value(1).toString(), newKey(table, column)});
    rows.finish();
    if (clear.isEmpty())
        return;
    platform::Secrets &store = platform::services().secrets();
    if (!store.available())
        return;
    const QList<Moved> kept = writeToStore(store, clear);
    if (kept.isEmpty())
        return;
    // One commit for them all: a commit waits for the disk, and a first start may move
    // thousands. A row changed meanwhile by another program keeps its value in the file.
    QList<QVariantList> updates;
    updates.reserve(kept.size());
    for (const Moved &moved : kept)
        updates.append({kMarker + moved.key, moved.rowId, moved.secret});
    QSqlDatabase sql = database->sql();
    const db::Written changed = db::inOneTransaction(sql, [&] {
        return db::executeEach(sql, QStringLiteral("update %1 set %2=? where rowid=? and %2=?").arg(table, quotedColumn),
                               updates);
    });
    if (!changed) {
        for (const Moved &moved : kept)
            store.remove(moved.key);
        return;
    }
    for (int i = 0; i < kept.size(); ++i)
        if (changed.each.at(i) != 1)
            store.remove(kept[i].key);
    // The secrets leave the file now, not at some later move of the log into it: until
    // then the file's own pages still hold them.
    QSqlQuery(sql).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

}  // namespace records::secrets
