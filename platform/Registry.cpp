/*
 * Keeps registry-like keys as groups of two INI files. Lookups and changes build their path with
 * the same helpers, so what is written under a key is found again under it. Reading tries the
 * user's file first and falls back to the machine file for LocalMachine alone; writing and
 * removing touch only the user's file and sync it at once.
 */
#include "Registry.h"

#include <QSettings>

namespace platform {

QString registryRootName(Registry::Root root)
{
    switch (root) {
    case Registry::Root::ClassesRoot: return QStringLiteral("HKEY_CLASSES_ROOT");
    case Registry::Root::CurrentUser: return QStringLiteral("HKEY_CURRENT_USER");
    case Registry::Root::LocalMachine: return QStringLiteral("HKEY_LOCAL_MACHINE");
    }
    return QString();
}

namespace {

// QSettings groups use '/', registry keys '\'; a value name may be empty (the default).
QString group(Registry::Root root, const QString &key)
{
    QString k = key;
    k.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return registryRootName(root) + QLatin1Char('/') + k;
}

// LocalMachine, "Software\App" and an empty name give "HKEY_LOCAL_MACHINE/Software/App/@".
QString valueKey(Registry::Root root, const QString &key, const QString &name)
{
    return group(root, key) + QLatin1Char('/') + (name.isEmpty() ? QStringLiteral("@") : name);
}

bool hasGroup(QSettings &s, const QString &g)
{
    s.beginGroup(g);
    // A key exists when it holds a value or a subkey. The result is kept until endGroup has run,
    // since an open group would prefix the later lookups on the same settings object.
    const bool any = !s.childKeys().isEmpty() || !s.childGroups().isEmpty();
    s.endGroup();
    return any;
}

}  // namespace

RealRegistry::RealRegistry(const QString &userFile, const QString &machineFile)
    : m_user(std::make_unique<QSettings>(userFile, QSettings::IniFormat))
    , m_machine(std::make_unique<QSettings>(machineFile, QSettings::IniFormat))
{
}

RealRegistry::~RealRegistry() = default;

bool RealRegistry::keyExists(Root root, const QString &key) const
{
    const QString g = group(root, key);
    return hasGroup(*m_user, g) || (root == Root::LocalMachine && hasGroup(*m_machine, g));
}

std::optional<QVariant> RealRegistry::value(Root root, const QString &key, const QString &name) const
{
    const QString k = valueKey(root, key, name);
    if (m_user->contains(k))
        return m_user->value(k);
    if (root == Root::LocalMachine && m_machine->contains(k))
        return m_machine->value(k);
    return std::nullopt;
}

void RealRegistry::setValue(Root root, const QString &key, const QString &name, const QVariant &value)
{
    m_user->setValue(valueKey(root, key, name), value);
    m_user->sync();
}

void RealRegistry::removeKey(Root root, const QString &key)
{
    // Takes the subkeys along. Values of the machine file are untouched and show through again for
    // LocalMachine.
    m_user->remove(group(root, key));
    m_user->sync();
}

}  // namespace platform
