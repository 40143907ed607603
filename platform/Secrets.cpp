/*
 * Forwards each request to a back-end that is loaded on first use. The requests go through
 * available(), which opens the back-end, so m_backEnd is not null where they use it.
 */
#include "Secrets.h"

#include "Plugins.h"

namespace platform {

RealSecrets::RealSecrets() = default;
RealSecrets::~RealSecrets() = default;

Secrets *RealSecrets::backEnd()
{
    if (!m_opened) {
        // Set before the attempt, so a back-end that cannot be loaded is tried once only.
        m_opened = true;
        m_backEnd.reset(pluginInstance<Secrets>(QString::fromLatin1(kSecretsLibrary), kSecretsFunction));
    }
    return m_backEnd.get();
}

bool RealSecrets::available()
{
    return backEnd() && m_backEnd->available();
}

SecretRead RealSecrets::read(const QString &key)
{
    return available() ? m_backEnd->read(key) : SecretRead{std::nullopt, SecretFailure::NotAnswering};
}

SecretFailure RealSecrets::write(const QString &key, const QString &secret)
{
    return available() ? m_backEnd->write(key, secret) : SecretFailure::NotAnswering;
}

bool RealSecrets::remove(const QString &key)
{
    return available() && m_backEnd->remove(key);
}

}  // namespace platform
