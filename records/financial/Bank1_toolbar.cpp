// The toolbar: Add, Edit and Del for the kind shown, Exit, the views, the setup window
// and the products page.
#include "Bank1.h"

#include "common/db/Database.h"
#include "common/db/RecordSource.h"
#include "common/frame/FrmProjectMsg.h"
#include "common/ui/EntrySession.h"
#include "common/ui/ToolBars.h"
#include "records/engine/RecordKind.h"
#include "records/frame/Module1.h"
#include "records/frame/recordsWindows.h"

#include <QAction>

namespace records {

void Bank1::TBank_ToolClick(const QString &id)
{
    if (id == QLatin1String("Add"))
        toolAdd();
    else if (id == QLatin1String("Edit")) {
        if (refusedUnwritable(QStringLiteral("No record can be changed")))
            return;
        FormEdit();
        records::playSound(QStringLiteral("Edit.wav"));
    } else if (id == QLatin1String("Del"))
        toolDel();
    else if (id == QLatin1String("Exit"))
        close();
    else if (id == QLatin1String("subper") || id == QLatin1String("subbank") || id == QLatin1String("person")
             || id == QLatin1String("mbank") || id == QLatin1String("location") || id == QLatin1String("type"))
        viewCommand(id);
    else if (id == QLatin1String("Setup") || id == QLatin1String("Print"))
        familyframe::FrmProjectMsg::showModal(this);
    else if (id == QLatin1String("DD_Function"))
        records::showWindow(QStringLiteral("fomPdSetup"), true);
    // "DAdd", "DEdit" and the menus themselves have no command.
}

void Bank1::TBank_DropDown(const QString &id, const QPoint &position)
{
    if (id == QLatin1String("DD_View") || id == QLatin1String("DD_Function"))
        TBank->popupMenu(id, position);
}

void Bank1::EnableAddEditTools(bool enabled)
{
    TBank->tool(QStringLiteral("Add"))->setEnabled(enabled);
    TBank->tool(QStringLiteral("Edit"))->setEnabled(enabled);
}

void Bank1::toolAdd()
{
    if (refusedUnwritable(QStringLiteral("No record can be added")))
        return;
    TBank->tool(QStringLiteral("DAdd"))->setVisible(true);
    TBank->tool(QStringLiteral("Add"))->setVisible(false);
    DisableKindButtons();
    if (records::RecordKind *kind = shownKind()) {
        // The entry starts from empty boxes and the kind's own defaults.
        bool added = false;
        kind->entry->begin(ui::EntrySession::Mode::Add, [&] { added = kind->add(); });
        if (!added) {
            // An add the kind refused leaves no entry, and the panel shows its record again.
            kind->entry->end();
            kind->fill();
            RestoreViewTools();
            EnableKindButtons();
            return;
        }
    }
    setModeLabel(QStringLiteral("Add Mode"), kAddColor);
    records::playSound(QStringLiteral("Add.wav"));
}

bool Bank1::refusedUnwritable(const QString &refused)
{
    // Nothing typed could be kept: the user is told why before typing, not after.
    if (writable())
        return false;
    records::inform(db::writeRefusal(m_db) + QStringLiteral("\n\n%1 until this is put right.").arg(refused),
                    records::MessageTitle, platform::Prompts::Icon::Exclamation);
    return true;
}

void Bank1::toolDel()
{
    records::RecordKind *kind = shownKind();
    if (!kind)
        return;
    if (kind->checksEmpty && kind->data->recordCount() == 0)
        return;
    if (refusedUnwritable(QStringLiteral("No record can be deleted")))
        return;
    if (!kind->remove())
        return;
    if (kind->data->recordCount() > 0)
        kind->relayout();
    records::playSound(QStringLiteral("Del.wav"));
}

}  // namespace records
