/*
 * Passes the caller's start page and database on to the process-wide settings, then loads a fresh
 * window and runs it modally; a failed load returns before anything is shown.
 */
#include "cBrannet.h"

#include "FormBrannet.h"
#include "basModule.h"

namespace components::brannet {

cBrannet::cBrannet(QObject *parent)
    : QObject(parent)
{
}

void cBrannet::setTabInd(const QVariant &page)
{
    StartTab = page.toInt();
}

void cBrannet::setDataPath(const QVariant &path)
{
    DataPathValue = path.toString();
}

bool cBrannet::show()
{
    m_lastError.clear();
    FormBrannet window;  // no owner window
    if (!window.Form_Load(&m_lastError))
        return false;
    window.exec();
    return true;
}

}  // namespace components::brannet
