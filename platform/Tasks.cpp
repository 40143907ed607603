#include "Tasks.h"

#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>
#include <cstring>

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

QString besideFile(const QString &file, int n)
{
    const QFileInfo info(file);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(" (%1)").arg(n) + suffix);
}

// The physical lines of data[begin, end): each without its line end, empty ones passed.
// tidy, where given, turns false at a line that does not end in CR LF or is empty: the
// lines are not as the list keeps them.
template <typename F>
void forEachPhysicalLine(const QByteArray &data, qsizetype begin, qsizetype end, F f, bool *tidy = nullptr)
{
    qsizetype pos = begin;
    while (pos < end) {
        qsizetype eol = data.indexOf('\n', pos);
        if (eol < 0 || eol > end)
            eol = end;
        qsizetype lineEnd = eol;
        if (lineEnd > pos && data[lineEnd - 1] == '\r')
            --lineEnd;
        if (tidy && (lineEnd == pos || lineEnd == eol || eol == end))
            *tidy = false;
        if (lineEnd > pos)
            f(pos, lineEnd);
        pos = eol + 1;
    }
}

// A logical line read in place: the span of its physical lines (a folded line's
// continuations begin with a blank or tab) from the start of the first to the end of
// the last.
struct Span {
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype firstEnd = 0;  // the end of its first physical line
};

// Calls f for each logical line of the data, in order, without copying it.
template <typename F>
void forEachLogicalLine(const QByteArray &data, F f, bool *tidy)
{
    Span current;
    bool open = false;
    forEachPhysicalLine(
        data, 0, data.size(), [&](qsizetype begin, qsizetype end) {
        const char first = data[begin];
        if ((first == ' ' || first == '\t') && open) {
            current.end = end;
            return;
        }
        if (open)
            f(current);
        current = Span{begin, end, end};
        open = true;
        },
        tidy);
    if (open)
        f(current);
}

// The logical line unfolded: its physical lines joined, each continuation's leading
// blank dropped.
QByteArray unfolded(const QByteArray &data, const Span &span)
{
    QByteArray out;
    bool first = true;
    forEachPhysicalLine(data, span.begin, span.end, [&](qsizetype begin, qsizetype end) {
        out.append(data.constData() + begin + (first ? 0 : 1), end - begin - (first ? 0 : 1));
        first = false;
    });
    return out;
}

// What one scan of a calendar tells a write: whether it is whole, where its last
// END:VCALENDAR begins, and the first task with a key.
struct CalendarScan {
    bool whole = false;
    qsizetype calendarEnd = -1;
    Span keyed;  // from the task's BEGIN line to the end of its END line; empty when none
    QString keyedUid;
    bool tidy = true;  // every line ends in CR LF and none is empty: it is copied as it is
};

// Whether the lines make whole calendars: properties only, every component ended by an
// END of its own name, and nothing outside a VCALENDAR. A list that is not whole is not
// ours to rewrite: what we cannot read we could not write back as it was. Read from the
// bytes in place, with the rules of logicalLines: a list of many tasks is scanned
// without a string for each of its lines.
CalendarScan scanCalendar(const QByteArray &data, const QString &key)
{
    CalendarScan scan;
    const QByteArray keyBytes = escape(key, false).toUtf8();
    // The components begun and not yet ended: the calendar's and the tasks' by kind,
    // others by their name in upper case.
    enum Kind { Calendar, Todo, Other };
    QList<std::pair<Kind, QByteArray>> open;
    bool calendar = false;
    bool whole = true;
    qsizetype todoBegin = -1;
    bool keyMatched = false;
    Span uidAt;  // the task's last UID line
    // Names and components compared without regard to case, most told apart by length.
    const auto is = [](QByteArrayView a, const char *b) {
        const qsizetype n = qsizetype(std::strlen(b));
        if (a.size() != n)
            return false;
        for (qsizetype i = 0; i < n; ++i)
            if ((a[i] >= 'a' && a[i] <= 'z' ? a[i] - 32 : a[i]) != b[i])
                return false;
        return true;
    };
    forEachLogicalLine(data, [&](const Span &span) {
        // Most lines hold their name and ':' on their first physical line; the others
        // are read unfolded.
        const qsizetype firstEnd = span.firstEnd;
        QByteArray folded;  // the unfolded line, where it is needed
        QByteArrayView line(data.constData() + span.begin, firstEnd - span.begin);
        // The name ends at the first ';' or ':'; the value starts after the first ':'
        // that is not inside a quoted parameter.
        qsizetype nameEnd = 0;
        qsizetype colon = -1;
        const auto parse = [&] {
            nameEnd = 0;
            while (nameEnd < line.size() && line[nameEnd] != ';' && line[nameEnd] != ':')
                ++nameEnd;
            colon = -1;
            bool quoted = false;
            for (qsizetype i = nameEnd; i < line.size() && colon < 0; ++i) {
                if (line[i] == '"')
                    quoted = !quoted;
                else if (line[i] == ':' && !quoted)
                    colon = i;
            }
        };
        parse();
        const bool continued = span.end > firstEnd;
        if (colon < 0 && continued) {
            folded = unfolded(data, span);
            line = folded;
            parse();
        }
        qsizetype nameBegin = 0;
        qsizetype nameStop = nameEnd;
        while (nameBegin < nameStop && (line[nameBegin] == ' ' || line[nameBegin] == '\t'))
            ++nameBegin;
        while (nameStop > nameBegin && (line[nameStop - 1] == ' ' || line[nameStop - 1] == '\t'))
            --nameStop;
        const QByteArrayView name = line.sliced(nameBegin, nameStop - nameBegin);
        bool content = !name.isEmpty() && colon >= 0;
        for (const char c : name)
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) {
                content = false;
                break;
            }
        if (!content) {
            whole = false;
            return;
        }
        const char initial = name[0] >= 'a' ? char(name[0] - 32) : name[0];
        const bool begin = initial == 'B' && is(name, "BEGIN");
        const bool end = initial == 'E' && is(name, "END");
        const bool keyLine = initial == 'X' && is(name, "X-OLVANE-MILEAGE");
        const bool uidLine = initial == 'U' && is(name, "UID");
        if (!begin && !end && !keyLine && !uidLine) {
            if (open.isEmpty())
                whole = false;
            return;
        }
        // The value, unfolded, only for the few lines whose value matters here.
        if (continued && folded.isEmpty()) {
            folded = unfolded(data, span);
            line = folded;
        }
        const QByteArrayView value = line.sliced(colon + 1);
        if (begin || end) {
            const QByteArrayView component = value.trimmed();
            const Kind kind = is(component, "VCALENDAR") ? Calendar : is(component, "VTODO") ? Todo : Other;
            if (begin) {
                if (open.isEmpty() && kind != Calendar)
                    whole = false;
                open << std::pair{kind, kind == Other ? component.toByteArray().toUpper() : QByteArray()};
                calendar = true;
                if (kind == Todo) {
                    todoBegin = span.begin;
                    keyMatched = false;
                    uidAt = Span();
                }
                return;
            }
            if (open.isEmpty() || open.last().first != kind
                || (kind == Other && !is(component, open.last().second.constData())))
                whole = false;
            else
                open.removeLast();
            if (kind == Calendar)
                scan.calendarEnd = span.begin;
            if (kind == Todo && todoBegin >= 0) {
                if (scan.keyed.end == 0 && keyMatched) {
                    const qsizetype eol = data.indexOf('\n', span.end);
                    scan.keyed = Span{todoBegin, eol < 0 ? data.size() : eol + 1, 0};
                    if (uidAt.end > 0) {
                        const QByteArray uid = unfolded(data, uidAt);
                        scan.keyedUid = unescape(QString::fromUtf8(uid.mid(uid.indexOf(':') + 1)));
                    }
                }
                todoBegin = -1;
            }
            return;
        }
        if (open.isEmpty())
            whole = false;
        if (key.isNull())
            return;
        // The task's key is the last one it holds, as a task is read; compared as
        // written, and unescaped only where it holds an escape.
        if (keyLine)
            keyMatched = value == QByteArrayView(keyBytes)
                || (value.contains('\\') && unescape(QString::fromUtf8(value)) == key);
        else
            uidAt = span;
    }, &scan.tidy);
    scan.whole = whole && calendar && open.isEmpty();
    return scan;
}

// The lines of data[begin, end) as the list keeps them: each with a CR LF end, empty
// ones left out. Runs of lines that are so already are copied whole.
void appendLines(QByteArray &out, const QByteArray &data, qsizetype begin, qsizetype end)
{
    qsizetype run = begin;  // the start of lines that need no change
    qsizetype pos = begin;
    while (pos < end) {
        qsizetype eol = data.indexOf('\n', pos);
        if (eol < 0 || eol >= end)
            eol = end;
        const bool asKept = eol < end && eol > pos + 1 && data[eol - 1] == '\r';
        if (!asKept) {
            out.append(data.constData() + run, pos - run);
            const qsizetype lineEnd = eol > pos && data[eol - 1] == '\r' ? eol - 1 : eol;
            if (lineEnd > pos) {
                out.append(data.constData() + pos, lineEnd - pos);
                out.append("\r\n");
            }
            run = eol + 1;
        }
        pos = eol + 1;
    }
    if (run < end)
        out.append(data.constData() + run, end - run);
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

RealTasks::Target RealTasks::target(const QString &key) const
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
            const CalendarScan scan = scanCalendar(t.data, key);
            if (scan.whole) {
                t.found = true;
                t.calendarEnd = scan.calendarEnd;
                t.keyedBegin = scan.keyed.begin;
                t.keyedEnd = scan.keyed.end;
                t.keyedUid = scan.keyedUid;
                t.tidy = scan.tidy;
                return t;
            }
        }
    }
    return {};
}

QList<TaskItem> RealTasks::tasks() const
{
    const Target t = target(QString());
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
    const bool replacing = replace && tasks.size() == 1;
    // One scan of the list finds whether it is whole, where the tasks go and the task
    // they replace; the list is then copied around them as it is read.
    Target t = target(replacing ? tasks.first().mileage : QString());
    if (t.file.isEmpty())
        return result;
    result.file = t.file;
    if (t.file != m_file)
        result.setAside = m_file;
    if (!t.found) {
        t.data = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Olvane//Diary//EN\r\nEND:VCALENDAR\r\n";
        t.calendarEnd = t.data.lastIndexOf("END:VCALENDAR");
        t.tidy = true;
    }
    const QDateTime stamp = QDateTime::currentDateTimeUtc();
    qsizetype from = t.calendarEnd;
    qsizetype to = t.calendarEnd;  // the bytes [from, to) are replaced by the entries
    QString uid;
    if (replacing && t.keyedEnd > 0) {
        from = t.keyedBegin;
        to = t.keyedEnd;
        uid = t.keyedUid;
    }
    QByteArray entries;
    for (const TaskItem &task : tasks)
        entries += taskEntry(task, uid.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@olvane") : uid,
                             stamp);

    QDir().mkpath(QFileInfo(t.file).absolutePath());
    QSaveFile f(t.file);
    if (!f.open(QIODevice::WriteOnly))
        return result;
    // The list's own lines go out as they were read, around the new entries.
    const auto writeLines = [&](qsizetype begin, qsizetype end) {
        if (t.tidy)
            return f.write(t.data.constData() + begin, end - begin) == end - begin;
        QByteArray lines;
        appendLines(lines, t.data, begin, end);
        return f.write(lines) == lines.size();
    };
    const bool written = writeLines(0, from) && f.write(entries) == entries.size() && writeLines(to, t.data.size());
    result.ok = written && f.commit();
    return result;
}

}  // namespace platform
