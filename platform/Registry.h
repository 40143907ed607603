#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class QSettings;

namespace platform {

// Keys and values in the manner of the Windows registry. Values are texts (REG_SZ),
// numbers (REG_DWORD, an int) or raw bytes (a QByteArray).
class Registry {
public:
    enum class Root { ClassesRoot, CurrentUser, LocalMachine };

    virtual ~Registry() = default;
    virtual bool keyExists(Root root, const QString &key) const = 0;
    virtual std::optional<QVariant> value(Root root, const QString &key, const QString &name) const = 0;
    virtual void setValue(Root root, const QString &key, const QString &name, const QVariant &value) = 0;
    virtual void removeKey(Root root, const QString &key) = 0;
};

// The user's keys in an INI file of the configuration folder. HKEY_LOCAL_MACHINE is
// read from the machine file that ships in the program folder, and written to the
// user's file (which then overrides it).
class RealRegistry : public Registry {
public:
    RealRegistry(const QString &userFile, const QString &machineFile);
    ~RealRegistry() override;

    bool keyExists(Root root, const QString &key) const override;
    std::optional<QVariant> value(Root root, const QString &key, const QString &name) const override;
    void setValue(Root root, const QString &key, const QString &name, const QVariant &value) override;
    void removeKey(Root root, const QString &key) override;

private:
    std::unique_ptr<QSettings> m_user;
    std::unique_ptr<QSettings> m_machine;
};

QString registryRootName(Registry::Root root);

}  // namespace platform
