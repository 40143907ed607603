#pragma once

#include "common/db/Database.h"
#include "common/db/RecordSource.h"
#include "common/db/Written.h"
#include "common/timetable/TermTabs.h"
#include "common/timetable/TimetableGrid.h"

#include <QDialog>
#include <QVector>
#include <functional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace components::mirrin {
class Mirrin;
}
namespace ui {
class EntrySession;
class FlexGrid;
class ToolBars;
}

namespace diary {


// "Weekly  Time Table": the weekly timetables of the household's two persons, the
// Tolvern program's start-up window. The person's timetables (terms) are tabs; the
// selected term's periods form a week grid whose cells hold an activity, the person it
// is with and colours. Closing it ends the program.
//
// The window is split by concern: frmtble.cpp (load, grid, views, keys), _terms
// (persons, renames, default term), _periods (setup panel, periods, auto fill),
// _activities (activity list), _cells (cell editor, colours, drag, clipboard),
// _toolbar (toolbar and print) and _entries (what is being typed, and the guard of
// every way out of it).
class frmtble : public QDialog {
    Q_OBJECT
public:
    explicit frmtble(QWidget *parent = nullptr);
    ~frmtble() override;

    // The most periods a term's day holds.
    static constexpr int MaxPeriods = 10;
    // The most characters a timetable's title is typed with, by either way of renaming.
    static constexpr int TitleLimit = 15;
    using CellValues = timetable::CellValues;
    // The user database the window works on.
    db::DatabasePtr database() const { return m_db; }

public slots:
    // Window (frmtble.cpp).
    void FillTermTabs();
    void LoadTermPeriods();
    void PaintWeekGrid();
    void ShowDetailsView();
    void ShowSimpleView();
    void ShowColourFrame();
    void ShowColourApplyFrame();
    void SSTab1_Click();
    void SSTab1_DblClick();
    void Label11_Click();
    void CmdHelp_Click();

    // Persons and terms (frmtble_terms.cpp).
    void ChoosePerson(int person);
    // False when the file did not take it (which is said).
    bool SetDefaultTerm(qint64 termId);
    void mnudef_Click(int slot);
    void OpenRenameFrame();
    void SSCommand2_Click();
    void SSCommand1_Click();
    void List1_Click();
    void cmdNameEdit_Click();
    void cmdNameSave_Click();
    void cmdNameCancel_Click();

    // Periods (frmtble_periods.cpp).
    void mnumst_Click(int index);
    void ClosePeriodSetup();
    void cmdtadd_Click();
    void cmdtedit_Click();
    void cmdtmsave_Click();
    void Command17_Click();
    void cmdtmdel_Click();
    void DeleteTermPeriods(qint64 termId);
    void DeletePeriod(bool fromToolbar);
    void mnuatf_Click();
    void cmdatfok_Click();
    void cmdatfqt_Click();
    void ColourPeriodColumns();

    // Activities (frmtble_activities.cpp).
    void Command9_Click();
    void cmdedt_Click();
    void Command7_Click();
    void Command15_Click();
    void Command2_Click();
    void PaintActivityList();

    // Cells (frmtble_cells.cpp).
    void ShowCurrentCell();
    void OpenCellEditor();
    void cmdsubsv_Click();
    void cmdsubqt_Click();
    // False when the cell could not be written (which is said); the editor stays open.
    bool SaveCell();
    void SSCommand4_Click();
    void lblwth_Click();
    void Command10_Click();
    void Command11_Click();
    void Command6_Click();
    void Command12_Click();
    void mnucp_Click();
    void mnuct_Click();
    void mnupst_Click();
    void mnubcl_Click();
    void mnucfc_Click();

    // Toolbar (frmtble_toolbar.cpp).
    void SSActiveToolBars1_ToolClick(const QString &id);
    void SSActiveToolBars1_DropDown(const QString &id, const QPoint &pos);
    void PersonBox_Click();
    // Prints the week grid through the print dialog, landscape.
    void PrintWeekGrid();

    // Colours of the editor's swatches (colour values, system colours included).
    quint32 swatchColour(QLabel *swatch) const;
    void setSwatchColour(QLabel *swatch, quint32 colour);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Every way the window closes passes the guard of what is being typed.
    void done(int result) override;

private:
    QVector<qint64> TermIds = QVector<qint64>(101, 0);
    int CurrentPerson = 0;
    bool SimpleView = true;
    int ViewMode = 1;
    int TabsReady = 0;

    // The cell clipboard: empty until the first Copy or Cut.
    CellValues CellClipboard;

    // Title and person.
    QLabel *Label16;
    QLabel *lblhd;
    QPushButton *Label11;
    // "Household…" beside the person, always: a person still unnamed is named from here.
    QPushButton *cmdHousehold;
    QLabel *label;  // the mode label: "Edit" or "Add"

    // Toolbar.
    QFrame *SSFrame1;
    ui::ToolBars *SSActiveToolBars1;
    QComboBox *personBox;  // the toolbar's person box "Combo1"

    QPushButton *SSCommand5;
    QToolButton *CmdHelp;

    // Current cell and With button.
    QFrame *Frame6;
    QLabel *LblTime;
    QLabel *lblvhdng;
    QPushButton *lblwth;

    // Cell editor.
    QFrame *Frame5;
    QLabel *lblhdng;
    QLabel *lblhdng2;
    QComboBox *DBCsub;
    QComboBox *DBCteach;
    QPushButton *SSCommand4;
    QFrame *Frame1;
    QLabel *LBLCLR;
    QLabel *LBLFRCLR;
    QCheckBox *Check1;
    QPushButton *Command10;
    QPushButton *Command11;
    QPushButton *cmdsubsv;
    QPushButton *cmdsubqt;
    components::mirrin::Mirrin *Mirrin1;

    // Term tabs and week grid.
    timetable::TermTabs *SSTab1;
    timetable::TimetableGrid *VSFlexGrid1;

    // Setup panel.
    QFrame *Picture1;
    QComboBox *lbltmhd;
    QTabWidget *SSActiveTabs1;
    QPushButton *SSCommand3;
    // Time page.
    QFrame *Frame3;
    QLabel *lblkid;
    ui::FlexGrid *VSFlexGrid3;
    QComboBox *txtftime;
    QComboBox *txtstime;
    QLabel *lbltmflg;
    QFrame *Frame13;
    QPushButton *cmdtadd;
    QPushButton *cmdtedit;
    QPushButton *cmdtmdel;
    QPushButton *Cmdautofill;
    QPushButton *Command19;
    QPushButton *cmdtmsave;
    QPushButton *Command17;
    QPushButton *cmdccls;
    // Activity page.
    QFrame *Frame11;
    ui::FlexGrid *VSFlexGrid5;
    QFrame *Frame4;
    QLineEdit *txtsub;
    QPushButton *Command9;
    QPushButton *cmdedt;
    QPushButton *Command2;
    QPushButton *Command7;
    QPushButton *Command15;
    QLabel *lblsbflg;
    QLabel *lblsbhd;
    // Name page.
    QListWidget *List1;
    QLineEdit *Text1;
    QPushButton *cmdNameEdit;
    QPushButton *cmdNameSave;
    QPushButton *cmdNameCancel;

    // Colour prompt.
    QFrame *Frame7;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QRadioButton *Option3;
    QPushButton *Command6;
    QPushButton *Command12;

    // Auto fill.
    QFrame *Frame8;
    QComboBox *Combo1;
    QComboBox *txtdur;
    QComboBox *Combo2;
    QPushButton *cmdatfok;
    QPushButton *cmdatfqt;

    // Rename frame.
    QFrame *Frame12;
    QLineEdit *txtoldnm;
    QLineEdit *Txttblnm;
    QPushButton *SSCommand2;
    QPushButton *SSCommand1;

    // The menus that are never shown: their items are the window's person list,
    // default-term marks and commands with shortcut keys.
    QMenu *mnuit;
    QList<QAction *> mnusb;  // index 1 and 2: the persons
    QMenu *mnutl;
    QMenu *mnustdf;
    QList<QAction *> mnudef;  // index 0 to 2
    QMenu *mnusts;
    QAction *mnucp;
    QAction *mnuct;
    QAction *mnupst;
    QAction *mnudl;
    QAction *mndelperiod;
    QAction *mnubcl;  // "Cell Back Color"
    QAction *mnucfc;  // "Cell Font Color"

    // Data: the person's terms, the term's periods (the grid and the period list show
    // them), the activities.
    db::RecordSource *Data2;

    void buildControls();
    void buildSetupPanel(QWidget *parent);
    void buildFrames(QWidget *parent);
    void buildCellEditor(QWidget *parent);
    void buildToolbar();
    void buildMenus();
    void Form_Load();
    void readPersons();
    void setPersonBoxLocked(bool locked);
    void setEditingLocked(bool locked);
    void restoreSetupLocks();
    void reloadPeriods();
    void fillTimeLists();
    void fillNewPeriodLists();
    void loadPeriodList();
    void numberPeriodList();
    void showPeriodTimes(int listRow, bool twentyFour);
    void periodListEdited(int row, int col);
    void loadActivityList();
    bool findPeriodRow(int gridRow);
    void showWith(const QString &person);
    QString cellValue(timetable::Block block, int col) const;
    // Writes a cell and, once it is written, the grid's copy of it; a period that is no
    // longer in the file is a failure.
    db::Written updateCell(qint64 periodId, int col, const CellValues &values);
    // The grid's and the period records' copies of a cell that was written.
    void cellWritten(qint64 periodId, int col, const CellValues &values);
    CellValues CopyCell(int col, int row) const;
    void pickCellToDrag();
    void dropDraggedCell(const QPoint &viewportPos, bool copy);
    bool handleKey(QWidget *field, QKeyEvent *key);
    void fillCellActivities();
    // Entries (frmtble_entries.cpp).
    void buildEntries();
    void beginEntry(ui::EntrySession *entry, bool adding, const QString &question,
                    const std::function<void()> &defaults = {});
    bool termChosen() const;
    bool canWrite() const;
    // Where the user database cannot be written (read-only, or not opened), what the user
    // asked to add, change or delete is refused at once, with what is wrong with the file.
    bool refusedUnwritable() const;
    // A write the user asked for did not happen: what, and why.
    void reportNotWritten(const QString &what, const db::Written &why, bool keptTyping = false) const;
    CellValues editorValues() const;
    void setCellColour(bool back);
    void showMessage(const QString &text, int icon, const QString &title) const;

    // What is being typed, one entry each: a cell in the cell editor, a timetable's new
    // name in the rename frame, a period on the time page, the auto fill, an activity,
    // a title on the name page.
    ui::EntrySession *m_cellEntry = nullptr;
    ui::EntrySession *m_renameEntry = nullptr;
    ui::EntrySession *m_periodEntry = nullptr;
    ui::EntrySession *m_autoFillEntry = nullptr;
    ui::EntrySession *m_activityEntry = nullptr;
    ui::EntrySession *m_nameEntry = nullptr;

    db::DatabasePtr m_db;
    QList<QSqlRecord> m_terms;
    QStringList m_activities;
    QStringList m_classTypes;
    QStringList m_fromList;
    qint64 m_editedPeriod = 0;
    bool m_setupOpen = false;

    // The cell the colour prompt was raised for, as it was saved, and its look before:
    // the prompt applies to that cell whichever cell is current when it is answered.
    struct PromptedCell {
        qint64 periodId = 0;
        int col = 0;
        qint64 term = 0;
        CellValues values;
        QString oldBack;
        QString oldFore;
        bool oldBold = false;
    } m_prompted;

    struct DragState {
        bool pending = false;
        int row = 0;
        int col = 0;
        CellValues values;
    } m_drag;
};

}  // namespace diary
