/*
 * Offers a program for certain file types by writing a desktop entry and naming it in the user's
 * mimeapps.list. RealAssociations::addVerb builds and writes the entry first, then passes the
 * list's text through withAddedAssociations and writes it back, so a failed first write never
 * leaves the list naming an entry that was not written. The functions that build text touch no
 * files. Both writes go through writeIfChanged, which leaves a file alone when its content is
 * already right.
 */
#include "Associations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {

namespace {

// A value of a desktop entry: a backslash is written twice.
QString entryValue(const QString &text)
{
    QString v = text;
    // Backslashes go first; done later, this would double the ones that the replacements below put
    // in.
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    v.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    v.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    v.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return v;
}

// True means the file now holds the content, whether or not it had to be written. QSaveFile
// replaces the old file only in commit, so a failure leaves that one whole.
bool writeIfChanged(const QString &path, const QByteArray &content)
{
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == content)
        return true;
    old.close();
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result of write needs no check here, because commit fails after a write error.
    file.write(content);
    return file.commit();
}

}  // namespace

QString execArgument(const QString &program)
{
    // Reserved characters need the argument quoted; inside quotes ", `, $ and \ are
    // escaped with a backslash. A percent sign is written twice in any case.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty path is quoted as well, so that it still stands as an argument.
    bool quote = program.isEmpty();
    for (const QChar c : program)
        quote = quote || reserved.contains(c);
    QString arg;
    for (const QChar c : program) {
        if (c == QLatin1Char('%'))
            arg += QLatin1String("%%");
        else if (quote && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')))
            arg += QLatin1Char('\\') + c;
        else
            arg += c;
    }
    return quote ? QLatin1Char('"') + arg + QLatin1Char('"') : arg;
}

QString desktopEntryText(const Verb &verb)
{
    QString text = QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=") + entryValue(verb.name) + QLatin1Char('\n');
    // Two layers of escaping apply in this order: a $ in the path becomes \$ for the Exec rules,
    // then \\$ as an entry value. The %f stays outside the quotes, where it is still a field code.
    text += QStringLiteral("Exec=") + entryValue(execArgument(verb.program) + QStringLiteral(" %f")) + QLatin1Char('\n');
    // Offered only while the program is there.
    text += QStringLiteral("TryExec=") + entryValue(verb.program) + QLatin1Char('\n');
    text += QStringLiteral("MimeType=") + verb.mimeTypes.join(QLatin1Char(';')) + QStringLiteral(";\n");
    text += QStringLiteral("NoDisplay=true\n");
    text += QStringLiteral("Terminal=false\n");
    return text;
}

QString withAddedAssociations(const QString &mimeApps, const QString &desktopFile, const QStringList &mimeTypes)
{
    const QString header = QStringLiteral("[Added Associations]");
    QStringList lines = mimeApps.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // With several such headers the last one is used, since the loop runs on to the end.
    int start = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed() == header)
            start = i;
    if (start < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << header;
        start = int(lines.size()) - 1;
    }
    // The section is the lines after start and before end, which is the next header or the end of
    // the text.
    int end = start + 1;
    while (end < lines.size() && !lines[end].trimmed().startsWith(QLatin1Char('[')))
        ++end;
    for (const QString &type : mimeTypes) {
        bool found = false;
        for (int i = start + 1; i < end; ++i) {
            const QString line = lines[i].trimmed();
            if (!line.startsWith(type + QLatin1Char('=')))
                continue;
            found = true;
            QStringList apps = line.mid(type.size() + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
            // Appending turns "image/png=a.desktop;" into "image/png=a.desktop;b.desktop;". A line
            // that names the entry already is not rewritten.
            if (!apps.contains(desktopFile)) {
                apps << desktopFile;
                lines[i] = type + QLatin1Char('=') + apps.join(QLatin1Char(';')) + QLatin1Char(';');
            }
            break;
        }
        if (!found) {
            // After the section's last entry, before any blank lines that close it.
            int at = end;
            while (at > start + 1 && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, type + QLatin1Char('=') + desktopFile + QLatin1Char(';'));
            // The section has grown by a line, so end moves too; otherwise the next type's search
            // would miss the last line.
            ++end;
        }
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

RealAssociations::RealAssociations(QString applicationsFolder, QString mimeAppsList)
    : m_applications(std::move(applicationsFolder))
    , m_mimeApps(std::move(mimeAppsList))
{
}

bool RealAssociations::addVerb(const Verb &verb)
{
    const QString desktopFile = verb.id + QStringLiteral(".desktop");
    if (!writeIfChanged(m_applications + QLatin1Char('/') + desktopFile, desktopEntryText(verb).toUtf8()))
        return false;
    // A list that does not exist yet counts as empty text, and the result is then just the new
    // section.
    QString list;
    QFile existing(m_mimeApps);
    if (existing.open(QIODevice::ReadOnly))
        list = QString::fromUtf8(existing.readAll());
    existing.close();
    return writeIfChanged(m_mimeApps, withAddedAssociations(list, desktopFile, verb.mimeTypes).toUtf8());
}

}  // namespace platform
