// The frame's toolbar, its two drop-down menus and the database repair.
#include "MDIForm1.h"

#include "Module1.h"
#include "common/db/Repair.h"
#include "common/ui/HtmlHelp.h"
#include "common/ui/Icons.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"
#include "utilityModule.h"
#include "utilityWindows.h"

#include <QApplication>
#include <QMenu>
#include <QToolButton>

namespace utility {

using Prompts = platform::Prompts;

// The first argument of each tool and menu item is the id that MenuL_ToolClick compares, so an id
// has to change in both places. A menu tool must be added before its menu is fetched or filled,
// since both go by that id.
void MDIForm1::buildToolbar()
{
    MenuL->setWindowTitle(QStringLiteral("ToolBarFun"));
    MenuL->addTool(QStringLiteral("ID_File"), QStringLiteral("File Manager"), ui::themeIcon(QStringLiteral("system-file-manager")));
    MenuL->addSeparator();
    MenuL->addTool(QStringLiteral("OlvaneNoteBook"), QStringLiteral("OV Notebook"), ui::themeIcon(QStringLiteral("accessories-text-editor")));
    MenuL->addSeparator();
    MenuL->addTool(QStringLiteral("Database"), QStringLiteral("Database Utility"), ui::themeIcon(QStringLiteral("x-office-spreadsheet")));
    MenuL->addSeparator();
    MenuL->addTool(QStringLiteral("FreeDatabase"), QStringLiteral("Free Database"), ui::themeIcon(QStringLiteral("drive-harddisk")));
    MenuL->addTool(QStringLiteral("ID_Windows"), QStringLiteral("Windows Utilities"), ui::themeIcon(QStringLiteral("preferences-system")));
    MenuL->addSeparator();
    MenuL->addTool(QStringLiteral("InterInfo"), QStringLiteral("Info"), ui::themeIcon(QStringLiteral("dialog-information")));
    MenuL->addSeparator();
    MenuL->addMenuTool(QStringLiteral("ID_Conversion"), QStringLiteral("Conversion"), ui::themeIcon(QStringLiteral("accessories-calculator")));
    MenuL->addSeparator();
    MenuL->addMenuTool(QStringLiteral("Help"), QStringLiteral("Help"), ui::themeIcon(QStringLiteral("help-browser")));
    MenuL->addTool(QStringLiteral("ID_Exit"), QStringLiteral("Exit"), ui::themeIcon(QStringLiteral("application-exit")));

    MenuL->menu(QStringLiteral("ID_Conversion"))->setObjectName(QStringLiteral("ID_ConversionM"));
    MenuL->addMenuItem(QStringLiteral("ID_Conversion"), QStringLiteral("AllUnits"), QStringLiteral("All Units"));
    MenuL->addMenuItem(QStringLiteral("ID_Conversion"), QStringLiteral("QuickConversions"), QStringLiteral("Quick Conversions"));
    // The doubled ampersand shows as a single one; alone it would mark the next character as a
    // shortcut key.
    MenuL->addMenuItem(QStringLiteral("ID_Conversion"), QStringLiteral("AreaVolumeWeight"),
                       QStringLiteral("Calculate Area Volume && Weight"));
    MenuL->menu(QStringLiteral("Help"))->setObjectName(QStringLiteral("HelpM"));
    MenuL->addMenuItem(QStringLiteral("Help"), QStringLiteral("AboutMe"), QStringLiteral("About us"));
    MenuL->addMenuSeparator(QStringLiteral("Help"));
    MenuL->addMenuItem(QStringLiteral("Help"), QStringLiteral("Help1"), QStringLiteral("Help"));
    MenuL->addMenuItem(QStringLiteral("Help"), QStringLiteral("ProgramView"), QStringLiteral("Program Overview"));
    MenuL->addMenuItem(QStringLiteral("Help"), QStringLiteral("OlvaneSuiteProductDetails"),
                       QStringLiteral("Olvane Suite Product Details"));

    // The drop-down buttons act on a click of their own as well as opening their menu.
    for (const char *id : {"ID_Conversion", "Help"}) {
        // The cast gives null when the toolbar has no QToolButton for the action, and that tool
        // then keeps its default behaviour.
        if (auto *button = qobject_cast<QToolButton *>(MenuL->widgetForAction(MenuL->tool(QString::fromLatin1(id)))))
            button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    connect(MenuL, &ui::ToolBars::toolClick, this, &MDIForm1::MenuL_ToolClick);
}

// Ids of buttons and menu items arrive here alike and are compared with exact case; an id without
// a branch does nothing. The second argument of showWindow decides whether the window is modal.
void MDIForm1::MenuL_ToolClick(const QString &id)
{
    auto &services = platform::services();
    if (id == QLatin1String("ID_File")) {
        setCursor(Qt::WaitCursor);  // left so: the organizer's own steps set it back
        showWindow(QStringLiteral("frmExpl"), true);
    } else if (id == QLatin1String("OlvaneNoteBook")) {
        showWindow(QStringLiteral("FormNotes"), true);
    } else if (id == QLatin1String("Database")) {
        showWindow(QStringLiteral("frmDblist"), true);
    } else if (id == QLatin1String("ID_Windows")) {
        showWindow(QStringLiteral("frmControlPanel"), false);
    } else if (id == QLatin1String("ID_Conversion") || id == QLatin1String("AllUnits")) {
        // The button's own click does the same as its "All Units" item. "AreaVolumeWeight" opens
        // the same window, but not modally.
        showWindow(QStringLiteral("Form1"), true);
    } else if (id == QLatin1String("ID_Exit")) {
        services.process().exitNow(0);
    } else if (id == QLatin1String("QuickConversions")) {
        // The namespace has to be named: the frame's own showWindow hides the free function and
        // returns nothing, while the window is needed here to move it. The pointer may be null.
        // The left edge stays, and the top goes to 1400 twips, just under an inch at 1440 twips to
        // the inch.
        if (QWidget *slider = utility::showWindow(QStringLiteral("FrmSlider"), false))
            slider->move(slider->x(), ui::twipsToPixels(1400));
    } else if (id == QLatin1String("AreaVolumeWeight")) {
        showWindow(QStringLiteral("Form1"), false);
    } else if (id == QLatin1String("Help1")) {
        utility::ShowHtmlHelp(services.paths().inProgramFolder(QStringLiteral("UserFiles/Help/OlvaneHelp.chm")));
    } else if (id == QLatin1String("OlvaneSuiteProductDetails")) {
        ui::ShowReadMe();
    } else if (id == QLatin1String("ID_RD")) {
        const QString file = services.paths().inProgramFolder(QStringLiteral("vazazuzada.dll"));
        // The notice of success follows only when the repair returned true.
        if (RepairDatabaseX(file))
            CompactDatabaseX2(file);
    }
    // "FreeDatabase", "InterInfo", the "Help" button, "AboutMe" and "ProgramView" name
    // windows that this program does not have.
}

// The database in use is let go for the repair and opened again afterwards; other files are
// repaired without touching it. It is recognised by comparing the path text, so the path has to be
// spelled as the open database spells it.
bool MDIForm1::RepairDatabaseX(const QString &path)
{
    // No connection of ours may hold the file while it may be replaced.
    const bool ownDatabase = userDatabase() && userDatabase()->path() == path;
    if (ownDatabase) {
        // The frame and the global each hold the database, so both must drop it; one reference
        // left over would keep the connection open during the repair.
        setUserDatabase(nullptr);
        utility::UserDatabase.reset();
    }
    const db::RepairResult result = db::repairDatabaseFile(path);
    if (ownDatabase) {
        // Opened again whether or not the repair succeeded, and before the messages below, so that
        // the frame and the global agree on one database while the user reads them.
        setUserDatabase(db::openUserDatabaseOrReadOnly());
        utility::UserDatabase = userDatabase();
    }
    for (const db::RepairError &e : result.errors)
        platform::services().prompts().message(
            {QStringLiteral("The database repair was unsuccessful!\rError number: %1\r%2").arg(e.number).arg(e.description),
             QString(), Prompts::Icon::None, Prompts::Buttons::OK, 0});
    // The caller gets the repair's own verdict, which is not derived from the number of errors
    // reported above.
    return result.ok;
}

// The text claims success, so this is to be called only after RepairDatabaseX returned true. The
// parameter has no name because the message does not depend on the path.
void MDIForm1::CompactDatabaseX2(const QString &)
{
    platform::services().prompts().message({QStringLiteral("The database is successfully repaired.!"), QString(),
                                            Prompts::Icon::Information, Prompts::Buttons::OK, 0});
}

}  // namespace utility
