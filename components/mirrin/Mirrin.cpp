/*
 * Builds the colour picker panel and keeps one current colour, which the swatch label shows. The
 * elements of all three modes are created once in the constructor, and enterMode merely shows one
 * set and hides the others. Choices from the spectrum, the buttons, the lists and the dialog go
 * through pick, which sets the colour and makes the sliders follow; a slider moved by the user
 * goes the other way, through sliderClick. The host learns of the outcome by signals: Ok emits
 * ApplyColor and then Unload, the X button just Unload.
 */
#include "Mirrin.h"

#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QConicalGradient>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace components::mirrin::control {

namespace {

constexpr int kIconSize = 16;

QString faceStyle(const QString &face, const QString &text = QStringLiteral("black"))
{
    return QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid #404040; }")
        .arg(face, text);
}

QPixmap blankIcon()
{
    QPixmap pm(kIconSize, kIconSize);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn.
    pm.fill(Qt::transparent);
    return pm;
}

// Spectrum mode: a grid of coloured squares.
QIcon spectrumIcon()
{
    QPixmap pm = blankIcon();
    QPainter p(&pm);
    const QColor colors[] = {Qt::red, Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta,
                             QColor(0x80, 0x40, 0x00), Qt::white, Qt::black};
    // Squares of 4 pixels stand 5 apart; i = 5 is column 2, row 1, and so starts at (11, 6).
    for (int i = 0; i < 9; ++i)
        p.fillRect(1 + (i % 3) * 5, 1 + (i / 3) * 5, 4, 4, colors[i]);
    return QIcon(pm);
}

// Slider mode: three coloured bars.
QIcon sliderIcon()
{
    QPixmap pm = blankIcon();
    QPainter p(&pm);
    p.fillRect(1, 2, 14, 3, Qt::red);
    p.fillRect(1, 7, 10, 3, Qt::green);
    p.fillRect(1, 12, 6, 3, Qt::blue);
    return QIcon(pm);
}

// Palette mode: two colour dots over a drop-down arrow.
QIcon paletteIcon()
{
    QPixmap pm = blankIcon();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x80, 0x80));
    p.drawEllipse(QRectF(1, 1, 6, 6));
    p.setBrush(QColor(0x80, 0x80, 0xFF));
    p.drawEllipse(QRectF(9, 1, 6, 6));
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF({QPointF(3, 10), QPointF(13, 10), QPointF(8, 15)}));
    return QIcon(pm);
}

// The colour-dialog button: a colour wheel.
QIcon colorDialogIcon()
{
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QConicalGradient wheel(12, 12, 0);
    const QColor stops[] = {Qt::red, Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta, Qt::red};
    // The stops lie a sixth of a turn apart, with red at both 0 and 1 so that the wheel closes
    // without a seam.
    for (int i = 0; i < 7; ++i)
        wheel.setColorAt(i / 6.0, stops[i]);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(wheel);
    p.drawEllipse(QRectF(2, 2, 20, 20));
    return QIcon(pm);
}

QIcon swatchIcon(const QColor &color)
{
    QPixmap pm(20, 12);
    pm.fill(color);
    QPainter p(&pm);
    p.setPen(Qt::black);
    // A one-pixel outline reaches one pixel beyond the given width and height, hence the minus 1
    // to keep it inside the pixmap.
    p.drawRect(0, 0, pm.width() - 1, pm.height() - 1);
    return QIcon(pm);
}

QLabel *caption(const QString &text, QWidget *parent, const QString &name, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

}  // namespace

// Mouse tracking is not switched on here, so the box gets move events while a button is held and
// not on plain hovering.
SpectrumBox::SpectrumBox(QWidget *parent)
    : QWidget(parent)
    , m_picture(spectrumPicture())
{
    setCursor(Qt::CrossCursor);
}

void SpectrumBox::clipToEllipse()
{
    // The mask is taken from the present size and does not follow a later resize, so the geometry
    // has to be set first.
    setMask(QRegion(rect(), QRegion::Ellipse));
    update();
}

std::optional<OleColor> SpectrumBox::colorAt(const QPoint &boxPoint) const
{
    // The mask alone is not enough: during a drag the box holds the mouse and also receives points
    // outside its shape, even outside its rectangle.
    if (!QRegion(rect(), QRegion::Ellipse).contains(boxPoint))
        return std::nullopt;
    // The picture sits inside the box's one-pixel border.
    const QPoint inPicture = boxPoint - QPoint(1, 1);
    // Box point (73, 38) is picture point (72, 37), on the row of full colours. A point on the
    // border falls outside the picture and gives no colour.
    if (!m_picture.valid(inPicture))
        return std::nullopt;
    return ui::oleFromColor(m_picture.pixelColor(inPicture));
}

void SpectrumBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The fill shows as the border, because the picture is drawn one pixel in from the left and
    // top.
    p.fillRect(rect(), palette().color(QPalette::Shadow));
    p.drawImage(1, 1, m_picture);
}

void SpectrumBox::mousePressEvent(QMouseEvent *e)
{
    // Positions are in the box's own coordinates, which is what colorAt expects.
    emit pressed(e->position().toPoint());
}

void SpectrumBox::mouseMoveEvent(QMouseEvent *e)
{
    emit moved(e->position().toPoint());
}

void SpectrumBox::mouseReleaseEvent(QMouseEvent *)
{
    emit released();
}

// The order of construction matters: showColor needs lblColor, and enterMode touches the elements
// of all three modes, so both come last.
Mirrin::Mirrin(QWidget *parent)
    : QWidget(parent)
{
    // The panel keeps its size whatever its host asks.
    setFixedSize(ui::twipsSize(4845, 4635));
    setMouseTracking(true);
    // A click on the panel's own surface gives it the focus (and FocusRecive), as does Tab.
    setFocusPolicy(Qt::StrongFocus);

    SSSplash1 = new QFrame(this);
    SSSplash1->setObjectName(QStringLiteral("SSSplash1"));
    SSSplash1->setGeometry(ui::twipsRect(15, 15, 3600, 2715));
    SSSplash1->setFrameShape(QFrame::StyledPanel);
    // Without this the frame would not paint the Window colour set just below.
    SSSplash1->setAutoFillBackground(true);
    QPalette back = SSSplash1->palette();
    back.setColor(QPalette::Window, QColor(0x76, 0xD6, 0xBB));
    SSSplash1->setPalette(back);

    buildSpectrumMode();
    buildSliderMode();
    buildPaletteMode();
    buildModeButtons();

    lblColor = new QLabel(SSSplash1);
    lblColor->setObjectName(QStringLiteral("lblColor"));
    lblColor->setGeometry(ui::twipsRect(570, 1980, 540, 240));
    lblColor->setFrameShape(QFrame::Box);
    lblColor->setAutoFillBackground(true);

    // Created after lblColor and so stacked above it: the swatch ends at 1110 twips, the button
    // begins at 975 and covers its right end.
    Ok = new QPushButton(QStringLiteral("Ok"), SSSplash1);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setGeometry(ui::twipsRect(975, 1965, 525, 285));
    Ok->setStyleSheet(faceStyle(QStringLiteral("#C0C0FF")));
    // ApplyColor goes first, so that the host can take the colour before it is asked to unload the
    // panel.
    connect(Ok, &QPushButton::clicked, this, [this] {
        emit ApplyColor();
        emit Unload();
    });

    ssclose = new QPushButton(QStringLiteral("X"), SSSplash1);
    ssclose->setObjectName(QStringLiteral("ssclose"));
    ssclose->setGeometry(ui::twipsRect(2925, 555, 285, 285));
    ssclose->setStyleSheet(faceStyle(QStringLiteral("#404040"), QStringLiteral("white")));
    // Closing this way emits no ApplyColor, so the host is not told to take the colour.
    connect(ssclose, &QPushButton::clicked, this, &Mirrin::Unload);

    showColor(m_color);
    enterMode(Mode::Spectrum);
}

void Mirrin::buildSpectrumMode()
{
    // The picture box sits on the control itself, over the background panel.
    pCol = new SpectrumBox(this);
    pCol->setObjectName(QStringLiteral("pCol"));
    pCol->setGeometry(ui::twipsRect(675, 690, 2175, 1140));
    connect(pCol, &SpectrumBox::pressed, this, &Mirrin::pCol_MouseDown);
    connect(pCol, &SpectrumBox::moved, this, &Mirrin::pCol_MouseMove);
    // Ending the drag here keeps later moves from picking colours.
    connect(pCol, &SpectrumBox::released, this, [this] { DragActive = false; });

    const QList<ColorButton> &buttons = colorButtons();
    for (int i = 0; i < buttons.size(); ++i) {
        auto *b = new QPushButton(SSSplash1);
        b->setObjectName(QStringLiteral("SSCommand2_%1").arg(i));
        // These places are relative to SSSplash1, whereas pCol is placed relative to the control.
        b->setGeometry(ui::twipsRect(buttons[i].place.x(), buttons[i].place.y(), 315, 315));
        b->setStyleSheet(faceStyle(ui::colorFromOle(buttons[i].color).name()));
        const OleColor color = buttons[i].color;
        connect(b, &QPushButton::clicked, this, [this, color] { pick(color); });
        SSCommand2 << b;
    }

    SSCommand1 = new QPushButton(SSSplash1);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setGeometry(ui::twipsRect(1965, 1770, 405, 345));
    SSCommand1->setIcon(colorDialogIcon());
    SSCommand1->setIconSize(QSize(18, 18));
    connect(SSCommand1, &QPushButton::clicked, this, &Mirrin::SSCommand1_Click);
}

void Mirrin::buildSliderMode()
{
    auto makeSlider = [this](const QString &name, int left, int top) {
        auto *s = new QSlider(Qt::Horizontal, SSSplash1);
        s->setObjectName(name);
        s->setGeometry(ui::twipsRect(left, top, 1275, 255));
        s->setRange(0, 255);
        s->setSingleStep(1);
        s->setPageStep(5);
        // Any move by the user, and a click on the handle, sets the colour.
        connect(s, &QSlider::valueChanged, this, [this] {
            // While pick moves the sliders one by one, this guard stops the half-updated positions
            // from being read back as a colour.
            if (!m_slidersFollowing)
                sliderClick();
        });
        // A click that does not move the handle emits no valueChanged, so the release is connected
        // as well.
        connect(s, &QSlider::sliderReleased, this, &Mirrin::sliderClick);
        return s;
    };
    Slider1 = makeSlider(QStringLiteral("Slider1"), 1575, 885);
    Slider2 = makeSlider(QStringLiteral("Slider2"), 1590, 1200);
    Slider3 = makeSlider(QStringLiteral("Slider3"), 1575, 1485);
    Label1 = caption(QStringLiteral("Red"), SSSplash1, QStringLiteral("Label1"), ui::twipsRect(885, 885, 660, 255));
    Label2 = caption(QStringLiteral("Green"), SSSplash1, QStringLiteral("Label2"), ui::twipsRect(885, 1200, 660, 255));
    Label3 = caption(QStringLiteral("Blue"), SSSplash1, QStringLiteral("Label3"), ui::twipsRect(885, 1485, 660, 255));
}

void Mirrin::buildPaletteMode()
{
    // The colours must come from a list that outlives the panel's combo boxes, because the handler
    // keeps a pointer to it; the palette functions return such static lists.
    auto makeList = [this](const QString &name, int left, int top, int width, const QList<OleColor> &colors) {
        auto *combo = new QComboBox(SSSplash1);
        combo->setObjectName(name);
        combo->setGeometry(ui::twipsRect(left, top, width, 315));
        combo->setIconSize(QSize(20, 12));
        for (OleColor c : colors)
            combo->addItem(swatchIcon(ui::colorFromOle(c, palette())), QString());
        // Adding the first item makes it current, so the selection is cleared to start the box
        // empty.
        combo->setCurrentIndex(-1);
        const QList<OleColor> *table = &colors;
        // activated comes from a choice by the user, also when the same entry is chosen again, and
        // not from setCurrentIndex.
        connect(combo, &QComboBox::activated, this, [this, table](int index) { pickFromPalette(*table, index); });
        return combo;
    };
    ImageCombo1 = makeList(QStringLiteral("ImageCombo1"), 990, 915, 555, lightPalette());
    ImageCombo2 = makeList(QStringLiteral("ImageCombo2"), 1575, 885, 690, splPalette());
    ImageCombo3 = makeList(QStringLiteral("ImageCombo3"), 2250, 870, 645, darkPalette());
    Label4 = caption(QStringLiteral("Light"), SSSplash1, QStringLiteral("Label4"), ui::twipsRect(990, 630, 555, 255));
    Label5 = caption(QStringLiteral("Spl"), SSSplash1, QStringLiteral("Label5"), ui::twipsRect(1575, 600, 690, 255));
    Label6 = caption(QStringLiteral("Dark"), SSSplash1, QStringLiteral("Label6"), ui::twipsRect(2250, 585, 645, 255));
}

void Mirrin::buildModeButtons()
{
    // The mode is captured by value, so one handler serves all three buttons.
    auto makeOption = [this](const QString &name, int left, const QIcon &icon, Mode mode) {
        auto *b = new QToolButton(SSSplash1);
        b->setObjectName(name);
        b->setGeometry(ui::twipsRect(left, 345, 315, 315));
        b->setIcon(icon);
        b->setCheckable(true);
        // A click counts only when it leaves the button pressed.
        connect(b, &QToolButton::clicked, this, [this, b, mode] {
            if (b->isChecked())
                enterMode(mode);
        });
        return b;
    };
    SSOption2 = makeOption(QStringLiteral("SSOption2"), 1170, sliderIcon(), Mode::Slider);
    SSOption3 = makeOption(QStringLiteral("SSOption3"), 1530, paletteIcon(), Mode::Palette);
    SSOption1 = makeOption(QStringLiteral("SSOption1"), 1875, spectrumIcon(), Mode::Spectrum);
    auto *group = new QButtonGroup(this);
    // Pressing one button releases the others, so the buttons agree with the mode after a click.
    // setChecked emits no clicked signal, which is why the constructor calls enterMode itself.
    group->setExclusive(true);
    group->addButton(SSOption1);
    group->addButton(SSOption2);
    group->addButton(SSOption3);
    // The panel starts in spectrum mode, so its button shows pressed.
    SSOption1->setChecked(true);
}

// Switches visibility only; the current colour and the sliders stay as they are. The swatch, Ok,
// the X and the mode buttons are not touched and so remain in every mode. The local named palette
// hides the widget's palette() here.
void Mirrin::enterMode(Mode mode)
{
    m_mode = mode;
    const bool spectrum = mode == Mode::Spectrum;
    const bool slider = mode == Mode::Slider;
    const bool palette = mode == Mode::Palette;
    if (spectrum)
        pCol->clipToEllipse();
    // The box lies over the area where the sliders and lists stand, so it must be hidden in the
    // other modes or it would cover them.
    pCol->setVisible(spectrum);
    pCol->raise();
    for (QPushButton *b : std::as_const(SSCommand2))
        b->setVisible(spectrum);
    SSCommand1->setVisible(spectrum);
    for (QWidget *w : {static_cast<QWidget *>(Slider1), static_cast<QWidget *>(Slider2),
                       static_cast<QWidget *>(Slider3), static_cast<QWidget *>(Label1),
                       static_cast<QWidget *>(Label2), static_cast<QWidget *>(Label3)})
        w->setVisible(slider);
    for (QWidget *w : {static_cast<QWidget *>(ImageCombo1), static_cast<QWidget *>(ImageCombo2),
                       static_cast<QWidget *>(ImageCombo3), static_cast<QWidget *>(Label4),
                       static_cast<QWidget *>(Label5), static_cast<QWidget *>(Label6)})
        w->setVisible(palette);
}

// Sets the colour from outside; an invalid value returns false and leaves the old colour. The
// sliders do not follow, so the next slider move builds a colour from the positions they had.
bool Mirrin::setCcolor(quint32 value)
{
    if (!ui::isValidColor(value))
        return false;
    showColor(value);
    return true;
}

void Mirrin::showColor(OleColor color)
{
    // The value is stored as given, so a system colour remains one; it is resolved against the
    // panel's palette just for display.
    m_color = color;
    QPalette p = lblColor->palette();
    p.setColor(QPalette::Window, ui::colorFromOle(color, palette()));
    lblColor->setPalette(p);
}

void Mirrin::pick(OleColor color)
{
    showColor(color);
    const SliderPositions s = slidersFor(color);
    // Without the flag, the first setValue would run sliderClick, which would mix the new red with
    // the old green and blue. A system colour would also be replaced by the plain colour of its
    // slider positions.
    m_slidersFollowing = true;
    Slider1->setValue(s.red);
    Slider2->setValue(s.green);
    Slider3->setValue(s.blue);
    m_slidersFollowing = false;
}

void Mirrin::sliderClick()
{
    // All three positions are read each time, so moving one slider replaces the whole colour.
    showColor(colorFromSliders({Slider1->value(), Slider2->value(), Slider3->value()}));
}

void Mirrin::pickFromPalette(const QList<OleColor> &palette, int index)
{
    // Guards the lookup below against -1, the index of an empty selection.
    if (index < 0 || index >= palette.size())
        return;
    pick(palette[index]);
    // With the focus on Ok, the space bar presses it next.
    Ok->setFocus();
}

void Mirrin::pCol_MouseDown(const QPoint &p)
{
    // Only the oval takes presses.
    const std::optional<OleColor> color = pCol->colorAt(p);
    if (!color)
        return;
    pick(*color);
    // Set only after a colour was found, so a press outside the oval does not start a drag.
    DragActive = true;
}

void Mirrin::pCol_MouseMove(const QPoint &p)
{
    // A drag can leave the oval and come back: DragActive stays set, and picking resumes at the
    // first point inside.
    if (!DragActive)
        return;
    // Past the oval's edge there is no colour to take; the colour stays.
    if (const std::optional<OleColor> color = pCol->colorAt(p))
        pick(*color);
}

void Mirrin::SSCommand1_Click()
{
    // A cancelled dialog leaves the colour as it was.
    const std::optional<QColor> chosen =
        platform::services().prompts().chooseColor(ui::colorFromOle(m_color, palette()));
    if (chosen && chosen->isValid())
        pick(ui::oleFromColor(*chosen));
}

void Mirrin::focusInEvent(QFocusEvent *e)
{
    // This runs when the panel itself gets the focus; giving it to a child such as Ok does not
    // emit FocusRecive.
    QWidget::focusInEvent(e);
    emit FocusRecive();
}

void Mirrin::mouseMoveEvent(QMouseEvent *e)
{
    // Moves that a child does not accept are passed up to this handler, so the position is checked
    // before the signal is sent.
    QWidget::mouseMoveEvent(e);
    // Only the control's own surface counts, not its elements.
    if (!childAt(e->position().toPoint()))
        emit MouseMove();
}

}  // namespace components::mirrin::control
