#pragma once

#include "common/db/Database.h"
#include "common/ui/OleColor.h"

#include <QHash>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QTabBar;
class QTextEdit;
class QTreeWidget;

namespace db {
class RecordSource;
}
namespace ui {
class FlexGrid;
class ToolBars;
}

// "Olvane Note Book": the register of the user's documents. The list (by letter, type,
// category or month) or the folder tree on the left, the selected document on the
// right, the main toolbar with its menus along the top and the side toolbar of the
// document view. One window; its concerns live in FormNotes_*.cpp.
class FormNotes : public QWidget {
    Q_OBJECT
public:
    explicit FormNotes(QWidget *parent = nullptr);
    ~FormNotes() override;

    // Path of the current document; the single-note report reads it.
    QString Filenam;
    bool PrintAll = false;
    bool HTMLAll = false;

    // The main toolbar and its frame; the close button.
    QFrame *Frame4;
    ui::ToolBars *SSActiveToolBars1;
    QPushButton *SSCommand7;
    // "List View" and "Folder View".
    QTabBar *ssTab1;
    QFrame *SSFrame3;
    QPushButton *cmdRef;
    QPushButton *cmdPopup;
    QPushButton *CmdExp;
    // The folder tree's toolbar.
    QFrame *FrmTbar;
    ui::ToolBars *SSActiveToolBars2;
    QLabel *lblMdocname;
    QLabel *Label40;
    QLabel *LblMode;
    // The document-type tabs.
    QTabBar *SSActiveTabs3;
    QTreeWidget *tvwdb;
    // The list panel: the list, its view tabs "All", "Dt Modi", "Category" and the
    // filter panel.
    QFrame *SSPanel2;
    ui::FlexGrid *grid1;
    QTabBar *SSActiveTabs1;
    QFrame *SSPanel1;
    // The letter strip "All", "A" … "V".
    QTabBar *Notes;
    // The document view.
    QTextEdit *rtfText;
    ui::FlexGrid *GridList;
    QFrame *Frame3;
    QFrame *Frame5;
    ui::ToolBars *SSActiveToolBars3;
    QFrame *SSFrame2;
    QPushButton *SSCommand1;
    QPushButton *SSCommand2;
    QWidget *TabKeyword;
    // "Contents" and "Properties".
    QTabBar *SSActiveTabs2;
    QLabel *Lblpath;
    QLabel *SSPanel3;
    QPushButton *CmdHelp;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *CmdRefresh;
    QFrame *Frame2;
    QFrame *PnlDel;
    QFrame *FrmSearch;
    QFrame *FrmScan;

    // The list's rows.
    db::RecordSource *Data1;

    // The full refresh: every document under "All", the filter panel cleared.
    void CmdRefresh_Click();
    void Notes_TabClick();
    void SSActiveTabs1_TabClick(int index);  // from 1
    void SSActiveTabs3_TabClick(int index);  // from 1
    void Command2_Click();
    void SetupListColumns();
    void ApplyShownColumns();
    void SetDocTypeIcons();
    void GridColor();
    void CmdExp_Click();
    void grid1_DblClick();
    void ssTab1_TabClick(int index);  // from 1
    void GoToDetails();
    void GoToSimple();

    void SSActiveToolBars1_ToolClick(const QString &id);
    void SSActiveToolBars1_DropDown(const QString &id, const QPoint &globalPos);

    // What the window shows, for those that look at it.
    bool simpleMode() const { return m_simpleMode; }
    int detailsLevel() const { return m_detailsLevel; }
    bool listExpanded() const { return m_listExpanded; }
    bool inPlaceEditing() const { return m_inPlaceEditing; }
    // The name of the icon a list row shows ("ImgNote" …); "" for none.
    QString rowIcon(int row) const { return m_rowIcons.value(row); }
    // A tool of a toolbar, found by ID without regard to case: shown on its band or in
    // a menu, and enabled. A tool that is not there reads as neither.
    static bool toolVisible(const ui::ToolBars *bar, const QString &id);
    static bool toolEnabled(const ui::ToolBars *bar, const QString &id);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void buildListPanel();
    void buildDocumentView();
    void buildToolbar();
    void buildSideToolbar();
    void buildTreeToolbar();
    void Form_Load();
    void Form_Unload();
    void SSCommand7_Click();

    // The main toolbar: a tool's visibility in every place (on the band and in its
    // menus), on the band alone, and its enabled state.
    void showTool(const QString &id, bool visible);
    void showOnBand(const QString &id, bool visible);
    void enableTool(const QString &id, bool enabled);
    // The view-mode tool states.
    void SetViewModeTools();
    void detailsModeTools();
    void simpleModeTools();

    // The list: Data1's records copied into grid1, each column keyed by its field;
    // the date columns in their formats.
    void refreshList();
    void fillListRows();
    void setListDateFormat(const QString &key, const QString &format);
    void listHeaderClick(int col);
    void listKey(QKeyEvent *event);
    void setListHeader(const QString &format);
    void setListColours(ui::OleColor back, ui::OleColor alternate);
    // The record a list row shows; -1 for the header and for group rows.
    int recordOfRow(int row) const { return m_listRecords.value(row, -1); }
    // The text of a row's cell in the column with the key; "" where the list has no
    // such column.
    QString listCell(int row, const QString &key) const;
    void markRow(int row);
    void selectAllRows();

    // Sort commands of the list's pop-up menu.
    void sortList(const QString &id);
    void markSort(const QString &id);
    void openFilterPanel(bool listViewFirst);
    void PerRec_Click();

    db::DatabasePtr NotesDb;
    bool m_simpleMode = true;
    int m_detailsLevel = 1;
    bool m_listExpanded = false;
    bool m_inPlaceEditing = false;
    qint64 m_dragTextfile = -1;
    QString m_dragImage;
    QStringList m_flags;

    // Grid rows to Data1's records, the rows' icons, and the date formats by key.
    QList<int> m_listRecords;
    QStringList m_rowIcons;
    QHash<QString, QString> m_listDateFormats;
    int m_sortField = -1;
    bool m_sortDescending = false;

    QHash<QString, std::function<void()>> m_commands;
    bool m_unloaded = false;
};
