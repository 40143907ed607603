// The toolbar: Add, Edit and Del for the visible kind, Exit, the views, the setup
// window and the products page.
#include "Bank1.h"

#include "common/db/Recordset.h"
#include "common/db/RecordSource.h"
#include "common/frame/FrmProjectMsg.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/ToolBars.h"
#include "records/engine/FieldRules.h"
#include "records/frame/Module1.h"
#include "records/frame/recordsWindows.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

void Bank1::TBank_ToolClick(const QString &id)
{
    if (id == QLatin1String("Add"))
        toolAdd();
    else if (id == QLatin1String("Edit")) {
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
        FrmProjectMsg::showModal(this);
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
    TBank->tool(QStringLiteral("DAdd"))->setVisible(true);
    TBank->tool(QStringLiteral("Add"))->setVisible(false);
    DisableKindButtons();
    for (records::RecordKind *kind : m_toolbarOrder)
        if (shown(kind->container))
            kind->add();
    if (shown(SSActiveTabs1)) {
        const QString person = DBList2[1]->text();
        if (person.isEmpty()) {
            records::inform(QStringLiteral("Please select a person"));
            RestoreViewTools();
            EnableKindButtons();
            return;
        }
        beginGridEdit(Data4[0]);
        Data4[0]->addNew();
        Data4[0]->setValue(QStringLiteral("PERSON"), person);
        m_addedPolicy = Data4[0]->update() ? Data4[0]->value(QStringLiteral("id")).toLongLong() : -1;
        Data4[0]->refresh();
        GridsizePolicy();
        PolicySave->show();
        PolicyCancel->show();
        PolicyEditing = true;
        GrdPolicy->setSelectionMode(ui::DataGrid::flexSelectionFree);
        TBank->setEnabled(false);
    }
    setModeLabel(QStringLiteral("Add Mode"), kAddColor);
    records::playSound(QStringLiteral("Add.wav"));
}

void Bank1::toolDel()
{
    for (records::RecordKind *kind : m_toolbarOrder) {
        if (!shown(kind->container))
            continue;
        if (kind->checksEmpty && kind->data->recordCount() == 0)
            return;
        kind->remove();
        if (kind->relayout && kind->data->recordCount() > 0)
            kind->relayout();
    }
    if (shown(SSActiveTabs1) && !deletePolicy())
        return;
    records::playSound(QStringLiteral("Del.wav"));
}

bool Bank1::deletePolicy()
{
    const QString idText = GrdPolicy->TextMatrix(GrdPolicy->Row(), GrdPolicy->ColIndex(QStringLiteral("id")));
    if (idText.isEmpty() || idText == QLatin1String("0")) {
        records::inform(QStringLiteral("select a policy from grid"));
        return false;
    }
    if (!records::askYesNo(QStringLiteral("Do you want to delete this policy and all its details?"), QString(),
                           platform::Prompts::Icon::Question))
        return false;
    // The policy and its payments go together, by the policy's own id.
    const qint64 id = qint64(records::numericValue(idText));
    if (m_db) {
        QSqlDatabase sql = m_db->sql();
        sql.transaction();
        if (db::execute(sql, QStringLiteral("delete from PDA_LIC where PID=?"), {id})
            && db::execute(sql, QStringLiteral("delete from PDA_LIFEINSURANCE where ID=?"), {id}))
            sql.commit();
        else
            sql.rollback();
    }
    Data4[0]->refresh();
    Data4[1]->refresh();
    GridsizePolicy();
    GridsizePremium();
    return true;
}
