#pragma once

#include "FolderDropTree.h"
#include "OrganizerFiles.h"
#include "common/imaging/ThumbnailView.h"

#include <QDate>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace pdf {
class PdfView;
}
namespace imaging {
class PictureView;
}
class QCheckBox;
class QFileSystemWatcher;
class QTimer;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSplitter;
class QTabWidget;
class QTextBrowser;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class BrowseFolder;
class EntrySession;
class FlexGrid;
class ListBar;
class ToolBars;
}  // namespace ui

namespace files {
class FolderWalker;
}

namespace components::mirrin {
class Mirrin;
}

namespace utility {

// "File Organizer": a folder tree with a folder box, the file grid with its filters,
// the preview of the current file, the thumbnail pane, the search panel, the copy and
// move panel and the folder figures. The start-up window of Kelvey, where closing it
// ends the program; in Dravo a window of the utility's main frame. The code is split by concern over frmExpl_*.cpp.
class frmExpl : public QMainWindow {
    Q_OBJECT
public:
    explicit frmExpl(QWidget *parent = nullptr);
    ~frmExpl() override;

    // The window itself.
    void FileGridSetup();
    QString CheckPathExists(const QString &path, const QString &kind) const;

    // Listing.
    void LogPath(const QString &strParent);
    void watchFolder(const QString &folder);
    void watchPreviewedFile(const QString &path);
    void refreshListedFolder(bool keepFilters = false);
    void ListFolderFiles(const QString &path);
    void ListFoundFiles(const QString &folder, const QString &pattern);
    void SaveListedDocumentsToRtf();

    // Preview.
    void FilePro(const QString &path);

    // Toolbar helpers that the listings call.
    void ComboPos();
    void ComboExtItem(const QString &group);

    // Folder tree, panes, thumbnails and folder figures.
    void tvFolder_NodeClick(QTreeWidgetItem *node);
    void CreateNewFolder();
    void ArrangePanes(int tree, int list, int preview);
    // The thumbnail pane is a view over the pictures listed, shown from the one scrolled
    // to (VScroll1's value); only those in view and a screenful either side keep their
    // pictures.
    void ClearThumbnails();
    void AddThumbnail(const QString &path, int index);
    void SrollThumbsFldr(int n);
    void ResizeThumbnails(int step, const QString &mode);
    // The pictures the pane lists, and whether those in view still wait for their pictures.
    int thumbnailCount() const;
    bool thumbnailsLoading() const;
    void ShowFolderInfo(const QString &path);

    // The file-database view: the default folder scanned into the file table, its
    // files listed with their groups, the list bar choosing the group shown.
    void BuildDatabaseView();
    void SSListBar1_ItemClick(const QString &key);

    // What the drag label carries onto a folder of the tree: the full path of its file.
    static constexpr char DraggedFileType[] = "application/x-olvane-organizer-file";

    // The folder of a tree node.
    static QString nodePath(const QTreeWidgetItem *node);
    QTreeWidgetItem *nodeOf(const QString &path) const;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Building the window (frmExpl.cpp and the files of each area).
    void buildWindow();
    QWidget *buildFolderArea();
    QWidget *buildListArea();
    QWidget *buildThumbnailPane();
    QWidget *buildPreviewPanel();
    QWidget *buildSearchPanel();
    QWidget *buildCopyPanel();
    QWidget *buildFolderPanel();
    QWidget *buildFigures();
    void buildToolbars();

    // frmExpl.cpp: load, activation, close, folder commands, small handlers.
    void Form_Load();
    void readStoredSettings();
    void Form_Activate();
    void Form_Unload();
    void endProgram();
    QLineEdit *typingBox() const;
    // The program's other windows closed, each settling its own work; false when one stays.
    bool closeOtherWindows();
    void RenFolder_Click();
    // True when a folder was deleted.
    bool mnuDel_Click();
    void mnuCut_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuExp_Click();
    void mnuCol_Click();
    void Open_Click();
    void picIcon_DblClick();
    void rtfText_SelChange();
    void SSActiveTabs1_TabClick(int tab);

    // frmExpl_database.cpp
    void returnToFolderView();
    void showFolderTab();
    // The organizer is in the folder view again, its grid emptied to the folder
    // listing's columns. False when it was not in the database view.
    bool leaveDatabaseView();
    // Shows the rows of one group ("All": every row), refills the extension filter and
    // previews the first row shown. The number of rows shown.
    int showDatabaseGroup(const QString &key);
    // Whether a row belongs to the group the database view shows; every row does
    // outside that view.
    bool rowInDatabaseGroup(int row) const;

    // frmExpl_listing.cpp
    // The tree built from the folder; with a survey, the walk that builds it also
    // surveys the folder, so that it is read once. False when the walk did not end.
    bool buildTree(const QString &strParent, utility::FolderSurvey *survey);
    void listFiles(const QString &path, const QList<utility::ListedFile> &files);
    void fillGrid(const QList<utility::ListedFile> &files);
    // A file's row of the grid, written alike by a listing and by the file database:
    // its texts, and its facts kept beside them. dates holds each day's text once.
    struct FileColumns {
        int name, ext, size, created, modified, attribute, location;
    };
    FileColumns fileColumns() const;
    void putFileRow(const FileColumns &columns, int row, const QString &name, const QString &ext,
                    const utility::FileFacts &facts, const QString &location, QHash<QDate, QString> &dates);
    void afterListing();
    void enableFileButtons();
    // The row that a listing or a filter previews by itself: the first one shown that
    // is not a hidden file; -1 when there is none.
    int firstPreviewRow() const;
    // A command that walks folders while a walk runs stops that walk and runs itself
    // once it has ended: the newest request wins. True when the command was put off.
    bool deferWhileWalking(std::function<void()> again);
    void runDeferredWalk();

    // frmExpl_preview.cpp
    QString GetFileTypeName(const QString &path) const;
    static bool isPictureType(const QString &typeName);
    QString ListAccessTables(const QString &path) const;
    void showAttributes(quint8 attributes);
    // Reads a document into the rich-text preview: RTF where the file is RTF, else
    // plain text; a file that is neither shows why. False when nothing was read.
    bool loadDocument(const QString &path);
    void cleanPreviewText();
    bool saveDocument();
    // Editing the document in the preview: begun by Edit RTF or the Edit tool, ended by
    // the formatting toolbar's Save (once the file is written) or its Exit.
    void setUpDocumentEditing();
    void editDocument();
    void saveEditedDocument();
    void setFormattingEnabled(bool enabled);

    // frmExpl_filters.cpp
    void FilterFileGrid(int days, const QString &dateColumn);
    void cboDateRangeC_Click();
    void cboDateRangeM_Click();
    void cboExt_Click();
    void BrowseFolder1_Change(const QString &folder);
    void BrowseFolder4_Change(const QString &folder);
    void fillNamePartList(QComboBox *combo);
    void previewFirstShownRow();

    // frmExpl_commands.cpp
    void cmdCopy_Click();
    void cmdCut_Click();
    void cmdPaste_Click();
    QString pasteFolder() const;
    // True when the file was deleted.
    bool cmdDelete_Click();
    void cmdRename_Click();
    void cmdOpen_Click();
    void cmdPrint_Click();
    void cmdOpenWith_Click();
    void CmdEdit_Click();
    void CmdEditDoc_Click();
    void CmdEditPic_Click();
    void CmdHobbies_Click();
    void cmdPopup_MouseDown();
    void cmdRef_Click();
    void cmdList_Click();
    void CmdNext_Click();
    void attributeBox_Click(QCheckBox *box);
    void ChkDrag_Click();
    void chkFolder_Click();
    void chkRename_Click();
    void chkSize_Click();
    void LoadGridThumbnails();
    void fillThumbnails(int fill);
    bool thumbnailsFilling() const { return m_thumbFilesSeen < m_thumbFiles.size(); }
    void openThumbnails(bool open);
    // What to do where a file of the name is there already.
    enum class Collision { Replace, KeepBoth, Skip };
    Collision askCollision(const QString &target);
    void reportFailure(const files::FileResult &result);

    // frmExpl_grid.cpp
    void FileGrid_Click();
    void FileGrid_RowColChange();
    void FileGrid_DblClick();
    void FileGrid_MouseDown(Qt::MouseButton button);
    void FileGrid_AfterScroll();
    void CmdWord_Click();
    void placeDragLabel();
    void showRowLabels();
    void startDrag();

    // frmExpl_toolbars.cpp
    void SSActiveToolBars1_ToolClick(const QString &id);
    void SSActiveToolBars2_ToolClick(const QString &id);
    void SSActiveToolBars3_ToolClick(const QString &id);
    void SSActiveToolBars4_ToolClick(const QString &id);
    void folderMode();
    void sortByColumn(const QString &key);
    void MarkSortTool(const QString &key);
    void ResetThumbTools();
    void toggleListThumb();
    QWidget *openOrganizerWindow(const QString &name, bool modal);

    // frmExpl_buttons.cpp
    void SSCommand10_Click();
    void SSCommand9_Click();
    void SSCommand5_Click();
    void SSCommand6_Click();
    void SSCommand3_Click();
    void SSCommand1_Click();
    void SSCommand4_Click();
    void SSCommand2_Click();
    QString BuildNewFileName(int row) const;
    void resetCopyPanel();

    // frmExpl_dravo.cpp: the organizer as a window of the utility's main frame.
    void takeOverFrame();
    void handFrameBack();
    // "Total File  " and the count into the main frame's file-count label; nothing
    // after the blanks for no count. Kelvey writes nothing.
    void ShowFileCount(std::optional<int> count);
    int shownFileRows() const;
    bool DeleteFolder();
    void EditDocument(const QString &path);
    void OlvaneNotebook();

    // frmExpl_folderinfo.cpp
    void listAndMeasure(const QString &folder);
    void showFolderFigures(const QString &path, const utility::FolderSurvey &survey);
    void showFolderProperties();
    // The report of the folder chosen last; where none can be made the user is told why.
    void printFolderReport();

    // frmExpl_search.cpp
    void cmdSearch_Click();
    void Combo1_Change(const QString &text);
    void dxColorBtn1_Click();

    // frmExpl_tree.cpp
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QString &path, const QString &text);
    void clearTree();
    void selectNodeQuietly(QTreeWidgetItem *node);
    void tvFolder_MouseDown(Qt::MouseButton button);
    void tvFolder_DragDrop(QTreeWidgetItem *node, const QString &file);
    void tvFolder_SelectionChanged();

    // frmExpl_thumbnails.cpp
    void Thumb_Click(int index);
    void Thumb_MouseDown(int index, Qt::MouseButton button);
    void closeThumbnails();
    void showThumbnailPane(bool shown);
    void setThumbnailPaneHeight(int twips);
    void fitThumbnailPane(int count);

    // The grid's rows and cells by key.
    int col(const QString &key) const;
    QString cell(int row, const QString &key) const;
    QString currentLocation() const;
    bool gridHasFiles() const;
    void selectGridRow(int row);
    // What the listings learnt of each file, by its path: the exact size and dates
    // behind the grid's texts.
    std::optional<utility::FileFacts> factsOfRow(int row) const;
    std::optional<QDateTime> rowDate(int row, const QString &dateColumn) const;
    QDate today() const;
    static void busy(bool on);

    // Controls, named as the window names them.
    QLabel *lblView = nullptr;
    QSplitter *SSSplitter1 = nullptr;
    QFrame *frmFolder = nullptr;
    QTabWidget *SSActiveTabs1 = nullptr;
    ui::BrowseFolder *BrowseFolder1 = nullptr;
    FolderDropTree *tvFolder = nullptr;
    ui::ListBar *SSListBar1 = nullptr;
    QFrame *frmLookIn = nullptr;
    ui::ToolBars *SSActiveToolBars4 = nullptr;

    ui::FlexGrid *FileGrid = nullptr;
    QComboBox *cboExt = nullptr;
    QComboBox *cboDateRangeC = nullptr;
    QComboBox *cboDateRangeM = nullptr;
    QLabel *lblDragPath = nullptr;
    components::mirrin::Mirrin *Mirrin1 = nullptr;
    QPushButton *CmdWord = nullptr;
    QPushButton *cmdList = nullptr;
    QCheckBox *ChkDrag = nullptr;
    QLabel *Label26 = nullptr;
    QLabel *LblCount = nullptr;
    QLabel *LblFileSize = nullptr;
    QProgressBar *PG1 = nullptr;
    QPushButton *cmdStopScan = nullptr;  // stops the scan of the file-database view

    imaging::ThumbnailView *Picture1 = nullptr;
    QScrollBar *VScroll1 = nullptr;  // the pane's own

    QFrame *pnlPro = nullptr;
    QFrame *Image1 = nullptr;
    imaging::PictureView *Image11 = nullptr;
    QTextEdit *rtfText = nullptr;
    QTextBrowser *web = nullptr;
    pdf::PdfView *PdfViewer = nullptr;
    QLabel *OLE1 = nullptr;
    QPushButton *SSCommand3 = nullptr;
    QGroupBox *FrmProp = nullptr;
    QLabel *lblFileName1 = nullptr;
    QLabel *LblFType = nullptr;
    QLabel *LblName = nullptr;
    QLabel *LblSize = nullptr;
    QLabel *Lblcreated = nullptr;
    QLabel *LblModified = nullptr;
    QLabel *lblResolution = nullptr;
    QLabel *LblPixels = nullptr;
    QLabel *LblRes = nullptr;
    QLabel *lblFileCount = nullptr;
    QCheckBox *chkAttrReadolny = nullptr;
    QCheckBox *chkAttrHidden = nullptr;
    QCheckBox *chkAttrArchive = nullptr;
    QCheckBox *chkAttrSystem = nullptr;
    QPushButton *SSCommand1 = nullptr;
    QLabel *lblFileName = nullptr;
    QLabel *lblType = nullptr;
    QLabel *LblPath = nullptr;
    QLabel *picIcon = nullptr;
    QPushButton *Open = nullptr;
    QPushButton *cmdOpenWith = nullptr;
    QPushButton *SSCommand5 = nullptr;
    QPushButton *CmdHobbies = nullptr;
    QPushButton *SSCommand6 = nullptr;
    QPushButton *CmdEdit = nullptr;
    QPushButton *CmdEditPic = nullptr;
    QPushButton *CmdEditDoc = nullptr;
    QPushButton *CmdNext = nullptr;
    QCheckBox *chkSize = nullptr;
    QFrame *SSFrame1 = nullptr;
    QPushButton *cmdOpen = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdRename = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdCut = nullptr;
    QPushButton *cmdCopy = nullptr;
    QPushButton *cmdPaste = nullptr;
    ui::ToolBars *SSActiveToolBars2 = nullptr;
    QFrame *SSFrame3 = nullptr;
    ui::ToolBars *SSActiveToolBars3 = nullptr;

    QFrame *pnlFind = nullptr;
    QComboBox *Combo1 = nullptr;
    QComboBox *txFileName = nullptr;
    ui::BrowseFolder *BrowseFolder2 = nullptr;
    QCheckBox *dxCheckBox1 = nullptr;
    QPushButton *cmdSearch = nullptr;
    QProgressBar *Animation1 = nullptr;
    QPushButton *dxColorBtn1 = nullptr;

    QFrame *SSPanel1 = nullptr;
    QRadioButton *optCopy = nullptr;
    QRadioButton *optMove = nullptr;
    ui::BrowseFolder *BrowseFolder4 = nullptr;
    QLabel *Label20 = nullptr;
    QLineEdit *Text1 = nullptr;
    QCheckBox *chkRename = nullptr;
    QLabel *Label16 = nullptr;
    QComboBox *cboFilename1 = nullptr;
    QComboBox *cboFilename2 = nullptr;
    QComboBox *CboFilename3 = nullptr;
    QPushButton *SSCommand10 = nullptr;
    QPushButton *SSCommand9 = nullptr;

    QFrame *pnlFolder = nullptr;
    QLabel *lblFolderName = nullptr;
    QLineEdit *txtFolderLocation = nullptr;
    QLabel *lblFoldercDate = nullptr;
    QLabel *lblFolderSize = nullptr;
    QLabel *lblFolderContains = nullptr;
    QPushButton *SSCommand4 = nullptr;

    QFrame *pnlFile = nullptr;
    QFrame *SSFrame2 = nullptr;
    QCheckBox *chkFolder = nullptr;
    QLabel *lblFolder = nullptr;
    QLabel *lblSubFolder = nullptr;
    QLabel *lblFiles = nullptr;
    QLabel *lblCurrentFolder = nullptr;

    ui::ToolBars *SSActiveToolBars1 = nullptr;
    QFrame *Frame5 = nullptr;
    QPushButton *cmdRef = nullptr;
    QPushButton *cmdPopup = nullptr;
    QPushButton *CmdHelp = nullptr;
    QPushButton *SSCommand2 = nullptr;

    // The tree's pictures by key: "Folder", "Doc", "Documents", "OpenFolder", "lt".
    QHash<QString, QIcon> ImageList1;

    // Window variables.
    QString SelectFolderGroup;   // the folder (or file group) chosen last
    QString SelectedFolderPath;  // the folder of the tree node selected last
    QString SelectedFolderName;
    QString FolderClipPath;      // the folder clipboard of the folder commands
    QString FolderClipName;
    QString FolderClipAction;    // "Copy" or "Cut"
    QString OrganizerToolMode;   // "File Manager" or "Find File"
    QString SearchPattern;       // the pattern of the last search
    QString FileClipAction;      // the file clipboard: "Cut" or "Copy"
    QString FileClipPath;
    QString FileClipName;
    int FileClipRow = 0;
    QString PasteTargetPath;
    int ThumbBaseHeight = 0;  // twips
    int ThumbBaseWidth = 0;
    int CurrentFileRow = 0;   // the row picked last through a thumbnail

    // The last search run: its folder, its pattern and what it found.
    struct FileSearch {
        QString folder;
        QString pattern;
        QList<utility::ListedFile> results;
    };
    FileSearch FileSearcher;

    QSplitter *m_listSplitter = nullptr;  // the file grid over the thumbnail pane
    QHash<QString, utility::FileFacts> m_facts;
    QHash<QString, QTreeWidgetItem *> m_nodes;  // by the folder's real path
    // The one walker of the window's folder walks: the tree, the counts, the search.
    files::FolderWalker *m_walker = nullptr;
    std::function<void()> m_deferredWalk;
    bool m_folderChosen = false;  // a folder was listed since the window was made
    QString m_databaseGroup;        // the group the database view shows
    QString m_folderGroupOutside;   // SelectFolderGroup before the database view
    QString m_previewedOnRowChange;  // what the current-cell event has just previewed
    QPoint m_dragStart;
    QString m_browsedFolder;  // the folder the browse box listed last
    QString m_listedFolder;   // the folder whose files the grid lists; empty for a search
    QFileSystemWatcher *m_watcher = nullptr;
    QTimer *m_watchDelay = nullptr;
    // What the rich-text preview holds: the file it read and as what.
    enum class DocumentKind { None, RichText, PlainText };
    QString m_documentPath;
    DocumentKind m_documentKind = DocumentKind::None;
    bool m_previewReadDocument = false;  // the last preview read its file's document
    ui::EntrySession *m_document = nullptr;  // the preview's document being edited
    bool m_closing = false;
    // The files the pane is filled from, how many of them are looked at, and the fill
    // that looks: emptying the pane stops it.
    QStringList m_thumbFiles;
    qsizetype m_thumbFilesSeen = 0;
    int m_thumbFill = 0;
};

}  // namespace utility
