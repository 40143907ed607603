// The diary frame's toolbar: 134 tools, ten drop-down buttons with their menus, and
// the one dispatch by tool id.
#include "MDIForm1.h"

#include "diaryWindows.h"
#include "common/db/Recordset.h"
#include "common/ui/HtmlHelp.h"
#include "common/frame/ToolbarTable.h"
#include "diary/calculator/Form5.h"
#include "diary/module/Module1.h"
#include "diary/taskdialog/Form4.h"
#include "platform/Services.h"

#include "common/ui/YearCalendar.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <QLocale>
#include <QMenu>
#include <QPushButton>

namespace diary {

namespace {

using familyframe::toolbartable::Kind;
using familyframe::toolbartable::Menu;
using familyframe::toolbartable::Tool;

// The menus: id, caption and entries in order ("-" a separator). An entry that is a
// menu opens as a submenu.
const Menu kMenus[] = {
    {"Scheduler", "Scheduler", {"ID_BRIEF", "Zuvi", "MonthView", "ID_Others", "ID_Function", "ID_Information"}},
    {"DD_Sheduler", "Sheduler",
     {"SchedulerHome", "-", "MasterView", "AddTask", "TaskD", "-", "TaskTreeview", "-", "WeakView1", "WeakView", "-",
      "MonthlyPlanner", "MonthViewD", "MonthView1", "Zuvi-ScrollView", "-", "QuarterViewD", "YearViewD", "-",
      "APlannerD", "APlanner1D", "-", "CommonFilter"}},
    {"Journal", "Journal Diary",
     {"JournalHome", "-", "AddJournal", "AddJrnl", "-", "ViewJrnl", "ID_RTFView", "APlanner", "WebBlog", "-",
      "CommonFilterJ"}},
    {"ID_Others", "Others", {"MonTarg", "QuarterView", "YearView", "APlanner"}},
    {"ID_Information", "Information",
     {"IndHoli", "CricketSch", "-", "DateDiff", "Calender", "Birth", "Birthday", "IndCal"}},
    {"ID_Setup", "Setup", {"Diary1", "Dailysetup", "Pendingsetup"}},
    {"ID_Print", "Print", {"PScheduler", "ID_Task", "-", "ID_JournalR"}},
    {"ID_Application", "App",
     {"Contacts", "-", "Pursewell", "Photographs", "-", "Recordale", "Hobbies", "-", "Kestrow", "Kids", "-",
      "ID_Tether", "ID_Utilities"}},
    {"ID_Help", "Help", {"ID_About", "-", "BHelp", "ProgramView", "OlvaneSuiteProductDetails"}},
    {"Relatedm", "Relatedm", {"Info-WorldTime", "Tether-OutlookImp/Exp", "Recordale-NotesDiary"}},
    {"ID_Function", "Function", {}},
    {"Main", "Main", {"Scheduler", "pending", "Tolvern", "MonthlyTarget", "Journal"}},
    {"ID_Related", "Related", {"ID_KidsTimeTable", "ID_Hobbies", "ID_Kestrow", "ID_Information"}},
    {"ID_KidsTimeTable", "Kids", {"ID_Tolvern"}},
    {"ID_Hobbies", "Hobbies", {}},
    {"ID_Kestrow", "Kestrow", {"ID_FoodTimeTable"}},
    {"ID_Summary", "Summary", {}},
    {"Function", "D_Function", {"ID_Holidays"}},
    {"ID_Reports", "Reports", {}},
};

// The collection: the drop-down buttons with the menus their arrows open, then the
// buttons of the menus and the rest of the set.
const Tool kTools[] = {
    {"DD_Scheduler", "Scheduler", nullptr, Kind::DropDown, "Scheduler", "x-office-calendar"},
    {"ID_BRIEF", "Zuvi", nullptr, Kind::DropDown, "DD_Sheduler", "view-list-details"},
    {"ID_Journal", "Journal", nullptr, Kind::DropDown, "Journal", "accessories-text-editor"},
    {"ID_Other", "Other", nullptr, Kind::DropDown, "ID_Others", "view-calendar-month"},
    {"Information1", "Function", nullptr, Kind::DropDown, "ID_Information", "dialog-information"},
    {"Setup", "Setup", nullptr, Kind::DropDown, "ID_Setup", "preferences-system"},
    {"Print", "Print", nullptr, Kind::DropDown, "ID_Print", "document-print"},
    {"App", "Apps", nullptr, Kind::DropDown, "ID_Application", "applications-other"},
    {"Help", "Help", nullptr, Kind::DropDown, "ID_Help", "help-browser"},
    {"Related", "Related", nullptr, Kind::DropDown, "Relatedm", "emblem-symbolic-link"},
    {"Zuvi", "Tasks"}, {"MonthView", "Month View"},
    {"SchedulerHome", "*   Scheduler Home"}, {"MasterView", "Master View"}, {"AddTask", "Add Zuvi"},
    {"TaskD", "Tasks/List View"}, {"TaskTreeview", "Zuvi Tree"}, {"WeakView1", "Weekly Diary"},
    {"WeakView", "Week Planner"}, {"MonthlyPlanner", "Monthly Planner List"}, {"MonthViewD", "Month View-Big"},
    {"MonthView1", "Month View-Small"}, {"Zuvi-ScrollView", "Zuvi-Scroll View"}, {"QuarterViewD", "Quarter View"},
    {"YearViewD", "Calendar"}, {"APlannerD", "Annual Planner"}, {"APlanner1D", "Annual View Color Coded"},
    {"CommonFilter", "Select by Multiple Filter"},
    {"JournalHome", "*  Journal Home"}, {"AddJournal", "Add Journal"}, {"AddJrnl", "Journal List"},
    {"ViewJrnl", "Journal Diary"}, {"ID_RTFView", "Monthly Summary"}, {"APlanner", "Annual View"},
    {"WebBlog", "Web Blog"}, {"CommonFilterJ", "Select by Multiple Filter"},
    {"MonTarg", "Monthly Target Planner"}, {"QuarterView", "Quarter View"}, {"YearView", "Annual View"},
    {"IndHoli", "Holidays"}, {"CricketSch", "Sports Schedule"}, {"DateDiff", "Date Difference Calculator"},
    {"Calender", "Calendar"}, {"Birth", "Calculate Age"}, {"Birthday", "Birthday"}, {"IndCal", "Indian Calendar"},
    {"Diary1", "Diary"}, {"Dailysetup", "Monthly Target"}, {"Pendingsetup", "Pending Tasks"},
    {"PScheduler", "Scheduler Monthly"}, {"ID_Task", "Scheduler Zuvi Report"}, {"ID_JournalR", "Journal Report"},
    {"Contacts", "Contacts"}, {"Pursewell", "Pursewell"}, {"Photographs", "Photographs"}, {"Recordale", "Recordale"},
    {"Hobbies", "Hobbies"}, {"Kestrow", "Kestrow"}, {"Kids", "Kids"}, {"ID_Tether", "Tether"},
    {"ID_Utilities", "Utilities"},
    {"ID_About", "About us"}, {"BHelp", "Help  F1"}, {"ProgramView", "Program Overview"},
    {"OlvaneSuiteProductDetails", "Olvane Suite Product Details"},
    {"Info-WorldTime", "INFO - WorldTime"}, {"Tether-OutlookImp/Exp", "Tether - Outlook  Imp/Exp"},
    {"Recordale-NotesDiary", "Recordale - NotesDiary"},
    {"Close", "Exit", nullptr, Kind::Button, nullptr, "application-exit"},
    {"Tolvern", "WTT", nullptr, Kind::Button, nullptr, "x-office-spreadsheet"}, {"DTrans", "Transfer"},
    {"pending", "PndTask"}, {"MonthlyTarget", "MTP"}, {"Notes", "Notes Diary"}, {"Exercise", "Exercise Planner"},
    {"Diary", "Diary"}, {"Information", "Information"}, {"ID_Tolvern", "Weekly Time Table"},
    {"ID_FoodTimeTable", "Food Time Table"}, {"ID_InternationalTimes", "International Times"},
    {"ID_SunTimes", "Indian Sun Timing"}, {"ID_HolidaysInIndia", "Holidays In India"}, {"ID_Zodiac", "Zodiac"},
    {"ID_Diary", "Diary"}, {"Tblsetup", "Time Table"}, {"Shmnth", "Monthwise"}, {"mnthblnk", "MonthWise Blank"},
    {"schmnvw", "Month View"}, {"DTask", "Deleted Zuvi"}, {"ID_Holidays", "Holidays"}, {"PJournal", "Journal"},
    {"WTT", "Weekly Time Table"}, {"MTP", "Monthly Target Planner"}, {"ID_Simple", "Grey"}, {"Legend", "Legend"},
    {"Task_Gray", "Gray"}, {"ID_Today", "Today"}, {"ExecutiveDesktop", "Ex.Desk"},
    {"ID_Tool1", "Tool1"}, {"ID_Tool2", "Tool2"}, {"ID_Tool3", "Tool3"}, {"ID_Tool4", "Tool4"},
    {"ID_Tool5", "Tool5"}, {"ID_Tool6", "Tool6"}, {"ID_Tool7", "Tool7"}, {"ID_Tool8", "Tool8"},
    {"ID_Tool9", "Tool9"}, {"ID_Tool10", "Tool10"}, {"ID_Tool11", "Tool11"}, {"ID_Tool12", "Tool12"},
    {"ID_Tool13", "Tool13"}, {"ID_Tool14", "Tool14"}, {"ID_Tool15", "Tool15"}, {"ID_Tool16", "Tool16"},
    {"ID_Tool17", "Tool17"},
};

// Programs of the family that the toolbar starts: the file, whether it is tested
// first, the key written (none: ov_setup is left as it is) and whether this program
// ends after the start.
const struct {
    // Compared as a whole and case-sensitively with the clicked tool's id, so Recordale does not
    // also match Recordale-NotesDiary. An id must appear only once here, because the search does
    // not stop at the first match, and it must not be handled by an earlier branch of
    // SSActiveToolBars1_ToolClick, or its row is not reached.
    const char *id;
    // The leading backslash is part of the value, which goes unchanged to both the existence test
    // and the start. One file may serve several rows: Olvane Utility.exe is started without a key
    // by ID_Utilities and with form5 by Info-WorldTime.
    const char *file;
    // When true, a missing file ends the click before the key is written and before this program
    // can end. When false, only the start itself is left out. The Contacts row is the one with
    // false; having no key and no exit, it does nothing when its file is missing.
    bool fileTest;
    // A null pointer is passed on as a null QString, meaning that no key is written. An empty
    // string would not be null and would overwrite the stored key with empty text.
    const char *key;
    // Where this is true, the exit is made directly after the start and not through
    // MDIForm_QueryUnload, so this path does not write the schedule file.
    bool ends;
} kStarts[] = {
    {"Contacts", "\\Olvane Contacts.exe", false, nullptr, false},
    {"Pursewell", "\\Olvane Pursewell.exe", true, nullptr, false},
    {"Recordale", "\\Olvane Recordale.exe", true, nullptr, false},
    {"Photographs", "\\Olvane Photos.exe", true, nullptr, false},
    {"Hobbies", "\\Olvane Hobbies.exe", true, nullptr, false},
    {"Kids", "\\Olvane Kids.exe", true, nullptr, false},
    {"Kestrow", "\\Olvane Kestrow.exe", true, nullptr, false},
    {"ID_Utilities", "\\Olvane Utility.exe", true, nullptr, true},
    {"ID_Tether", "\\Olvane Tether.exe", true, nullptr, true},
    {"Info-WorldTime", "\\Olvane Utility.exe", true, "form5", true},
    {"Tether-OutlookImp/Exp", "\\Olvane Tether.exe", true, "frmcntexprt", true},
    {"Recordale-NotesDiary", "\\Olvane Recordale.exe", true, "formnotes", true},
};

}  // namespace

// Fills the bar from the two tables above, which refer to each other by id: a drop-down tool names
// its menu, and a menu names its tools and submenus. A changed id must therefore be changed in
// both tables, in the band list, in the click dispatch and in the hideTool calls of the load step.
// The constructor calls this before MDIForm_Load so that those calls find their tools.
void MDIForm1::buildToolbar()
{
    ui::ToolBars *bar = SSActiveToolBars1;
    familyframe::toolbartable::defineTools(bar, kTools);
    familyframe::toolbartable::defineMenus(bar, kMenus);
    // The band shows the ten drop-down buttons, a separator and two plain buttons, in this order.
    // Tools that are not listed here, such as DateDiff, are defined all the same and can be
    // offered by a menu.
    familyframe::toolbartable::placeOnBand(bar, {"DD_Scheduler", "ID_BRIEF", "ID_Journal", "ID_Other", "Information1", "Setup",
                                    "Print", "App", "Help", "Related", "-", "Tolvern", "Close"});
    // One slot receives the clicks of all tools and tells them apart by the id the signal carries,
    // so a new tool needs a branch or a kStarts row, not a connection of its own.
    connect(bar, &ui::ToolBars::toolClick, this, &MDIForm1::SSActiveToolBars1_ToolClick);
    connect(bar, &ui::ToolBars::dropDown, this, &MDIForm1::SSActiveToolBars1_DropDown);
}

// Hides a tool in two places: its action, when the bar has one for this id, and its place on the
// bar. The second call is made even if no action is found. Both are needed because the ids passed
// by the load step are of both sorts: IndCal is a menu entry only, while App and Related are
// buttons on the band.
void MDIForm1::hideTool(const QString &id)
{
    if (QAction *a = SSActiveToolBars1->tool(id))
        a->setVisible(false);
    SSActiveToolBars1->setToolShown(id, false);
}

void MDIForm1::SSActiveToolBars1_DropDown(const QString &id, const QPoint &pos)
{
    // Takes the same table that defined the tools, in which a drop-down's row names its menu: the
    // App button, for instance, belongs to ID_Application. The button id and the menu id differ,
    // so neither can stand in for the other.
    familyframe::toolbartable::popUpMenu(SSActiveToolBars1, kTools, id, pos);
}

// Writes the key when there is one, starts the program and ends this one where the
// tool says so. A missing program file tested first ends the click quietly; a start
// that fails is passed over.
void MDIForm1::startFamilyProgram(const QString &file, bool fileTest, const QString &key, bool endAfter)
{
    auto &services = platform::services();
    // Comes before every side effect, so that a missing program neither changes the key in
    // ov_setup nor ends the diary.
    if (fileTest && !programFileExists(file))
        return;
    // The key is stored before the start so that the new program can already read it. Without a
    // database the click ends here, with nothing started and the diary still running. The update
    // has no where clause and sets the key in every row of ov_setup. For Info-WorldTime the full
    // path is: file found, key form5 written, program started, diary ended.
    if (!key.isNull()) {
        if (!userDatabase())
            return;
        db::execute(userDatabase()->sql(), QStringLiteral("update ov_setup set \"key\"=?"), {key});
    }
    // A program that is not there does not start.
    if (programFileExists(file))
        services.shell().startProgram(file, {});
    // Does not depend on whether the start took place. In the present table every row that ends
    // the diary also has the file test, so a missing file has already returned above.
    if (endAfter)
        services.process().exitNow(0);
}

void MDIForm1::showFrameTools()
{
    // Enabling and showing are separate states in Qt: a bar made visible while disabled would
    // still ignore clicks, so both are set. The calls concern the bar as a whole and name no
    // single tool.
    SSActiveToolBars1->setEnabled(true);
    SSActiveToolBars1->setVisible(true);
    showListBar(true);
}

void MDIForm1::showDateCalculator(bool calendar)
{
    // Created on the heap with WA_DeleteOnClose, so the dialog deletes itself once it is closed;
    // the pointer must not be used after exec. The single tool is chosen before exec because exec
    // blocks until the dialog closes, and the title is set after showSingleTool so that this
    // caption is the one that stands.
    auto *form = new Form5;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->showSingleTool(calendar);
    const QString caption = calendar ? QStringLiteral("Calendar") : QStringLiteral("Date Difference");
    form->setWindowTitle(caption);
    SbLbl->setText(caption);
    form->exec();
}

// Branches are tried from top to bottom with exact, case-sensitive ids, whether the click came
// from the band or from a menu. An id without a branch falls through to the kStarts table, and one
// that is not there either, such as ID_Zodiac, does nothing. Branches that run a dialog with exec
// hold this call until the dialog closes.
void MDIForm1::SSActiveToolBars1_ToolClick(const QString &id)
{
    auto &services = platform::services();
    // Writes today's date to LblDate in the order the national setting asks for: 5 March 2024
    // becomes 05 Mar-24 when it is set and Mar 05-24 otherwise, with month names from the locale.
    // It captures services by reference and so must not outlive this call.
    const auto dateLabel = [this, &services] {
        LblDate->setText(QLocale().toString(services.process().today(), NationalDateFormat ? QStringLiteral("dd MMM-yy")
                                                                                           : QStringLiteral("MMM dd-yy")));
    };
    if (id == QLatin1String("AddTask")) {
        // CallerWindow is cleared before Form4 is created, so the dialog does not meet a name left
        // there by an earlier window.
        CallerWindow.clear();
        SbLbl->setText(QStringLiteral("Add Zuvi"));
        dateLabel();
        auto *dialog = new Form4;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Must come before exec, which returns only when the dialog has closed. The caption in
        // SbLbl therefore stays for as long as the dialog is open and is cleared afterwards.
        dialog->openToAdd();
        dialog->exec();
        SbLbl->clear();
    } else if (id == QLatin1String("WeakView1")) {
        showWindow(QStringLiteral("frmtoday1"), true);
    } else if (id == QLatin1String("Tolvern")) {
        // Opens the same window, also modal, as the Ctrl+W shortcut of the hidden menu.
        showWindow(QStringLiteral("frmtble"), true);
    } else if (id == QLatin1String("DateDiff")) {
        showDateCalculator(false);
    } else if (id == QLatin1String("Calender")) {
        showDateCalculator(true);
    } else if (id == QLatin1String("Close")) {
        // The close step ends the program itself once it has handled open entries, but returns
        // when there are none. The second call makes Exit end the program in that case too.
        MDIForm_QueryUnload();
        services.process().exitNow(0);
    } else if (id == QLatin1String("BHelp")) {
        ShowHtmlHelp(services.paths().inProgramFolder(QStringLiteral("UserFiles/Help/OlvaneHelp.chm")));
    } else if (id == QLatin1String("OlvaneSuiteProductDetails")) {
        ui::ShowReadMe();
    } else if (id == QLatin1String("PScheduler") || id == QLatin1String("ID_Task") || id == QLatin1String("ID_JournalR")
               || id == QLatin1String("Print")) {
        OfferSyncProgram();
    } else if (id == QLatin1String("AddJournal")) {
        SbLbl->setText(QStringLiteral("Add Journal"));
        dateLabel();
        SbLbl->clear();
    } else if (id == QLatin1String("CommonFilter") || id == QLatin1String("CommonFilterJ")) {
        // Both filter tools share this branch and differ only in the caption shown.
        CallerWindow.clear();
        SbLbl->setText(id == QLatin1String("CommonFilter") ? QStringLiteral("Scheduler Common Filter")
                                                           : QStringLiteral("Journal Common Filter"));
        dateLabel();
    } else if (id == QLatin1String("Zuvi")) {
        SbLbl->setText(QStringLiteral("Zuvi"));
    } else if (id == QLatin1String("MonthView")) {
        SbLbl->setText(QStringLiteral("Month view"));
    } else if (id == QLatin1String("DTrans")) {
        // The transfer program ends the diary whether or not it is there.
        const QString file = QStringLiteral("\\Olvane Tether.EXE");
        // Differs from the ID_Tether row, which goes through startFamilyProgram: there a missing
        // file leaves the diary running, here the exit follows in either case.
        if (programFileExists(file))
            services.shell().startProgram(file, {});
        services.process().exitNow(0);
    } else {
        // Reached only by ids that no branch above has taken. The row's fields are passed on
        // unchanged, except that a missing key becomes a null QString, the sign for
        // startFamilyProgram to leave ov_setup alone.
        for (const auto &s : kStarts)
            if (id == QLatin1String(s.id))
                startFamilyProgram(QString::fromLatin1(s.file), s.fileTest,
                                   s.key ? QString::fromLatin1(s.key) : QString(), s.ends);
    }
}

}  // namespace diary
