// The window, its toolbars and what every tool click does.
#include "Form1.h"

#include "ToolSetMenu.h"
#include "UserChange.h"
#include "common/db/RecordSource.h"
#include "common/ui/DataCombo.h"
#include "common/ui/HelpTip.h"
#include "common/ui/Icons.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"
#include "utility/frame/MDIForm1.h"
#include "utility/frame/explModule.h"
#include "utility/frame/utilityModule.h"
#include "utility/frame/utilityWindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace utility {

using ui::twipsRect;

namespace {

constexpr int kWidthTwips = 13815;
constexpr int kHeightTwips = 9675;
// The border and the caption bar, which the window's size includes.
constexpr int kFrameWidthTwips = 120;
constexpr int kFrameHeightTwips = 420;

// The twelve quantity tools of the bar ".", in the order their marks are cleared.
const QStringList &quantityToolsOnBar()
{
    // "mass" is absent because its tool is kept off the bar.
    static const QStringList keys = {"area",  "length", "liquids", "pressure", "land",  "weight",
                                     "speed", "volume", "rdensity", "capacity", "force", "energy"};
    return keys;
}

const QColor kQuantityToolColour(120, 153, 177);

}  // namespace

// With the customize hint only the hints named here apply, so the title bar has no close button;
// the window offers the Exit button and Esc instead.
Form1::Form1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Conversions"));
    // The fixed size is that of the client area, so the frame is taken off first: 13815 - 120 by
    // 9675 - 420 gives 13695 by 9255 twips.
    setFixedSize(ui::twipsSize(kWidthTwips - kFrameWidthTwips, kHeightTwips - kFrameHeightTwips));
    m_messages = new StepMessages(this);
    buildWindow();
    // Esc closes from any control.
    installEventFilter(this);
    // Only widgets that exist now get the filter, so this must follow buildWindow. A control made
    // later needs the filter installed on its own if Esc and the keypad are to work from it.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // Comes last because it binds lists and sets texts on controls that buildWindow creates.
    Form_Load();
}

Form1::~Form1()
{
    // A box that loses the focus as the window goes may still report a pick.
    for (QWidget *w : findChildren<QWidget *>())
        w->blockSignals(true);
}

void Form1::buildWindow()
{
    SSSplash1 = new QWidget(this);
    SSSplash1->setObjectName(QStringLiteral("SSSplash1"));
    SSSplash1->setGeometry(rect());
    // Without this a plain child widget would not paint the palette's Window colour.
    SSSplash1->setAutoFillBackground(true);
    QPalette back = SSSplash1->palette();
    back.setColor(QPalette::Window, QColor(0x85, 0x9C, 0xB8));
    SSSplash1->setPalette(back);

    buildToolbars();

    Label2 = new QLabel(QStringLiteral("Conversions"), SSSplash1);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont title(QStringLiteral("Haettenschweiler"));
    title.setPointSizeF(15.75);
    Label2->setFont(title);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setGeometry(twipsRect(1860, 0, 11250, 360));

    lblselected = new QLabel(SSSplash1);
    lblselected->setObjectName(QStringLiteral("lblselected"));
    QFont heading(QStringLiteral("Comic Sans MS"));
    heading.setPointSizeF(11.25);
    heading.setBold(true);
    lblselected->setFont(heading);
    lblselected->move(ui::twipsToPixels(1900), ui::twipsToPixels(300));

    SSCommand1 = new QPushButton(ui::themeIcon(QStringLiteral("application-exit")), QString(), SSSplash1);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setToolTip(QStringLiteral("Exit"));
    // Placed from the right edge: 13695 - 540 = 13155, and 420 wide, which leaves 120 twips free.
    SSCommand1->setGeometry(twipsRect(kWidthTwips - kFrameWidthTwips - 540, 60, 420, 420));
    connect(SSCommand1, &QPushButton::clicked, this, &QWidget::close);

    CmdHelp = new QToolButton(SSSplash1);
    CmdHelp->setObjectName(QStringLiteral("CmdHelp"));
    CmdHelp->setIcon(ui::themeIcon(QStringLiteral("help-browser")));
    // Placed from the bottom edge: 9255 - 480 = 8775, and 420 high, which leaves 60 twips free.
    CmdHelp->setGeometry(twipsRect(60, kHeightTwips - kFrameHeightTwips - 480, 420, 420));
    ui::attachHelpTip(CmdHelp, QStringLiteral("UTL005"),
                      [](const db::DatabasePtr &database) {
                          // Where the file can only be read the tip has no connection: the
                          // program's own stays.
                          if (database)
                              utility::UserDatabase = database;
                      });

    buildConversionPanel();
    buildCalculatorPanel();
    buildKeypad();

    // The state that no step shows.
    Frame7x = new QFrame(SSSplash1);
    // These radio buttons serve as stored state. Their parent is hidden, so they never appear, yet
    // they keep their checked values and exclusivity like visible ones.
    Frame7x->setObjectName(QStringLiteral("Frame7x"));
    Frame7x->setGeometry(twipsRect(645, 6675, 1185, 1620));
    Frame7x->hide();
    FrameAll = new QFrame(Frame7x);
    FrameAll->setObjectName(QStringLiteral("FrameAll"));
    // Radio buttons exclude each other within one parent. Separate frames therefore keep Option1
    // and Option2, OptionAll and OptionMetric, and the six shapes as three independent choices.
    auto *frame9 = new QFrame(FrameAll);
    Option1 = new QRadioButton(QStringLiteral("Common "), frame9);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("All"), frame9);
    Option2->setObjectName(QStringLiteral("Option2"));
    // Only the first setting: Form_Load moves the choice to Option2.
    Option1->setChecked(true);
    auto *frame8 = new QFrame(FrameAll);
    frame8->hide();
    OptionAll = new QRadioButton(QStringLiteral("All"), frame8);
    OptionAll->setObjectName(QStringLiteral("OptionAll"));
    OptionMetric = new QRadioButton(QStringLiteral("Metric "), frame8);
    OptionMetric->setObjectName(QStringLiteral("OptionMetric"));
    OptionAll->setChecked(true);
    Frame1 = new QFrame(Frame7x);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Optsquare = new QRadioButton(QStringLiteral("Square"), Frame1);
    Optsquare->setObjectName(QStringLiteral("Optsquare"));
    Optrect = new QRadioButton(QStringLiteral("Rectangle"), Frame1);
    Optrect->setObjectName(QStringLiteral("Optrect"));
    Optcircle = new QRadioButton(QStringLiteral("Circle"), Frame1);
    Optcircle->setObjectName(QStringLiteral("Optcircle"));
    Optcube = new QRadioButton(QStringLiteral("Cube"), Frame1);
    Optcube->setObjectName(QStringLiteral("Optcube"));
    OptSphere = new QRadioButton(QStringLiteral("Sphere"), Frame1);
    OptSphere->setObjectName(QStringLiteral("OptSphere"));
    Optcylinder = new QRadioButton(QStringLiteral("Cylinder"), Frame1);
    Optcylinder->setObjectName(QStringLiteral("Optcylinder"));
    Label9 = new QPushButton(Frame7x);
    Label9->setObjectName(QStringLiteral("Label9"));
}

// Builds both bars from tables of key, caption, kind and visibility. The keys are what
// SSActiveToolBars1_ToolClick compares, so a key changed here must be changed there, and in the
// other lists of tool keys, as well.
void Form1::buildToolbars()
{
    using Kind = ui::ToolBars::ToolKind;
    struct Tool {
        const char *key;
        const char *caption;
        Kind kind;
        bool onBar;
    };
    const auto makeBar = [this](const QString &name, const QList<Tool> &tools, int top, int height) {
        auto *bar = new ui::ToolBars(name, SSSplash1);
        bar->setOrientation(Qt::Vertical);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->setGeometry(twipsRect(0, top, 1800, height));
        QList<QPair<QString, QString>> set;
        for (const Tool &t : tools) {
            const QString key = QString::fromLatin1(t.key);
            bar->defineTool(key, QString::fromLatin1(t.caption), QString(), t.kind);
            bar->placeOnBand(key);
            // Tools with onBar false are still defined and placed, then hidden, so they exist
            // under their key and can be offered in the tool set menu.
            bar->setToolShown(key, t.onBar);
            if (QToolButton *button = bar->bandButton(key))
                button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            set.append({key, QString::fromLatin1(t.caption)});
        }
        addToolSetMenu(bar, set);
        // Both bars and their menus report to one slot, so a key must mean the same thing on
        // either bar.
        connect(bar, &ui::ToolBars::toolClick, this, &Form1::SSActiveToolBars1_ToolClick);
        return bar;
    };
    BarQuantities = makeBar(QStringLiteral("."),
                            {{"ID_Conversions>>", "Conversions >>", Kind::Button, true},
                             {"ALL", "ALL", Kind::Button, true},
                             {"length", "Length", Kind::Button, true},
                             {"area", "Area", Kind::Button, true},
                             {"land", "Land", Kind::Button, true},
                             {"volume", "Volume", Kind::Button, true},
                             {"weight", "Weight/Mass", Kind::Button, true},
                             {"pressure", "Pressure", Kind::Button, true},
                             {"force", "Force", Kind::Button, true},
                             {"liquids", "Liquids/Volume", Kind::Button, true},
                             {"speed", "Speed", Kind::Button, true},
                             {"rdensity", "Rel. Density", Kind::Button, true},
                             {"capacity", "Capacity", Kind::Button, true},
                             {"energy", "Energy", Kind::Button, true},
                             {"mass", "Mass", Kind::Button, false},
                             {"landarea", "Land Area", Kind::Button, false},
                             {"ID_Land", "Land Rates", Kind::Button, false}},
                            480, 5400);
    // The first bar ends at 480 + 5400 = 5880 twips, so this one starts 60 below it. It ends at
    // 8640, above the help button at 8775.
    BarCalculations = makeBar(QStringLiteral(".."),
                              {{"ID_Calculation", "Calculation  >>", Kind::Button, true},
                               {"areasrc", "Area", Kind::DropDown, true},
                               {"volccs", "Volume", Kind::DropDown, true},
                               {"weight1", "Weight", Kind::DropDown, true},
                               {"ShowUnit", "Show Unit", Kind::DropDown, true},
                               {"slider", "Quick Conversions", Kind::Button, true},
                               {"ID_Exit", "Exit", Kind::Button, false}},
                              5940, 2700);
    // The drop-downs: the shapes, and the unit view.
    const auto dropDown = [this](const QString &key, const QList<QPair<const char *, const char *>> &items) {
        // The menu's name is derived from the tool's key, "volccs" giving "volccs_menu"; the
        // dropDown handler below builds the same name to open it.
        const QString menuId = key + QLatin1String("_menu");
        BarCalculations->defineMenu(menuId, key);
        for (const auto &[id, caption] : items) {
            const QString itemId = QString::fromLatin1(id);
            // Cube, Sphere and Cylinder are listed for both "volccs" and "weight1". The second
            // menu reuses the tool that the first one defined.
            if (!BarCalculations->hasTool(itemId))
                BarCalculations->defineTool(itemId, QString::fromLatin1(caption));
            BarCalculations->placeInMenu(menuId, itemId);
        }
    };
    dropDown(QStringLiteral("areasrc"), {{"Square", "Square"}, {"Rectangle", "Rectangle"}, {"Circle", "Circle"}});
    dropDown(QStringLiteral("volccs"), {{"Cube", "Cube"}, {"Sphere", "Sphere"}, {"Cylinder", "Cylinder"}});
    dropDown(QStringLiteral("weight1"), {{"Cube", "Cube"}, {"Sphere", "Sphere"}, {"Cylinder", "Cylinder"}});
    dropDown(QStringLiteral("ShowUnit"), {{"UAll", "All"}, {"Common", "Common"}});
    connect(BarCalculations, &ui::ToolBars::dropDown, this, [this](const QString &key, const QPoint &at) {
        // The solids stand in two drop-downs: the one opened tells which calculator.
        m_droppedFrom = key;
        // Opened only after the key is recorded, since a pick from the menu reports just the
        // shape, such as "Cube".
        BarCalculations->popupMenu(key + QLatin1String("_menu"), at);
    });
}

// Opens the reference database and binds the lists to it, then sets the starting view: length, all
// units. The record sources must be filled and bound before SetLengthView works with the lists.
void Form1::Form_Load()
{
    utility::CentreForm(this);
    MDIForm1 &frame = MDIForm1::instance();
    frame.showListBar(false);
    m_reference = db::openReferenceDatabase();
    Data1 = new db::RecordSource(m_reference, this);
    // Three sources share one connection: Data1 serves the two conversion lists, Data2 the
    // calculators' unit lists and DataWt the materials.
    Data2 = new db::RecordSource(m_reference, this);
    DataWt = new db::RecordSource(m_reference, this);
    for (db::RecordSource *data : {Data1, Data2, DataWt}) {
        data->setRecordSource(QStringLiteral("select * from OV_CONVERSION"));
        data->refresh();
    }
    DBCombo2->setRowSource(Data1, QStringLiteral("UNIT1"));
    DBCombo3->setRowSource(Data1, QStringLiteral("UNIT2"));
    for (ui::DataCombo *box : {DBCombo4, DBCombo6, DBCombo7, DBCircleRslt, DBCombo8, DBCombo9, DBCombo10,
                               DBCCylinder, DBCyRDunit, DBCyResult, DBCSphUnit, DBCSphere})
        box->setRowSource(Data2, QStringLiteral("UNIT1"));
    DBCombo5->setRowSource(Data2, QStringLiteral("UNIT2"));
    DBCombo11->setRowSource(Data2, QStringLiteral("UNIT2"));
    DBComboWt->setRowSource(DataWt, QStringLiteral("MATERIAL"));

    SetLengthView();
    Option2->setChecked(true);
    // changeEvent turns this to 1 when the window first becomes active.
    m_activated = 0;
    setPanelHeight(Frame7, 1940);
    DBCombo6->setEditText(QStringLiteral("All"));
    frame.setStatusText(QStringLiteral("Conversion"));
}

void Form1::setPanelHeight(QFrame *panel, int twips)
{
    panel->resize(panel->width(), ui::twipsToPixels(twips));
}

// Handles the clicks of both bars. The first three steps run for each key, whatever it is; the
// chain after them then picks the view, calculator, shape or window. A key with no branch gets
// only those first steps.
void Form1::SSActiveToolBars1_ToolClick(const QString &key)
{
    // The keypad belongs to the view it was opened in.
    closeKeypad();
    // "ALL" has no branch below, as this call is its whole effect. Any other key, even "Common" or
    // "UAll", puts the panel back to converting between two units.
    setConversionMode(key == QLatin1String("ALL"));
    ResetQuantityTools();
    static const QStringList quantities = {"area",  "length", "liquids", "pressure", "land",     "weight",  "speed",
                                           "volume", "mass",  "rdensity", "capacity", "force", "energy"};
    // "weight" is the quantity type and belongs here; "weight1" is the weight calculator in the
    // next branch.
    if (quantities.contains(key)) {
        showQuantityView(key);
    } else if (key == QLatin1String("areasrc") || key == QLatin1String("volccs") || key == QLatin1String("weight1")) {
        showCalculator(key);
    } else if (key == QLatin1String("slider")) {
        utility::showWindow(QStringLiteral("FrmSlider"), true, {this});
    } else if (key == QLatin1String("UAll")) {
        // The radio button is not on screen; checking it records that all units are wanted, and
        // "Common" below records the opposite.
        Option2->setChecked(true);
    } else if (key == QLatin1String("Common")) {
        Option1->setChecked(true);
    } else if (QStringList{"Square", "Rectangle", "Circle", "Cube", "Sphere", "Cylinder"}.contains(key)) {
        pickShape(key);
    } else if (key == QLatin1String("ID_Exit")) {
        close();
    }
}

void Form1::setConversionMode(bool allUnits)
{
    FrameAll->setVisible(!allUnits);
    DBCombo3->setEnabled(!allUnits);
    // In all-units mode the target box shows "ALL" and is locked. Leaving that mode empties it, so
    // "ALL" cannot stay behind as if it were a unit.
    DBCombo3->setEditText(allUnits ? QStringLiteral("ALL") : QString());
    CmdAll->setVisible(allUnits);
}

// Gives the quantity tools their resting colour again. Each key in the list must have been placed
// on the band, because its button is used directly.
void Form1::ResetQuantityTools()
{
    for (const QString &key : quantityToolsOnBar()) {
        if (!BarQuantities->hasTool(key))
            return;
        BarQuantities->setToolColor(key, kQuantityToolColour);
        // Dark letters on the tint, whatever the desktop's colours: a tool that acts
        // must not look disabled.
        QToolButton *button = BarQuantities->bandButton(key);
        QPalette tinted = button->palette();
        // The disabled group is left as it is, so a tool that really is disabled still looks so.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            tinted.setColor(group, QPalette::ButtonText, Qt::black);
            tinted.setColor(group, QPalette::WindowText, Qt::black);
        }
        button->setPalette(tinted);
    }
}

void Form1::funstate()
{
    // Takes in "mass" too, which quantityToolsOnBar leaves out.
    for (const char *key : {"length", "liquids", "pressure", "land", "weight", "speed", "volume", "mass", "rdensity",
                            "capacity", "force", "energy", "area"})
        BarQuantities->setToolState(QString::fromLatin1(key), 0);
    BarQuantities->update();
}

// Switches the window to one of the three calculators and starts it on its first shape, the square
// for area and the cube for volume or weight. Volume and weight share the same solid frames; only
// headings and the material controls differ.
void Form1::showCalculator(const QString &key)
{
    const bool area = key == QLatin1String("areasrc");
    const bool weight = key == QLatin1String("weight1");
    m_calculator = key;
    setPanelHeight(Frame3, 2200);
    setPanelHeight(Frame7, 1940);
    lblselected->setText(area ? QStringLiteral("Calculation of Area")
                              : weight ? QStringLiteral("Calculation of Weight") : QStringLiteral("Calculation of Volume"));
    lblselected->adjustSize();
    Frame3->show();
    Frame3->raise();
    // Raised after Frame3, which would otherwise cover the keypad.
    Framekeypad->raise();
    if (area) {
        LblSqrect->setText(QStringLiteral("Area of Square"));
        selectShapeOption(Optsquare);
        Label13->show();
    } else {
        Label18->setText(weight ? QStringLiteral("Weight Of Cube") : QStringLiteral("Volume of Cube"));
        // The cube is the solid that a volume or weight calculator opens with; pickShape replaces
        // it when another one is chosen.
        showShapeFrame(Framecube);
        showShapePicture(Shape::Cube);
        Label13->setVisible(!weight);
        Label25->setVisible(weight);
    }
    FrameWt->hide();
    // Besides showing the material list, this is the mark by which showShape tells weighing from
    // volume.
    DBComboWt->setVisible(weight);
    Lblwt->setVisible(weight);
    // Both panels are refreshed last, when the frames and headings of the new calculator are in
    // place.
    cmdrefresh_Click();
    cmdrefresh1_Click();
}

// Shows one shape within the calculator already on view. It relies on showCalculator having run,
// which decides whether headings speak of volume or weight.
void Form1::showShape(const QString &key)
{
    // A shape shows its own figures or none.
    clearCalculatorResults();
    // The new solid has not been worked out yet, so picking a material must not weigh it until the
    // user asks for a result.
    m_solidAsked = false;
    // isHidden reports the list's own flag. isVisible would also be false while a parent is
    // hidden, and a weight would then be headed as a volume.
    const bool weighing = !DBComboWt->isHidden();
    if (key == QLatin1String("Square")) {
        // Square and rectangle share one frame and the heading LblSqrect, so the option tells them
        // apart; the circle and the solids have frames of their own.
        selectShapeOption(Optsquare);
        LblSqrect->setText(QStringLiteral("Area of Square"));
    } else if (key == QLatin1String("Rectangle")) {
        selectShapeOption(Optrect);
        LblSqrect->setText(QStringLiteral("Area of Rectangle"));
    } else if (key == QLatin1String("Circle")) {
        showShapeFrame(Frame6);
        showShapePicture(Shape::Circle);
    } else if (key == QLatin1String("Cube")) {
        // No heading is set here, since showCalculator has already worded Label18 for volume or
        // weight.
        showShapeFrame(Framecube);
        showShapePicture(Shape::Cube);
    } else if (key == QLatin1String("Sphere")) {
        showShapeFrame(FrameSphere);
        showShapePicture(Shape::Sphere);
        Label30->setText(weighing ? QStringLiteral("Weight Of Sphere") : QStringLiteral("Volume Of Sphere"));
    } else if (key == QLatin1String("Cylinder")) {
        showShapeFrame(FrameCylinder);
        showShapePicture(Shape::Cylinder);
        Label33->setText(weighing ? QStringLiteral("Weight Of Cylinder") : QStringLiteral("Volume Of Cylinder"));
    }
}

void Form1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The event also comes when the window loses activation, hence the second test. Once set, the
    // value is not put back here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_activated = 1;
}

// Close requests end up here, whether from the Exit button, Esc or the "ID_Exit" tool, so work
// that must be done before the program ends has to come before exitNow.
void Form1::closeEvent(QCloseEvent *event)
{
    // The program ends here: nothing of this window or the main frame is restored.
    event->accept();
    platform::services().process().exitNow(0);
}

// Sees the events of the form and of the children it was installed on. Only Esc is consumed; the
// rest is passed on, so controls behave as usual after the keypad has been opened.
bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            close();
            // Stops the key here, so that neither the control nor its parents act on the same Esc
            // again.
            return true;
        }
        break;
    case QEvent::FocusIn:
        // Text1 opens its keypad on focus, which covers the Tab key as well as the mouse; the
        // calculator boxes do so on a mouse press.
        if (watched == Text1) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Coming back from a message box or a list is no move into the box.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                Text1_GotFocus();
        }
        break;
    case QEvent::MouseButtonPress:
        // The cast gives null for anything but a line edit, which ends the test early. Text1 is
        // left out because its focus event already serves it.
        if (auto *box = qobject_cast<QLineEdit *>(watched); box && box != Text1 && keypadBoxes().contains(box))
            openKeypad(box);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace utility
