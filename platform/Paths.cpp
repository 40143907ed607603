/*
 * Maps Windows names and kinds of folders onto the folders of this desktop. The four roots are set
 * at construction, and the lookups work from them and from what is on disk at the time of the
 * call. nativePath tries the named user folders, then the Windows folder, then the rest of drive
 * C, and leaves the matching of case to findIgnoringCase, as inProgramFolder does. userFolder may
 * create a folder although it is const, and nativePath can do so through it; specialFolder and
 * personalFolders create nothing.
 */
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

// A variable set to nothing counts as unset. Its value is cleaned, so "/opt/x/" becomes "/opt/x"
// and a separator added later is not doubled; the fallback is returned as given.
QString envOr(const char *name, const QString &fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : QDir::cleanPath(v);
}

// Empty parts are dropped, so leading, doubled and trailing separators make no difference:
// "\a\\b/" gives "a" and "b".
QStringList splitRelative(const QString &relative)
{
    QString r = relative;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return r.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString xdg(QStandardPaths::StandardLocation loc)
{
    return QStandardPaths::writableLocation(loc);
}

QString homeSub(const QString &sub)
{
    return QDir::home().filePath(sub);
}

}  // namespace

Paths::Paths(QString programFolder, QString driveC, QString programsDir, QString shippedDir)
    : m_programFolder(std::move(programFolder))
    , m_driveC(std::move(driveC))
    , m_programsDir(std::move(programsDir))
    , m_shippedDir(std::move(shippedDir))
{
}

Paths Paths::fromEnvironment()
{
    // applicationDirPath needs an application object; without one, the variable or else the
    // current folder is used.
    const QString exeDir = QCoreApplication::instance()
                               ? QCoreApplication::applicationDirPath()
                               : envOr("OLVANE_BIN_DIR", QDir::currentPath());
    // The variable wins even where an application object exists, so the programs and UserFiles can
    // lie apart from the running executable.
    const QString binDir = envOr("OLVANE_BIN_DIR", exeDir);
    return Paths(envOr("OLVANE_HOME", QDir::home().filePath(QStringLiteral(".local/share/olvane"))),
                 envOr("OLVANE_DRIVE_C", QDir::homePath()),
                 binDir,
                 binDir + QStringLiteral("/UserFiles"));
}

// This lies under the program folder, not under drive C, which is why nativePath handles the
// Windows folder before it falls back to m_driveC.
QString Paths::windowsFolder() const
{
    return m_programFolder + QStringLiteral("/Windows");
}

// Decides file by file: a folder that is already there is still walked, so a file missing deep
// inside it is added, while a file in place keeps its content.
static void copyMissing(const QString &from, const QString &to)
{
    // QFile::copy creates no folders, so the target folder has to come first.
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        const QString target = to + QLatin1Char('/') + fi.fileName();
        if (fi.isDir())
            copyMissing(fi.filePath(), target);
        else if (!QFileInfo::exists(target))
            QFile::copy(fi.filePath(), target);
    }
}

void Paths::ensureProgramFolder() const
{
    QDir().mkpath(m_programFolder);
    QDir().mkpath(windowsFolder() + QStringLiteral("/System"));
    // inProgramFolder finds a UserFiles folder already there in another case, so no second one is
    // made beside it. Without a shipped folder only the empty folders are created.
    if (QFileInfo(m_shippedDir).isDir())
        copyMissing(m_shippedDir, inProgramFolder(QStringLiteral("UserFiles")));
}

// With "help" on disk under root, "HELP\a.chm" gives root/help/a.chm. An empty relative path gives
// root itself. The result need not exist, so a caller that needs the file must check.
QString findIgnoringCase(const QString &root, const QString &relative)
{
    QString current = root;
    const QStringList parts = splitRelative(relative);
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        QString exact = current + QLatin1Char('/') + part;
        // The exact spelling is tried first: it saves listing the folder, and it decides between
        // two names that differ only in case.
        if (!QFileInfo::exists(exact)) {
            const QStringList names = QDir(current).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
            for (const QString &n : names) {
                if (n.compare(part, Qt::CaseInsensitive) == 0) {
                    exact = current + QLatin1Char('/') + n;
                    break;
                }
            }
        }
        current = exact;
    }
    return current;
}

QString Paths::inProgramFolder(const QString &relative) const
{
    return findIgnoringCase(m_programFolder, relative);
}

namespace {

// The Windows names of the user's folders, as drive C paths split into their parts.
struct NamedFolder {
    QStringList parts;
    Paths::UserFolder folder;
};

const QList<NamedFolder> &namedFolders()
{
    using F = Paths::UserFolder;
    const QString shared = QStringLiteral("Program Files/Common Files/Microsoft Shared/");
    // Longer names first, so that the stationery is not taken for the program files.
    static const QList<NamedFolder> folders = {
        {splitRelative(shared + QStringLiteral("Stationery")), F::Stationery},
        {splitRelative(shared + QStringLiteral("Themes")), F::Themes},
        {splitRelative(shared + QStringLiteral("Clipart")), F::Clipart},
        {splitRelative(QStringLiteral("Windows/My Documents")), F::Documents},
        {splitRelative(QStringLiteral("My Documents")), F::Documents},
        {splitRelative(QStringLiteral("Windows/Desktop")), F::Desktop},
        {splitRelative(QStringLiteral("Windows/Favorites")), F::Favorites},
        {splitRelative(QStringLiteral("Program Files")), F::ProgramFiles},
    };
    return folders;
}

// Compares whole parts, so "Program Files 2" does not count as "Program Files". The size check
// keeps the index within parts.
bool startsWith(const QStringList &parts, const QStringList &prefix)
{
    if (parts.size() < prefix.size())
        return false;
    for (int i = 0; i < prefix.size(); ++i)
        if (parts[i].compare(prefix[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

}  // namespace

// "c:\windows\my documents\a.doc" splits into three parts; the first two match a named folder, so
// "a.doc" is looked up under userFolder(Documents). A drive other than C gives an empty text,
// which callers must expect.
QString Paths::nativePath(const QString &windowsPath) const
{
    QString p = windowsPath;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.size() >= 2 && p[1] == QLatin1Char(':')) {
        if (p[0].toUpper() != QLatin1Char('C'))
            return QString();  // no other drive letters on this system
        // The drive's two characters are cut off, and "C:docs" is read like "C:\docs", from the
        // top of the drive.
        const QStringList parts = splitRelative(p.mid(2));
        for (const NamedFolder &named : namedFolders())
            if (startsWith(parts, named.parts))
                return findIgnoringCase(userFolder(named.folder),
                                        QStringList(parts.mid(named.parts.size())).join(QLatin1Char('/')));
        // Must follow the named folders: "Windows/Desktop" starts with the same part and would end
        // up in the wrong place.
        if (!parts.isEmpty() && parts.first().compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0)
            return findIgnoringCase(windowsFolder(), QStringList(parts.mid(1)).join(QLatin1Char('/')));
        return findIgnoringCase(m_driveC, parts.join(QLatin1Char('/')));
    }
    // A path without a drive has only its separators changed; it is neither looked up nor tied to
    // a root.
    return p;
}

QString Paths::userFolder(UserFolder folder) const
{
    using F = UserFolder;
    QStringList desktopOwn;  // the desktop's own folders, the first that exists wins
    QString ours;            // our own, under the program folder
    switch (folder) {
    case F::Documents: desktopOwn << xdg(QStandardPaths::DocumentsLocation); ours = QStringLiteral("My Documents"); break;
    case F::Pictures: desktopOwn << xdg(QStandardPaths::PicturesLocation); ours = QStringLiteral("My Pictures"); break;
    case F::Music: desktopOwn << xdg(QStandardPaths::MusicLocation); ours = QStringLiteral("My Music"); break;
    case F::Webs: desktopOwn << homeSub(QStringLiteral("public_html")); ours = QStringLiteral("My Webs"); break;
    case F::Desktop: desktopOwn << xdg(QStandardPaths::DesktopLocation); ours = QStringLiteral("Desktop"); break;
    case F::Favorites: ours = QStringLiteral("Favorites"); break;  // bookmarks are no folder here
    case F::ProgramFiles: desktopOwn << m_programsDir; ours = QStringLiteral("Program Files"); break;
    case F::Stationery: desktopOwn << xdg(QStandardPaths::TemplatesLocation); ours = QStringLiteral("Stationery"); break;
    case F::Themes:
        desktopOwn << xdg(QStandardPaths::GenericDataLocation) + QStringLiteral("/themes") << homeSub(QStringLiteral(".themes"));
        ours = QStringLiteral("Themes");
        break;
    case F::Clipart: ours = QStringLiteral("Clipart"); break;
    }
    // Themes has two candidates, tried in order; Favorites and Clipart have none and go straight
    // to our own folder. A location can be empty where the desktop names no such folder.
    for (const QString &path : desktopOwn)
        if (!path.isEmpty() && QFileInfo(path).isDir())
            return QDir::cleanPath(path);
    const QString path = m_programFolder + QLatin1Char('/') + ours;
    QDir().mkpath(path);
    return path;
}

QString Paths::programFile(const QString &name) const
{
    // Only the last element counts, so the result lies directly in the programs folder whatever
    // path was given: "C:\x\Larrow.exe" becomes "Larrow". A name that ends in a separator leaves
    // nothing and gives the empty text.
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    n = n.section(QLatin1Char('/'), -1);
    if (n.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        n.chop(4);
    if (n.isEmpty())
        return QString();
    const QString exact = m_programsDir + QLatin1Char('/') + n;
    QFileInfo fi(exact);
    if (fi.isFile() && fi.isExecutable())
        return exact;
    // Reached when the exact name is no executable file; the filter holds the match without case
    // to the same demand.
    const QStringList names = QDir(m_programsDir).entryList(QDir::Files | QDir::Executable);
    for (const QString &e : names)
        if (e.compare(n, Qt::CaseInsensitive) == 0)
            return m_programsDir + QLatin1Char('/') + e;
    return QString();
}

// Unlike userFolder, this never falls back to a folder of our own: a path that is not there gives
// Missing. Virtual and Missing both carry an empty path, so callers must look at kind first.
Paths::SpecialFolder Paths::specialFolder(int csidl) const
{
    using K = SpecialFolder::Kind;
    const SpecialFolder virt{K::Virtual, QString()};
    const SpecialFolder missing{};
    // A real folder that is not on disk does not exist on this system either.
    auto real = [&](const QString &p) {
        return QFileInfo(p).isDir() ? SpecialFolder{K::Real, QDir::cleanPath(p)} : missing;
    };
    const QString apps = xdg(QStandardPaths::ApplicationsLocation);
    const QString data = xdg(QStandardPaths::GenericDataLocation);
    switch (csidl) {
    case 0: case 16: return real(xdg(QStandardPaths::DesktopLocation));
    case 1: case 3: case 4: case 6: case 8: case 17: case 18: case 27: return virt;
    case 2: case 11: return real(apps);
    case 5: return real(xdg(QStandardPaths::DocumentsLocation));
    case 7: return real(xdg(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart"));
    case 10: return real(data + QStringLiteral("/Trash/files"));
    case 20: return real(data + QStringLiteral("/fonts"));
    case 21: return real(homeSub(QStringLiteral("Templates")));
    case 22: case 23: return real(QStringLiteral("/usr/share/applications"));
    case 24: return real(QStringLiteral("/etc/xdg/autostart"));
    case 26: return real(data);
    case 32: return real(xdg(QStandardPaths::GenericCacheLocation));
    default: return missing;  // Send To, cookies, history and the like have no counterpart here
    }
}

QStringList Paths::personalFolders() const
{
    // Folders are compared by canonical path, which resolves links, so a link to the home folder
    // is recognised as home too.
    const QString home = QFileInfo(QDir::homePath()).canonicalFilePath();
    QStringList folders;
    QStringList seen;
    for (const auto location : {QStandardPaths::DocumentsLocation, QStandardPaths::PicturesLocation,
                                QStandardPaths::MusicLocation, QStandardPaths::MoviesLocation,
                                QStandardPaths::DownloadLocation}) {
        const QString folder = xdg(location);
        const QString canonical = folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
        // canonicalFilePath is empty for a folder that does not exist. If documents and pictures
        // both lead to one folder, the second is skipped here.
        if (canonical.isEmpty() || canonical == home || seen.contains(canonical) || !QFileInfo(canonical).isDir())
            continue;
        seen << canonical;
        // Returned under the name the desktop gives it, with links left unresolved; the canonical
        // form serves for comparing only.
        folders << QDir::cleanPath(folder);
    }
    return folders;
}

}  // namespace platform
