#pragma once

#include "common/db/Database.h"
#include "common/db/Written.h"
#include "platform/Tasks.h"

#include <QDate>
#include <QDialog>
#include <QPair>
#include <QPointer>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;
class QWindow;

namespace ui {
class DateBox;
class EntrySession;
}

namespace diary {

// "Add Zuvi": the dialog in which one task of the schedule is added or edited; the
// Zuvi program's start-up window. A caller opens it to add or to edit a task before
// it is shown; closing resets the mode.
class Form4 : public QDialog {
    Q_OBJECT
public:
    explicit Form4(QWidget *parent = nullptr);
    ~Form4() override;

    // A caller opens the dialog to add a task, or to edit the stored task of the id,
    // before it is shown; closing resets the mode.
    void openToAdd();
    void openToEdit(qint64 id);
    // Whether the dialog is open to add a task; nothing on it shows that.
    bool isAdding() const { return Adition; }

    // The load step; runs once, at the latest when the dialog is first shown. A caller
    // that overwrites controls after loading runs it first.
    void Form_Load();

    // The compact view hides the details; F4 switches between the two.
    bool isCompactView() const { return m_compactView; }
    // The word typed so far for autotext.
    QString autoTextWord() const { return m_autoTextWord; }

public slots:
    void Command1_Click();
    void Command2_Click();
    void SSCommand4_Click();
    void SSCommand5_Click();
    void SSCommand6_Click();
    void CmdHelp_Click();
    void DBCombo1_GotFocus();
    void DBCombo2_GotFocus();
    // The date at activation: TaskDate when UseTaskDate is set, else today.
    void Form_Activate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *event) override;
    // Every way the dialog closes (Save, Cancel, Esc, the window's close) passes the
    // entry's guard first.
    void done(int result) override;

private:
    bool Adition = false;
    bool Edition = false;

    QCalendarWidget *abc;
    QLabel *Label14;
    QLabel *Label7;
    QLabel *Label5;
    QComboBox *DBCombo1;
    QComboBox *DBCombo2;
    QPushButton *SSCommand3;
    QLabel *Label6;
    QPlainTextEdit *Txtdesc;
    QFrame *SSPanel1;
    QPushButton *CmdHelp;
    QLabel *Label11;
    QCheckBox *ChkDone;
    QLabel *LblTask;
    QPushButton *Command1;
    QPushButton *Command2;

    QLabel *Label9;
    QLabel *Label13;
    QComboBox *Combo;
    QLabel *Label2;
    QTimeEdit *DTTime;
    QLabel *Label4;
    QComboBox *cboPerson;
    // "Household…" beside the person list, shown with it.
    QPushButton *cmdHousehold;
    QPushButton *SSCommand6;
    QCheckBox *dxCheckBox1;
    QPushButton *SSCommand5;
    QPushButton *SSCommand4;

    QFrame *Frame1;
    QLabel *Label19;
    QComboBox *Cmbfreq;
    QLabel *Label1;
    ui::DateBox *DTPicker1;
    QLabel *Label8;
    ui::DateBox *dtpicker2;
    QLabel *Label10;
    QComboBox *CmbDay;
    QLabel *Label20;
    QComboBox *Cmbtimes;

    QDateEdit *label3;
    QLabel *Lblid;
    QListWidget *FG1;

    void buildControls();
    void fillPersons();
    void loadRowToEdit(qint64 id);
    void loadDefaults();
    // The task as typed is the entry from the moment the dialog shows.
    void beginEntry();
    void showChosenDate(const QDate &date);
    void setDetailsVisible(bool visible);
    void fillCategories();
    void fillSubcategories();
    void repeatDatesChanged(QDateEdit *changed, const QDate &previous);

    bool handleKey(QWidget *field, QKeyEvent *key);
    bool noteKeyDown(QKeyEvent *key);
    void showWords();
    void hideWords();
    void chooseWord();

    // Save (Form4_save.cpp).
    void CountRepeats(const QList<QDate> &dates);
    db::Written SaveRepeatTasks(const QList<QDate> &dates, std::optional<platform::TaskWrite> &copy);
    platform::TaskWrite UpdateOutlookTask(qint64 id, const QString &mode);
    // The task-list entry of the task as the dialog holds it, keyed by id, due on a day.
    platform::TaskItem taskItem(qint64 id, const QDate &due) const;
    QString categoryText() const;
    QString subcategoryText() const;
    // The category and subcategory a single task or an edited row is stored with: the
    // two that a joined entry picked from the list stands for while the box shows it,
    // else the two boxes' texts as they are.
    QPair<QString, QString> storedCategories() const;

    db::DatabasePtr m_db;
    bool m_loaded = false;
    bool m_compactView = true;
    int m_detailsState = 1;
    QString m_autoTextWord;
    // The word before the full stop that opened the word list, and where it starts.
    QString m_typedWord;
    int m_wordStart = 0;
    qint64 m_taskId = 0;
    QDate m_from;
    QDate m_to;
    bool m_restoringDates = false;
    // The joined entry last picked from the category list, and what it stands for.
    QStringList m_pickedCategory;
    QString m_pickedCategoryText;
    // The task being added or edited: Esc and the window's close ask about what was
    // typed; Cancel drops it.
    ui::EntrySession *m_entry;
    // Takes Esc for the open word list, ahead of the entry's guard.
    QObject *m_wordListEscape = nullptr;
    // The window that was active before this one: a window opened over the dialog
    // (a message, the contact picker) does not make its return an activation.
    QPointer<QWindow> m_lastOtherWindow;
};

}  // namespace diary
