// The calculator panel: areas of a square, rectangle and circle; volumes and weights of
// a cube, sphere and cylinder, each listed in every area or volume unit of the table.
#include "ConverterRules.h"
#include "UserChange.h"
#include "Form1.h"

#include "common/db/RecordSource.h"
#include "common/text/NumberFormat.h"
#include "common/ui/DataCombo.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/Icons.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <tuple>

namespace utility {

using ui::twipsRect;

namespace {

// The parent widget owns the new frame and deletes it with itself, so the pointer the form keeps
// must not be deleted by hand. The same holds for the captions and boxes made by the helpers
// below.
QFrame *shapeFrame(const QString &name, QWidget *parent, const QRect &at)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setGeometry(at);
    return frame;
}

// The name becomes the Qt object name. Captions that no code changes later are made with an empty
// name and their pointer is dropped; the parent still owns them.
QLabel *caption(const QString &name, const QString &text, QWidget *parent, const QRect &at, bool bold = false)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(at);
    if (bold) {
        // font() gives a read-only reference, so the bold flag goes on a copy that has to be set
        // back on the label.
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// The box takes any text. Nothing is checked while the user types; measureOf reads and judges the
// text when a calculation starts.
QLineEdit *valueBox(const QString &name, QWidget *parent, const QRect &at)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(at);
    return box;
}

// The box starts with an empty list. The input boxes among these get their units from the focus
// handlers wired at the end of buildCalculatorPanel.
ui::DataCombo *unitBox(const QString &name, QWidget *parent, const QRect &at)
{
    auto *box = new ui::DataCombo(parent);
    box->setObjectName(name);
    box->setGeometry(at);
    return box;
}

// A result-unit box: never on screen, it reads "All", so results come in every unit.
ui::DataCombo *resultUnitBox(const QString &name, QWidget *parent)
{
    // An empty rectangle will do for the geometry, because the box is hidden before it is ever
    // shown.
    ui::DataCombo *box = unitBox(name, parent, QRect());
    box->setEditText(QStringLiteral("All"));
    box->hide();
    return box;
}

}  // namespace

// Builds the panel hidden, with five shape frames stacked in nearly the same place and one
// material box, one pair of result lines and one grid shared by them. It must run after
// buildConversionPanel: that method puts entries 0 to 12 into Label4 and Label26, and the labels
// appended here are later reached by index from 13 up.
void Form1::buildCalculatorPanel()
{
    Frame3 = new QFrame(SSSplash1);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // A child widget does not paint its own background by default; without this the window colour
    // set in the palette below would not show.
    Frame3->setAutoFillBackground(true);
    QPalette panel = Frame3->palette();
    panel.setColor(QPalette::Window, QColor(0xDC, 0xE4, 0xEE));
    Frame3->setPalette(panel);
    Frame3->setGeometry(twipsRect(1875, 615, 11235, 8400));
    Frame3->hide();

    Picture2 = new QLabel(Frame3);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(twipsRect(75, 75, 1530, 1530));
    Picture2->setAlignment(Qt::AlignCenter);
    cmdrefresh1 = new QPushButton(ui::themeIcon(QStringLiteral("view-refresh")), QString(), Frame3);
    cmdrefresh1->setObjectName(QStringLiteral("cmdrefresh1"));
    cmdrefresh1->setToolTip(QStringLiteral("Refresh"));
    cmdrefresh1->setGeometry(twipsRect(600, 1680, 420, 380));

    // Square and rectangle.
    Frame4 = shapeFrame(QStringLiteral("Frame4"), Frame3, twipsRect(1680, 75, 9420, 1830));
    // This caption also works as a switch. calculateSquare gives up when it reads "Area of
    // Rectangle" and calculateRectangle gives up when it reads anything else, so a change of
    // wording here or where the text is set has to be made in those two methods as well.
    LblSqrect = caption(QStringLiteral("LblSqrect"), QStringLiteral("Area of Square"), Frame4, twipsRect(120, 30, 4000, 285), true);
    Label10 = caption(QStringLiteral("Label10"), QStringLiteral("Enter Length"), Frame4, twipsRect(120, 345, 1300, 285));
    Text2 = valueBox(QStringLiteral("Text2"), Frame4, twipsRect(1470, 330, 1500, 288));
    // Square and rectangle share this unit and the length box; selectShapeOption hides the width
    // row for the square.
    DBCombo4 = unitBox(QStringLiteral("DBCombo4"), Frame4, twipsRect(3100, 315, 2400, 315));
    Label11 = caption(QStringLiteral("Label11"), QStringLiteral("Enter Width"), Frame4, twipsRect(120, 705, 1300, 285));
    Text3 = valueBox(QStringLiteral("Text3"), Frame4, twipsRect(1470, 690, 1500, 288));
    DBCombo5 = unitBox(QStringLiteral("DBCombo5"), Frame4, twipsRect(3100, 675, 2400, 315));
    DBCombo6 = resultUnitBox(QStringLiteral("DBCombo6"), Frame4);

    // Circle.
    Frame6 = shapeFrame(QStringLiteral("Frame6"), Frame3, twipsRect(1680, 60, 9420, 1830));
    // Frame4 is left as the one shape frame not hidden; showShapeFrame swaps them from here on.
    Frame6->hide();
    Label32 = caption(QStringLiteral("Label32"), QStringLiteral("Area Of Circle"), Frame6, twipsRect(120, 30, 4000, 285), true);
    Label14 = caption(QStringLiteral("Label14"), QStringLiteral("Enter Value & Select unit"), Frame6, twipsRect(1080, 270, 4000, 240));
    Text4 = valueBox(QStringLiteral("Text4"), Frame6, twipsRect(1080, 510, 1500, 315));
    DBCombo7 = unitBox(QStringLiteral("DBCombo7"), Frame6, twipsRect(2700, 510, 2400, 315));
    Label15 = caption(QStringLiteral("Label15"), QStringLiteral("Choose Radius/ Diameter/ Circumference"), Frame6,
                      twipsRect(5300, 270, 3900, 240));
    Combo1 = new QComboBox(Frame6);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    ui::makeEditable(Combo1);
    Combo1->addItems({QStringLiteral("Circumference"), QStringLiteral("Radius"), QStringLiteral("Diameter")});
    // The choice is looked up by its text, so the items must have been added first and the order
    // of the list may change freely.
    Combo1->setCurrentIndex(Combo1->findText(QStringLiteral("Radius")));
    Combo1->setGeometry(twipsRect(5300, 510, 2400, 315));
    DBCircleRslt = resultUnitBox(QStringLiteral("DBCircleRslt"), Frame6);

    // Cube.
    Framecube = shapeFrame(QStringLiteral("Framecube"), Frame3, twipsRect(1680, 75, 9420, 1830));
    Framecube->hide();
    Label18 = caption(QStringLiteral("Label18"), QStringLiteral("Volume of Cube"), Framecube, twipsRect(120, 30, 3000, 285), true);
    const char *sides[] = {"X", "Y", "Z"};
    // The arrays hold the addresses of the form's own pointers, so the loop can fill the members
    // themselves. Pass 0 sets Text5 and DBCombo8, pass 1 Text6 and DBCombo9, pass 2 Text7 and
    // DBCombo10, and the object names are counted up to match.
    QLineEdit **sideBoxes[] = {&Text5, &Text6, &Text7};
    ui::DataCombo **sideUnits[] = {&DBCombo8, &DBCombo9, &DBCombo10};
    const int tops[] = {165, 540, 900};
    for (int i = 0; i < 3; ++i) {
        caption(QString(), QString::fromLatin1(sides[i]), Framecube, twipsRect(2900, tops[i] + 15, 300, 285), true);
        *sideBoxes[i] = valueBox(QStringLiteral("Text%1").arg(5 + i), Framecube, twipsRect(3270, tops[i], 1500, 288));
        *sideUnits[i] = unitBox(QStringLiteral("DBCombo%1").arg(8 + i), Framecube, twipsRect(4900, tops[i] - 15, 2400, 315));
    }
    DBCombo11 = resultUnitBox(QStringLiteral("DBCombo11"), Framecube);

    // Sphere.
    FrameSphere = shapeFrame(QStringLiteral("FrameSphere"), Frame3, twipsRect(1680, 60, 9420, 1830));
    FrameSphere->hide();
    Label30 = caption(QStringLiteral("Label30"), QStringLiteral("Volume Of Sphere"), FrameSphere, twipsRect(120, 30, 3000, 285), true);
    caption(QString(), QStringLiteral("Value"), FrameSphere, twipsRect(45, 480, 1500, 255));
    TxtSphere = valueBox(QStringLiteral("TxtSphere"), FrameSphere, twipsRect(45, 750, 1500, 300));
    caption(QString(), QStringLiteral("Radius/ Diameter"), FrameSphere, twipsRect(1700, 480, 1800, 255));
    ComboSphere = new QComboBox(FrameSphere);
    ComboSphere->setObjectName(QStringLiteral("ComboSphere"));
    ComboSphere->addItems({QStringLiteral("Radius"), QStringLiteral("Diameter")});
    // Adding items to an empty combo box selects the first one; this takes the selection away
    // again, so the box starts blank. CalcSphere treats a blank choice as a radius.
    ComboSphere->setCurrentIndex(-1);
    ComboSphere->setGeometry(twipsRect(1700, 742, 1800, 315));
    caption(QString(), QStringLiteral("Unit"), FrameSphere, twipsRect(3650, 480, 2400, 255));
    DBCSphUnit = unitBox(QStringLiteral("DBCSphUnit"), FrameSphere, twipsRect(3650, 742, 2400, 315));
    DBCSphere = resultUnitBox(QStringLiteral("DBCSphere"), FrameSphere);

    // Cylinder.
    FrameCylinder = shapeFrame(QStringLiteral("FrameCylinder"), Frame3, twipsRect(1695, 60, 9420, 1830));
    FrameCylinder->hide();
    Label33 = caption(QStringLiteral("Label33"), QStringLiteral("Volume Of Cylinder"), FrameCylinder, twipsRect(120, 30, 3000, 285), true);
    caption(QString(), QStringLiteral("Length"), FrameCylinder, twipsRect(1700, 510, 1400, 255));
    txtcylinder = valueBox(QStringLiteral("txtcylinder"), FrameCylinder, twipsRect(3255, 495, 1500, 288));
    DBCCylinder = unitBox(QStringLiteral("DBCCylinder"), FrameCylinder, twipsRect(4900, 480, 2400, 315));
    ComboCylinder = new QComboBox(FrameCylinder);
    ComboCylinder->setObjectName(QStringLiteral("ComboCylinder"));
    // The first item stays selected here, so the cylinder starts with "Radius".
    ComboCylinder->addItems({QStringLiteral("Radius"), QStringLiteral("Diameter")});
    ComboCylinder->setGeometry(twipsRect(1700, 1035, 1400, 315));
    txtrdcyli = valueBox(QStringLiteral("txtrdcyli"), FrameCylinder, twipsRect(3255, 1050, 1500, 288));
    DBCyRDunit = unitBox(QStringLiteral("DBCyRDunit"), FrameCylinder, twipsRect(4900, 1035, 2400, 315));
    DBCyResult = resultUnitBox(QStringLiteral("DBCyResult"), FrameCylinder);

    // The material, the result lines and the grid of results.
    // The material stands right of every shape's inputs, inside the panel's short height.
    Lblwt = caption(QStringLiteral("Lblwt"), QStringLiteral("Select Material"), Frame3, twipsRect(9120, 420, 1900, 255));
    DBComboWt = unitBox(QStringLiteral("DBComboWt"), Frame3, twipsRect(9120, 690, 1900, 315));
    // The weight is looked up by this text, so a material is named from the start, before the list
    // has ever been opened.
    DBComboWt->setEditText(QStringLiteral("Steel"));
    Label13 = caption(QStringLiteral("Label13"), QString(), Frame3, twipsRect(5760, 1965, 5400, 285), true);
    Label25 = caption(QStringLiteral("Label25"), QString(), Frame3, twipsRect(5760, 1965, 5400, 285), true);
    Frame5 = new QFrame(Frame3);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    Frame5->setFrameStyle(QFrame::Box | QFrame::Plain);
    Frame5->setGeometry(twipsRect(75, 2400, 11085, 3150));
    // The grid's labels by place, row by row from the left.
    const int places[5][5] = {{13, 14, 15, 16, 18}, {19, 17, 20, 21, 22}, {23, 24, 25, 26, 27},
                              {36, 37, 35, 34, 33}, {32, 31, 30, 29, 28}};
    // One slot for each number from 13 to 37, filled out of order by the loop below. The table of
    // places has to name each number once: a number left out would leave a null pointer for the
    // word wrap loop to follow.
    QList<QLabel *> grid(38 - 13);
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column)
            grid[places[row][column] - 13] = caption(QStringLiteral("Label4_%1").arg(places[row][column]), QString(), Frame5,
                                                     twipsRect(90 + column * 2190, 90 + row * 600, 2130, 540));
    // A long figure goes on to a second line at its blank rather than being cut.
    for (QLabel *label : std::as_const(grid))
        label->setWordWrap(true);
    // Appended after the thirteen lines of the conversion panel, so that Label4[13] is the label
    // named Label4_13.
    Label4 << grid;
    FrameWt = new QFrame(Frame3);
    FrameWt->setObjectName(QStringLiteral("FrameWt"));
    FrameWt->setGeometry(twipsRect(75, 5640, 11085, 2400));
    FrameWt->hide();
    // Five labels to a row: for i = 19 the offset is 6, which gives column 1 and row 1, so left
    // 2280 and top 690 within the frame. As with Label4, the index equals the number in the name
    // once entries 0 to 12 are there.
    for (int i = 13; i <= 25; ++i)
        Label26 << caption(QStringLiteral("Label26_%1").arg(i), QString(), FrameWt,
                           twipsRect(90 + ((i - 13) % 5) * 2190, 90 + ((i - 13) / 5) * 600, 2130, 540));

    // The unit lists are read again each time they take the focus.
    const auto commonLengths = [this](ui::DataCombo *box) {
        // The box is captured by value because the handler is called long after this local lambda
        // is gone.
        connect(box, &ui::DataCombo::gotFocus, this, [this, box] { fillLengthList(box, sql::kCommonLengthUnits); });
    };
    for (ui::DataCombo *box : {DBCombo4, DBCombo7, DBCombo8, DBCombo9, DBCombo10, DBCCylinder, DBCyRDunit})
        commonLengths(box);
    // The units offered for the width depend on the unit chosen for the length, which is read at
    // the moment the box takes the focus. Grouping lists a unit once even if several rows name it,
    // and min(rowid) keeps the units in the order of their first rows.
    connect(DBCombo5, &ui::DataCombo::gotFocus, this, [this] {
        fillLengthList(DBCombo5,
                       QStringLiteral("select UNIT2 from OV_CONVERSION where TYPE = 'Length' and UNIT1 = ? group by UNIT2 "
                                      "order by min(rowid)"),
                       {DBCombo4->currentText()});
    });
    connect(DBCSphUnit, &ui::DataCombo::gotFocus, this, [this] { fillLengthList(DBCSphUnit, sql::kLengthUnits); });
    // The order matters: the query is set, then run, and the box is refilled last so that it shows
    // the fresh rows.
    connect(DBComboWt, &ui::DataCombo::gotFocus, this, [this] {
        DataWt->setRecordSource(sql::kMaterials);
        DataWt->refresh();
        DBComboWt->refill();
    });

    // A change in the length's unit starts the square and a change in the width's unit the
    // rectangle. Both handlers stay connected whichever shape shows; the caption test inside each
    // method lets the right one go on.
    m_messages->onUserChange(DBCombo4, [this] { calculateSquare(); });
    m_messages->onUserChange(DBCombo5, [this] { calculateRectangle(); });
    m_messages->onUserChange(DBCombo7, [this] { CalcCircleArea(); });
    // The cube is worked out when the user changes the unit of Z, the last of its fields.
    m_messages->onUserChange(DBCombo10, [this] { CalcCube(); });
    m_messages->onUserChange(DBCyRDunit, [this] { CalcCylinder(); });
    // The unit of X becomes the unit of Y and Z as well; nothing is worked out yet.
    m_messages->onUserChange(DBCombo8, [this] {
        DBCombo9->setEditText(DBCombo8->currentText());
        DBCombo10->setEditText(DBCombo8->currentText());
    });
    // textActivated comes only from a choice the user makes, so setting the box from code does not
    // start a calculation.
    connect(ComboSphere, &QComboBox::textActivated, this, &Form1::CalcSphere);
    m_messages->onUserChange(DBCSphUnit, [this] { CalcSphere(); });
    m_messages->onUserChange(DBComboWt, [this] { weighAgain(); });
    connect(cmdrefresh1, &QPushButton::clicked, this, &Form1::cmdrefresh1_Click);
}

// The length lists of this panel are read through the one source Data2, so its query must be set
// and run right before the box is refilled. The values stand in for the question marks of the
// query, in order.
void Form1::fillLengthList(ui::DataCombo *box, const QString &sql, const QVariantList &values)
{
    Data2->setRecordSource(sql, values);
    Data2->refresh();
    box->refill();
}

// A frame outside the list of five, or a null pointer, leaves all five hidden.
void Form1::showShapeFrame(QFrame *shown)
{
    // The shape frames share one place: one shows at a time.
    for (QFrame *frame : {Frame4, Frame6, Framecube, FrameSphere, FrameCylinder})
        frame->setVisible(frame == shown);
}

void Form1::showShapePicture(Shape shape)
{
    // The picture is drawn to the label's own size, so it follows the geometry given in
    // buildCalculatorPanel without scaling.
    Picture2->setPixmap(QPixmap::fromImage(shapePicture(shape, Picture2->size())));
    Picture2->show();
}

// Chooses the calculator that suits the shape, then shows the shape in it. Flat shapes have one
// calculator. A solid can go to volume or weight: the calculator it was dropped from comes first,
// then the one already open, and volume is the fallback.
void Form1::pickShape(const QString &key)
{
    // The names must match exactly; a key outside these three is taken for a solid.
    const bool flat = QStringList{"Square", "Rectangle", "Circle"}.contains(key);
    const auto solidCalculator = [](const QString &calculator) {
        return calculator == QLatin1String("volccs") || calculator == QLatin1String("weight1");
    };
    // For a solid dropped from "weight1" while "volccs" is open, the weight calculator is taken.
    // With "areasrc" open and a drop from neither solid calculator, it is "volccs".
    const QString calculator = flat ? QStringLiteral("areasrc")
                               : solidCalculator(m_droppedFrom) ? m_droppedFrom
                               : solidCalculator(m_calculator)  ? m_calculator
                                                                : QStringLiteral("volccs");
    // A calculator that is already open is not shown a second time; just its shape changes.
    if (m_calculator != calculator)
        showCalculator(calculator);
    showShape(key);
}

// Sets the radio button and brings frame and picture in line with it. A button other than
// Optcircle and Optrect is handled as the square.
void Form1::selectShapeOption(QRadioButton *option)
{
    option->setChecked(true);
    if (option == Optcircle) {
        showShapeFrame(Frame6);
        showShapePicture(Shape::Circle);
        return;
    }
    const bool rectangle = option == Optrect;
    showShapeFrame(Frame4);
    // The three members have different types, so the list needs its element type written out
    // before the loop can run over them.
    for (QWidget *width : std::initializer_list<QWidget *>{Label11, Text3, DBCombo5})
        width->setVisible(rectangle);
    showShapePicture(rectangle ? Shape::Rectangle : Shape::Square);
}

// Turns a measure into metres, so 3 in a unit of 0.5 metre gives 1.5. An unknown unit gives no
// value, and the callers decide what that means: square, rectangle and cylinder go on with 0, cube
// and sphere keep the typed figure, and the circle stops.
std::optional<double> Form1::inMetres(double measure, ui::DataCombo *unit) const
{
    // The metre needs no lookup, so it works whatever the reference table holds.
    if (unit->currentText() == QLatin1String("metre"))
        return measure;
    const std::optional<double> factor = metresPerUnit(m_reference, unit->currentText());
    return factor ? std::optional<double>(measure * *factor) : std::nullopt;
}

// Reads one input box. A refused text clears the old results and shows the reason, with the box
// handed on for the focus, so a caller that gets no value just returns and must not warn again.
std::optional<double> Form1::measureOf(QLineEdit *box, const QString &name)
{
    const Measure measure = readMeasure(name, box->text());
    if (!measure.value) {
        clearCalculatorResults();
        warn(measure.refusal, box);
    }
    return measure.value;
}

// Has three outcomes: the material's density, 0 when there is none but the material box is hidden,
// or no value once the user has been warned. Callers must stop on the last and may multiply by the
// first two.
std::optional<double> Form1::densityToWeigh()
{
    const std::optional<double> density = densityOf(m_reference, DBComboWt->currentText());
    // A volume weighs nothing on screen: its material is not asked for.
    if (density || DBComboWt->isHidden())
        return density.value_or(0);
    clearCalculatorResults();
    // A blank box and a name missing from the table get different messages, so the user can tell a
    // forgotten choice from a misspelt one.
    warn(DBComboWt->currentText().trimmed().isEmpty()
             ? QStringLiteral("The material cannot be left blank: pick one from the list.")
             : QStringLiteral("The material \"%1\" is not in the list of materials: pick one from the list.")
                   .arg(DBComboWt->currentText().trimmed()),
         DBComboWt);
    return std::nullopt;
}

// Repeats the solid calculation for a new material. m_solidAsked is set by the three solid methods
// and dropped by the refresh button, so choosing a material before that brings no complaint about
// measures not yet entered.
void Form1::weighAgain()
{
    if (!m_solidAsked)
        return;
    // isHidden tells whether the frame itself was hidden, not whether its parents are on screen.
    // With a flat shape showing, none of the three tests passes and nothing is worked out.
    if (!Framecube->isHidden())
        CalcCube();
    else if (!FrameSphere->isHidden())
        CalcSphere();
    else if (!FrameCylinder->isHidden())
        CalcCylinder();
}

// Returns true when it has cleared the results and warned, and the caller must then write nothing
// more. A double overflows to infinity without an error: a side of 1e200 squared would be 1e400,
// past the limit of about 1.8e308. The test catches "not a number" as well.
bool Form1::refusedTooLarge(double result, const QString &name)
{
    if (std::isfinite(result))
        return false;
    clearCalculatorResults();
    warn(QStringLiteral("The %1 is too large: it is beyond the largest number there is.").arg(name));
    return true;
}

void Form1::clearCalculatorResults()
{
    // No figure stays on show beside measures that were refused.
    Label13->clear();
    Label25->clear();
    // Entries 0 to 12 are lines of the conversion panel's list, so clearing starts at 13.
    for (int i = 13; i < Label4.size(); ++i)
        Label4[i]->clear();
}

void Form1::calculateSquare()
{
    // The panel is opened to its full height before anything is checked, so it opens even if the
    // input is then refused.
    setPanelHeight(Frame3, 8160);
    if (LblSqrect->text() == QLatin1String("Area of Rectangle"))
        return;
    const std::optional<double> measure = measureOf(Text2, QStringLiteral("length of the square"));
    if (!measure)
        return;
    // A unit without a length row counts as 0 and makes the area 0. No message appears, which
    // matters because the unit box reports keystrokes and a half-typed name can arrive here.
    const double side = inMetres(*measure, DBCombo4).value_or(0);
    const double area = side * side;
    const QString name = QStringLiteral("area of the square");
    // Each step runs only if the one before it succeeded; after a refusal neither the line nor the
    // grid is written, so the cleared results stay cleared.
    if (!refusedTooLarge(area, name) && writeSquareLine(area, name))
        listInGrid(QStringLiteral("Area"), QStringLiteral("sq metre"), area, name);
}

void Form1::calculateRectangle()
{
    setPanelHeight(Frame3, 8160);
    if (LblSqrect->text() != QLatin1String("Area of Rectangle"))
        return;
    const std::optional<double> length = measureOf(Text2, QStringLiteral("length of the rectangle"));
    // The width is read only once the length has been accepted, so the user gets one message at a
    // time. A value in width therefore also proves that length holds one.
    const std::optional<double> width = length ? measureOf(Text3, QStringLiteral("width of the rectangle")) : std::nullopt;
    if (!width)
        return;
    // Each side is converted with its own unit, so the two may differ: 2 in a unit of 0.5 metre by
    // 3 metre gives 1 * 3 = 3 sq metre.
    const double area = inMetres(*length, DBCombo4).value_or(0) * inMetres(*width, DBCombo5).value_or(0);
    const QString name = QStringLiteral("area of the rectangle");
    if (!refusedTooLarge(area, name) && writeSquareLine(area, name))
        listInGrid(QStringLiteral("Area"), QStringLiteral("sq metre"), area, name);
}

// Writes the area into Label13 in the square of the length's unit. It returns false if that figure
// is too large, in which case the results are already cleared and the grid must be left alone.
bool Form1::writeSquareLine(double area, const QString &name)
{
    const QString unit = DBCombo4->currentText();
    if (unit == QLatin1String("metre")) {
        Label13->setText(QStringLiteral("Area of the Square =") + text::formatGeneral(area) + QStringLiteral(" metre square"));
        return true;
    }
    // The area in the square of the length's unit, from that unit's length.
    const std::optional<double> metres = metresPerUnit(m_reference, unit);
    // The unit's length is squared as well: 3 sq metre in a unit of 0.5 metre is 3 / 0.25 = 12. A
    // missing or zero length gives 0 instead of a division by zero.
    const double inUnit = metres && *metres != 0 ? area / (*metres * *metres) : 0;
    if (refusedTooLarge(inUnit, name + QStringLiteral(" in sq ") + unit))
        return false;
    Label13->setText(QStringLiteral("Area of the Square =") + text::formatGeneral(inUnit) + QStringLiteral(" sq ") + unit
                     + QLatin1Char(' '));
    return true;
}

// Converts the entered measure to a radius, the radius to metres, and lists the area in the grid.
// A blank value ends quietly, while a value without a unit brings a message.
void Form1::CalcCircleArea()
{
    setPanelHeight(Frame3, 8160);
    // Nothing to work out yet: no figure of other measures stays.
    if (Text4->text().trimmed().isEmpty()) {
        clearCalculatorResults();
        return;
    }
    if (DBCombo7->currentText().trimmed().isEmpty()) {
        clearCalculatorResults();
        warn(QStringLiteral("Unit is blank. Select a unit"), DBCombo7);
        return;
    }
    const std::optional<double> measure =
        measureOf(Text4, Combo1->currentText().toLower() + QStringLiteral(" of the circle"));
    if (!measure)
        return;
    // Combo1 can be typed into, so its text may be none of the three choices; the radius then
    // counts as 0.
    const double radius = radiusOf(*measure, Combo1->currentText()).value_or(0);
    const std::optional<double> metres = inMetres(radius, DBCombo7);
    if (!metres)
        return;  // the results of the last complete unit stay
    const double area = circleArea(*metres);
    const QString name = QStringLiteral("area of the circle");
    if (refusedTooLarge(area, name))
        return;
    // The circle has no result line of its own, so a line left by another shape is removed once
    // the new area is known to be good.
    Label13->clear();
    listInGrid(QStringLiteral("Area"), QStringLiteral("sq metre"), area, name);
}

// Multiplies three sides that may differ in length and unit, so it serves for any box: 2, 3 and 4
// metre give 24 cu metre. The weight is that volume times the density.
void Form1::CalcCube()
{
    setPanelHeight(Frame3, 8160);
    // Set before the sides are checked, so that a later change of material tries again even if
    // this attempt is refused.
    m_solidAsked = true;
    double volume = 1;
    // The tuples copy pointers, not widgets. The first side refused ends the method, so one
    // message appears rather than three.
    for (const auto &[box, unit, side] : {std::tuple{Text5, DBCombo8, "X"}, std::tuple{Text6, DBCombo9, "Y"},
                                          std::tuple{Text7, DBCombo10, "Z"}}) {
        const std::optional<double> number = measureOf(box, QStringLiteral("side %1 of the cube").arg(QLatin1String(side)));
        if (!number)
            return;
        // A unit without a length row leaves the side as typed, in metres.
        volume *= inMetres(*number, unit).value_or(*number);
    }
    const std::optional<double> density = densityToWeigh();
    if (!density)
        return;
    const double weight = *density * volume;
    // The volume is tested first, so an overflow is reported for the volume and not for the weight
    // that follows from it. That holds for a density of 0 too, where 0 times infinity is not a
    // number.
    if (refusedTooLarge(volume, QStringLiteral("volume of the cube"))
        || refusedTooLarge(weight, QStringLiteral("weight of the cube")))
        return;
    Label25->setText(text::formatGeneral(weight) + QStringLiteral(" Kg"));
    Label13->clear();
    listInGrid(QStringLiteral("Volume"), QStringLiteral("cu metre"), volume, QStringLiteral("volume of the cube"));
}

// Reads the length, then the radius or diameter, each with its own unit, and works out volume and
// weight in metres and kilograms.
void Form1::CalcCylinder()
{
    setPanelHeight(Frame3, 8160);
    m_solidAsked = true;
    const QString choice = ComboCylinder->currentText();
    const std::optional<double> length = measureOf(txtcylinder, QStringLiteral("length of the cylinder"));
    const std::optional<double> measure =
        length ? measureOf(txtrdcyli, choice.toLower() + QStringLiteral(" of the cylinder")) : std::nullopt;
    if (!measure)
        return;
    // A diameter of 4 becomes a radius of 2. Halving before the conversion to metres gives the
    // same result as halving after it.
    const double radius = choice == QLatin1String("Radius") ? *measure : choice == QLatin1String("Diameter") ? *measure / 2 : 0;
    // A unit without a length row makes its measure, and so the volume, 0.
    const double volume = cylinderVolume(inMetres(radius, DBCyRDunit).value_or(0),
                                                     inMetres(*length, DBCCylinder).value_or(0));
    const std::optional<double> density = densityToWeigh();
    if (!density)
        return;
    const double weight = *density * volume;
    if (refusedTooLarge(volume, QStringLiteral("volume of the cylinder"))
        || refusedTooLarge(weight, QStringLiteral("weight of the cylinder")))
        return;
    Label25->setText(QStringLiteral("Weight of the cylinder=") + text::formatGeneral(weight) + QStringLiteral(" Kg"));
    Label13->clear();
    listInGrid(QStringLiteral("Volume"), QStringLiteral("cu metre"), volume, QStringLiteral("volume of the cylinder"));
}

// Runs on a change of the unit or of the radius and diameter choice. As with the circle, a blank
// value ends quietly and a blank unit is asked for.
void Form1::CalcSphere()
{
    setPanelHeight(Frame3, 8160);
    m_solidAsked = true;
    // Nothing to work out yet: no figure of other measures stays.
    if (TxtSphere->text().trimmed().isEmpty()) {
        clearCalculatorResults();
        return;
    }
    if (DBCSphUnit->currentText().trimmed().isEmpty()) {
        clearCalculatorResults();
        // Sent directly rather than through warn, since this message has its own title and an
        // information icon.
        m_messages->say({QStringLiteral("Unit cannot be blank. Select a unit"), QStringLiteral("Olvane Conversion"),
                         platform::Prompts::Icon::Information, platform::Prompts::Buttons::OK, 0},
                        DBCSphUnit);
        return;
    }
    const std::optional<double> measure =
        measureOf(TxtSphere, (ComboSphere->currentText() == QLatin1String("Diameter") ? QStringLiteral("diameter")
                                                                                       : QStringLiteral("radius"))
                                 + QStringLiteral(" of the sphere"));
    if (!measure)
        return;
    // Only "Diameter" is halved, so 6 becomes 3; a choice still blank counts as a radius, as it
    // does in the name used for a refusal above.
    double radius = ComboSphere->currentText() == QLatin1String("Diameter") ? *measure / 2 : *measure;
    // A unit without a length row leaves the radius as typed, in metres.
    radius = inMetres(radius, DBCSphUnit).value_or(radius);
    const double volume = sphereVolume(radius);
    const std::optional<double> density = densityToWeigh();
    if (!density)
        return;
    const double weight = *density * volume;
    if (refusedTooLarge(volume, QStringLiteral("volume of the sphere"))
        || refusedTooLarge(weight, QStringLiteral("weight of the sphere")))
        return;
    Label13->setText(QStringLiteral("Volume of the sphere is ") + text::formatGeneral(volume) + QStringLiteral(" cu metre "));
    Label25->setText(text::formatGeneral(weight) + QStringLiteral(" Kg"));
    listInGrid(QStringLiteral("Volume"), QStringLiteral("cu metre"), volume, QStringLiteral("volume of the sphere"));
}

// Takes an amount in the base unit and writes it into the grid once per unit row, as amount times
// factor plus offset: an amount of 2 with factor 10 and offset 0 shows 20. If the rows cannot be
// read, the grid is left as it is and no message appears.
void Form1::listInGrid(const QString &type, const QString &baseUnit, double amount, const QString &name)
{
    const std::optional<QList<ListRow>> rows = rowsFrom(m_reference, type, baseUnit, false);
    if (!rows)
        return;
    // Twenty-five labels: further units are not shown; labels past the last unit keep
    // what they showed.
    for (int k = 0; k < rows->size() && 13 + k < Label4.size(); ++k) {
        const ListRow &row = rows->at(k);
        const double inUnit = amount * row.value.toDouble() + row.offset;
        // A row without a factor is not tested, because it shows just the unit's name. A figure
        // that is too large ends the list and clears what was already written, the result lines
        // included.
        if (!row.value.isNull() && refusedTooLarge(inUnit, name + QStringLiteral(" in ") + row.unit))
            return;
        Label4[13 + k]->setText(row.value.isNull() ? QLatin1Char(' ') + row.unit : gridLine(inUnit, row.unit));
    }
}

// Empties the inputs and folds the panel to a height that ends above the results grid. The
// material stays as chosen, and setting the unit boxes from code does not start a calculation.
void Form1::cmdrefresh1_Click()
{
    setPanelHeight(Frame3, 2200);
    // From here on a new material works nothing out until a solid has been calculated again.
    m_solidAsked = false;
    for (QLineEdit *box : {Text2, Text3, Text4, Text5, Text6, Text7, TxtSphere, txtcylinder, txtrdcyli})
        box->clear();
    for (ui::DataCombo *box : {DBCombo4, DBCombo5, DBCombo7, DBCombo8, DBCombo9, DBCombo10, DBCSphUnit, DBCCylinder, DBCyRDunit})
        box->setEditText(QString());
    for (ui::DataCombo *box : {DBCombo6, DBCombo11, DBCSphere, DBCyResult, DBCircleRslt})
        box->setEditText(QStringLiteral("All"));
    Label13->clear();
    Label25->clear();
    for (int i = 13; i <= 26; ++i)
        Label4[i]->clear();
    for (int i = 13; i <= 25; ++i)
        Label26[i]->clear();
}

}  // namespace utility
