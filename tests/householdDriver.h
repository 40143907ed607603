#pragma once

// Fills in the household window that a button opens, as the user would: the names
// and birthdays typed, then Save.

#include "common/ui/DateBox.h"
#include "common/ui/HouseholdWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace testing {

struct HouseholdMember {
    QString name;
    QDate birthday;
};

// Clicks the button; the household window it opens gets the members typed, in order
// from the user, and is saved. False when no household window came up.
inline bool fillHousehold(QPushButton *button, const QList<HouseholdMember> &members)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto *window = qobject_cast<ui::HouseholdWindow *>(QApplication::activeModalWidget());
        if (!window)
            return;
        shown = true;
        for (int i = 0; i < members.size() && i < window->names.size(); ++i) {
            window->names[i]->selectAll();
            QTest::keyClick(window->names[i], Qt::Key_Delete);
            for (const QChar c : members[i].name)
                QTest::sendKeyEvent(QTest::Click, window->names[i], Qt::Key_unknown, QString(c), Qt::NoModifier);
            window->birthdays[i]->setValue(members[i].birthday);
        }
        QTest::mouseClick(window->cmdSave, Qt::LeftButton);
        if (window->isVisible())
            window->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    return shown;
}

}  // namespace testing
