#include "MDIForm1.h"

#include "common/frame/FrmProjectMsg.h"
#include "common/frame/ShippedFiles.h"
#include "explModule.h"
#include "utilityWindows.h"
#include "platform/Services.h"
#include "utilityModule.h"


namespace utility {

namespace {

// Window keys of the start-form hand-over. The windows named by the other frames'
// keys ("form4", "fomwinfo", "freedb"...) are not part of this program and open
// nothing, exactly like an unknown key.
QHash<QString, QString> utilityWindowKeys()
{
    return {
        {QStringLiteral("form1"), QStringLiteral("Form1")},
        {QStringLiteral("dbutility"), QStringLiteral("frmDblist")},
        {QStringLiteral("kelvey"), QStringLiteral("frmExpl")},
        {QStringLiteral("notebook"), QStringLiteral("FormNotes")},
    };
}

}  // namespace

MDIForm1::MDIForm1()
    : familyframe::FamilyFrame({QStringLiteral("Olvane Utilities"), true, utilityWindowKeys(), listBarGroups(),
                   [] { familyframe::FrmProjectMsg::showModal(); }})
{
    setObjectName(QStringLiteral("MDIForm1"));
    buildToolbar();
    load();
    utility::NationalDateFormat = nationalDateFormat();
    utility::UserDatabase = userDatabase();
}

void MDIForm1::setVisible(bool visible)
{
    // Opened maximised. Maximising a hidden window measures all of it, which a frame
    // that is never shown need not do: the state is given when it is first shown.
    if (visible && !m_shownBefore) {
        m_shownBefore = true;
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    familyframe::FamilyFrame::setVisible(visible);
}

void MDIForm1::showWindow(const QString &name, bool modal)
{
    utility::showWindow(name, modal);
}

void MDIForm1::InstallSharedFiles()
{
    familyframe::shippedfiles::MoveShippedFiles();
}

}  // namespace utility
