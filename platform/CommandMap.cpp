/*
 * Finds this desktop's counterpart of a Windows command in a map read from text. CommandMap::parse
 * fills one table for programs and one for rundll32 calls, with lower-case keys; resolve brings a
 * command into the same form, looks it up and hands the candidates to firstAvailable. That method
 * orders them by desktop, cuts each with splitCommandLine and asks the caller's finder for its
 * program. Keys must be normalised alike when stored and when looked up, or nothing matches.
 */
#include "CommandMap.h"

#include <QFile>
#include <QRegularExpression>

namespace platform {

QStringList splitCommandLine(const QString &commandLine)
{
    QStringList args;
    QString current;
    bool inQuotes = false;
    // Kept apart from current so that an empty pair of quotes still gives an argument: a "" b
    // yields three, the middle one empty.
    bool haveArg = false;
    for (int i = 0; i < commandLine.size(); ++i) {
        const QChar c = commandLine[i];
        if (c == QLatin1Char('"')) {
            // Inside quotes a pair stands for one quote and does not close them: "say ""hi"""
            // becomes say "hi". An unclosed quote runs to the end of the text.
            if (inQuotes && i + 1 < commandLine.size() && commandLine[i + 1] == QLatin1Char('"')) {
                current += c;
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
            haveArg = true;
        } else if (!inQuotes && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            if (haveArg)
                args << current;
            current.clear();
            haveArg = false;
        } else {
            current += c;
            haveArg = true;
        }
    }
    if (haveArg)
        args << current;
    return args;
}

static QString normaliseKey(QString key)
{
    key = key.simplified().toLower();
    return key;
}

CommandMap CommandMap::parse(const QString &text)
{
    CommandMap map;
    // Points at the table being filled; null before the first header and under an unknown one, so
    // entries there are skipped.
    QHash<QString, QStringList> *section = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const QString name = line.mid(1, line.indexOf(QLatin1Char(']')) - 1).trimmed().toLower();
            section = name == QLatin1String("programs") ? &map.m_programs
                    : name == QLatin1String("rundll32") ? &map.m_rundll
                                                        : nullptr;
            continue;
        }
        // The key may hold '=' only after its last " = ", so split on the last one.
        const int eq = line.lastIndexOf(QLatin1String(" = "));
        if (!section || eq < 0)
            continue;
        QStringList candidates;
        for (const QString &c : line.mid(eq + 3).split(QLatin1Char('|'))) {
            if (!c.trimmed().isEmpty())
                candidates << c.trimmed();
        }
        // A repeated key replaces the earlier entry. A key without candidates is stored too, and
        // then resolves to nothing.
        section->insert(normaliseKey(line.left(eq)), candidates);
    }
    return map;
}

// A file that cannot be opened gives an empty map, which resolves no command.
CommandMap CommandMap::load(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return CommandMap();
    return parse(QString::fromUtf8(f.readAll()));
}

namespace {

// A candidate's desktops ("KDE: systemsettings" -> {"KDE"}) and its command; no desktops
// for a candidate meant for any desktop.
std::pair<QStringList, QString> splitDesktops(const QString &candidate)
{
    // A blank must follow the colon, so "KDE, GNOME: tool -x" has two desktops while "C:/tool" is
    // taken whole as a command.
    static const QRegularExpression tagged(QStringLiteral("^([A-Za-z0-9_-]+(?:\\s*,\\s*[A-Za-z0-9_-]+)*)\\s*:\\s+(.*)$"));
    const auto m = tagged.match(candidate);
    if (!m.hasMatch())
        return {QStringList(), candidate};
    QStringList desktops;
    for (const QString &d : m.captured(1).split(QLatin1Char(',')))
        desktops << d.trimmed();
    return {desktops, m.captured(2)};
}

bool runsOn(const QStringList &candidateDesktops, const QStringList &desktops)
{
    for (const QString &d : candidateDesktops)
        if (desktops.contains(d, Qt::CaseInsensitive))
            return true;
    return false;
}

}  // namespace

std::optional<Launch> CommandMap::firstAvailable(const QStringList &candidates, const QStringList &extraArgs,
                                                 const Finder &find, const QStringList &desktops) const
{
    // The running desktop's own candidates first, then those for any desktop.
    QStringList ordered;
    // Candidates tagged for other desktops drop out; the rest keep the map's order within their
    // group. On KDE, "a | GNOME: b | KDE: c" is tried as c, then a.
    QStringList anyDesktop;
    for (const QString &candidate : candidates) {
        const auto [tags, command] = splitDesktops(candidate);
        if (tags.isEmpty())
            anyDesktop << command;
        else if (runsOn(tags, desktops))
            ordered << command;
    }
    ordered << anyDesktop;
    for (const QString &candidate : ordered) {
        QStringList parts = splitCommandLine(candidate);
        if (parts.isEmpty())
            continue;
        const QString found = find(parts.first());
        if (found.isEmpty())
            continue;
        // The finder's answer replaces the program's name; the candidate's own arguments stay in
        // front of the extra ones.
        parts.removeFirst();
        return Launch{found, parts + extraArgs};
    }
    return std::nullopt;
}

std::optional<Launch> CommandMap::resolve(const QStringList &windowsCommand, const Finder &find,
                                          const QStringList &desktops) const
{
    if (windowsCommand.isEmpty())
        return std::nullopt;
    QString program = windowsCommand.first();
    program.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Cuts the folder and the case away: "C:\Windows\Control.Exe" is looked up as "control.exe".
    program = program.section(QLatin1Char('/'), -1).toLower();
    const QStringList rest = windowsCommand.mid(1);

    if (program == QLatin1String("rundll32.exe") || program == QLatin1String("rundll32")) {
        const auto it = m_rundll.constFind(normaliseKey(rest.join(QLatin1Char(' '))));
        if (it == m_rundll.constEnd())
            return std::nullopt;
        // The arguments are already part of the key, so none are passed on.
        return firstAvailable(*it, {}, find, desktops);
    }
    // A key with arguments ("shutdown.exe -r") is more specific than the bare program.
    if (!rest.isEmpty()) {
        const auto whole = m_programs.constFind(normaliseKey(program + QLatin1Char(' ') + rest.join(QLatin1Char(' '))));
        // Once the whole command is a key, its answer is final: if none of its candidates is
        // found, the bare program's entry is not tried.
        if (whole != m_programs.constEnd())
            return firstAvailable(*whole, {}, find, desktops);
    }
    const auto it = m_programs.constFind(program);
    if (it == m_programs.constEnd())
        return std::nullopt;
    // Only here do the command's arguments travel on: with "notepad.exe = editor -n", the command
    // notepad.exe a.txt gives editor the arguments -n and a.txt.
    return firstAvailable(*it, rest, find, desktops);
}

}  // namespace platform
