/*
 * Runs a fixed-size dialog whose controls are built once, while its data is loaded and released
 * around each use. The first showEvent after a close calls Form_Load, which opens the database and
 * binds the notes to the grid; done() calls Form_Unload to let go of them. An application-wide
 * event filter and a timer run while the window is shown, and hideEvent stops both. Adding,
 * deleting and copying a note first pass refusedForDatabase and keepTypedNote, so a read-only file
 * or a refused edit stops them before a record is touched.
 */
#include "Form17.h"

#include "AnalogClock.h"
#include "deskRules.h"

#include "common/db/RecordSource.h"
#include "common/db/Recordset.h"
#include "common/schedule/ScheduleWriter.h"
#include "common/text/DateValues.h"
#include "common/ui/ColorButtonStyle.h"
#include "common/ui/DataGrid.h"
#include "common/ui/GradientPanel.h"
#include "common/ui/Icons.h"
#include "common/ui/OleColor.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace desk {

namespace {

// Sizes here and in the geometry calls are in twips and pass through the ui::twips helpers before
// Qt sees them.
constexpr int kHeight = 4395;
constexpr int kNarrowWidth = 8050;
constexpr int kWideWidth = 14700;
constexpr int kClockPanelLeft = 11580;

// The order of the fields matters: layoutGrid gives column 0 the date format and column 1 the text
// width.
const QString kNotesQuery = QStringLiteral("select jdte,fld1 from ov_desk  order by jdte");

QFont namedFont(const char *family, double points, bool bold, bool italic = false)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Clicking a button without a focus policy leaves the keyboard focus where it was, in a cell's
// editor for instance. Auto-default is turned off because a push button in a QDialog has it on
// otherwise, and Enter could then press the button.
QPushButton *pictureButton(QWidget *parent, const char *name, const QString &icon, const QString &tip, const QRect &at)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(ui::themeIcon(icon));
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setGeometry(at);
    return b;
}

}  // namespace

// Builds what lasts as long as the object and leaves the database to Form_Load. The controls are
// children of this window or of SSSplash1, so Qt deletes them with their parent.
Form17::Form17(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Form17"));
    setWindowTitle(QStringLiteral("Executive Desktop"));
    setFixedSize(ui::twipsSize(kNarrowWidth, kHeight));

    // The picture panel: a light board, with a darker field behind the clock.
    using Panel = ui::GradientPanel;
    const auto clockField = [](QPainter &p, const QRect &r) {
        const int left = ui::twipsToPixels(kClockPanelLeft);
        const QGradientStops field = {{0, QColor(40, 52, 84)}, {1, QColor(18, 24, 44)}};
        p.fillRect(QRect(left, 0, r.width() - left, r.height()), Panel::shade(field, Panel::Direction::Down, r));
    };
    SSSplash1 = new Panel({{0, QColor(214, 226, 242)}, {1, QColor(150, 172, 206)}}, Panel::Direction::Down, this,
                          clockField);
    SSSplash1->setObjectName(QStringLiteral("SSSplash1"));
    // The panel has the wide width from the start. Widening the window only uncovers what already
    // lies to the right: the calculator begins at 8100, just past the narrow 8050, so nothing is
    // laid out again.
    SSSplash1->setGeometry(ui::twipsRect(0, 0, kWideWidth, kHeight));

    LblDtop = new QLabel(SSSplash1);
    LblDtop->setObjectName(QStringLiteral("LblDtop"));
    LblDtop->setFont(namedFont("Comic Sans MS", 9.75, true, true));
    LblDtop->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192); background: transparent;"));
    LblDtop->setGeometry(ui::twipsRect(150, 90, 6600, 330));

    // These three put their controls on SSSplash1, so the panel must exist before they run.
    buildNotes();
    buildCalculator();
    buildClock();

    dxColorBtn1 = new QPushButton(QStringLiteral("X"), SSSplash1);
    dxColorBtn1->setObjectName(QStringLiteral("dxColorBtn1"));
    dxColorBtn1->setToolTip(QStringLiteral("Close"));
    dxColorBtn1->setStyleSheet(ui::colorButtonStyle(QColor(192, 0, 0), Qt::white));
    dxColorBtn1->setFocusPolicy(Qt::NoFocus);
    dxColorBtn1->setAutoDefault(false);
    dxColorBtn1->setGeometry(ui::twipsRect(7560, 60, 375, 330));
    connect(dxColorBtn1, &QPushButton::clicked, this, &QDialog::reject);

    // This button lies beyond the narrow width and shows only when the window is wide. The "X"
    // ends at 7560 + 375 = 7935, inside the narrow 8050, and is hidden on widening, so each width
    // offers one close button.
    SSCommand1 = pictureButton(SSSplash1, "SSCommand1", QStringLiteral("application-exit"), QStringLiteral("Exit"),
                               ui::twipsRect(14200, 60, 390, 330));
    connect(SSCommand1, &QPushButton::clicked, this, &QDialog::reject);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Four ticks a second move the clock on every new second without a busy loop.
    Timer1->setInterval(250);
    connect(Timer1, &QTimer::timeout, this, &Form17::Timer1_Timer);

    // Centred at the narrow size. Without a primary screen the position is left to the window
    // system.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

Form17::~Form17() = default;

// Builds the calendar, the grid, their buttons and the pop-up menu without any data; the records
// arrive in Form_Load.
void Form17::buildNotes()
{
    SSMonth1 = new QCalendarWidget(SSSplash1);
    SSMonth1->setObjectName(QStringLiteral("SSMonth1"));
    // The range also bounds the dates a new note can get, since dxColorBtn5_Click stores the
    // selected day.
    SSMonth1->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    SSMonth1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    SSMonth1->setGeometry(ui::twipsRect(150, 480, 3900, 3150));

    Label2 = new QLabel(QStringLiteral("Important Work "), SSSplash1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(namedFont("MS Sans Serif", 9.75, true));
    Label2->setStyleSheet(QStringLiteral("background: transparent;"));
    Label2->setGeometry(ui::twipsRect(4200, 480, 2400, 270));

    VSFlexGrid1 = new ui::DataGrid(SSSplash1);
    VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
    VSFlexGrid1->setFixedCols(0);
    // A narrow face, so that a whole date fits the date column.
    VSFlexGrid1->setFont(namedFont("Arial", 8.25, false));
    // Only a starting value: Form_Load sets it again according to whether the database can be
    // written.
    VSFlexGrid1->setEditable(ui::DataGrid::flexEDKbdMouse);
    VSFlexGrid1->setGeometry(ui::twipsRect(4200, 780, 3630, 2850));
    connect(VSFlexGrid1, &ui::DataGrid::MouseDown, this, [this](int button, int) { VSFlexGrid1_MouseDown(button); });

    dxColorBtn5 = new QPushButton(QStringLiteral("+"), SSSplash1);
    dxColorBtn5->setObjectName(QStringLiteral("dxColorBtn5"));
    dxColorBtn5->setToolTip(QStringLiteral("Add New"));
    dxColorBtn5->setStyleSheet(ui::colorButtonStyle(QColor(0, 160, 0), Qt::white));
    dxColorBtn5->setGeometry(ui::twipsRect(4200, 3720, 600, 390));
    dxColorBtn5->setAutoDefault(false);
    connect(dxColorBtn5, &QPushButton::clicked, this, &Form17::dxColorBtn5_Click);

    dxColorBtn6 = new QPushButton(QStringLiteral("-"), SSSplash1);
    dxColorBtn6->setObjectName(QStringLiteral("dxColorBtn6"));
    dxColorBtn6->setToolTip(QStringLiteral("Delete"));
    dxColorBtn6->setStyleSheet(ui::colorButtonStyle(QColor(200, 0, 0), Qt::white));
    dxColorBtn6->setGeometry(ui::twipsRect(4860, 3720, 600, 390));
    dxColorBtn6->setAutoDefault(false);
    connect(dxColorBtn6, &QPushButton::clicked, this, &Form17::dxColorBtn6_Click);

    SSCommand3 = pictureButton(SSSplash1, "SSCommand3", QStringLiteral("go-next"), QStringLiteral("Calculator and clock"),
                               ui::twipsRect(7380, 420, 450, 330));
    connect(SSCommand3, &QPushButton::clicked, this, &Form17::SSCommand3_Click);
    SSCommand4 = pictureButton(SSSplash1, "SSCommand4", QStringLiteral("go-previous"), QStringLiteral("Notes only"),
                               ui::twipsRect(7380, 3720, 450, 390));
    SSCommand4->hide();
    connect(SSCommand4, &QPushButton::clicked, this, &Form17::SSCommand4_Click);

    // The pop-up menu of the notes; its toolbar is never in view.
    Tbar = new ui::ToolBars(QStringLiteral("Tbar"), this);
    Tbar->beginBand(QStringLiteral("ToolBar1"));
    Tbar->addPopupTool(QStringLiteral("Pop"), QStringLiteral("Popup"));
    // The two ids are repeated elsewhere and must match: popupMenu is asked for "Pop", and
    // Tbar_ToolClick compares with "SavetoTask".
    Tbar->addMenuItem(QStringLiteral("Pop"), QStringLiteral("SavetoTask"), QStringLiteral("Save to Zuvi"));
    Tbar->hide();
    connect(Tbar, &ui::ToolBars::toolClick, this, &Form17::Tbar_ToolClick);
}

void Form17::buildClock()
{
    Label3 = new QLabel(SSSplash1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(namedFont("Century Gothic", 9.75, true));
    Label3->setStyleSheet(QStringLiteral("color: rgb(255, 255, 192); background: transparent;"));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setGeometry(ui::twipsRect(11640, 480, 2960, 300));

    AnalogClock1 = new AnalogClock(SSSplash1);
    AnalogClock1->setObjectName(QStringLiteral("AnalogClock1"));
    AnalogClock1->setBackColor(13021610);
    AnalogClock1->setGeometry(ui::twipsRect(11900, 850, 2500, 2500));

    // Made after the clock and placed within its rectangle, so Qt stacks it on top; the
    // transparent background lets the face show through.
    SSCommand2 = new QPushButton(QStringLiteral("Olvane"), SSSplash1);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    SSCommand2->setFocusPolicy(Qt::NoFocus);
    SSCommand2->setFlat(true);
    SSCommand2->setStyleSheet(QStringLiteral("QPushButton { color: rgb(20, 20, 60); font-weight: bold; "
                                             "background: transparent; border: none; }"));
    SSCommand2->setGeometry(ui::twipsRect(12700, 2500, 900, 300));
}

// A window hidden and shown again without passing through done() is still loaded and keeps its
// records. Installing the filter again does not double it, as Qt only moves a filter that is
// already there.
void Form17::showEvent(QShowEvent *event)
{
    if (!m_loaded)
        Form_Load();
    // The window sees every key before its controls, a grid cell being typed in too.
    qApp->installEventFilter(this);
    // Sets the clock at once, as the first tick comes only after 250 ms. It must follow Form_Load,
    // which reads the date flag used for the clock line.
    Timer1_Timer();
    Timer1->start();
    QDialog::showEvent(event);
}

void Form17::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    Timer1->stop();
    QDialog::hideEvent(event);
}

// Sees the events of the whole application, so each branch first checks whose event it is.
// Returning true swallows the event.
bool Form17::eventFilter(QObject *watched, QEvent *event)
{
    // A file that can only be read: a cell's editor would take typing that cannot be kept.
    if (m_db && m_db->isReadOnly() && (watched == VSFlexGrid1 || watched == VSFlexGrid1->viewport())) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            refusedForDatabase();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // A key counts as typing when its text starts with a printable character and neither
            // Ctrl nor Alt is held. So "a" is refused, while an arrow key or Ctrl+C goes through.
            // F2 gives no printable text and is tested on its own.
            const bool types = !key->text().isEmpty() && key->text().at(0).isPrint()
                               && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (types || key->key() == Qt::Key_F2) {
                refusedForDatabase();
                return true;
            }
        }
    }
    // The test on window() leaves Escape alone in message boxes and other windows. Within this one
    // the key is taken before a cell's editor can cancel on it, and reject() leads to done(),
    // which stores the typing instead of dropping it.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    // A note being typed: its cell's editor gives the notes' menu too, with the text kept
    // first, in place of the line editor's own menu.
    if (watched->isWidgetType() && VSFlexGrid1->viewport()->isAncestorOf(static_cast<QWidget *>(watched))) {
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            // The text is stored first because the menu's command reads the note from Data2, not
            // from the editor. If the database refuses it, no menu opens, and the press is
            // swallowed either way.
            if (keepTypedNote())
                VSFlexGrid1_MouseDown(2);
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            // The right button has opened the menu as it went down.
            const auto *menu = static_cast<QContextMenuEvent *>(event);
            // A menu asked for in another way, such as by the menu key, opens at the event's own
            // position, since the mouse cursor may be elsewhere.
            if (menu->reason() != QContextMenuEvent::Mouse && keepTypedNote())
                Tbar->popupMenu(QStringLiteral("Pop"), menu->globalPos());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Opens the database and fills the window from it. A null m_db is allowed for throughout: the
// heading stays empty, dates are day first, and the grid gets no records and no editing. The date
// flag has to be read before layoutGrid, which picks the column's format by it.
void Form17::Form_Load()
{
    m_loaded = true;
    platform::Services &services = platform::services();
    // A file that can only be read is shown; its notes take no change.
    m_db = db::openUserDatabaseOrReadOnly();
    VSFlexGrid1->setEditable(m_db && !m_db->isReadOnly() ? ui::DataGrid::flexEDKbdMouse : ui::DataGrid::flexEDNone);
    const QSqlDatabase sql = m_db ? m_db->sql() : QSqlDatabase();

    // The heading; without a household row it stays empty.
    LblDtop->clear();
    if (m_db) {
        if (const auto row = db::firstRow(sql, QStringLiteral("Select First from Cnt_User")))
            LblDtop->setText(heading(db::fieldText(*row, QStringLiteral("First"))));
    }

    // The date flag follows the setting at every load; day first when it cannot be read.
    m_nationalDateFormat = true;
    if (m_db) {
        const auto row = db::firstRow(sql, QStringLiteral("Select national from ov_setup"));
        if (row && !row->value(0).isNull())
            m_nationalDateFormat = db::asBool(row->value(0));
    }

    // A new note takes its date from this selection, so it is dated today unless another day is
    // picked.
    SSMonth1->setSelectedDate(services.process().today());
    delete Data2;
    Data2 = nullptr;
    if (m_db) {
        Data2 = new db::RecordSource(m_db, this);
        Data2->setObjectName(QStringLiteral("Data2"));
        Data2->setRecordSource(kNotesQuery);
        Data2->refresh();
    }
    VSFlexGrid1->setDataSource(Data2);

    // Each load starts narrow, whatever the width at the last close.
    showNarrow();
    layoutGrid(2000);
    m_calc.load();
    afterKey();
}

// QDialog::reject() ends here, so the close buttons and Escape share this path. Returning without
// calling QDialog::done leaves the dialog open, and a modal exec() still running.
void Form17::done(int result)
{
    // A note the database refused stays on the screen, in its cell, to be entered again.
    if (m_loaded && !keepTypedNote())
        return;
    Form_Unload();
    QDialog::done(result);
}

// Takes apart what Form_Load set up, in reverse: the grid lets go of Data2 before it is deleted,
// and the database goes after the record source made from it. Clearing m_loaded makes the next
// showEvent load again, and a second call returns at once.
void Form17::Form_Unload()
{
    if (!m_loaded)
        return;
    keepTypedNote();
    VSFlexGrid1->setDataSource(nullptr);
    delete Data2;
    Data2 = nullptr;
    m_db.reset();
    m_loaded = false;
}

bool Form17::keepTypedNote()
{
    // A note being typed is kept, as every other change of a note is; one the database
    // refused comes back into its cell, and the window stays.
    if (VSFlexGrid1->isRefusing())
        return false;
    const QModelIndex cell = VSFlexGrid1->currentIndex();
    // indexWidget gives the open editor of the current cell, or null when nothing is being typed.
    // commitData is a protected slot of the item view, so it is called by name; on the same thread
    // the call is direct, and isRefusing() below already tells its outcome.
    if (QWidget *editor = VSFlexGrid1->indexWidget(cell))
        QMetaObject::invokeMethod(VSFlexGrid1, "commitData", Q_ARG(QWidget *, editor));
    return !VSFlexGrid1->isRefusing();
}

// True means the caller must stop, and the user has been told why. A missing database counts as a
// refusal too, so after false m_db can be used without another test.
bool Form17::refusedForDatabase()
{
    if (m_db && !m_db->isReadOnly())
        return false;
    const QString problem = db::writeRefusal(m_db);
    platform::services().prompts().inform(
        problem + QStringLiteral("\n\nNo note can be added or changed until this is put right."), QString(),
        platform::Prompts::Icon::Exclamation);
    return true;
}

void Form17::layoutGrid(int textWidth)
{
    VSFlexGrid1->setFormatString(QStringLiteral("Date    |Desc    "));
    VSFlexGrid1->setColWidth(0, 900);
    VSFlexGrid1->setColWidth(1, textWidth);
    // With the flag set, 16 December 2026 shows as "16 Dec-2026"; without it, as "Dec 16-2026".
    VSFlexGrid1->setColFormat(0, noteDatePattern(m_nationalDateFormat));
}

// The test for a missing or empty Data2 also covers the callers: once they have ruled out a
// negative result, they can use Data2 directly.
int Form17::currentNote() const
{
    if (!Data2 || Data2->recordCount() == 0)
        return -1;
    return VSFlexGrid1->recordOfRow(VSFlexGrid1->Row());
}

void Form17::dxColorBtn5_Click()
{
    // The tests run from left to right: a refusal is reported first, and the text being typed is
    // stored last, before addNew() starts another record.
    if (refusedForDatabase() || !Data2 || !keepTypedNote())
        return;
    Data2->addNew();
    // Only the date is stored now; fld1 is left for the user to type into the grid.
    Data2->setValue(QStringLiteral("jdte"), text::storedDate(SSMonth1->selectedDate()));
    if (!Data2->update()) {
        // Abandons the record begun by addNew(), which could not be stored.
        Data2->cancelUpdate();
        platform::services().prompts().inform(QStringLiteral("The note could not be added.\n\n") + Data2->lastError(),
                                              QString(), platform::Prompts::Icon::Exclamation);
        return;
    }
    layoutGrid(2200);
    // The new note's text is typed next.
    VSFlexGrid1->setCol(1);
    VSFlexGrid1->setFocus();
}

void Form17::dxColorBtn6_Click()
{
    if (refusedForDatabase() || !keepTypedNote())
        return;
    // Looked up only after the typing has been stored, so the number fits the records as they
    // stand now.
    const int note = currentNote();
    if (note < 0)
        return;
    Data2->moveTo(note);
    if (!Data2->deleteCurrent())
        platform::services().prompts().inform(QStringLiteral("The note could not be deleted.\n\n")
                                                  + Data2->lastError(),
                                              QString(), platform::Prompts::Icon::Exclamation);
    // Runs after a failed delete as well, so the grid shows what the database really holds.
    Data2->refresh();
    layoutGrid(2200);
}

void Form17::VSFlexGrid1_MouseDown(int button)
{
    // Button 2 is the right one; eventFilter passes the same number for a right click in a cell's
    // editor.
    if (button == 2)
        Tbar->popupMenu(QStringLiteral("Pop"), QCursor::pos());
}

void Form17::Tbar_ToolClick(const QString &id)
{
    if (id == QLatin1String("SavetoTask"))
        SaveToZuvi();
}

// Copies the chosen note into the schedule and leaves the note itself as it is. Success is silent;
// only a failure gives a message.
void Form17::SaveToZuvi()
{
    platform::Prompts &prompts = platform::services().prompts();
    if (refusedForDatabase() || !keepTypedNote())
        return;
    const int note = currentNote();
    if (note < 0) {
        prompts.inform(QStringLiteral("Choose a note in the list first: there is no note to save to Zuvi."));
        return;
    }
    const QDate date = text::readDate(Data2->valueAt(note, Data2->fieldIndex(QStringLiteral("jdte"))));
    const QString note_text = Data2->valueAt(note, Data2->fieldIndex(QStringLiteral("fld1"))).toString();
    // The date column can be edited in the grid, so a note need not hold a readable date.
    if (!date.isValid()) {
        prompts.inform(QStringLiteral("This note has no date, so it cannot be saved to Zuvi."), QString(),
                       platform::Prompts::Icon::Exclamation);
        return;
    }
    schedule::ScheduleWriter writer(m_db);
    if (!writer.add(scheduleEntry(date, note_text)))
        prompts.inform(QStringLiteral("The note could not be saved to Zuvi.\n\n") + writer.lastFailure().message(),
                       QString(), platform::Prompts::Icon::Exclamation);
}

void Form17::Timer1_Timer()
{
    // The time is taken once, so the hands, the clock line and its date cannot disagree across a
    // second or midnight.
    const QDateTime now = platform::services().process().now();
    AnalogClock1->setValue(now.time());
    Label3->setText(clockLine(now, m_nationalDateFormat));
}

void Form17::setWidthTwips(int twips)
{
    // A fixed size sets the minimum and maximum together: the user cannot drag the border, but
    // code can still change the width.
    setFixedSize(ui::twipsSize(twips, kHeight));
}

// Uncovers the calculator and the clock. The window then moves close to the left edge of its
// screen, to make room for the added width on the right; its height on the screen stays.
void Form17::SSCommand3_Click()
{
    setWidthTwips(kWideWidth);
    dxColorBtn1->hide();
    SSCommand4->show();
    SSCommand3->hide();
    m_wide = true;
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().left() + ui::twipsToPixels(100), y());
}

// The place held before widening is not restored: the window goes to 1000 twips from the left
// edge.
void Form17::SSCommand4_Click()
{
    showNarrow();
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().left() + ui::twipsToPixels(1000), y());
}

// Leaves the position alone because Form_Load calls it too, and a first showing should stay where
// the constructor centred it.
void Form17::showNarrow()
{
    setWidthTwips(kNarrowWidth);
    dxColorBtn1->show();
    SSCommand4->hide();
    SSCommand3->show();
    m_wide = false;
}

}  // namespace desk
