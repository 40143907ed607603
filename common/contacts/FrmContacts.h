#pragma once

#include "common/db/Database.h"
#include "common/db/RecordSource.h"

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class DataCombo;
class DataGrid;
class EntrySession;
class ToolBars;
}  // namespace ui

namespace contacts {

class FrmContacts;

// What a program's build of the address book differs in: its colours and places, the
// buttons it shows, the picture on contact nodes, the keys it handles and the tools of
// its toolbar.
struct ContactsBuild {
    QColor backColour;             // invalid: the system's
    QPoint splashAt;               // twips
    bool titleShown = true;        // Label12 and SbPic
    bool addEditShown = true;      // CmdAdd and Command4, hidden for good when false
    QRect addPlace{6180, 810, 420, 420};
    QRect editPlace{7170, 810, 420, 420};
    bool searchButtonShown = false;  // CmdSearch
    bool personButtonShown = false;  // SSCommand8
    QPoint treeAt{1305, 1815};
    QPoint tabsAt{5145, 1815};
    QString contactNodePicture;     // "Person", or none
    bool listViewRereadsList = true;
    bool windowKeys = true;         // Ctrl+A, Ctrl+E and the mouse over the window
    bool menuHasSaveTools = true;   // "Save to Desktop" and "Save as *.VCF File"
    QString printSingleCaption = QStringLiteral("Print Details");
    QString printSingleTip = QStringLiteral("Print Details");
    QColor nameBoxColour;      // CmbFname, CmbLname, txtFirst, txtLast (with navy text)
    QColor cityComboColour;    // CmbCity, CmbWCity
    QColor categoryComboColour;  // cboCateg, cboSubCateg
    // A tool the program handles itself, before the window's own handling; true when
    // it did.
    std::function<bool(FrmContacts &, const QString &toolId)> tool;
    // The person button's click; nothing when not given.
    std::function<void(FrmContacts &)> personButtonClicked;
    // Runs when the window has closed, by whatever way.
    std::function<void()> closed;
};

// What the Search page's grid reads of each contact: the columns it shows, the name the
// person button takes and the key of the contact shown; the grid of a large book keeps
// no more.
inline const QString kGridFields = QStringLiteral("id, First, Last, Company, h_city, Name");

// The tray program's build: the window as the tray menu opens it.
ContactsBuild trayBuild();

// The address book over CNT_MAIN: contacts picked in a category tree, a name list or
// the Search page's filtered grid show on the "Main" and "Address" pages; in add and
// edit mode the fields open for a new or changed contact, which Save stores.
class FrmContacts : public QDialog {
    Q_OBJECT
public:
    explicit FrmContacts(const ContactsBuild &build = trayBuild(), QWidget *parent = nullptr);
    ~FrmContacts() override;

    // Public members other windows may call.
    void CmdAdd_Click();
    void Command4_Click();
    void CmdList_Click();
    void GridSetup();
    void ViewData(qint32 id);
    void Place();

    const ContactsBuild &build() const { return m_build; }

    // The fields that the modes lock, border and empty.
    void LockContactFields();
    void UnlockContactFields();
    void ClearContactFields();
    void FillCategoryTree();
    // The tree's node of a key, as contactRules keys them.
    QTreeWidgetItem *treeNode(const QString &key) const;

    // The id of the first contact with a name, or 0 (the name passed as a value).
    qint64 idOfName(const QString &name) const;

    // The contacts named as the person button reads: how many, and the first one's id
    // (0 for none).
    struct NameLookup {
        int rows = 0;
        qint64 firstId = 0;
    };
    NameLookup lookUpShownName();
    // Closes the window as its Exit button does.
    void closeWindow();

    // The contact grids' layout, shared with the quick viewer: only first, last,
    // company and home city shown, 1300, 1300, 2400 and 1400 twips wide, captioned by
    // the format's segments after the fixed column's.
    static void layOutContactGrid(ui::DataGrid *grid, const QString &format);
    // Lays each combo over its column's second fixed row; false at the first column
    // that is not there, the combos after it keeping their places.
    static bool placeOverGrid(ui::DataGrid *grid, const QList<QPair<QWidget *, const char *>> &combos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void done(int result) override;

private:
    // Controls, reached from outside by their object names, and the window's state.
    QString ContactMode;  // "Add", "Edit" or empty
    db::DatabasePtr ContactDatabase;
    db::RecordSource *Data1 = nullptr;
    db::RecordSource *Data2 = nullptr;
    db::RecordSource *Data3 = nullptr;
    db::RecordSource *Data4 = nullptr;

    QWidget *SSSplash1;
    QLabel *Label12;
    QPushButton *SbPic;
    QPushButton *CmdAdd;
    QPushButton *Command4;
    QPushButton *SSCommand8;
    QFrame *Shape1;
    QLabel *LblView;
    QPushButton *SSCommand1;
    QPushButton *CmdTree;
    QPushButton *CmdList;
    QPushButton *CmdSearch;
    QLabel *Label4;
    QComboBox *CmbFname;
    QLineEdit *txtFirst;
    QLabel *Label5;
    QComboBox *CmbLname;
    QLineEdit *txtLast;
    QTreeWidget *tvwdb;
    ui::DataGrid *DBList1;
    QTabWidget *SSActiveTabs1;
    QPushButton *CmdSave;
    QPushButton *CmdCancel;
    QPushButton *ssprevious;
    QPushButton *ssnext;
    ui::ToolBars *SSActiveToolBars1;

    // Main page.
    QLabel *Label1;
    QLineEdit *Text2;
    ui::DataCombo *cboCateg;
    ui::DataCombo *cboSubCateg;
    QLineEdit *TxtCat, *TxtScat;
    QLabel *Label6, *Label20, *Label21, *Label23, *Label2, *Label9, *Label8;
    QFrame *Shape5, *Shape6;
    QLineEdit *TxtHph1, *TxtHph2, *TxtWph1, *TxtWph2, *TxtMobile, *TxtFax;
    QLineEdit *TxtHEmail, *TxtWEmail, *TxtHweb, *TxtWweb;
    QLabel *lblId;
    // Address page.
    QLabel *Label11, *Label10, *Label19, *Label25, *Label26, *LabelCountry;
    QFrame *Shape3, *Shape4;
    QLineEdit *TxtHAdd1, *TxtHAdd2, *TxtHCity, *TxtHState, *TxtHPin, *TxtHCountry;
    QLineEdit *TxtWAdd1, *TxtWAdd2, *TxtWCity, *TxtWState, *TxtWPin, *TxtWCountry;
    QComboBox *CmbCity;
    QComboBox *CmbWCity;
    // Search page.
    QLabel *Label3;
    QFrame *Shape2;
    ui::DataCombo *dbccat, *dbccat2, *cmbfl, *cmblf, *dbccompny, *dbccity;
    QPushButton *ssrefresh;
    ui::DataGrid *Grid1;

    // Layout (FrmContacts.cpp).
    void buildWindow();
    void buildMainPage(QWidget *page);
    void buildAddressPage(QWidget *page);
    void buildSearchPage(QWidget *page);
    void Form_Load();
    // Tree and list (FrmContacts_tree.cpp).
    void CmdTree_Click();
    void tvwdb_NodeClick(QTreeWidgetItem *node);
    void DBList1_RowColChange();
    // Details, filters and search (FrmContacts_details.cpp).
    void filterListOnFocus(ui::DataCombo *combo);
    void filterPicked(ui::DataCombo *combo, bool picked);
    void ssrefresh_Click();
    void resetFilters(bool reread);
    void setData1(const QString &where, const QVariantList &values);
    void Grid1_RowColChange();
    void Grid1_DblClick();
    void CmdSearch_Click();
    void SSActiveTabs1_Click();
    void ssnext_Click();
    void ssprevious_Click();
    void cboCateg_Click();
    void cityPicked(QComboBox *city, QLineEdit *pin);
    void cityLostFocus(QComboBox *city);
    // Modes and save (FrmContacts_modes.cpp).
    void setUpEntry();
    void CmdCancel_Click();
    void CmdSave_Click();
    void showModeControls(bool editing);
    // A user database that cannot be written (read-only, or not open) refuses an add or
    // an edit at once, saying why; true when it did.
    bool refusedForDatabase();
    // Toolbar (FrmContacts_toolbar.cpp).
    void buildToolbar();
    void toolClick(const QString &id);
    // The Refresh tool: the list, the tree and the contact shown as they are stored now.
    void showStoredAgain();
    // The list read again from the file, staying on the row it was on.
    void rereadList();
    void OpenFullView();

    QList<QLineEdit *> lockedBoxes() const;
    QList<QLineEdit *> borderedBoxes() const;
    QList<QWidget *> fieldLabels() const;

    ContactsBuild m_build;
    QHash<QString, QTreeWidgetItem *> m_nodes;
    QSet<ui::DataCombo *> m_picked;  // filter combos whose text was picked from the list
    bool m_quiet = false;            // a refresh of the window's own moves no contact into view
    bool m_closing = false;
    ui::EntrySession *m_entry = nullptr;  // add and edit mode
    QString m_subCategoriesOf;       // the category whose sub-categories cboSubCateg lists
};

}  // namespace contacts
