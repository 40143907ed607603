#pragma once

#include "dbViewer.h"

#include "common/db/Database.h"
#include "common/db/Written.h"
#include "common/ui/OleColor.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QString>
#include <QWidget>

#include <memory>

class QCheckBox;
class QKeyEvent;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTabWidget;

namespace files {
class FolderWalker;
}
namespace components::mirrin {
class Mirrin;
}
namespace ui {
class BrowseFolder;
class EntrySession;
class FlexGrid;
class ToolBars;
}  // namespace ui

namespace utility {

// "Database Utility": links to database files of other programs (Access, dBase,
// FoxPro, Paradox), their tables and fields, the filter fields, shown columns and
// choice lists of each table, the file's properties, and the viewer and editor of a
// table. One class split by concern: frmDblist.cpp (frame, pages, modes, direct
// open), _tables (tables and structure), _links (link registry, favourites grid,
// folder scan), _fields (filter fields and shown columns), _choices (field choices and
// auto-fill), _tabs (side tabs, file properties), _viewer (opening a table, record
// sources, sorting, grouping, filters, stepping), _editing (modes and record
// changes), _toolbar (the viewer's toolbar, colours, saved lists and export).
class frmDblist : public QWidget {
    Q_OBJECT
public:
    explicit frmDblist(QWidget *parent = nullptr);
    ~frmDblist() override;

    // Links a file whose path another window hands over, as a new link unless it is
    // linked already; does not show the window.
    void AddFromKelvey(const QString &strpath);
    // Opens an Access file in single mode; false when its tables cannot be read.
    bool Launch(const QString &Path);
    void CmdAdd_Click();
    // Opened from another window: closing then leaves the main frame alone.
    void markOpenedFromOutside();
    bool openedFromOutside() const { return Tag == QLatin1String("Outer"); }

    // The list colours on the Color tab: the link on show, or those a new link takes.
    ui::OleColor listBackColor() const { return m_backColor; }
    ui::OleColor listBackColorAlternate() const { return m_backColorA; }
    ui::OleColor listForeColor() const { return m_foreColor; }

    // The frame and modes.
    void CmdFavorite_Click();
    void CmdSingle_Click();
    void CmdReturn_Click();
    void cmdOpen_Click();
    void SSActiveToolBars1_ToolClick(const QString &id);

    // Tables and structure.
    void ListTables(const QString &name, const QString &type, const QString &path);
    void ShowTableStructure(const QString &table, const QString &type, const QString &path);
    void lstTable_Click();
    void cboTableName_Click();

    // Links.
    void cmdAdd1_Click();
    void cmdAdd1_MouseEnter();
    void cmdDel_MouseEnter();
    // False where the link could not be deleted (and that has been said).
    bool cmdDel_Click();
    void grdFavData_DblClick();
    void grdFavData_RowColChange();
    void LoadFavourites();
    void CmdScan_Click();

    // Filter fields and shown columns.
    void lstFields_ItemCheck(int Item);

    // Choices.
    void refreshChoiceFields();
    void lstSFields_Click();
    void LstValue_Click();
    void CmdAddValue_Click();
    void CmdEditValue_Click();
    void CmdSaveValue_Click();
    void CmdCancelValue_Click();
    void CmdDelValue_Click();
    void SSCommand4_Click();
    void SSCommand22_Click();

    // Side tabs and file properties.
    void SSActiveTabs2_TabClick();

    // The viewer: opening, record sources, sorting and grouping, filters, stepping.
    void CmdNext_Click();
    QString BuildViewFieldList() const;
    // False when the table could not be read (said so, and the grid left empty) or
    // the user cancelled the reading. fresh reads the file again; else the table read
    // last is filtered when it is this one.
    bool RecordSource(const QString &dbname, const QString &tblname, const QString &fields,
                      const std::optional<viewer::Filter> &filter, bool fresh = true);
    void SortViewByField(const QString &type, const QString &field);
    void GroupViewByField(const QString &type, const QString &field);
    void filterList_Click(QComboBox *list);
    void BuildFilterClause(QComboBox *list);
    void cmdReffresh_Click();
    void VTabs_Click();
    void CmdPrevious_Click();
    void Cmdnext1_Click();
    // The viewer grid of the file's type: Grid2 for Access, grid1 for the others.
    ui::FlexGrid *activeGrid() const;
    // The record a row of a viewer grid shows; -1 for the header and group rows.
    qint64 recordOfRow(const ui::FlexGrid *grid, int row) const;

    // Modes and record changes.
    void UpdateToolStates();
    bool AddViewerRecord();
    void EnterEditMode();
    bool DeleteViewerRecord();
    void CmdRecSave_Click();
    // What the toolbar's cell tools and the grid's keys last cut or copied; no control
    // shows either until it is pasted.
    QString cellClip() const { return CellClipText; }
    QString keyClip() const { return GridKeyClip; }

    // The colours of the lists.
    void colorCommand(const QString &column);
    void CmbScheme_Click();
    void CmbScheme1_Click();
    void CmdColorSave_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // "Outer" when opened from another window: closing then leaves the main frame alone.
    QString Tag;

    // Title and frame.
    QLabel *Label1;
    QPushButton *SSCommand2;  // close
    // Pages, one shown at a time.
    QFrame *favDatabase;
    QFrame *SearchDatabase;
    QFrame *SSFrame1;
    // Below the pages.
    QPushButton *CmdNext;
    QPushButton *CmdReturn;
    QPushButton *CmdHelp;
    QLabel *lblDate1;
    QLabel *lblSize1;
    QLabel *lbltype1;
    QLabel *LblRcount;
    QLabel *LBlTable;  // hidden
    // The mode: favourites when CmdFavorite is disabled, single when CmdSingle is.
    QPushButton *CmdFavorite;
    QPushButton *CmdSingle;
    QPushButton *SSCommand3;

    // Links page.
    ui::FlexGrid *grdFavData;
    QPushButton *cmdAdd1;
    QPushButton *cmdDel;
    QLabel *lblName;
    QLabel *lblLinkState;  // why the link on show has no tables: not found, not readable
    QLabel *lblTblName;  // hidden
    QListWidget *lstTable;
    QLabel *LblTbl;
    QLabel *LblTname;
    QTabWidget *SSActiveTabs2;
    // Tab "Field Info", "Field View", "Top 5-Fields".
    ui::FlexGrid *Grid3;
    ui::FlexGrid *Grid4;
    QListWidget *lstFields;
    // Tab "Choices".
    QListWidget *lstSFields;
    QListWidget *LstValue;
    QLineEdit *TxtValue;
    QPushButton *CmdAddValue;
    QPushButton *CmdEditValue;
    QPushButton *CmdDelValue;
    QPushButton *CmdSaveValue;
    QPushButton *CmdCancelValue;
    QPushButton *SSCommand4;  // Clear All
    QLabel *lblAutoFill;
    QPushButton *CmdAddDBField;
    QFrame *Frame1;
    QComboBox *Combo1;
    QPushButton *SSCommand22;
    QPushButton *Close;
    QLabel *Label16;
    // Tab "Color".
    QComboBox *CmbScheme;
    QPushButton *CmdBackcolor;
    QPushButton *cmdBackColorA;
    QPushButton *CmdForeColor;
    // Tab "Property".
    QLabel *lblDate;
    QLabel *lblSize;
    QLabel *lbltype;
    QCheckBox *chkAttrReadolny;
    QCheckBox *chkAttrHidden;
    QCheckBox *chkAttrArchive;
    QCheckBox *chkAttrSystem;

    // Direct-open page.
    QComboBox *cboDbType;
    QLabel *Label2;
    QListWidget *cboTableName;
    QPushButton *cmdOpen;
    QPushButton *dxColorBtn1;

    // Overlays.
    QFrame *FrmSingleAdd;
    QPushButton *cmdAdd;
    QPushButton *CmdClose1;
    QFrame *FrmScan;
    ui::BrowseFolder *FolderView;
    QPushButton *CmdBrowse;
    QPushButton *CmdScan;
    QPushButton *CmdScanCancel;
    QPushButton *CmdScanClose;
    QProgressBar *pb1;

    // The viewer.
    ui::ToolBars *SSActiveToolBars1;
    QTabBar *VTabs;
    QPushButton *CmdClose;
    ui::FlexGrid *grid1;  // dBase, FoxPro and Paradox tables
    ui::FlexGrid *Grid2;  // Access tables
    QList<QComboBox *> mdbCombo;  // the five filter lists of Access tables
    QList<QComboBox *> dbfCombo;  // and of the others: dbfCombo1, dbfcombo2... dbfcombo5
    QLabel *lblCurRecord;
    QLabel *LblMode;
    QPushButton *CmdPrevious;
    QPushButton *Cmdnext1;
    QPushButton *cmdReffresh;
    QPushButton *cmdPopup;
    QPushButton *CmdRecSave;
    components::mirrin::Mirrin *Mirrin1;
    // The colour panel.
    QFrame *FrmColor;
    QComboBox *CmbScheme1;
    QPushButton *cmdBackColor1;
    QPushButton *cmdBackColorA1;
    QPushButton *cmdForeColor1;
    QPushButton *CmdColorSave;
    QPushButton *CmdColorClosed;

    // The viewer's record source: its field list ("[Name],[City]", empty for all) and
    // its filter (none for the whole table).
    QString fldPara;
    std::optional<viewer::Filter> SqlPara;
    bool FilterListsShown = false;
    QString CellClipText;  // cut and copied by the toolbar's cell tools
    QString GridKeyClip;   // cut and copied with the grid's keys

    // frmDblist.cpp
    void buildFrame();
    QFrame *buildLinksPage();
    QFrame *buildDirectOpenPage();
    QFrame *buildViewer();
    void buildOverlays();
    QWidget *buildChoicesTab();
    QWidget *buildColorTab();
    QWidget *buildPropertyTab();
    void Form_Load();
    void Form_Unload();
    void placeOverlay(QFrame *overlay);
    db::DatabasePtr userDatabase();
    // While the user database can only be read (the file or its folder read-only), a
    // command that would write it is refused at once, saying why: true when it was.
    bool refusedForDatabase();
    // A write of the user database that failed: what did not happen, then why.
    static void sayNotWritten(const QString &what, const db::Written &written);
    void showPage(QFrame *page);
    void listDirectTables(const QList<outsidedb::Table> &tables);

    // frmDblist_tables.cpp
    void InitFieldGrids();
    void showTable(const QString &table, const QString &type, const QString &path);
    void clearStructure();

    // frmDblist_links.cpp
    void SetupFavouritesGrid();
    void fillFavouritesGrid();
    bool linkIsMissing(int row) const;
    void writeLink(int row, const QString &path, const QString &type);
    void linkFile(int row, const QString &path, const QString &type);
    QString chooseLinkFile(QString *type);
    void RegisterTables(const QString &path, const QString &type);
    void setLinkProblem(const QString &path, outsidedb::ReadError error);
    void PurgeLinks();
    int rowOfPath(const QString &path) const;
    int addLinkRow();
    QString favCell(int row, const QString &key) const;
    void setFavCell(int row, const QString &key, const QString &value);
    // False where the row could not be stored (and that has been said).
    bool saveFavRow(int row);
    void selectFavRow(int row, bool showLink);
    void showLink(int row);
    void showLinkDetails(int row);
    void resetLinksPage();

    // frmDblist_fields.cpp
    void FillFieldViewGrid(const QString &path, const QString &table);
    void MarkSelectedFields(const QString &path, const QString &table);
    void Grid4_AfterEdit(int row, int col);
    void Grid4_RowColChange();
    QString currentFieldTable() const;

    // frmDblist_choices.cpp
    void showChoiceControls(bool shown);
    void setUpValueEntry();

    // frmDblist_viewer.cpp
    enum class ViewRead { Read, Failed, Cancelled };
    // The table read from its file, or the one read last when it is this one and fresh
    // is not asked for. Failed, with the reader's error, when the table cannot be read:
    // the table read before is forgotten. Cancelled by the user: nothing changes.
    ViewRead readViewTable(const QString &path, const QString &table, bool fresh,
                           outsidedb::ReadError *error = nullptr);
    int viewRowOfRecord(qint64 record) const;  // -1 when the table has no such record
    int fieldOfColumn(const ui::FlexGrid *grid, int col) const;  // -1 for none
    void setGridColumns(ui::FlexGrid *grid, const QList<int> &columns);
    void fitColumns(ui::FlexGrid *grid);
    void fillGrid(ui::FlexGrid *grid, const QList<int> &columns, const QList<int> &rows);
    void showCounter(const ui::FlexGrid *grid);
    void setChoiceList(ui::FlexGrid *grid);
    void viewerGridEvent(ui::FlexGrid *grid, QEvent *event);
    QString viewerTable() const;

    // frmDblist_editing.cpp
    void setUpRecordEntry();
    // The editor open on a cell of the grid; nullptr when none is.
    QWidget *cellEditor(const ui::FlexGrid *grid) const;
    // What is typed into a cell goes to its record; false when the file refused it.
    bool commitCellEdit();
    // A cell refused whose reason is yet to be said: its typing comes back in its cell.
    bool cellRefusalPending() const { return !m_refusedCells.isEmpty(); }
    // The focus going, as the control is pressed, to a way out of Add or Edit Mode (or to
    // Save): the cell keeps its typing for the guard (or Save) to settle, not written as
    // the focus leaves it.
    bool typingWaitsFor(const QWidget *taker, Qt::FocusReason reason) const;
    void keepCellFocus(QWidget *editor);
    // A command that only restyles the list (fonts, lines, colours) ends the cell's typing
    // first, as a move to another cell does; false, with nothing restyled, when the file
    // refused the typing, which stays in its cell.
    bool restyleAfterTyping();
    // A command that takes the list out of the window (a saved list, the export, the
    // print) asks first about a cell being typed; false to stay.
    bool listMayLeave();
    // Add and Edit Mode left for View Mode, the grid as it is: nothing waits to be written.
    void leaveRecordMode();
    void showViewModeTools();
    // Where the text of a cell written came from: typed into its editor (typing the file
    // refuses comes back there), or put there by a key or tool.
    enum class CellText { Typed, Put };
    void writeCell(ui::FlexGrid *grid, int row, int col, CellText from);
    // The typing of a cell's editor handed to its cell and written at once, for what
    // follows to read; false when the file refused it.
    bool commitAndWrite(ui::FlexGrid *grid, QWidget *editor);
    // Access tables and tables whose header disagrees with their file are shown, never
    // changed: true, and the user told so.
    bool refusesChanges();
    void tellReadOnly(const outsidedb::CountMismatch &mismatch);
    void writeNewRecord(ui::FlexGrid *grid, int row, int col, CellText from);
    // A cell the file refused shows the stored value again; an editor open on it keeps
    // the typing. The reason is said once the commit is over, and the typing comes back
    // in its cell's editor to be mended or dropped.
    void refuseCell(ui::FlexGrid *grid, int row, int col, const QString &typed, const QString &shown,
                    const outsidedb::WriteResult &result, CellText from);
    void tellRefusedCell();
    // The list read again after a new record landed among the others, the cursor on it.
    void showAddedAmongOthers(qint64 record, int col);
    void showWrittenFile();
    void MarkEditCell(ui::FlexGrid *grid);
    void tellWriteFailure(const outsidedb::WriteResult &result, const QString &value);
    void tellReadFailure(outsidedb::ReadError error);
    void gridKey(ui::FlexGrid *grid, QKeyEvent *key);

    // frmDblist_toolbar.cpp
    void buildToolbar();
    void buildColorPanel();
    void fillFilterLists(const QList<QComboBox *> &lists, const QStringList &fields);
    void cellCommand(const QString &id);
    void sizeTool(const QString &id);
    void fontBox_Select(const QString &id);
    void SaveList();
    void ExportList();
    void PrintList();
    void applyListColors();
    void setGridFont(const QString &name, double size, bool bold, bool italic, bool underline, bool strikethru);

    // frmDblist_tabs.cpp
    void showFileDetails();
    void showAttributes();
    void attributeBox_Click(QCheckBox *box);
    void setColorButtons(ui::OleColor back, ui::OleColor backAlternate, ui::OleColor fore);

    db::DatabasePtr m_userDb;
    files::FolderWalker *m_walker = nullptr;
    bool m_fillingFavourites = false;
    bool m_markingFields = false;  // MarkingFields: ticks set by the program are not stored
    bool m_showingAttributes = false;
    QList<qint64> m_favIds;                 // the favdbname key of each grid row (row 0, the header, has none)
    QString m_tablesPath;                   // the Access file whose tables were read last
    QHash<QString, qint64> m_tableRecords;  // and their record counts
    // The value of a field's choices being added or edited, and the records of the
    // viewer's Add and Edit Mode.
    ui::EntrySession *m_valueEntry = nullptr;
    ui::EntrySession *m_recordEntry = nullptr;
    ui::OleColor m_backColor;
    ui::OleColor m_backColorA;
    ui::OleColor m_foreColor;

    // The viewer: the table last read (shared with the grids, which make texts of its
    // rows as they show them), its file and table, and the record of each row and the
    // field of each column of each grid.
    std::shared_ptr<viewer::Table> m_viewTable;
    QString m_viewPath;
    QString m_viewName;
    bool m_readCancelled = false;  // the last reading was cancelled by the user
    // Set while the viewer's opening replays the current value tab: the table was just
    // read and shown whole, so the replay reads it no second time.
    bool m_viewJustOpened = false;
    QList<qint64> m_records1;
    QList<qint64> m_records2;
    QList<int> m_columns1;
    QList<int> m_columns2;
    // The row of Add Mode's new record until something typed into it is written.
    static constexpr qint64 kNewRecord = -2;
    // The current cell before the last move, and the colour of the cell marked in Edit Mode.
    int LastCellRow = -1;
    int LastCellCol = -1;
    ui::OleColor m_markedCellColor = 0;
    // The grids' own selection colours, given back outside Edit Mode.
    QColor m_gridHighlight;
    QColor m_gridHighlightedText;
    bool m_keyClipSet = false;
    bool m_cellClipSet = false;
    bool m_cellRefused = false;  // the last cell written was refused by the file
    QPersistentModelIndex m_typedCell;  // the cell a viewer grid's editor last handed its typing to
    // The cells refused, until their reasons are said.
    struct RefusedCell {
        ui::FlexGrid *grid = nullptr;
        int row = -1;
        int col = -1;
        QString typed;
        bool inEditor = false;  // typed into the cell's editor, not put there by a key or tool
        outsidedb::WriteResult result;
    };
    QList<RefusedCell> m_refusedCells;
    // The colour panel's samples, each shown as its button's face.
    ui::OleColor m_panelBack = 14737632;
    ui::OleColor m_panelBackA = 13032910;
    ui::OleColor m_panelFore = 16777215;
};

}  // namespace utility
