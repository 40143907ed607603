// bench records_first_secrets: the financial records' window opened as at their first
// start (the records file opened, the secrets in it moved into the secret store, the
// window shown with its bank list), on 10,000 accounts with an internet password each
// (and an ATM card and a password row each, without theirs), against the same open of
// the same file without the passwords. A memory store stands for the desktop's,
// so that what is measured is ours. The same at 1,000 gives the growth for ten times the
// accounts.
#include "benchutils.h"

#include "common/db/Database.h"
#include "common/db/RecordSource.h"
#include "common/db/Recordset.h"
#include "common/db/Schema.h"
#include "platform/Services.h"
#include "common/ui/DataGrid.h"
#include "records/financial/Bank1.h"
#include "records/frame/MdiPd.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

class MemoryStore : public platform::Secrets {
public:
    bool available() override { return true; }
    platform::SecretRead read(const QString &key) override
    {
        if (!stored.contains(key))
            return {std::nullopt, platform::SecretFailure::NoEntry};
        return {stored.value(key), platform::SecretFailure::None};
    }
    platform::SecretFailure write(const QString &key, const QString &secret) override
    {
        stored.insert(key, secret);
        return platform::SecretFailure::None;
    }
    bool remove(const QString &key) override
    {
        stored.remove(key);
        return true;
    }
    QMap<QString, QString> stored;
};

// A records file of count accounts, each with its internet password in clear or without.
bool writeFile(const QString &path, int count, bool withSecrets)
{
    const db::DatabasePtr database = db::Database::open(path, db::userSchema());
    if (!database)
        return false;
    QSqlDatabase sql = database->sql();
    sql.transaction();
    QSqlQuery bank(sql), atm(sql), password(sql);
    bank.prepare(QStringLiteral("INSERT INTO PDA_BANK (PersonName, BankName, AccountNo, PWID) VALUES (?, ?, ?, ?)"));
    atm.prepare(QStringLiteral("INSERT INTO PDA_ATMCARD ([Person Name], [Bank Name], Number, [Pin No]) "
                               "VALUES (?, ?, ?, ?)"));
    password.prepare(QStringLiteral("INSERT INTO PDA_PASSWORD (pw_type, Name, pw) VALUES ('Bank', ?, ?)"));
    // The household the accounts belong to, so that the window offers none to enter.
    db::execute(sql, QStringLiteral("DELETE FROM cnt_user"));
    db::execute(sql, QStringLiteral("INSERT INTO cnt_user (Name, Spouse, Kid1, Kid2, Kid3) "
                                    "VALUES ('Person 0', 'Person 1', 'Person 2', 'Person 3', 'Person 4')"));
    for (int i = 0; i < count; ++i) {
        const QString person = QStringLiteral("Person %1").arg(i % 5);
        const QString bankName = QStringLiteral("Bank %1").arg(i % 37);
        const QVariant secret = withSecrets ? QVariant(QStringLiteral("pw%1").arg(i)) : QVariant();
        for (const QVariant &v : {QVariant(person), QVariant(bankName), QVariant(QString::number(1000000 + i)), secret})
            bank.addBindValue(v);
        for (const QVariant &v : {QVariant(person), QVariant(bankName), QVariant(QString::number(5000000 + i)),
                                  QVariant()})
            atm.addBindValue(v);
        password.addBindValue(person);
        password.addBindValue(QVariant());
        if (!bank.exec() || !atm.exec() || !password.exec())
            return false;
    }
    return sql.commit();
}

struct Measure {
    double ours = -1;
    double floor = -1;
    bool ok = true;
};

// The financial records' window opened on a fresh copy of source as the program's
// folder's records file, until it is shown with its bank list, timed without the copy.
double timeOpen(const QString &source, MemoryStore &store, int expectMoved, bool &ok)
{
    const QString work = db::userDatabasePath();
    db::Database::closeAll();
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(work + suffix);
    ok = QFile::copy(source, work) && ok;
    store.stored.clear();
    QElapsedTimer timer;
    timer.start();
    auto window = std::make_unique<records::Bank1>();
    window->show();
    QCoreApplication::processEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    const auto *list = window->findChild<ui::DataGrid *>(QStringLiteral("Grid1"));
    ok = ok && store.stored.size() == expectMoved && list && list->Rows() > list->FixedRows();
    window.reset();
    records::MdiPd::destroyInstance();
    return ms;
}

// The best of several opens of each file, taken in turn so that the machine's moods
// fall on both alike.
Measure measure(const QTemporaryDir &dir, MemoryStore &store, int count)
{
    Measure m;
    const QString withSecrets = dir.filePath(QStringLiteral("secrets%1.dll").arg(count));
    const QString without = dir.filePath(QStringLiteral("plain%1.dll").arg(count));
    m.ok = writeFile(withSecrets, count, true) && writeFile(without, count, false);
    db::Database::closeAll();
    for (int run = 0; run < benchRuns(7); ++run) {
        const double ours = timeOpen(withSecrets, store, count, m.ok);
        const double floor = timeOpen(without, store, 0, m.ok);
        m.ours = m.ours < 0 ? ours : qMin(m.ours, ours);
        m.floor = m.floor < 0 ? floor : qMin(m.floor, floor);
    }
    return m;
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "bench records_first_secrets: no temporary folder\n");
        return 1;
    }
    useBenchFolders(dir.path());
    platform::services().paths().ensureProgramFolder();
    auto store = std::make_unique<MemoryStore>();
    MemoryStore &memory = *store;
    platform::services().setSecrets(std::move(store));
    const Measure small = measure(dir, memory, 1000);
    const Measure large = measure(dir, memory, 10000);
    if (!small.ok || !large.ok) {
        std::fprintf(stderr, "bench records_first_secrets: the secrets were not all moved\n");
        return 1;
    }
    reportBench(QStringLiteral("records_first_secrets"), large.ours, large.floor, 1.5);
    // Ten times the accounts: the first start grows about ten times, not a hundred.
    reportBench(QStringLiteral("records_first_secrets_growth"), large.ours, small.ours, 12.0);
    return 0;
}
