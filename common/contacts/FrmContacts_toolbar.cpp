// The address book's toolbar and the commands that act on the contact shown.
#include "FrmContacts.h"

#include "common/db/RecordSource.h"
#include "common/ui/DataGrid.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "common/ui/WaitCursor.h"
#include "platform/Services.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>

namespace contacts {

// This code builds the toolbar with its nested menus and carries out the commands chosen from it.
// buildToolbar defines tools by id, places them in menus or on the band, and connects clicks to
// toolClick, which opens a drop-down, offers the id to the m_build.tool hook and then falls back
// to its own branches. Several of those branches look up the shown name in cnt_main through
// lookUpShownName, and some close the window depending on the result. Refresh goes through
// showStoredAgain, which rereads the list and the tree before showing the same contact again.
void FrmContacts::buildToolbar()
{
    ui::ToolBars *t = SSActiveToolBars1 = new ui::ToolBars(QStringLiteral("SSActiveToolBars1"), SSSplash1);
    t->setGeometry(ui::twipsRect(1305, 300, 6000, 420));
    t->setToolButtonStyle(Qt::ToolButtonTextOnly);
    t->defineTool(QStringLiteral("ID_FView"), QStringLiteral("Favorites"));
    // The two drop-down tools, each with its menu of the same id.
    for (const QString &id : {QStringLiteral("Menu"), QStringLiteral("Menu1")}) {
        t->defineTool(id, id, QString(), ui::ToolBars::ToolKind::DropDown);
        t->defineMenu(id, id);
    }
    // Hangs one menu inside another. Both ids must have been defined as menus first, as the
    // pointers are used as they come.
    const auto placeMenu = [t](const QString &menuId, const QString &subMenuId) {
        t->menu(menuId)->addMenu(t->menu(subMenuId));
    };
    t->defineTool(QStringLiteral("Refresh"), QStringLiteral("Refresh"));
    t->defineTool(QStringLiteral("Exit"), QStringLiteral("Exit"), QStringLiteral("Exit"));

    // The order here is the order in the menu, and a null id stands for a separator. PrintSingle
    // has a null caption because its wording comes from m_build.
    const QList<QPair<const char *, const char *>> menu = {
        {"BriefView", "Brief View"}, {"DetailView", "Detail View"}, {"FullView", "Full View"}, {nullptr, nullptr},
        {"Letter", "Letter"},        {"Email2", "Email"},           {"Call", "Call"},          {"SMS", "SMS"},
        {nullptr, nullptr},          {"ViewLinkedItem", "View all data"}, {"SavetoDesktop", "Save to Desktop"},
        {"SaveasVCF", "Save as *.VCF File"}, {nullptr, nullptr}, {"PrintLabel", "Print Label"},
        {"PrintSingle", nullptr},    {"PrintRecord", "Print Record"}};
    QMenu *menuItems = t->menu(QStringLiteral("Menu"));
    for (const auto &[id, caption] : menu) {
        if (!id) {
            menuItems->addSeparator();
            continue;
        }
        const QString toolId = QLatin1String(id);
        // Without menuHasSaveTools the two save commands are neither defined nor placed, so their
        // ids do not exist on this toolbar.
        if (!m_build.menuHasSaveTools && (toolId == QLatin1String("SavetoDesktop") || toolId == QLatin1String("SaveasVCF")))
            continue;
        // Kept apart from the general case, which would otherwise build the caption from the null
        // pointer in the table.
        if (toolId == QLatin1String("PrintSingle"))
            t->defineTool(toolId, m_build.printSingleCaption, m_build.printSingleTip);
        else
            t->defineTool(toolId, QLatin1String(caption));
        t->placeInMenu(QStringLiteral("Menu"), toolId);
    }
    // "Menu1": the lists, Edit and the export.
    t->defineMenu(QStringLiteral("ID_List"), QStringLiteral("List"));
    t->defineTool(QStringLiteral("Edit"), QStringLiteral("Edit"));
    t->defineTool(QStringLiteral("Excel"), QStringLiteral("Export File"));
    // The List menu is attached while still empty. The loop below fills the same QMenu, so its
    // entries appear here as well.
    placeMenu(QStringLiteral("Menu1"), QStringLiteral("ID_List"));
    t->placeInMenu(QStringLiteral("Menu1"), QStringLiteral("Edit"));
    t->placeInMenu(QStringLiteral("Menu1"), QStringLiteral("Excel"));
    const QList<QPair<const char *, const char *>> lists = {
        {"ID_Address", "Address"}, {"ID_Phone", "TelePhone"}, {"ID_Area", "Area"}, {"ID_Name", "Name"},
        {"ID_Company", "Company"},  {"ID_Web", "Web"},         {"ID_Emails", "E_Mails"},
        {"ID_FamilyDetails", "Family Details"}, {"ID_Date", "Date"}, {"ID_Other", "Other"}, {"ID_User", "User"}};
    // Entries of the List menu that open a further menu, keyed by the id used in the table above.
    // An id missing from this table becomes a plain command: ID_Phone opens four choices, while
    // ID_Area is a single tool.
    const QHash<QString, QList<QPair<const char *, const char *>>> subMenus = {
        {QStringLiteral("ID_Address"), {{"Add_Home", "Home"}, {"Add_Work1", "Work 1"}, {"Add_Work2", "Work 2"}}},
        {QStringLiteral("ID_Phone"), {{"Ph_All", "All"}, {"Ph_Home", "Home"}, {"Ph_Work1", "Work1"}, {"Ph_Work2", "Work 2"}}},
        {QStringLiteral("ID_FamilyDetails"), {{"ID_Simple", "Simple"}, {"ID_Details", "Details"}}}};
    for (const auto &[id, caption] : lists) {
        const QString toolId = QLatin1String(id);
        if (subMenus.contains(toolId)) {
            // The sub-menu is defined and filled before being placed in ID_List. Its children are
            // tools of their own, so a click arrives in toolClick with the child's id, such as
            // Ph_Home, and not the parent's.
            t->defineMenu(toolId, QLatin1String(caption));
            for (const auto &[subId, subCaption] : subMenus.value(toolId)) {
                t->defineTool(QLatin1String(subId), QLatin1String(subCaption));
                t->placeInMenu(toolId, QLatin1String(subId));
            }
            placeMenu(QStringLiteral("ID_List"), toolId);
        } else {
            t->defineTool(toolId, QLatin1String(caption));
            t->placeInMenu(QStringLiteral("ID_List"), toolId);
        }
    }
    // Defined and placed nowhere.
    t->defineTool(QStringLiteral("EditDetails"), QStringLiteral("Edit Details"));
    t->defineTool(QStringLiteral("ID_FAdd"), QStringLiteral("Add"));
    t->defineTool(QStringLiteral("ID_FView1"), QStringLiteral("View"));

    // ToolBar2: the three "Favorites" places are hidden.
    t->placeOnBand(QStringLiteral("Menu"));
    t->placeOnBand(QStringLiteral("Menu1"));
    t->placeOnBand(QStringLiteral("Refresh"));
    t->placeOnBand(QStringLiteral("Exit"));
    connect(t, &ui::ToolBars::toolClick, this, &FrmContacts::toolClick);
    // Opens the menu that shares the tool's id at the point the signal carries. An id without a
    // menu is ignored.
    connect(t, &ui::ToolBars::dropDown, this, [t](const QString &id, const QPoint &at) {
        if (QMenu *m = t->menu(id))
            m->popup(at);
    });
}

// Counts the contacts whose stored name equals the text of SSCommand8 and keeps the id of the
// first. Names need not be unique: if rows with ids 7 and 12 come back in that order, the result
// is two rows and firstId 7. The query has no ORDER BY, so which one comes first is up to the
// database. With no database or a failed query the untouched result is returned, and callers
// cannot tell that from a name that was not found.
FrmContacts::NameLookup FrmContacts::lookUpShownName()
{
    // The contacts of the shown name, passed as a value.
    NameLookup found;
    if (!ContactDatabase)
        return found;
    QSqlQuery q(ContactDatabase->sql());
    q.prepare(QStringLiteral("SELECT * FROM cnt_main WHERE name = ?"));
    // Bound rather than put in the text, so a name with an apostrophe, such as O'Neil, searches
    // correctly.
    q.addBindValue(SSCommand8->text());
    if (!q.exec())
        return found;
    while (q.next()) {
        // The increment comes after the comparison, so the id is taken on the first row alone
        // while the count runs on to the last.
        if (found.rows++ == 0)
            found.firstId = q.value(QStringLiteral("id")).toLongLong();
    }
    return found;
}

// Closes the window if at least one stored contact has the shown name; otherwise nothing happens
// and no message appears.
void FrmContacts::OpenFullView()
{
    if (lookUpShownName().rows > 0)
        closeWindow();
}

void FrmContacts::showStoredAgain()
{
    // Another program may have changed or removed contacts since they were read.
    const qint32 shown = lblId->text().toInt();
    // The id is read before this point because rebuilding the list and the tree can disturb what
    // is on the form. FillCategoryTree also blanks both category boxes, so the contact has to be
    // shown after it. An empty label converts to 0, and then no contact is loaded.
    rereadList();
    FillCategoryTree();
    if (shown != 0)
        ViewData(shown);
}

void FrmContacts::toolClick(const QString &id)
{
    // The drop-down tools are dealt with ahead of the hook, so m_build.tool never receives their
    // ids.
    if (id == QLatin1String("Menu") || id == QLatin1String("Menu1")) {
        SSActiveToolBars1->dropDownTool(id);
        return;
    }
    // A hook that returns true has handled the command, and the branches below are skipped. It can
    // therefore replace a built-in command as well as add one. An id that neither the hook nor a
    // branch knows does nothing.
    if (m_build.tool && m_build.tool(*this, id))
        return;
    platform::Prompts &prompts = platform::services().prompts();
    if (id == QLatin1String("DetailView")) {
        QGuiApplication::restoreOverrideCursor();
    } else if (id == QLatin1String("FullView")) {
        OpenFullView();
    } else if (id == QLatin1String("Call")) {
        lookUpShownName();
        closeWindow();
    } else if (id == QLatin1String("Letter") || id == QLatin1String("Email2")) {
        // The empty text is tested first, which spares the query when no contact is shown. A name
        // no longer found in the table gets the same message as no selection.
        if (!SSCommand8->text().isEmpty() && lookUpShownName().firstId != 0) {
            ui::WaitCursor wait;
            closeWindow();
        } else {
            prompts.message({QStringLiteral("Record not selected"), QString(),
                             platform::Prompts::Icon::Information, platform::Prompts::Buttons::OK, 0});
        }
    } else if (id == QLatin1String("Refresh")) {
        showStoredAgain();
    } else if (id == QLatin1String("SMS")) {
        lookUpShownName();
    } else if (id == QLatin1String("PrintSingle")) {
        // Tests the shown text alone and makes no query, unlike the letter and email commands.
        if (!SSCommand8->text().isEmpty())
            closeWindow();
    }
}

}  // namespace contacts
