#pragma once

#include "InventoryProfile.h"

#include "common/db/Database.h"
#include "common/db/RecordSource.h"
#include "common/ui/EntrySession.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTextEdit;

namespace ui {
class DataCombo;
class DataGrid;
class ToolBars;
}

namespace household {

// A household list: its rows in a grid on the left, the current row in a detail panel
// on the right, a toolbar over both. The window shows its mode in the caption of
// LblView ("View Mode", "Add Mode", "Edit Mode"). Two entries can leave typed work:
// the panel while a row is added or edited, written only by Save to the row that Add
// started or that Edit opened; and the grid while its cells are edited, where a cell's
// editor holds what is typed until it is stored. Every way out of either passes its
// guard. The grid's current row is the record the panel shows and that Edit, Save,
// Delete, Next and Previous act on.
//
// A profile gives what differs from list to list; a list adds what is its own through
// the hooks below.
class InventoryWindow : public QDialog {
    Q_OBJECT
public:
    explicit InventoryWindow(InventoryProfile profile, QWidget *parent = nullptr);
    ~InventoryWindow() override;

    const InventoryProfile &profile() const { return m_profile; }

    // The panel's controls by name.
    QWidget *control(const QString &name) const { return m_controls.value(name); }
    QComboBox *filterCombo(const QString &name) const;
    // A panel field's edit control and display control.
    QWidget *editorOf(const QString &field) const;
    QWidget *viewerOf(const QString &field) const;
    QString editorText(const QString &field) const;
    void setEditorText(const QString &field, const QString &text);
    QString viewerText(const QString &field) const;

    QString mode() const;  // the caption of LblView

    // The operations the toolbar, the menus and the grid run.
    void RecAdd();
    void RecEdit();
    void MenuEdit();
    // True when the entry was stored; a refused or failed save keeps the entry.
    bool RecSave();
    void RecCancel();
    void RecDelete();
    void RecNext();
    void RecPrevious();
    void Colcolor();
    void LockGrid();
    void UnlockGrid();
    void GridEdit();
    void PlaceFilterCombos();
    void ShowFilterCombos();
    void cmdRef_Click();
    void ShowDetailsView();
    void ShowSimpleView();
    void ClearSortToolMarks();
    void ExportList();
    void KeywordSearch();
    void Arrange(const SummaryLayout &layout);

public slots:
    void TBank_ToolClick(const QString &id);
    void TBank_DropDown(const QString &id, const QPoint &globalPos);
    void cmdSave_Click();
    void Label13_Click();
    void CmdHelp_Click();
    // Every way out (Esc, the close box, the exit tool and button) ends the program once
    // the entries' guard lets it.
    void done(int result) override;

protected:
    // What a list adds of its own.
    // The panel after a change of a field's editor text (the crockery category presets).
    virtual void editorChanged(const QString &field, const QString &text);
    // The statement and values a data combo lists from when it gets the focus.
    virtual std::pair<QString, QVariantList> listStatement(const DetailField &field) const;
    // The layout a save or load gives the grid (the makeup list's own).
    virtual void layoutAfterSave() {}
    // A sort tool that is the list's own; true when it handled the id.
    virtual bool ownSort(const QString &id);
    // The grid editing's in-cell lists (the default: the profile's).
    virtual void buildCellLists();

    // The load step; the lists call it once their own controls are in place.
    void Form_Load();
    void showViewLayer(bool shown);
    void fillPanelFromRecord();
    void playSound(Sound sound);
    void setMode(const QString &caption, ui::OleColor colour);
    void EditModeTools();
    void ViewModeTools();
    void HideClipTools();
    // A cell's text written to its record where the grid is bound; numbers by the
    // field's rule. False when the record refused it.
    bool setCellText(int row, int col, const QString &text);
    // Why a cell's column does not take the text (the panel's rules); empty when it does.
    QString cellRefusal(int col, const QString &text) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

    InventoryProfile m_profile;
    db::DatabasePtr m_database;

    // The controls the lists reach, by the names the windows give them.
    ui::DataGrid *Grid1;
    ui::ToolBars *TBank;
    QLabel *TitleLabel;
    QPushButton *SSCommand1 = nullptr;  // the keyword search's Save button
    db::RecordSource *DataHome = nullptr;

private:
    // The other controls.
    QLabel *LblView;
    QPushButton *cmdRef;
    QPushButton *cmdPopup;
    QPushButton *cmdSave;
    QPushButton *cmdCancel;
    QPushButton *CmdHelp;
    // The lists that have them: the colour button (its tag is the toggle's state) in its
    // hidden holder, the keyword search frame, the grid menu.
    QPushButton *Label13 = nullptr;
    QWidget *ColourHolder = nullptr;
    QFrame *FrameKey = nullptr;
    QLineEdit *txtkey = nullptr;
    QPushButton *ssclose = nullptr;
    QPushButton *SSCommand3 = nullptr;
    QMenu *mnuGrd = nullptr;
    QPushButton *ExitButton = nullptr;
    QMenu *EditMenu = nullptr;  // the panel's pop-up menu
    db::RecordSource *Data1 = nullptr;
    db::RecordSource *dtcfilter = nullptr;

    // The window's state.
    bool MultiDeletePending = false;
    bool EditPending = false;
    bool GridEditOn = false;
    int ViewStyle = 1;
    int PrevRow = 0, PrevCol = 0, CurRow = 0, CurCol = 0;
    QString KeyCopyText;
    QString ToolClipText;

    void buildWindow();
    void buildPanel(QWidget *panel);
    void buildToolbar();
    void buildKeywordFrame();
    void buildGridMenu();
    void connectGrid();
    // The two entries: their controls, what they guard and lock, and the panel's look
    // while one is open.
    void setUpEntries();
    void showPanelEntry(bool open);
    // Back to viewing after a cancelled entry.
    void leaveEntry();
    // The tools that the profile's dispatch gives one of the actions, with their
    // buttons on the band.
    QList<QObject *> toolsFor(const QList<ToolAction> &actions) const;
    // The editor open on the grid's current cell, if any; closed storing or dropping
    // what it holds.
    QWidget *cellEditor() const;
    void closeCellEditor(bool store);
    void unload();
    // The field's value checked against its rule; the message for a value it refuses.
    QString ruleBroken(const DetailField &field, const QString &text) const;
    // True, having said why, when the user database cannot be written.
    bool refusedForDatabase();
    void moveRecord(int step);
    void applyViewStyle();
    void setFilterText(QComboBox *combo, const QString &text);
    void runFilter(const QString &changed);
    void reloadFilterList(QComboBox *combo, const QString &statement);
    void multiDelete();
    // The refresh; after a deletion the columns stay where the user sees them.
    enum class ColumnOrder { Fixed, Kept };
    void refreshList(ColumnOrder order);

    // The grid's events.
    void Grid1_Click();
    void Grid1_DblClick();
    void Grid1_KeyDown(int &keyCode, int shift);
    void Grid1_MouseDown(int button, int shift);
    void Grid1_MouseUp(int button, int shift);
    void Grid1_SelChange();
    void Grid1_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void Grid1_RowColChange();

    QVariant m_editedKey;  // the ID of the row Edit opened
    ui::EntrySession m_entry{this};  // the panel, from Add or Edit to Save or Cancel
    ui::EntrySession m_cells{this};  // the grid's cells, while they are edited
    bool m_settingByCode = false;
    QHash<QString, QWidget *> m_controls;
    QHash<QString, QWidget *> m_editors;  // by field
    QHash<QString, QWidget *> m_viewers;  // by field
    QStackedWidget *m_upper = nullptr;
    QStackedWidget *m_lower = nullptr;
    QList<QStackedWidget *> m_fieldStacks;
    QAction *mnuSave = nullptr;
    QAction *mnuCancel = nullptr;
};

}  // namespace household
