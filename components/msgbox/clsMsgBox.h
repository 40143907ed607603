#pragma once

#include <QObject>

namespace components::msgbox {

// The development notice: one method that shows the notice window frmMsgbox, a fixed
// warning that the program is still under development, and returns when the user has
// closed it with "OK".
class clsMsgBox : public QObject {
    Q_OBJECT
public:
    explicit clsMsgBox(QObject *parent = nullptr);

    Q_INVOKABLE void Quorrel();
};

}  // namespace components::msgbox
