#pragma once

#include "browserRules.h"

#include "common/ui/BuiltOnUse.h"
#include "common/ui/FileList.h"

#include <QList>
#include <QMainWindow>
#include <QSet>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class QFileSystemWatcher;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QSplitter;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class BrowseFolder;
class FlexGrid;
class ToolBars;
}

namespace photoviewer {
class PhotoView;
}

namespace imaging {
class ThumbnailView;
}

namespace photos {

// "Folder Viewer": the photo browser. The folder tree or the file grid, the thumbnail
// strip and the preview side by side; the toolbar switches panes and views, steps
// through the pictures, runs the slide show and hands the shown picture on.
class frmPhotoViewer : public QMainWindow {
    Q_OBJECT
public:
    // The command line: the path of a folder to list at start ("" for none).
    explicit frmPhotoViewer(const QString &commandLine = QString(), QWidget *parent = nullptr);
    ~frmPhotoViewer() override;

    // Listing.
    void OpenDefault(QString &path);
    void OpenFolderPath(const QString &path);
    // The folder listed last, also one that held no picture: Up goes on from it.
    QString listedFolder() const { return File1.path(); }
    void AddSubFolderNodes(const QString &path);
    static QString ByteCala(qint64 &bytes);

    // Thumbnail strip: shown from the element `first` on; the pictures of those on the
    // pane come as they are made.
    void SrollThumbs(int first);

    // Selection and preview.
    void HSZoom_Change();
    void showCurrentRow();
    void Thumb_Click(int index);
    void ssnext_Click();
    void ssprevious_Click();
    void SSCommand2_Click();

    // Views, panes and sizes.
    void LayoutPanes(int list, int thumbnails, int preview);
    void GoToDetails();
    void GoToSimple();
    void ResizeThumbs(int amount, const QString &mode);

    // Toolbars.
    void ToolBar_ToolClick(const QString &id);
    void ToolBar_ComboSelect(const QString &id);
    void SSActiveToolBars1_ToolClick(const QString &id);

    // Folder commands of the tree.
    void AddNewFolder();
    void copyFolderToClipboard(const QString &mode);
    void PasteFolder();
    void RenameFolder();
    void DeleteFolder();

    // Slide show.
    void Timer1_Timer();

    // Folder panel.
    void cmdConvert_Click();
    void cmdCancel_Click();

    void Exit_Click();

    // Offers the verbs that list a folder here and open a picture in the viewer
    // program (the program's start, once its window shows).
    static void RegisterExplorerVerbs();
    // The full-screen viewer on the preview's picture, stepping through the grid.
    void openViewer();

    // The tree node of a folder path; nullptr when there is none.
    QTreeWidgetItem *nodeByKey(const QString &key) const;
    static QString nodeKey(const QTreeWidgetItem *node);

    // Whether a listing is running now, and whether thumbnails on screen are still
    // being made.
    bool isListing() const { return m_listingRuns; }
    bool thumbnailsLoading() const;
    // Lists the folder a command line names (the whole text, one pair of quotes
    // around it dropped); nothing for an empty one.
    void openCommandLine(const QString &commandLine);
    // Lists the current folder again, keeping the picture chosen: what was added,
    // removed or changed on disk shows (F5, and the folder's own changes).
    void refreshListing();

signals:
    // The thumbnails on screen have their pictures.
    void thumbnailsShown();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The browser's grid, strip and preview as the viewer's picture list.
    friend class BrowserPictureList;

    // Controls.
    QLabel *Label2;
    QPushButton *Exit;
    QFrame *SSFrame1;
    ui::ToolBars *ToolBar;
    QWidget *picTitles;
    QPushButton *SSCommand2;
    QSplitter *Splitter1;
    QWidget *Frame1;
    QTreeWidget *SSTree1;
    // The file grid shows once a folder is listed: it is made then.
    ui::BuiltOnUse<ui::FlexGrid> Grid1{[this] { return buildGrid(); }};
    // The thumbnail strip: a thumbnail and its label for each picture listed.
    imaging::ThumbnailView *Picture1;
    QScrollBar *Scroll1;  // the strip's own
    QWidget *Picture2;
    photoviewer::PhotoView *Image1;
    QPushButton *SSCommand1;
    QScrollBar *HSZoom;
    QPushButton *ssprevious;
    QPushButton *ssnext;
    QTimer *Timer1;
    ui::FileList File1;
    // The folder tree's pop-up menu, made when first asked for.
    ui::BuiltOnUse<ui::ToolBars> SSActiveToolBars1{[this] { return buildTreeMenu(); }};
    // The panel that Open shows, made with its controls when first used.
    ui::BuiltOnUse<QFrame> SSPanel1{[this] { return buildFolderPanel(); }};
    ui::BuiltOnUse<QLabel> Label3;
    ui::BuiltOnUse<ui::BrowseFolder> BrowseFolder1;
    ui::BuiltOnUse<QPushButton> cmdConvert;
    ui::BuiltOnUse<QPushButton> cmdCancel;
    QLabel *lblPath;
    QLabel *Label1;

    // Form variables.
    int ViewMode = 1;  // 1 simple, 2 details
    int ThumbHeight = 1500;
    int ThumbWidth = 1305;
    double PreviewBaseWidth = 0;   // twips
    double PreviewBaseHeight = 0;  // twips
    QString ClipboardFolderPath;
    QString ClipboardFolderName;
    QString ClipboardMode;

    void buildWindow();
    ui::FlexGrid *buildGrid();
    void buildToolbar();
    ui::ToolBars *buildTreeMenu();
    QFrame *buildFolderPanel();
    void buildStrip();
    void initialState(const QString &commandLine);
    void layoutWindow();

    QTreeWidgetItem *addFolderNode(QTreeWidgetItem *parent, const QString &key, const QString &text);
    static void markExpandable(QTreeWidgetItem *node, const QString &folder);
    void expandNode(QTreeWidgetItem *node);
    void switchToGrid();
    void switchToTree();
    void rekeyBelow(QTreeWidgetItem *node, const QString &oldKey, const QString &newKey);

    void colourThumbs(const QString &highlighted);
    // Rows from..to, columns 0..lastCol (-1: all); a colour not given stays.
    void colourGridRows(int from, int to, std::optional<quint32> back, std::optional<quint32> fore, int lastCol = -1);
    int fullNameCol() const;
    int findGridRow(const QString &fullName) const;
    void selectGridRow(int row);
    void loadPreview(const QString &path);
    void stepFile(int delta);
    void setZoomStep(int step);

    QString previewFile() const;

    // Watches the listed folder; its changes are gathered for a moment, then listed.
    QFileSystemWatcher *m_watcher = nullptr;
    QTimer *m_refresh = nullptr;
    void watchFolder(const QString &folder);
    // The colours of the grid as a slide show leaves them go.
    void restoreGridColours();

    quint64 m_listing = 0;  // counts listings; a newer one supersedes one that runs
    bool m_listingRuns = false;
    int m_rowBeforePress = -1;
};

}  // namespace photos
