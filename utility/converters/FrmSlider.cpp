// The window, its "Custom" page, its toolbar and its closing.
#include "FrmSlider.h"

#include "ConversionTables.h"
#include "ToolSetMenu.h"
#include "common/db/RecordSource.h"
#include "common/text/NumberFormat.h"
#include "common/ui/DataCombo.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/HelpTip.h"
#include "common/ui/Icons.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"
#include "utility/frame/MDIForm1.h"
#include "utility/frame/explModule.h"
#include "utility/frame/utilityModule.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

namespace utility {

using ui::twipsRect;

namespace {

// Outer sizes: setOuterHeight takes the frame off before it sizes the content, so the width inside
// is 13965 - 120 = 13845 twips.
constexpr int kWidthTwips = 13965;
constexpr int kOpenHeightTwips = 8790;
// The border and the caption bar, which the window's sizes include.
constexpr int kFrameWidthTwips = 120;
constexpr int kFrameHeightTwips = 420;

// The From unit that choosing a type puts in place; the type compared exactly.
const QHash<QString, QString> &defaultFromUnits()
{
    // Built at the first call and kept. Handing out a reference lets DBCombo3_Click compare an
    // iterator from one call with the end from another; with copies the two would belong to
    // different tables.
    static const QHash<QString, QString> units = {
        {QStringLiteral("Length"), QStringLiteral("cm")},
        {QStringLiteral("Area"), QStringLiteral("acre")},
        {QStringLiteral("Volume"), QStringLiteral("bushel")},
        {QStringLiteral("Mass"), QStringLiteral("gram")},
        {QStringLiteral("Relative Density"), QStringLiteral("g/cm cube")},
        {QStringLiteral("Force"), QStringLiteral("kgf")},
        {QStringLiteral("Mass/Unit Len"), QStringLiteral("kg/m")},
        {QStringLiteral("Mass/Unit Area"), QStringLiteral("sq kg/m")},
        {QStringLiteral("Stress/Pressure"), QStringLiteral("atm")},
        {QStringLiteral("Energy"), QStringLiteral("btu")},
        {QStringLiteral("Velocity"), QStringLiteral("km/h")},
        {QStringLiteral("Power"), QStringLiteral("horse power")},
        {QStringLiteral("Time"), QStringLiteral("day")},
        {QStringLiteral("Frequency"), QStringLiteral("cycle/second")},
        {QStringLiteral("Capacity"), QStringLiteral("cup")},
        {QStringLiteral("Temperature"), QStringLiteral("celsius")},
        {QStringLiteral("Land Area"), QStringLiteral("acre")},
        {QStringLiteral("Speed"), QStringLiteral("mile/sec")},
    };
    return units;
}

QLabel *resultLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A label does not paint its background by default; without this the palette colour set below
    // would not show.
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, QColor(0xE3, 0xCA, 0x88));
    label->setPalette(p);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return label;
}

// Only the look depends on the direction; the step itself is given where the caller connects the
// click.
QPushButton *arrowButton(const QString &name, bool up, QWidget *parent)
{
    auto *button = new QPushButton(ui::themeIcon(up ? QStringLiteral("go-next") : QStringLiteral("go-previous")),
                                   QString(), parent);
    button->setObjectName(name);
    button->setToolTip(up ? QStringLiteral("One up") : QStringLiteral("One down"));
    return button;
}

}  // namespace

// The order counts. Both pages are built before the event filter is installed, because eventFilter
// uses DBCombo1 and DBCombo2 and findChildren sees only widgets that exist by then. Form_Load
// comes last, as it binds the lists to their record sources. The window flags ask for a title
// without a system close button, so the window brings its own.
FrmSlider::FrmSlider(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmSlider"));
    setWindowTitle(QStringLiteral("Olvane Conversions"));
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(0xA6, 0xAE, 0x97));
    setPalette(back);
    setOuterHeight(kOpenHeightTwips);

    buildToolbar();

    Label15 = new QLabel(QStringLiteral("Quick Conversions"), this);
    Label15->setObjectName(QStringLiteral("Label15"));
    QFont heading(QStringLiteral("Comic Sans MS"));
    heading.setPointSizeF(15.75);
    heading.setBold(true);
    Label15->setFont(heading);
    QPalette headingColour = Label15->palette();
    headingColour.setColor(QPalette::WindowText, QColor(0xC0, 0x40, 0x00));
    Label15->setPalette(headingColour);
    Label15->setGeometry(twipsRect(240, 540, 6000, 480));

    SSCommand2 = new QPushButton(QStringLiteral("X"), this);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    SSCommand2->setFlat(true);
    SSCommand2->setAutoFillBackground(true);
    QPalette close = SSCommand2->palette();
    close.setColor(QPalette::Button, QColor(0x00, 0x40, 0x00));
    close.setColor(QPalette::Window, QColor(0x00, 0x40, 0x00));
    close.setColor(QPalette::ButtonText, Qt::white);
    SSCommand2->setPalette(close);
    // Left edge at 13965 - 120 - 480 = 13365 twips; with a width of 360 the button ends at 13725,
    // which is 120 short of the inner right edge.
    SSCommand2->setGeometry(twipsRect(kWidthTwips - kFrameWidthTwips - 480, 60, 360, 330));
    connect(SSCommand2, &QPushButton::clicked, this, &QWidget::close);

    SSActiveTabs1 = new QTabWidget(this);
    SSActiveTabs1->setObjectName(QStringLiteral("SSActiveTabs1"));
    SSActiveTabs1->setGeometry(twipsRect(120, 1080, 13605, 6600));
    // Made without a parent: addTab hands the page over to the tab widget, which then owns it.
    SSActiveTabPanel1 = new QWidget;
    SSActiveTabPanel1->setObjectName(QStringLiteral("SSActiveTabPanel1"));
    SSActiveTabPanel2 = new QWidget;
    SSActiveTabPanel2->setObjectName(QStringLiteral("SSActiveTabPanel2"));
    SSActiveTabs1->addTab(SSActiveTabPanel1, QStringLiteral("Quick"));
    SSActiveTabs1->addTab(SSActiveTabPanel2, QStringLiteral("Custom"));
    buildQuickPage();
    buildCustomPage();

    CmdHelp = new QToolButton(this);
    CmdHelp->setObjectName(QStringLiteral("CmdHelp"));
    CmdHelp->setIcon(ui::themeIcon(QStringLiteral("help-browser")));
    CmdHelp->setGeometry(twipsRect(120, 7740, 420, 400));
    ui::attachHelpTip(CmdHelp, QStringLiteral("UTL0063"),
                      [](const db::DatabasePtr &database) {
                          // Where the file can only be read the tip has no connection: the
                          // program's own stays.
                          if (database)
                              utility::UserDatabase = database;
                      });

    // Esc closes from any control.
    installEventFilter(this);
    // A widget added after this point gets no filter, so Esc pressed in it would not be caught
    // here unless the key event travels up to a parent that has one.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    Form_Load();
}

// The children are deleted by the base class, after this body has run and the members of this
// class are gone. A signal or a filtered event arriving then would reach a half-destroyed window.
FrmSlider::~FrmSlider()
{
    // A box that loses the focus as the window goes may still report a pick.
    for (QWidget *w : findChildren<QWidget *>()) {
        w->blockSignals(true);
        // Blocking signals does not stop event filters, so the filter has to be taken off as well.
        w->removeEventFilter(this);
    }
}

void FrmSlider::buildToolbar()
{
    SSActiveToolBars1 = new ui::ToolBars(QStringLiteral("ToolBar1"), this);
    SSActiveToolBars1->setObjectName(QStringLiteral("SSActiveToolBars1"));
    SSActiveToolBars1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SSActiveToolBars1->setGeometry(twipsRect(0, 0, 9000, 480));
    using Kind = ui::ToolBars::ToolKind;
    // The tool set; only "Custom" is on the toolbar when the window opens, and the
    // user places the others through the toolbar's own menu.
    struct Tool {
        // The same string comes back with toolClick and is compared in
        // SSActiveToolBars1_ToolClick, so a change here needs one there.
        const char *id;
        const char *caption;
        Kind kind;
    };
    // The caption "Custom" is more than text: the click handler compares it to learn which way to
    // switch.
    const Tool tools[] = {{"Advanced", "Custom", Kind::Button}, {"Back", "Back", Kind::Button},
                          {"Forw", "Forward", Kind::Button},    {"Comman", "Comman", Kind::Button},
                          {"Complex", "Complex", Kind::Button}, {"View", "View", Kind::DropDown}};
    for (const Tool &t : tools) {
        const QString id = QString::fromLatin1(t.id);
        SSActiveToolBars1->defineTool(id, QString::fromLatin1(t.caption), QString(), t.kind);
        SSActiveToolBars1->placeOnBand(id);
        SSActiveToolBars1->setToolShown(id, id == QLatin1String("Advanced"));
    }
    SSActiveToolBars1->defineMenu(QStringLiteral("ID_View"), QStringLiteral("View"));
    SSActiveToolBars1->placeInMenu(QStringLiteral("ID_View"), QStringLiteral("Comman"));
    SSActiveToolBars1->placeInMenu(QStringLiteral("ID_View"), QStringLiteral("Complex"));
    connect(SSActiveToolBars1, &ui::ToolBars::toolClick, this, &FrmSlider::SSActiveToolBars1_ToolClick);
    // The menu is filled above but opens only here, at the point the toolbar reports for the
    // drop-down of "View".
    connect(SSActiveToolBars1, &ui::ToolBars::dropDown, this, [this](const QString &id, const QPoint &at) {
        if (id == QLatin1String("View"))
            SSActiveToolBars1->popupMenu(QStringLiteral("ID_View"), at);
    });

    QList<QPair<QString, QString>> set;
    for (const Tool &t : tools)
        set.append({QString::fromLatin1(t.id), QString::fromLatin1(t.caption)});
    addToolSetMenu(SSActiveToolBars1, set);
}

// Builds the widgets first and connects them at the end. The unit boxes stay without rows here;
// their queries need a type or a unit and are set when the user turns to them.
void FrmSlider::buildCustomPage()
{
    QWidget *page = SSActiveTabPanel2;
    Label26 = new QLabel(QStringLiteral("Type"), page);
    Label26->setObjectName(QStringLiteral("Label26"));
    QFont bold = Label26->font();
    bold.setBold(true);
    Label26->setFont(bold);
    Label26->setGeometry(twipsRect(240, 120, 1500, 285));

    DBCombo3 = new ui::DataList(page);
    DBCombo3->setObjectName(QStringLiteral("DBCombo3"));
    DBCombo3->setGeometry(twipsRect(240, 420, 3300, 3500));

    SSCommand3 = new QPushButton(ui::themeIcon(QStringLiteral("view-refresh")), QString(), page);
    SSCommand3->setObjectName(QStringLiteral("SSCommand3"));
    SSCommand3->setToolTip(QStringLiteral("Refresh"));
    SSCommand3->setGeometry(twipsRect(3600, 420, 420, 420));

    // Stands in until a type is picked; DBCombo3_Click then replaces it and centres it anew.
    LblType = new QLabel(QStringLiteral("."), page);
    LblType->setObjectName(QStringLiteral("LblType"));
    QFont typeFont(QStringLiteral("Haettenschweiler"));
    typeFont.setPointSize(18);
    typeFont.setBold(true);
    LblType->setFont(typeFont);
    QPalette typeColour = LblType->palette();
    typeColour.setColor(QPalette::WindowText, QColor(0x00, 0x40, 0x00));
    LblType->setPalette(typeColour);
    placeTypeCaption();

    SSFrame1 = new QGroupBox(page);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    SSFrame1->setGeometry(twipsRect(240, 4050, 13050, 1900));

    Label24 = new QLabel(QStringLiteral("From"), SSFrame1);
    Label24->setObjectName(QStringLiteral("Label24"));
    Label24->setGeometry(twipsRect(240, 240, 2400, 285));
    DBCombo1 = new ui::DataCombo(SSFrame1);
    DBCombo1->setObjectName(QStringLiteral("DBCombo1"));
    DBCombo1->setGeometry(twipsRect(240, 540, 2500, 330));
    Label25 = new QLabel(QStringLiteral("To"), SSFrame1);
    Label25->setObjectName(QStringLiteral("Label25"));
    Label25->setGeometry(twipsRect(240, 960, 2400, 285));
    DBCombo2 = new ui::DataCombo(SSFrame1);
    DBCombo2->setObjectName(QStringLiteral("DBCombo2"));
    DBCombo2->setGeometry(twipsRect(240, 1260, 2500, 330));

    Command9 = arrowButton(QStringLiteral("Command9"), true, SSFrame1);
    Command9->setGeometry(twipsRect(2900, 600, 420, 360));
    Command10 = arrowButton(QStringLiteral("Command10"), false, SSFrame1);
    Command10->setGeometry(twipsRect(2900, 1020, 420, 360));

    Slider1 = new QSlider(Qt::Horizontal, SSFrame1);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    // The range also limits setValue, which stepSlider1 relies on for not going below 0 or above
    // 100.
    Slider1->setRange(0, 100);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(5);
    Slider1->setTickPosition(QSlider::TicksBelow);
    Slider1->setTickInterval(10);
    Slider1->setGeometry(twipsRect(3450, 700, 4800, 450));
    // One number for each tick, matching the tick interval of 10.
    for (int k = 0; k <= 10; ++k) {
        auto *scale = new QLabel(QString::number(k * 10), SSFrame1);
        scale->setAlignment(Qt::AlignCenter);
        // The centres start 90 twips inside the slider and lie 462 apart; the 200 is half the
        // label's width. For k = 5 the left edge is 3450 + 90 + 2310 - 200 = 5650, so the centre
        // is 5850, the middle of a slider that starts at 3450 and is 4800 wide.
        scale->setGeometry(twipsRect(3450 + 90 + k * 462 - 200, 420, 400, 240));
    }

    // The upper pair shows the From unit and the slider's value, the lower pair the To unit and
    // the converted value.
    lblfirst = resultLabel(QStringLiteral("lblfirst"), SSFrame1);
    lblfirst->setGeometry(twipsRect(8400, 540, 1600, 360));
    lblresult1 = resultLabel(QStringLiteral("lblresult1"), SSFrame1);
    lblresult1->setGeometry(twipsRect(10050, 540, 2550, 360));
    lblsecond = resultLabel(QStringLiteral("lblsecond"), SSFrame1);
    lblsecond->setGeometry(twipsRect(8400, 1020, 1600, 360));
    lblresult2 = resultLabel(QStringLiteral("lblresult2"), SSFrame1);
    lblresult2->setGeometry(twipsRect(10050, 1020, 2550, 360));

    Command11 = new QPushButton(ui::themeIcon(QStringLiteral("view-refresh")), QString(), SSFrame1);
    Command11->setObjectName(QStringLiteral("Command11"));
    Command11->setToolTip(QStringLiteral("Refresh"));
    Command11->setGeometry(twipsRect(12640, 780, 360, 360));

    // Read again once the click that brought the focus has picked its item: read
    // before, the new list would lose that pick.
    connect(DBCombo3, &ui::DataList::gotFocus, this, &FrmSlider::fillTypeList, Qt::QueuedConnection);
    connect(DBCombo3, &ui::DataList::Click, this, &FrmSlider::DBCombo3_Click);
    // The From list depends on the type, so it is read for the current type each time the box gets
    // the focus. Picking a type does not read it by itself.
    connect(DBCombo1, &ui::DataCombo::gotFocus, this, [this] {
        m_fromUnits->setRecordSource(sql::kFromUnitsOfType, {DBCombo3->text()});
        m_fromUnits->refresh();
        DBCombo1->refill();
    });
    connect(ui::listPicks(DBCombo2), &ui::ListPicks::picked, this, &FrmSlider::fillToList);
    // Emitted only when the value really changes; code that must recalculate at an unchanged value
    // calls Slider1_Change itself.
    connect(Slider1, &QSlider::valueChanged, this, &FrmSlider::Slider1_Change);
    connect(Command9, &QPushButton::clicked, this, [this] { stepSlider1(1); });
    connect(Command10, &QPushButton::clicked, this, [this] { stepSlider1(-1); });
    connect(Command11, &QPushButton::clicked, this, &FrmSlider::Command11_Click);
    connect(SSCommand3, &QPushButton::clicked, this, &FrmSlider::SSCommand3_Click);
}

// The database comes first, since the three record sources are made on it and Slider1_Change looks
// up its factors there. Only the type source has a query at this point, so only the type list is
// filled.
void FrmSlider::Form_Load()
{
    utility::CentreForm(this);
    m_reference = db::openReferenceDatabase();
    m_types = new db::RecordSource(m_reference, this);
    m_types->setRecordSource(sql::kTypes);
    m_fromUnits = new db::RecordSource(m_reference, this);
    m_toUnits = new db::RecordSource(m_reference, this);
    DBCombo3->setRowSource(m_types, QStringLiteral("TYPE"));
    DBCombo1->setRowSource(m_fromUnits, QStringLiteral("UNIT1"));
    DBCombo2->setRowSource(m_toUnits, QStringLiteral("UNIT2"));

    MDIForm1 &frame = MDIForm1::instance();
    frame.showListBar(false);
    fillTypeList();
    frame.setStatusText(QStringLiteral("Conversion"));
}

// Takes the outer height and fixes the content size: 8610 leaves 8610 - 420 = 8190 twips inside.
// setFixedSize sets the minimum and the maximum together, so the user cannot drag the window while
// the code can still change its height.
void FrmSlider::setOuterHeight(int twips)
{
    setFixedSize(ui::twipsToPixels(kWidthTwips - kFrameWidthTwips), ui::twipsToPixels(twips - kFrameHeightTwips));
}

// The source is read again before the list is refilled from it; the other way round the list would
// take the old rows.
void FrmSlider::fillTypeList()
{
    m_types->refresh();
    DBCombo3->refill();
}

// Offers the units that go with the From text as it stands now, whether picked, typed or set by
// DBCombo3_Click. It runs on a mouse press in the To box and on a pick there.
void FrmSlider::fillToList()
{
    m_toUnits->setRecordSource(sql::kToUnitsOfUnit, {DBCombo1->currentText()});
    m_toUnits->refresh();
    DBCombo2->refill();
}

void FrmSlider::placeTypeCaption()
{
    // Sized to its text and centred over the space right of the type list.
    LblType->adjustSize();
    const QRect space = twipsRect(4200, 1200, 9100, 600);
    // Half of the spare width goes to the left. With a space starting at pixel 280 and 600 wide, a
    // caption of 100 stands at 280 + 250 = 530. One wider than the space makes the offset negative
    // and sticks out evenly on both sides.
    LblType->move(space.left() + (space.width() - LblType->width()) / 2, space.top());
}

// Choosing "Length", for instance, puts "cm" into the From box. A type without an entry leaves
// that box as it was. The To box and the results are not touched.
void FrmSlider::DBCombo3_Click()
{
    const QString type = DBCombo3->text();
    LblType->setText(type);
    // The new text has another width, so the old position would no longer be central.
    placeTypeCaption();
    const auto unit = defaultFromUnits().constFind(type);
    if (unit != defaultFromUnits().constEnd())
        DBCombo1->setEditText(*unit);
}

// Reads both units from the boxes, not from the labels beside the results, so a text typed a
// moment ago counts at once.
void FrmSlider::Slider1_Change()
{
    const int v = Slider1->value();
    lblresult1->setText(QString::number(v));
    // The factor is looked up again at every move; without a row the result stays.
    const std::optional<Factor> factor =
        factorOfUnits(m_reference, DBCombo1->currentText(), DBCombo2->currentText());
    if (factor)
        lblresult2->setText(text::formatGeneral(factor->apply(v)));
}

// Moves the slider silently and then recalculates once. Relying on the signal would miss a case:
// at 100 a step up changes nothing and emits nothing, yet the units may have changed since, and
// the result is still worked out anew.
void FrmSlider::stepSlider1(int delta)
{
    {
        // Confined to the inner block, so the slider can signal again before the recalculation.
        // Without it a real step would run Slider1_Change twice.
        const QSignalBlocker quiet(Slider1);
        Slider1->setValue(Slider1->value() + delta);  // stays within 0 to 100
    }
    Slider1_Change();
}

// Clears the units along with the results; the chosen type and its list stay.
void FrmSlider::Command11_Click()
{
    {
        // A signal here would start a factor lookup whose results are wiped a few lines on.
        const QSignalBlocker quiet(Slider1);
        Slider1->setValue(0);
    }
    DBCombo1->setEditText(QString());
    DBCombo2->setEditText(QString());
    for (QLabel *label : {lblresult1, lblresult2, lblfirst, lblsecond})
        label->clear();
}

// Unlike Command11_Click, this keeps the texts of the unit boxes and reads the type list again.
// The unit labels fill once more when the focus next leaves those boxes.
void FrmSlider::SSCommand3_Click()
{
    {
        const QSignalBlocker quiet(Slider1);
        Slider1->setValue(0);
    }
    for (QLabel *label : {lblfirst, lblsecond, lblresult1, lblresult2})
        label->clear();
    fillTypeList();
}

// Tells the tools apart by the ids defined in buildToolbar; an id not named here is ignored.
void FrmSlider::SSActiveToolBars1_ToolClick(const QString &id)
{
    if (id == QLatin1String("Advanced")) {
        QAction *custom = SSActiveToolBars1->tool(id);
        // The caption holds the state, so it is read before it is changed. "Custom" leads to a
        // height of 8610 and the caption "Hide Custom"; the next click leads to 6510 and back to
        // "Custom".
        const bool showing = custom->text() == QLatin1String("Custom");
        custom->setText(showing ? QStringLiteral("Hide Custom") : QStringLiteral("Custom"));
        setOuterHeight(showing ? 8610 : 6510);
    } else if (id == QLatin1String("Back") || id == QLatin1String("Forw")) {
        const int delta = id == QLatin1String("Forw") ? 1 : -1;
        // Steps all the quick sliders silently, then refreshes each row once. The explicit refresh
        // also covers a slider already at its end, which would not signal.
        for (QuickRow row : kQuickRows) {
            const QSignalBlocker quiet(quickSlider(row));
            quickSlider(row)->setValue(quickSlider(row)->value() + delta);
        }
        for (QuickRow row : kQuickRows)
            RefreshQuickRow(row);
    } else if (id == QLatin1String("Comman")) {
        Frame2->show();
    } else if (id == QLatin1String("Complex")) {
        Frame2->hide();
    }
    // A click on "View" itself does nothing; its drop-down opens the menu.
}

// Sees the events of the window and of the widgets that existed when the constructor installed it.
// Apart from Esc it only looks on and lets the event continue to its widget.
bool FrmSlider::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        // Handled here, so the control that has the focus does not get the key as well.
        return true;
    }
    // The text part of an editable combo is a widget of its own with its own events, so both are
    // compared, here and for the focus below.
    if (watched == DBCombo2 || watched == DBCombo2->lineEdit()) {
        // A click on its button or its text reads its list again, before it drops down.
        if (event->type() == QEvent::MouseButtonPress)
            fillToList();
    }
    // The focus leaves a box from the box or, after its list was open, from its text.
    if (event->type() == QEvent::FocusOut) {
        // The unit labels follow the boxes only at this moment: while a unit is being typed, the
        // label still shows the earlier one.
        if (watched == DBCombo1 || watched == DBCombo1->lineEdit())
            lblfirst->setText(DBCombo1->currentText());
        else if (watched == DBCombo2 || watched == DBCombo2->lineEdit())
            lblsecond->setText(DBCombo2->currentText());
    }
    return QWidget::eventFilter(watched, event);
}

// The X button and Esc both arrive here through close().
void FrmSlider::closeEvent(QCloseEvent *event)
{
    // Nothing of the main frame is restored: the program ends here.
    event->accept();
    platform::services().process().exitNow(0);
}

void FrmSlider::paintEvent(QPaintEvent *)
{
    // The backdrop: the window's grey-green in a soft fall of light.
    QPainter p(this);
    // Taken from the palette, so the backdrop follows the colour set in the constructor.
    const QColor back = palette().color(QPalette::Window);
    // Runs from the top left to the bottom right corner of the present size, so it still fits
    // after setOuterHeight has changed the height.
    QLinearGradient light(0, 0, width(), height());
    // 100 would leave the colour unchanged: 112 makes it 12 percent brighter, and the 108 for
    // darker below divides its brightness by 1.08.
    light.setColorAt(0, back.lighter(112));
    light.setColorAt(1, back.darker(108));
    p.fillRect(rect(), light);
}

}  // namespace utility
