#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace platform {

// The desktop's secret store (the Secret Service of GNOME and others, KWallet): secrets
// kept by key, out of the user's files. A store that does not answer (no desktop session,
// a bare window manager, a store the user keeps locked) is not available.
class Secrets {
public:
    virtual ~Secrets() = default;
    virtual bool available() = 0;
    // The secret kept under key; none when there is none or the store does not give it.
    virtual std::optional<QString> read(const QString &key) = 0;
    virtual bool write(const QString &key, const QString &secret) = 0;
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
    std::optional<QString> read(const QString &key) override;
    bool write(const QString &key, const QString &secret) override;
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
