/*
 * Opens the contact viewer on a person looked up by name, id or company. Each finder stores its
 * key in the shared state and passes a query to find, which reconnects to ContactDataPath, tests
 * for a match and runs the viewer modally. The path must therefore be set before the first search.
 */
#include "VivazViewer.h"
#include "common/db/Database.h"

#include "basVivaz.h"
#include "frmCntViewer.h"

#include <QSqlError>
#include <QSqlQuery>

namespace components::vivaz {

VivazViewer::VivazViewer(QObject *parent)
    : QObject(parent)
{
}

QString VivazViewer::DataPath() const
{
    return ContactDataPath;
}

void VivazViewer::setDataPath(const QString &path)
{
    ContactDataPath = path;
}

bool VivazViewer::FindByPersonName(const QString &PersonName)
{
    CurPersonName = PersonName;
    return find(int(frmCntViewer::Lookup::ByName), QStringLiteral("SELECT * FROM cnt_main WHERE name = ?"), PersonName);
}

bool VivazViewer::FindByPersonID(int PersonID)
{
    CurVivazId = PersonID;
    return find(int(frmCntViewer::Lookup::ById), QStringLiteral("Select * from cnt_main where [id] = ?"), PersonID);
}

bool VivazViewer::FindByCompanyName(const QString &CompanyName)
{
    CurCompany = CompanyName;
    return find(int(frmCntViewer::Lookup::ByCompany), QStringLiteral("SELECT * FROM cnt_main WHERE company = ?"),
                CompanyName);
}

bool VivazViewer::find(int lookup, const QString &sql, const QVariant &key)
{
    m_lastError.clear();
    if (!OpenAdoConnection(ContactDataPath, &m_lastError))
        return false;
    QSqlQuery check(ContactConnection->sql());
    check.setForwardOnly(true);
    // The key is bound only once prepare has succeeded; the comma expression then yields exec's
    // result alone.
    if (!check.prepare(sql) || (check.addBindValue(key), !check.exec())) {
        m_lastError = QStringLiteral("The contacts could not be read: %1").arg(db::errorText(check));
        return false;
    }
    const bool found = check.next();
    // Ends the test read, so that it is not still open on the connection while the viewer is up.
    check.finish();
    frmCntViewer viewer(static_cast<frmCntViewer::Lookup>(lookup));  // no owner window
    viewer.Form_Load();
    // No match still returns true: false is kept for a database that failed.
    if (!found)
        viewer.ViewBlank();
    viewer.exec();
    return true;
}

}  // namespace components::vivaz
