#include "FamilyListBar.h"

namespace familylistbar {

using Item = FamilyFrame::ListBarItem;
using Action = Item::Action;

const QString contacts = QStringLiteral("\\Olvane Contacts.exe");
const QString scheduler = QStringLiteral("\\Olvane Scheduler.exe");
const QString pursewell = QStringLiteral("\\Olvane Pursewell.exe");
const QString recordale = QStringLiteral("\\Olvane Recordale.exe");
const QString photos = QStringLiteral("\\Olvane Photos.exe");
const QString hobbies = QStringLiteral("\\Olvane Hobbies.exe");
const QString kestrow = QStringLiteral("\\Olvane Kestrow.Exe");
const QString kids = QStringLiteral("\\Olvane Kids.exe");
const QString tether = QStringLiteral("\\Olvane Tether.exe");

Item handOverItem(const QString &caption, const QString &key, const QString &file, const QString &windowKey,
                  bool fileTest, const QString &icon)
{
    return {caption, key, icon, Action::Start, file, windowKey, fileTest, {}};
}

namespace {

// An item of the "Olvane" group: its own program, started with the key cleared.
Item plain(const char *caption, const char *key, const QString &file, const char *icon)
{
    return {QString::fromUtf8(caption), QString::fromLatin1(key), QString::fromLatin1(icon), Action::Start, file,
            std::nullopt, true, {}};
}

Item tested(const char *caption, const char *key, const QString &file, const char *windowKey, const char *icon)
{
    return handOverItem(QString::fromUtf8(caption), QString::fromLatin1(key), file, QString::fromLatin1(windowKey),
                        true, QString::fromLatin1(icon));
}

Item untested(const char *caption, const char *key, const QString &file, const char *windowKey, const char *icon)
{
    return handOverItem(QString::fromUtf8(caption), QString::fromLatin1(key), file, QString::fromLatin1(windowKey),
                        false, QString::fromLatin1(icon));
}

Item nothing(const char *caption, const char *key, const char *icon)
{
    return {QString::fromUtf8(caption), QString::fromLatin1(key), QString::fromLatin1(icon), Action::Nothing, {},
            std::nullopt, false, {}};
}

}  // namespace

QList<FamilyFrame::ListBarGroup> groups()
{
    return {
        {QStringLiteral("Olvane"),
         {plain("Contacts", "ct", contacts, "x-office-address-book"),
          plain("Diary", "di", scheduler, "x-office-calendar"),
          plain("Pursewell", "pm", pursewell, "wallet-open"),
          plain("Recordale", "mpr", recordale, "folder-documents"),
          plain("Photographs", "ph", photos, "folder-pictures"),
          plain("Hobbies", "hb", hobbies, "applications-games"),
          plain("Kestrow", "hm", kestrow, "user-home"),
          plain("Kids", "kd", kids, "face-smile"),
          plain("Tether", "Link", tether, "emblem-synchronizing")}},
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
         {untested("Scheduler Diary", "sd", scheduler, "form1", "x-office-calendar"),
          untested("Journal Diary", "jd", scheduler, "formnotebook", "accessories-text-editor"),
          untested("Pending Zuvi List", "pt", scheduler, "formpending", "view-list-details"),
          untested("Weekly Time Table", "wt", scheduler, "frmtble", "x-office-spreadsheet"),
          untested("Monthly Target Planner", "mt", scheduler, "frmdailytask", "view-calendar-month")}},
        {QStringLiteral("Pursewell"),
         {tested("Accounts", "a", pursewell, "FrmAcctPass", "accessories-calculator"),
          tested("Gifts Record", "g", pursewell, "frmggift", "emblem-favorite"),
          tested("Share Investments", "s", pursewell, "FormShareTrans", "office-chart-line"),
          tested("Interest Calculator", "intcal", pursewell, "FrmICal", "accessories-calculator")}},
        {QStringLiteral("Recordale"),
         {tested("Notes Diary", "nd", recordale, "formnotes", "accessories-text-editor"),
          tested("Important Documents", "Id", recordale, "important", "folder-documents"),
          tested("Medical Records", "Mr", recordale, "medical", "applications-science"),
          tested("Financial Record", "Fr", recordale, "bank1", "wallet-open"),
          tested("Automobile Record", "Ar", recordale, "auto1", "drive-harddisk"),
          tested("Other Record", "Or", recordale, "userdefined1", "folder"),
          tested("Baby Record", "baby", recordale, "frmgrowth", "face-smile")}},
        {QStringLiteral("Picture "),
         {nothing("Picture Organizer", "or", "folder-pictures"),
          nothing("Picture Viewer", "vw", "image-x-generic"),
          nothing("Folder Viewer", "dv", "folder-open"),
          nothing("Picture Album", "al", "folder-pictures"),
          nothing("Presentations", "pr", "x-office-presentation"),
          nothing("Picture Web Page", "pwp", "text-html"),
          nothing("Picture Editor", "ed", "applications-graphics"),
          nothing("Screen Saver Maker", "scr", "preferences-desktop-screensaver")}},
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
          tested("Home Accounting", "hma", kestrow, "fomhelpnew", "accessories-calculator"),
          tested("Party Planner", "hmpp", kestrow, "fomparty", "x-office-calendar"),
          tested("Body Weight Record", "hmbr", kestrow, "fomweight", "office-chart-line"),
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

}  // namespace familylistbar
