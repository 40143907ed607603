/*
 * Builds the weekly timetable window and keeps its parts in step. Widgets are made first, then
 * Form_Load opens the database, fills the lists and chooses person 1. A selected tab gives a term
 * id through TermIds; that term's periods are read into Data2 and handed to the grid in the same
 * order, so grid row r is record r - 1. Moving the current cell moves Data2 and refreshes the
 * cell's details. One event filter on the window's controls handles keys and the grid's mouse
 * before they do. The colour, auto fill and rename panels lie over the grid and start hidden.
 */
#include "frmtble.h"

#include "TimetableRules.h"
#include "common/db/Recordset.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/EntrySession.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/HelpTip.h"
#include "common/ui/HouseholdWindow.h"
#include "common/ui/OleColor.h"
#include "common/ui/TextLimit.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "components/mirrin/OlvaneFontColorOcx.h"
#include "diary/module/Module1.h"
#include "diary/module/Module2.h"
#include "common/ui/Icons.h"
#include "platform/Services.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace diary {

namespace {

// Sets the object name and hands the widget back with its own type, so a control is made, named
// and stored in one expression. eventFilter tells gridArea by such a name.
template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel *newLabel(QWidget *parent, const char *name, const QString &text = QString())
{
    return named(new QLabel(text, parent), name);
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QString &toolTip = QString(),
                    const char *icon = nullptr)
{
    // Buttons known by their picture show their tip as well: the desktop may lack the
    // picture.
    auto *b = named(new QPushButton(text.isEmpty() ? toolTip : text, parent), name);
    // Push buttons in a QDialog are auto-default, so Enter in a field could click one; here
    // handleKey uses Enter to move the focus.
    b->setAutoDefault(false);
    if (!toolTip.isEmpty())
        b->setToolTip(toolTip);
    if (icon)
        b->setIcon(ui::themeIcon(QString::fromLatin1(icon)));
    return b;
}

QComboBox *combo(QWidget *parent, const char *name, bool editable)
{
    auto *c = named(new QComboBox(parent), name);
    if (editable)
        ui::makeEditable(c);
    return c;
}

QFrame *frame(QWidget *parent, const char *name)
{
    auto *f = named(new QFrame(parent), name);
    f->setFrameStyle(QFrame::Panel | QFrame::Raised);
    f->setAutoFillBackground(true);
    return f;
}

// The week grid's day columns and their titles, Sunday first.
timetable::GridLook weekGridLook()
{
    timetable::GridLook look;
    look.dayHeaders = timetable::dayTitles();
    look.timeColumnWidth = 1250;
    look.dayColumnWidth = 1500;
    look.fixedColumnsColour = 0x00ACC4CE;
    return look;
}

}  // namespace

frmtble::frmtble(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmtble"));
    setWindowTitle(QStringLiteral("Weekly  Time Table"));
    // With CustomizeWindowHint the title bar carries the title but no close button; the window is
    // left by SSCommand5 or Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(ui::twipsSize(14070, 10455));
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::colorFromOle(0x0092B8CF));
    setPalette(p);
    setAutoFillBackground(true);
    buildControls();
    buildEntries();
    // Form_Load fills boxes and sets menu and toolbar states that the build steps create, so it
    // runs last.
    Form_Load();
}

frmtble::~frmtble() = default;

// Lays the window out from top to bottom and connects its signals. A widget added after the last
// loop would get no key filter, as findChildren returns those that exist at that moment.
void frmtble::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *splash = named(new QFrame(this), "SSSplash1");
    splash->setFrameStyle(QFrame::Panel | QFrame::Raised);
    outer->addWidget(splash);
    auto *main = new QVBoxLayout(splash);

    auto *top = new QHBoxLayout;
    Label16 = newLabel(splash, "Label16", QStringLiteral("Weekly  Time Table"));
    QFont heading = Label16->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.4);
    Label16->setFont(heading);
    lblhd = newLabel(splash, "lblhd", QStringLiteral("User :"));
    Label11 = button(splash, "Label11", QString());
    Label11->setFlat(true);
    QFont bold = Label11->font();
    bold.setBold(true);
    Label11->setFont(bold);
    SSFrame1 = named(new QFrame(splash), "SSFrame1");
    auto *toolRow = new QHBoxLayout(SSFrame1);
    toolRow->setContentsMargins(0, 0, 0, 0);
    SSActiveToolBars1 = new ui::ToolBars(QStringLiteral("SSActiveToolBars1"), SSFrame1);
    SSActiveToolBars1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolRow->addWidget(SSActiveToolBars1);
    SSCommand5 = button(splash, "SSCommand5", QString(), QStringLiteral("Exit"), "application-exit");
    top->addWidget(Label16);
    top->addSpacing(12);
    top->addWidget(lblhd);
    top->addWidget(Label11);
    cmdHousehold = ui::householdButton(splash, [this] { readPersons(); });
    top->addWidget(cmdHousehold);
    top->addStretch(1);
    top->addWidget(SSCommand5);
    main->addLayout(top);
    main->addWidget(SSFrame1);

    auto *current = new QHBoxLayout;
    Frame6 = named(new QFrame(splash), "Frame6");
    Frame6->setFrameStyle(QFrame::StyledPanel);
    auto *strip = new QVBoxLayout(Frame6);
    strip->setContentsMargins(4, 2, 4, 2);
    LblTime = newLabel(Frame6, "LblTime",
                    QStringLiteral("Day                               Time                          Activity"));
    lblvhdng = newLabel(Frame6, "lblvhdng");
    lblvhdng->setFont(bold);
    strip->addWidget(LblTime);
    strip->addWidget(lblvhdng);
    lblwth = button(splash, "lblwth", QString(), QStringLiteral("View all linked data"));
    label = newLabel(splash, "label");
    current->addWidget(Frame6, 1);
    current->addWidget(lblwth);
    current->addWidget(label);
    main->addLayout(current);

    auto *body = new QHBoxLayout;
    main->addLayout(body, 1);
    auto *gridArea = named(new QWidget(splash), "gridArea");
    auto *gridColumn = new QVBoxLayout(gridArea);
    gridColumn->setContentsMargins(0, 0, 0, 0);
    gridColumn->setSpacing(0);
    SSTab1 = new timetable::TermTabs(QStringLiteral("SSTab1"), gridArea);
    VSFlexGrid1 = new timetable::TimetableGrid(QStringLiteral("VSFlexGrid1"), weekGridLook(), gridArea);
    gridColumn->addWidget(SSTab1);
    gridColumn->addWidget(VSFlexGrid1, 1);
    body->addWidget(gridArea, 1);
    // lblwth must exist by now, since buildCellEditor connects it; Frame5, which goes into the
    // layout next, is made there.
    buildCellEditor(splash);
    body->addWidget(Frame5);
    auto *editorButtons = new QVBoxLayout;
    cmdsubsv = button(splash, "cmdsubsv", QString(), QStringLiteral("Save"), "document-save");
    cmdsubqt = button(splash, "cmdsubqt", QString(), QStringLiteral("Cancel"), "dialog-cancel");
    editorButtons->addWidget(cmdsubsv);
    editorButtons->addWidget(cmdsubqt);
    editorButtons->addStretch(1);
    body->addLayout(editorButtons);
    cmdsubsv->hide();
    cmdsubqt->hide();
    connect(cmdsubsv, &QPushButton::clicked, this, &frmtble::cmdsubsv_Click);

    auto *bottom = new QHBoxLayout;
    CmdHelp = named(new QToolButton(splash), "CmdHelp");
    CmdHelp->setIcon(ui::themeIcon(QStringLiteral("help-browser")));
    CmdHelp->setAutoRaise(true);
    bottom->addWidget(CmdHelp);
    bottom->addStretch(1);
    main->addLayout(bottom);

    buildSetupPanel(gridArea);
    buildFrames(gridArea);
    // Placed after the panels are built: on a resize the filter sets the geometry of Picture1 and
    // the three overlaid frames.
    gridArea->installEventFilter(this);
    buildToolbar();
    buildMenus();
    // The cell menu of the grid's right button offers the cell's colours as well.
    if (QMenu *cellMenu = SSActiveToolBars1->menu(QStringLiteral("MenuEdit"))) {
        // These are the very actions buildMenus makes for the Edit menu, so buildMenus has to run
        // first, and enabling or disabling them on a right click counts in both menus.
        cellMenu->addSeparator();
        cellMenu->addAction(mnubcl);
        cellMenu->addAction(mnucfc);
    }

    Mirrin1 = new components::mirrin::Mirrin(this);
    Mirrin1->setObjectName(QStringLiteral("Mirrin1"));
    Mirrin1->hide();

    connect(SSTab1, &timetable::TermTabs::tabSelected, this, &frmtble::SSTab1_Click);
    connect(SSTab1, &timetable::TermTabs::tabDoubleClicked, this, &frmtble::SSTab1_DblClick);
    connect(Label11, &QPushButton::clicked, this, &frmtble::Label11_Click);
    connect(SSCommand5, &QPushButton::clicked, this, &QWidget::close);
    connect(CmdHelp, &QToolButton::clicked, this, &frmtble::CmdHelp_Click);
    connect(VSFlexGrid1, &ui::FlexGrid::RowColChange, this, [this] {
        ShowCurrentCell();
        const int row = VSFlexGrid1->Row();
        // Row 0 is the heading, so row 3 is record 2. A row with no record behind it leaves Data2
        // where it stands.
        if (row >= 1 && row - 1 < Data2->recordCount())
            Data2->moveTo(row - 1);
        ShowRecordPosition(*Data2);
    });
    connect(VSFlexGrid1, &QAbstractItemView::doubleClicked, this, [this] { OpenCellEditor(); });
    // The loop below reaches the viewport again; Qt moves a filter installed twice to the front
    // and does not call it twice.
    VSFlexGrid1->viewport()->installEventFilter(this);

    // The window sees every key before the control that has the focus.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

// Builds the panel that edits one cell: activity, person and colours. The colours sit in a frame
// of their own, Frame1, so the simple view can hide them and leave the rest. The caller places
// Frame5 in the layout.
void frmtble::buildCellEditor(QWidget *parent)
{
    Frame5 = frame(parent, "Frame5");
    auto *editor = new QGridLayout(Frame5);
    editor->addWidget(newLabel(Frame5, "LabelDayTime", QStringLiteral("Day            Time")), 0, 0, 1, 3);
    lblhdng = newLabel(Frame5, "lblhdng");
    lblhdng2 = newLabel(Frame5, "lblhdng2");
    editor->addWidget(lblhdng, 1, 0, 1, 3);
    editor->addWidget(lblhdng2, 2, 0, 1, 3);
    editor->addWidget(newLabel(Frame5, "LabelActivity", QStringLiteral("Activity")), 3, 0);
    DBCsub = combo(Frame5, "DBCsub", true);
    // An activity holds 20 characters as typed; one picked from the list is taken whole.
    ui::setTypedLimit(DBCsub, 20);
    connect(ui::listPicks(DBCsub), &ui::ListPicks::picked, this,
            [this](int index) { ui::setStoredText(DBCsub, DBCsub->itemText(index)); });
    editor->addWidget(DBCsub, 3, 1, 1, 2);
    editor->addWidget(newLabel(Frame5, "LabelWith", QStringLiteral("With")), 4, 0);
    DBCteach = combo(Frame5, "DBCteach", true);
    SSCommand4 = button(Frame5, "SSCommand4", QString(), QStringLiteral("Select Person"), "contact-new");
    // The With box is as wide as the activity's, so a name shows whole; its picker sits below.
    editor->addWidget(DBCteach, 4, 1, 1, 2);
    editor->addWidget(SSCommand4, 5, 1, 1, 2, Qt::AlignLeft);

    Frame1 = named(new QFrame(Frame5), "Frame1");
    Frame1->setFrameStyle(QFrame::Box);
    auto *colours = new QGridLayout(Frame1);
    colours->addWidget(newLabel(Frame1, "LabelColor", QStringLiteral("Color")), 0, 0, 1, 3);
    LBLCLR = newLabel(Frame1, "LBLCLR");
    LBLFRCLR = newLabel(Frame1, "LBLFRCLR");
    // The swatches have no text, so the minimum size gives them their extent; a label paints a
    // palette background only with auto fill on.
    for (QLabel *swatch : {LBLCLR, LBLFRCLR}) {
        swatch->setAutoFillBackground(true);
        swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
        swatch->setMinimumSize(40, 18);
    }
    setSwatchColour(LBLCLR, 0xFFFFFF);
    setSwatchColour(LBLFRCLR, 0);
    Command10 = button(Frame1, "Command10", QString(), QStringLiteral("Select Colour"), "color-management");
    Command11 = button(Frame1, "Command11", QString(), QStringLiteral("Select Colour"), "color-management");
    Check1 = named(new QCheckBox(QStringLiteral("Bold"), Frame1), "Check1");
    colours->addWidget(newLabel(Frame1, "LabelCell", QStringLiteral("Cell")), 1, 0);
    colours->addWidget(LBLCLR, 1, 1);
    colours->addWidget(Command10, 1, 2);
    colours->addWidget(newLabel(Frame1, "LabelFont", QStringLiteral("Font")), 2, 0);
    colours->addWidget(LBLFRCLR, 2, 1);
    colours->addWidget(Command11, 2, 2);
    colours->addWidget(Check1, 3, 0, 1, 3);
    editor->addWidget(Frame1, 6, 0, 1, 3);
    editor->setRowStretch(7, 1);
    Frame5->hide();

    connect(SSCommand4, &QPushButton::clicked, this, &frmtble::SSCommand4_Click);
    connect(Command10, &QPushButton::clicked, this, &frmtble::Command10_Click);
    connect(Command11, &QPushButton::clicked, this, &frmtble::Command11_Click);
    connect(lblwth, &QPushButton::clicked, this, &frmtble::lblwth_Click);
}

// Makes the three panels laid over the grid. No layout holds them: eventFilter centres them by
// their size hints when gridArea is resized, so a new panel of this kind must be added to its list
// as well.
void frmtble::buildFrames(QWidget *parent)
{
    // The colour prompt.
    Frame7 = frame(parent, "Frame7");
    auto *prompt = new QVBoxLayout(Frame7);
    prompt->addWidget(newLabel(Frame7, "LabelColourChanged", QStringLiteral("Colour Changed")));
    prompt->addWidget(newLabel(Frame7, "LabelUpdateColour", QStringLiteral("Do you wish to update colour")));
    Option1 = named(new QRadioButton(QStringLiteral(" Current cell only"), Frame7), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral(" Similar cells"), Frame7), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("  All cell"), Frame7), "Option3");
    for (QRadioButton *o : {Option1, Option2, Option3})
        prompt->addWidget(o);
    auto *promptButtons = new QHBoxLayout;
    Command6 = button(Frame7, "Command6", QString(), QStringLiteral("Save"), "document-save");
    Command12 = button(Frame7, "Command12", QString(), QStringLiteral("Cancel"), "dialog-cancel");
    promptButtons->addWidget(Command6);
    promptButtons->addWidget(Command12);
    prompt->addLayout(promptButtons);
    Frame7->hide();
    connect(Command6, &QPushButton::clicked, this, &frmtble::Command6_Click);
    connect(Command12, &QPushButton::clicked, this, &frmtble::Command12_Click);

    // The auto fill.
    Frame8 = frame(parent, "Frame8");
    auto *fill = new QGridLayout(Frame8);
    fill->addWidget(newLabel(Frame8, "LabelAutoFill", QStringLiteral("Auto Fill Time")), 0, 0, 1, 2);
    Combo1 = combo(Frame8, "Combo1", true);
    txtdur = combo(Frame8, "txtdur", true);
    Combo2 = combo(Frame8, "Combo2", true);
    fill->addWidget(newLabel(Frame8, "LabelFromTime", QStringLiteral("From. Time")), 1, 0);
    fill->addWidget(Combo1, 1, 1);
    fill->addWidget(newLabel(Frame8, "LabelDuration", QStringLiteral("Duration")), 2, 0);
    fill->addWidget(txtdur, 2, 1);
    fill->addWidget(newLabel(Frame8, "LabelToTime", QStringLiteral("To. Time")), 3, 0);
    fill->addWidget(Combo2, 3, 1);
    cmdatfok = button(Frame8, "cmdatfok", QString(), QStringLiteral("Save"), "document-save");
    cmdatfqt = button(Frame8, "cmdatfqt", QString(), QStringLiteral("Cancel"), "dialog-cancel");
    fill->addWidget(cmdatfok, 4, 0);
    fill->addWidget(cmdatfqt, 4, 1);
    Frame8->hide();
    connect(cmdatfok, &QPushButton::clicked, this, &frmtble::cmdatfok_Click);

    // The rename frame.
    Frame12 = frame(parent, "Frame12");
    auto *rename = new QGridLayout(Frame12);
    rename->addWidget(newLabel(Frame12, "LabelRename", QStringLiteral("Changing of Time Table Name")), 0, 0, 1, 2);
    txtoldnm = named(new QLineEdit(Frame12), "txtoldnm");
    txtoldnm->setReadOnly(true);
    Txttblnm = named(new QLineEdit(Frame12), "Txttblnm");
    ui::setTypedLimit(Txttblnm, TitleLimit);
    rename->addWidget(newLabel(Frame12, "LabelCurrentName", QStringLiteral("Current Name")), 1, 0);
    rename->addWidget(txtoldnm, 1, 1);
    rename->addWidget(newLabel(Frame12, "LabelNewName", QStringLiteral("New Name")), 2, 0);
    rename->addWidget(Txttblnm, 2, 1);
    SSCommand2 = button(Frame12, "SSCommand2", QString(), QStringLiteral("Save"), "document-save");
    SSCommand1 = button(Frame12, "SSCommand1", QString(), QStringLiteral("Cancel"), "dialog-cancel");
    rename->addWidget(SSCommand2, 3, 0);
    rename->addWidget(SSCommand1, 3, 1);
    Frame12->hide();
    connect(SSCommand2, &QPushButton::clicked, this, &frmtble::SSCommand2_Click);
}

// Builds the person menu and the Edit menu with its submenus. Item numbers are handed to the
// handlers as they stand: persons from 1, defaults from 0, setup commands from 3.
void frmtble::buildMenus()
{
    mnuit = new QMenu(QStringLiteral("User"), this);
    mnuit->setObjectName(QStringLiteral("mnuit"));
    mnusb << nullptr;  // the persons are items 1 and 2
    for (int n = 1; n <= 2; ++n) {
        QAction *a = mnuit->addAction(QStringLiteral("Kid%1").arg(n));
        a->setObjectName(QStringLiteral("mnusb_%1").arg(n));
        a->setCheckable(true);
        ui::onCommand(a, this, [this, n] { ChoosePerson(n); });
        mnusb << a;
    }

    mnutl = new QMenu(QStringLiteral("Edit"), this);
    mnutl->setObjectName(QStringLiteral("mnutl"));
    mnustdf = mnutl->addMenu(QStringLiteral("Set As Default"));
    mnustdf->setObjectName(QStringLiteral("mnustdf"));
    for (int i = 0; i < 3; ++i) {
        QAction *a = mnustdf->addAction(QStringLiteral("Time Table%1").arg(i + 1));
        a->setObjectName(QStringLiteral("mnudef_%1").arg(i));
        a->setCheckable(true);
        ui::onCommand(a, this, [this, i] { mnudef_Click(i); });
        mnudef << a;
    }
    mnusts = mnutl->addMenu(QStringLiteral("Setup"));
    mnusts->setObjectName(QStringLiteral("mnusts"));
    const char *const setupItems[] = {"Period", "Activity", "Auto Fill(Time)"};
    // The setup commands are numbered 3 to 5 for mnumst_Click, so the caption is found at i - 3: 3
    // is Period, 5 is Auto Fill(Time).
    for (int i = 3; i <= 5; ++i) {
        QAction *a = mnusts->addAction(QString::fromLatin1(setupItems[i - 3]));
        a->setObjectName(QStringLiteral("mnust_%1").arg(i));
        ui::onCommand(a, this, [this, i] {
            // Setup leaves the Edit menu again once one of its commands is picked; Form_Load
            // starts with it hidden too.
            mnusts->menuAction()->setVisible(false);
            mnumst_Click(i);
        });
    }
    // The commands with shortcut keys work while the window is active.
    const auto command = [this](const char *name, const QString &caption, const QKeySequence &keys, auto slot) {
        QAction *a = mnutl->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        // A shortcut works through a widget that holds its action. The menu is not part of a menu
        // bar here, so the action is added to the window as well.
        addAction(a);
        ui::onCommand(a, this, slot);
        return a;
    };
    mnucp = command("mnucp", QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_O), &frmtble::mnucp_Click);
    mnuct = command("mnuct", QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X), &frmtble::mnuct_Click);
    mnupst = command("mnupst", QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_T), &frmtble::mnupst_Click);
    // Nothing has been copied or cut yet.
    mnupst->setEnabled(false);
    mnudl = command("mnudl", QStringLiteral("Delete all"), QKeySequence(), [this] {
        // An index with no entry gives id 0, which stands for no term.
        DeleteTermPeriods(TermIds.value(SSTab1->currentIndex()));
    });
    mndelperiod = command("mndelperiod", QStringLiteral("Delete Period"), QKeySequence(Qt::CTRL | Qt::Key_D),
                          [this] { DeletePeriod(false); });
    mnubcl = command("mnubcl", QStringLiteral("Cell Back Color"), QKeySequence(), &frmtble::mnubcl_Click);
    mnucfc = command("mnucfc", QStringLiteral("Cell Font Color"), QKeySequence(), &frmtble::mnucfc_Click);
}

// Puts the window into its first state: simple view, person 1, the cell editor closed. The
// database may be missing, so the queries here are guarded by m_db. Data2 is made before a person
// is chosen because reloadPeriods and the handler of the current cell use it.
void frmtble::Form_Load()
{
    // A file that can be read but not written is shown; what would change it is refused.
    m_db = db::openUserDatabaseOrReadOnly();
    Data2 = new db::RecordSource(m_db, this);
    // The period list takes no typing that could not be kept.
    if (!m_db || m_db->isReadOnly())
        VSFlexGrid3->setEditable(ui::FlexGridData::flexEDNone);
    SimpleView = true;
    SSActiveToolBars1->setToolEnabled(QStringLiteral("ID_Details"), false);
    SSActiveToolBars1->setToolEnabled(QStringLiteral("ID_Simple"), true);
    ShowColourFrame();
    mnusts->menuAction()->setVisible(false);

    fillCellActivities();
    readPersons();
    personBox->setCurrentIndex(0);
    txtdur->addItems({QStringLiteral("00:30"), QStringLiteral("00:45"), QStringLiteral("01:00"), QStringLiteral("01:30"),
                      QStringLiteral("02:00"), QStringLiteral("02:30"), QStringLiteral("03:00"), QStringLiteral("03:30"),
                      QStringLiteral("04:00"), QStringLiteral("04:30"), QStringLiteral("05:00")});

    ChoosePerson(1);
    // Waiting events run here, so a handler can be called before the person and class lists below
    // are filled.
    QCoreApplication::processEvents();

    loadActivityList();
    if (m_db) {
        QSqlQuery q(m_db->sql());
        q.exec(QStringLiteral("select distinct NAME from CNT_MAIN order by NAME"));
        while (q.next())
            DBCteach->addItem(q.value(0).toString());
        q.exec(QStringLiteral("select ITEM from OVS_MAST where ITMTYP='Cltp' order by ITEM"));
        while (q.next())
            m_classTypes << q.value(0).toString();
    }
    // The first item added to an empty combo box becomes its current text; the With box is to
    // start blank.
    DBCteach->setEditText(QString());
    fillTimeLists();
    ColourPeriodColumns();
    Frame5->hide();
    lblwth->show();
    // The tag holds the number of the person shown; Label11_Click reads it to choose the other.
    Label11->setProperty("tag", QStringLiteral("1"));
    VSFlexGrid1->show();
    // 1 is the simple view, 2 the details view. F4 goes by ViewMode and the colour frames by
    // SimpleView, so both are set together.
    ViewMode = 1;
}

// The activities the cell editor offers, as they stand now: one added in the setup is
// offered at once.
void frmtble::fillCellActivities()
{
    m_activities.clear();
    if (m_db) {
        QSqlQuery q(m_db->sql());
        q.exec(QStringLiteral("select ITEM from OVS_SUBJ where ITMTYP='Sbjt' order by ITEM"));
        while (q.next())
            m_activities << q.value(0).toString();
    }
    // clear() and addItems() change the edit text, so what the box shows is kept and put back;
    // otherwise an activity being typed would give way to the first of the list.
    const QString shown = DBCsub->currentText();
    DBCsub->clear();
    DBCsub->addItems(m_activities);
    ui::setStoredText(DBCsub, shown);
}

// The two persons: the household's name and spouse, "User1" and "User2" where blank.
// Read again after the household is named; the person shown stays.
void frmtble::readPersons()
{
    std::optional<QSqlRecord> row;
    if (m_db)
        row = db::firstRow(m_db->sql(), QStringLiteral("select NAME, SPOUSE from CNT_USER"));
    personBox->clear();
    lbltmhd->clear();
    for (int n = 1; n <= 2; ++n) {
        QString caption = row ? db::fieldText(*row, n == 1 ? QStringLiteral("NAME") : QStringLiteral("SPOUSE")) : QString();
        if (caption.trimmed().isEmpty())
            caption = QStringLiteral("User%1").arg(n);
        mnusb[n]->setText(caption);
        mnusb[n]->setData(QString::number(n));
        personBox->addItem(caption);
        lbltmhd->addItem(caption);
    }
    // Emptying the boxes lost their selection. Box positions count from 0 and persons from 1, so
    // person 2 is index 1; a value other than 1 or 2 leaves the choice to the caller.
    if (CurrentPerson >= 1 && CurrentPerson <= 2) {
        Label11->setText(mnusb[CurrentPerson]->text());
        personBox->setCurrentIndex(CurrentPerson - 1);
        lbltmhd->setCurrentIndex(CurrentPerson - 1);
    }
}

// Rebuilds the tabs from m_terms so that tab i, m_terms[i] and TermIds[i] are one term. List1 gets
// the same titles but is sorted afterwards, so its rows do not serve as indexes into TermIds.
void frmtble::FillTermTabs()
{
    SSTab1->clear();
    List1->clear();
    TermIds.fill(0);
    int defaultTab = -1;
    for (int i = 0; i < m_terms.size(); ++i) {
        const QString title = db::fieldText(m_terms[i], QStringLiteral("PTITLE"));
        SSTab1->addTab(title);
        SSTab1->setCurrentIndex(i);
        List1->addItem(title);
        TermIds[i] = m_terms[i].value(QStringLiteral("ID")).toLongLong();
        const bool isDefault = m_terms[i].value(QStringLiteral("dftm")).toInt() == 1;
        if (i < mnudef.size())
            mnudef[i]->setChecked(isDefault);
        if (isDefault)
            defaultTab = i;
    }
    List1->sortItems();
    if (m_terms.isEmpty()) {
        // Without terms there is still one tab, with id 0; reloadPeriods then asks for PRID=0.
        SSTab1->addTab(QStringLiteral("Undifined"));
        SSTab1->setCurrentIndex(0);
        TermIds[0] = 0;
    } else if (defaultTab > 0) {
        SSTab1->setCurrentIndex(defaultTab);
    }
    SSTab1->setTabsPerRow(qMin(SSTab1->count(), 10));
}

void frmtble::SSTab1_Click()
{
    LoadTermPeriods();
}

// Reads the current tab's term in order of start time, passes the records to the grid and then
// fills the period list. That order is what ties grid row r to record r - 1, so the sorting must
// not be changed on one side alone.
void frmtble::reloadPeriods()
{
    Data2->setRecordSource(QStringLiteral("select * from OVS_TIMETABLE where PRID=%1 order by STIME")
                               .arg(TermIds.value(qMax(0, SSTab1->currentIndex()))));
    Data2->refresh();
    QList<QSqlRecord> periods;
    for (int i = 0; i < Data2->recordCount(); ++i) {
        Data2->moveTo(i);
        periods << Data2->record();
    }
    Data2->moveFirst();
    VSFlexGrid1->loadPeriods(periods);
    loadPeriodList();
}

// Loading comes first, since PaintWeekGrid goes by the grid's period count to decide whether there
// is a cell to show.
void frmtble::LoadTermPeriods()
{
    reloadPeriods();
    PaintWeekGrid();
}

void frmtble::PaintWeekGrid()
{
    VSFlexGrid1->paintGrid();
    // A term without periods has no cell to describe, so the editor and the heading are emptied;
    // otherwise they would keep the cell of the term shown before.
    if (VSFlexGrid1->periodCount() == 0) {
        for (QComboBox *box : {DBCsub, DBCteach}) {
            box->setEditText(QString());
            box->setProperty("tag", QString());
        }
        lblhdng->clear();
        lblhdng2->clear();
        lblvhdng->clear();
        showWith(QString());
        return;
    }
    VSFlexGrid1->setRow(1);
    VSFlexGrid1->setCol(timetable::TimetableGrid::kFirstDay);
    // Called directly because the position may be the same as before while the term, and so the
    // content, is another.
    ShowCurrentCell();
}

void frmtble::ShowDetailsView()
{
    // SimpleView is set before ShowColourFrame, which reads it.
    SimpleView = false;
    SSActiveToolBars1->setToolEnabled(QStringLiteral("ID_Details"), true);
    SSActiveToolBars1->setToolEnabled(QStringLiteral("ID_Simple"), false);
    ShowColourFrame();
    PaintActivityList();
    ViewMode = 2;
}

void frmtble::ShowSimpleView()
{
    SimpleView = true;
    SSActiveToolBars1->setToolEnabled(QStringLiteral("ID_Simple"), true);
    SSActiveToolBars1->setToolEnabled(QStringLiteral("ID_Details"), false);
    ShowColourFrame();
    PaintActivityList();
    ViewMode = 1;
}

void frmtble::ShowColourFrame()
{
    Frame1->setVisible(!SimpleView);
}

void frmtble::ShowColourApplyFrame()
{
    Frame7->setVisible(!SimpleView);
    // isHidden() is asked, not isVisible(): a frame shown inside a window that is not yet open is
    // not visible, but it is not hidden either. Raising it puts it above the other widgets of the
    // grid area.
    if (!Frame7->isHidden())
        Frame7->raise();
}

void frmtble::SSTab1_DblClick()
{
    OpenRenameFrame();
}

void frmtble::Label11_Click()
{
    // A tag of 1 leads to person 2, any other to person 1. The box then follows Label11's caption,
    // so the person has to be chosen first.
    ChoosePerson(Label11->property("tag").toString() == QLatin1String("1") ? 2 : 1);
    personBox->setCurrentText(Label11->text());
}

void frmtble::CmdHelp_Click()
{
    const QString tip = ui::helpTipText(m_db, QStringLiteral("SCH0022"));
    if (!tip.isEmpty())
        CmdHelp->setToolTip(tip);
}

void frmtble::setPersonBoxLocked(bool locked)
{
    personBox->setEnabled(!locked);
}

// Tabs, grid and person box are locked together, so the user cannot move to another cell, term or
// person under an open edit. Each lock needs its unlock.
void frmtble::setEditingLocked(bool locked)
{
    SSTab1->setEnabled(!locked);
    VSFlexGrid1->setEnabled(!locked);
    setPersonBoxLocked(locked);
}

void frmtble::showMessage(const QString &text, int icon, const QString &title) const
{
    platform::services().prompts().inform(text, title, platform::Prompts::Icon(icon));
}

// A user database that cannot be written takes no edit: the user is told why, and what
// was typed stays where it is.
bool frmtble::canWrite() const
{
    return !refusedUnwritable();
}

// Answers true after telling the user why, so asking it, or canWrite, shows a message whenever
// writing is refused; one call per edit is enough. A database that could not be opened counts as
// unwritable.
bool frmtble::refusedUnwritable() const
{
    if (m_db && !m_db->isReadOnly())
        return false;
    showMessage(db::writeRefusal(m_db) + QStringLiteral("\n\nNothing can be added or changed until this is put right."),
                int(platform::Prompts::Icon::Exclamation), MessageTitle);
    return true;
}

// Joins what failed with the reason from the write. keptTyping belongs to callers that leave the
// fields as they are, as it promises the user another try.
void frmtble::reportNotWritten(const QString &what, const db::Written &why, bool keptTyping) const
{
    QString text = what + QStringLiteral("\n\n") + why.message();
    if (keptTyping)
        text += QStringLiteral("\n\nWhat you typed is kept: save again, or cancel.");
    showMessage(text, int(platform::Prompts::Icon::Exclamation), MessageTitle);
}

// Sees the events of the window's controls first; returning true keeps an event from the control.
// Left presses and releases on the grid are passed on after being noted here, so the grid still
// does its own work with them.
bool frmtble::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched->objectName() == QLatin1String("gridArea")) {
        const QRect area = static_cast<QWidget *>(watched)->rect();
        Picture1->setGeometry(area);
        for (QFrame *f : {Frame7, Frame8, Frame12}) {
            const QSize size = f->sizeHint();
            // A frame of 200 by 100 in an area of 800 by 600 has its corner at 399 - 100 = 299 and
            // 299 - 50 = 249, as QRect::center() rounds down.
            f->setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
        }
    }
    if (watched == VSFlexGrid1->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // The grid moves its current cell first; the press acts on that cell.
            const QModelIndex at = VSFlexGrid1->indexAt(mouse->position().toPoint());
            // A press on a fixed cell leaves the current cell as it is, and the right-button menu
            // then acts on that cell.
            if (at.isValid() && !VSFlexGrid1->isFixedCell(at.row(), at.column())) {
                VSFlexGrid1->setRow(at.row());
                VSFlexGrid1->setCol(at.column());
            }
            // Control alone still counts, as the drop is told whether it was held; with Shift or
            // Alt no drag starts.
            const bool plain = mouse->modifiers() == Qt::NoModifier || mouse->modifiers() == Qt::ControlModifier;
            if (mouse->button() == Qt::RightButton) {
                // Both colour commands are off for a cell with no text.
                const bool filled = !VSFlexGrid1->TextMatrix(VSFlexGrid1->Row(), VSFlexGrid1->Col()).trimmed().isEmpty();
                mnucfc->setEnabled(filled);
                mnubcl->setEnabled(filled);
                SSActiveToolBars1->popupMenu(QStringLiteral("MenuEdit"), mouse->globalPosition().toPoint());
                return true;
            }
            if (mouse->button() == Qt::LeftButton && plain)
                pickCellToDrag();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const bool plain = mouse->modifiers() == Qt::NoModifier || mouse->modifiers() == Qt::ControlModifier;
            if (mouse->button() == Qt::LeftButton && plain)
                dropDraggedCell(mouse->position().toPoint(), mouse->modifiers() == Qt::ControlModifier);
            // Any release ends the drag, also one with another button or modifier, so a cell
            // picked earlier cannot be dropped by a later click.
            m_drag.pending = false;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        if (auto *w = qobject_cast<QWidget *>(watched); w && handleKey(w, static_cast<QKeyEvent *>(event)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Takes the keys that work across the window and answers true when one is used up. Enter walks
// from activity to person and, in the auto fill, from From to duration to To. An editable combo
// box holds the focus for its line edit, so field is the box itself and can be compared with the
// members.
bool frmtble::handleKey(QWidget *field, QKeyEvent *key)
{
    // Esc closes the window; what is being typed has passed the guard on the way. Esc
    // in an open drop-down list closes that list only.
    if (key->key() == Qt::Key_Escape && field->window() == this) {
        close();
        return true;
    }
    if (key->key() == Qt::Key_F4) {
        // Qt opens a combo box's list on F4; taking the key here changes the view instead.
        if (ViewMode == 1)
            ShowDetailsView();
        else
            ShowSimpleView();
        return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && field == DBCsub) {
        DBCteach->setFocus();
        return true;
    }
    if (enter && field == Combo1) {
        txtdur->setFocus();
        return true;
    }
    if (enter && field == txtdur) {
        Combo2->setFocus();
        return true;
    }
    return false;
}

// Closing the window ends the whole process with code 0, so work that must be kept has to be
// written before close() is called. The Exit button and Esc both come here.
void frmtble::closeEvent(QCloseEvent *event)
{
    event->accept();
    platform::services().process().exitNow(0);
}

// accept() and reject() both pass through here; when mayLeave says no, the dialog stays open with
// no result set.
void frmtble::done(int result)
{
    if (ui::EntrySession::mayLeave(this))
        QDialog::done(result);
}

}  // namespace diary
