/*
 * Runs the contact picker for a caller and gives the result out as text. show copies this
 * instance's path into the shared state, loads the picker and waits in its modal loop; the getters
 * then read the same Cur variables that the picker's link button fills. A getter therefore
 * reflects the last showing by whichever instance ran it.
 */
#include "AddVivaz.h"

#include "FrmCntAdd.h"
#include "basVivaz.h"

namespace components::vivaz {

AddVivaz::AddVivaz(QObject *parent)
    : QObject(parent)
{
}

QString AddVivaz::Mobile() const { return CurMobile; }
QString AddVivaz::VivazId() const { return QString::number(CurVivazId); }
QString AddVivaz::PersonName() const { return CurPersonName; }
QString AddVivaz::Address1() const { return CurAddress1; }
QString AddVivaz::Address2() const { return CurAddress2; }
QString AddVivaz::Phone1() const { return CurPhone1; }
QString AddVivaz::Phone2() const { return CurPhone2; }
QString AddVivaz::Phone3() const { return CurPhone3; }
QString AddVivaz::City() const { return CurCity; }
QString AddVivaz::State() const { return CurState; }
QString AddVivaz::Pin() const { return CurPin; }
QString AddVivaz::Country() const { return CurCountry; }
QString AddVivaz::Company() const { return CurCompany; }

bool AddVivaz::show()
{
    m_lastError.clear();
    ContactDataPath = m_dataPath;
    FrmCntAdd picker;  // no owner window; a fresh window for every showing
    // Loading comes before exec, so a database that fails to open ends here with the reason in
    // m_lastError and no window shown.
    if (!picker.Form_Load(&m_lastError))
        return false;
    picker.exec();
    if (picker.picked())
        return true;
    // A picker closed without a pick must not hand back the pick of an earlier call.
    CurVivazId = 0;
    for (QString *value : {&CurPersonName, &CurCompany, &CurMobile, &CurAddress1, &CurAddress2, &CurPhone1,
                           &CurPhone2, &CurPhone3, &CurCity, &CurState, &CurPin, &CurCountry})
        value->clear();
    return false;
}

}  // namespace components::vivaz
