// The household frame's toolbar TBank: its tools, band and menus as data, and the one
// dispatch of its clicks and drop-downs.
#include "MDI.h"

#include "Davuvide.h"
#include "householdWindows.h"

#include "common/db/Recordset.h"
#include "common/ui/HtmlHelp.h"
#include "common/frame/FrmProjectMsg.h"
#include "common/frame/ProgramStart.h"
#include "common/frame/ToolbarTable.h"
#include "platform/Services.h"

#include <QMenu>

namespace household {

namespace {

using familyframe::toolbartable::Kind;

// The collection, drop-down buttons first with the menus their arrows open; every tool
// of the menus is one of these.
const familyframe::toolbartable::Tool kTools[] = {
    {"HomeInventory", "H. Inv", "Home Inventory", Kind::DropDown, "DD_HomeInventory"},
    {"Recipes", "Recipes", "Recipes", Kind::DropDown, "DD_Recipe"},
    {"PartyPlanner", "Party Planner", "", Kind::DropDown},
    {"HomeAccounting", "H. Account", "", Kind::DropDown},
    {"Related", "Related", "Related", Kind::DropDown, "RelatedM"},
    {"Help", "Help", "Help", Kind::DropDown, "IDHelp"},
    {"DD_Other", "Other", "", Kind::DropDown, "Other"},
    {"Info", "Info", "", Kind::DropDown, "Information"},
    {"DD_Print", "Print", "Print ", Kind::DropDown, "Print"},
    {"App", "Apps", "Olvane Application", Kind::DropDown, "Main"},
    {"Exit", "Exit", "Exit"},
    {"Visual", "H.Store", "Visual Home Storage"},
    {"ShoppingList", "Shop", "Shopping List"},
    {"FoodTimeTable", "F.T.Table", "Food Time Table"},
    {"Kitties", "Kitty", "Kitties"},
    {"BodyWeightRecord", "Body  Wt", "Body Weight Record"},
    {"HandyContacts", "H. Cont", "Handy Contacts"},
    {"Clothes", "Clothes"},
    {"Jewellery", "Jewellery"},
    {"Utencils", "Crockery"},
    {"Linen", "Linen"},
    {"FloorPlan", "Floor Plan"},
    {"DrinkRequired", "Drink Required"},
    {"EnvelopeLabelPrinter", "Envelope Label Printer"},
    {"HomePayroll", "H.A/C", "Home Payroll"},
    {"HelpLeavesRecord", "Help Leaves Record"},
    {"MilkmanAccount", "Milkman Account"},
    {"DhobiAccount", "Milkman/Dhobi Account"},
    {"IroningAccount", "Ironing Account"},
    {"Contracts", "Contacts"},
    {"Diary", "Diary"},
    {"Pursewell", "Pursewell"},
    {"Photographs", "Photographs"},
    {"Recordale", "Recordale"},
    {"Hobbies", "Hobbies"},
    {"Kestrow", "Kestrow"},
    {"Kids", "Kids"},
    {"hi", "Home Inventory"},
    {"vhs", "Visual Home Storage"},
    {"sl", "Shopping List"},
    {"r", "Reciepes"},
    {"ftt", "Food Time Table"},
    {"pp", "Party Planner"},
    {"ha", "Home Accounting"},
    {"k", "Kitties"},
    {"bwr", "Body Weight Record"},
    {"hc", "Handy Contactas"},
    {"Setup", "Set"},
    {"P_VHS", "Visual Home Storage"},
    {"P_SL", "Shopping LIst"},
    {"P_Recipes", "Recipes"},
    {"P_HomePayroll", "Home Payroll"},
    {"P_BWRecord", "B W Record"},
    {"ID_Recipe", "Recipe"},
    {"ID_ShoppingList", "Shopping List"},
    {"ID_HomePayroll", "HomePayroll"},
    {"ID_HomeInventory", "Home Inventory"},
    {"ID_HandyContacts", "Handy Contacts"},
    {"ID_PartyPlanner", "Party Planner"},
    {"ID_PP", "Party"},
    {"ID_KittyParty", "Kitty Party"},
    {"P_PartyPlanner", "Party Planner"},
    {"ICS", "International Clothing Size"},
    {"FMakeup", "Favorite Makeup"},
    {"ID_Help", "Help Payroll"},
    {"ID_About", "About us"},
    {"qslprint", "Quick Shopping List"},
    {"ID_Reciepe", "Reciepe"},
    {"ID_KittiesPrint", "Kitties Print"},
    {"BHelp", "Help   F1"},
    {"ClothesP", "Clothes"},
    {"Info-ClothsSize", "Info - Clothes Size"},
    {"Ino-KetcnUnits", "Ino - Kitchen Units"},
    {"Info-Calories", "Info - Calories"},
    {"ID_Tether", "Tether"},
    {"ID_Utilities", "Utilities"},
    {"JewelleryR", "Jewellery"},
    {"LinenR", "Linen"},
    {"UtensilsR", "Utensils"},
    {"ID_Tool1", "Tool1"},
    {"ID_Tool2", "Tool2"},
    {"ID_Tool3", "Tool3"},
    {"ProgramView", "Program Over View"},
    {"OlvaneSuiteProductDetails", "Olvane Suite Product Details"},
};

// The menus, each with its items in order; "-" is a separator.
const familyframe::toolbartable::Menu kMenus[] = {
    {"Application", "Application", {"hi", "vhs", "sl", "r", "ftt", "pp", "ha", "k", "bwr", "hc"}},
    {"Information", "Info", {}},
    {"Main",
     "App",
     {"Contracts", "Diary", "-", "Pursewell", "Photographs", "-", "Recordale", "Hobbies", "-", "Kids", "-",
      "ID_Tether", "ID_Utilities"}},
    {"DD_HomeInventory", "Home Inventory", {"Clothes", "Jewellery", "Utencils", "Linen", "FMakeup"}},
    {"DD_VHS", "VHS", {"FloorPlan"}},
    {"HomeInventoryM", "Home Inventory", {"Clothes", "Jewellery", "Utencils", "Linen"}},
    {"HomeAccountingM", "Home Accounting", {"DhobiAccount"}},
    {"Function", "Function", {"Setup"}},
    {"Print",
     "Print",
     {"qslprint", "P_SL", "P_PartyPlanner", "P_HomePayroll", "ClothesP", "JewelleryR", "LinenR", "UtensilsR"}},
    {"Other", "Other", {}},
    {"ID_Setup",
     "Setup",
     {"ID_Recipe", "ID_ShoppingList", "ID_HomePayroll", "ID_HandyContacts", "ID_HomeInventory", "ID_PartyPlanner",
      "ID_KittyParty"}},
    {"DD_Recipe", "Reciepe", {"ID_Recipe", "-", "FoodTimeTable"}},
    {"IDHelp", "Help", {"ID_About", "-", "BHelp", "ProgramView", "OlvaneSuiteProductDetails"}},
    {"RelatedM", "RelatedM", {"Info-ClothsSize", "Ino-KetcnUnits", "Info-Calories"}},
};

// Program tools: the family's programs, started without a key.
const QHash<QString, QString> &programTools()
{
    // A static local is built on the first call and handed out by reference, so later clicks read
    // the same table. Keys are the tool ids exactly as kTools spells them. The leading backslash
    // belongs to the value that startProgramTool() passes on to programFile().
    static const QHash<QString, QString> tools{
        {QStringLiteral("Contracts"), QStringLiteral("\\Olvane Contacts.exe")},
        {QStringLiteral("Diary"), QStringLiteral("\\Olvane Scheduler.exe")},
        {QStringLiteral("Pursewell"), QStringLiteral("\\Olvane Pursewell.exe")},
        {QStringLiteral("Recordale"), QStringLiteral("\\Olvane Recordale.exe")},
        {QStringLiteral("Photographs"), QStringLiteral("\\Olvane Photos.exe")},
        {QStringLiteral("Hobbies"), QStringLiteral("\\Olvane Hobbies.exe")},
        {QStringLiteral("Kestrow"), QStringLiteral("\\Olvane Kestrow.Exe")},
        {QStringLiteral("Kids"), QStringLiteral("\\Olvane Kids.exe")},
        {QStringLiteral("ID_Tether"), QStringLiteral("\\Olvane Tether.exe")},
        {QStringLiteral("ID_Utilities"), QStringLiteral("\\Olvane Utility.exe")},
    };
    return tools;
}

// Start-window tools: the utility program's windows, by the key it is to open.
const QHash<QString, QString> &startWindowTools()
{
    // The id Info-Calories, for example, is turned into form38, which startWindowTool() writes
    // before it starts the utility. A key needs the exact spelling of kTools, as in
    // Ino-KetcnUnits, or contains() does not find the id and the click does nothing.
    static const QHash<QString, QString> tools{
        {QStringLiteral("Info-ClothsSize"), QStringLiteral("formj")},
        {QStringLiteral("Ino-KetcnUnits"), QStringLiteral("formkunits")},
        {QStringLiteral("Info-Calories"), QStringLiteral("form38")},
    };
    return tools;
}

// Compares whole ids, case included, and stops at the first match; an empty list gives false.
// Comparing through QLatin1String needs no temporary QString for a candidate, but keeps the
// candidates to Latin-1 text.
bool isOneOf(const QString &id, std::initializer_list<const char *> ids)
{
    for (const char *candidate : ids)
        if (id == QLatin1String(candidate))
            return true;
    return false;
}

// The ID_Utilities entry of programTools() spells out the same file, so a new file name has to be
// put in both places. That tool starts the utility without a key, startWindowTool() with one.
const QString kUtility = QStringLiteral("\\Olvane Utility.exe");

}  // namespace

// TBank is the base frame's MenuL under another name. The constructor runs this before
// MDIForm_Load(), which hides HomePayroll, Kitties and other tools by id outside national mode, so
// the tools have to be defined by then.
void MDI::buildToolbar()
{
    familyframe::toolbartable::defineTools(TBank, kTools);
    // The menus and the band name their tools by id, so an id used in either needs its row in
    // kTools, which is handed over first.
    familyframe::toolbartable::defineMenus(TBank, kMenus);
    // The household's windows, print and related tools, the family's programs, help
    // and exit.
    familyframe::toolbartable::placeOnBand(TBank, {"HomeInventory", "Visual", "ShoppingList", "Recipes", "FoodTimeTable",
                                     "PartyPlanner", "HomeAccounting", "HomePayroll", "Kitties", "BodyWeightRecord",
                                     "HandyContacts", "-", "DD_Print", "Related", "-", "App", "Info", "DD_Other", "-",
                                     "Help", "-", "Exit"});
    // A button such as Recipes can send both signals: toolClick for the button itself and dropDown
    // for its arrow. That is why its id stands in the click dispatch although it also has a menu.
    connect(TBank, &ui::ToolBars::toolClick, this, &MDI::TBank_ToolClick);
    connect(TBank, &ui::ToolBars::dropDown, this, &MDI::TBank_DropDown);
}

void MDI::TBank_DropDown(const QString &id, const QPoint &globalPos)
{
    // kTools goes along because its last column ties a button to its menu: Recipes leads to
    // DD_Recipe, which holds ID_Recipe, a separator and FoodTimeTable.
    familyframe::toolbartable::popUpMenu(TBank, kTools, id, globalPos);
}

// One chain tests the id against single names, the two tables and lists of names. The first match
// wins, so an id added to a second branch further down would have no effect there. An id that
// matches nothing leaves the toolbar and the windows as they were.
void MDI::TBank_ToolClick(const QString &id)
{
    platform::Services &services = platform::services();
    if (id == QLatin1String("Exit")) {
        services.process().exitNow(0);
    } else if (id == QLatin1String("Utencils")) {
        // The tool id and the window name differ by one letter: Utencils is what the toolbar
        // sends, Utensils is what createWindow() knows. Making them alike here would open nothing.
        openList(QStringLiteral("Utensils"));
    } else if (id == QLatin1String("Linen")) {
        openList(QStringLiteral("Linen"));
    } else if (id == QLatin1String("FMakeup")) {
        // The qualified name matters: a plain showWindow() would find the member, which ignores
        // its modal argument and opens the window modally. This call gives a window that stays
        // open while the code goes on.
        household::showWindow(QStringLiteral("Makeup"), false);
        // show() returns at once, so disabling after the call still covers the time the window is
        // open. openList() has to do it the other way round. The toolbar stays off until
        // enableToolbar() is called.
        TBank->setEnabled(false);
    } else if (programTools().contains(id)) {
        startProgramTool(programTools().value(id));
    } else if (startWindowTools().contains(id)) {
        startWindowTool(startWindowTools().value(id));
    } else if (isOneOf(id, {"ID_KittiesPrint", "P_PartyPlanner", "P_HomePayroll", "ClothesP", "JewelleryR", "LinenR",
                            "UtensilsR", "DD_Print"})) {
        // The print tools named here share one offer, and so does a click on the Print button
        // itself; its arrow opens the Print menu instead. The toolbar stays enabled.
        OfferSyncProgram();
    } else if (id == QLatin1String("BHelp")) {
        ShowHtmlHelp(services.paths().inProgramFolder(QStringLiteral("UserFiles/Help/OlvaneHelp.chm")));
    } else if (id == QLatin1String("OlvaneSuiteProductDetails")) {
        ui::ShowReadMe();
    } else if (isOneOf(id, {"Setup", "Recipes", "ID_Recipe", "ShoppingList", "FoodTimeTable", "HomePayroll", "Visual",
                            "Clothes", "Jewellery", "HandyContacts", "Kitties", "ID_PP", "DhobiAccount",
                            "IroningAccount"})) {
        // These open windows that the household programs do not have: the toolbar is
        // disabled for them and nothing opens.
        TBank->setEnabled(false);
    }
}

// Opens a list modally from a tool click. The name must be one that createWindow() knows, as
// nothing else is shown for it.
void MDI::openList(const QString &window)
{
    // Must come before the call below, which returns only when a newly opened list has closed;
    // disabled after it, the toolbar would be locked with no list left open.
    TBank->setEnabled(false);
    household::showWindow(window, true);
}

// Replaces this program by another one of the family. Diary, for example, arrives as "\Olvane
// Scheduler.exe" and is resolved to a program path. An empty path means there is nothing to start,
// so the message is shown and this program goes on.
void MDI::startProgramTool(const QString &programFile)
{
    const QString program = platform::services().paths().programFile(programFile);
    if (program.isEmpty()) {
        familyframe::FrmProjectMsg::showModal(this);
        return;
    }
    // Only a successful start ends this process. When startOrSay() gives false, the user keeps the
    // frame and whatever is open.
    if (familyframe::programs::startOrSay(program))
        platform::services().process().exitNow(0);
}

// Hands a window key to the utility through the database, then starts it and ends this program.
// The order is find, write, start: the key has to be in place before the utility runs, and it is
// taken back if the start fails.
void MDI::startWindowTool(const QString &windowKey)
{
    // Looked up before the key is written, so a utility that cannot be found ends in the message
    // and leaves no key behind.
    const QString program = platform::services().paths().programFile(kUtility);
    if (program.isEmpty()) {
        familyframe::FrmProjectMsg::showModal(this);
        return;
    }
    // Without the database the key is not written and the utility opens as it will.
    if (!writeStartKey(windowKey))
        return;
    if (familyframe::programs::startOrSay(program)) {
        platform::services().process().exitNow(0);
        // Leaves before the clearing below, even if exitNow() should come back: the utility has
        // started and still needs the key.
        return;
    }
    // The utility did not start: the key would open its window at some later start.
    if (userDatabase() && !userDatabase()->isReadOnly())
        db::execute(userDatabase()->sql(), QStringLiteral("update ov_setup set \"key\"=''"));
}

}  // namespace household
