/*
 * Opens, prints and starts what the program is asked to, taking Windows-style commands and paths
 * and carrying them out on a freedesktop system. RealShell decides what a target is and which
 * program serves it; its ShellHost looks programs up and launches them. Commands pass through
 * resolve, while documents are first checked against the desktop's association files and then
 * given to xdg-open. A false result means nothing was launched; a watched program that fails
 * shortly after its launch is reported through the failedSoon callback instead.
 */
#include "Shell.h"

#include "KeptFiles.h"
#include "Paths.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The keys of one group of a desktop entry or mimeapps.list file.
using Group = QHash<QString, QString>;

// A file that cannot be opened gives no groups, the same as an empty one, so callers need not
// check that it exists. When a key is repeated in a group, the last value counts.
QHash<QString, Group> readKeyFile(const QString &path)
{
    QHash<QString, Group> groups;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return groups;
    Group *current = nullptr;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Points into the hash, which may move its entries when one is added. Groups are added
            // only here, where the pointer is renewed too, so it is never used after a move.
            current = &groups[line.mid(1, line.size() - 2)];
            continue;
        }
        // Splits at the first '=' only: "Exec=app --mode=x" gives the key Exec and the value "app
        // --mode=x". Lines before the first group or without a key are skipped.
        const int eq = line.indexOf(QLatin1Char('='));
        if (current && eq > 0)
            current->insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return groups;
}

// "a.desktop;b.desktop;" gives two ids; the closing semicolon adds no empty one.
QStringList listValue(const QString &value)
{
    return value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// Desktop entries by their id: the path under an applications folder with '/' as '-'.
// The first folder that has an id wins.
QHash<QString, QString> desktopEntries(const QStringList &applicationFolders)
{
    QHash<QString, QString> entries;
    for (const QString &folder : applicationFolders) {
        const QDir root(folder);
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // "kde/viewer.desktop" below the folder becomes the id "kde-viewer.desktop".
            const QString id = root.relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-'));
            if (!entries.contains(id))
                entries.insert(id, path);
        }
    }
    return entries;
}

// Whether an entry can be used here: not hidden, an application, and its program found. It does
// not look at the file types the entry names.
bool entryRuns(const Group &entry, const std::function<QString(const QString &)> &findProgram)
{
    if (entry.value(QStringLiteral("Hidden")) == QLatin1String("true"))
        return false;
    const QString type = entry.value(QStringLiteral("Type"), QStringLiteral("Application"));
    if (type != QLatin1String("Application"))
        return false;
    // TryExec, where given, names the program to look for; otherwise it is the first word of Exec,
    // whose arguments do not matter for this test.
    QString program = entry.value(QStringLiteral("TryExec"));
    if (program.isEmpty()) {
        const QStringList exec = splitCommandLine(entry.value(QStringLiteral("Exec")));
        if (exec.isEmpty())
            return false;
        program = exec.first();
    }
    return !findProgram(program).isEmpty();
}

// The files that name associations, in order of precedence.
QStringList associationLists(const QStringList &configFolders, const QStringList &applicationFolders,
                             const QStringList &desktops)
{
    // For the folder /c and the desktop KDE the order is /c/kde-mimeapps.list, then
    // /c/mimeapps.list. All configuration folders come before the applications folders.
    QStringList lists;
    for (const QStringList &folders : {configFolders, applicationFolders}) {
        for (const QString &folder : folders) {
            for (const QString &desktop : desktops)
                lists << folder + QLatin1Char('/') + desktop.toLower() + QStringLiteral("-mimeapps.list");
            lists << folder + QStringLiteral("/mimeapps.list");
        }
    }
    return lists;
}

// Files that a program is run for rather than opened as a document.
bool isProgramFile(const QFileInfo &file, const QMimeType &type)
{
    // Both the permission and the type are needed: a text document that happens to be marked
    // executable is still opened as a document.
    if (!file.isExecutable())
        return false;
    for (const char *kind : {"application/x-executable", "application/x-pie-executable", "application/x-sharedlib",
                             "application/x-shellscript"})
        if (type.inherits(QString::fromLatin1(kind)))
            return true;
    return false;
}

bool isWebAddress(const QString &target)
{
    // Only the listed schemes count, so a drive letter read as a scheme, as in "c:/notes.txt",
    // does not make a path a web address.
    const QUrl url(target, QUrl::StrictMode);
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                        QStringLiteral("mailto")};
    return url.isValid() && schemes.contains(url.scheme().toLower());
}

// "rundll32.exe shell32.dll,OpenAs_RunDLL <file>": the file, or nothing for any other command.
std::optional<QString> openWithTarget(const QStringList &command)
{
    if (command.size() < 2)
        return std::nullopt;
    QString program = command.first();
    // With '/' throughout, the last section is the bare program name, also for
    // "C:\Windows\rundll32.exe".
    program.replace(QLatin1Char('\\'), QLatin1Char('/'));
    program = program.section(QLatin1Char('/'), -1);
    if (program.compare(QLatin1String("rundll32.exe"), Qt::CaseInsensitive) != 0
        && program.compare(QLatin1String("rundll32"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    static const QString entry = QStringLiteral("shell32.dll,OpenAs_RunDLL");
    // A file name with unquoted spaces arrives as several words. Joining them restores it: "/a/my"
    // and "list.txt" become "/a/my list.txt".
    const QString rest = command.mid(1).join(QLatin1Char(' '));
    if (!rest.startsWith(entry, Qt::CaseInsensitive))
        return std::nullopt;
    // The one extra character is the space between the entry point and the file.
    return rest.mid(entry.size() + 1);
}

}  // namespace

// Looks for a usable program for exactly this type name: first in the association lists by
// precedence, then in the types the desktop entries declare themselves. Aliases and parent types
// are not considered here; openDocument asks for each of those names in turn.
bool applicationOpensType(const QString &mimeType, const QStringList &configFolders,
                          const QStringList &applicationFolders, const QStringList &desktops,
                          const std::function<QString(const QString &)> &findProgram)
{
    const QHash<QString, QString> entries = desktopEntries(applicationFolders);
    const auto runs = [&](const QString &id) {
        const auto it = entries.constFind(id);
        // An association may name a program that is no longer installed; it does not count.
        if (it == entries.constEnd())
            return false;
        return entryRuns(readKeyFile(*it).value(QStringLiteral("Desktop Entry")), findProgram);
    };

    // A list removes what the lists after it and the entries themselves would add.
    QSet<QString> removed;
    for (const QString &list : associationLists(configFolders, applicationFolders, desktops)) {
        const auto groups = readKeyFile(list);
        for (const char *section : {"Default Applications", "Added Associations"})
            for (const QString &id : listValue(groups.value(QString::fromLatin1(section)).value(mimeType)))
                if (!removed.contains(id) && runs(id))
                    return true;
        // If the first list removes a.desktop and the second adds it, the addition is ignored. If
        // the first adds it and the second removes it, the loop above has already returned true.
        for (const QString &id : listValue(groups.value(QStringLiteral("Removed Associations")).value(mimeType)))
            removed.insert(id);
    }
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        if (removed.contains(it.key()))
            continue;
        const Group entry = readKeyFile(it.value()).value(QStringLiteral("Desktop Entry"));
        if (listValue(entry.value(QStringLiteral("MimeType"))).contains(mimeType) && entryRuns(entry, findProgram))
            return true;
    }
    return false;
}

// Accepts the listed formats and whatever inherits from them, and plain text with its subtypes,
// such as source code.
bool printSystemPrints(const QMimeType &type)
{
    for (const char *printable : {"application/pdf", "application/postscript", "image/jpeg", "image/png", "image/gif",
                                  "image/tiff", "image/bmp", "image/x-portable-anymap"})
        if (type.inherits(QString::fromLatin1(printable)))
            return true;
    if (!type.inherits(QStringLiteral("text/plain")))
        return false;
    // These can count as plain text by inheritance, but would come out as their markup, so they
    // are refused.
    for (const char *markup : {"text/html", "application/xml", "application/rtf", "text/rtf"})
        if (type.inherits(QString::fromLatin1(markup)))
            return false;
    return true;
}

QString RealShellHost::findProgram(const QString &name) const
{
    // A name with a slash is a path and is checked as it stands; only bare names are searched for
    // in PATH. An empty result means not found.
    if (name.contains(QLatin1Char('/'))) {
        const QFileInfo fi(name);
        return fi.isFile() && fi.isExecutable() ? name : QString();
    }
    return QStandardPaths::findExecutable(name);
}

QStringList RealShellHost::desktops() const
{
    // "ubuntu:GNOME" gives two names in that order, which becomes the precedence of their lists.
    // The case is kept here and lowered by associationLists.
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

bool RealShellHost::opensType(const QString &mimeType) const
{
    return applicationOpensType(mimeType, QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation),
                                QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation), desktops(),
                                [this](const QString &program) { return findProgram(program); });
}

namespace {

// Where a watched program writes its errors: a file without a name, which goes when the
// program and the watch have both let go of it. A pipe would not do: once this program
// ended, the other's next error message would end it too.
class ErrorOutput {
public:
    // O_TMPFILE takes the folder, not a file name. O_CLOEXEC keeps this descriptor out of started
    // programs; the copy made by takeOver does not carry the flag and stays open in them.
    ErrorOutput()
        : m_fd(::open(QFile::encodeName(QDir::tempPath()).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600))
    {
        // File systems without nameless files: a named one, whose name goes at once.
        if (m_fd < 0) {
            // mkostemp writes the final name over the X's, so the buffer must be writable, and
            // unlink then removes that very name. The open descriptor keeps the file usable.
            QByteArray name = QFile::encodeName(QDir::tempPath() + QStringLiteral("/olvane-errors-XXXXXX"));
            m_fd = ::mkostemp(name.data(), O_CLOEXEC);
            if (m_fd >= 0)
                ::unlink(name.constData());
        }
    }
    ~ErrorOutput()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    ErrorOutput(const ErrorOutput &) = delete;
    ErrorOutput &operator=(const ErrorOutput &) = delete;

    // Run in the started program before it runs: its error output goes to the file.
    // Where no such file could be made it keeps this program's.
    void takeOver() const
    {
        // Runs between fork and exec, where only simple system calls are allowed: allocate nothing
        // and take no locks here.
        if (m_fd >= 0)
            ::dup2(m_fd, STDERR_FILENO);
    }

    // The last lines the program wrote there.
    QString lastLines() const
    {
        constexpr qint64 kShown = 1000;
        struct stat st {};
        if (m_fd < 0 || ::fstat(m_fd, &st) != 0 || st.st_size <= 0)
            return QString();
        // Of 2500 bytes, reading starts at 1500; up to 1000 bytes are read from the beginning.
        const qint64 from = std::max<qint64>(0, st.st_size - kShown);
        QByteArray bytes(st.st_size - from, Qt::Uninitialized);
        // The program shares this file's position, since its descriptor is a copy. pread leaves
        // the position alone; seeking and reading would move where the program writes next.
        const ssize_t got = ::pread(m_fd, bytes.data(), bytes.size(), from);
        if (got <= 0)
            return QString();
        bytes.truncate(got);
        QString text = QString::fromLocal8Bit(bytes).trimmed();
        // A line cut at the start of what is shown goes.
        if (from > 0)
            text = text.section(QLatin1Char('\n'), 1);
        return text;
    }

private:
    int m_fd;
};

}  // namespace

// Without a callback the program is simply detached and the result tells whether it started. With
// one the result is true at once, and a failed start is reported through the callback, so the
// caller has to handle both ways.
bool RealShellHost::start(const QString &program, const QStringList &arguments, Shell::FailedSoon failedSoon)
{
    if (!failedSoon)
        return QProcess::startDetached(program, arguments);
    // Watched for its first seconds without waiting. The process object lives as long
    // as the program (ending ours does not end it), and it holds no pipes whose
    // closing could.
    constexpr qint64 kWatchedMs = 5000;
    // Has no parent and deletes itself in one of the two handlers below: a failed start emits no
    // finished signal, and other errors are left to the finished handler.
    auto *process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setInputChannelMode(QProcess::ForwardedInputChannel);
    auto errors = std::make_shared<ErrorOutput>();
    // The modifier runs after QProcess has set up the channels, so takeOver has the last word on
    // the error output. setsid puts the program in a session of its own, away from signals sent to
    // this program's terminal group. The captured pointer keeps the file open while the process
    // object lives.
    process->setChildProcessModifier([errors] {
        ::setsid();
        errors->takeOver();
    });
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // Both handlers are connected before start is called, because a failure may already be
    // signalled from within it.
    QObject::connect(process, &QProcess::errorOccurred, process, [process, failedSoon](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        failedSoon(QStringLiteral("It could not be started: %1").arg(process->errorString()));
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, process,
                     [process, failedSoon, clock, errors](int exitCode, QProcess::ExitStatus status) {
                         // An exit status of 1 after 2 seconds is reported; the same after 6
                         // seconds is not, nor is an early end with status 0, as of a launcher
                         // that has handed its work on.
                         if (clock->elapsed() < kWatchedMs && (status == QProcess::CrashExit || exitCode != 0)) {
                             QString why = status == QProcess::CrashExit
                                               ? QStringLiteral("It ended at once with a crash.")
                                               : QStringLiteral("It ended at once with exit status %1.").arg(exitCode);
                             if (const QString said = errors->lastLines(); !said.isEmpty())
                                 why += QLatin1Char('\n') + said;
                             failedSoon(why);
                         }
                         process->deleteLater();
                     });
    process->start(program, arguments);
    return true;
}

// Waits for the program and blocks the caller meanwhile. One still running after 30 seconds counts
// as failed and is killed when the process object is destroyed.
bool RealShellHost::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(30000))
        return false;
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool RealShellHost::chooseApplication(const QString &file)
{
    // The desktop portal asks the user for a program (its "ask" option), on every
    // desktop that runs one.
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The file is passed as an open descriptor, so a bus that cannot carry descriptors is of no
    // use.
    if (!bus.isConnected() || !(bus.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing))
        return false;
    // The portal takes a descriptor, which is closed here again: a database file the
    // program has open would lose the engine's locks with it.
    if (isKeptOpen(file))
        return false;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.OpenURI"), QStringLiteral("OpenFile"));
    // The message holds its own duplicate of the descriptor, so f may close when this method
    // returns.
    call << QString() << QVariant::fromValue(QDBusUnixFileDescriptor(f.handle()))
         << QVariantMap{{QStringLiteral("ask"), true}};
    // Waits at most 10 seconds. A reply means that the portal took the request, not that the user
    // has picked a program.
    return bus.call(call, QDBus::Block, 10000).type() == QDBusMessage::ReplyMessage;
}

RealShell::RealShell(const Paths &paths, std::unique_ptr<ShellHost> host)
    : m_paths(paths)
    , m_host(std::move(host))
{
}

const CommandMap &RealShell::commandMap() const
{
    // Read at the first command that needs it and kept, so later changes to the file are not seen
    // by this object.
    if (!m_map)
        m_map = CommandMap::load(m_paths.inProgramFolder(QStringLiteral("UserFiles/Misc/commands.ini")));
    return *m_map;
}

// Tries the suite's own programs, then the command map, then a native path or name. The order
// matters: a suite program is found before the map can send its name elsewhere. Nothing is started
// here.
std::optional<Launch> RealShell::resolve(const QStringList &command) const
{
    if (command.isEmpty())
        return std::nullopt;
    const QString suiteProgram = m_paths.programFile(command.first());
    if (!suiteProgram.isEmpty())
        return Launch{suiteProgram, command.mid(1)};
    // Lookups go through the host, so another ShellHost also decides which programs exist.
    const auto find = [this](const QString &program) { return m_host->findProgram(program); };
    if (auto mapped = commandMap().resolve(command, find, m_host->desktops()))
        return mapped;
    // Not a Windows program we know of: a path or a program name of this system.
    const QString native = find(m_paths.nativePath(command.first()));
    if (!native.isEmpty())
        return Launch{native, command.mid(1)};
    return std::nullopt;
}

bool RealShell::start(const QStringList &command, FailedSoon failedSoon)
{
    // Checked before resolve, because this command asks for a choice of program rather than for a
    // program to run. The callback is not used on this path.
    if (const auto file = openWithTarget(command))
        return m_host->chooseApplication(m_paths.nativePath(*file));
    const auto launch = resolve(command);
    return launch && m_host->start(launch->program, launch->arguments, std::move(failedSoon));
}

bool RealShell::startCommandLine(const QString &commandLine, FailedSoon failedSoon)
{
    return start(splitCommandLine(commandLine), std::move(failedSoon));
}

bool RealShell::startProgram(const QString &program, const QStringList &arguments, FailedSoon failedSoon)
{
    QStringList command = arguments;
    // Without a program the first argument takes its place; with no arguments either, the command
    // is empty and start returns false.
    if (!program.isEmpty())
        command.prepend(program);
    return start(command, std::move(failedSoon));
}

bool RealShell::openDocument(const QString &path, FailedSoon failedSoon)
{
    // xdg-open reports nothing when no program takes the file, so ask the desktop's
    // associations first: the type itself, its aliases and the types it belongs to.
    const QMimeDatabase db;
    const QMimeType type = mimeTypeOf(QFileInfo(path), db);
    // Association files may use an older alias or only a parent type, and opensType compares names
    // exactly. For C source the list therefore also holds text/plain, so a text editor is found.
    QStringList names{type.name()};
    names << type.aliases();
    for (const QString &ancestor : type.allAncestors())
        names << ancestor << db.mimeTypeForName(ancestor).aliases();
    const bool opens = std::any_of(names.cbegin(), names.cend(),
                                   [this](const QString &name) { return m_host->opensType(name); });
    const QString opener = m_host->findProgram(QStringLiteral("xdg-open"));
    // The callback is handed on only when something is launched; a false result is the caller's
    // only notice.
    return opens && !opener.isEmpty() && m_host->start(opener, {path}, std::move(failedSoon));
}

bool RealShell::print(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile() || !printSystemPrints(mimeTypeOf(file, QMimeDatabase())))
        return false;
    // The first spooler found decides: when lp exists but fails, lpr is not tried. The absolute
    // path starts with '/', so a file name beginning with '-' is not read as an option.
    for (const char *spooler : {"lp", "lpr"}) {
        const QString program = m_host->findProgram(QString::fromLatin1(spooler));
        if (!program.isEmpty())
            return m_host->run(program, {file.absoluteFilePath()});
    }
    return false;
}

// Sorts the target in a fixed order: printing, web address, folder, file, and last a command.
// Verbs other than "print" are treated as opening.
bool RealShell::execute(const QString &verb, const QString &target, FailedSoon failedSoon)
{
    if (target.trimmed().isEmpty())
        return false;
    const QString native = m_paths.nativePath(target);
    if (verb.compare(QLatin1String("print"), Qt::CaseInsensitive) == 0)
        return print(native);
    // Tests the target as given, not its native form, since converting it as a path could alter an
    // address.
    if (isWebAddress(target)) {
        const QString opener = m_host->findProgram(QStringLiteral("xdg-open"));
        return !opener.isEmpty() && m_host->start(opener, {target}, std::move(failedSoon));
    }
    const QFileInfo file(native);
    if (file.isDir())
        return openDocument(native, std::move(failedSoon));
    // Only one arm of the choice is evaluated, so the callback is moved once.
    if (file.isFile())
        return isProgramFile(file, mimeTypeOf(file, QMimeDatabase())) ? m_host->start(native, {}, std::move(failedSoon))
                                                                            : openDocument(native, std::move(failedSoon));
    // Nothing on disk has this name, so it is taken as a program name such as "notepad.exe". The
    // text stays one word; splitting off arguments is left to startCommandLine.
    return start({target}, std::move(failedSoon));
}

}  // namespace platform
