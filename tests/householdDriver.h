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

// The household window's name and birthday boxes by their object names, in the row's
// order: the user, the spouse and three children.
inline const char *const kHouseholdNames[] = {"Name", "Spouse", "Kid1", "Kid2", "Kid3"};
inline const char *const kHouseholdBirthdays[] = {"M_BD", "Sp_BD", "Kid1_BD", "Kid2_BD", "Kid3_BD"};

inline QLineEdit *householdName(QWidget *window, int i)
{
    return window->findChild<QLineEdit *>(QString::fromLatin1(kHouseholdNames[i]));
}

inline ui::DateBox *householdBirthday(QWidget *window, int i)
{
    return window->findChild<ui::DateBox *>(QString::fromLatin1(kHouseholdBirthdays[i]));
}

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
        for (int i = 0; i < members.size() && i < int(std::size(kHouseholdNames)); ++i) {
            QLineEdit *name = householdName(window, i);
            name->selectAll();
            QTest::keyClick(name, Qt::Key_Delete);
            for (const QChar c : members[i].name)
                QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(c), Qt::NoModifier);
            householdBirthday(window, i)->setValue(members[i].birthday);
        }
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
        if (window->isVisible())
            window->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    return shown;
}

}  // namespace testing
