/*
 * Replaces the platform's services with doubles that record what the code under test asks for and
 * answer as the test has scripted. A Sandbox first makes a temporary folder and points the
 * environment at it. Its Doubles part then resets the services and installs the doubles, which the
 * services own while the test keeps references to them. Helpers outside the Sandbox put a faked
 * program on the PATH, hold a database's write lock, take away write permission or ask who holds a
 * lock. Most of them undo their change in the destructor, so their scope in a test decides how
 * long it lasts.
 */
#include "testutils.h"

#include "common/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThreadPool>

#include <cerrno>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing {

bool RecordingShell::startCommandLine(const QString &commandLine, FailedSoon soon)
{
    commandLines << commandLine;
    // The callback is stored, not called, and just when the start reports success: a start that
    // returns false has already told its caller. Starts without a callback add nothing, so
    // positions in failedSoon need not match those in commandLines.
    if (soon && succeed)
        failedSoon << std::move(soon);
    return succeed;
}

bool RecordingShell::startProgram(const QString &program, const QStringList &arguments, FailedSoon soon)
{
    if (soon && succeed)
        failedSoon << std::move(soon);
    programs << qMakePair(program, arguments);
    return succeed;
}

bool RecordingShell::execute(const QString &verb, const QString &target, FailedSoon soon)
{
    if (soon && succeed)
        failedSoon << std::move(soon);
    executed << qMakePair(verb, target);
    return succeed;
}

// A program counts as found when this exact name is in the installed list. A bare "lp" then
// becomes "/usr/bin/lp", while a name with a slash comes back unchanged. Otherwise the result is a
// null string.
QString FakeShellHost::findProgram(const QString &name) const
{
    if (!installed.contains(name))
        return QString();
    return name.contains(QLatin1Char('/')) ? name : QStringLiteral("/usr/bin/") + name;
}

// The failure callback is dropped, so a program started through this host never reports a late
// failure.
bool FakeShellHost::start(const QString &program, const QStringList &arguments, platform::Shell::FailedSoon)
{
    started << qMakePair(program, arguments);
    return true;
}

bool FakeShellHost::run(const QString &program, const QStringList &arguments)
{
    ran << qMakePair(program, arguments);
    return runSucceeds;
}

// The file is noted just when there is a chooser, so chosenFor lists choosers that opened, not
// attempts.
bool FakeShellHost::chooseApplication(const QString &file)
{
    if (hasChooser)
        chosenFor << file;
    return hasChooser;
}

// Runs the real shell logic over a faked host. The services' paths must be set beforehand, because
// the shell is built with them. The reference is taken before the move and lasts as long as the
// shell that now owns the host.
FakeShellHost &installRealShell()
{
    auto host = std::make_unique<FakeShellHost>();
    FakeShellHost &ref = *host;
    platform::services().setShell(std::make_unique<platform::RealShell>(platform::services().paths(), std::move(host)));
    return ref;
}

namespace {

// This system as it is, but for a program for every type of document.
class EveryTypeOpens : public platform::RealShellHost {
public:
    // Makes the outcome independent of the file associations on the machine that runs the tests.
    bool opensType(const QString &) const override { return true; }
};

}  // namespace

FakeOpener::FakeOpener(const QString &folder, const QByteArray &script)
    : m_path(qgetenv("PATH"))
{
    QDir().mkpath(folder);
    QFile opener(folder + QStringLiteral("/xdg-open"));
    if (!opener.open(QIODevice::WriteOnly) || opener.write("#!/bin/sh\n" + script + "\n") < 0)
        qWarning("the opener could not be written in %s", qPrintable(folder));
    // Closing writes out the buffered script, and Linux refuses to execute a file that is still
    // open for writing.
    opener.close();
    opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // In front, so that a search by name meets this xdg-open before a real one. The old entries
    // stay behind it because the script may need ordinary commands.
    qputenv("PATH", QFile::encodeName(folder) + ':' + m_path);
    platform::services().setShell(
        std::make_unique<platform::RealShell>(platform::services().paths(), std::make_unique<EveryTypeOpens>()));
}

FakeOpener::~FakeOpener()
{
    qputenv("PATH", m_path);
}

// The deepest root that holds the path wins: with "/" and "/media/usb" as roots,
// "/media/usb/a.jpg" belongs to the second. Between equal roots the first listed stays.
std::optional<platform::Volume> FakeDrives::volumeOf(const QString &path) const
{
    const QString clean = QDir::cleanPath(path);
    std::optional<platform::Volume> found;
    for (const platform::Volume &v : volumes) {
        const QString root = QDir::cleanPath(v.root);
        // The slash keeps "/media/usb" from claiming "/media/usb2/a.jpg". A root of "/" already
        // ends in one and must not get another.
        const bool holds = clean == root || clean.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
        if (holds && (!found || root.size() > QDir::cleanPath(found->root).size()))
            found = v;
    }
    return found;
}

// Answers come from the rule first, then the queue, then the default button. The question is
// logged before any of these.
platform::Prompts::Answer ScriptedPrompts::message(const Message &m)
{
    asked << Asked{QStringLiteral("message"), m.text, m.title, m.icon, m.buttons, {}, {}};
    // A rule that returns nothing passes the question on, and one that answers leaves the queue
    // untouched.
    if (rule)
        if (const std::optional<Answer> a = rule(m))
            return *a;
    if (!answers.isEmpty())
        return answers.dequeue();
    // With nothing scripted, the reply is that of a user who presses Enter: AbortRetryIgnore with
    // defaultButton 1 gives Retry.
    switch (m.buttons) {
    case Buttons::OK: return Answer::OK;
    case Buttons::OKCancel: return m.defaultButton == 0 ? Answer::OK : Answer::Cancel;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
    case Buttons::SaveDiscardCancel:
        // SaveDiscardCancel shares these answers, so Yes stands for Save and No for Discard.
        return m.defaultButton == 0 ? Answer::Yes : m.defaultButton == 1 ? Answer::No : Answer::Cancel;
    case Buttons::RetryCancel: return m.defaultButton == 0 ? Answer::Retry : Answer::Cancel;
    case Buttons::AbortRetryIgnore:
        return m.defaultButton == 0 ? Answer::Abort : m.defaultButton == 1 ? Answer::Retry : Answer::Ignore;
    }
    return Answer::OK;
}

// The texts queue also serves the file and folder dialogs, so a test fills it in the order in
// which the dialogs appear. An empty queue means the user cancelled, and an empty optional in the
// queue cancels one dialog while later ones still get their texts.
std::optional<QString> ScriptedPrompts::inputText(const QString &prompt, const QString &title, const QString &defaultText)
{
    asked << Asked{QStringLiteral("input"), prompt, title, Icon::None, Buttons::OKCancel, defaultText, {}};
    return texts.isEmpty() ? std::nullopt : texts.dequeue();
}

std::optional<int> ScriptedPrompts::chooseItem(const QString &prompt, const QString &title, const QStringList &items)
{
    asked << Asked{QStringLiteral("choose"), prompt, title, Icon::None, Buttons::OKCancel, {}, items};
    return choices.isEmpty() ? std::nullopt : choices.dequeue();
}

std::optional<QString> ScriptedPrompts::openFile(const QString &title, const QString &folder, const QString &)
{
    asked << Asked{QStringLiteral("open"), {}, title, Icon::None, Buttons::OKCancel, folder, {}};
    return texts.isEmpty() ? std::nullopt : texts.dequeue();
}

std::optional<QString> ScriptedPrompts::saveFile(const QString &title, const QString &path, const QString &filter,
                                                 QString *selectedFilter)
{
    // The filter is logged as separate entries: "A (*.a);;B (*.b)" becomes two items.
    asked << Asked{QStringLiteral("save"), {}, title, Icon::None, Buttons::OKCancel, path,
                   filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts)};
    // A filter is used up just when the caller asks for one, and even if the path below turns out
    // to be a cancel.
    if (selectedFilter && !filters.isEmpty())
        *selectedFilter = filters.dequeue();
    return texts.isEmpty() ? std::nullopt : texts.dequeue();
}

std::optional<QString> ScriptedPrompts::chooseFolder(const QString &title, const QString &folder)
{
    asked << Asked{QStringLiteral("folder"), {}, title, Icon::None, Buttons::OKCancel, folder, {}};
    return texts.isEmpty() ? std::nullopt : texts.dequeue();
}

std::optional<QColor> ScriptedPrompts::chooseColor(const QColor &)
{
    asked << Asked{QStringLiteral("color"), {}, {}, Icon::None, Buttons::OKCancel, {}, {}};
    return colors.isEmpty() ? std::nullopt : colors.dequeue();
}

std::optional<QFont> ScriptedPrompts::chooseFont(const QFont &)
{
    asked << Asked{QStringLiteral("font"), {}, {}, Icon::None, Buttons::OKCancel, {}, {}};
    return fonts.isEmpty() ? std::nullopt : fonts.dequeue();
}

// The test's function gets the printer itself and can set it up before accepting. Without a
// function the dialog counts as cancelled.
bool ScriptedPrompts::choosePrinter(QPrinter &p)
{
    asked << Asked{QStringLiteral("print"), {}, {}, Icon::None, Buttons::OKCancel, {}, {}};
    return printer ? printer(p) : false;
}

QStringList ScriptedPrompts::messages() const
{
    QStringList out;
    for (const Asked &a : asked)
        if (a.kind == QLatin1String("message"))
            out << a.text;
    return out;
}

// Registry keys ignore case, so lookups and writes must both go through this lower-cased form.
// Value names are lowered separately by the callers.
QString MemoryRegistry::path(Root root, const QString &key)
{
    return platform::registryRootName(root) + QLatin1Char('\\') + key.toLower();
}

bool MemoryRegistry::keyExists(Root root, const QString &key) const
{
    return m_keys.contains(path(root, key));
}

// A missing key and a missing value give the same empty result.
std::optional<QVariant> MemoryRegistry::value(Root root, const QString &key, const QString &name) const
{
    const auto it = m_keys.constFind(path(root, key));
    if (it == m_keys.constEnd() || !it->contains(name.toLower()))
        return std::nullopt;
    return it->value(name.toLower());
}

void MemoryRegistry::setValue(Root root, const QString &key, const QString &name, const QVariant &value)
{
    // Indexing creates the key when it is new, so writing a value also makes keyExists true for
    // that key, but not for its parents.
    m_keys[path(root, key)].insert(name.toLower(), value);
}

void MemoryRegistry::removeKey(Root root, const QString &key)
{
    m_keys.remove(path(root, key));
}

namespace {

// Double is named by the caller and Base is deduced from the setter. The reference is taken before
// ownership moves to the services, and is valid until they let go of the double.
template <typename Double, typename Base>
Double &installDouble(void (platform::Services::*setter)(std::unique_ptr<Base>))
{
    auto d = std::make_unique<Double>();
    Double &ref = *d;
    (platform::services().*setter)(std::move(d));
    return ref;
}

}  // namespace

QString binDir()
{
    const QString fromEnv = qEnvironmentVariable("OLVANE_BIN_DIR");
    return fromEnv.isEmpty() ? QStringLiteral(OLVANE_TEST_BIN_DIR) : fromEnv;
}

// Really deletes the item, so that callers who look afterwards find it gone. When trashTakes is
// false, why must point to a string.
bool RecordingDesktop::moveToTrash(const QString &path, QString *why)
{
    if (!trashTakes) {
        *why = QStringLiteral("The Trash is full.");
        return false;
    }
    trashed << path;
    const QFileInfo info(path);
    // isDir follows links, so without the second test a link to a folder would have its target
    // emptied. A link is removed as a plain file instead.
    return info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
}

platform::TaskWrite RecordingTasks::add(const QList<platform::TaskItem> &tasks)
{
    // Counts attempts, failed ones included.
    ++writes;
    if (succeed)
        list << tasks;
    return {succeed, QString(), QString()};
}

platform::TaskWrite RecordingTasks::addOrReplace(const platform::TaskItem &task)
{
    ++writes;
    if (!succeed)
        return {};
    // Tasks match by mileage alone. With 100 and 200 in the list, a new 200 takes the second place
    // and the order stays; a 300 is appended.
    for (platform::TaskItem &t : list) {
        if (t.mileage == task.mileage) {
            t = task;
            return {true, QString(), QString()};
        }
    }
    list << task;
    return {true, QString(), QString()};
}

// The comma expression resets the services before the first double goes in. That holds as long as
// shell is declared ahead of the other references, since members are initialized in declaration
// order; a later reset would throw away doubles already installed.
Doubles::Doubles(const QString &programFolder, const QString &driveC)
    : shell((platform::services().reset(), installDouble<RecordingShell>(&platform::Services::setShell)))
    , prompts(installDouble<ScriptedPrompts>(&platform::Services::setPrompts))
    , sound(installDouble<RecordingSound>(&platform::Services::setSound))
    , registry(installDouble<MemoryRegistry>(&platform::Services::setRegistry))
    , process(installDouble<FixedProcess>(&platform::Services::setProcess))
    , desktop(installDouble<RecordingDesktop>(&platform::Services::setDesktop))
    , drives(installDouble<FakeDrives>(&platform::Services::setDrives))
    , contacts(installDouble<FakeContacts>(&platform::Services::setContacts))
    , mail(installDouble<RecordingMail>(&platform::Services::setMail))
    , tasks(installDouble<RecordingTasks>(&platform::Services::setTasks))
    , associations(installDouble<RecordingAssociations>(&platform::Services::setAssociations))
    , secrets(installDouble<MemorySecrets>(&platform::Services::setSecrets))
{
    QStandardPaths::setTestModeEnabled(true);
    platform::services().setPaths(
        std::make_unique<platform::Paths>(programFolder, driveC, binDir(), binDir() + QStringLiteral("/UserFiles")));
    platform::services().paths().ensureProgramFolder();
}

Doubles::~Doubles()
{
    // Work the test left on the worker threads (thumbnails being made and stored, on
    // the application's own pools too) ends while the doubles are there.
    QThreadPool::globalInstance()->waitForDone();
    // These waits have no time limit, so a worker that never finishes hangs the test here.
    if (QCoreApplication *app = QCoreApplication::instance())
        for (QThreadPool *pool : app->findChildren<QThreadPool *>(Qt::FindDirectChildrenOnly))
            pool->waitForDone();
    platform::services().reset();
}

Region::Region(const QString &name)
{
    QLocale::setDefault(QLocale(name));
}

// Regions that overlap must end in reverse order, or the locale left behind is not the one the
// first of them found.
Region::~Region()
{
    QLocale::setDefault(m_before);
}

// The environment is changed for the whole process, so programs a test starts inherit it too.
SandboxFolder::SandboxFolder()
{
    QDir().mkpath(m_root.path() + QStringLiteral("/user"));
    qputenv("HOME", (m_root.path() + QStringLiteral("/user")).toUtf8());
    // These would take precedence over HOME and lead out of the sandbox.
    for (const char *xdg : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DESKTOP_DIR", "XDG_DOCUMENTS_DIR"})
        qunsetenv(xdg);
    QDir().mkpath(m_root.path() + QStringLiteral("/home"));
    QDir().mkpath(m_root.path() + QStringLiteral("/c"));
    qputenv("OLVANE_HOME", (m_root.path() + QStringLiteral("/home")).toUtf8());
    qputenv("OLVANE_DRIVE_C", (m_root.path() + QStringLiteral("/c")).toUtf8());
}

// The arguments already read m_root, so the folder must be a base constructed before Doubles.
Sandbox::Sandbox()
    : Doubles(m_root.path() + QStringLiteral("/home"), m_root.path() + QStringLiteral("/c"))
{
}

QString Sandbox::programFolder() const
{
    return m_root.path() + QStringLiteral("/home");
}

QString Sandbox::driveC() const
{
    return m_root.path() + QStringLiteral("/c");
}

QString Sandbox::file(const QString &relative) const
{
    const QString path = programFolder() + QLatin1Char('/') + relative;
    // Makes the parent folders but not the file: for "a/b.txt" the folder "a" exists afterwards.
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    return path;
}

// BEGIN IMMEDIATE takes SQLite's write lock at once, so other connections can't write until letGo.
// Without the create flag, a missing file is not made.
HeldFile::HeldFile(const QString &path)
{
    // With the suite's collation and functions, so that a last statement on its columns runs.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && db::registerFunctions(m_db))
        m_held = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

HeldFile::~HeldFile()
{
    letGo();
    sqlite3_close_v2(m_db);
}

// The last statement runs inside the held transaction, so others see its change when the commit
// frees the lock. A second call does nothing.
void HeldFile::letGo(const char *lastStatement)
{
    if (m_held && lastStatement)
        sqlite3_exec(m_db, lastStatement, nullptr, nullptr, nullptr);
    if (m_held)
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    m_held = false;
}

namespace {

// An unreadable file gives the same empty result as an empty one.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

ReadOnlyDatabase::ReadOnlyDatabase(const QString &what)
    : m_path(db::userDatabasePath())
{
    if (what == QLatin1String("file")) {
        m_made = m_path;
    } else if (what == QLatin1String("folder")) {
        // The file keeps its own permissions, but no new file, such as an SQLite journal, can be
        // created beside it.
        m_made = QFileInfo(m_path).absolutePath();
    } else {
        qWarning("nothing called %s can be made read-only", qPrintable(what));
        return;
    }
    // Permissions are checked when a file is opened, so a connection left open could go on
    // writing. Closing first also lets the bytes below be read with no connection of the suite in
    // use.
    db::Database::closeAll();
    m_bytes = bytesOf(m_path);
    m_permissions = QFile::permissions(m_made);
    // Only the writes go: the program still reads the file, and finds its folder.
    constexpr QFileDevice::Permissions writes =
        QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // For example rw-r--r-- becomes r--r--r--.
    m_readOnly = QFile::setPermissions(m_made, m_permissions & ~writes);
}

ReadOnlyDatabase::~ReadOnlyDatabase()
{
    if (m_readOnly && !restore())
        qWarning("%s could not be made writable again", qPrintable(m_made));
}

bool ReadOnlyDatabase::unchanged() const
{
    return bytesOf(m_path) == m_bytes;
}

bool ReadOnlyDatabase::restore()
{
    if (!m_readOnly)
        return true;
    db::Database::closeAll();
    // On failure m_readOnly stays true, so the destructor tries again.
    m_readOnly = !QFile::setPermissions(m_made, m_permissions);
    return !m_readOnly;
}

// F_GETLK doesn't report locks of the process that asks, so a forked child, which doesn't inherit
// them, asks instead. Opening and closing the file here would also drop this process's own POSIX
// locks on it.
bool holdsLock(const QString &path)
{
    // Encoded before the fork, because allocating memory in the child could deadlock on a lock
    // another thread held.
    const QByteArray name = QFile::encodeName(path);
    // In the child getpid would give the child's own number.
    const pid_t self = ::getpid();
    int answer[2];
    if (::pipe(answer) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        // Only calls that are safe after a fork of a program with threads.
        char held = '?';
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        // The zeroed start and length cover the whole file.
        struct flock lock {};
        // A write lock conflicts with both read and write locks, so either kind is found.
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // A lock held by some other process counts as 'n'.
        if (fd >= 0 && ::fcntl(fd, F_GETLK, &lock) == 0)
            held = lock.l_type != F_UNLCK && lock.l_pid == self ? 'y' : 'n';
        (void)!::write(answer[1], &held, 1);
        ::_exit(0);
    }
    ::close(answer[1]);
    // Stays '?' when the fork fails or the child ends without writing; the read then returns 0, as
    // this side's write end is closed.
    char held = '?';
    if (child > 0) {
        while (::read(answer[0], &held, 1) < 0 && errno == EINTR) {
        }
        // Collects the child so that no zombie is left.
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    ::close(answer[0]);
    // An unknown answer is returned as false, and this warning tells it from a real no.
    if (held == '?')
        qWarning("the lock on %s could not be asked about", qPrintable(path));
    return held == 'y';
}

}  // namespace testing
