#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Shortcuts to a file in a program group of the applications menu or on the desktop.
// A shortcut is a freedesktop launcher (a .desktop file); a program group is a folder
// under the user's applications folder. Group "..\..\Desktop" (any case, blanks around
// it ignored) puts the shortcut on the desktop, ".." at the top of the menu.
namespace utility {

// Makes the group when it is needed and puts the shortcut into it. Every failure is
// reported to the user; nothing is made outside the group's folder.
void CreateShortcut(const QString &group, const QString &caption, const QString &target, const QString &arguments);

// True when the shortcut may be made: the group names a place that exists already, or
// a valid group whose folder is there now.
bool PrepareProgramGroup(const QString &group);
bool CreateProgramGroup(const QString &group);
// Creates the group's folder; an empty name fails without a message.
bool CreateShellGroup(const QString &group);
void CreateShellShortcut(const QString &target, const QString &group, const QString &arguments,
                         const QString &caption);

// Launchers are all this system has; there is no Program Manager to ask.
constexpr bool HasExplorerShell() { return true; }

// Shorter than 260 characters and free of \ / : * ? " < > |
bool IsValidShellGroupName(const QString &name);
// At most 30 characters and free of " ] [ , ) (
bool IsValidProgramManagerGroupName(const QString &name);
bool IsPathLengthValid(const QString &text);

// The text without surrounding blanks and without one pair of enclosing double quotes.
QString UnquoteText(const QString &text);
void QuotesToApostrophes(QString &text);

// ".." or "..\..\Desktop": places that exist already and are not checked as names.
bool IsExistingPlace(const QString &group);
bool IsDesktopGroup(const QString &group);

// The launcher's file name for a caption; nothing for a caption that is empty or holds
// a separator or a control character, so that it can never leave its folder.
std::optional<QString> LauncherFileName(const QString &caption);

// One argument of a launcher's Exec line, quoted and escaped by the freedesktop
// launcher rules ('%' doubled; quoted when it holds a reserved character).
QString ExecArgument(const QString &argument);

// What a launcher holds: the shown name, the command (program first) and an icon.
struct DesktopEntry {
    QString name;
    QStringList command;
    QString icon;
};
// The text of a .desktop file, every value escaped.
QString DesktopEntryText(const DesktopEntry &entry);

// The launcher for a target: a program starts with its arguments (a Windows-style
// argument text); a document or folder is opened by the desktop's own choice of program,
// which takes the target alone. The icon is the program icon or the document's type icon.
DesktopEntry LauncherFor(const QString &caption, const QString &target, bool isProgram, const QString &arguments);

}  // namespace utility
