#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace platform {

// Why the secret store did not do what it was asked.
enum class SecretFailure {
    None,
    NoEntry,       // it answers, and keeps nothing under the key
    Locked,        // it is locked and was not unlocked, or it refused this program access
    NotAnswering,  // no store answers, or the one there failed
};

// A secret read from the store, or why there is none.
struct SecretRead {
    std::optional<QString> secret;
    SecretFailure failure = SecretFailure::None;
};

// The desktop's secret store (the Secret Service of GNOME and others, KWallet): secrets
// kept by key, out of the user's files. A store that does not answer (no desktop session,
// a bare window manager) is not available; a locked one is, and refuses what it is
// asked until it is unlocked.
class Secrets {
public:
    virtual ~Secrets() = default;
    virtual bool available() = 0;
    virtual SecretRead read(const QString &key) = 0;
    // SecretFailure::None when the store took the secret.
    virtual SecretFailure write(const QString &key, const QString &secret) = 0;
    // True also when there was nothing under key.
    virtual bool remove(const QString &key) = 0;
};

// Through the back-end libolvane-secrets.so beside the programs (QtKeychain), opened by
// the first use, so that programs that keep no secrets do not load it. Without the
// back-end no store is available.
class RealSecrets : public Secrets {
public:
    RealSecrets();
    ~RealSecrets() override;
    bool available() override;
    SecretRead read(const QString &key) override;
    SecretFailure write(const QString &key, const QString &secret) override;
    bool remove(const QString &key) override;

private:
    Secrets *backEnd();
    std::unique_ptr<Secrets> m_backEnd;
    bool m_opened = false;
};

// The back-end's one export: extern "C" Secrets *olvane_secret_store(), a new store owned
// by the caller.
inline constexpr const char *kSecretsLibrary = "olvane-secrets";
inline constexpr const char *kSecretsFunction = "olvane_secret_store";

}  // namespace platform
