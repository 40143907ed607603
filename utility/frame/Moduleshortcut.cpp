/*
 * Turns Windows-style program groups and shortcuts into folders and ".desktop" launchers.
 * CreateShortcut first has PrepareProgramGroup check and create the group, then
 * CreateShellShortcut resolves the target, builds the entry with LauncherFor and writes it as
 * text. groupFolder maps a group name to its folder for both steps, so that group and shortcut end
 * up in the same place. Failures surface as message boxes, since CreateShortcut itself returns
 * nothing.
 */
#include "Moduleshortcut.h"

#include "platform/CommandMap.h"
#include "platform/KeptFiles.h"
#include "platform/Services.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace utility {

namespace {

using Prompts = platform::Prompts;

const QString kShellGroupForbidden = QStringLiteral("\\/:*?\"<>|");
const QString kProgramManagerGroupForbidden = QStringLiteral("\"][,)(");
// Characters that make an Exec argument need quotes, control characters aside.
const QString kExecReserved = QStringLiteral(" \"'\\><~|&;$*?#()`");

void complain(const QString &text, const QString &title, Prompts::Icon icon)
{
    platform::services().prompts().message({text, title, icon, Prompts::Buttons::OK, 0});
}

// Trims blanks only, as the group and caption rules mean it.
QString trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// True as soon as one character of the text is in the set, so an empty text holds none.
bool holdsAny(const QString &text, const QString &characters)
{
    for (const QChar c : text)
        if (characters.contains(c))
            return true;
    return false;
}

bool holdsControl(const QString &text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

// One element of a path that stays where it is put.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !holdsControl(name);
}

// A special folder, created where the desktop has not made it yet.
QString placeFolder(int csidl, QStandardPaths::StandardLocation location)
{
    // The platform's folder is used when it is a real one, otherwise Qt's standard location. An
    // empty result means that there is no such place or that it could not be created.
    const auto folder = platform::services().paths().specialFolder(csidl);
    const QString path = folder.kind == platform::Paths::SpecialFolder::Real
                             ? folder.path
                             : QStandardPaths::writableLocation(location);
    return !path.isEmpty() && QDir().mkpath(path) ? path : QString();
}

// Where a group's shortcuts go: the desktop, the top of the applications menu, or one
// folder directly under it. Empty when the group cannot be a folder there.
QString groupFolder(const QString &group)
{
    // The two special places are tested before isPlainName, which would reject both. "Tools"
    // becomes the folder "Tools" under the menu, while "A/B" gives an empty string.
    if (IsDesktopGroup(group))
        return placeFolder(16, QStandardPaths::DesktopLocation);
    const QString menu = placeFolder(2, QStandardPaths::ApplicationsLocation);
    if (menu.isEmpty())
        return QString();
    if (group == QLatin1String(".."))
        return menu;
    return isPlainName(group) ? menu + QLatin1Char('/') + group : QString();
}

// A target given as a Windows path ("C:\...") is looked up on this system.
QString nativeTarget(const QString &target)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    const QString path = drive.match(target).hasMatch() ? platform::services().paths().nativePath(target) : target;
    // A relative target is resolved against the current folder, because the launcher needs a path
    // that holds wherever it is started from.
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// QSaveFile writes to a temporary file and replaces the launcher only on commit, so a failed write
// leaves an older launcher as it was. Write errors also show up at the commit, which is why the
// result of write is not tested.
bool writeLauncher(const QString &path, const DesktopEntry &entry)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(DesktopEntryText(entry).toUtf8());
    if (!file.commit())
        return false;
    // Desktops run only launchers that are marked executable.
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                           | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

// A string value of a desktop entry: backslash and line breaks escaped, a leading
// blank kept.
QString escapeValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else if (c == QLatin1Char(' ') && i == 0)
            out += QStringLiteral("\\s");
        else
            out += c;
    }
    return out;
}

}  // namespace

void CreateShortcut(const QString &group, const QString &caption, const QString &target, const QString &arguments)
{
    // PrepareProgramGroup has done the complaining where there is something to say, so a refusal
    // simply ends here.
    if (!PrepareProgramGroup(group))
        return;
    CreateShellShortcut(target, group, arguments, caption);
}

bool PrepareProgramGroup(const QString &group)
{
    // Tested before the name rules, because the desktop's group name contains backslashes, which
    // the shell rule forbids.
    if (IsExistingPlace(group))
        return true;
    const bool valid = HasExplorerShell() ? IsValidShellGroupName(group) : IsValidProgramManagerGroupName(group);
    if (!valid) {
        complain(QStringLiteral("Error: Could not validate the Program Group name!"), QStringLiteral("Error"),
                 Prompts::Icon::Question);
        return false;
    }
    return CreateProgramGroup(group);
}

bool CreateProgramGroup(const QString &group)
{
    return CreateShellGroup(group);
}

bool CreateShellGroup(const QString &group)
{
    QString g = group;
    QuotesToApostrophes(g);
    // An empty name passes both name rules and is turned down here without a message.
    if (g.isEmpty())
        return false;
    const QString folder = groupFolder(g);
    const bool made = !folder.isEmpty() && QDir().mkpath(folder);
    if (!made)
        complain(QStringLiteral("Create Start Menu Group Failed!"), QStringLiteral("Ouch!"), Prompts::Icon::Exclamation);
    return made;
}

void CreateShellShortcut(const QString &target, const QString &group, const QString &arguments,
                         const QString &caption)
{
    const QString name = UnquoteText(caption);
    const QString path = nativeTarget(UnquoteText(target));
    const auto fileName = LauncherFileName(name);
    const QString folder = groupFolder(group);
    const QFileInfo targetInfo(path);
    // The conditions run from left to right and stop at the first failure: the file name is
    // dereferenced only once it is known to exist, and nothing is created on disk before name,
    // target and folder are settled. Whichever step fails, one message follows.
    const bool made = fileName && !path.isEmpty() && !folder.isEmpty() && QDir().mkpath(folder)
                      && writeLauncher(folder + QLatin1Char('/') + *fileName,
                                       LauncherFor(name, path, targetInfo.isFile() && targetInfo.isExecutable(),
                                                   arguments));
    if (!made)
        complain(QStringLiteral("Create Shortcut Failed!"), QStringLiteral("Ouch!"), Prompts::Icon::Exclamation);
}

bool IsValidShellGroupName(const QString &name)
{
    return IsPathLengthValid(name) && !holdsAny(name, kShellGroupForbidden);
}

bool IsValidProgramManagerGroupName(const QString &name)
{
    return name.size() <= 30 && !holdsAny(name, kProgramManagerGroupForbidden);
}

// 259 characters pass, 260 do not.
bool IsPathLengthValid(const QString &text)
{
    return text.size() < 260;
}

// Trims blanks and then removes one surrounding pair of quotes, keeping any blanks inside them.
// The length test matters for a lone quote, which would otherwise count as both the opening and
// the closing one.
QString UnquoteText(const QString &text)
{
    const QString t = trimBlanks(text);
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        return t.mid(1, t.size() - 2);
    return t;
}

void QuotesToApostrophes(QString &text)
{
    text.replace(QLatin1Char('"'), QLatin1Char('\''));
}

// Blanks around the name and its case do not matter here, whereas IsExistingPlace accepts ".."
// only when it is exact.
bool IsDesktopGroup(const QString &group)
{
    return trimBlanks(group).toUpper() == QLatin1String("..\\..\\DESKTOP");
}

bool IsExistingPlace(const QString &group)
{
    return group == QLatin1String("..") || IsDesktopGroup(group);
}

// Separators are refused because the caption becomes a file name and must not lead into another
// folder. "Notes" gives "Notes.desktop".
std::optional<QString> LauncherFileName(const QString &caption)
{
    if (caption.isEmpty() || caption.contains(QLatin1Char('/')) || caption.contains(QLatin1Char('\\'))
        || holdsControl(caption))
        return std::nullopt;
    return caption + QStringLiteral(".desktop");
}

// Percent signs are doubled because a single one starts a field code in an Exec line. "50% off"
// holds a blank and becomes "50%% off" inside quotes; an empty argument becomes a pair of quotes,
// so that it still counts as an argument.
QString ExecArgument(const QString &argument)
{
    QString a = argument;
    a.replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (!a.isEmpty() && !holdsAny(a, kExecReserved) && !holdsControl(a))
        return a;
    QString quoted(QLatin1Char('"'));
    for (const QChar c : a) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

// Exec is escaped twice, first for each argument and then as a string value, since a reader undoes
// the two in reverse order. One backslash in an argument thus becomes two and then four. The three
// values go into a single arg call, so a "%2" inside a caption is not taken for a placeholder.
QString DesktopEntryText(const DesktopEntry &entry)
{
    QStringList exec;
    for (const QString &argument : entry.command)
        exec << ExecArgument(argument);
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Exec=%2\n"
                          "Icon=%3\n"
                          "Terminal=false\n")
        .arg(escapeValue(entry.name), escapeValue(exec.join(QLatin1Char(' '))), escapeValue(entry.icon));
}

// An executable file is started directly, with its arguments split so that each is quoted on its
// own. Any other target, such as a document or a folder, is handed to xdg-open without the
// arguments and gets the icon of its file type.
DesktopEntry LauncherFor(const QString &caption, const QString &target, bool isProgram, const QString &arguments)
{
    if (isProgram)
        return {caption, QStringList{target} + platform::splitCommandLine(arguments),
                QStringLiteral("application-x-executable")};
    return {caption, {QStringLiteral("xdg-open"), target}, platform::mimeTypeOf(QFileInfo(target), QMimeDatabase()).genericIconName()};
}

}  // namespace utility
