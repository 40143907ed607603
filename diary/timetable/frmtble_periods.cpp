// The setup panel: its time page with the period list, adding, editing and deleting
// periods, the auto fill, deleting all periods and clearing one cell.
#include "frmtble.h"

#include "TimetableRules.h"
#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "common/text/DateValues.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/EntrySession.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Twips.h"
#include "diary/module/Module1.h"
#include "diary/module/Module2.h"
#include "common/ui/Icons.h"
#include "common/ui/TextLimit.h"
#include "platform/Services.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

namespace diary {

namespace {

using Icon = platform::Prompts::Icon;
using timetable::Block;
using timetable::TimetableGrid;

// showMessage takes its icon as an int while askYesNo takes the enum itself, so the message icons
// are converted once here and the questions below keep using Icon directly.
constexpr int kInformation = int(Icon::Information);
constexpr int kWarning = int(Icon::Exclamation);
constexpr int kError = int(Icon::Critical);

// The period list's drop-down cells: the typed text is taken as well as a choice.
class ListDelegate : public QStyledItemDelegate {
public:
    // The entries come from a function rather than a list because the delegate is made while the
    // panel is built, before m_fromList or m_classTypes need be filled. createEditor calls it each
    // time a cell opens, so a list changed later shows up without a new delegate.
    ListDelegate(std::function<QStringList()> items, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_items(std::move(items))
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *box = new QComboBox(parent);
        ui::makeEditable(box);
        box->addItems(m_items());
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The list opens on the entry the cell holds.
        auto *box = static_cast<QComboBox *>(editor);
        const QString text = index.data(Qt::EditRole).toString();
        // findText gives -1 for a text that is not among the entries, and setting index -1 empties
        // the box. The edit text must therefore be set afterwards: a cell holding a time the list
        // lacks still opens with that time instead of a blank.
        box->setCurrentIndex(box->findText(text));
        box->setEditText(text);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // The text of the box is stored, not the chosen index, so a typed value passes through as
        // well. Nothing is checked here: periodListEdited, run on the grid's AfterEdit, parses the
        // times and puts the stored ones back when it cannot.
        model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
    }

private:
    std::function<QStringList()> m_items;
};

// The period list's mouse. A click on a cell of the current period opens its list, once
// the time for a double click has passed; a double click is the time page's Edit, which
// takes the list out of use and so must open no editor in it.
class PeriodListMouse : public QObject {
public:
    // The list is the parent, so the filter lives exactly as long as the list it watches and the
    // pointer to it needs no check. The edit callback runs directly from the double click event.
    PeriodListMouse(ui::FlexGrid *list, std::function<void()> edit)
        : QObject(list)
        , m_list(list)
        , m_edit(std::move(edit))
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // The state is tested again when the timer fires, since much can happen in the
            // interval. An Add or Edit may have taken the list out of use, or the keyboard may
            // have moved to another cell; in either case no editor may open.
            if (m_list->isEnabled() && m_list->currentIndex() == m_clicked)
                m_list->edit(m_clicked);
        });
        // Item views receive their mouse events on the viewport, so a filter on the list itself
        // would not see the clicks.
        list->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex at = m_list->indexAt(mouse->position().toPoint());
            // The filter runs before the view handles the press, so currentIndex is still the cell
            // that was current before this click. A first click on another cell therefore compares
            // unequal and only moves the selection; a second, separate click on the same cell
            // opens its list.
            m_pressedOnCurrent = mouse->button() == Qt::LeftButton && at.isValid() && at == m_list->currentIndex();
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex at = m_list->indexAt(mouse->position().toPoint());
            // The release must land on the cell that was pressed: dragging off it opens nothing.
            // Cells without the editable flag are left alone too.
            if (m_pressedOnCurrent && at == m_list->currentIndex() && at.flags().testFlag(Qt::ItemIsEditable)) {
                m_clicked = at;
                // Waiting for the system's double click interval keeps the two gestures apart: if
                // a second press follows in time it arrives as a double click, which stops the
                // timer before the editor opens.
                m_timer.start(QApplication::doubleClickInterval());
            }
            break;
        }
        case QEvent::MouseButtonDblClick:
            m_timer.stop();
            m_edit();
            // Returning true keeps the double click from the view, which could otherwise start its
            // own editing in the list that the callback has just taken out of use.
            return true;
        default:
            break;
        }
        // Presses and releases are only watched. They go on to the view, which still has to move
        // the current cell.
        return false;
    }

private:
    ui::FlexGrid *m_list;
    std::function<void()> m_edit;
    QTimer m_timer;
    QModelIndex m_clicked;
    // Set on each press and read on the release that follows, it carries the answer over the
    // moment when the view makes the pressed cell current and the two cases can no longer be told
    // apart.
    bool m_pressedOnCurrent = false;
};

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression.
template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The tool tip text is also the button's caption, so a button made here has both from one string.
QPushButton *button(QWidget *parent, const char *name, const QString &toolTip, const char *icon)
{
    auto *b = named(new QPushButton(toolTip, parent), name);
    // In a dialog, push buttons are auto-default and Enter in a text box could press one of them.
    // Turning that off keeps Enter in the time, activity and title boxes from starting an
    // unrelated action.
    b->setAutoDefault(false);
    b->setToolTip(toolTip);
    b->setIcon(ui::themeIcon(QString::fromLatin1(icon)));
    return b;
}

// A period's time as the lists show it.
QString shownTime(const QVariant &stored)
{
    const QDateTime t = text::readDateTime(stored);
    // A stored value that cannot be read as a date and time becomes an empty text, so the period
    // shows a blank cell rather than a false time.
    return t.isValid() ? TimeListText(t.time()) : QString();
}

}  // namespace

// Builds the panel with its three pages and leaves it hidden until mnumst_Click shows it. It has
// to run before buildEntries, which copies the pointers of these widgets into its entry setups.
// The Cancel buttons Command17, Command15 and cmdNameCancel get no connection here, because the
// entry sessions hold them and run their handlers as afterCancel.
void frmtble::buildSetupPanel(QWidget *parent)
{
    Picture1 = named(new QFrame(parent), "Picture1");
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Picture1->setAutoFillBackground(true);
    auto *panel = new QVBoxLayout(Picture1);
    auto *head = new QHBoxLayout;
    auto *caption = named(new QLabel(QStringLiteral("Setup - Weekly Time Table "), Picture1), "SetupCaption");
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    lbltmhd = named(new QComboBox(Picture1), "lbltmhd");
    lbltmhd->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    SSCommand3 = button(Picture1, "SSCommand3", QStringLiteral("Close"), "window-close");
    head->addWidget(caption);
    head->addWidget(lbltmhd);
    head->addStretch(1);
    head->addWidget(SSCommand3);
    panel->addLayout(head);
    SSActiveTabs1 = named(new QTabWidget(Picture1), "SSActiveTabs1");
    panel->addWidget(SSActiveTabs1, 1);

    // The time page.
    Frame3 = named(new QFrame, "Frame3");
    auto *time = new QGridLayout(Frame3);
    lblkid = named(new QLabel(Frame3), "lblkid");
    lblkid->setFont(bold);
    VSFlexGrid3 = named(new ui::FlexGrid(Frame3), "VSFlexGrid3");
    // One column more than a period has: column 0 is for the running number, and period column p
    // stands in list column p + 1. The same shift is used by loadPeriodList and by every lookup of
    // a fixed column number in this list.
    VSFlexGrid3->setCols(1 + timetable::kPeriodColumns);
    VSFlexGrid3->setRows(1);
    VSFlexGrid3->setFixedRows(1);
    VSFlexGrid3->setFixedCols(1);
    VSFlexGrid3->setFormatString(QStringLiteral("  |||Start Time|End Time|Type|Title|||||||"));
    VSFlexGrid3->setColWidth(0, 500);
    for (int c = 1; c < VSFlexGrid3->Cols(); ++c) {
        // Only columns 3 to 6, start, end, type and title, are visible. The hidden ones still
        // carry data: column 1 supplies the term id for Delete all and column 2 the period's ID
        // for editing, deleting and finding a row again after a reload.
        VSFlexGrid3->setColHidden(c, c < 3 || c > 6);
        VSFlexGrid3->setColKey(c, timetable::columnNameAt(c - 1));
        if (c >= 3 && c <= 6)
            VSFlexGrid3->setColWidth(c, 1250);
    }
    // These four keys replace the ones the loop has just set, so they must come after it.
    // ColourPeriodColumns finds its columns by exactly these names.
    VSFlexGrid3->setColKey(3, QStringLiteral("Stime"));
    VSFlexGrid3->setColKey(4, QStringLiteral("Etime"));
    VSFlexGrid3->setColKey(5, QStringLiteral("ClsType"));
    VSFlexGrid3->setColKey(6, QStringLiteral("ClTitle"));
    VSFlexGrid3->setEditable(ui::FlexGridData::flexEDKbdMouse);
    // The object needs no variable, as the list owns it. A double click goes through the same
    // handler as the Edit button, with the same checks.
    new PeriodListMouse(VSFlexGrid3, [this] { cmdtedit_Click(); });
    // Views do not take ownership of item delegates, so the list is given as parent. One delegate
    // serves both time columns; the title in column 6 has none and is typed in the grid's ordinary
    // editor.
    auto *times = new ListDelegate([this] { return m_fromList; }, VSFlexGrid3);
    VSFlexGrid3->setItemDelegateForColumn(3, times);
    VSFlexGrid3->setItemDelegateForColumn(4, times);
    VSFlexGrid3->setItemDelegateForColumn(5, new ListDelegate([this] { return m_classTypes; }, VSFlexGrid3));

    auto *boxes = new QHBoxLayout;
    txtftime = named(new QComboBox(Frame3), "txtftime");
    txtstime = named(new QComboBox(Frame3), "txtstime");
    for (QComboBox *box : {txtftime, txtstime}) {
        ui::makeEditable(box);
    }
    lbltmflg = named(new QLabel(Frame3), "lbltmflg");
    boxes->addWidget(new QLabel(QStringLiteral("From"), Frame3));
    boxes->addWidget(txtftime);
    boxes->addWidget(new QLabel(QStringLiteral("To"), Frame3));
    boxes->addWidget(txtstime);
    boxes->addWidget(lbltmflg);
    cmdtmsave = button(Frame3, "cmdtmsave", QStringLiteral("Save"), "document-save");
    Command17 = button(Frame3, "Command17", QStringLiteral("Cancel"), "dialog-cancel");
    boxes->addWidget(cmdtmsave);
    boxes->addWidget(Command17);
    // Save and Cancel belong to a running Add or Edit: cmdtadd_Click and cmdtedit_Click show them,
    // and the save and cancel handlers hide them again.
    cmdtmsave->hide();
    Command17->hide();

    // The page's buttons share one frame so that a single setEnabled takes them all out of use
    // while a period is typed. The auto fill's entry locks this same frame.
    Frame13 = named(new QFrame(Frame3), "Frame13");
    auto *buttons = new QVBoxLayout(Frame13);
    cmdtadd = button(Frame13, "cmdtadd", QStringLiteral("Add"), "list-add");
    cmdtedit = button(Frame13, "cmdtedit", QStringLiteral("Edit"), "document-edit");
    cmdtmdel = button(Frame13, "cmdtmdel", QStringLiteral("Delete"), "list-remove");
    Cmdautofill = button(Frame13, "Cmdautofill", QStringLiteral("Auto Fill"), "view-refresh");
    Command19 = button(Frame13, "Command19", QStringLiteral("Delete all"), "edit-delete");
    cmdccls = button(Frame13, "cmdccls", QStringLiteral("Close"), "window-close");
    for (QPushButton *b : {cmdtadd, cmdtedit, cmdtmdel, Cmdautofill, Command19, cmdccls})
        buttons->addWidget(b);
    buttons->addStretch(1);
    time->addWidget(lblkid, 0, 0);
    time->addWidget(VSFlexGrid3, 1, 0);
    time->addWidget(Frame13, 1, 1);
    time->addLayout(boxes, 2, 0, 1, 2);
    SSActiveTabs1->addTab(Frame3, QStringLiteral("Period"));

    // The activity page.
    Frame11 = named(new QFrame, "Frame11");
    auto *activity = new QGridLayout(Frame11);
    lblsbhd = named(new QLabel(Frame11), "lblsbhd");
    lblsbhd->setFont(bold);
    lblsbflg = named(new QLabel(Frame11), "lblsbflg");
    lblsbflg->hide();
    VSFlexGrid5 = named(new ui::FlexGrid(Frame11), "VSFlexGrid5");
    Frame4 = named(new QFrame(Frame11), "Frame4");
    auto *edit = new QHBoxLayout(Frame4);
    txtsub = named(new QLineEdit(Frame4), "txtsub");
    Command7 = button(Frame4, "Command7", QStringLiteral("Save"), "document-save");
    Command15 = button(Frame4, "Command15", QStringLiteral("Cancel"), "dialog-cancel");
    edit->addWidget(new QLabel(QStringLiteral("Activity"), Frame4));
    edit->addWidget(txtsub, 1);
    edit->addWidget(Command7);
    edit->addWidget(Command15);
    Command7->hide();
    Command15->hide();
    Frame4->setEnabled(false);
    auto *activityButtons = new QVBoxLayout;
    Command9 = button(Frame11, "Command9", QStringLiteral("Add"), "list-add");
    cmdedt = button(Frame11, "cmdedt", QStringLiteral("Edit"), "document-edit");
    Command2 = button(Frame11, "Command2", QStringLiteral("Delete"), "list-remove");
    for (QPushButton *b : {Command9, cmdedt, Command2})
        activityButtons->addWidget(b);
    activityButtons->addStretch(1);
    activity->addWidget(lblsbhd, 0, 0);
    activity->addWidget(VSFlexGrid5, 1, 0);
    activity->addLayout(activityButtons, 1, 1);
    activity->addWidget(Frame4, 2, 0, 1, 2);
    SSActiveTabs1->addTab(Frame11, QStringLiteral("Activity"));

    // The name page.
    auto *names = named(new QFrame, "SSActiveTabPanel3");
    auto *namePage = new QGridLayout(names);
    List1 = named(new QListWidget(names), "List1");
    Text1 = named(new QLineEdit(names), "Text1");
    Text1->setReadOnly(true);
    ui::setTypedLimit(Text1, TitleLimit);
    cmdNameEdit = button(names, "cmdNameEdit", QStringLiteral("Edit"), "document-edit");
    cmdNameSave = button(names, "cmdNameSave", QStringLiteral("Save"), "document-save");
    cmdNameCancel = button(names, "cmdNameCancel", QStringLiteral("Cancel"), "dialog-cancel");
    cmdNameSave->hide();
    cmdNameCancel->hide();
    namePage->addWidget(List1, 0, 0, 4, 1);
    namePage->addWidget(Text1, 0, 1, 1, 3);
    namePage->addWidget(cmdNameEdit, 1, 1);
    namePage->addWidget(cmdNameSave, 1, 2);
    namePage->addWidget(cmdNameCancel, 1, 3);
    SSActiveTabs1->addTab(names, QStringLiteral("List Name"));
    Picture1->hide();

    // The activated signal comes only from a choice by the user, so filling or setting the box in
    // code does not switch the person. The box counts from 0 and ChoosePerson is given a number
    // counted from 1: the first entry passes 1.
    connect(lbltmhd, &QComboBox::activated, this, [this](int index) { ChoosePerson(index + 1); });
    connect(SSCommand3, &QPushButton::clicked, this, &frmtble::ClosePeriodSetup);
    connect(cmdccls, &QPushButton::clicked, this, &frmtble::ClosePeriodSetup);
    connect(cmdtadd, &QPushButton::clicked, this, &frmtble::cmdtadd_Click);
    connect(cmdtedit, &QPushButton::clicked, this, &frmtble::cmdtedit_Click);
    connect(cmdtmdel, &QPushButton::clicked, this, &frmtble::cmdtmdel_Click);
    connect(Cmdautofill, &QPushButton::clicked, this, &frmtble::mnuatf_Click);
    // The term id is read from the first period's hidden column 1, so the list must have a row
    // besides its heading. With Rows() at 1 there is nothing to delete and the button does
    // nothing.
    connect(Command19, &QPushButton::clicked, this, [this] {
        if (VSFlexGrid3->Rows() > 1)
            DeleteTermPeriods(VSFlexGrid3->TextMatrix(1, 1).toLongLong());
    });
    connect(cmdtmsave, &QPushButton::clicked, this, &frmtble::cmdtmsave_Click);
    // The From and To boxes follow the current row, except while a new period is being typed, when
    // a row change would overwrite the typed times. Row 0 is the heading and has no times.
    connect(VSFlexGrid3, &ui::FlexGrid::RowColChange, this, [this] {
        if (lbltmflg->text() != QLatin1String("New") && VSFlexGrid3->Row() >= 1)
            showPeriodTimes(VSFlexGrid3->Row(), false);
    });
    connect(VSFlexGrid3, &ui::FlexGrid::AfterEdit, this, &frmtble::periodListEdited);
    connect(Command9, &QPushButton::clicked, this, &frmtble::Command9_Click);
    connect(cmdedt, &QPushButton::clicked, this, &frmtble::cmdedt_Click);
    connect(VSFlexGrid5, &QAbstractItemView::doubleClicked, this, &frmtble::cmdedt_Click);
    connect(Command7, &QPushButton::clicked, this, &frmtble::Command7_Click);
    connect(Command2, &QPushButton::clicked, this, &frmtble::Command2_Click);
    connect(List1, &QListWidget::itemClicked, this, &frmtble::List1_Click);
    connect(cmdNameEdit, &QPushButton::clicked, this, &frmtble::cmdNameEdit_Click);
    connect(cmdNameSave, &QPushButton::clicked, this, &frmtble::cmdNameSave_Click);
}

void frmtble::fillTimeLists()
{
    // The list is kept as well as shown, because the delegate of the time columns reads it
    // whenever a cell opens. addItems appends without clearing, so a second call would repeat the
    // entries in boxes not emptied before.
    m_fromList = LoadFromTimes();
    txtftime->addItems(m_fromList);
    Combo1->addItems(m_fromList);
    txtstime->addItems(LoadToTimes());
    Combo2->addItems(LoadToTimes());
}

// The period list shows the rows of the week grid: the same periods, one column on.
void frmtble::loadPeriodList()
{
    QList<QStringList> rows;
    for (int r = 1; r <= VSFlexGrid1->periodCount(); ++r) {
        QStringList texts{QString()};
        for (int p = 0; p < timetable::kPeriodColumns; ++p)
            texts << VSFlexGrid1->TextMatrix(r, TimetableGrid::gridColumn(p));
        // Only the two times are turned into list form; the other columns are copied as the week
        // grid holds them. The 1 added to each position skips the number column, whose text is
        // left empty for numberPeriodList to fill.
        texts[1 + timetable::kStartTime] = shownTime(texts[1 + timetable::kStartTime]);
        texts[1 + timetable::kEndTime] = shownTime(texts[1 + timetable::kEndTime]);
        rows << texts;
    }
    VSFlexGrid3->LoadRows(1, rows);
    // Numbers and colours are set cell by cell on the rows present, so both steps have to follow
    // the loading of the rows.
    numberPeriodList();
    ColourPeriodColumns();
}

void frmtble::numberPeriodList()
{
    int n = 0;
    for (int r = 1; r < VSFlexGrid3->Rows(); ++r) {
        // The type is read from the week grid at the same row number, so both grids must hold the
        // same periods in the same order. Breaks get no number and use none up: class, break,
        // class shows 1, blank, 2.
        const bool isBreak = timetable::isBreak(VSFlexGrid1->TextMatrix(r, TimetableGrid::gridColumn(timetable::kClassType)));
        VSFlexGrid3->setTextMatrix(r, 0, isBreak ? QString() : QString::number(++n));
    }
}

// The colours have red in the lowest byte, so 255 is pure red and 0xC0FFFF a pale yellow. Columns
// are looked up by key, and the heading row is skipped.
void frmtble::ColourPeriodColumns()
{
    const struct {
        const char *key;
        quint32 back;
        bool whiteText;
    } columns[] = {
        // The start times are read in white on their red.
        {"Stime", 255, true}, {"Etime", 0xC0FFFF, false}, {"ClsType", 0x8080FF, true}, {"ClTitle", 0xAAB3C6, true}};
    for (const auto &c : columns) {
        const int col = VSFlexGrid3->ColIndex(QString::fromLatin1(c.key));
        for (int r = 1; r < VSFlexGrid3->Rows(); ++r) {
            VSFlexGrid3->setCellBackColor(r, col, c.back);
            // The pale end time column keeps the grid's own text colour, since white would hardly
            // be readable on it.
            if (c.whiteText)
                VSFlexGrid3->setCellForeColor(r, col, 0xFFFFFF);
        }
    }
}

// From and To of the time page from a row of the period list, in 24-hour or list form.
void frmtble::showPeriodTimes(int listRow, bool twentyFour)
{
    for (auto [box, col] : {std::pair{txtftime, 3}, std::pair{txtstime, 4}}) {
        const auto time = ParseTimeText(VSFlexGrid3->TextMatrix(listRow, col));
        // A cell that does not parse empties its box. A half past one in the afternoon becomes
        // 13:30 in the 24-hour form; otherwise TimeListText writes it as the drop-down lists do.
        box->setEditText(!time ? QString() : twentyFour ? time->toString(QStringLiteral("HH:mm")) : TimeListText(*time));
    }
}

// Indexes 3 and 4 both open the setup panel and index 5 starts the auto fill without it.
// ShowColourFrame runs for whatever index is given.
void frmtble::mnumst_Click(int index)
{
    if (index == 3 || index == 4) {
        // The flag has to be set before restoreSetupLocks, which returns at once while it is false
        // and would leave the week grid open to clicks.
        m_setupOpen = true;
        restoreSetupLocks();
        Picture1->show();
        Picture1->raise();
        numberPeriodList();
        lblkid->setText(QStringLiteral("Time"));
        lbltmflg->clear();
        if (VSFlexGrid3->Row() >= 1) {
            showPeriodTimes(VSFlexGrid3->Row(), true);
        } else {
            // With no period to show, From takes the first time of the list, or an empty text when
            // the list itself is empty, and To stays blank.
            txtftime->setEditText(m_fromList.value(0));
            txtstime->setEditText(QString());
        }
        // Until Add or Edit is chosen the boxes only display the current period, so they are out
        // of use while the list is in use.
        txtftime->setEnabled(false);
        txtstime->setEnabled(false);
        VSFlexGrid3->setEnabled(true);

        loadActivityList();
        lblsbhd->setText(QStringLiteral("Activity"));
        lblsbflg->clear();
        txtsub->setText(VSFlexGrid5->Row() >= 1 ? VSFlexGrid5->TextMatrix(VSFlexGrid5->Row(), 1) : QString());
        PaintActivityList();
    }
    if (index == 5)
        mnuatf_Click();
    ShowColourFrame();
}

// While the setup panel is open the week grid takes no clicks and the person stays.
void frmtble::restoreSetupLocks()
{
    // Handlers that reload the periods call this afterwards to put the locks back. The auto fill
    // can also be started with the panel closed, and then this does nothing and the week grid
    // stays usable.
    if (!m_setupOpen)
        return;
    VSFlexGrid1->setEnabled(false);
    setPersonBoxLocked(true);
}

void frmtble::ClosePeriodSetup()
{
    // Its close button, the page's and the toolbar's Exit: what is being typed in the
    // setup is asked about first.
    if (!ui::EntrySession::mayLeave(this))
        return;
    // Reached only when nothing is being typed or the question about it was settled. Clearing the
    // flag matters as much as hiding the panel: while it is set, later reloads would lock the week
    // grid again.
    Picture1->hide();
    m_setupOpen = false;
    setEditingLocked(false);
}

// Runs as the defaults step of a new period's entry, passed on by cmdtadd_Click. It starts from
// the end time of the last row in the week grid; lastEnd stays empty when there is no period or
// its end cannot be read, and NewPeriodLists receives that as well.
void frmtble::fillNewPeriodLists()
{
    std::optional<QTime> lastEnd;
    if (VSFlexGrid1->periodCount() > 0) {
        const QDateTime end = text::readDateTime(
            VSFlexGrid1->TextMatrix(VSFlexGrid1->periodCount(), TimetableGrid::gridColumn(timetable::kEndTime)));
        if (end.isValid())
            lastEnd = end.time();
    }
    const NewPeriodTimes lists = NewPeriodLists(lastEnd);
    txtftime->clear();
    txtstime->clear();
    txtftime->addItems(lists.from);
    txtstime->addItems(lists.to);
    if (!lastEnd) {
        Combo1->addItems(lists.from);
        Combo2->addItems(lists.to);
    }
    // Adding items to an empty combo box selects the first one and shows its text. Emptying the
    // edit text last lets the new period begin with both boxes blank and the choices still in
    // their lists.
    txtftime->setEditText(QString());
    txtstime->setEditText(QString());
}

// Periods belong to a timetable: a person without one has none to hold them.
bool frmtble::termChosen() const
{
    if (!canWrite())
        return false;
    // value() gives 0 for a position it does not hold, so having no tab at all counts the same as
    // a tab without a timetable.
    if (TermIds.value(SSTab1->currentIndex()) != 0)
        return true;
    showMessage(QStringLiteral("Choose a timetable first: %1 has no timetable to hold periods.").arg(Label11->text()),
                kInformation, MessageTitle);
    return false;
}

void frmtble::cmdtadd_Click()
{
    if (!termChosen())
        return;
    // The limit is tested before anything is locked, so a refused Add leaves the page as it was.
    if (Data2->recordCount() >= MaxPeriods) {
        showMessage(QStringLiteral("Can't Create More Periods"), kInformation, MessageTitle);
        return;
    }
    Frame13->setEnabled(false);
    VSFlexGrid3->setEnabled(false);
    // This label is also the mode of the page: cmdtmsave_Click chooses between insert and update
    // by it, and the row change handler leaves the boxes alone while it reads New. Its text must
    // match those comparisons exactly.
    lbltmflg->setText(QStringLiteral("New"));
    txtftime->setEnabled(true);
    txtstime->setEnabled(true);
    beginEntry(m_periodEntry, true, QStringLiteral("The new period has not been saved.\n\nSave it?"),
               [this] { fillNewPeriodLists(); });
    // A widget out of use cannot take the focus, so the boxes are enabled before this.
    txtftime->setFocus();
    cmdtmsave->show();
    Command17->show();
}

void frmtble::cmdtedit_Click()
{
    if (Data2->recordCount() == 0 || VSFlexGrid3->Row() < 1 || refusedUnwritable())
        return;
    VSFlexGrid3->setEnabled(false);
    Frame13->setEnabled(false);
    lbltmflg->setText(QStringLiteral("Edit"));
    txtftime->setEnabled(true);
    txtstime->setEnabled(true);
    // The period's ID is remembered rather than its row, so the save writes to this period
    // whatever row is current by then.
    m_editedPeriod = VSFlexGrid3->TextMatrix(VSFlexGrid3->Row(), 2).toLongLong();
    showPeriodTimes(VSFlexGrid3->Row(), false);
    beginEntry(m_periodEntry, false, QStringLiteral("The changes to the period have not been saved.\n\nSave them?"));
    txtftime->setFocus();
    cmdtmsave->show();
    Command17->show();
}

// Checks the typed times, writes them and only then brings the page back to rest, so each early
// return leaves the entry open. Midnight needs care: for 11:00 PM to 12:00 AM the end is the
// smaller clock time, so once PeriodTimesValid has accepted it, it is stored one day on, which
// keeps it after the start.
void frmtble::cmdtmsave_Click()
{
    const QString mode = lbltmflg->text();
    // An empty mode means that no Add or Edit is running, so there is nothing to save.
    if (mode.isEmpty())
        return;
    // Text that is no time ("Break") is named and kept for the user to correct.
    const auto notATime = [this](QComboBox *box, const QString &name) {
        showMessage(QStringLiteral("'%1' is not a time: type one such as 08:00 AM or choose one from the list.")
                        .arg(name),
                    kWarning, MessageTitle);
        box->setFocus();
    };
    const auto from = ParseTimeText(txtftime->currentText());
    if (!from) {
        notATime(txtftime, QStringLiteral("From"));
        return;
    }
    const QString fromStored = text::storedTime(*from);
    if (mode == QLatin1String("New")) {
        for (int r = 1; r <= VSFlexGrid1->periodCount(); ++r) {
            // Both sides go through readDateTime, so two spellings of one time count as equal. The
            // check is for a new period only; an edited one would otherwise meet its own stored
            // start.
            if (text::readDateTime(VSFlexGrid1->TextMatrix(r, TimetableGrid::gridColumn(timetable::kStartTime)))
                == text::readDateTime(fromStored)) {
                showMessage(QStringLiteral("You already defined a period with same starting time"), kWarning,
                            MessageTitle);
                return;
            }
        }
    }
    const auto to = ParseTimeText(txtstime->currentText());
    if (!to) {
        notATime(txtstime, QStringLiteral("To"));
        return;
    }
    if (!PeriodTimesValid(*from, *to)) {
        showMessage(QStringLiteral(" The time is invalid."), kError, MessageTitle);
        txtstime->setFocus();
        return;
    }
    // A period that ends at midnight ends on the next day.
    const QString toStored = text::storedTime(*to, *to < *from ? 1 : 0);
    if (!canWrite())
        return;
    // For an edit this is already the right ID; for a new period it is replaced after the insert.
    // It serves at the end to make the saved period current in the reloaded list.
    qint64 saved = m_editedPeriod;
    const QSqlDatabase sql = m_db->sql();
    // The new period's id is read back inside its own write.
    const db::Written written = db::inOneTransaction(sql, [&] {
        if (mode == QLatin1String("New")) {
            // Only the timetable and the two times are stored. Type and title are filled in later
            // through the period list, unlike the auto fill, which gives its periods a type at
            // once.
            const db::Written added =
                db::execute(sql, QStringLiteral("insert into OVS_TIMETABLE (PRID, STIME, ETIME) values (?, ?, ?)"),
                            {TermIds.value(SSTab1->currentIndex()), fromStored, toStored});
            if (added)
                if (const auto row = db::firstRow(sql, QStringLiteral("select max(ID) from OVS_TIMETABLE")))
                    saved = row->value(0).toLongLong();
            return added;
        }
        const db::Written changed = db::execute(sql, QStringLiteral("update OVS_TIMETABLE set STIME=?, ETIME=? where ID=?"),
                                                {fromStored, toStored, m_editedPeriod});
        // An update that matches no row is not an error to the database. It is turned into a
        // refusal here, or a period deleted meanwhile would appear to have been saved.
        if (changed && changed.rows == 0)
            return db::Written::refused(QStringLiteral("The period is no longer in the file: another program deleted it."));
        return changed;
    });
    // The period stays in its add or edit, as typed.
    if (!written) {
        reportNotWritten(mode == QLatin1String("New") ? QStringLiteral("The new period was not saved.")
                                                      : QStringLiteral("The changes to the period were not saved."),
                         written, true);
        return;
    }
    // The entry ends only after the write succeeded, and before the reload, so the reload does not
    // run over an entry still open.
    m_periodEntry->end();
    LoadTermPeriods();
    restoreSetupLocks();

    Frame13->setEnabled(true);
    VSFlexGrid3->setEnabled(true);
    // The row is found by ID because the reload may have put the period at another place.
    for (int r = 1; r < VSFlexGrid3->Rows(); ++r)
        if (VSFlexGrid3->TextMatrix(r, 2).toLongLong() == saved)
            VSFlexGrid3->setRow(r);
    lbltmflg->clear();
    txtftime->setEnabled(false);
    txtstime->setEnabled(false);
    ColourPeriodColumns();
    cmdtmsave->hide();
    Command17->hide();
    // Making a row current can refill the boxes through the row change handler, so they are
    // emptied after that.
    txtftime->clear();
    txtstime->clear();
    PlayWaveFile(SoundFile(QStringLiteral("Save.wav")));
}

// Back to rest after the time page's Cancel.
void frmtble::Command17_Click()
{
    // The entry session calls this as afterCancel. It undoes what cmdtadd_Click and cmdtedit_Click
    // set up; the list must be enabled again before it can take the focus below.
    VSFlexGrid3->setEnabled(true);
    // The boxes show the current period as stored.
    if (VSFlexGrid3->Row() >= 1) {
        // The list already holds the times in list form, so its text is copied without parsing.
        // After a cancelled Add this brings back the period that was current before.
        txtftime->setEditText(VSFlexGrid3->TextMatrix(VSFlexGrid3->Row(), 3));
        txtstime->setEditText(VSFlexGrid3->TextMatrix(VSFlexGrid3->Row(), 4));
    } else {
        txtftime->setEditText(QString());
        txtstime->setEditText(QString());
    }
    lbltmflg->clear();
    txtftime->setEnabled(false);
    txtstime->setEnabled(false);
    Frame13->setEnabled(true);
    VSFlexGrid3->setFocus();
    ColourPeriodColumns();
    cmdtmsave->hide();
    Command17->hide();
    PlayWaveFile(SoundFile(QStringLiteral("Cancel.wav")));
}

void frmtble::cmdtmdel_Click()
{
    if (VSFlexGrid3->Row() < 1 || refusedUnwritable())
        return;
    if (!platform::services().prompts().askYesNo(QStringLiteral("Are you sure you want to delete this time"),
                                                  MessageTitle, Icon::Critical))
        return;
    // The number of deleted rows is not looked at: a period that is already gone gives the result
    // asked for, and the reload removes it from the list.
    if (const db::Written deleted = db::execute(m_db->sql(), QStringLiteral("delete from OVS_TIMETABLE where ID=?"),
                                                {VSFlexGrid3->TextMatrix(VSFlexGrid3->Row(), 2).toLongLong()});
        !deleted) {
        reportNotWritten(QStringLiteral("The period was not deleted."), deleted);
        return;
    }
    LoadTermPeriods();
    restoreSetupLocks();
}

// An edit in the period list is written to its period; a start later than the end is
// told, and kept.
void frmtble::periodListEdited(int row, int col)
{
    if (row < 1 || col < 3 || col > 6)
        return;
    // What the list shows goes back to what is stored where the file takes nothing.
    if (refusedUnwritable()) {
        loadPeriodList();
        return;
    }
    // The ID is taken before any reload, since it identifies the period afterwards while the row
    // number may not.
    const qint64 id = VSFlexGrid3->TextMatrix(row, 2).toLongLong();
    const QString text = VSFlexGrid3->TextMatrix(row, col);
    QVariant value = text;
    if (col == 3 || col == 4) {
        const auto time = ParseTimeText(text);
        if (!time) {
            // Not a time: said, and the period keeps its own.
            loadPeriodList();
            // The message below reads this cell after the reload, so it names the stored time that
            // stays and not the rejected text.
            VSFlexGrid3->setRow(row);
            VSFlexGrid3->setCol(col);
            showMessage(QStringLiteral("\"%1\" is not a time. The %2 stays %3: type a time such as 08:00 AM or "
                                       "choose one from the list.")
                            .arg(text.trimmed(), col == 3 ? QStringLiteral("start") : QStringLiteral("end"),
                                 VSFlexGrid3->TextMatrix(row, col)),
                        kWarning, MessageTitle);
            return;
        }
        value = text::storedTime(*time);
    }
    // The order matches list columns 3 to 6, so col - 3 picks the field: an edit in column 5
    // writes CLSTYPE. A column name cannot be bound as a parameter, so it comes from this fixed
    // list, while the typed value is bound.
    static const char *const columns[] = {"STIME", "ETIME", "CLSTYPE", "CLTITLE"};
    db::Written written = db::execute(
        m_db->sql(), QStringLiteral("update OVS_TIMETABLE set %1=? where ID=?").arg(QLatin1String(columns[col - 3])),
        {value, id});
    if (written && written.rows == 0)
        written = db::Written::refused(QStringLiteral("The period is no longer in the file: another program deleted it."));
    if (!written) {
        // The list shows the period as it is stored.
        loadPeriodList();
        VSFlexGrid3->setRow(row);
        VSFlexGrid3->setCol(col);
        reportNotWritten(QStringLiteral("The change to the period was not saved."), written);
        return;
    }
    // This comes after the write and only informs: a start of 10:00 with an end of 09:00 is
    // stored. Start and end are changed one at a time here, so a pair may be out of order until
    // the second is typed.
    const auto start = ParseTimeText(VSFlexGrid3->TextMatrix(row, 3));
    const auto end = ParseTimeText(VSFlexGrid3->TextMatrix(row, 4));
    if (start && end && *start > *end)
        showMessage(QStringLiteral("Time is invalid"), kError, MessageTitle);
    // A changed time or type also concerns the week grid, where numberPeriodList reads the type to
    // tell breaks. After that reload the edited period is made current again by its ID.
    if (col != 6) {
        LoadTermPeriods();
        restoreSetupLocks();
        for (int r = 1; r < VSFlexGrid3->Rows(); ++r)
            if (VSFlexGrid3->TextMatrix(r, 2).toLongLong() == id)
                VSFlexGrid3->setRow(r);
    }
}

void frmtble::DeleteTermPeriods(qint64 termId)
{
    // The first row is the heading, so fewer than 2 rows means that no period is shown and no
    // question is asked.
    if (VSFlexGrid1->Rows() < 2 || refusedUnwritable())
        return;
    if (!platform::services().prompts().askYesNo(
            QStringLiteral("Are you Sure !! This action will delete all periods in the current term"), MessageTitle,
            Icon::Critical))
        return;
    if (const db::Written deleted =
            db::execute(m_db->sql(), QStringLiteral("delete from OVS_TIMETABLE where PRID=?"), {termId});
        !deleted) {
        reportNotWritten(QStringLiteral("The periods were not deleted."), deleted);
        return;
    }
    LoadTermPeriods();
}

// Empties one day's cell and keeps the period with its times and other days. The toolbar answers
// an empty cell with a message; by the other way an empty cell is written empty without a
// question.
void frmtble::DeletePeriod(bool fromToolbar)
{
    const int row = VSFlexGrid1->Row();
    const int col = VSFlexGrid1->Col();
    if (fromToolbar && VSFlexGrid1->TextMatrix(row, col).trimmed().isEmpty()) {
        showMessage(QStringLiteral("Select a cell"), kInformation, QString());
        return;
    }
    if (row < 1 || !TimetableGrid::isDayColumn(col) || refusedUnwritable())
        return;
    // What the cell holds goes only after a question (No by default).
    if (const QString shown = VSFlexGrid1->TextMatrix(row, col).trimmed();
        !shown.isEmpty()
        && !platform::services().prompts().askYesNo(QStringLiteral("Delete \"%1\" from this period?").arg(shown),
                                                    MessageTitle, Icon::Question, 1))
        return;
    // Day columns start after column 7, so grid column 8 is day 1 and columnName gives that day's
    // five fields.
    const int day = col - 7;
    if (const db::Written cleared = db::execute(
            m_db->sql(),
            QStringLiteral("update OVS_TIMETABLE set %1='', %2='', %3='16777215', %4='16777215', %5=0 where ID=?")
                .arg(timetable::columnName(Block::Activity, day), timetable::columnName(Block::With, day),
                     timetable::columnName(Block::BackColour, day), timetable::columnName(Block::FontColour, day),
                     timetable::columnName(Block::Bold, day)),
            {VSFlexGrid1->periodId(row)});
        !cleared) {
        reportNotWritten(QStringLiteral("The cell was not emptied."), cleared);
        return;
    }
    // Only this cell is repainted, so no reload is needed and the current cell stays where it is.
    // 0xFFFFFF is the 16777215 stored as its back colour; the text colour shown is kept.
    VSFlexGrid1->showCell(row, col, QString(), {0xFFFFFF, VSFlexGrid1->shownLook(row, col).fore, false});
}

void frmtble::mnuatf_Click()
{
    if (!termChosen())
        return;
    if (Data2->recordCount() >= 10) {
        showMessage(QStringLiteral("Can't Add More Rows"), kInformation, MessageTitle);
        return;
    }
    Frame8->show();
    Frame8->raise();
    // Begun as an addition, with defaults that let the fill carry on where the timetable stops: if
    // the last period ends at 10:00, From starts at that time. An empty timetable leaves From
    // blank, and To is left for the user in both cases.
    beginEntry(m_autoFillEntry, true, QStringLiteral("The periods of the auto fill have not been saved.\n\nSave them?"),
               [this] {
                   const int last = VSFlexGrid1->periodCount();
                   Combo1->setEditText(last == 0 ? QString()
                                                 : shownTime(VSFlexGrid1->TextMatrix(
                                                       last, TimetableGrid::gridColumn(timetable::kEndTime))));
                   Combo2->setEditText(QString());
                   txtdur->setCurrentIndex(0);
               });
    mnusts->menuAction()->setVisible(false);
}

// Each check names its own problem, puts the focus in the box concerned and leaves the frame and
// its entry open. Nothing is written until all of them have passed.
void frmtble::cmdatfok_Click()
{
    const auto from = ParseTimeText(Combo1->currentText());
    if (!from) {
        showMessage(QStringLiteral("'From Time' is invalid."), kInformation, MessageTitle);
        Combo1->setFocus();
        return;
    }
    const auto to = ParseTimeText(Combo2->currentText());
    if (!to) {
        showMessage(QStringLiteral("'To Time' is invalid."), kInformation, MessageTitle);
        Combo2->setFocus();
        return;
    }
    const auto duration = ParseDuration(txtdur->currentText());
    if (!duration) {
        showMessage(QStringLiteral("Invalid Duration"), kInformation, MessageTitle);
        txtdur->setFocus();
        return;
    }
    // A fill that would write nothing, or periods of no length, is refused: the frame
    // stays open for another try.
    if (QTime(0, 0).secsTo(*duration) == 0) {
        showMessage(QStringLiteral("Invalid Duration"), kInformation, MessageTitle);
        txtdur->setFocus();
        return;
    }
    // Equal times are refused too, as they leave no room for a period.
    if (*from >= *to) {
        showMessage(QStringLiteral("'To Time' should be later than 'From Time'."), kInformation, MessageTitle);
        Combo2->setFocus();
        return;
    }
    const qint64 term = TermIds.value(SSTab1->currentIndex());
    // The count of existing periods and the limit go in together, so an empty result is answered
    // with the message about the row limit.
    const QList<AutoFillPeriod> periods = AutoFillPeriods(*from, *to, *duration, Data2->recordCount(), MaxPeriods);
    if (periods.isEmpty()) {
        showMessage(QStringLiteral("Can't Add More Rows"), kInformation, MessageTitle);
        return;
    }
    if (!canWrite())
        return;
    // Every period of the fill, or none.
    const QSqlDatabase sql = m_db->sql();
    const db::Written written = db::inOneTransaction(sql, [&] {
        db::Written added = db::Written::done();
        for (const AutoFillPeriod &p : periods) {
            added = db::execute(sql,
                                QStringLiteral("insert into OVS_TIMETABLE (STIME, PRID, ETIME, CLSTYPE) values (?, ?, ?, 'Class')"),
                                {text::storedDateTime(p.start), term, text::storedDateTime(p.end)});
            // The loop stops at the first failure, and returning that failure makes the
            // transaction drop the periods inserted before it.
            if (!added)
                break;
        }
        return added;
    });
    if (!written) {
        reportNotWritten(QStringLiteral("The periods could not be saved."), written, true);
        return;
    }
    // A fill that reached midnight finishes as the others do.
    m_autoFillEntry->end();
    // The frame closes only after a successful write; on failure it stays with the typed values
    // for another try. The locks are put back after the reload, in case the setup panel is open
    // beneath.
    Frame8->hide();
    LoadTermPeriods();
    restoreSetupLocks();
    PlayWaveFile(SoundFile(QStringLiteral("save.wav")));
}

// Back to rest after the auto fill's Cancel.
void frmtble::cmdatfqt_Click()
{
    // Starting the auto fill changed nothing but this frame and its entry, and the session has
    // already dealt with the entry, so hiding the frame is enough.
    Frame8->hide();
    PlayWaveFile(SoundFile(QStringLiteral("Cancel.wav")));
}

}  // namespace diary
