#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace platform {

class Paths;

// One entry of the user's task list: the fields that the windows set on a task.
struct TaskItem {
    QString mileage;     // the key that finds the task again ("OVS12")
    bool complete = false;
    QString priority;    // as the window holds it ("1" to "5")
    QDate dueDate;
    QString categories;  // "Home,Repairs"
    QString subject;

    bool operator==(const TaskItem &) const = default;
};

// What a write to the task list did.
struct TaskWrite {
    bool ok = false;  // the tasks were written
    QString file;     // the file they went to
    // The list that could not be read whole and was left as it is; the tasks then went
    // to a new file beside it. Empty when the list itself took them.
    QString setAside;
    explicit operator bool() const { return ok; }
};

// The user's task list.
class Tasks {
public:
    virtual ~Tasks() = default;
    // Adds the tasks in one write: all of them or none.
    virtual TaskWrite add(const QList<TaskItem> &tasks) = 0;
    TaskWrite add(const TaskItem &task) { return add(QList<TaskItem>{task}); }
    // Replaces the first task whose key equals task.mileage, or adds the task when no
    // task has that key.
    virtual TaskWrite addOrReplace(const TaskItem &task) = 0;
    // The tasks in the order the list holds them.
    virtual QList<TaskItem> tasks() const = 0;
};

// The task list as an iCalendar file (RFC 5545) of VTODO entries, which calendar and
// task programs import: our key is the property X-OLVANE-MILEAGE. Entries and
// properties written by others are kept as they are; the file is replaced whole, so
// a failed write leaves the old one. A file that cannot be read whole (not a calendar,
// a component left open, a line that is no property) is never rewritten: the tasks go
// to the first file beside it, "Tasks (2).ics" and on, that is missing or whole.
class RealTasks : public Tasks {
public:
    explicit RealTasks(QString file);
    // Where the list lives: the file "Tasks.ics" of the user-files tree.
    static QString defaultFile(const Paths &paths);

    using Tasks::add;
    TaskWrite add(const QList<TaskItem> &tasks) override;
    TaskWrite addOrReplace(const TaskItem &task) override;
    QList<TaskItem> tasks() const override;

    QString file() const { return m_file; }

private:
    struct Target {
        QString file;
        QByteArray data;  // what it holds; empty when it is new
        bool found = false;
        qsizetype calendarEnd = -1;  // where its last END:VCALENDAR begins
        // The first task with the key asked for, from its BEGIN line to the end of its
        // END line, and its UID; none when keyedEnd is 0.
        qsizetype keyedBegin = 0;
        qsizetype keyedEnd = 0;
        QString keyedUid;
        bool tidy = false;  // its lines are as the list writes them, and are copied whole
    };
    // The file that takes the tasks: the list, or the first whole file beside it, with
    // where the task with the key lies in it.
    Target target(const QString &key) const;
    TaskWrite write(const QList<TaskItem> &tasks, bool replace);
    QString m_file;
};

// The VTODO entries of an iCalendar text, and one entry written as iCalendar lines
// (CRLF ends, folded at 75 octets, text escaped).
QList<TaskItem> parseTasks(const QByteArray &calendar);
QByteArray taskEntry(const TaskItem &task, const QString &uid, const QDateTime &stamp);

}  // namespace platform
