#pragma once

#include "common/db/Database.h"
#include "common/ui/EntrySession.h"
#include "common/ui/OleColor.h"
#include "utility/editors/lostParts.h"
#include "utility/notebook/plainText.h"

#include <QHash>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace imaging {
class PictureView;
}
class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;
class QTextEdit;
class QMouseEvent;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace db {
class RecordSource;
}
namespace files {
class FolderWalker;
}
namespace ui {
class DateBox;
class FlexGrid;
class ToolBars;
}
namespace components::mirrin {
class Mirrin;
}

namespace utility {

class DocumentBox;
struct DocumentTools;
enum class DocumentView;
struct Statement;

// "Olvane Note Book": the register of the user's documents. The list (by letter, type,
// category or month) or the folder tree on the left, the selected document on the
// right, the main toolbar with its menus along the top and the side toolbar of the
// document view. One window; its concerns live in FormNotes_*.cpp.
class FormNotes : public QWidget {
    Q_OBJECT
public:
    explicit FormNotes(QWidget *parent = nullptr);
    ~FormNotes() override;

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

    // The document view.
    void Grid1_RowColChange();
    void OpenInEditor();
    // The property panel and its tabs.
    void LockPropertyFields();
    void UnlockPropertyFields();
    void CmdEdit_Click();
    void CmdCancel_Click();
    void CmdSave_Click();
    void SSActiveTabs2_TabClick(int index);  // from 1
    void LoadDocumentKeywords(const QString &path);
    void SetDocumentBgColor();
    void SSCommand4_Click();
    void SSCommand6_Click();
    // Editing in place.
    void SetViewModeTools();
    void SetEditModeTools();
    void SetTextEditModeTools();
    void SSCommand1_Click();
    void SSCommand2_Click();
    void EditCopy();
    void EditCut();
    void EditPaste();
    // The keyword frame and the common words.
    void CmdKey_Click();
    void GridKey_AfterEdit();
    void TabKeyword_TabClick(int index);  // from 1
    void ApplyPickedFont();

    // The grouped lists.
    void FillCategoryWiseList();
    void FillMonthWiseList();
    // The filter panel and the content search.
    void FillFilterLists();
    static void AddComboItemOnce(QComboBox *box, const QString &text);
    void cboDate_Click();
    void cmdFilter_Click();
    void SSCommand3_Click();
    void CmdCntSearch_Click();

    // The folder tree and its file commands.
    void LoadDriveTree();
    void SetTreeMenuTools();
    void CreateTreeItem(int kind);
    void DeleteTreeItem();
    void RenameTreeItem();
    void CopyTreeItem();
    void CutTreeItem();
    void PasteTreeItem();
    static bool CheckDuplicate(const QString &path, const QString &kind);
    void SSActiveToolBars2_ToolClick(const QString &id);
    // Remove all links; the folder scan.
    void CmdRemove_Click();
    void CmdScan_Click();

    void SSActiveToolBars1_ToolClick(const QString &id);
    void SSActiveToolBars3_ToolClick(const QString &id);
    void SSActiveToolBars1_DropDown(const QString &id, const QPoint &globalPos);

    // What the window shows, for those that look at it.
    bool simpleMode() const { return m_simpleMode; }
    int detailsLevel() const { return m_detailsLevel; }
    bool listExpanded() const { return m_listExpanded; }
    bool inPlaceEditing() const { return m_inPlaceEditing; }
    // The name of the icon a list row shows ("ImgNote" …); "" for none.
    QString rowIcon(int row) const { return m_rowIcons.value(row); }
    // The file the text box was read from and is saved to; empty when none was read.
    QString textDocumentPath() const { return m_textPath; }
    QString typedWord() const { return m_typedWord; }
    // Whether a print asked for covers every document rather than the one shown.
    bool printsEverything() const { return PrintAll; }
    // The file or folder of the folder tree that a copy or cut holds for a paste; empty
    // when none.
    QString treeClipboard() const { return TreeClipPath; }
    // The small picture of a document's kind, by its icon's name.
    static QIcon documentIcon(const QString &name);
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
    // The document view: the text, a picture, a list, any other file.
    QTextEdit *rtfText;
    ui::FlexGrid *GridList;
    imaging::PictureView *Image1;
    imaging::PictureView *Img1;
    DocumentBox *OLE1;
    components::mirrin::Mirrin *Mirrin1;
    // The property panel.
    QFrame *Frame3;
    QLabel *Label37;
    QLabel *LblType;
    QLabel *ImgNote;
    QLabel *ImgPicture;
    QLabel *ImgAudio;
    QLabel *ImgLetter;
    QLabel *ImgQuickNote;
    QLabel *ImgPr;
    QLabel *ImgList;
    QLabel *ImgOther;
    QPushButton *CmdEdit;
    QLineEdit *LblDocName;
    QCheckBox *ChkCurrent;
    QComboBox *CmbCategory1;
    QComboBox *CmbFlags;
    QLineEdit *Text1;
    QLabel *LblDocType;
    QLineEdit *Text3;
    ui::DateBox *dtpDueDate;
    QLineEdit *LblSNo;
    QLineEdit *TxtAuthor;
    QLineEdit *TxtVersion;
    QComboBox *CmbProgress;
    QPushButton *CmdSave;
    QPushButton *CmdCancel;
    QPushButton *CmdDetails;
    QPushButton *DetailClose;
    QLabel *Label38;
    QLineEdit *TxtDate;
    QLineEdit *TxtMdate;
    QLabel *lblSize1;
    QLabel *lblfType;
    QLineEdit *TxtPath1;
    QLabel *Label4;
    QLabel *lblChar;
    QLineEdit *TxtType1;
    QLineEdit *TxtCat;
    QLineEdit *TxtDocName;
    QFrame *Frame5;
    ui::ToolBars *SSActiveToolBars3;
    // The keyword frame; Save and Cancel of editing in place.
    QFrame *SSFrame2;
    ui::FlexGrid *GridKey;
    QPushButton *SSCommand1;
    QPushButton *SSCommand2;
    // The common-words panel.
    QWidget *TabKeyword;
    QTabBar *KeywordTabs;
    QLabel *LblCmnWord;
    QPushButton *CmdKClose;
    QTableWidget *FG1;
    // "Contents" and "Properties".
    QTabBar *SSActiveTabs2;
    QLabel *Lblpath;
    QLabel *SSPanel3;
    QPushButton *CmdHelp;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *CmdRefresh;
    // The linked-document entry.
    QFrame *Frame2;
    QLineEdit *txtnote;
    ui::DateBox *ssDate;
    QLineEdit *txtSerailNo;
    QComboBox *cboCategory1;
    QLineEdit *txtType;
    QLineEdit *txtpath;
    QPushButton *SSCommand4;
    QPushButton *SSCommand5;
    QPushButton *SSCommand6;
    // Remove all links.
    QFrame *PnlDel;
    QLabel *Label31;
    QPushButton *CmdRemove;
    QPushButton *dxColorBtn1;
    QFrame *FrmSearch;
    // The scan of a folder for text files to link.
    QFrame *FrmScan;
    QLineEdit *FolderView;
    QPushButton *CmdFolderView;
    QProgressBar *pb1;
    QPushButton *CmdScan;
    QPushButton *CmdScanClose;

    // The list's rows: the records of the last read, which stay as read while the list
    // shows them (its rows take their texts from them when first looked at). They are
    // read again only after the list has let go of them; a read whose failure leaves
    // the list as it was reads into a set of its own.
    std::shared_ptr<db::RecordSource> Data1;

    // The filter panel and the content search.
    QComboBox *cboKeyword;
    QComboBox *CmbKFlags;
    QComboBox *cboFileType;
    QComboBox *cboCateg;
    QComboBox *CmbVersion;
    QComboBox *cboDate;
    QLabel *lblFrom;
    QLabel *lblTo;
    ui::DateBox *dtpDate1;
    ui::DateBox *dtpDate2;
    QLineEdit *Text4;
    QLineEdit *txtFileName;
    QPushButton *cmdFilter;
    QPushButton *SSCommand3;
    QLineEdit *txtFind;
    QPushButton *CmdCntSearch;
    QPushButton *CmdSearchClose;
    QProgressBar *pbSearch;

    // The folder tree and its file commands.
    QString TreeClipPath;
    QString TreeClipKind;
    QString TreeClipOperation;

    void buildWindow();
    void buildListPanel();
    void buildDocumentView();
    void buildToolbar();
    void buildSideToolbar();
    void buildTreeToolbar();
    void buildPropertyPanel();
    void buildLinkedEntry();
    void buildRemoveAndScan();
    void addDocumentCommands();
    void buildFilterPanel();
    void buildSearchFrame();
    void openScanFrame();
    void buildWordPanels();
    void Form_Load();
    void Form_Unload();
    void SSCommand7_Click();

    // The main toolbar: a tool's visibility in every place (on the band and in its
    // menus), on the band alone, and its enabled state.
    void showTool(const QString &id, bool visible);
    void showOnBand(const QString &id, bool visible);
    void enableTool(const QString &id, bool enabled);
    void detailsModeTools();
    void simpleModeTools();

    // The list: Data1's records shown in grid1, each column keyed by its field; the
    // date columns in their formats, those given (by field, in lower case) from this
    // fill on. The fill keeps the document of shownId current where it still lists it.
    void refreshList(const QHash<QString, QString> &dates = {});
    void fillListRows(const QString &shownId, const QHash<QString, QString> &dates = {});
    // The id of the document the list's current row shows.
    QString shownListId() const;
    void listHeaderClick(int col);
    void listKey(QKeyEvent *event);
    void setListHeader(const QString &format);
    void setListColours(ui::OleColor back, ui::OleColor alternate);
    // The list's own colours, out of editing.
    void viewModeListColours();
    // The list's columns made afresh, one per field, keyed and headed by its name.
    void setListFields(const QStringList &fields);
    // The record a list row shows; -1 for the header and for group rows.
    int recordOfRow(int row) const { return m_listRecords.value(row, -1); }
    // The text of a row's cell in the column with the key; "" where the list has no
    // such column.
    QString listCell(int row, const QString &key) const;
    // The same by the column's number, which a loop over the rows looks up once: by its
    // key it is a search of the columns.
    QString cellOf(int row, int col) const;
    // A field of one of Data1's records as the list shows it: "" for Null and for a
    // field the records do not have. Not for the date fields, shown in their formats.
    QString recordText(int record, int field) const;
    void markRow(int row);
    void selectAllRows();

    // Sort commands of the list's pop-up menu.
    void sortList(const QString &id);
    void markSort(const QString &id);
    void openFilterPanel(bool listViewFirst);
    void PerRec_Click();

    // The document view.
    enum class TextKind { None, RichText, PlainText };
    void showTypeIcon(const QString &docType);
    void showDocumentTools(const utility::DocumentTools &tools);
    void showInView(utility::DocumentView view, const QString &path);
    bool loadTextDocument(const QString &path);
    void setTextDocument(const QString &path, TextKind kind = TextKind::None);
    void setDocumentBackground(ui::OleColor color);
    void setShownDocument(const QString &path);
    void followMovedDocument(const QString &from, const QString &to);
    void reloadListKeepingDocument();
    void propertyViewMode();
    // Editing in place.
    void editInPlace();
    void beginTextEntry();
    void leaveEditMode();
    bool writeTextDocument();
    utility::LostParts saveOverLostParts(QString *savedCopy);
    // The two entries, the text shown and the property panel, and what they guard.
    void setUpEntries();
    QList<QObject *> listReloaders() const;
    bool rtfTextEvent(QEvent *event);
    void clipboardToolStates();
    void rtfText_SelChange();
    void fontComboChanged(const QString &id);
    // Commands on the shown document.
    void editPicture();
    void sideNote();
    void copyToDesktop();
    void removeDocument();
    void sendToDesktop();
    void showPrintSingle();
    void insertPicture();
    void setDropMode(bool images);
    void saveListAsExcel();
    // The grouped lists, the filter and the content search.
    void fillGroupedList(const std::function<QString(int)> &groupOf, const std::function<QString(int)> &captionOf,
                         const QHash<QString, QString> &formats);
    bool applyListSource(const utility::Statement &s);
    bool filterBoxKey(QObject *watched, QKeyEvent *key);
    void clearFilterFields();
    // The folder tree.
    QTreeWidgetItem *addTreeNode(QTreeWidgetItem *parent, const QString &key, const QString &text, const QString &tag);
    QList<QTreeWidgetItem *> treeNodesOf(const QString &key) const;
    void AddSubfolderNodes(const QString &folder);
    void AddDriveNodes();
    void ExpandFolderNode(QTreeWidgetItem *node);
    bool HasSubfolder(const QString &folder);
    void AddFolderFiles(const QString &folder);
    void tvwdb_Expand(QTreeWidgetItem *node);
    void tvwdb_NodeClick(QTreeWidgetItem *node);
    bool treeMouseDown(QMouseEvent *event);
    void reloadTreeFolder(const QString &folder);
    void measureFolder(const QString &folder, int generation);
    // The common words and the keywords.
    bool refreshWords(const QString &sql, const QVariantList &values = {});
    void autotextLookup(bool englishOnly);
    void hideWordList();
    void chooseWord();
    bool wordListKey(QObject *watched, QKeyEvent *key);
    void loadKeywordChoices();

    // While the register can only be read (the file or its folder read-only), a command
    // that would write it is refused at once, saying why: true when it was.
    bool refusedForDatabase();

    db::DatabasePtr NotesDb;
    // The document the view shows (a list row's file that is there, or the tree's file
    // or folder), by which its register row is found; empty when none is shown.
    QString m_documentPath;
    // Editing tools enabled until a document without its file was shown.
    QStringList m_editorsHeldByMissingFile;
    QString m_textPath;
    TextKind m_textKind = TextKind::None;
    // How a plain text document was written, so that its save keeps it so.
    utility::TextForm m_textForm;
    ui::OleColor m_textBack = 0;
    QString m_listPath;
    QString m_typedWord;
    QString m_textAtKeyDown;
    QPoint m_caretPos;
    int m_autotextStart = -1;
    int m_autotextEnd = -1;
    static constexpr int kKeywordRows = 11;
    bool m_filling = false;
    int m_shownRow = -1;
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

    QTreeWidgetItem *m_desktopNode = nullptr;
    QTreeWidgetItem *m_computerNode = nullptr;
    int m_treeMouseButton = 0;
    files::FolderWalker *m_sizeWalker = nullptr;
    int m_sizeGeneration = 0;
    files::FolderWalker *m_scanWalker = nullptr;
    bool m_searching = false;
    bool m_searchCancelled = false;

    QHash<QString, std::function<void()>> m_commands;
    bool m_unloaded = false;

    // Editing the shown document in place (its text, or a list's cells), and the
    // property panel's edit.
    ui::EntrySession m_textEntry{this};
    ui::EntrySession m_propertyEntry{this};
};

}  // namespace utility
