/*
 * Builds the photo browser's window and handles its layout, its keys and the refreshing of the
 * listing. The constructor makes the controls and then sets their starting state, while the grid,
 * the folder panel and the panel's controls wait for their first use. A folder from the command
 * line, the panel or a double click in the tree goes to OpenFolderPath or OpenDefault. Changes on
 * disk pass from the watcher through a short timer to refreshListing. The event filter turns key
 * and mouse presses into zoom, file steps and menus; zoom keys move HSZoom, whose signal calls
 * HSZoom_Change.
 */
#include "frmPhotoViewer.h"

#include "browserRules.h"
#include "frmPhotoViewer_parts.h"

#include "common/imaging/ThumbnailView.h"

#include "common/photoviewer/PhotoView.h"
#include "common/photoviewer/photoModule.h"
#include "common/photoviewer/regModule.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Icons.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace photos {

namespace {

// The window as designed, in twips.
constexpr int kDesignWidth = 14970;
constexpr int kDesignHeight = 9600;
// Controls lie on the background panel, 150 twips in from the window's left.
constexpr int kPanelLeft = 150;
// The thumbnail and preview panes as designed.
constexpr int kPreviewDesignWidth = 5550;
constexpr int kPaneDesignHeight = 7320;

template <typename T, typename... Args>
T *make(const QString &name, QWidget *parent, Args &&...args)
{
    // The parent goes last, as Qt's widget constructors take it, and owns the new control: a
    // label's text in args gives QLabel(text, parent). A T used here needs a constructor of that
    // shape.
    auto *w = new T(std::forward<Args>(args)..., parent);
    w->setObjectName(name);
    return w;
}

void setBackground(QWidget *w, ui::OleColor colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ui::colorFromOle(colour));
    w->setPalette(p);
    // A plain child widget does not paint its Window colour by itself; without this the palette
    // change would not show.
    w->setAutoFillBackground(true);
}

QPushButton *pictureButton(const QString &name, const QString &icon, const QString &tip, QWidget *parent)
{
    auto *b = make<QPushButton>(name, parent);
    b->setIcon(ui::themeIcon(icon));
    b->setToolTip(tip);
    b->setFlat(true);
    return b;
}

// A control of the folder panel, found there once the panel is made.
template <typename T>
std::function<T *()> panelControl(const ui::BuiltOnUse<QFrame> *panel, const QString &name)
{
    // This runs at first use, and *panel makes the panel if need be. The name must be the one
    // buildFolderPanel gives the control, or findChild returns null.
    return [panel, name] { return (*panel)->findChild<T *>(name); };
}

}  // namespace

// With CustomizeWindowHint, only the title bar is asked for, without the system menu or the
// minimise, maximise and close buttons; the Exit button is the window's own way out. buildWindow
// must come before initialState, which uses the controls it makes.
frmPhotoViewer::frmPhotoViewer(const QString &commandLine, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , Label3(panelControl<QLabel>(&SSPanel1, QStringLiteral("Label3")))
    , BrowseFolder1(panelControl<ui::BrowseFolder>(&SSPanel1, QStringLiteral("BrowseFolder1")))
    , cmdConvert(panelControl<QPushButton>(&SSPanel1, QStringLiteral("cmdConvert")))
    , cmdCancel(panelControl<QPushButton>(&SSPanel1, QStringLiteral("cmdCancel")))
{
    setObjectName(QStringLiteral("frmPhotoViewer"));
    setWindowTitle(QStringLiteral("Folder Viewer"));
    buildWindow();
    initialState(commandLine);
}

frmPhotoViewer::~frmPhotoViewer() = default;

void frmPhotoViewer::buildWindow()
{
    auto *surface = new QWidget(this);
    surface->setObjectName(QStringLiteral("SSSplash1"));
    setCentralWidget(surface);
    setBackground(surface, 0x00E0E0E0);
    resize(ui::twipsSize(kDesignWidth, kDesignHeight));

    Label2 = make<QLabel>(QStringLiteral("Label2"), surface, QStringLiteral("Picture Browse  Folder"));
    QFont title(QStringLiteral("Bookman Old Style"));
    title.setPointSizeF(11.25);
    title.setBold(true);
    Label2->setFont(title);
    Label2->setAlignment(Qt::AlignCenter);
    QPalette red = Label2->palette();
    // OLE colours keep red in the lowest byte, so 0x000000C0 is a dark red, not a blue.
    red.setColor(QPalette::WindowText, ui::colorFromOle(0x000000C0));
    Label2->setPalette(red);

    Exit = pictureButton(QStringLiteral("Exit"), QStringLiteral("application-exit"), QStringLiteral("Exit"), surface);
    connect(Exit, &QPushButton::clicked, this, &frmPhotoViewer::Exit_Click);

    SSFrame1 = make<QFrame>(QStringLiteral("SSFrame1"), surface);
    SSFrame1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    buildToolbar();

    picTitles = make<QWidget>(QStringLiteral("picTitles"), surface);
    setBackground(picTitles, ui::systemColor(7));

    SSCommand2 = pictureButton(QStringLiteral("SSCommand2"), QStringLiteral("view-fullscreen"), QString(), surface);
    // The filter opens the tool menu when the pointer enters this button; a click takes the
    // separate path to SSCommand2_Click.
    SSCommand2->installEventFilter(this);
    connect(SSCommand2, &QPushButton::clicked, this, &frmPhotoViewer::SSCommand2_Click);

    Splitter1 = make<QSplitter>(QStringLiteral("Splitter1"), surface, Qt::Horizontal);
    Splitter1->setChildrenCollapsible(true);
    Splitter1->setHandleWidth(ui::twipsToPixels(90));

    Frame1 = make<QWidget>(QStringLiteral("Frame1"), Splitter1);
    // The tree and the grid share the pane; the one in front is seen.
    auto *front = new QVBoxLayout(Frame1);
    front->setContentsMargins(0, 0, 0, 0);
    SSTree1 = make<QTreeWidget>(QStringLiteral("SSTree1"), Frame1);
    SSTree1->setHeaderHidden(true);
    // Mouse events of a scrolling view arrive at its viewport, so a filter on the tree itself
    // would miss the right click.
    SSTree1->viewport()->installEventFilter(this);
    front->addWidget(SSTree1);
    connect(SSTree1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *node) {
        // OpenDefault takes a reference it may write to, so the path needs a variable of its own.
        QString path = nodeKey(node);
        OpenDefault(path);
    });
    connect(SSTree1, &QTreeWidget::itemExpanded, this, &frmPhotoViewer::expandNode);

    buildStrip();

    Picture2 = make<QWidget>(QStringLiteral("Picture2"), Splitter1);
    setBackground(Picture2, 0x00404040);
    Image1 = make<photoviewer::PhotoView>(QStringLiteral("Image1"), Picture2);
    // The filter gives the preview its zoom and paging keys, and StrongFocus lets it take the
    // keyboard by a click or Tab. Without the focus those keys would not reach it.
    Image1->installEventFilter(this);
    Image1->setFocusPolicy(Qt::StrongFocus);

    // The order of these calls is the order of the panes, left pane, thumbnails, preview, and the
    // sizes below and the widths in PaneLayout count on it. A widget already in the splitter is
    // moved to the end by addWidget.
    Splitter1->addWidget(Frame1);
    Splitter1->addWidget(Picture1);
    Splitter1->addWidget(Picture2);
    Splitter1->setSizes({ui::twipsToPixels(4110), ui::twipsToPixels(4095), ui::twipsToPixels(5550)});

    SSCommand1 = make<QPushButton>(QStringLiteral("SSCommand1"), surface);
    // It does nothing, so it shows no white box beside the preview.
    SSCommand1->setFlat(true);
    HSZoom = make<QScrollBar>(QStringLiteral("HSZoom"), surface, Qt::Vertical);
    // Eight whole steps, with 0 as the starting one. The scroll bar holds any value set on it
    // inside this range, so the zoom keys need no check of their own.
    HSZoom->setRange(-3, 4);
    HSZoom->setSingleStep(1);
    HSZoom->setPageStep(1);
    connect(HSZoom, &QScrollBar::valueChanged, this, &frmPhotoViewer::HSZoom_Change);

    ssprevious = pictureButton(QStringLiteral("ssprevious"), QStringLiteral("go-previous"), QStringLiteral("Previous"), surface);
    ssnext = pictureButton(QStringLiteral("ssnext"), QStringLiteral("go-next"), QStringLiteral("Next"), surface);
    connect(ssprevious, &QPushButton::clicked, this, &frmPhotoViewer::ssprevious_Click);
    connect(ssnext, &QPushButton::clicked, this, &frmPhotoViewer::ssnext_Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Only the interval is set here; the timer is not started with the window.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmPhotoViewer::Timer1_Timer);

    m_watcher = new QFileSystemWatcher(this);
    m_refresh = new QTimer(this);
    // Each change restarts the wait, so a burst gives one listing: changes at 0, 100 and 200 ms
    // lead to a single refresh at about 500 ms.
    m_refresh->setSingleShot(true);
    m_refresh->setInterval(300);
    // start is overloaded; qOverload<>() picks the one without arguments, which keeps the 300 ms
    // interval and ignores the signal's path.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_refresh, qOverload<>(&QTimer::start));
    connect(m_refresh, &QTimer::timeout, this, &frmPhotoViewer::refreshListing);

    lblPath = make<QLabel>(QStringLiteral("lblPath"), surface);
    lblPath->setFrameStyle(QFrame::Box);
    lblPath->hide();
    Label1 = make<QLabel>(QStringLiteral("Label1"), surface);

    // This comes last because it places the controls made above and would otherwise use pointers
    // not yet set.
    layoutWindow();
}

// Runs when Grid1 is first used, so Frame1, its layout and SSTree1 must exist by then. The code
// works on the local pointer, since Grid1 has no grid until this returns; only the click handler,
// which runs later, goes through Grid1.
ui::FlexGrid *frmPhotoViewer::buildGrid()
{
    auto *grid = make<ui::FlexGrid>(QStringLiteral("Grid1"), Frame1);
    grid->setCols(5);
    // Row 0 is the fixed heading. Files start at row 1, which is why other methods test for a row
    // of at least 1.
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setBackColor(kRowBack);
    grid->setForeColor(kRowText);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Both filters are needed: keys arrive at the grid, mouse presses at its viewport.
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    // Tab goes on to the next control, as in any form: the grid follows the tree, as
    // if made with it.
    grid->setTabKeyNavigation(false);
    QWidget::setTabOrder(SSTree1, grid);
    // The tree stays in front; making the grid does not by itself switch the pane.
    grid->hide();
    // The cast holds only while buildWindow gives Frame1 a QVBoxLayout.
    static_cast<QVBoxLayout *>(Frame1->layout())->addWidget(grid);
    connect(grid, &ui::FlexGrid::RowColChange, this, &frmPhotoViewer::showCurrentRow);
    // With row 3 current, a click on row 5 finds 5 against the stored 3 and does nothing more. A
    // click on row 3 again moves nothing, so the picture is shown from here.
    connect(grid, &QAbstractItemView::clicked, this, [this] {
        // A click that moved the current row has shown it already.
        if (Grid1->Row() == m_rowBeforePress)
            showCurrentRow();
    });
    return grid;
}

// Runs when SSPanel1 or one of its four controls is first used. The object names given here are
// the keys by which the constructor's lookups find those controls, so a name changed here must
// change there too.
QFrame *frmPhotoViewer::buildFolderPanel()
{
    auto *panel = make<QFrame>(QStringLiteral("SSPanel1"), centralWidget());
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    setBackground(panel, 0x00808080);
    panel->setGeometry(ui::twipsRect(kPanelLeft + 285, 1830, 3585, 1425));
    auto *title = make<QLabel>(QStringLiteral("Label3"), panel, QStringLiteral("Select Folder"));
    QFont serif(QStringLiteral("MS Serif"));
    serif.setPointSize(12);
    serif.setBold(true);
    title->setFont(serif);
    QPalette light = title->palette();
    light.setColor(QPalette::WindowText, ui::colorFromOle(0x00E0E0E0));
    title->setPalette(light);
    auto *folder = make<ui::BrowseFolder>(QStringLiteral("BrowseFolder1"), panel);
    auto *save = pictureButton(QStringLiteral("cmdConvert"), QStringLiteral("dialog-ok"), QStringLiteral("Save"), panel);
    auto *cancel = pictureButton(QStringLiteral("cmdCancel"), QStringLiteral("dialog-cancel"), QStringLiteral("Cancel"), panel);
    connect(save, &QPushButton::clicked, this, &frmPhotoViewer::cmdConvert_Click);
    connect(cancel, &QPushButton::clicked, this, &frmPhotoViewer::cmdCancel_Click);
    // Enter in the folder box lists the folder typed, as Save does; queued, so that the
    // box has taken the text first.
    if (auto *typed = folder->findChild<QLineEdit *>())
        connect(typed, &QLineEdit::returnPressed, this, &frmPhotoViewer::cmdConvert_Click, Qt::QueuedConnection);
    title->setGeometry(ui::twipsRect(120, 90, 3000, 330));
    folder->setGeometry(ui::twipsRect(75, 495, 3435, 315));
    save->setGeometry(ui::twipsRect(2280, 915, 540, 420));
    cancel->setGeometry(ui::twipsRect(2940, 915, 540, 420));
    // The panel is made hidden, so looking up one of its controls does not bring it onto the
    // screen.
    panel->hide();
    return panel;
}

void frmPhotoViewer::layoutWindow()
{
    // The design's places; what the window grows by goes to the panes.
    const int dx = qMax(0, ui::pixelsToTwips(width()) - kDesignWidth);
    // Both extras stop at zero, so a window smaller than the design keeps the designed places
    // instead of squeezing the controls. At 1000 twips wider, dx is 1000: the splitter grows by
    // all of it, Exit moves by 1000 and the centred title by 500.
    const int dy = qMax(0, ui::pixelsToTwips(height()) - kDesignHeight);
    ui::placeTwips(Label2, kPanelLeft + 3510 + dx / 2, 150, 2820, 315);
    ui::placeTwips(Exit, kPanelLeft + 13695 + dx, 645, 555, 540);
    ui::placeTwips(SSFrame1, kPanelLeft + 90, 600, 13590 + dx, 555);
    ui::placeTwips(picTitles, kPanelLeft + 90, 1155, 13545 + dx, 195);
    ui::placeTwips(SSCommand2, kPanelLeft + 13785 + dx, 1335, 345, 300);
    ui::placeTwips(Splitter1, kPanelLeft + 45, 1365, 13995 + dx, 7380 + dy);
    // The zoom bar keeps to the middle of the preview's height.
    ui::placeTwips(SSCommand1, kPanelLeft + 14040 + dx, 3150 + dy / 2, 360, 360);
    ui::placeTwips(HSZoom, kPanelLeft + 14115 + dx, 3645 + dy / 2, 210, 3315);
    ui::placeTwips(ssprevious, kPanelLeft + 13545 + dx, 8835 + dy, 450, 450);
    ui::placeTwips(ssnext, kPanelLeft + 14055 + dx, 8775 + dy, 450, 450);
    ui::placeTwips(lblPath, kPanelLeft + 180, 8910 + dy, 11460, 240);
    ui::placeTwips(Label1, kPanelLeft + 180, 9375 + dy, 11460, 240);
    // The frame has to be placed first, as its contents rectangle follows from its new size.
    ToolBar->setGeometry(SSFrame1->contentsRect());
    // The button overlaps the splitter's top right corner: it begins at 13785 + dx, and the
    // splitter ends at 14040 + dx. The splitter was made later and would cover it.
    SSCommand2->raise();
}

void frmPhotoViewer::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (!Splitter1)
        return;
    // The panes must be placed before Picture2 is measured below. The first resize event has no
    // valid old size, so the designed base from initialState stays, and a preview closed to zero
    // width or height does not replace the base either.
    layoutWindow();
    // A window grown or shrunk (maximised, restored) gives the preview the pane's new size;
    // the pane layouts inside the window leave the base as it was.
    if (event->oldSize().isValid() && event->oldSize() != event->size() && Picture2->width() > 0
        && Picture2->height() > 0) {
        PreviewBaseWidth = ui::pixelsToTwips(Picture2->width());
        PreviewBaseHeight = ui::pixelsToTwips(Picture2->height());
        HSZoom_Change();
    }
}

bool frmPhotoViewer::thumbnailsLoading() const
{
    return Picture1->picturesLoading();
}

void frmPhotoViewer::openCommandLine(const QString &commandLine)
{
    if (const QString folder = commandLineFolder(commandLine); !folder.isEmpty())
        OpenFolderPath(folder);
}

// Runs once, after buildWindow. The folder is opened first, and the views, tools and sizes are set
// after it.
void frmPhotoViewer::initialState(const QString &commandLine)
{
    openCommandLine(commandLine);
    ViewMode = 1;
    ThumbHeight = 1500;
    ThumbWidth = 1305;

    ToolBar->setToolState(QStringLiteral("List"), 1);
    for (const char *id : {"back", "stop", "Pause", "auto", "forw", "Time"})
        ToolBar->setToolVisible(QString::fromLatin1(id), false);
    ToolBar->setToolEnabled(QStringLiteral("ID_Simple"), true);
    ToolBar->setToolEnabled(QStringLiteral("ID_Details"), false);
    for (const char *id : {"List1", "Picture1", "Thumb1"})
        ToolBar->setToolState(QString::fromLatin1(id), 1);

    Image1->setZoomFactor(1.0);
    // The base is set before HSZoom_Change is called, in the same order as in resizeEvent.
    PreviewBaseWidth = kPreviewDesignWidth;
    PreviewBaseHeight = kPaneDesignHeight;
    // The preview is centred in its pane before the window is first laid out: the pane
    // takes its designed size now, not the default size of a widget not yet shown.
    Picture2->resize(ui::twipsSize(kPreviewDesignWidth, kPaneDesignHeight));
    {
        // The signal is held back so that HSZoom_Change runs exactly once, by the call below.
        // Relying on the signal would not do, as setValue emits nothing when the bar is already at
        // 0.
        const QSignalBlocker quiet(HSZoom);
        HSZoom->setValue(0);
    }
    HSZoom_Change();
    move(ui::twipsToPixels(400), ui::twipsToPixels(500));
    ResizeThumbs(500, QStringLiteral("M"));
}

void frmPhotoViewer::RegisterExplorerVerbs()
{
    photoviewer::OfferExplorerVerbs({photoviewer::LarrowVerb(), photoviewer::PennorVerb()});
}

void frmPhotoViewer::Exit_Click()
{
    platform::services().process().exitNow(0);
}

// Gets only the keys that the focused control and the event filter have left. F4 goes to the
// details from view mode 1 and to the simple view from any other.
void frmPhotoViewer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F4) {
        if (ViewMode == 1)
            GoToDetails();
        else
            GoToSimple();
        return;
    }
    if (event->key() == Qt::Key_F5) {
        refreshListing();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frmPhotoViewer::watchFolder(const QString &folder)
{
    // One folder is watched at a time, so the old one goes first. The empty checks avoid the
    // warnings Qt prints for an empty list or path; an empty folder simply ends the watching.
    if (const QStringList watched = m_watcher->directories(); !watched.isEmpty())
        m_watcher->removePaths(watched);
    if (!folder.isEmpty())
        m_watcher->addPath(folder);
}

void frmPhotoViewer::refreshListing()
{
    // A folder that has gone from the disk leaves the listing as it is.
    const QString folder = File1.path();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    // A listing that runs is left to finish; the folder is looked at again after it.
    if (m_listingRuns) {
        m_refresh->start();
        return;
    }
    const int row = Grid1->Row();
    // The file's name is kept, not its row: a file added or removed above it would shift the row
    // number. Row 0 or less means that nothing is chosen.
    const QString chosen = row >= 1 ? Grid1->TextMatrix(row, fullNameCol()) : QString();
    const int firstShown = Scroll1->value();
    // A folder emptied on disk says nothing: its last pictures stay listed until another
    // folder is chosen.
    if (ui::FileList::matching(folder, File1.pattern()).isEmpty())
        return;
    // A copy, since OpenDefault takes a reference it may write to.
    QString listed = folder;
    OpenDefault(listed);
    // A file no longer in the listing is not found, and the row stays where OpenDefault left it.
    if (const int again = findGridRow(chosen); again >= 1)
        Grid1->setRow(again);
    // The old position is used only if the new listing still reaches that far; a shorter one keeps
    // the position it was given.
    if (firstShown > 0 && firstShown <= Scroll1->maximum())
        Scroll1->setValue(firstShown);
}

void frmPhotoViewer::cmdConvert_Click()
{
    // The text is read and the folder opened before the panel is hidden, so the panel stays up
    // until OpenFolderPath returns.
    OpenFolderPath(BrowseFolder1->text());
    SSPanel1->hide();
}

void frmPhotoViewer::cmdCancel_Click()
{
    SSPanel1->hide();
}

// Returning true keeps an event from its control, returning false lets it through. Objects and
// events not handled here go to QMainWindow.
bool frmPhotoViewer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SSCommand2 && event->type() == QEvent::Enter) {
        ToolBar->popupMenu(QStringLiteral("Menu"), QCursor::pos());
        return false;
    }
    if (watched == SSTree1->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            // The node under the pointer becomes current before the menu opens. Over empty space
            // the current node stays, and the menu opens all the same.
            if (QTreeWidgetItem *node = SSTree1->itemAt(mouse->position().toPoint()))
                SSTree1->setCurrentItem(node);
            SSActiveToolBars1->popupMenu(QStringLiteral("MenuTree"), mouse->globalPosition().toPoint());
            return true;
        }
        return false;
    }
    // ifBuilt() is tested first because Grid1-> would make the grid, and events of other controls
    // pass through here before it exists.
    if (Grid1.ifBuilt() && watched == Grid1->viewport() && event->type() == QEvent::MouseButtonPress) {
        // A filter runs before the grid handles the press, so this is still the old row. The
        // clicked handler in buildGrid compares against it.
        m_rowBeforePress = Grid1->Row();
        return false;
    }
    if (event->type() == QEvent::KeyPress && (watched == Grid1.ifBuilt() || watched == Image1)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // With Num Lock on, the number pad sends Key_3 and Key_9 with this modifier; the main
        // keys' digits lack it and are left alone.
        const bool keypad = key->modifiers() & Qt::KeypadModifier;
        // Plus and minus zoom, from the number pad or the main keys.
        if (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Equal) {
            // Key_Equal counts as plus, so Shift is not needed where both share a key. At the end
            // of the range the value does not change, and no signal follows.
            HSZoom->setValue(HSZoom->value() + 1);
            return true;
        }
        if (key->key() == Qt::Key_Minus) {
            HSZoom->setValue(HSZoom->value() - 1);
            return true;
        }
        // Enter on a row shows its picture full screen.
        if (watched == Grid1.ifBuilt() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Enter is taken even when no file row is current, so the grid never handles it
            // itself.
            if (Grid1->Row() >= 1)
                SSCommand2_Click();
            return true;
        }
        if (watched == Image1) {
            // Page Down and the keypad's 3 go back one file, Page Up and its 9 forward.
            if (key->key() == Qt::Key_PageDown || (keypad && key->key() == Qt::Key_3)) {
                stepFile(-1);
                return true;
            }
            if (key->key() == Qt::Key_PageUp || (keypad && key->key() == Qt::Key_9)) {
                stepFile(+1);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace photos
