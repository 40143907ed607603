#include "frmExpl.h"

#include "common/frame/FrmProjectMsg.h"
#include "common/ui/DesktopOpen.h"
#include "utility/frame/Kids.h"
#include "utility/frame/explModule.h"
#include "utility/frame/utilityBuild.h"
#include "organizerGrid.h"
#include "frmExpl_parts.h"
#include "utility/frame/utilityModule.h"

#include "common/db/Recordset.h"
#include "common/files/FolderWalker.h"
#include "common/imaging/PictureView.h"
#include "common/ui/EntrySession.h"
#include "common/ui/AfterFirstPaint.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/HelpTip.h"
#include "common/ui/Icons.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace utility {

using namespace explparts;
using Prompts = platform::Prompts;

namespace {

// The grid's layout: the header texts set the columns' widths.
const QString kGridFormat =
    QStringLiteral("Name          |Ext      | Size          |Dt.Created |Dt.Modified|Att.|Location");
const QStringList kColumnKeys = {QStringLiteral("Name"),  QStringLiteral("Ext"),       QStringLiteral("Size"),
                                 QStringLiteral("cDate"), QStringLiteral("mDate"),     QStringLiteral("Attribute"),
                                 QStringLiteral("Location")};

// The design size of the template thumbnail, in twips.
constexpr int kThumbHeight = 1500;
constexpr int kThumbWidth = 1305;

}  // namespace

frmExpl::frmExpl(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmExpl"));
    setWindowTitle(QStringLiteral("File Organizer"));
    // No control box: the window closes through Esc, the Exit tool or the Exit button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_walker = new files::FolderWalker(this);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xCE, 0xDB, 0xEA));
    setPalette(p);
    setAutoFillBackground(true);
    buildWindow();
    Form_Load();
    setWindowState(Qt::WindowMaximized);
}

frmExpl::~frmExpl() = default;

void frmExpl::buildWindow()
{
    ImageList1 = {
        {QStringLiteral("Folder"), ui::themeIcon(QStringLiteral("folder"))},
        {QStringLiteral("OpenFolder"), ui::themeIcon(QStringLiteral("folder-open"))},
        {QStringLiteral("Doc"), ui::themeIcon(QStringLiteral("text-x-generic"))},
        {QStringLiteral("Documents"), ui::themeIcon(QStringLiteral("folder-documents"))},
        {QStringLiteral("lt"), ui::themeIcon(QStringLiteral("text-x-generic"))},
    };

    auto *central = new QWidget(this);
    setCentralWidget(central);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(ui::twipsToPixels(150), 2, ui::twipsToPixels(150), 2);
    layout->setSpacing(2);

    // The title strip with the small frame of Refresh and Popup Menu, the size box and Exit.
    auto *top = new QHBoxLayout;
    lblView = label(QStringLiteral("lblView"), QStringLiteral("File Organizer"), central);
    QFont titleFont = lblView->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    lblView->setFont(titleFont);
    Frame5 = make<QFrame>(QStringLiteral("Frame5"), central);
    auto *frame5 = new QHBoxLayout(Frame5);
    frame5->setContentsMargins(0, 0, 0, 0);
    cmdRef = button(QStringLiteral("cmdRef"), QStringLiteral("Refresh"), Frame5);
    cmdPopup = button(QStringLiteral("cmdPopup"), QStringLiteral("Popup Menu"), Frame5);
    frame5->addWidget(cmdRef);
    frame5->addWidget(cmdPopup);
    chkSize = checkBox(QStringLiteral("chkSize"), QStringLiteral("Actual Size"), central);
    SSCommand2 = button(QStringLiteral("SSCommand2"), QString(), central, QStringLiteral("Exit"));
    SSCommand2->setIcon(ui::themeIcon(QStringLiteral("window-close")));
    top->addWidget(lblView, 1);
    top->addWidget(Frame5);
    top->addWidget(chkSize);
    top->addWidget(SSCommand2);
    layout->addLayout(top);

    layout->addWidget(buildSearchPanel());
    layout->addWidget(buildCopyPanel());
    layout->addWidget(buildFolderPanel());

    SSSplitter1 = make<QSplitter>(QStringLiteral("SSSplitter1"), Qt::Horizontal, central);
    SSSplitter1->setChildrenCollapsible(true);
    SSSplitter1->addWidget(buildFolderArea());
    m_listSplitter = make<QSplitter>(QStringLiteral("listPanes"), Qt::Vertical, SSSplitter1);
    m_listSplitter->setChildrenCollapsible(true);
    m_listSplitter->addWidget(buildListArea());
    m_listSplitter->addWidget(buildThumbnailPane());
    SSSplitter1->addWidget(m_listSplitter);
    // The preview panel lies in a pane of its own that keeps the width the user gave
    // it, whatever the file shown needs and whether a file is shown at all.
    auto *previewPane = make<QScrollArea>(QStringLiteral("previewPane"), SSSplitter1);
    previewPane->setWidgetResizable(true);
    previewPane->setFrameShape(QFrame::NoFrame);
    previewPane->setWidget(buildPreviewPanel());
    SSSplitter1->addWidget(previewPane);
    layout->addWidget(SSSplitter1, 1);
    buildToolbars();

    auto *bottom = new QHBoxLayout;
    CmdHelp = button(QStringLiteral("CmdHelp"), QString(), central);
    CmdHelp->setIcon(ui::themeIcon(QStringLiteral("help-browser")));
    bottom->addWidget(CmdHelp);
    bottom->addWidget(buildFigures(), 1);
    layout->addLayout(bottom);

    connect(SSCommand2, &QPushButton::clicked, this, &frmExpl::SSCommand2_Click);
    connect(cmdRef, &QPushButton::clicked, this, &frmExpl::cmdRef_Click);
    connect(chkSize, &QCheckBox::clicked, this, &frmExpl::chkSize_Click);
    cmdPopup->installEventFilter(this);
    // The help button fetches its tool tip each time the pointer comes onto it.
    ui::attachHelpTip(CmdHelp, QStringLiteral("UTL0035"),
                      [](const db::DatabasePtr &database) {
                          // Where the file can only be read the tip has no connection: the
                          // program's own stays.
                          if (database)
                              utility::UserDatabase = database;
                      });
    setUpDocumentEditing();
}

void frmExpl::Form_Load()
{
    busy(true);
    utility::OrganizerViewMode = QStringLiteral("Folder");
    utility::RootFolderPath = utility::GetSpecialFolderPath(0, 5);
    // A user without a documents folder starts at the home folder.
    if (utility::RootFolderPath.isEmpty())
        utility::RootFolderPath = QDir::homePath();

    if (QAction *edit = SSActiveToolBars2->tool(QStringLiteral("ID_Edit")))
        edit->setVisible(false);
    CmdEdit->hide();
    FileGridSetup();
    OrganizerToolMode = QStringLiteral("File Manager");

    for (QComboBox *range : {cboDateRangeC, cboDateRangeM}) {
        range->clear();
        range->addItems(utility::dateRangeTexts());
        range->setCurrentIndex(0);
    }
    for (QComboBox *part : {cboFilename1, cboFilename2, CboFilename3}) {
        part->addItems({QStringLiteral("Filename"), QStringLiteral("Filedate(Created)"),
                        QStringLiteral("Filedate(Modi)"), QStringLiteral("Todays")});
        part->setCurrentIndex(-1);
    }

    // The start folder is listed once the window is on screen: a large one would keep
    // the window from showing. A folder chosen meanwhile stands.
    {
        const QSignalBlocker quiet(BrowseFolder1);
        BrowseFolder1->setText(utility::RootFolderPath);
    }
    // What the database holds for the organizer shows in menus, the search panel and
    // the lists' dates, none of it on the first frame: it is read once the window shows.
    ui::afterFirstPaint(this, [this] {
        readStoredSettings();
        if (!m_folderChosen)
            BrowseFolder1_Change(BrowseFolder1->text());
    });
    BrowseFolder2->setText(utility::RootFolderPath);

    for (const char *id : {"Preview", "Tree", "List"})
        if (QAction *tool = SSActiveToolBars1->tool(QString::fromLatin1(id)))
            tool->setChecked(true);
    ArrangePanes(1, 1, 1);
    ThumbBaseHeight = kThumbHeight;
    ThumbBaseWidth = kThumbWidth;
    SSFrame1->hide();
    Picture1->hide();
    m_listSplitter->setSizes({1, 0});
    busy(false);
    if (utility::dravoBuild())
        takeOverFrame();
}

void frmExpl::readStoredSettings()
{
    busy(true);
    // A user database that can only be read is shown all the same; its writes are refused.
    utility::UserDatabase = db::openUserDatabaseOrReadOnly();
    // The lists' dates take the settings' form from the start, as the main frame reads it
    // later: national unless the settings say otherwise.
    std::optional<QSqlRecord> setup;
    if (utility::UserDatabase)
        setup = db::firstRow(utility::UserDatabase->sql(), QStringLiteral("select national from ov_setup"));
    utility::NationalDateFormat = !setup || setup->value(0).isNull() || db::asBool(setup->value(0));
    utility::SharedRecordset.clear();
    if (utility::UserDatabase) {
        QSqlQuery query(utility::UserDatabase->sql());
        if (query.exec(QStringLiteral("Select * from FILECATEGORY")))
            while (query.next())
                utility::SharedRecordset << query.record();
    }
    const QSqlRecord first = utility::SharedRecordset.value(0);
    utility::DefaultFolderPath = db::fieldText(first, QStringLiteral("DefFolderPath"));
    utility::User1FolderPath = db::fieldText(first, QStringLiteral("User1"));
    utility::User2FolderPath = db::fieldText(first, QStringLiteral("User2"));
    for (QAction *tool : SSActiveToolBars1->findChildren<QAction *>(QStringLiteral("ID_User1")))
        tool->setText(utility::User1FolderPath);
    for (QAction *tool : SSActiveToolBars1->findChildren<QAction *>(QStringLiteral("ID_User2")))
        tool->setText(utility::User2FolderPath);

    txFileName->clear();
    for (const QSqlRecord &row : std::as_const(utility::SharedRecordset)) {
        const QString extensions = db::fieldText(row, QStringLiteral("Fileext"));
        // "*.doc, *.rtf": each extension without the blanks around it.
        for (const QString &extension : extensions.split(QLatin1Char(','))) {
            if (!extension.trimmed().isEmpty())
                txFileName->addItem(extension.trimmed());
        }
    }
    txFileName->setCurrentIndex(-1);
    txFileName->setEditText(QString());
    busy(false);
}

void frmExpl::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmExpl::Form_Activate()
{
    // A document open for editing stays as the user left it.
    if (m_document->isOpen())
        return;
    if (gridHasFiles() && FileGrid->Row() >= 2) {
        pnlPro->show();
        FilePro(currentLocation());
    } else {
        pnlPro->hide();
    }
}

// Esc closes the window from the window itself. In a box the user types into, it
// empties the box, and an empty box keeps it: typing never ends the program. A control
// that uses the key itself (an open list, an editor that Esc closes) keeps it too; a
// document being edited is settled first, as on every way out.
void frmExpl::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        if (QLineEdit *box = typingBox()) {
            box->clear();
            return;
        }
        close();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// The box with the focus, where it takes typing.
QLineEdit *frmExpl::typingBox() const
{
    QWidget *focus = focusWidget();
    if (auto *combo = qobject_cast<QComboBox *>(focus); combo && combo->isEditable())
        focus = combo->lineEdit();
    auto *box = qobject_cast<QLineEdit *>(focus);
    return box && !box->isReadOnly() ? box : nullptr;
}

void frmExpl::closeEvent(QCloseEvent *e)
{
    if (!m_closing && !closeOtherWindows()) {
        e->ignore();
        return;
    }
    m_closing = true;
    e->accept();
    Form_Unload();
}

void frmExpl::Form_Unload()
{
    // A walk that is letting events run stops at its next step.
    m_walker->cancel();
    // Dravo's organizer is a window of the main frame: the program goes on without it.
    if (utility::dravoBuild()) {
        handFrameBack();
        return;
    }
    endProgram();
}

// The user database is let go while the program still runs, so that its connection is
// closed in order rather than in the middle of the process's end.
void frmExpl::endProgram()
{
    utility::UserDatabase.reset();
    platform::services().process().exitNow(0);
}

// The program ends with this window, so every other window of the program closes
// first; each may ask about its own changes and stay open. (The document edited in
// the preview has been settled by the way out itself.)
bool frmExpl::closeOtherWindows()
{
    if (utility::dravoBuild())
        return true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w == this || !w->isVisible() || (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog))
            continue;
        if (!w->close())
            return false;
    }
    return true;
}

void frmExpl::FileGridSetup()
{
    FileGrid->setRows(2);
    FileGrid->setCols(kColumnKeys.size());
    FileGrid->setFixedRows(2);
    FileGrid->setFixedCols(0);
    const QStringList headers = kGridFormat.split(QLatin1Char('|'));
    const QFontMetrics metrics(FileGrid->font());
    for (int c = 0; c < kColumnKeys.size(); ++c) {
        FileGrid->setColKey(c, kColumnKeys[c]);
        FileGrid->setTextMatrix(0, c, headers[c]);
        FileGrid->setTextMatrix(1, c, QString());
        FileGrid->setColWidth(c, ui::pixelsToTwips(metrics.horizontalAdvance(headers[c]) + 12));
        FileGrid->setColDataType(c, (c == 3 || c == 4) ? ui::FlexGridData::flexDTDate : ui::FlexGridData::flexDTEmpty);
    }
    FileGrid->setRowHeight(0, 300);
    FileGrid->setRowHeight(1, 300);
    m_facts.clear();
}

QString frmExpl::CheckPathExists(const QString &path, const QString &kind) const
{
    const QFileInfo info(path);
    if (kind == QLatin1String("Folder"))
        return info.isDir() ? QStringLiteral("True") : QStringLiteral("False");
    if (kind == QLatin1String("File"))
        return info.isFile() ? QStringLiteral("True") : QStringLiteral("False");
    return QString();
}

// --- Folder commands, on the tree node selected last ---

void frmExpl::RenFolder_Click()
{
    const QString name = utility::PromptForText(QStringLiteral("Enter New Folder Name"));
    if (name.isEmpty() || SelectedFolderPath.isEmpty())
        return;
    auto &prompts = platform::services().prompts();
    if (!files::isAcceptableName(name)) {
        prompts.inform(QStringLiteral("\"%1\" cannot be a folder name.").arg(name), QString(), Prompts::Icon::Exclamation);
        return;
    }
    const QString target = files::joinPath(QFileInfo(SelectedFolderPath).path(), name);
    if (CheckPathExists(target, QStringLiteral("Folder")) == QLatin1String("True")) {
        prompts.inform(QStringLiteral("Name already exits"));
        return;
    }
    if (const auto moved = files::moveFolder(SelectedFolderPath, target, false); !moved) {
        reportFailure(moved);
        return;
    }
    // The tree is read again, from the renamed folder when it was the root.
    const QString root = tvFolder->topLevelItemCount() ? nodePath(tvFolder->topLevelItem(0)) : QString();
    LogPath(files::samePath(root, SelectedFolderPath) ? target : root);
}

bool frmExpl::mnuDel_Click()
{
    if (utility::dravoBuild())
        return DeleteFolder();
    familyframe::FrmProjectMsg::showModal(this);
    return false;
}

void frmExpl::mnuCut_Click()
{
    FolderClipPath = SelectedFolderPath;
    FolderClipName = SelectedFolderName;
    FolderClipAction = QStringLiteral("Cut");
}

void frmExpl::mnuCopy_Click()
{
    FolderClipPath = SelectedFolderPath;
    FolderClipName = SelectedFolderName;
    FolderClipAction = QStringLiteral("Copy");
}

void frmExpl::mnuPaste_Click()
{
    const bool copying = FolderClipAction == QLatin1String("Copy");
    if ((!copying && FolderClipAction != QLatin1String("Cut")) || FolderClipPath.isEmpty())
        return;
    auto &prompts = platform::services().prompts();
    // A new tree has no folder chosen in it yet.
    if (SelectedFolderPath.isEmpty()) {
        prompts.inform(QStringLiteral("No folder is selected to paste \"%1\" into. Choose one in the tree first.")
                           .arg(FolderClipName),
                       QString(), Prompts::Icon::Exclamation);
        return;
    }
    QString name = FolderClipName;
    QString target = files::joinPath(SelectedFolderPath, name);
    bool merge = false;
    if (QFileInfo::exists(target)) {
        if (files::samePath(target, FolderClipPath)) {
            if (!copying)
                return;  // cut and pasted where it is: nothing to do
            name = utility::freeCopyName(SelectedFolderPath, name);
            target = files::joinPath(SelectedFolderPath, name);
        } else {
            if (!prompts.askYesNo(QStringLiteral("\"%1\" already holds a folder named \"%2\". Merge the two, replacing "
                                                 "files of the same names?")
                                      .arg(SelectedFolderPath, name),
                                  QString(), Prompts::Icon::Question, 1))
                return;
            merge = true;
        }
    }
    const auto result = copying ? files::copyFolder(FolderClipPath, target, merge)
                                : files::moveFolder(FolderClipPath, target, merge);
    if (result) {
        prompts.inform(QStringLiteral("%1 folder %2 To %3")
                           .arg(copying ? QStringLiteral("Copied") : QStringLiteral("Moved"), FolderClipPath,
                                SelectedFolderPath));
    } else {
        reportFailure(result);
    }
    if (QFileInfo(target).isDir() && !nodeOf(target))
        addNode(nodeOf(SelectedFolderPath), target, name);
    if (!copying && result) {
        // The moved folder's node goes, with the nodes below it.
        if (QTreeWidgetItem *old = nodeOf(FolderClipPath)) {
            for (auto it = m_nodes.begin(); it != m_nodes.end();) {
                if (files::isInside(it.key(), FolderClipPath) || it.key() == FolderClipPath)
                    it = m_nodes.erase(it);
                else
                    ++it;
            }
            delete old;
        }
    }
}

void frmExpl::mnuExp_Click()
{
    if (QTreeWidgetItem *node = tvFolder->currentItem(); node && !node->text(0).isEmpty())
        node->setExpanded(true);
}

void frmExpl::mnuCol_Click()
{
    if (QTreeWidgetItem *node = tvFolder->currentItem())
        node->setExpanded(false);
}

// The events that the window's controls hand over: mouse and focus events the
// controls do not signal, drags onto the tree and resizes that move overlaid parts.
bool frmExpl::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const auto mouse = [event] { return static_cast<QMouseEvent *>(event); };
    if (watched == cmdPopup && type == QEvent::MouseButtonPress) {
        cmdPopup_MouseDown();
    } else if (watched == Image1 && type == QEvent::Resize) {
        utility::FitPreviewPicture(Image11, Image1, chkSize->isChecked());
    } else if (watched == picIcon && type == QEvent::MouseButtonDblClick) {
        picIcon_DblClick();
    } else if (FileGrid && watched == FileGrid->viewport()
               && (type == QEvent::MouseButtonPress || type == QEvent::MouseMove)) {
        // A press on the current file's cell may become a drag of that file onto the tree.
        if (type == QEvent::MouseButtonPress) {
            const QModelIndex at = FileGrid->indexAt(mouse()->pos());
            m_dragStart = at.isValid() && at.row() >= 2 ? mouse()->pos() : QPoint(-1, -1);
            FileGrid_MouseDown(mouse()->button());
        } else if ((mouse()->buttons() & Qt::LeftButton) && ChkDrag->isChecked() && m_dragStart.x() >= 0
                   && (mouse()->pos() - m_dragStart).manhattanLength() >= QApplication::startDragDistance()) {
            m_dragStart = QPoint(-1, -1);
            startDrag();
            return true;
        }
    } else if (watched == FileGrid && (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show)) {
        ComboPos();
        placeDragLabel();
    } else if (tvFolder && watched == tvFolder->viewport() && type == QEvent::MouseButtonPress) {
        tvFolder_MouseDown(mouse()->button());
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- Small handlers ---

void frmExpl::Open_Click()
{
    cmdOpen_Click();
}

void frmExpl::picIcon_DblClick()
{
    if (!m_documentPath.isEmpty())
        ui::openWithDesktop(m_documentPath);
}

void frmExpl::rtfText_SelChange()
{
    const QTextCharFormat format = rtfText->currentCharFormat();
    if (QAction *bold = SSActiveToolBars3->tool(QStringLiteral("ID_Bold")))
        bold->setChecked(format.fontWeight() >= QFont::Bold);
    if (QAction *italic = SSActiveToolBars3->tool(QStringLiteral("ID_Italic")))
        italic->setChecked(format.fontItalic());
    if (QAction *underline = SSActiveToolBars3->tool(QStringLiteral("ID_Underline")))
        underline->setChecked(format.fontUnderline());
}

void frmExpl::SSActiveTabs1_TabClick(int tab)
{
    if (tab == 0) {
        frmLookIn->show();
        returnToFolderView();
    } else if (tab == 1) {
        BuildDatabaseView();
    }
}

// --- Grid cells and shared small steps ---

int frmExpl::col(const QString &key) const
{
    return FileGrid->ColIndex(key);
}

QString frmExpl::cell(int row, const QString &key) const
{
    return FileGrid->TextMatrix(row, col(key));
}

QString frmExpl::currentLocation() const
{
    return cell(FileGrid->Row(), QStringLiteral("Location"));
}

bool frmExpl::gridHasFiles() const
{
    return FileGrid->Rows() > 2;
}

void frmExpl::selectGridRow(int row)
{
    if (row < 2 || row >= FileGrid->Rows())
        return;
    FileGrid->setCurrentIndex(FileGrid->model()->index(row, 0));
}

std::optional<utility::FileFacts> frmExpl::factsOfRow(int row) const
{
    const auto it = m_facts.constFind(cell(row, QStringLiteral("Location")));
    if (it == m_facts.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<QDateTime> frmExpl::rowDate(int row, const QString &dateColumn) const
{
    if (const auto facts = factsOfRow(row))
        return dateColumn == QLatin1String("cDate") ? facts->created : facts->modified;
    if (const auto date = utility::readGridDate(cell(row, dateColumn)))
        return QDateTime(*date, QTime(0, 0));
    return std::nullopt;
}

QDate frmExpl::today() const
{
    return platform::services().process().today();
}

void frmExpl::busy(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace utility
