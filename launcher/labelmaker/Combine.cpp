// The label maker's frame: the lists of names, the pages, the kind's layout, the main
// toolbar's Add, Edit and Delete, the help tip and the ways out.
#include "Combine.h"

#include "common/db/Recordset.h"
#include "common/report/ReportViewer.h"
#include "common/ui/EntrySession.h"
#include "common/ui/GradientPanel.h"
#include "common/ui/HelpTip.h"
#include "common/ui/Icons.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Components.h"
#include "platform/Services.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTabWidget>

namespace launcher {

namespace {

const QString kNoRecords = QStringLiteral("There are no records to edit");
const QString kTitle = QStringLiteral("Olvane Hobbies Label Maker");

}  // namespace

// Keeps a reference to the launcher's state, which must outlive the dialog. buildFrame comes first
// because it creates the empty tab pages the page builders fill. Form_Load comes last because it
// writes into boxes, lists and viewers that must exist by then.
Combine::Combine(LabelMakerState &state, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_state(state)
{
    setObjectName(QStringLiteral("Combine"));
    setWindowTitle(QStringLiteral("Label Maker"));
    setFixedSize(ui::twipsSize(14730, 9810));
    buildFrame();
    buildAddressPage();
    buildNotebookPage();
    buildPrintPage();
    buildStickerPage();
    buildSheetPage();
    // Installed after the pages are built, because the filter resizes arV and ARV1 whenever these
    // two pages change size.
    SSActiveTabPanel3->installEventFilter(this);
    SSActiveTabPanel5->installEventFilter(this);
    // rect().center() is half the window's own size, so subtracting it puts the window's middle on
    // the screen's. With 1920 by 1040 available at the origin and a 900 by 600 window, (959, 519)
    // less (449, 299) gives (510, 220).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Form_Load();
}

Combine::~Combine() = default;

void Combine::buildFrame()
{
    // The background panel: a soft board. The main toolbar is disabled only while an entry
    // is open, and stays so until the entry ends, so a click on the board changes nothing.
    const auto border = [](QPainter &p, const QRect &r) {
        // The rectangle is drawn slightly inside the edge, because a pen two pixels wide centred
        // on the edge itself would lose part of its line to clipping.
        p.setPen(QPen(QColor(120, 40, 40), 2));
        p.drawRect(r.adjusted(1, 1, -2, -2));
    };
    SSSplash1 = new ui::GradientPanel({{0, QColor(226, 234, 246)}, {1, QColor(176, 194, 222)}},
                                      ui::GradientPanel::Direction::Down, this, border);
    SSSplash1->setObjectName(QStringLiteral("SSSplash1"));
    SSSplash1->setGeometry(rect());

    Label14 = new QLabel(QStringLiteral("Label Maker"), SSSplash1);
    Label14->setObjectName(QStringLiteral("Label14"));
    QFont heading(QStringLiteral("Comic Sans MS"));
    heading.setPointSize(14);
    heading.setBold(true);
    Label14->setFont(heading);
    Label14->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    Label14->setGeometry(ui::twipsRect(240, 120, 4500, 480));

    Label16 = new QLabel(QStringLiteral("Olvane Label Printer"), SSSplash1);
    Label16->setObjectName(QStringLiteral("Label16"));
    QFont title = Label16->font();
    title.setPointSize(12);
    title.setBold(true);
    title.setItalic(true);
    Label16->setFont(title);
    Label16->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    Label16->setAlignment(Qt::AlignCenter);
    Label16->setGeometry(ui::twipsRect(4800, 150, 5400, 420));

    CmdHelp = new QPushButton(ui::themeIcon(QStringLiteral("help-browser")), QString(), SSSplash1);
    CmdHelp->setObjectName(QStringLiteral("CmdHelp"));
    CmdHelp->setFocusPolicy(Qt::NoFocus);
    CmdHelp->setGeometry(ui::twipsRect(13260, 120, 540, 450));
    // The tip asks for the connection through a function, not a value: LabelDb is still null here
    // and is opened only in Form_Load.
    ui::attachHelpTip(CmdHelp, QStringLiteral("HB004"), [this] { return LabelDb; });
    SSCommand5 = new QPushButton(ui::themeIcon(QStringLiteral("application-exit")), QString(), SSSplash1);
    SSCommand5->setObjectName(QStringLiteral("SSCommand5"));
    SSCommand5->setToolTip(QStringLiteral("Exit"));
    SSCommand5->setFocusPolicy(Qt::NoFocus);
    SSCommand5->setGeometry(ui::twipsRect(13860, 120, 600, 450));
    // reject() ends in done(), so this button goes through the same question about typed work as
    // Esc does.
    connect(SSCommand5, &QPushButton::clicked, this, &QDialog::reject);

    // The kinds: chosen by the launcher, never by the user.
    Frame1 = new QFrame(SSSplash1);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->hide();
    Option3 = new QRadioButton(QStringLiteral("Address Labels"), Frame1);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option4 = new QRadioButton(QStringLiteral("Notebook Labels"), Frame1);
    Option4->setObjectName(QStringLiteral("Option4"));
    Option5 = new QRadioButton(QStringLiteral("Custom Labels"), Frame1);
    Option5->setObjectName(QStringLiteral("Option5"));
    // Checked before the toggled handlers are connected, so that kindLayout does not run here,
    // when the lists and tabs it arranges have not been created. Form_Load runs the layout for
    // this kind itself.
    Option5->setChecked(true);
    // Buttons of one parent exclude each other, so a change of kind toggles two of them: the old
    // one off and the new one on. Acting only on the one switched on lays the window out once, for
    // the new kind.
    connect(Option3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            kindLayout(Kind::Address);
    });
    connect(Option4, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            kindLayout(Kind::Notebook);
    });
    connect(Option5, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            kindLayout(Kind::Custom);
    });

    SSFrame1 = new QFrame(SSSplash1);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    SSFrame1->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    SSFrame1->setGeometry(ui::twipsRect(240, 720, 3000, 600));
    SSActiveToolBars1 = new ui::ToolBars(QStringLiteral("SSActiveToolBars1"), SSFrame1);
    SSActiveToolBars1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SSActiveToolBars1->setIconSize(QSize(16, 16));
    SSActiveToolBars1->beginBand(QStringLiteral("ToolBar1"));
    const struct {
        const char *id, *icon, *tip;
        QKeySequence key;
    } tools[] = {{"Add", "list-add", "Add(Ctrl+A)", QKeySequence(Qt::CTRL | Qt::Key_A)},
                 {"Edit", "document-properties", "Edit(Ctrl+E)", QKeySequence(Qt::CTRL | Qt::Key_E)},
                 {"Delete", "edit-delete", "Delete(Delete)", QKeySequence(Qt::Key_Delete)}};
    for (const auto &t : tools) {
        QAction *tool = SSActiveToolBars1->addTool(QLatin1String(t.id), QLatin1String(t.id),
                                                   ui::themeIcon(QLatin1String(t.icon)), QLatin1String(t.tip));
        tool->setShortcut(t.key);
        tool->setShortcutContext(Qt::WindowShortcut);
        // The dialog holds the tool as well as the toolbar, so its shortcut can fire while the
        // toolbar is disabled. That is why SSActiveToolBars1_ToolClick tests the toolbar's state
        // itself.
        addAction(tool);
    }
    // Three tools with their captions fit the frame without an overflow arrow.
    SSActiveToolBars1->setMovable(false);
    SSActiveToolBars1->layout()->setSpacing(0);
    SSActiveToolBars1->layout()->setContentsMargins(0, 0, 0, 0);
    SSActiveToolBars1->setGeometry(ui::twipsRect(30, 60, 2940, 480));
    connect(SSActiveToolBars1, &ui::ToolBars::toolClick, this, &Combine::SSActiveToolBars1_ToolClick);

    // The three lists lie on the same spot, and kindLayout shows the one that belongs to the kind.
    // They sort themselves, so row 0 is the first name in sort order, whatever order the names
    // were added in.
    const auto list = [this](const char *name) {
        auto *l = new QListWidget(SSSplash1);
        l->setObjectName(QLatin1String(name));
        l->setSortingEnabled(true);
        l->setGeometry(ui::twipsRect(240, 1400, 3000, 7350));
        return l;
    };
    List2 = list("List2");
    List1 = list("List1");
    List3 = list("List3");
    // itemClicked reports the user's clicks only. Code that selects a row itself must call the
    // click method too, as selectFirstAddress does.
    connect(List2, &QListWidget::itemClicked, this, [this] { List2_Click(); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(List3, &QListWidget::itemClicked, this, [this] { List3_Click(); });
    cmdRef = new QPushButton(ui::themeIcon(QStringLiteral("view-refresh")), QStringLiteral("Refresh"), SSSplash1);
    cmdRef->setObjectName(QStringLiteral("cmdRef"));
    cmdRef->setToolTip(QStringLiteral("Read the names again"));
    cmdRef->setGeometry(ui::twipsRect(240, 8880, 3000, 480));
    connect(cmdRef, &QPushButton::clicked, this, &Combine::cmdRef_Click);

    SSActiveTabs1 = new QTabWidget(SSSplash1);
    SSActiveTabs1->setObjectName(QStringLiteral("SSActiveTabs1"));
    SSActiveTabs1->setGeometry(ui::twipsRect(3420, 720, 11070, 8880));
    // The order of these calls fixes the tab numbers used throughout: 1 address, 2 notebook, 3
    // label printing, 4 sticker, 5 sticker sheets. The numbers count from 1 and the tab widget's
    // indexes from 0, so a page inserted or moved here shifts showTabs, kindLayout and
    // SSActiveTabs1_TabClick.
    const auto page = [this](const char *name, const QString &caption) {
        auto *p = new QWidget;
        p->setObjectName(QLatin1String(name));
        SSActiveTabs1->addTab(p, caption);
        return p;
    };
    SSActiveTabPanel1 = page("SSActiveTabPanel1", QStringLiteral("Design"));
    SSActiveTabPanel2 = page("SSActiveTabPanel2", QStringLiteral("Design"));
    SSActiveTabPanel3 = page("SSActiveTabPanel3", QStringLiteral("Print"));
    SSActiveTabPanel4 = page("SSActiveTabPanel4", QStringLiteral("Design"));
    SSActiveTabPanel5 = page("SSActiveTabPanel5", QStringLiteral("Print"));
    // Tab changes made by showTabs are ignored here, since it calls SSActiveTabs1_TabClick itself
    // once the tabs are settled. Otherwise labels could be built for a passing state.
    connect(SSActiveTabs1, &QTabWidget::currentChanged, this, [this](int index) {
        if (!m_arranging)
            SSActiveTabs1_TabClick(index + 1);
    });
}

QPushButton *Combine::pageButton(QWidget *page, const char *name, const QString &icon, const QString &tip,
                                 const QRect &at)
{
    // No picture named: the colour patches.
    auto *b = new QPushButton(icon.isEmpty() ? colourIcon() : ui::themeIcon(icon), QString(), page);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    // A push button in a dialog is an auto-default button unless told otherwise, and Enter in an
    // entry box could then press it.
    b->setAutoDefault(false);
    b->setGeometry(at);
    return b;
}

QIcon Combine::colourIcon()
{
    // Four colour patches: the desktop's themes rarely carry a colour picker's picture.
    QPixmap patches(16, 16);
    patches.fill(Qt::transparent);
    QPainter p(&patches);
    p.setPen(QColor(60, 60, 60));
    const QColor colours[] = {QColor(220, 40, 40), QColor(40, 160, 60), QColor(40, 80, 220), QColor(240, 200, 30)};
    // Each patch is a 7 pixel rectangle plus its outline, so it fills an 8 pixel cell. Patch 1
    // lands at (8, 0), patch 2 at (0, 8) and patch 3 at (8, 8), which fills the 16 by 16 picture.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colours[i]);
        p.drawRect((i % 2) * 8, (i / 2) * 8, 7, 7);
    }
    return QIcon(patches);
}

// Returns null when no component is created or when the one created is not a widget, so the Mirrin
// members can be null and their users must allow for it.
QWidget *Combine::colourControl(QWidget *page, const char *name)
{
    auto *control = qobject_cast<QWidget *>(platform::createComponent(QStringLiteral("OlvaneFontColorOcx.Mirrin"), page));
    if (control) {
        control->setObjectName(QLatin1String(name));
        control->hide();
    }
    return control;
}

// The hidden option buttons are the single record of the kind, with no separate variable to keep
// in step. Custom is the answer when neither of the other two is checked.
Combine::Kind Combine::kind() const
{
    if (Option3->isChecked())
        return Kind::Address;
    if (Option4->isChecked())
        return Kind::Notebook;
    return Kind::Custom;
}

void Combine::showEvent(QShowEvent *event)
{
    // The window sees every key before its controls: Esc closes it from any of them.
    qApp->installEventFilter(this);
    QDialog::showEvent(event);
}

void Combine::hideEvent(QHideEvent *event)
{
    // Pairs with showEvent: the filter sits on the whole application, and a hidden window left on
    // it would go on examining every event.
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

// Serves two sorts of caller: the two print pages, whose resizing the viewers follow, and the
// whole application while the window is shown. A page 700 wide with its viewer at x 10 gives the
// viewer a width of 690. Resize events are passed on, not consumed.
bool Combine::eventFilter(QObject *watched, QEvent *event)
{
    // The viewer reaches the right and bottom edges of its page.
    if (watched == SSActiveTabPanel3 && event->type() == QEvent::Resize)
        arV->resize(SSActiveTabPanel3->width() - arV->x(), SSActiveTabPanel3->height() - arV->y());
    if (watched == SSActiveTabPanel5 && event->type() == QEvent::Resize)
        ARV1->resize(SSActiveTabPanel5->width() - ARV1->x(), SSActiveTabPanel5->height() - ARV1->y());
    // The widget test must come before the cast, since the application also filters events of
    // objects that are not widgets. The window test leaves Esc alone in message boxes and open
    // drop-down lists, which are windows of their own.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        reject();
        // Consumed, because QDialog itself also rejects on Esc; if the user chose to stay, the key
        // would otherwise start a second attempt to leave.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Combine::Form_Load()
{
    // One connection for the window's life; a file that can only be read is shown.
    LabelDb = db::openUserDatabaseOrReadOnly();
    // Without a database this is an invalid, default connection, so the lists below can be
    // requested in the same way and the window still opens.
    const QSqlDatabase sql = LabelDb ? LabelDb->sql() : QSqlDatabase();

    const QStringList pupils = groupNames(sql, EntryKind::Notebook);
    List1->addItems(pupils);

    // The colours of this run of the program, until the first label row brings its own.
    showPickedColours();
    // The entry boxes show the first label row until a name is chosen.
    if (LabelDb) {
        if (const auto first = db::firstRow(sql, QStringLiteral("select * from kid_labels"))) {
            const auto text = [&](const char *field) { return db::fieldText(*first, QLatin1String(field)); };
            DbcfName->setText(text("Name"));
            DbcfClass->setEditText(gradeText(first->value(QStringLiteral("Class"))));
            DbcfSection->setEditText(text("Section"));
            DbcfSubject->setEditText(text("Subject"));
            DbcfSchool->setText(text("School"));
            Address1->setText(text("Address1"));
            Address2->setText(text("Address2"));
            Telephone->setText(text("Telephone"));
            // A null column becomes no value, which keeps it apart from 0, a real colour: black.
            const auto colour = [&](const char *field) -> std::optional<ui::OleColor> {
                const QVariant value = first->value(QLatin1String(field));
                return value.isNull() ? std::nullopt : std::optional<ui::OleColor>(ui::OleColor(value.toLongLong()));
            };
            takeColours(colour("color1"), colour("color2"));
            if (const auto third = colour("color3"))
                for (QWidget *box : std::initializer_list<QWidget *>{Address1, Address2, Telephone})
                    setTextColour(box, *third);
        }
    }
    for (int grade = 1; grade <= 12; ++grade)
        DbcfClass->addItem(QString::number(grade));
    for (char section = 'A'; section <= 'J'; ++section)
        DbcfSection->addItem(QString(QLatin1Char(section)));
    if (LabelDb) {
        QSqlQuery subjects(sql);
        // If the query fails, the subject list simply stays empty and loading goes on.
        if (subjects.exec(QStringLiteral("select distinct item  from kid_subj where itmtyp='Sbjt' order by item")))
            while (subjects.next())
                DbcfSubject->addItem(subjects.value(0).toString());
    }
    // Adding the first item to an empty combo box makes that item current. Setting -1 afterwards
    // leaves no grade, section or subject chosen.
    DbcfClass->setCurrentIndex(-1);
    DbcfSection->setCurrentIndex(-1);
    DbcfSubject->setCurrentIndex(-1);
    LockEntryFields();

    List2->addItems(groupNames(sql, EntryKind::Address));

    // The viewer's own saves give way to the window's tools, which it appends.
    QToolBar *bar = arV->toolBar();
    // The viewer's own actions are hidden, not removed, and a name that is not found is passed
    // over.
    for (const char *own : {"cmdSavePdf", "cmdSaveRtf", "cmdSaveHtml"})
        if (QAction *action = bar->findChild<QAction *>(QLatin1String(own)))
            action->setVisible(false);
    const struct {
        int id;
        const char *caption;
    } tools[] = {{1, "Save As PDF"}, {2, "Save As RTF"}, {3, "Save As HTML"}, {4, "Exit"}};
    for (const auto &t : tools) {
        QAction *action = bar->addAction(QLatin1String(t.caption));
        action->setObjectName(QStringLiteral("arVTool%1").arg(t.id));
        action->setToolTip(QLatin1String(t.caption));
        action->setData(t.id);
        // The id is copied into the handler, because the tools array is gone once Form_Load
        // returns, long before a tool is pressed.
        ui::onCommand(action, this, [this, id = t.id] { arV_ToolClick(id); });
    }
    arV->setZoomPercent(75);

    // Must follow the filling of List2: with an empty list it does nothing.
    selectFirstAddress();

    List3->addItems(stickerNames(sql));
    LockStickerFields();

    kindLayout(Kind::Custom);
}

// Asking comes before unloading: when the user decides to stay, the window remains open with its
// viewer's labels untouched.
void Combine::done(int result)
{
    // Exit, Esc, the close box and the viewer's Exit: typed work is asked about first.
    if (!ui::EntrySession::mayLeave(this))
        return;
    Form_Unload();
    QDialog::done(result);
}

void Combine::Form_Unload()
{
    // The labels shown go with the window.
    arV->clear();
}

ui::EntrySession::Setup Combine::entrySetup() const
{
    ui::EntrySession::Setup setup;
    setup.title = kTitle;
    // Another name would load over the entry and the Print page shows the first address.
    setup.guarded = {List1, List2, List3, SSActiveTabs1};
    setup.locked = {SSActiveToolBars1, cmdRef};
    // The tools are locked along with their toolbar because the dialog holds them too, and their
    // shortcuts do not depend on the toolbar alone.
    for (const char *id : {"Add", "Edit", "Delete"})
        setup.locked << SSActiveToolBars1->tool(QLatin1String(id));
    return setup;
}

void Combine::failed(const QString &what)
{
    platform::services().prompts().inform(what, kTitle, platform::Prompts::Icon::Exclamation);
}

// A true result also guarantees that LabelDb is not null, which deleteTool relies on when it uses
// the connection without a test of its own.
bool Combine::mayWrite()
{
    if (LabelDb && !LabelDb->isReadOnly())
        return true;
    const QString problem = db::writeRefusal(LabelDb);
    failed(problem + QStringLiteral("\n\nThe labels and stickers are shown, but none can be added, changed or "
                                    "deleted until this is put right."));
    return false;
}

void Combine::failedWrite(const QString &what, const db::Written &written)
{
    failed(what + QStringLiteral("\n\n") + written.message());
}

// Moves the window to one kind's tabs; selected must be among shown. The selected tab is made
// visible and current before the others are hidden, since hiding the current tab makes the widget
// pick another. From tab 4, showTabs(1, {1, 3}) shows and selects tab 1, hides 2, 4 and 5 and
// shows 3.
void Combine::showTabs(int selected, const QList<int> &shown)
{
    m_arranging = true;
    SSActiveTabs1->setTabVisible(selected - 1, true);
    SSActiveTabs1->setCurrentIndex(selected - 1);
    for (int tab = 1; tab <= 5; ++tab)
        SSActiveTabs1->setTabVisible(tab - 1, shown.contains(tab));
    m_arranging = false;
    // Called directly because currentChanged is silenced above, and would not come at all when the
    // selected tab was already current.
    SSActiveTabs1_TabClick(selected);
}

void Combine::kindLayout(Kind kind)
{
    List2->setVisible(kind == Kind::Address);
    List1->setVisible(kind == Kind::Notebook);
    List3->setVisible(kind == Kind::Custom);
    cmdRef->setVisible(kind == Kind::Address);
    // These layout buttons belong to the label print page, tab 3, which the custom kind never
    // shows, so they are left as they were for it.
    if (kind != Kind::Custom) {
        const bool address = kind == Kind::Address;
        optNameTel->setVisible(address);
        optNameAdd->setVisible(address);
        optNameAddTel->setVisible(address);
        optNameClass->setVisible(!address);
    }
    switch (kind) {
    case Kind::Address: showTabs(1, {1, 3}); break;
    case Kind::Notebook: showTabs(2, {2, 3}); break;
    case Kind::Custom: showTabs(4, {4, 5}); break;
    }
    Frame2->setVisible(kind == Kind::Notebook);
    if (kind == Kind::Notebook)
        List1_Click();
}

// Takes the tab number counted from 1. The wait cursor is pushed on a stack, so every path must
// reach the restore at the end; a return added in between would leave the cursor waiting.
void Combine::SSActiveTabs1_TabClick(int tab)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Enabled for every tab first, then disabled again for the print pages, 3 and 5. Disabling the
    // frame disables the toolbar inside it, which also stops the shortcuts for Add, Edit and
    // Delete there.
    SSFrame1->setEnabled(true);
    switch (tab) {
    case 1: optNameTel->setChecked(true); break;
    case 3:
        // The page shows the labels of the kind the window was opened for: the first
        // address name's, or the chosen pupil's.
        if (kind() == Kind::Notebook) {
            optNameClass->setChecked(true);
            buildLabels(LabelLayout::NameClass);
        } else {
            selectFirstAddress();
            optNameTel->setChecked(true);
            buildLabels(LabelLayout::NameTel);
        }
        SSFrame1->setEnabled(false);
        break;
    case 5:
        SSFrame1->setEnabled(false);
        Option1N->setChecked(true);
        buildSheet(StickerSheet::Four);
        break;
    default: break;
    }
    // Both viewers return to 75 percent at each change of tab, so a zoom the user set does not
    // last beyond it.
    arV->setZoomPercent(75);
    ARV1->setZoomPercent(75);
    QApplication::restoreOverrideCursor();
}

void Combine::SSActiveToolBars1_ToolClick(const QString &id)
{
    // A tool that cannot be pressed acts by no other path either (its shortcut).
    if (!SSActiveToolBars1->isEnabled())
        return;
    const bool writes = id == QLatin1String("Add") || id == QLatin1String("Edit") || id == QLatin1String("Delete");
    // Checked before any tool runs, so the user learns that nothing can be saved before typing an
    // entry or confirming a deletion.
    if (writes && !mayWrite())
        return;
    if (id == QLatin1String("Add"))
        addTool();
    else if (id == QLatin1String("Edit"))
        editTool();
    else if (id == QLatin1String("Delete"))
        deleteTool();
}

void Combine::addTool()
{
    m_state.EntryMode = QStringLiteral("New");
    switch (kind()) {
    case Kind::Address:
    case Kind::Notebook:
        // A new entry starts empty, its name and logo too, as a new sticker does: a name
        // kept from the entry shown would add the new rows to that entry's, which could
        // then be shown, edited and deleted only together. The colours are those last picked.
        recordSession()->begin(ui::EntrySession::Mode::Add, [this] { Label50->clear(); });
        (kind() == Kind::Address ? static_cast<QWidget *>(DbcfName) : DBCombo1)->setFocus();
        break;
    case Kind::Custom: addStickerTool(); break;
    }
}

void Combine::editTool()
{
    m_state.EntryMode = QStringLiteral("Edit");
    if (kind() == Kind::Custom) {
        editStickerTool();
        return;
    }
    const bool address = kind() == Kind::Address;
    const QString group = address ? DbcfName->text() : DBCombo1->currentText();
    // The name comes from the box, so it is looked up in the database. After a deletion the box
    // can still hold the deleted name, and there would be nothing left to edit.
    if (!LabelDb || !groupExists(LabelDb->sql(), address ? EntryKind::Address : EntryKind::Notebook, group)) {
        platform::services().prompts().inform(kNoRecords, kTitle, platform::Prompts::Icon::Information);
        return;
    }
    // The edit opens on what the group stores, whatever the boxes showed since.
    if (address) {
        if (const std::optional<AddressEntry> entry = addressEntry(LabelDb->sql(), group))
            showAddressEntry(*entry);
    } else {
        showNotebookEntry(notebookEntry(LabelDb->sql(), group));
    }
    // Remembered before the boxes are opened for typing: the user may change the name itself, and
    // the save must still find the rows under the old one.
    m_editedGroup = group;
    recordSession()->begin(ui::EntrySession::Mode::Edit);
    (address ? static_cast<QWidget *>(DbcfName) : DBCombo1)->setFocus();
}

void Combine::deleteTool()
{
    QListWidget *list = kind() == Kind::Address ? List2 : kind() == Kind::Notebook ? List1 : List3;
    QListWidgetItem *entry = list->currentItem();
    // A list can have a current item that is not selected. Requiring both means only a name the
    // user sees highlighted can be deleted.
    if (!entry || !entry->isSelected() || entry->text().isEmpty())
        return;
    // No unless the user says otherwise: every label of the name goes.
    if (!platform::services().prompts().askYesNo(QStringLiteral("Delete the record"), kTitle,
                                                  platform::Prompts::Icon::Question, 1))
        return;
    const QString name = entry->text();
    // Starts as a refusal, so the result counts as a failure unless one of the removals below
    // replaces it.
    db::Written removed = db::Written::refused(QString());
    switch (kind()) {
    case Kind::Address: removed = removeGroup(LabelDb->sql(), EntryKind::Address, name); break;
    case Kind::Notebook: removed = removeGroup(LabelDb->sql(), EntryKind::Notebook, name); break;
    case Kind::Custom: removed = removeSticker(LabelDb->sql(), name); break;
    }
    if (!removed) {
        failedWrite(QStringLiteral("\"%1\" could not be deleted.").arg(name), removed);
        return;
    }
    // takeItem hands the item over to the caller, so it must be deleted here. This happens only
    // after the database has removed the rows; on failure the name stays listed.
    delete list->takeItem(list->row(entry));
    // No other name is chosen in its place: a second Delete asks about nothing.
    list->setCurrentItem(nullptr);
    list->clearSelection();
}

void Combine::cmdRef_Click()
{
    // Cleared first, since addItems appends and every name would otherwise appear twice.
    List2->clear();
    List2->addItems(groupNames(LabelDb ? LabelDb->sql() : QSqlDatabase(), EntryKind::Address));
}

// Selecting the row does not raise itemClicked, so List2_Click is called to load the name. With no
// addresses nothing is selected and the boxes keep what they show.
void Combine::selectFirstAddress()
{
    if (List2->count() == 0)
        return;
    List2->setCurrentRow(0);
    List2_Click();
}

}  // namespace launcher
