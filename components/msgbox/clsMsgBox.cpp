#include "clsMsgBox.h"

#include "frmMsgbox.h"

#include <QWidget>

namespace components::msgbox {

clsMsgBox::clsMsgBox(QObject *parent)
    : QObject(parent)
{
}

void clsMsgBox::Quorrel()
{
    // A fresh window each time, over the host's window when the host is one.
    frmMsgbox notice(qobject_cast<QWidget *>(parent()));
    notice.exec();
}

}  // namespace components::msgbox
