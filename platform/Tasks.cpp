#include "Tasks.h"

#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

namespace platform {

namespace {

// A logical line of the calendar: its name (upper case), its value as written, and
// the physical lines it came from, so that what we do not change is written back as
// it was.
struct Line {
    QString name;
    QString value;
    QByteArray raw;
    bool content = false;  // a property: a name, then a value after a ':'
};

QList<Line> logicalLines(const QByteArray &data)
{
    // Physical lines first, a folded line's continuations (a leading blank or tab)
    // joined to it.
    QList<QByteArray> raws;
    for (QByteArray p : data.split('\n')) {
        if (p.endsWith('\r'))
            p.chop(1);
        if ((p.startsWith(' ') || p.startsWith('\t')) && !raws.isEmpty())
            raws.last() += "\r\n" + p;
        else if (!p.isEmpty())
            raws << p;
    }
    QList<Line> lines;
    for (const QByteArray &raw : raws) {
        QByteArray unfolded;
        const QList<QByteArray> parts = raw.split('\n');
        for (int i = 0; i < parts.size(); ++i) {
            QByteArray part = parts[i];
            if (part.endsWith('\r'))
                part.chop(1);
            unfolded += i == 0 ? part : part.mid(1);
        }
        // The name ends at the first ';' or ':'; the value starts after the first ':'
        // that is not inside a quoted parameter.
        const QString text = QString::fromUtf8(unfolded);
        int nameEnd = 0;
        while (nameEnd < text.size() && text[nameEnd] != QLatin1Char(';') && text[nameEnd] != QLatin1Char(':'))
            ++nameEnd;
        Line line;
        line.raw = raw;
        line.name = text.left(nameEnd).trimmed().toUpper();
        bool quoted = false;
        for (int i = nameEnd; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('"')) {
                quoted = !quoted;
            } else if (text[i] == QLatin1Char(':') && !quoted) {
                line.value = text.mid(i + 1);
                line.content = !line.name.isEmpty();
                break;
            }
        }
        for (const QChar c : std::as_const(line.name))
            if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-'))
                line.content = false;
        lines << line;
    }
    return lines;
}

QString unescape(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar n = value[++i];
            out += (n == QLatin1Char('n') || n == QLatin1Char('N')) ? QChar(QLatin1Char('\n')) : n;
        } else {
            out += c;
        }
    }
    return out;
}

// Text escaped for a property value; commas stay as they are where the value is a
// list (CATEGORIES).
QString escape(const QString &value, bool list)
{
    QString out;
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char(';'))
            out += QStringLiteral("\\;");
        else if (c == QLatin1Char(',') && !list)
            out += QStringLiteral("\\,");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c != QLatin1Char('\r'))
            out += c;
    }
    return out;
}

// A content line folded at 75 octets, never inside a UTF-8 sequence.
QByteArray folded(const QString &line)
{
    const QByteArray utf8 = line.toUtf8();
    QByteArray out;
    int start = 0;
    int limit = 75;
    while (utf8.size() - start > limit) {
        int cut = start + limit;
        while (cut > start && (quint8(utf8[cut]) & 0xC0) == 0x80)
            --cut;
        out += utf8.mid(start, cut - start) + "\r\n ";
        start = cut;
        limit = 74;  // the leading blank counts
    }
    out += utf8.mid(start) + "\r\n";
    return out;
}

TaskItem taskFrom(const QList<Line> &lines, int begin, int end)
{
    TaskItem task;
    for (int i = begin + 1; i < end; ++i) {
        const Line &l = lines[i];
        if (l.name == QLatin1String("X-OLVANE-MILEAGE"))
            task.mileage = unescape(l.value);
        else if (l.name == QLatin1String("SUMMARY"))
            task.subject = unescape(l.value);
        else if (l.name == QLatin1String("CATEGORIES"))
            task.categories = unescape(l.value);
        else if (l.name == QLatin1String("PRIORITY"))
            task.priority = l.value.trimmed();
        else if (l.name == QLatin1String("STATUS"))
            task.complete = l.value.trimmed().compare(QLatin1String("COMPLETED"), Qt::CaseInsensitive) == 0;
        else if (l.name == QLatin1String("DUE"))
            task.dueDate = QDate::fromString(l.value.trimmed().left(8), QStringLiteral("yyyyMMdd"));
    }
    return task;
}

// The begin and end line of every VTODO.
QList<QPair<int, int>> todoBlocks(const QList<Line> &lines)
{
    QList<QPair<int, int>> blocks;
    int begin = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].name == QLatin1String("BEGIN") && lines[i].value.trimmed().compare(QLatin1String("VTODO"), Qt::CaseInsensitive) == 0)
            begin = i;
        else if (begin >= 0 && lines[i].name == QLatin1String("END")
                 && lines[i].value.trimmed().compare(QLatin1String("VTODO"), Qt::CaseInsensitive) == 0) {
            blocks << qMakePair(begin, i);
            begin = -1;
        }
    }
    return blocks;
}

int calendarEnd(const QList<Line> &lines)
{
    for (int i = int(lines.size()) - 1; i >= 0; --i)
        if (lines[i].name == QLatin1String("END")
            && lines[i].value.trimmed().compare(QLatin1String("VCALENDAR"), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool isComponentLine(const Line &line, const char *name)
{
    return line.name == QLatin1String(name);
}

// Whether the lines make whole calendars: properties only, every component ended by an
// END of its own name, and nothing outside a VCALENDAR. A list that is not whole is not
// ours to rewrite: what we cannot read we could not write back as it was.
bool isWhole(const QList<Line> &lines)
{
    QStringList open;
    bool calendar = false;
    for (const Line &line : lines) {
        if (!line.content)
            return false;
        const QString component = line.value.trimmed().toUpper();
        if (isComponentLine(line, "BEGIN")) {
            if (open.isEmpty() && component != QLatin1String("VCALENDAR"))
                return false;
            open << component;
            calendar = true;
        } else if (isComponentLine(line, "END")) {
            if (open.isEmpty() || open.last() != component)
                return false;
            open.removeLast();
        } else if (open.isEmpty()) {
            return false;
        }
    }
    return calendar && open.isEmpty();
}

QString besideFile(const QString &file, int n)
{
    const QFileInfo info(file);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(" (%1)").arg(n) + suffix);
}

}  // namespace

QList<TaskItem> parseTasks(const QByteArray &calendar)
{
    const QList<Line> lines = logicalLines(calendar);
    QList<TaskItem> tasks;
    for (const auto &[begin, end] : todoBlocks(lines))
        tasks << taskFrom(lines, begin, end);
    return tasks;
}

QByteArray taskEntry(const TaskItem &task, const QString &uid, const QDateTime &stamp)
{
    QByteArray out = folded(QStringLiteral("BEGIN:VTODO"));
    out += folded(QStringLiteral("UID:") + escape(uid, false));
    out += folded(QStringLiteral("DTSTAMP:") + stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")));
    out += folded(QStringLiteral("SUMMARY:") + escape(task.subject, false));
    if (!task.categories.isEmpty())
        out += folded(QStringLiteral("CATEGORIES:") + escape(task.categories, true));
    bool numeric = false;
    const int priority = task.priority.trimmed().toInt(&numeric);
    if (numeric && priority >= 0 && priority <= 9)
        out += folded(QStringLiteral("PRIORITY:%1").arg(priority));
    if (task.dueDate.isValid())
        out += folded(QStringLiteral("DUE;VALUE=DATE:") + task.dueDate.toString(QStringLiteral("yyyyMMdd")));
    out += folded(QStringLiteral("STATUS:") + (task.complete ? QStringLiteral("COMPLETED") : QStringLiteral("NEEDS-ACTION")));
    out += folded(QStringLiteral("X-OLVANE-MILEAGE:") + escape(task.mileage, false));
    out += folded(QStringLiteral("END:VTODO"));
    return out;
}

RealTasks::RealTasks(QString file)
    : m_file(std::move(file))
{
}

QString RealTasks::defaultFile(const Paths &paths)
{
    return paths.nativePath(QStringLiteral("C:\\OVUserFiles\\Tasks.ics"));
}

RealTasks::Target RealTasks::target() const
{
    for (int n = 1; n <= 99; ++n) {
        Target t;
        t.file = n == 1 ? m_file : besideFile(m_file, n);
        if (!QFileInfo::exists(t.file))
            return t;
        QFile f(t.file);
        if (f.open(QIODevice::ReadOnly)) {
            t.data = f.readAll();
            // An empty file holds nothing to keep.
            if (t.data.trimmed().isEmpty()) {
                t.data.clear();
                return t;
            }
            if (isWhole(logicalLines(t.data))) {
                t.found = true;
                return t;
            }
        }
    }
    return {};
}

QList<TaskItem> RealTasks::tasks() const
{
    const Target t = target();
    return t.found ? parseTasks(t.data) : QList<TaskItem>{};
}

TaskWrite RealTasks::add(const QList<TaskItem> &tasks)
{
    return write(tasks, false);
}

TaskWrite RealTasks::addOrReplace(const TaskItem &task)
{
    return write({task}, true);
}

TaskWrite RealTasks::write(const QList<TaskItem> &tasks, bool replace)
{
    TaskWrite result;
    const Target t = target();
    if (t.file.isEmpty())
        return result;
    result.file = t.file;
    if (t.file != m_file)
        result.setAside = m_file;

    QList<Line> lines = logicalLines(t.data);
    if (!t.found) {
        lines.clear();
        for (const char *l : {"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Olvane//Diary//EN", "END:VCALENDAR"})
            lines << logicalLines(QByteArray(l)).first();
    }
    const int end = calendarEnd(lines);
    const QDateTime stamp = QDateTime::currentDateTimeUtc();

    int from = end;
    int to = end;  // lines [from, to) are replaced by the entries
    QString uid;
    if (replace && tasks.size() == 1) {
        for (const auto &[begin, last] : todoBlocks(lines)) {
            if (taskFrom(lines, begin, last).mileage != tasks.first().mileage)
                continue;
            for (int i = begin + 1; i < last; ++i)
                if (lines[i].name == QLatin1String("UID"))
                    uid = unescape(lines[i].value);
            from = begin;
            to = last + 1;
            break;
        }
    }
    QByteArray out;
    out.reserve(t.data.size() + tasks.size() * 320);
    for (int i = 0; i < from; ++i)
        out += lines[i].raw + "\r\n";
    for (const TaskItem &task : tasks)
        out += taskEntry(task, uid.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@olvane") : uid,
                         stamp);
    for (int i = to; i < lines.size(); ++i)
        out += lines[i].raw + "\r\n";

    QDir().mkpath(QFileInfo(t.file).absolutePath());
    QSaveFile f(t.file);
    if (!f.open(QIODevice::WriteOnly))
        return result;
    f.write(out);
    result.ok = f.commit();
    return result;
}

}  // namespace platform
