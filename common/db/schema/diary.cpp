// Tables of the diary code base in vazazuzada.dll: the schedule that the whole suite
// shares, the task dialog's lists and settings, the saved schedule filter and the
// weekly timetable.
#include "common/db/schema/UserTables.h"

namespace db::schema {

namespace {

// The 41 columns of a timetable period, in the order the timetable relies on: each
// day's activity, With person, colours and bold flag sit seven columns apart.
QString timetableColumns()
{
    QString columns = QStringLiteral(R"("PRID" INTEGER, "ID" INTEGER PRIMARY KEY AUTOINCREMENT, "STIME" TEXT, "ETIME" TEXT)"
                                     R"(, "CLSTYPE" )" OV_TEXT R"(, "CLTITLE" )" OV_TEXT);
    const struct {
        const char *prefix;
        const char *type;
    } blocks[] = {{"DAY", OV_TEXT}, {"teach", OV_TEXT}, {"clr", "TEXT"}, {"fclr", "TEXT"}, {"ftp", "INTEGER"}};
    for (const auto &block : blocks)
        for (int day = 1; day <= 7; ++day)
            columns += QStringLiteral(R"(, "%1%2" %3)").arg(QLatin1String(block.prefix)).arg(day).arg(QLatin1String(block.type));
    return columns;
}

// Three timetables for each of the two persons, the first the default.
QStringList termRows()
{
    QStringList rows;
    for (int kid = 1; kid <= 2; ++kid)
        for (int term = 1; term <= 3; ++term)
            rows << QStringLiteral(R"(INSERT INTO OVS_TBLTERM ("PTITLE", "KID", "dftm") VALUES ('Time Table %1', %2, %3))")
                        .arg(term)
                        .arg(kid)
                        .arg(term == 1 ? 1 : 0);
    return rows;
}

QStringList classTypeRows()
{
    QStringList rows;
    for (const char *type : {"Break", "Class", "Lab", "Lunch Break", "Sports", "Study"})
        rows << QStringLiteral(R"(INSERT INTO OVS_MAST ("ITEM", "ITMTYP") VALUES ('%1', 'Cltp'))").arg(QLatin1String(type));
    return rows;
}

// The categories the task dialog offers on a new database.
QStringList choiceRows()
{
    const char *const pairs[][2] = {
        {"Home", "Repairs"},         {"Home", "Bills"},   {"Personal", "Health"}, {"Personal", "Appointments"},
        {"Family", "Events"},        {"Work", "Meetings"}, {"Work", "Deadlines"},
    };
    QStringList rows;
    for (const auto &pair : pairs)
        rows << QStringLiteral(R"(INSERT INTO OVS_CHOICES ("categ1", "categ2", "type", "deleted") VALUES ('%1', '%2', 'Scheduler', 0))")
                    .arg(QLatin1String(pair[0]), QLatin1String(pair[1]));
    return rows;
}

QStringList commonWordRows()
{
    QStringList rows;
    for (const char *word : {"Appointment", "Birthday", "Doctor", "Drive", "Meeting", "Payment", "Reminder", "Shopping"})
        rows << QStringLiteral(R"(INSERT INTO OV_CmmWrds ("word") VALUES ('%1'))").arg(QLatin1String(word));
    return rows;
}

}  // namespace

Schema diaryTables()
{
    return {
        // One row per dated entry; Date is ISO text, Ttime a time of day on the zero
        // date ("1899-12-30 09:05:00"). The counter is never reused: repeat series and
        // task-list keys carry ids.
        {QStringLiteral("OVS_SCHEDULAR"),
         QStringLiteral(R"("id" INTEGER PRIMARY KEY AUTOINCREMENT, "Date" TEXT, "Ttime" TEXT, "priority" )" OV_TEXT
                        R"(, "categ1" )" OV_TEXT R"(, "categ2" )" OV_TEXT R"(, "Desc" )" OV_TEXT R"(, "person" )" OV_TEXT
                        R"(, "Type" )" OV_TEXT R"(, "Done" INTEGER DEFAULT 0, "diary" INTEGER DEFAULT 0)"
                        R"(, "recurring" INTEGER DEFAULT 0, "recid" )" OV_TEXT R"(, "frm" )" OV_TEXT),
         {},
         false,
         {}},
        {QStringLiteral("OVS_CHOICES"),
         QStringLiteral(R"("categ1" )" OV_TEXT R"(, "categ2" )" OV_TEXT R"(, "type" )" OV_TEXT
                        R"(, "deleted" INTEGER DEFAULT 0)"),
         choiceRows(),
         false,
         {}},
        // The diary's one-row settings: a new task's priority and categories.
        {QStringLiteral("ovs_setup"),
         QStringLiteral(R"("priority" )" OV_TEXT R"(, "categ1" )" OV_TEXT R"(, "categ2" )" OV_TEXT),
         {QStringLiteral(R"(INSERT INTO ovs_setup ("priority", "categ1", "categ2") VALUES ('2', '', ''))")},
         false,
         {}},
        {QStringLiteral("ov_pperson"), QStringLiteral(R"("person" )" OV_TEXT R"(, "source" )" OV_TEXT), {}, false, {}},
        {QStringLiteral("OV_CmmWrds"), QStringLiteral(R"("word" )" OV_TEXT), commonWordRows(), false, {}},
        // The saved schedule filter: a settings row, then category rows.
        {QStringLiteral("ov_filter"),
         QStringLiteral(R"("Done" )" OV_TEXT R"(, "priority" )" OV_TEXT R"(, "Zuvi" INTEGER, "bday" INTEGER)"
                        R"(, "Exp" INTEGER, "holiday" INTEGER, "Others" INTEGER, "datesql" )" OV_TEXT
                        R"(, "DateRange" INTEGER, "cat1" )" OV_TEXT R"(, "cat2" )" OV_TEXT),
         {},
         false,
         {}},
        {QStringLiteral("OVS_TBLTERM"),
         QStringLiteral(R"("ID" INTEGER PRIMARY KEY AUTOINCREMENT, "PTITLE" )" OV_TEXT R"(, "KID" INTEGER, "dftm" INTEGER)"),
         termRows(),
         false,
         {}},
        {QStringLiteral("OVS_TIMETABLE"), timetableColumns(), {}, false, {}},
        {QStringLiteral("OVS_SUBJ"),
         QStringLiteral(R"("Item" )" OV_TEXT R"(, "Itmtyp" )" OV_TEXT R"(, "Delst" )" OV_TEXT
                        R"(, "Clr" INTEGER, "fndtp" INTEGER, "frclr" INTEGER)"),
         {},
         false,
         {}},
        {QStringLiteral("OVS_MAST"), QStringLiteral(R"("ITEM" )" OV_TEXT R"(, "ITMTYP" )" OV_TEXT), classTypeRows(), false, {}},
        // The diary's switches in the settings row: categories joined, today's tasks
        // mailed, the schedule's purge, tasks copied to the task list.
        {QStringLiteral("ov_setup"),
         QString(),
         {},
         false,
         {QStringLiteral(R"("schmerge" INTEGER)"), QStringLiteral(R"("emailadd" )" OV_TEXT),
          QStringLiteral(R"("emailyn" INTEGER)"), QStringLiteral(R"("onsch" INTEGER)"),
          QStringLiteral(R"("ExpBday" INTEGER)"), QStringLiteral(R"("ExpHolidays" INTEGER)"),
          QStringLiteral(R"("ExpAllDone" INTEGER)"), QStringLiteral(R"("ExpTaskLastOneMonth" INTEGER)"),
          QStringLiteral(R"("updoutllok" INTEGER)"), QStringLiteral(R"("ShowMTP" INTEGER)")}},
        // The week view's lists: open pending items and recurring targets (kind 0 every
        // day, 1 on the weekday Tday, 2 on the days of the month that Target divides).
        {QStringLiteral("ov_pendingtrans"),
         QStringLiteral(R"("PRIORITY" )" OV_TEXT R"(, "TASK" )" OV_TEXT R"(, "DESCRIPTION" )" OV_TEXT
                        R"(, "DONE" INTEGER DEFAULT 0)"),
         {},
         false,
         {}},
        {QStringLiteral("ov_dailytask"),
         QStringLiteral(R"("Zuvi" )" OV_TEXT R"(, "frq" INTEGER, "Tday" )" OV_TEXT R"(, "Target" REAL)"),
         {},
         false,
         {}},
        {QStringLiteral("ov_tooltip"),
         QString(),
         {
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('C0010', 'Next Week: show the tasks of the week after "
                            "this one.')"),
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('C0011', 'Previous Week: show the tasks of the week "
                            "before this one.')"),
             QStringLiteral("INSERT INTO ov_tooltip VALUES ('DI0023', 'Weekly Diary: double-click a task on its day, "
                            "then press E to edit it, or A to add a task on that day. The tabs show today by time, "
                            "the timetable (drag a cell to move it, hold Ctrl to copy), birthdays and renewals.')"),
         },
         true},
        // The household's family and their birthdays (ISO dates): the timetable's two
        // persons and the date calculator's family list.
        {QStringLiteral("cnt_user"),
         QString(),
         {},
         false,
         {QStringLiteral(R"("Spouse" )" OV_TEXT), QStringLiteral(R"("Kid1" )" OV_TEXT),
          QStringLiteral(R"("Kid2" )" OV_TEXT), QStringLiteral(R"("Kid3" )" OV_TEXT), QStringLiteral(R"("M_BD" TEXT)"),
          QStringLiteral(R"("Sp_BD" TEXT)"), QStringLiteral(R"("Kid1_BD" TEXT)"), QStringLiteral(R"("Kid2_BD" TEXT)"),
          QStringLiteral(R"("Kid3_BD" TEXT)")}},
    };
}

}  // namespace db::schema
