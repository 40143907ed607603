#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

// The schedule text file (UserFiles\Schedule.txt) that the schedule viewer shows: a
// header, a rule, then two lines an entry. The entry lines are not aligned to the
// header; every line ends with CR LF.
namespace diary {

struct ScheduleLine {
    QVariant date;  // Date, Ttime and the texts as stored; Null gives an empty part
    QVariant time;
    QVariant categ1;
    QVariant categ2;
    QVariant person;
    QVariant desc;
};

QString scheduleHeader();
// "Dec-16 - 09:05   -   Home-Repairs - Self" and the first 35 characters of the note;
// a line break inside a value is written as a space.
QString scheduleEntryLine(const ScheduleLine &line);
QString scheduleDescriptionLine(const ScheduleLine &line);
// The whole file, in UTF-8.
QByteArray scheduleText(const QList<ScheduleLine> &lines);

}  // namespace diary
