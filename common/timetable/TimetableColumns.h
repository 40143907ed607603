#pragma once

#include "common/db/Written.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// The 41 columns of a timetable period (OVS_TIMETABLE) in their fixed order: PRID, ID,
// STIME, ETIME, CLSTYPE, CLTITLE, then five blocks of seven day columns (activity,
// With person, back colour, font colour, bold), Sunday first. A cell is one day of one
// period; its five columns sit seven apart.
namespace timetable {

constexpr int kPeriodColumns = 41;
constexpr int kPrid = 0;
constexpr int kId = 1;
constexpr int kStartTime = 2;
constexpr int kEndTime = 3;
constexpr int kClassType = 4;
constexpr int kTitle = 5;

enum class Block { Activity = 0, With = 1, BackColour = 2, FontColour = 3, Bold = 4 };

// The position of a day's column of a block; day 1 is Sunday.
constexpr int columnPosition(Block block, int day) { return 6 + int(block) * 7 + (day - 1); }
// Its name: "DAY1", "teach1", "clr1", "fclr1", "ftp1".
QString columnName(Block block, int day);
// The name of the column at a position of the fixed order.
QString columnNameAt(int position);

// The titles of the seven day columns, Sunday first, as every timetable grid heads them.
QStringList dayTitles();

// What one day of a period holds: the five columns of that day.
struct CellValues {
    QString With;
    QString Activity;
    QString BackColour;
    QString FontColour;
    bool Bold = false;
};
// Sets the five columns of a day (1 Sunday) on the period with the id, in one
// statement with bound values; false when it failed.
db::Written writeCell(const QSqlDatabase &db, qint64 periodId, int day, const CellValues &values);

// A period whose type holds "Break", in any letter case, is a break.
bool isBreak(const QString &classType);

// A colour stored as decimal text ("16777215"; system colours are negative): the
// 32-bit colour value, nothing for empty text.
bool readColour(const QVariant &stored, quint32 &colour);
QString colourText(quint32 colour);

}  // namespace timetable
