/*
 * Holds one owning pointer for each system service, with a getter that creates it when empty and a
 * setter that replaces it. Windows share a single instance through services(). Because some
 * services are built from others, replacements have to be installed before the first use of
 * anything built from them.
 */
#pragma once

#include "Associations.h"
#include "Contacts.h"
#include "Desktop.h"
#include "Drives.h"
#include "Mail.h"
#include "Paths.h"
#include "Process.h"
#include "Prompts.h"
#include "Registry.h"
#include "Secrets.h"
#include "Shell.h"
#include "Sound.h"
#include "Tasks.h"

#include <memory>

namespace platform {

// The one place where windows reach the system. Each service is created on first use
// with its real implementation; a test installs its doubles before any window runs.
class Services {
public:
    // The references stay valid until the service is replaced by its setter or dropped by reset().
    Paths &paths();
    Shell &shell();
    Prompts &prompts();
    Sound &sound();
    Registry &registry();
    Process &process();
    Desktop &desktop();
    Drives &drives();
    Tasks &tasks();
    Contacts &contacts();
    Mail &mail();
    Associations &associations();
    Secrets &secrets();

    // Replacing a service destroys the previous one but does not rebuild the services already
    // created from it: a desktop made earlier is not given a registry set later. Setting null
    // makes the next getter create the real one.
    void setPaths(std::unique_ptr<Paths> p) { m_paths = std::move(p); }
    void setShell(std::unique_ptr<Shell> s) { m_shell = std::move(s); }
    void setPrompts(std::unique_ptr<Prompts> p) { m_prompts = std::move(p); }
    void setSound(std::unique_ptr<Sound> s) { m_sound = std::move(s); }
    void setRegistry(std::unique_ptr<Registry> r) { m_registry = std::move(r); }
    void setProcess(std::unique_ptr<Process> p) { m_process = std::move(p); }
    void setDesktop(std::unique_ptr<Desktop> d) { m_desktop = std::move(d); }
    void setDrives(std::unique_ptr<Drives> d) { m_drives = std::move(d); }
    void setTasks(std::unique_ptr<Tasks> t) { m_tasks = std::move(t); }
    void setContacts(std::unique_ptr<Contacts> c) { m_contacts = std::move(c); }
    void setMail(std::unique_ptr<Mail> m) { m_mail = std::move(m); }
    void setAssociations(std::unique_ptr<Associations> a) { m_associations = std::move(a); }
    void setSecrets(std::unique_ptr<Secrets> s) { m_secrets = std::move(s); }

    // Drops every service, so that the next use creates it anew.
    void reset();

private:
    // Members are destroyed in reverse order, so mail, contacts, desktop and shell go before the
    // registry, process and paths they were built from. Keep a new member below those it depends
    // on.
    std::unique_ptr<Paths> m_paths;
    std::unique_ptr<Shell> m_shell;
    std::unique_ptr<Prompts> m_prompts;
    std::unique_ptr<Sound> m_sound;
    std::unique_ptr<Registry> m_registry;
    std::unique_ptr<Process> m_process;
    std::unique_ptr<Desktop> m_desktop;
    std::unique_ptr<Drives> m_drives;
    std::unique_ptr<Tasks> m_tasks;
    std::unique_ptr<Contacts> m_contacts;
    std::unique_ptr<Mail> m_mail;
    std::unique_ptr<Associations> m_associations;
    std::unique_ptr<Secrets> m_secrets;
};

Services &services();

}  // namespace platform
