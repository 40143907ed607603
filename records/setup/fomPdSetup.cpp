// The setup window: its tabs, load order, simple and detailed views, keys, hints,
// help tips and closing.
#include "fomPdSetup.h"

#include "common/db/Recordset.h"
#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/EntrySession.h"
#include "common/ui/HelpTip.h"
#include "common/ui/Icons.h"
#include "common/ui/Twips.h"
#include "records/frame/MdiPd.h"
#include "records/frame/Module1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace records {

namespace {

// Creates a control owned by parent and gives it its object name. The tab pages are made with a
// null parent; addTab takes them over afterwards.
template <typename W>
W *make(QWidget *parent, const char *name)
{
    auto *w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// These buttons have no caption, so the icon and the tip are all that tells the user what they do.
QPushButton *button(QWidget *parent, const char *name, const char *icon, const char *tip)
{
    auto *b = make<QPushButton>(parent, name);
    b->setIcon(ui::themeIcon(QString::fromLatin1(icon)));
    b->setToolTip(QString::fromLatin1(tip));
    return b;
}

// A hint label of a tab: hidden until its button shows it.
QLabel *hint(QWidget *parent, const char *name, const char *caption)
{
    auto *l = make<QLabel>(parent, name);
    // A label without a buddy shows ampersands as they are, so the doubled "&&" of the captions
    // has to become a single one.
    l->setText(QString::fromUtf8(caption).replace(QStringLiteral("&&"), QStringLiteral("&")));
    l->setWordWrap(true);
    l->hide();
    return l;
}

ui::DataCombo *combo(QWidget *parent, const char *name)
{
    return make<ui::DataCombo>(parent, name);
}

}  // namespace

// The order of the calls matters. connectHandlers needs the controls that buildWindow creates, and
// Form_Load needs the entry sessions that connectHandlers creates, because it stores two of them
// in the word lists.
fomPdSetup::fomPdSetup(QWidget *parent)
    : QDialog(parent)
{
    buildWindow();
    records::titleControlMessages(this);
    connectHandlers();
    Form_Load();
    // F4 is the window's own key, whatever control has the focus.
    auto *f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    f4->setContext(Qt::WindowShortcut);
    connect(f4, &QShortcut::activated, this, &fomPdSetup::f4Pressed);
}

fomPdSetup::~fomPdSetup() = default;

// The source is tied to the database held at this moment, so it is called only after SetupDatabase
// is opened. The window owns the source and deletes it.
db::RecordSource *fomPdSetup::newDataSource(const QString &name)
{
    auto *data = new db::RecordSource(SetupDatabase, this);
    data->setObjectName(name);
    return data;
}

// Runs the query through the one shared source Datamst and fills the box from its first column.
// The values are bound to the query's placeholders in order. A box that is not a DataCombo is left
// unchanged.
void fomPdSetup::fillList(QWidget *box, const QString &sql, const QVariantList &values)
{
    Datamst->setRecordSource(sql, values);
    Datamst->refresh();
    if (auto *c = qobject_cast<ui::DataCombo *>(box)) {
        // A query that yields no columns gives an empty field name instead of asking for column 0.
        c->setRowSource(Datamst, Datamst->fieldCount() > 0 ? Datamst->fieldName(0) : QString());
        c->refill();
    }
}

// Counts the tabs from 1, while the tab control counts from 0: tab(1) is the page at index 0.
QWidget *fomPdSetup::tab(int index) const
{
    return SSActiveTabs1->widget(index - 1);
}

// Takes the same 1-based number as tab().
bool fomPdSetup::tabShown(int index) const
{
    return SSActiveTabs1->isTabVisible(index - 1);
}

// Creates the controls and their layout only; nothing is read or connected yet. The header row and
// the tab pages come first, since each of the tab builders called at the end puts its layout on an
// existing page.
void fomPdSetup::buildWindow()
{
    setObjectName(QStringLiteral("fomPdSetup"));
    setWindowTitle(QStringLiteral(" "));
    // With only the title hint given, the window asks for a title bar without close, minimise or
    // maximise buttons, so CmdExit is the visible way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Sizes are given in twips, 1440 to the inch, so the width of 13530 is about 9.4 inches.
    setFixedSize(ui::twipsSize(13530, 7980));
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(166, 174, 151));
    setPalette(back);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    // The child controls inherit this font unless they set their own, as Label5 and the three size
    // options do.
    setFont(f);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    Label5 = make<QLabel>(this, "Label5");
    Label5->setText(QStringLiteral("Setup Recordale"));
    QFont title(QStringLiteral("Bookman Old Style"));
    title.setPointSize(12);
    title.setBold(true);
    Label5->setFont(title);
    Label5->setAlignment(Qt::AlignCenter);
    QPalette maroon = Label5->palette();
    maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
    Label5->setPalette(maroon);
    Simple = button(this, "Simple", "go-down", "Go to Details");
    Detail = button(this, "Detail", "go-up", "Go to Simple");
    // Simple and Detail share one place in the header and take turns; setView shows the one that
    // leads to the other view.
    Detail->hide();
    CmdExit = button(this, "CmdExit", "application-exit", "Exit");
    top->addWidget(Simple);
    top->addWidget(Detail);
    top->addWidget(Label5, 1);
    top->addWidget(CmdExit);
    layout->addLayout(top);

    SSActiveTabs1 = make<QTabWidget>(this, "SSActiveTabs1");
    layout->addWidget(SSActiveTabs1, 1);
    SSActiveTabPanel7 = make<QWidget>(nullptr, "SSActiveTabPanel7");
    SSActiveTabPanel6 = make<QWidget>(nullptr, "SSActiveTabPanel6");
    SSActiveTabPanel1 = make<QWidget>(nullptr, "SSActiveTabPanel1");
    SSActiveTabPanel4 = make<QWidget>(nullptr, "SSActiveTabPanel4");
    SSActiveTabPanel2 = make<QWidget>(nullptr, "SSActiveTabPanel2");
    SSActiveTabPanel5 = make<QWidget>(nullptr, "SSActiveTabPanel5");
    SSActiveTabPanel3 = make<QWidget>(nullptr, "SSActiveTabPanel3");
    // The order of these calls fixes the index of each tab, from 0 for Default to 6 for Notes
    // Diary. The calls to setTabVisible below, setView and tabSelected use these numbers, so a tab
    // inserted in between shifts them all.
    SSActiveTabs1->addTab(SSActiveTabPanel7, QStringLiteral("Default"));
    SSActiveTabs1->addTab(SSActiveTabPanel6, QStringLiteral("Transfer to Scheduler"));
    SSActiveTabs1->addTab(SSActiveTabPanel1, QStringLiteral("Transfer to PM"));
    SSActiveTabs1->addTab(SSActiveTabPanel4, QStringLiteral("Exercise Planner"));
    SSActiveTabs1->addTab(SSActiveTabPanel2, QStringLiteral("Automobile"));
    SSActiveTabs1->addTab(SSActiveTabPanel5, QStringLiteral("Medical"));
    SSActiveTabs1->addTab(SSActiveTabPanel3, QStringLiteral("Notes Diary"));
    // The automobile and medical tabs are kept but not shown.
    SSActiveTabs1->setTabVisible(4, false);
    SSActiveTabs1->setTabVisible(5, false);

    // The two hidden tabs are built as well: Form_Load and connectHandlers use their controls,
    // which would otherwise be unset pointers.
    buildDefaultsTab();
    buildSchedulerTab();
    buildPursewellTab();
    buildExerciseTab();
    buildAutomobileTab();
    buildMedicalTab();
    buildNotesTab();
}

// The three size options exclude each other because they share the parent Frame1. The three
// document options on the right sit directly on the page and are put in a button group.
void fomPdSetup::buildDefaultsTab()
{
    auto *layout = new QHBoxLayout(SSActiveTabPanel7);
    Frame1 = make<QFrame>(SSActiveTabPanel7, "Frame1");
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto *font = new QVBoxLayout(Frame1);
    font->addWidget(new QLabel(QStringLiteral("Font Size for List"), Frame1));
    Opts = make<QRadioButton>(Frame1, "Opts");
    Optm = make<QRadioButton>(Frame1, "Optm");
    Optl = make<QRadioButton>(Frame1, "Optl");
    // Each option is drawn in the size it offers. Form_Load matches them to the stored sizes 8, 10
    // and 12, so 8.25 goes with 8 and 9.75 with 10.
    const struct {
        QRadioButton *option;
        const char *caption;
        double size;
    } sizes[] = {{Opts, "Small", 8.25}, {Optm, "Medium", 9.75}, {Optl, "Large", 12}};
    for (const auto &s : sizes) {
        s.option->setText(QString::fromLatin1(s.caption));
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPointSizeF(s.size);
        s.option->setFont(f);
        font->addWidget(s.option);
    }
    SSCommand5 = button(Frame1, "SSCommand5", "document-save", "Save");
    font->addWidget(SSCommand5, 0, Qt::AlignLeft);
    font->addStretch(1);
    layout->addWidget(Frame1);

    auto *storage = new QVBoxLayout;
    storage->addWidget(new QLabel(QStringLiteral("Important Documents"), SSActiveTabPanel7));
    storage->addWidget(new QLabel(QStringLiteral("In Add Mode"), SSActiveTabPanel7));
    // Form_Load checks one of these from the stored number: 0 links, 1 copies and 2 moves.
    auto *group = new QButtonGroup(SSActiveTabPanel7);
    OpCopy = make<QRadioButton>(SSActiveTabPanel7, "OpCopy");
    OpCopy->setText(QStringLiteral("Copy Documents to C:\\OVUserfiles"));
    OpMove = make<QRadioButton>(SSActiveTabPanel7, "OpMove");
    OpMove->setText(QStringLiteral("Move Documents to  C:\\OVUserfiles"));
    OpNone = make<QRadioButton>(SSActiveTabPanel7, "OpNone");
    OpNone->setText(QStringLiteral("Link Files"));
    for (QRadioButton *o : {OpCopy, OpMove, OpNone}) {
        group->addButton(o);
        storage->addWidget(o);
    }
    CmdCpyToOV = button(SSActiveTabPanel7, "CmdCpyToOV", "document-save", "Save");
    storage->addWidget(CmdCpyToOV, 0, Qt::AlignLeft);
    storage->addStretch(1);
    layout->addLayout(storage, 1);
}

// The grid's rows are filled later by loadSchedulerSettings, once at loading and again each time
// this tab is chosen.
void fomPdSetup::buildSchedulerTab()
{
    auto *layout = new QVBoxLayout(SSActiveTabPanel6);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Default Scheduler category"), SSActiveTabPanel6), 1);
    SSCommand1 = button(SSActiveTabPanel6, "SSCommand1", "help-about", "");
    head->addWidget(SSCommand1);
    layout->addLayout(head);
    Label26 = hint(SSActiveTabPanel6, "Label26",
                   "Select default Scheduler category to which expiry date of Dazoreri vidurus are to be copied.          ");
    layout->addWidget(Label26);
    VSFlexGrid2 = make<ui::DataGrid>(SSActiveTabPanel6, "VSFlexGrid2");
    VSFlexGrid2->setFixedCols(0);
    VSFlexGrid2->setSelectionMode(ui::DataGrid::flexSelectionByRow);
    // Only the starting state: the RowColChange handler sets this anew for each cell the user
    // moves to.
    VSFlexGrid2->setEditable(ui::DataGrid::flexEDKbdMouse);
    layout->addWidget(VSFlexGrid2, 1);
}

// Builds a table with one line per source of expenses. The controls are kept in four parallel
// lists, so index i stands for the same line in copyBoxes, userBoxes, accountBoxes and
// categoryBoxes.
void fomPdSetup::buildPursewellTab()
{
    auto *layout = new QVBoxLayout(SSActiveTabPanel1);
    layout->addWidget(new QLabel(QStringLiteral(" Autocopy amount under following category"), SSActiveTabPanel1));
    SSCommand7 = button(SSActiveTabPanel1, "SSCommand7", "document-edit", "Edit");
    layout->addWidget(SSCommand7, 0, Qt::AlignLeft);
    FramePM = make<QFrame>(SSActiveTabPanel1, "FramePM");
    FramePM->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(FramePM);
    const char *const heads[] = {"", "Enable copy to Pursewell", "User", "Default Account", "Default Category"};
    for (int c = 0; c < 5; ++c)
        grid->addWidget(new QLabel(QString::fromLatin1(heads[c]), FramePM), 0, c);
    // Each line gives the caption and the object names of its check box, user, account and
    // category. Its position is the index that accountList and categoryList receive, so reordering
    // the lines changes what those calls refer to.
    const char *const rows[][5] = {
        {"Doctor Visits", "Check4", "CmbUserDoc", "DBCombo14", "DBCombo6"},
        {"Auto Service", "Check5", "CmbUserSer", "DBCombo15", "DBCombo7"},
        {"Auto Mileage", "Check6", "CmbUserMile", "DBCombo16", "DBCombo8"},
        {"Life Insurance", "Check7", "CmbUserLife", "DBCombo17", "DBCombo9"},
        {"Subscription", "Check8", "CmbUserSubs", "CmbAcc", "DBCategory1"},
    };
    // Grid row 0 holds the headings, so line r goes to row r + 1. The five lines fill rows 1 to 5,
    // which is why the buttons below are in row 6 and the stretch in row 7.
    for (int r = 0; r < 5; ++r) {
        grid->addWidget(new QLabel(QString::fromLatin1(rows[r][0]), FramePM), r + 1, 0);
        copyBoxes << make<QCheckBox>(FramePM, rows[r][1]);
        auto *user = make<QComboBox>(FramePM, rows[r][2]);
        ui::makeEditable(user);
        userBoxes << user;
        accountBoxes << combo(FramePM, rows[r][3]);
        categoryBoxes << combo(FramePM, rows[r][4]);
        grid->addWidget(copyBoxes.last(), r + 1, 1, Qt::AlignCenter);
        grid->addWidget(userBoxes.last(), r + 1, 2);
        grid->addWidget(accountBoxes.last(), r + 1, 3);
        grid->addWidget(categoryBoxes.last(), r + 1, 4);
    }
    auto *buttons = new QHBoxLayout;
    SSCommand13 = button(FramePM, "SSCommand13", "document-save", "Save");
    SSCommand12 = button(FramePM, "SSCommand12", "dialog-cancel", "Cancel");
    SSCommands2 = button(FramePM, "SSCommands2", "help-browser", "");
    SSCommand13->hide();
    SSCommand12->hide();
    buttons->addWidget(SSCommand13);
    buttons->addWidget(SSCommand12);
    buttons->addStretch(1);
    buttons->addWidget(SSCommands2);
    grid->addLayout(buttons, 6, 0, 1, 5);
    grid->setRowStretch(7, 1);
    // A disabled frame disables everything in it. The Edit button SSCommand7 is placed outside, on
    // the page, and so stays usable.
    FramePM->setEnabled(false);
    layout->addWidget(FramePM, 1);
}

// The left side holds the fields of one task and the right side the grid of all tasks. Moving in
// the grid shows a task on the left, and double-clicking it starts an edit.
void fomPdSetup::buildExerciseTab()
{
    auto *layout = new QHBoxLayout(SSActiveTabPanel4);
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Setup -Exercise Planner"), SSActiveTabPanel4));
    Frame1E = make<QFrame>(SSActiveTabPanel4, "Frame1E");
    Frame1E->setFrameShape(QFrame::StyledPanel);
    auto *form = new QFormLayout(Frame1E);
    Combo2 = make<QComboBox>(Frame1E, "Combo2");
    ui::makeEditable(Combo2);
    Combo1 = make<QComboBox>(Frame1E, "Combo1");
    ui::makeEditable(Combo1);
    Label1E = new QLabel(QStringLiteral("Field Type"), Frame1E);
    form->addRow(QStringLiteral("Zuvi Name"), Combo2);
    form->addRow(Label1E, Combo1);
    // The field type is hidden together with its label but still holds a value, which Form_Load
    // sets.
    Combo1->hide();
    Label1E->hide();
    auto *options = new QButtonGroup(Frame1E);
    const char *const frequencies[] = {"Daily", "Weekly", "Alternative Days", "User Defined", "Three days"};
    for (int i = 0; i < 5; ++i) {
        // The Latin-1 text is a temporary that lasts until the end of this statement; make copies
        // the name into the control before then.
        auto *o = make<QRadioButton>(Frame1E, QStringLiteral("Option1_%1").arg(i).toLatin1().constData());
        o->setText(QString::fromLatin1(frequencies[i]));
        // The button's id equals its position in Option1, which is also the number that
        // Option1_Click gets.
        options->addButton(o, i);
        Option1 << o;
        form->addRow(o);
    }
    Combo3 = make<QComboBox>(Frame1E, "Combo3");
    ui::makeEditable(Combo3);
    LabelDay = new QLabel(QStringLiteral("Day"), Frame1E);
    form->addRow(LabelDay, Combo3);
    Frame2E = make<QFrame>(Frame1E, "Frame2E");
    auto *oddEven = new QHBoxLayout(Frame2E);
    Option2 = make<QRadioButton>(Frame2E, "Option2");
    Option2->setText(QStringLiteral("Odd"));
    Option3 = make<QRadioButton>(Frame2E, "Option3");
    Option3->setText(QStringLiteral("Even"));
    oddEven->addWidget(Option2);
    oddEven->addWidget(Option3);
    // Odd and Even have a frame of their own, as have MWF and TTS below. Each pair therefore
    // excludes only its partner, and one choice of each pair is made from the start.
    Option2->setChecked(true);
    form->addRow(Frame2E);
    Frame6 = make<QFrame>(Frame1E, "Frame6");
    auto *threeDays = new QHBoxLayout(Frame6);
    Option5 = make<QRadioButton>(Frame6, "Option5");
    Option5->setText(QStringLiteral("MWF"));
    Option4 = make<QRadioButton>(Frame6, "Option4");
    Option4->setText(QStringLiteral("TTS"));
    threeDays->addWidget(Option5);
    threeDays->addWidget(Option4);
    Option5->setChecked(true);
    form->addRow(Frame6);
    txttrgt = make<QLineEdit>(Frame1E, "txttrgt");
    // Three characters allow a target of up to 999.
    txttrgt->setMaxLength(3);
    LabelTarget = new QLabel(QStringLiteral("Target"), Frame1E);
    form->addRow(LabelTarget, txttrgt);
    lbltrg = make<QLabel>(Frame1E, "lbltrg");
    form->addRow(QStringLiteral("Total Days"), lbltrg);
    left->addWidget(Frame1E, 1);
    auto *buttons = new QHBoxLayout;
    cmdaddE = button(SSActiveTabPanel4, "cmdaddE", "list-add", "Add");
    CmdedtE = button(SSActiveTabPanel4, "CmdedtE", "document-edit", "Edit");
    cmddelE = button(SSActiveTabPanel4, "cmddelE", "edit-delete", "Delete");
    CmdSaveE = button(SSActiveTabPanel4, "CmdSaveE", "document-save", "Save");
    CancelE = button(SSActiveTabPanel4, "CancelE", "dialog-cancel", "Cancel");
    SSCommands1 = button(SSActiveTabPanel4, "SSCommands1", "help-browser", "");
    for (QPushButton *b : {cmdaddE, CmdedtE, cmddelE, CmdSaveE, CancelE, SSCommands1})
        buttons->addWidget(b);
    // Add, Edit and Delete are what can be done while viewing; Save and Cancel have no meaning
    // until a task is open.
    CmdSaveE->hide();
    CancelE->hide();
    left->addLayout(buttons);
    layout->addLayout(left, 1);
    FG1 = make<ui::DataGrid>(SSActiveTabPanel4, "FG1");
    FG1->setSelectionMode(ui::DataGrid::flexSelectionByRow);
    layout->addWidget(FG1, 1);
    // The grid and the buttons lie outside this frame, so tasks can be browsed and an edit started
    // while the fields are locked.
    Frame1E->setEnabled(false);
}

// Set up like the medical tab: stored defaults that are changed after Edit, here for the module
// picked in DBList1.
void fomPdSetup::buildAutomobileTab()
{
    auto *layout = new QHBoxLayout(SSActiveTabPanel2);
    auto *left = new QVBoxLayout;
    DBList1 = make<ui::DataList>(SSActiveTabPanel2, "DBList1");
    Command1 = button(SSActiveTabPanel2, "Command1", "document-edit", "Edit");
    SSCommand3 = button(SSActiveTabPanel2, "SSCommand3", "help-about", "");
    left->addWidget(DBList1, 1);
    left->addWidget(Command1, 0, Qt::AlignLeft);
    left->addWidget(SSCommand3, 0, Qt::AlignLeft);
    layout->addLayout(left);
    auto *right = new QVBoxLayout;
    Label28 = hint(SSActiveTabPanel2, "Label28",
                   "Select default Pursewell account &&  category to which Automobile amount to be copied          ");
    right->addWidget(Label28);
    Frame4 = make<QFrame>(SSActiveTabPanel2, "Frame4");
    auto *form = new QFormLayout(Frame4);
    DBCacc = combo(Frame4, "DBCacc");
    dbccat = combo(Frame4, "dbccat");
    DBcsubcat = combo(Frame4, "DBcsubcat");
    Check3 = make<QCheckBox>(Frame4, "Check3");
    Check3->setText(QStringLiteral("Copy to Pursewell"));
    // Locked from the start like Save and Cancel below; the frame itself is left enabled.
    Check3->setEnabled(false);
    auto *category = new QHBoxLayout;
    category->addWidget(dbccat);
    category->addWidget(DBcsubcat);
    form->addRow(QStringLiteral("Default Account"), DBCacc);
    form->addRow(QStringLiteral("Default  Category"), category);
    form->addRow(Check3);
    right->addWidget(Frame4);
    auto *buttons = new QHBoxLayout;
    Command3 = button(SSActiveTabPanel2, "Command3", "document-save", "Save");
    cmdcancel = button(SSActiveTabPanel2, "cmdcancel", "dialog-cancel", "Cancel");
    Command3->setEnabled(false);
    cmdcancel->setEnabled(false);
    buttons->addWidget(Command3);
    buttons->addWidget(cmdcancel);
    buttons->addStretch(1);
    right->addLayout(buttons);
    right->addStretch(1);
    layout->addLayout(right, 1);
}

// Holds two sets of defaults for a visit: an account with a pair of categories under Check2, and
// another pair of categories under Check1. In each pair the second box lists what belongs to the
// first.
void fomPdSetup::buildMedicalTab()
{
    auto *layout = new QVBoxLayout(SSActiveTabPanel5);
    auto *head = new QHBoxLayout;
    Cmdedit = button(SSActiveTabPanel5, "Cmdedit", "document-edit", "Edit");
    SSCommand2 = button(SSActiveTabPanel5, "SSCommand2", "help-about", "");
    head->addWidget(Cmdedit);
    head->addStretch(1);
    head->addWidget(SSCommand2);
    layout->addLayout(head);
    Label27 = hint(SSActiveTabPanel5, "Label27",
                   "Select default Pursewell account &&  category to which Doctor visit amount will be copied          ");
    layout->addWidget(Label27);
    SSFrame1 = make<QFrame>(SSActiveTabPanel5, "SSFrame1");
    auto *form = new QFormLayout(SSFrame1);
    Label14 = new QLabel(QStringLiteral("Default Account"), SSFrame1);
    Label14->setObjectName(QStringLiteral("Label14"));
    Label25 = new QLabel(QStringLiteral("Default  Category"), SSFrame1);
    Label25->setObjectName(QStringLiteral("Label25"));
    Label18 = new QLabel(QStringLiteral("Default  Category"), SSFrame1);
    Label18->setObjectName(QStringLiteral("Label18"));
    DBCombo3 = combo(SSFrame1, "DBCombo3");
    DBCombo1 = combo(SSFrame1, "DBCombo1");
    DBCombo2 = combo(SSFrame1, "DBCombo2");
    DBCombo4 = combo(SSFrame1, "DBCombo4");
    DBCombo5 = combo(SSFrame1, "DBCombo5");
    Check2 = make<QCheckBox>(SSFrame1, "Check2");
    Check2->setText(QStringLiteral("Update To Pursewell"));
    Check1 = make<QCheckBox>(SSFrame1, "Check1");
    Check1->setText(QStringLiteral("Update To Scheduler"));
    Check1->setEnabled(false);
    Check2->setEnabled(false);
    auto *pm = new QHBoxLayout;
    pm->addWidget(DBCombo1);
    pm->addWidget(DBCombo2);
    auto *sch = new QHBoxLayout;
    sch->addWidget(DBCombo4);
    sch->addWidget(DBCombo5);
    form->addRow(Label14, DBCombo3);
    form->addRow(Label25, pm);
    form->addRow(Check2);
    form->addRow(Label18, sch);
    form->addRow(Check1);
    Cmdsave = button(SSFrame1, "Cmdsave", "document-save", "Save");
    Cmdcn = button(SSFrame1, "Cmdcn", "dialog-cancel", "Cancel");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Cmdsave);
    buttons->addWidget(Cmdcn);
    buttons->addStretch(1);
    form->addRow(buttons);
    SSFrame1->setEnabled(false);
    // Save and Cancel are disabled in their own right as well as through the frame, so enabling
    // the frame alone does not enable them.
    Cmdsave->setEnabled(false);
    Cmdcn->setEnabled(false);
    layout->addWidget(SSFrame1, 1);
}

// The two word lists look alike, so one lambda builds a column for each and fills in the member
// pointers handed to it.
void fomPdSetup::buildNotesTab()
{
    auto *layout = new QHBoxLayout(SSActiveTabPanel3);
    // The text box and the list are references to the members and the buttons are pointers to
    // them, so the created controls end up in the class. The members hold no usable value before
    // their column is built.
    auto column = [this](const char *caption, QLineEdit *&text, const char *textName, ui::DataList *&list,
                         const char *listName, const QList<QPair<QPushButton **, const char *>> &buttons) {
        auto *v = new QVBoxLayout;
        v->addWidget(new QLabel(QString::fromLatin1(caption), SSActiveTabPanel3));
        text = make<QLineEdit>(SSActiveTabPanel3, textName);
        list = make<ui::DataList>(SSActiveTabPanel3, listName);
        v->addWidget(text);
        v->addWidget(list, 1);
        auto *row = new QHBoxLayout;
        const char *const icons[] = {"list-add", "document-edit", "edit-delete", "document-save", "dialog-cancel"};
        const char *const tips[] = {"Add", "Edit", "Delete", "Save", "Cancel"};
        // Icon and tip are taken by position, so the buttons must be given in the order add, edit,
        // delete, save, cancel, and there may be no more than five.
        for (int i = 0; i < buttons.size(); ++i) {
            *buttons[i].first = button(SSActiveTabPanel3, buttons[i].second, icons[i], tips[i]);
            row->addWidget(*buttons[i].first);
        }
        v->addLayout(row);
        return v;
    };
    layout->addLayout(column("Category", TxtCat, "TxtCat", DBList2, "DBList2",
                             {{&CmdAdd, "CmdAdd"}, {&Edit, "Edit"}, {&cmdDel, "cmdDel"}, {&Save, "Save"}, {&CmdCanc, "CmdCanc"}}));
    layout->addLayout(column("Document Keyword", TxtKey, "TxtKey", DBList3, "DBList3",
                             {{&CmdAdd1, "CmdAdd1"}, {&CmdEdit1, "CmdEdit1"}, {&CmdDelete1, "CmdDelete1"},
                              {&CmdSave1, "CmdSave1"}, {&CmdCancel1, "CmdCancel1"}}));
    // Viewing is the starting state, so both columns begin without their Save and Cancel. This has
    // to follow the two column calls that create the buttons.
    for (QPushButton *b : {Save, CmdCanc, CmdSave1, CmdCancel1})
        b->hide();
    SSCommand9 = button(SSActiveTabPanel3, "SSCommand9", "help-browser", "");
    layout->addWidget(SSCommand9, 0, Qt::AlignTop);
}

// Connects the controls and creates the entry sessions for the tabs that can be edited. It runs
// once, before any data is loaded, so the handlers that fire during loading have to cope with
// empty controls.
void fomPdSetup::connectHandlers()
{
    connect(Simple, &QPushButton::clicked, this, &fomPdSetup::Simple_Click);
    connect(Detail, &QPushButton::clicked, this, &fomPdSetup::Detail_Click);
    connect(CmdExit, &QPushButton::clicked, this, &fomPdSetup::CmdExit_Click);
    // Connected after the tabs were added, so the change of tab caused by adding the first page
    // does not reach tabSelected.
    connect(SSActiveTabs1, &QTabWidget::currentChanged, this, &fomPdSetup::tabSelected);
    const struct {
        QPushButton *button;
        QLabel *label;
    } hints[] = {{SSCommand1, Label26}, {SSCommand2, Label27}, {SSCommand3, Label28}};
    for (const auto &h : hints) {
        QLabel *label = h.label;
        // Each click turns the hint over. The label pointer is captured by value, because the loop
        // variable is gone by the time of a click.
        connect(h.button, &QPushButton::clicked, this, [label] { label->setVisible(label->isHidden()); });
    }
    // Takes over a database that was opened for a help tip. A null one is ignored, so a failed
    // opening does not cost the window the database it has.
    const auto keepDatabase = [this](const db::DatabasePtr &opened) {
        if (opened)
            SetupDatabase = opened;
    };
    ui::attachHelpTip(SSCommand9, QStringLiteral("PR0023"), keepDatabase);
    ui::attachHelpTip(SSCommands1, QStringLiteral("PR0024"), keepDatabase);
    ui::attachHelpTip(SSCommands2, QStringLiteral("PR0025"), keepDatabase);

    connect(VSFlexGrid2, &ui::DataGrid::Click, this, &fomPdSetup::VSFlexGrid2_Click);
    connect(VSFlexGrid2, &ui::DataGrid::RowColChange, this, [this] {
        // Column 1 is never editable, and no column is while the file cannot be written. The test
        // is made at each move, so it follows a change of the database.
        VSFlexGrid2->setEditable(VSFlexGrid2->Col() == 1 || !writable() ? ui::DataGrid::flexEDNone
                                                                         : ui::DataGrid::flexEDKbdMouse);
    });
    connect(VSFlexGrid2, &ui::DataGrid::AfterEdit, this, &fomPdSetup::VSFlexGrid2_AfterEdit);

    // The slots take no arguments, so the checked state that clicked carries is dropped.
    const struct {
        QPushButton *button;
        void (fomPdSetup::*slot)();
    } buttons[] = {
        {CmdAdd, &fomPdSetup::CmdAdd_Click},         {Edit, &fomPdSetup::Edit_Click},
        {Save, &fomPdSetup::Save_Click},             {cmdDel, &fomPdSetup::cmdDel_Click},
        {CmdAdd1, &fomPdSetup::CmdAdd1_Click},       {CmdEdit1, &fomPdSetup::CmdEdit1_Click},
        {CmdSave1, &fomPdSetup::CmdSave1_Click},     {CmdDelete1, &fomPdSetup::CmdDelete1_Click},
        {SSCommand7, &fomPdSetup::SSCommand7_Click}, {SSCommand13, &fomPdSetup::SSCommand13_Click},
        {Cmdedit, &fomPdSetup::Cmdedit_Click},       {Cmdsave, &fomPdSetup::Cmdsave_Click},
        {Command1, &fomPdSetup::Command1_Click},     {Command3, &fomPdSetup::Command3_Click},
        {SSCommand5, &fomPdSetup::SSCommand5_Click}, {CmdCpyToOV, &fomPdSetup::CmdCpyToOV_Click},
        {cmdaddE, &fomPdSetup::cmdaddE_Click},       {CmdedtE, &fomPdSetup::CmdedtE_Click},
        {CmdSaveE, &fomPdSetup::CmdSaveE_Click},     {cmddelE, &fomPdSetup::cmddelE_Click},
    };
    for (const auto &b : buttons)
        connect(b.button, &QPushButton::clicked, this, b.slot);

    // An entry of a tab: its controls, Save and Cancel, the steps of its Cancel and what
    // cannot act while it is open, asked about by the record it holds. The Cancel buttons
    // are the entries': they show what is stored again, then go back to viewing.
    const auto newEntry = [this](const QString &name, const QString &record, ui::EntrySession::Setup setup) {
        // The setup is passed by value, so the question can be added to this copy. For the record
        // "The category" it begins "The category you are adding or editing is not saved."
        setup.question = record + QStringLiteral(" you are adding or editing is not saved.\n\nSave it?");
        setup.title = records::MessageTitle;
        auto *entry = new ui::EntrySession(this, setup);
        // The name "category" gives the session the object name "categoryEntry".
        entry->setObjectName(name + QStringLiteral("Entry"));
        return entry;
    };
    ui::EntrySession::Setup category;
    category.entry = {TxtCat};
    category.saveButton = Save;
    category.cancelButton = CmdCanc;
    category.afterCancel = [this] { CmdCanc_Click(); };
    // These would start another entry or delete a word while one is being typed.
    category.locked = {CmdAdd, Edit, cmdDel};
    categoryEntry = newEntry(QStringLiteral("category"), QStringLiteral("The category"), category);
    ui::EntrySession::Setup keyword;
    keyword.entry = {TxtKey};
    keyword.saveButton = CmdSave1;
    keyword.cancelButton = CmdCancel1;
    keyword.afterCancel = [this] { CmdCancel1_Click(); };
    keyword.locked = {CmdAdd1, CmdEdit1, CmdDelete1};
    keywordEntry = newEntry(QStringLiteral("keyword"), QStringLiteral("The keyword"), keyword);
    ui::EntrySession::Setup exercise;
    // Naming the frame covers the fields inside it, so they need not be listed one by one.
    exercise.entry = {Frame1E};
    // The field type is no choice of the user's: a new task keeps the one shown.
    exercise.leftOut = {Combo1};
    exercise.saveButton = CmdSaveE;
    exercise.cancelButton = CancelE;
    exercise.afterCancel = [this] { CancelE_Click(); };
    exercise.locked = {cmdaddE, CmdedtE, cmddelE};
    exerciseEntry = newEntry(QStringLiteral("exercise"), QStringLiteral("The exercise task"), exercise);
    ui::EntrySession::Setup pocketMoney;
    pocketMoney.entry = {FramePM};
    pocketMoney.saveButton = SSCommand13;
    pocketMoney.cancelButton = SSCommand12;
    // A Cancel after rows were stored shows them as stored.
    pocketMoney.afterCancel = [this] {
        // The rows are put back first and the window's own Cancel step follows.
        showPocketMoneyRows();
        SSCommand12_Click();
    };
    pocketMoney.locked = {SSCommand7};
    pocketMoneyEntry = newEntry(QStringLiteral("pocketMoney"), QStringLiteral("The Pursewell defaults"), pocketMoney);
    ui::EntrySession::Setup automobile;
    automobile.entry = {Frame4};
    automobile.saveButton = Command3;
    automobile.cancelButton = cmdcancel;
    automobile.afterCancel = [this] { cmdcancel_Click(); };
    automobile.locked = {Command1};
    automobileEntry = newEntry(QStringLiteral("automobile"), QStringLiteral("The automobile defaults"), automobile);
    ui::EntrySession::Setup visit;
    visit.entry = {SSFrame1};
    visit.saveButton = Cmdsave;
    visit.cancelButton = Cmdcn;
    visit.afterCancel = [this] { Cmdcn_Click(); };
    visit.locked = {Cmdedit};
    visitEntry = newEntry(QStringLiteral("visit"), QStringLiteral("The visit defaults"), visit);
    // Clicking a word puts it in the text box, where Edit and Delete find it in view.
    connect(DBList2, &ui::DataList::Click, this, [this] { TxtCat->setText(DBList2->text()); });
    connect(DBList3, &ui::DataList::Click, this, [this] { TxtKey->setText(DBList3->text()); });
    connect(DBList1, &ui::DataList::Click, this, &fomPdSetup::DBList1_Click);
    // The five frequency options and the five Pursewell lines happen to share this loop. A sixth
    // of either needs a loop of its own, or the other list would be read past its end.
    for (int i = 0; i < 5; ++i) {
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        connect(accountBoxes[i], &ui::DataCombo::gotFocus, this, [this, i] { accountList(i); });
        connect(categoryBoxes[i], &ui::DataCombo::gotFocus, this, [this, i] { categoryList(i); });
    }
    connect(FG1, &ui::DataGrid::RowColChange, this, [this] {
        // While a task is added or edited, showing another row would overwrite what was typed.
        if (ExerciseMode.isEmpty())
            ShowExerciseTask();
    });
    connect(FG1, &ui::DataGrid::DblClick, this, &fomPdSetup::CmdedtE_Click);
    // clicked comes only from the user and not from setChecked, so code that sets these boxes has
    // to call the handler itself, as Form_Load does.
    connect(Check1, &QCheckBox::clicked, this, &fomPdSetup::Check1_Click);
    connect(Check2, &QCheckBox::clicked, this, &fomPdSetup::Check2_Click);
    connect(Check3, &QCheckBox::clicked, this, &fomPdSetup::Check3_Click);

    // The visit and automobile lists are read afresh when their box gets the focus.
    connect(DBCombo3, &ui::DataCombo::gotFocus, this, [this] {
        fillList(DBCombo3, QStringLiteral("select distinct ACCOUNT from OVPM_ACCOUNT order by ACCOUNT"));
    });
    connect(DBCombo1, &ui::DataCombo::gotFocus, this, [this] {
        fillList(DBCombo1, QStringLiteral("select distinct CATEGORY1 from OVPM_CHOICES2 order by CATEGORY1"));
    });
    // This list depends on the first category, so it is read when the box is entered, with
    // whatever DBCombo1 shows at that time bound to the query.
    connect(DBCombo2, &ui::DataCombo::gotFocus, this, [this] {
        fillList(DBCombo2, QStringLiteral("select distinct CATEGORY2 from OVPM_CHOICES2 where CATEGORY1=? order by CATEGORY2"),
                 {DBCombo1->currentText()});
    });
    connect(DBCombo4, &ui::DataCombo::gotFocus, this, [this] {
        fillList(DBCombo4, QStringLiteral("select distinct CATEG1 from OVS_CHOICES order by CATEG1"));
    });
    // Follows DBCombo4 in the same way, but takes its pairs from the schedule's choices in
    // OVS_CHOICES.
    connect(DBCombo5, &ui::DataCombo::gotFocus, this, [this] {
        fillList(DBCombo5, QStringLiteral("select distinct CATEG2 from OVS_CHOICES where CATEG1=? order by CATEG2"),
                 {DBCombo4->currentText()});
    });
    connect(DBCacc, &ui::DataCombo::gotFocus, this,
            [this] { fillList(DBCacc, QStringLiteral("select ACCOUNT from OVPM_ACCOUNT order by ACCOUNT")); });
    connect(dbccat, &ui::DataCombo::gotFocus, this, [this] {
        fillList(dbccat, QStringLiteral("select distinct CATEGORY1 from OVPM_CHOICES2 order by CATEGORY1"));
    });
    // Bound to the text of dbccat, so a category changed a moment ago already counts.
    connect(DBcsubcat, &ui::DataCombo::gotFocus, this, [this] {
        fillList(DBcsubcat, QStringLiteral("select distinct CATEGORY2 from OVPM_CHOICES2 where CATEGORY1=? order by CATEGORY2"),
                 {dbccat->currentText()});
    });
}

// Opens the database, creates the data sources on it, then fills one tab after another and ends in
// the simple view. SetupDatabase may be null when the opening failed, so each direct query here is
// guarded and falls back to a default.
void fomPdSetup::Form_Load()
{
    move(ui::twipsToPixels(1800), ui::twipsToPixels(1000));
    // A file that can be read but not written is shown; its changes are refused.
    SetupDatabase = db::openUserDatabaseOrReadOnly();
    // From here on the sources exist; fillList and tabSelected rely on Datamst and DataExer.
    DataPm = newDataSource(QStringLiteral("DataPm"));
    Datamst = newDataSource(QStringLiteral("Datamst"));
    Data14 = newDataSource(QStringLiteral("Data14"));
    Data4 = newDataSource(QStringLiteral("Data4"));
    Data5 = newDataSource(QStringLiteral("Data5"));
    DataExer = newDataSource(QStringLiteral("DataExer"));
    Data2 = newDataSource(QStringLiteral("Data2"));
    // The fields are given by position: mode, text box, list, source, buttons, table, column,
    // query and entry session. The sessions come from connectHandlers, which must have run, or
    // null pointers would be stored here.
    m_categories = {&CategoryMode, TxtCat, DBList2, Data4, Save, CmdCanc, QStringLiteral("OV_COMMON"), QStringLiteral("NOTESCAT"),
                    QStringLiteral("SELECT DISTINCT notescat FROM [ov_common] WHERE len(notescat) > 0 ORDER BY notescat"),
                    categoryEntry};
    m_keywords = {&KeywordMode, TxtKey, DBList3, Data5, CmdSave1, CmdCancel1, QStringLiteral("Pda_Keyword"),
                  QStringLiteral("Keyword"),
                  QStringLiteral("SELECT DISTINCT keyword FROM [pda_keyword] WHERE len(Keyword) > 0 ORDER BY keyword"),
                  keywordEntry};

    LoadVisitDefaults();
    // The module names are compared as spelled here, "Milage" included, so they have to match the
    // stored rows letter for letter.
    DataPm->setRecordSource(QStringLiteral("SELECT * FROM [pm_setup] WHERE module IN('Automobile Service','Automobile Milage')"));
    DataPm->refresh();
    DBList1->setRowSource(DataPm, QStringLiteral("MODULE"));
    DBList1->refill();
    // Setting a box from code does not send clicked, so the three handlers are run by hand to
    // bring the dependent controls in line with the boxes.
    Check2_Click();
    Check1_Click();
    Check3_Click();

    // Both lists are described by the same structure, so one loop fills them: query first, then
    // the column to show, then the refill.
    for (WordList *w : {&m_categories, &m_keywords}) {
        w->data->setRecordSource(w->query);
        w->data->refresh();
        w->list->setRowSource(w->data, w->field);
        w->list->refill();
    }

    if (SetupDatabase) {
        QSqlQuery users(SetupDatabase->sql());
        // UNION drops repeated names, so a person entered both as user and as spouse appears once.
        // A missing spouse comes as null and is left out below.
        if (users.exec(QStringLiteral("SELECT Name FROM [cnt_user] UNION  SELECT Spouse FROM [cnt_user]")))
            while (users.next())
                if (!users.value(0).isNull())
                    for (QComboBox *box : userBoxes)
                        box->addItem(users.value(0).toString());
        // Adding the first item to an empty box selects it; this takes the selection back, so that
        // no user seems chosen.
        for (QComboBox *box : userBoxes)
            box->setCurrentIndex(-1);
    }

    // The list font size: no row of this program reads as Medium, the size the lists use.
    const auto font = SetupDatabase ? db::firstRow(SetupDatabase->sql(),
                                                   QStringLiteral("select Font from OV_GRIDFONT where Proj='Recordale'"))
                                    : std::nullopt;
    // A row with a null Font gives -1, which matches none of the three sizes and leaves every
    // option unchecked. A stored 9 would do the same.
    const int size = font ? (font->value(0).isNull() ? -1 : font->value(0).toInt()) : 10;
    Opts->setChecked(size == 8);
    Optm->setChecked(size == 10);
    Optl->setChecked(size == 12);

    // The status texts belong to the main frame and outlast this window, so Form_Unload empties
    // them again.
    MdiPd &frame = MdiPd::instance();
    frame.setStatusText(QStringLiteral("Recordale Setup"));
    frame.setRecordText(QString());

    // Comes after the user boxes were filled and cleared; run earlier, any user it selects would
    // be wiped by that clearing.
    showPocketMoneyRows();

    const auto storage = SetupDatabase ? db::firstRow(SetupDatabase->sql(), QStringLiteral("select * from PDB_VISITSETUP"))
                                       : std::nullopt;
    // Without a row, or with a null in cpytoov, none of the three document options is checked.
    if (storage && !storage->value(QStringLiteral("cpytoov")).isNull()) {
        const int mode = storage->value(QStringLiteral("cpytoov")).toInt();
        OpNone->setChecked(mode == 0);
        OpCopy->setChecked(mode == 1);
        OpMove->setChecked(mode == 2);
    }

    // Needed here as well as in tabSelected, which runs only when the user changes to the tab.
    loadSchedulerSettings();

    DataExer->setRecordSource(QStringLiteral("select * from PDA_EXERCISE"));
    DataExer->refresh();
    FG1->setDataSource(DataExer);
    Combo3->addItems({QStringLiteral("Sunday"), QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                      QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                      QStringLiteral("Saturday")});
    Combo2->addItems({QStringLiteral("Walking"), QStringLiteral("Jogging"), QStringLiteral("Running"),
                      QStringLiteral("Sport"), QStringLiteral("Aerobics"), QStringLiteral("Gym"),
                      QStringLiteral("Tread Mill"), QStringLiteral("Bicycle"), QStringLiteral("Bench Press"),
                      QStringLiteral("Push Ups"), QStringLiteral("Bending"), QStringLiteral("Stretching"),
                      QStringLiteral("Yoga")});
    // As with the user boxes, this undoes the selection of the first item that addItems makes.
    Combo2->setCurrentIndex(-1);
    Combo3->setCurrentIndex(-1);
    // An empty mode means that no task is being added or edited, and it is what lets a move in the
    // grid show its task.
    ExerciseMode.clear();
    layoutTaskList();
    Combo1->addItems({QStringLiteral("Number"), QStringLiteral("Yes/No")});
    // This changes the text shown but not the current index, so the field type has to be read by
    // its text.
    Combo1->setEditText(QStringLiteral("Yes/No"));
    ColColor();

    // The view and its flag are set together, so the first F4 goes to the detailed view.
    setView(false);
    DetailViewFlag = false;
}

// The detailed view differs from the simple one by the Default tab and by which of the two header
// buttons is shown.
void fomPdSetup::setView(bool detailed)
{
    // Goes to Notes Diary before the Default tab may be hidden. Otherwise hiding the current tab
    // would leave the choice of the next one to the tab control.
    SSActiveTabs1->setCurrentIndex(6);
    Simple->setVisible(!detailed);
    Detail->setVisible(detailed);
    SSActiveTabs1->setTabVisible(0, detailed);
}

// The button is named after the view it is shown in, not the one it leads to: Simple opens the
// details.
void fomPdSetup::Simple_Click()
{
    setView(true);
}

// The counterpart: shown in the detailed view, it goes back to the simple one.
void fomPdSetup::Detail_Click()
{
    setView(false);
}

// close() reaches done() through QDialog's reject, so open entries are asked about on this way out
// too.
void fomPdSetup::CmdExit_Click()
{
    close();
}

void fomPdSetup::f4Pressed()
{
    // Set while the key is handed on below, so a nested call returns at once and the view is not
    // flipped twice by one key press.
    if (m_passingF4On)
        return;
    setView(!DetailViewFlag);
    DetailViewFlag = !DetailViewFlag;
    // The key then goes on to the control that has the focus (a drop-down list opens).
    QWidget *focus = QApplication::focusWidget();
    // The focus is looked up after the view has changed, since hiding a control can move it. The
    // key is sent only to a control inside this window; sent to the window itself it would have no
    // list to open.
    if (focus && focus != this && focus->window() == this) {
        m_passingF4On = true;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
        // sendEvent delivers before it returns, so the event can live on the stack and the flag
        // covers exactly this delivery.
        QApplication::sendEvent(focus, &press);
        m_passingF4On = false;
    }
}

// Tells the user why nothing can be changed and returns true, on which the caller has to stop.
// With a writable file it returns false and shows nothing.
bool fomPdSetup::refusedUnwritable()
{
    // Nothing chosen or typed could be kept: the user is told before, not after.
    if (writable())
        return false;
    // The reason comes from the database layer and the second sentence adds what it means for this
    // window.
    records::inform(db::writeRefusal(SetupDatabase) + QStringLiteral("\n\nThe setup cannot be changed until this is put right."),
                    records::MessageTitle, platform::Prompts::Icon::Exclamation);
    return true;
}

void fomPdSetup::reportNotStored(const QString &what, const QString &why) const
{
    // Both texts are put in by one call of arg, so a "%2" that happens to stand in the first is
    // not replaced.
    records::inform(QStringLiteral("%1\n\n%2").arg(what, why), records::MessageTitle,
                    platform::Prompts::Icon::Exclamation);
}

// Every way of closing the dialog ends here. Returning without calling QDialog::done keeps the
// window open, with the typed work still in it.
void fomPdSetup::done(int result)
{
    // Exit, Esc and the close box pass the open entries first: typed work is asked about.
    if (!ui::EntrySession::mayLeave(this))
        return;
    // Runs only once leaving is agreed. Done before the question, it would reset the frame while
    // the window might stay open.
    Form_Unload();
    QDialog::done(result);
}

// Gives the main frame back as it was: the texts set in Form_Load are emptied and the toolbar is
// enabled again.
void fomPdSetup::Form_Unload()
{
    MdiPd &frame = MdiPd::instance();
    frame.setStatusText(QString());
    frame.setRecordText(QString());
    frame.enableToolbar();
    frame.showFilterButton(false);
}

// Takes the tab control's 0-based index: 1 is Transfer to Scheduler and 3 is Exercise Planner.
// Both are read again on entry, so changes made elsewhere since loading show up; the other tabs
// keep what they hold.
void fomPdSetup::tabSelected(int qtIndex)
{
    if (qtIndex == 1) {
        loadSchedulerSettings();
    } else if (qtIndex == 3 && !exerciseEntry->isOpen()) {
        // Never under a task being added or edited, whose record is the current one.
        DataExer->setRecordSource(QStringLiteral("select * from PDA_EXERCISE"));
        DataExer->refresh();
    }
}

}  // namespace records
