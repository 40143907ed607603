#pragma once

#include "common/db/Database.h"
#include "common/ui/HtmlHelp.h"
#include "common/ui/OleColor.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

class QDateEdit;

namespace db {
class RecordSource;
}

// The diary code base's module state and shared procedures: one set per process,
// shared by the task dialog, the date calculator, the timetable and the main frame.
namespace diary {

// A statement with the values bound to its parameters, in order.
struct Statement {
    QString sql;
    QVariantList values;
};

// The diary's shared connection to the user database; opened by the main frame's load
// step and again by the filter builder, the task dialog's save and the timetable's
// help button.
extern db::DatabasePtr UserDatabase;
// The title of the timetable's message boxes: "Olvane Scheduler" once the main frame
// has loaded, empty before.
extern QString MessageTitle;
// True selects day-first dates; False until the main frame has loaded.
extern bool NationalDateFormat;
// True offers category and subcategory joined in one list in the task dialog.
extern bool MergeCategories;
// The current schedule statement, set by the main frame from the saved filter.
extern Statement ScheduleQuery;

// The task dialog's hand-over: the day it starts at when UseTaskDate is set, and the
// name of the window that opened it ("frmtoday1" for the week view).
extern QDate TaskDate;
extern bool UseTaskDate;
extern QString CallerWindow;

// The user database as the diary windows open it: program folder, "Vazazuzada.dll".
QString UserDatabasePath();
db::DatabasePtr OpenUserDatabase();

// The numbered palette of the timetable's colours: entries 1 to 12, 0 (black) for any
// other entry.
ui::OleColor GetPaletteColour(int entry);
// The name of a colour in the light set ("L", letter case counting) or the dark set
// (any other set text); "User" for a colour that its set does not list.
QString GetColourName(ui::OleColor colour, const QString &set);

// Sends a mail without showing it (the fourth argument is not used); failures stay
// inside.
void SendOutlookMail(const QString &recipient, const QString &subject, const QString &body, const QString &unused);

// The date box's display format: "dd MMM-yyyy" day-first, else "MMM-dd-yyyy".
QString DateComboFormat();
void SetDateComboFormat(QDateEdit *dateCombo);

// Creates the missing folders of the user-files tree; false at the first that cannot be.
bool CreateUserFolders();

// With the synchronisation program installed asks whether to switch to it, and on Yes
// starts it and ends this program; without it nothing happens.
void OfferSyncProgram();

// The contact picker of the contacts component: the person picked; nothing when the
// picker was left without a pick, or could not be shown (the user is told why).
std::optional<QString> PickPerson();
// The contacts component's viewer on the contact of an id (blank for 0).
void ShowContact(qint64 id);

// Writes a data control's record position into the main frame's record label; the
// first call creates the frame, hidden, and so runs its load step.
void ShowRecordPosition(const db::RecordSource &data);

using ui::ShowHtmlHelp;

}  // namespace diary
