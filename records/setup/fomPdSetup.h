#pragma once

#include "common/db/Database.h"

#include <QDialog>
#include <QList>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace db {
class RecordSource;
}
namespace ui {
class DataCombo;
class DataGrid;
class DataList;
class EntrySession;
}  // namespace ui

namespace records {

// "Setup Recordale": the records program's setup window, shown modally. Its tabs set
// which modules copy their expiries and reminders to the diary's schedule, the
// pocket-money program's defaults, the notes' categories and keywords, the exercise
// planner's tasks, the list font size and how important documents are stored.
//
// One class, split by tab: the window (fomPdSetup.cpp), the scheduler settings
// (_scheduler), categories and keywords (_notes), pocket-money defaults (_pursewell),
// doctor-visit and automobile defaults (_visits), font and storage (_defaults) and the
// exercise tasks (_exercise).
class fomPdSetup : public QDialog {
    Q_OBJECT
public:
    explicit fomPdSetup(QWidget *parent = nullptr);
    ~fomPdSetup() override;

    // The tabs by their index, 1 to 7.
    QWidget *tab(int index) const;
    bool tabShown(int index) const;

    // Whether the records file is open, so that what the user chooses can be kept.
    bool recordsFileOpen() const { return SetupDatabase != nullptr; }

public slots:
    void Simple_Click();
    void Detail_Click();
    void CmdExit_Click();

    // Scheduler settings.
    void SetupSchedulerGrid();
    void VSFlexGrid2_Click();
    void VSFlexGrid2_AfterEdit(int row, int col);

    // Categories and keywords.
    void CmdAdd_Click();
    void Edit_Click();
    void Save_Click();
    void CmdCanc_Click();
    void cmdDel_Click();
    void CmdAdd1_Click();
    void CmdEdit1_Click();
    void CmdSave1_Click();
    void CmdCancel1_Click();
    void CmdDelete1_Click();

    // Pocket-money defaults.
    void SSCommand7_Click();
    void SSCommand13_Click();
    void SSCommand12_Click();

    // Doctor visits and automobiles.
    void LoadVisitDefaults();
    void Cmdedit_Click();
    void Cmdsave_Click();
    void Cmdcn_Click();
    void DBList1_Click();
    void Command1_Click();
    void Command3_Click();
    void cmdcancel_Click();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();

    // List font and storage.
    void SSCommand5_Click();
    void CmdCpyToOV_Click();

    // Exercise tasks.
    void cmdaddE_Click();
    void CmdedtE_Click();
    void CmdSaveE_Click();
    void CancelE_Click();
    void cmddelE_Click();
    void Option1_Click(int index);
    void ColColor();

protected:
    void done(int result) override;

private:
    db::DatabasePtr SetupDatabase;
    bool DetailViewFlag = false;
    QString ExerciseMode;
    QString CategoryMode;
    QString KeywordMode;

    QLabel *Label5;
    QPushButton *CmdExit, *Simple, *Detail;
    QTabWidget *SSActiveTabs1;
    QWidget *SSActiveTabPanel1, *SSActiveTabPanel2, *SSActiveTabPanel3, *SSActiveTabPanel4, *SSActiveTabPanel5,
        *SSActiveTabPanel6, *SSActiveTabPanel7;
    QPushButton *SSCommand1, *SSCommand2, *SSCommand3;
    QLabel *Label26, *Label27, *Label28;
    QPushButton *SSCommand9, *SSCommands1, *SSCommands2;

    // Data sources.
    db::RecordSource *DataPm, *Datamst, *Data14, *Data4, *Data5, *DataExer, *Data2;

    // 1 "Default": list font and document storage.
    QFrame *Frame1;
    QRadioButton *Opts, *Optm, *Optl;
    QPushButton *SSCommand5;
    QRadioButton *OpCopy, *OpMove, *OpNone;
    QPushButton *CmdCpyToOV;

    // 2 "Transfer to Scheduler".
    ui::DataGrid *VSFlexGrid2;

    // 3 "Transfer to PM".
    QPushButton *SSCommand7, *SSCommand13, *SSCommand12;
    QFrame *FramePM;
    QList<QCheckBox *> copyBoxes;       // Check4 .. Check8
    QList<QComboBox *> userBoxes;       // CmbUserDoc, CmbUserSer, CmbUserMile, CmbUserLife, CmbUserSubs
    QList<ui::DataCombo *> accountBoxes;   // DBCombo14, DBCombo15, DBCombo16, DBCombo17, CmbAcc
    QList<ui::DataCombo *> categoryBoxes;  // DBCombo6, DBCombo7, DBCombo8, DBCombo9, DBCategory1

    // 4 "Exercise Planner".
    QFrame *Frame1E, *Frame2E, *Frame6;
    QComboBox *Combo1, *Combo2, *Combo3;
    QLabel *Label1E;  // "Field Type"
    QList<QRadioButton *> Option1;
    QRadioButton *Option2, *Option3, *Option4, *Option5;
    QLineEdit *txttrgt;
    QLabel *lbltrg, *LabelDay, *LabelTarget;
    QPushButton *cmdaddE, *CmdedtE, *cmddelE, *CmdSaveE, *CancelE;
    ui::DataGrid *FG1;

    // 5 "Automobile".
    ui::DataList *DBList1;
    QPushButton *Command1, *Command3, *cmdcancel;
    QFrame *Frame4;
    ui::DataCombo *DBCacc, *dbccat, *DBcsubcat;
    QCheckBox *Check3;

    // 6 "Medical".
    QPushButton *Cmdedit, *Cmdsave, *Cmdcn;
    QFrame *SSFrame1;
    QLabel *Label14, *Label25, *Label18;
    ui::DataCombo *DBCombo1, *DBCombo2, *DBCombo3, *DBCombo4, *DBCombo5;
    QCheckBox *Check1, *Check2;

    // 7 "Notes Diary".
    QLineEdit *TxtCat, *TxtKey;
    ui::DataList *DBList2, *DBList3;
    QPushButton *CmdAdd, *Edit, *cmdDel, *Save, *CmdCanc;
    QPushButton *CmdAdd1, *CmdEdit1, *CmdDelete1, *CmdSave1, *CmdCancel1;

    // The tabs' adds and edits: each an entry session, which every way out of the window
    // (Exit, Esc, the close box) passes.
    ui::EntrySession *categoryEntry, *keywordEntry, *exerciseEntry, *pocketMoneyEntry, *automobileEntry, *visitEntry;

    // Whether the records file takes writes; where it does not, a change the user asked
    // for is refused at once, with what is wrong with the file.
    bool writable() const { return SetupDatabase && !SetupDatabase->isReadOnly(); }
    bool refusedUnwritable();
    // Tells the user that a change asked for was not stored, and why.
    void reportNotStored(const QString &what, const QString &why) const;

    // F4: the other view.
    void f4Pressed();
    bool m_passingF4On = false;

    void buildWindow();
    void buildDefaultsTab();
    void buildSchedulerTab();
    void buildPursewellTab();
    void buildExerciseTab();
    void buildAutomobileTab();
    void buildMedicalTab();
    void buildNotesTab();
    void connectHandlers();
    void Form_Load();
    void Form_Unload();
    void setView(bool detailed);
    void tabSelected(int qtIndex);
    db::RecordSource *newDataSource(const QString &name);
    void fillList(QWidget *box, const QString &sql, const QVariantList &values = {});

    // Scheduler settings.
    void loadSchedulerSettings();

    // Categories and keywords: the one list's state and controls.
    struct WordList {
        QString *mode;
        QLineEdit *text;
        ui::DataList *list;
        db::RecordSource *data;
        QPushButton *save, *cancel;
        QString table, field, query;
        ui::EntrySession *entry;
    };
    void wordAdd(WordList &w);
    void wordEdit(WordList &w);
    void wordSave(WordList &w);
    void wordCancel(WordList &w);
    void wordDelete(WordList &w);
    WordList m_categories, m_keywords;

    // Pocket-money defaults.
    static const QStringList &pocketMoneyModules();
    void showPocketMoneyRows();
    void accountList(int row);
    void categoryList(int row);

    // Exercise tasks.
    void ClearExerciseEntry();
    void ShowExerciseTask();
    // False when the delete asked for failed (and was said).
    bool DeleteExerciseTask();
    void layoutTaskList();
    int selectedFrequency() const;
    void applyFrequency(int index);
    QString m_oldTaskName;  // the name the panel was last loaded with

    // Doctor visits: the check boxes' state flags.
    QString m_checkFlag1 = QStringLiteral("0"), m_checkFlag2 = QStringLiteral("0"), m_checkFlag3 = QStringLiteral("0");
};

}  // namespace records
