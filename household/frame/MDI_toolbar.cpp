// The household frame's toolbar TBank: its tools, band and menus as data, and the one
// dispatch of its clicks and drop-downs.
#include "MDI.h"

#include "Davuvide.h"
#include "householdWindows.h"

#include "common/db/Recordset.h"
#include "common/frame/FrmProjectMsg.h"
#include "common/frame/ProgramStart.h"
#include "platform/Services.h"

#include <QMenu>

namespace household {

namespace {

using Kind = ui::ToolBars::ToolKind;

struct ToolDef {
    const char *id;
    const char *caption;
    const char *toolTip = "";
    Kind kind = Kind::Button;
};

// The collection, drop-down buttons first; every tool of the menus is one of these.
const ToolDef kTools[] = {
    {"HomeInventory", "H. Inv", "Home Inventory", Kind::DropDown},
    {"Recipes", "Recipes", "Recipes", Kind::DropDown},
    {"PartyPlanner", "Party Planner", "", Kind::DropDown},
    {"HomeAccounting", "H. Account", "", Kind::DropDown},
    {"Related", "Related", "Related", Kind::DropDown},
    {"Help", "Help", "Help", Kind::DropDown},
    {"DD_Other", "Other", "", Kind::DropDown},
    {"Info", "Info", "", Kind::DropDown},
    {"DD_Print", "Print", "Print ", Kind::DropDown},
    {"App", "Apps", "Olvane Application", Kind::DropDown},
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
const struct {
    const char *id;
    const char *caption;
    std::initializer_list<const char *> items;
} kMenus[] = {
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

// The band: the household's windows, print and related tools, the family's programs,
// help and exit.
const char *const kBand[] = {"HomeInventory", "Visual", "ShoppingList", "Recipes", "FoodTimeTable", "PartyPlanner",
                             "HomeAccounting", "HomePayroll", "Kitties", "BodyWeightRecord", "HandyContacts", "-",
                             "DD_Print", "Related", "-", "App", "Info", "DD_Other", "-", "Help", "-", "Exit"};

// Drop-down buttons and the menus their arrows open.
const QHash<QString, QString> &dropDownMenus()
{
    static const QHash<QString, QString> menus{
        {QStringLiteral("HomeInventory"), QStringLiteral("DD_HomeInventory")},
        {QStringLiteral("DD_Other"), QStringLiteral("Other")},
        {QStringLiteral("Recipes"), QStringLiteral("DD_Recipe")},
        {QStringLiteral("Info"), QStringLiteral("Information")},
        {QStringLiteral("DD_Print"), QStringLiteral("Print")},
        {QStringLiteral("App"), QStringLiteral("Main")},
        {QStringLiteral("Help"), QStringLiteral("IDHelp")},
        {QStringLiteral("Related"), QStringLiteral("RelatedM")},
    };
    return menus;
}

// Program tools: the family's programs, started without a key.
const QHash<QString, QString> &programTools()
{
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
    static const QHash<QString, QString> tools{
        {QStringLiteral("Info-ClothsSize"), QStringLiteral("formj")},
        {QStringLiteral("Ino-KetcnUnits"), QStringLiteral("formkunits")},
        {QStringLiteral("Info-Calories"), QStringLiteral("form38")},
    };
    return tools;
}

bool isOneOf(const QString &id, std::initializer_list<const char *> ids)
{
    for (const char *candidate : ids)
        if (id == QLatin1String(candidate))
            return true;
    return false;
}

const QString kUtility = QStringLiteral("\\Olvane Utility.exe");

}  // namespace

void MDI::buildToolbar()
{
    for (const ToolDef &t : kTools)
        TBank->defineTool(QString::fromLatin1(t.id), QString::fromLatin1(t.caption), QString::fromLatin1(t.toolTip),
                          t.kind);
    for (const auto &m : kMenus) {
        const QString menuId = QString::fromLatin1(m.id);
        TBank->defineMenu(menuId, QString::fromLatin1(m.caption));
        for (const char *item : m.items) {
            if (qstrcmp(item, "-") == 0)
                TBank->addMenuSeparator(menuId);
            else
                TBank->placeInMenu(menuId, QString::fromLatin1(item));
        }
    }
    for (const char *id : kBand) {
        if (qstrcmp(id, "-") == 0)
            TBank->addBandSeparator();
        else
            TBank->placeOnBand(QString::fromLatin1(id));
    }
    connect(TBank, &ui::ToolBars::toolClick, this, &MDI::TBank_ToolClick);
    connect(TBank, &ui::ToolBars::dropDown, this, &MDI::TBank_DropDown);
}

void MDI::TBank_DropDown(const QString &id, const QPoint &globalPos)
{
    const auto it = dropDownMenus().constFind(id);
    if (it != dropDownMenus().constEnd())
        TBank->popupMenu(*it, globalPos);
}

void MDI::TBank_ToolClick(const QString &id)
{
    platform::Services &services = platform::services();
    if (id == QLatin1String("Exit")) {
        services.process().exitNow(0);
    } else if (id == QLatin1String("Utencils")) {
        openList(QStringLiteral("Utensils"));
    } else if (id == QLatin1String("Linen")) {
        openList(QStringLiteral("Linen"));
    } else if (id == QLatin1String("FMakeup")) {
        household::showWindow(QStringLiteral("Makeup"), false);
        TBank->setEnabled(false);
    } else if (programTools().contains(id)) {
        startProgramTool(programTools().value(id));
    } else if (startWindowTools().contains(id)) {
        startWindowTool(startWindowTools().value(id));
    } else if (isOneOf(id, {"ID_KittiesPrint", "P_PartyPlanner", "P_HomePayroll", "ClothesP", "JewelleryR", "LinenR",
                            "UtensilsR", "DD_Print"})) {
        OfferSyncProgram();
    } else if (id == QLatin1String("BHelp")) {
        ShowHtmlHelp(services.paths().inProgramFolder(QStringLiteral("UserFiles/Help/OlvaneHelp.chm")));
    } else if (id == QLatin1String("OlvaneSuiteProductDetails")) {
        services.shell().execute(QStringLiteral("Open"),
                                 services.paths().inProgramFolder(QStringLiteral("UserFiles/Misc/Readme/DescIndex.htm")));
    } else if (isOneOf(id, {"Setup", "Recipes", "ID_Recipe", "ShoppingList", "FoodTimeTable", "HomePayroll", "Visual",
                            "Clothes", "Jewellery", "HandyContacts", "Kitties", "ID_PP", "DhobiAccount",
                            "IroningAccount"})) {
        // These open windows that the household programs do not have: the toolbar is
        // disabled for them and nothing opens.
        TBank->setEnabled(false);
    }
}

void MDI::openList(const QString &window)
{
    TBank->setEnabled(false);
    household::showWindow(window, true);
}

void MDI::startProgramTool(const QString &programFile)
{
    const QString program = platform::services().paths().programFile(programFile);
    if (program.isEmpty()) {
        FrmProjectMsg::showModal(this);
        return;
    }
    if (familyprograms::startOrSay(program))
        platform::services().process().exitNow(0);
}

void MDI::startWindowTool(const QString &windowKey)
{
    const QString program = platform::services().paths().programFile(kUtility);
    if (program.isEmpty()) {
        FrmProjectMsg::showModal(this);
        return;
    }
    // Without the database the key is not written and the utility opens as it will.
    const bool written = userDatabase()
        && db::execute(userDatabase()->sql(), QStringLiteral("update ov_setup set \"key\"=?"), {windowKey});
    if (familyprograms::startOrSay(program)) {
        platform::services().process().exitNow(0);
        return;
    }
    // The utility did not start: the key would open its window at some later start.
    if (written)
        db::execute(userDatabase()->sql(), QStringLiteral("update ov_setup set \"key\"=''"));
}

}  // namespace household
