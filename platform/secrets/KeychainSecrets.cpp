#include "platform/Secrets.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {

// The service name under which the suite's secrets are kept in the store.
const QString kService = QStringLiteral("Olvane");

platform::SecretFailure failureOf(const QKeychain::Job &job)
{
    switch (job.error()) {
    case QKeychain::NoError: return platform::SecretFailure::None;
    case QKeychain::EntryNotFound: return platform::SecretFailure::NoEntry;
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied: return platform::SecretFailure::Locked;
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError: break;
    }
    return platform::SecretFailure::NotAnswering;
}

class KeychainSecrets : public platform::Secrets {
public:
    bool available() override
    {
        if (!m_checked) {
            m_checked = true;
            // A store that answers a read, with or without the entry, is there; so is one
            // that is locked, which says so of each secret asked of it.
            QKeychain::ReadPasswordJob probe(kService);
            probe.setAutoDelete(false);
            probe.setKey(QStringLiteral("olvane-store-probe"));
            run(probe);
            m_available = failureOf(probe) != platform::SecretFailure::NotAnswering;
        }
        return m_available;
    }

    platform::SecretRead read(const QString &key) override
    {
        QKeychain::ReadPasswordJob job(kService);
        job.setAutoDelete(false);
        job.setKey(key);
        run(job);
        const platform::SecretFailure failure = failureOf(job);
        if (failure != platform::SecretFailure::None)
            return {std::nullopt, failure};
        return {job.textData(), failure};
    }

    platform::SecretFailure write(const QString &key, const QString &secret) override
    {
        QKeychain::WritePasswordJob job(kService);
        job.setAutoDelete(false);
        job.setKey(key);
        job.setTextData(secret);
        run(job);
        return failureOf(job);
    }

    bool remove(const QString &key) override
    {
        QKeychain::DeletePasswordJob job(kService);
        job.setAutoDelete(false);
        job.setKey(key);
        run(job);
        return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
    }

private:
    // The store answers later (it may first ask the user to unlock it); the window waits.
    static void run(QKeychain::Job &job)
    {
        bool finished = false;
        QEventLoop loop;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
            finished = true;
            loop.quit();
        });
        job.start();
        if (!finished)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

    bool m_checked = false;
    bool m_available = false;
};

}  // namespace

extern "C" Q_DECL_EXPORT platform::Secrets *olvane_secret_store()
{
    return new KeychainSecrets;
}
