// The diary frame's list bar: nine groups whose items start a program of the family
// after writing the key of the window it is to open, or open the weekly timetable.
#include "MDIForm1.h"

namespace diary {

namespace {

using Item = FamilyFrame::ListBarItem;
using Action = Item::Action;

const QString contacts = QStringLiteral("\\Olvane Contacts.exe");
const QString scheduler = QStringLiteral("\\Olvane Scheduler.exe");
const QString pursewell = QStringLiteral("\\Olvane Pursewell.exe");
const QString recordale = QStringLiteral("\\Olvane Recordale.exe");
const QString photos = QStringLiteral("\\Olvane Photos.exe");
const QString hobbies = QStringLiteral("\\Olvane Hobbies.exe");
const QString kestrow = QStringLiteral("\\Olvane Kestrow.exe");
const QString kids = QStringLiteral("\\Olvane Kids.exe");
const QString tether = QStringLiteral("\\Olvane Tether.exe");

// An item of the "Olvane" group: starts its program with the key cleared.
Item plain(const char *caption, const char *key, const QString &file, const char *icon)
{
    return {QString::fromUtf8(caption), QString::fromLatin1(key), QString::fromLatin1(icon), Action::Start, file,
            std::nullopt, true, {}};
}

Item keyItem(const char *caption, const char *key, const QString &file, const char *windowKey, bool fileTest,
              const char *icon)
{
    return {QString::fromUtf8(caption), QString::fromLatin1(key), QString::fromLatin1(icon), Action::Start, file,
            QString::fromLatin1(windowKey), fileTest, {}};
}

Item nothing(const char *caption, const char *key, const char *icon)
{
    return {QString::fromUtf8(caption), QString::fromLatin1(key), QString::fromLatin1(icon), Action::Nothing, {},
            std::nullopt, false, {}};
}

}  // namespace

QList<FamilyFrame::ListBarGroup> MDIForm1::listBarGroups()
{
    const auto tested = [](const char *caption, const char *key, const QString &file, const char *windowKey,
                           const char *icon) { return keyItem(caption, key, file, windowKey, true, icon); };
    const auto untested = [](const char *caption, const char *key, const QString &file, const char *windowKey,
                             const char *icon) { return keyItem(caption, key, file, windowKey, false, icon); };
    return {
        {QStringLiteral("Olvane"),
         {plain("Contacts", "ct", contacts, "x-office-address-book"),
          plain("Diary", "di", scheduler, "x-office-calendar"),
          plain("Pursewell", "sw", pursewell, "wallet-open"),
          plain("Recordale", "zd", recordale, "folder-documents"),
          plain("Photographs", "ph", photos, "folder-pictures"),
          plain("Hobbies", "hb", hobbies, "applications-games"),
          plain("Kestrow", "kw", kestrow, "user-home"),
          plain("Kids", "kd", kids, "face-smile"),
          plain("Tether", "teth", tether, "emblem-synchronizing")}},
        {QStringLiteral("Contacts"),
         {untested("Address Book", "abook", contacts, "frmselector", "x-office-address-book"),
          untested("Search", "Sh", contacts, "frmselector1", "system-search"),
          untested("Phone Dialer", "pdialer", contacts, "frmdialer", "call-start"),
          untested("Emails", "email", contacts, "formemail", "mail-message-new"),
          untested("Letters", "letters", contacts, "frmletter", "x-office-document"),
          untested("BirthDay List", "blist", contacts, "frmbday", "x-office-calendar"),
          untested("Family Tree", "ftree", contacts, "frmfamily", "system-users"),
          untested("Associations && Clubs", "ass", contacts, "frmassoparty", "system-users")}},
        {QStringLiteral("Diary"),
         {nothing("Scheduler Diary", "sd", "x-office-calendar"),
          nothing("Journal Diary", "jd", "accessories-text-editor"),
          nothing("Pending Zuvi List", "pt", "view-list-details"),
          {QStringLiteral("Weekly Time Table"), QStringLiteral("wt"), QStringLiteral("x-office-spreadsheet"),
           Action::OpenWindow, {}, std::nullopt, false, QStringLiteral("frmtble")},
          nothing("Monthly Target Planner", "mt", "view-calendar-month")}},
        {QStringLiteral("Pursewell"),
         {tested("Accounts", "a", pursewell, "frmacctpass", "accessories-calculator"),
          tested("Gifts Record", "g", pursewell, "frmggift", "emblem-favorite"),
          tested("Share Investments", "s", pursewell, "formsharetrans", "office-chart-line"),
          tested("Interest Calculator", "intcal", pursewell, "frmical", "accessories-calculator")}},
        {QStringLiteral("Recordale"),
         {tested("Notes Diary", "nd", recordale, "formnotes", "accessories-text-editor"),
          tested("Important Documents", "Id", recordale, "important", "folder-documents"),
          tested("Medical Records", "Mr", recordale, "medical", "applications-science"),
          tested("Financial Record", "Fr", recordale, "bank1", "wallet-open"),
          tested("Automobile Record", "Ar", recordale, "auto1", "drive-harddisk"),
          tested("Other Record", "Or", recordale, "userdefined1", "folder"),
          tested("Baby Record", "baby", recordale, "frmgrowth", "face-smile")}},
        {QStringLiteral("Picture "),
         {tested("Picture Organizer", "or", photos, "frmslidemas", "folder-pictures"),
          tested("Picture Viewer", "vw", photos, "frmsndata", "image-x-generic"),
          tested("Folder Viewer", "dv", photos, "frmsndirectory", "folder-open"),
          tested("Picture Album", "al", photos, "frmalbum", "folder-pictures"),
          tested("Presentations", "pr", photos, "frmtransition", "x-office-presentation"),
          tested("Picture Web Page", "pwp", photos, "formhtml", "text-html"),
          tested("Picture Editor", "ed", photos, "formallfunc", "applications-graphics"),
          tested("Screen Saver Maker", "scr", photos, "formhtmlscr", "preferences-desktop-screensaver")}},
        {QStringLiteral("Hobbies"),
         {tested("Music MP3", "mp3", hobbies, "frmplaylist", "audio-x-generic"),
          tested("Music", "mu", hobbies, "music", "audio-x-generic"),
          tested("Books", "bo", hobbies, "books", "accessories-dictionary"),
          tested("Movies", "vm", hobbies, "frmvideos", "video-x-generic"),
          tested("Travel Planner", "tp", hobbies, "frmtravel", "applications-internet"),
          tested("Label Printer", "lp", hobbies, "combine", "printer"),
          tested("Gadgets", "cd", hobbies, "gadgets", "media-optical"),
          tested("Card Scores", "cs", hobbies, "cardscores1", "applications-games")}},
        {QStringLiteral("Kestrow"),
         {tested("Visual Home Storage", "vs", kestrow, "formmain", "user-home"),
          tested("Home Inventory", "HI", kestrow, "clothes", "view-list-details"),
          tested("Shopping List", "sp", kestrow, "splist", "view-list-details"),
          tested("Recipes", "rc", kestrow, "recipe", "accessories-text-editor"),
          tested("Food Time Table", "ft", kestrow, "frmfdtble", "x-office-spreadsheet"),
          tested("Home Accounting", "kwa", kestrow, "fomhelpnew", "accessories-calculator"),
          tested("Party Planner", "kwpp", kestrow, "fomparty", "x-office-calendar"),
          tested("Body Weight Record", "kwbr", kestrow, "fomweight", "office-chart-line"),
          tested("Handy Contacts", "hc", kestrow, "fomhandycnt", "x-office-address-book")}},
        {QStringLiteral("Kids"),
         {tested("Classmates Address Book", "c", kids, "frmclassmates", "x-office-address-book"),
          tested("Kids Account", "ac", kids, "formmoney", "wallet-open"),
          tested("School Diary", "sc", kids, "frmtble", "x-office-calendar"),
          tested("School Record", "srecord", kids, "frmkidsrecord", "folder-documents"),
          tested("Software", "software", kids, "form5", "applications-other"),
          tested("Video Games", "vgames", kids, "form5", "applications-games"),
          tested("Toys", "toys", kids, "form5", "face-smile"),
          tested("Comics", "comics", kids, "form5", "accessories-dictionary"),
          tested("Coins", "coins", kids, "form5", "wallet-open"),
          tested("Date Diary", "db", kids, "form1", "x-office-calendar")}},
    };
}

}  // namespace diary
