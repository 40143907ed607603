#pragma once

#include "EntrySession.h"

#include "common/db/Database.h"

#include <QDialog>
#include <QList>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class DateBox;

// "Household": the household's members (the user, the spouse and three children) and
// their birthdays, kept in the first row of cnt_user, from which the financial
// records, the timetable and the date calculator take their persons.
class HouseholdWindow : public QDialog {
    Q_OBJECT
public:
    explicit HouseholdWindow(QWidget *parent = nullptr);

    // The members named in the first row of cnt_user, in the row's order.
    static QStringList memberNames();

public slots:
    // Writes the row; says why when it cannot, and the window stays open.
    bool save();
    // Every way out passes the entry's guard first: with changes, the user chooses to
    // save, discard or stay.
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Controls, reached from outside by their object names.
    // The names, in the row's order, and the birthdays beside them.
    QList<QLineEdit *> names;
    QList<DateBox *> birthdays;
    QPushButton *cmdSave;
    QPushButton *cmdCancel;
    // Why nothing can be changed, over the boxes while the file cannot be written.
    QLabel *lblReadOnly = nullptr;

    void load();
    bool writable() const;
    // What is wrong with the user database, and that the household cannot be changed.
    QString unwritableReason() const;
    // The birthday in box i, typed or picked (invalid when empty); false, with why in
    // problem, when what it holds is no birthday.
    bool readBirthday(int i, QDate *birthday, QString *problem) const;
    // Text typed into birthday box i that is not yet its date.
    bool typingIn(int i) const;
    void saveAndClose();
    // The names and birthdays as stored, from the window's opening to its Save or Cancel.
    EntrySession m_entry{this};
    db::DatabasePtr m_database;
};

// A "Household…" button that opens the household window over the button's window;
// after a save, saved runs (the window beside it reads its persons again).
QPushButton *householdButton(QWidget *parent, std::function<void()> saved);

// The same button put beside a family list in the list's own layout (named
// "cmdHousehold_" and the list's name).
QPushButton *householdButtonBeside(QWidget *list, std::function<void()> saved);

}  // namespace ui
