#pragma once

#include <QByteArray>
#include <QDate>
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

// The user's task list.
class Tasks {
public:
    virtual ~Tasks() = default;
    // Adds a task; false when the list cannot be written.
    virtual bool add(const TaskItem &task) = 0;
    // Replaces the first task whose key equals task.mileage, or adds the task when no
    // task has that key; false when the list cannot be written.
    virtual bool addOrReplace(const TaskItem &task) = 0;
    // The tasks in the order the list holds them.
    virtual QList<TaskItem> tasks() const = 0;
};

// The task list as an iCalendar file (RFC 5545) of VTODO entries, which calendar and
// task programs import: our key is the property X-OLVANE-MILEAGE. Entries and
// properties written by others are kept as they are; the file is replaced whole, so
// a failed write leaves the old one.
class RealTasks : public Tasks {
public:
    explicit RealTasks(QString file);
    // Where the list lives: the file "Tasks.ics" of the user-files tree.
    static QString defaultFile(const Paths &paths);

    bool add(const TaskItem &task) override;
    bool addOrReplace(const TaskItem &task) override;
    QList<TaskItem> tasks() const override;

    QString file() const { return m_file; }

private:
    bool write(const TaskItem &task, bool replace);
    QString m_file;
};

// The VTODO entries of an iCalendar text, and one entry written as iCalendar lines
// (CRLF ends, folded at 75 octets, text escaped).
QList<TaskItem> parseTasks(const QByteArray &calendar);
QByteArray taskEntry(const TaskItem &task, const QString &uid, const QDateTime &stamp);

}  // namespace platform
