/*
 * Holds the shared rows of the list bar and turns them into the items that FamilyFrame shows and
 * acts on. groups() walks the table group by group, has familyItem() make a full item from each
 * row, then lays the calling frame's group rows and item rows over the result. The table itself is
 * never changed: each call builds a new list, so the changes of one frame do not reach another.
 */
#include "FamilyListBar.h"

namespace familyframe::listbar {

using Item = FamilyFrame::ListBarItem;
using Action = Item::Action;

// The extern declarations in the header give these constants external linkage, so frames can name
// them in their own rows. family() copies some of them into its table the first time it runs, so
// they have to be initialised before the first call of groups().
const QString contacts = QStringLiteral("\\Olvane Contacts.exe");
const QString scheduler = QStringLiteral("\\Olvane Scheduler.exe");
const QString pursewell = QStringLiteral("\\Olvane Pursewell.exe");
const QString recordale = QStringLiteral("\\Olvane Recordale.exe");
const QString photos = QStringLiteral("\\Olvane Photos.exe");
const QString hobbies = QStringLiteral("\\Olvane Hobbies.exe");
const QString kestrow = QStringLiteral("\\Olvane Kestrow.Exe");
const QString kids = QStringLiteral("\\Olvane Kids.exe");
const QString tether = QStringLiteral("\\Olvane Tether.exe");

namespace {

// An item of the family's rows: in the "Olvane" group the third column is the
// program file it starts, elsewhere the start-form key it writes.
struct Row {
    const char *caption;
    const char *key;
    // A QString rather than a character pointer, because the first group puts the program file
    // constants here while the others put key literals.
    QString fileOrWindowKey;
    const char *icon;
};

// The programFile pointer decides how the rows of the group are read: set, the third column is a
// window key; null, it is a program file.
struct FamilyGroup {
    const char *caption;
    const QString *programFile;  // nullptr: each item's own, key cleared
    bool fileTest;
    QList<Row> rows;
};

// Built once, at the first call, and then shared. The order of the groups has to match the enum
// Group, because groups() compares a group's position with the enum value: Picture is 5 in both. A
// group inserted in one place only would send a frame's changes to the wrong group. Item keys have
// to stay distinct, with case, since frames find rows by them and clicks are resolved by them.
const QList<FamilyGroup> &family()
{
    static const QList<FamilyGroup> all{
        {"Olvane", nullptr, true,
         {{"Contacts", "ct", contacts, "x-office-address-book"},
          {"Diary", "di", scheduler, "x-office-calendar"},
          {"Pursewell", "pm", pursewell, "wallet-open"},
          {"Recordale", "mpr", recordale, "folder-documents"},
          {"Photographs", "ph", photos, "folder-pictures"},
          {"Hobbies", "hb", hobbies, "applications-games"},
          {"Kestrow", "hm", kestrow, "user-home"},
          {"Kids", "kd", kids, "face-smile"},
          {"Tether", "Link", tether, "emblem-synchronizing"}}},
        {"Contacts", &contacts, false,
         {{"Address Book", "abook", "frmselector", "x-office-address-book"},
          {"Search", "Sh", "frmselector1", "system-search"},
          {"Phone Dialer", "pdialer", "frmdialer", "call-start"},
          {"Emails", "email", "formemail", "mail-message-new"},
          {"Letters", "letters", "frmletter", "x-office-document"},
          {"BirthDay List", "blist", "frmbday", "x-office-calendar"},
          {"Family Tree", "ftree", "frmfamily", "system-users"},
          {"Associations && Clubs", "ass", "frmassoparty", "system-users"}}},
        {"Diary", &scheduler, false,
         {{"Scheduler Diary", "sd", "form1", "x-office-calendar"},
          {"Journal Diary", "jd", "formnotebook", "accessories-text-editor"},
          {"Pending Zuvi List", "pt", "formpending", "view-list-details"},
          {"Weekly Time Table", "wt", "frmtble", "x-office-spreadsheet"},
          {"Monthly Target Planner", "mt", "frmdailytask", "view-calendar-month"}}},
        {"Pursewell", &pursewell, true,
         {{"Accounts", "a", "frmacctpass", "accessories-calculator"},
          {"Gifts Record", "g", "frmggift", "emblem-favorite"},
          {"Share Investments", "s", "formsharetrans", "office-chart-line"},
          {"Interest Calculator", "intcal", "frmical", "accessories-calculator"}}},
        {"Recordale", &recordale, true,
         {{"Notes Diary", "nd", "formnotes", "accessories-text-editor"},
          {"Important Documents", "Id", "important", "folder-documents"},
          {"Medical Records", "Mr", "medical", "applications-science"},
          {"Financial Record", "Fr", "bank1", "wallet-open"},
          {"Automobile Record", "Ar", "auto1", "drive-harddisk"},
          {"Other Record", "Or", "userdefined1", "folder"},
          {"Baby Record", "baby", "frmgrowth", "face-smile"}}},
        {"Picture", &photos, true,
         {{"Picture Organizer", "or", "frmslidemas", "folder-pictures"},
          {"Picture Viewer", "vw", "frmsndata", "image-x-generic"},
          {"Folder Viewer", "dv", "frmsndirectory", "folder-open"},
          {"Picture Album", "al", "frmalbum", "folder-pictures"},
          {"Presentations", "pr", "frmtransition", "x-office-presentation"},
          {"Picture Web Page", "pwp", "formhtml", "text-html"},
          {"Picture Editor", "ed", "formallfunc", "applications-graphics"},
          {"Screen Saver Maker", "scr", "formhtmlscr", "preferences-desktop-screensaver"}}},
        {"Hobbies", &hobbies, true,
         {{"Music MP3", "mp3", "frmplaylist", "audio-x-generic"},
          {"Music", "mu", "music", "audio-x-generic"},
          {"Books", "bo", "books", "accessories-dictionary"},
          {"Movies", "vm", "videos1", "video-x-generic"},
          {"Travel Planner", "tp", "frmtravel", "applications-internet"},
          {"Label Printer", "lp", "combine", "printer"},
          {"Gadgets", "cd", "gadgets", "media-optical"},
          {"Card Scores", "cs", "cardscores1", "applications-games"}}},
        {"Kestrow", &kestrow, true,
         {{"Visual Home Storage", "vs", "formmain", "user-home"},
          {"Home Inventory", "HI", "clothes", "view-list-details"},
          {"Shopping List", "sp", "splist", "view-list-details"},
          {"Recipes", "rc", "recipe", "accessories-text-editor"},
          {"Food Time Table", "ft", "frmfdtble", "x-office-spreadsheet"},
          {"Home Accounting", "hma", "fomhelpnew", "accessories-calculator"},
          {"Party Planner", "hmpp", "fomparty", "x-office-calendar"},
          {"Body Weight Record", "hmbr", "fomweight", "office-chart-line"},
          {"Handy Contacts", "hc", "fomhandycnt", "x-office-address-book"}}},
        {"Kids", &kids, true,
         {{"Classmates Address Book", "c", "frmclassmates", "x-office-address-book"},
          {"Kids Account", "ac", "formmoney", "wallet-open"},
          {"School Diary", "sc", "frmtble", "x-office-calendar"},
          {"School Record", "srecord", "frmkidsrecord", "folder-documents"},
          {"Software", "software", "form5", "applications-other"},
          {"Video Games", "vgames", "form5", "applications-games"},
          {"Toys", "toys", "form5", "face-smile"},
          {"Comics", "comics", "form5", "accessories-dictionary"},
          {"Coins", "coins", "form5", "wallet-open"},
          {"Date Diary", "db", "form1", "x-office-calendar"}}},
    };
    return all;
}

// Two cases. "ct" in the first group starts the Contacts program with no window key, so the
// hand-over clears the stored key. "abook" in the Contacts group starts the same program with the
// key "frmselector", which that program finds in ov_setup when it loads.
Item familyItem(const FamilyGroup &group, const Row &row)
{
    // The values follow the order in which ListBarItem declares its fields; a field added there in
    // the middle has to be added here and in groups() too.
    Item item{QString::fromUtf8(row.caption), QString::fromLatin1(row.key), QString::fromLatin1(row.icon),
              Action::Start, {}, std::nullopt, group.fileTest, {}};
    if (group.programFile) {
        item.programFile = *group.programFile;
        item.windowKey = row.fileOrWindowKey;
    } else {
        item.programFile = row.fileOrWindowKey;
    }
    return item;
}

// Only the fields a frame has given replace the family's; an optional that holds an empty string
// counts as given.
void apply(const ItemRow &row, Item &item)
{
    if (row.key)
        item.key = *row.key;
    if (row.windowKey)
        item.windowKey = *row.windowKey;
    if (row.programFile)
        item.programFile = *row.programFile;
    // A window turns the item into one that opens it in this program, even in a group set to do
    // nothing. The program file and window key may stay filled, as a click on such an item does
    // not look at them. Without a window the action is kept, so a new program file alone does not
    // revive an item that does nothing.
    if (!row.window.isEmpty()) {
        item.action = Action::OpenWindow;
        item.window = row.window;
    }
}

}  // namespace

// Changes are applied from the general to the particular: family rows, then group rows, then item
// rows. A frame can thus switch off a whole group and still give one of its items a window. With
// the default empty argument the result is the family's rows unchanged.
QList<FamilyFrame::ListBarGroup> groups(const Rows &own)
{
    QList<FamilyFrame::ListBarGroup> out;
    for (qsizetype g = 0; g < family().size(); ++g) {
        const FamilyGroup &group = family()[g];
        FamilyFrame::ListBarGroup bar{QString::fromLatin1(group.caption), {}};
        for (const Row &row : group.rows)
            bar.items << familyItem(group, row);
        // Several rows for one group are applied in the order given, so the later one wins where
        // both set the same thing.
        for (const GroupRow &changed : own.groups) {
            if (qsizetype(changed.group) != g)
                continue;
            if (changed.caption)
                bar.caption = *changed.caption;
            // When a row sets both, nothing wins over programFile. Such an item keeps its caption,
            // key and icon, so it still shows in the bar, but loses its program, window key and
            // file test. A new program file goes to all items of the group and leaves their window
            // keys as they were.
            for (Item &item : bar.items) {
                if (changed.nothing)
                    item = {item.caption, item.key, item.icon, Action::Nothing, {}, std::nullopt, false, {}};
                else if (changed.programFile)
                    item.programFile = *changed.programFile;
            }
        }
        // The search uses the family's key, not the item's current one, so a second row still
        // finds an item whose key an earlier row has changed. bar.items and group.rows have the
        // same length and order, which lets one index serve both. A row whose key matches no item
        // is passed over without a message.
        for (const ItemRow &changed : own.items) {
            for (qsizetype i = 0; i < group.rows.size(); ++i)
                if (changed.item == QLatin1String(group.rows[i].key))
                    apply(changed, bar.items[i]);
        }
        out << bar;
    }
    return out;
}

}  // namespace familyframe::listbar
