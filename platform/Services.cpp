/*
 * Creates the program's services on demand and hands out references to them. A getter builds its
 * service only while the pointer is empty, so one installed through a setter is used instead.
 * Services that need others fetch them through the getters, which creates those first and passes
 * on installed replacements as well.
 */
#include "Services.h"

#include <QStandardPaths>

namespace platform {

Services &services()
{
    // Built at the first call and shared by the whole program.
    static Services instance;
    return instance;
}

Paths &Services::paths()
{
    if (!m_paths)
        m_paths = std::make_unique<Paths>(Paths::fromEnvironment());
    return *m_paths;
}

Shell &Services::shell()
{
    if (!m_shell)
        m_shell = std::make_unique<RealShell>(paths());
    return *m_shell;
}

Prompts &Services::prompts()
{
    if (!m_prompts)
        m_prompts = std::make_unique<RealPrompts>();
    return *m_prompts;
}

Sound &Services::sound()
{
    if (!m_sound)
        m_sound = std::make_unique<RealSound>();
    return *m_sound;
}

Registry &Services::registry()
{
    if (!m_registry) {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // The user's file comes first, the machine file of the program folder second; RealRegistry
        // writes only to the first.
        m_registry = std::make_unique<RealRegistry>(config + QStringLiteral("/olvane/registry.ini"),
                                                    paths().inProgramFolder(QStringLiteral("UserFiles/Misc/machine-registry.ini")));
    }
    return *m_registry;
}

Process &Services::process()
{
    if (!m_process)
        m_process = std::make_unique<RealProcess>();
    return *m_process;
}

Desktop &Services::desktop()
{
    if (!m_desktop)
        m_desktop = std::make_unique<RealDesktop>(registry());
    return *m_desktop;
}

Drives &Services::drives()
{
    if (!m_drives)
        m_drives = std::make_unique<RealDrives>();
    return *m_drives;
}

Contacts &Services::contacts()
{
    if (!m_contacts)
        m_contacts = std::make_unique<RealContacts>(registry());
    return *m_contacts;
}

Mail &Services::mail()
{
    // Creates paths, shell and process if they do not exist yet.
    if (!m_mail)
        m_mail = std::make_unique<RealMail>(paths(), shell(), process());
    return *m_mail;
}

Associations &Services::associations()
{
    if (!m_associations) {
        m_associations = std::make_unique<RealAssociations>(
            QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation),
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/mimeapps.list"));
    }
    return *m_associations;
}

Tasks &Services::tasks()
{
    if (!m_tasks)
        m_tasks = std::make_unique<RealTasks>(RealTasks::defaultFile(paths()));
    return *m_tasks;
}

Secrets &Services::secrets()
{
    if (!m_secrets)
        m_secrets = std::make_unique<RealSecrets>();
    return *m_secrets;
}

void Services::reset()
{
    // Services built from others go before them: mail before shell and process, contacts and
    // desktop before the registry, and paths last, since shell, registry, mail and tasks are built
    // with it. References handed out earlier are invalid afterwards.
    m_secrets.reset();
    m_associations.reset();
    m_tasks.reset();
    m_mail.reset();
    m_contacts.reset();
    m_drives.reset();
    m_desktop.reset();
    m_registry.reset();
    m_shell.reset();
    m_prompts.reset();
    m_sound.reset();
    m_process.reset();
    m_paths.reset();
}

}  // namespace platform
