#include "frmView.h"

#include "PhotoView.h"
#include "PictureList.h"
#include "Transition.h"
#include "ZoomSteps.h"
#include "photoModule.h"

#include "common/text/NumberFormat.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/EntrySession.h"
#include "common/ui/Icons.h"
#include "common/ui/OleColor.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <optional>

namespace photoviewer {

namespace {

// The window as designed, in twips (1024 × 768 pixels).
constexpr int kDesignWidth = 15360;
constexpr int kDesignHeight = 11520;
// The timer holds at most this many milliseconds.
constexpr int kLongestInterval = 65535;

// How a control's place follows a window larger or smaller than its design.
enum class Follows {
    Nothing,       // keeps its place
    Growth,        // grows with the window both ways
    Width,         // grows with the window's width
    RightEdge,     // keeps to the right edge
    Bottom,        // keeps to the bottom
    BottomCentre,  // keeps to the bottom, centred
    Lift,          // moves up with the bottom row on a screen lower than the design
};

// A control's place in the design, in twips.
struct Place {
    Follows follows = Follows::Nothing;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Puts the control at its place on a window that much larger than its design, in twips.
void placeInDesign(QWidget *control, const Place &place, const QPoint &growth)
{
    const int dx = growth.x();
    const int dy = growth.y();
    int left = place.left;
    int top = place.top;
    int width = place.width;
    int height = place.height;
    switch (place.follows) {
    case Follows::Nothing: break;
    case Follows::Growth: width += dx; height += dy; break;
    case Follows::Width: width += dx; break;
    case Follows::RightEdge: left += dx; break;
    case Follows::Bottom: top += dy; break;
    case Follows::BottomCentre: left += dx / 2; top += dy; break;
    case Follows::Lift: top += qMin(0, dy); break;
    }
    ui::placeTwips(control, left, top, width, height);
}

template <typename T, typename... Args>
T *make(const QString &name, QWidget *parent, Args &&...args)
{
    auto *w = new T(std::forward<Args>(args)..., parent);
    w->setObjectName(name);
    return w;
}

QPushButton *button(const QString &name, const QString &icon, const QString &tip, QWidget *parent)
{
    auto *b = make<QPushButton>(name, parent);
    b->setIcon(ui::themeIcon(icon));
    b->setToolTip(tip);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

frmView::frmView(PictureList *pictures, QWidget *parent, ViewerProfile profile)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_pictures(pictures)
    , m_profile(profile)
{
    setObjectName(QStringLiteral("frmView"));
    setWindowTitle(ProductName());
    buildWindow();
    // The picture shown, turned, flipped or brightened, is work that Save As can store:
    // every way to another picture or out of the window asks before it is dropped.
    ui::EntrySession::Setup changes;
    changes.pendingTest = [this] { return XpressView->edited(); };
    changes.save = [this] { saveChanges(); };
    changes.afterCancel = [this] { XpressView->revert(); };
    changes.question =
        QStringLiteral("The picture has been turned, flipped or brightened, and that is not saved.\n\nSave it?");
    changes.title = ProductName();
    m_changes = new ui::EntrySession(this, changes);
    // The whole screen, also where no window manager maximises it.
    if (const QScreen *s = screen())
        setGeometry(s->geometry());
    setWindowState(Qt::WindowMaximized);
}

frmView::~frmView() = default;

void frmView::buildWindow()
{
    QPalette look = palette();
    look.setColor(QPalette::Window, ui::colorFromOle(0x00D1CFC2));
    setPalette(look);
    setAutoFillBackground(true);
    resize(ui::twipsSize(kDesignWidth, kDesignHeight));

    SSTransition1 = make<Transition>(QStringLiteral("SSTransition1"), this);
    XpressView = make<PhotoView>(QStringLiteral("XpressView"), SSTransition1);
    XpressView->setFocusPolicy(Qt::StrongFocus);
    XpressView->installEventFilter(this);
    connect(XpressView, &PhotoView::fileNameChanged, this, &frmView::pictureShown);
    // A picture decoded in the background takes the zoom step the view is at.
    connect(XpressView, &PhotoView::pictureArrived, this, &frmView::ApplySliderZoom);
    connect(XpressView, &PhotoView::refused, this, [this](const QString &why) {
        platform::services().prompts().inform(why, ProductName(), platform::Prompts::Icon::Exclamation);
    });
    connect(SSTransition1, &Transition::placeNewContent, this, [this] { XpressView->setFileName(NextPicturePath); });

    buildToolbar();

    ssclose = button(QStringLiteral("ssclose"), QStringLiteral("window-close"), QStringLiteral("Exit"), this);
    CmdPrev = button(QStringLiteral("CmdPrev"), QStringLiteral("go-previous"), QString(), this);
    CmdNext = button(QStringLiteral("CmdNext"), QStringLiteral("go-next"), QString(), this);
    // The bottom row: each button does what its tip says.
    dxColorBtn2 = button(QStringLiteral("dxColorBtn2"), QStringLiteral("mail-message-new"),
                         QStringLiteral("E-Mail Creator"), this);
    dxColorBtn1 = button(QStringLiteral("dxColorBtn1"), QStringLiteral("preferences-desktop-wallpaper"),
                         QStringLiteral("Set as Desktop Picture"), this);
    dxColorBtn4 = button(QStringLiteral("dxColorBtn4"), QStringLiteral("object-flip-vertical"), QStringLiteral("Flip"), this);
    UpDown2Up = make<QToolButton>(QStringLiteral("UpDown2Up"), this);
    UpDown2Up->setArrowType(Qt::UpArrow);
    UpDown2Down = make<QToolButton>(QStringLiteral("UpDown2Down"), this);
    UpDown2Down->setArrowType(Qt::DownArrow);
    SSCommand4 = button(QStringLiteral("SSCommand4"), QStringLiteral("document-edit"), QStringLiteral("Edit Picture "), this);
    SSCommand4->hide();  // shown once there is an editor to open
    dxColorBtn3 = button(QStringLiteral("dxColorBtn3"), QStringLiteral("document-print"), QStringLiteral("Print Picture"), this);
    CmdExit = button(QStringLiteral("CmdExit"), QStringLiteral("media-playback-stop"), QString(), this);
    CmdStop = button(QStringLiteral("CmdStop"), QStringLiteral("media-playback-pause"), QString(), this);
    cmdAuto = button(QStringLiteral("cmdAuto"), QStringLiteral("media-playback-start"), QString(), this);
    cmdAuto->setCheckable(true);
    cmdAuto->setProperty("tag", QStringLiteral("1"));
    cmdAuto->hide();
    cboInterval = make<QComboBox>(QStringLiteral("cboInterval"), this);
    ui::makeEditable(cboInterval);
    // Seconds as the region writes them.
    for (const double seconds : {0.2, 0.5, 1.0, 2.0, 3.0, 4.0, 5.0})
        cboInterval->addItem(text::formatGeneral(seconds));
    cboInterval->setCurrentText(text::formatGeneral(0.5));
    QPalette box = cboInterval->palette();
    box.setColor(QPalette::Base, ui::colorFromOle(0x00C2B19C));
    cboInterval->setPalette(box);
    cboInterval->hide();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The zoom slider and its percentage, for the mouse as the keys zoom.
    Slider1 = make<QSlider>(QStringLiteral("Slider1"), this, Qt::Vertical);
    Slider1->setRange(kMinZoomStep, kMaxZoomStep);
    Slider1->setFocusPolicy(Qt::NoFocus);
    lblZoom = make<QLabel>(QStringLiteral("lblZoom"), this);
    QFont big(QStringLiteral("MS Sans Serif"));
    big.setPointSizeF(13.5);
    big.setBold(true);
    lblZoom->setFont(big);
    // The percentage wraps under its number where the label is narrower than the text.
    lblZoom->setWordWrap(true);
    lblZoom->setAlignment(Qt::AlignCenter);
    SSCommand6 = button(QStringLiteral("SSCommand6"), QStringLiteral("view-refresh"), QString(), this);
    SSCommand6->setCheckable(true);
    SSCommand6->hide();

    connect(ssclose, &QPushButton::clicked, this, &QDialog::accept);
    connect(CmdNext, &QPushButton::clicked, this, &frmView::CmdNext_Click);
    connect(CmdPrev, &QPushButton::clicked, this, &frmView::CmdPrev_Click);
    connect(dxColorBtn2, &QPushButton::clicked, this, &frmView::EmailPicture);
    connect(dxColorBtn1, &QPushButton::clicked, this, [this] { SetWallpaper(picturePath(), 0); });
    connect(dxColorBtn4, &QPushButton::clicked, this, [this] { XpressView->flip(); });
    connect(SSCommand4, &QPushButton::clicked, this, &frmView::editShownPicture);
    connect(dxColorBtn3, &QPushButton::clicked, this, &frmView::printPicture);
    // A click on the slider's track or a drag zooms as well as the zoom commands do.
    connect(Slider1, &QSlider::actionTriggered, this, &frmView::ApplySliderZoom, Qt::QueuedConnection);
    if (m_profile == ViewerProfile::Larrow)
        buildLarrowControls();
    connect(UpDown2Up, &QToolButton::clicked, this, [this] { brightness(+20); });
    connect(UpDown2Down, &QToolButton::clicked, this, [this] { brightness(-20); });
    connect(CmdExit, &QPushButton::clicked, this, &frmView::stopShow);
    connect(CmdStop, &QPushButton::clicked, this, &frmView::stopShow);
    connect(cmdAuto, &QPushButton::clicked, this, &frmView::cmdAuto_Click);
    connect(ui::listPicks(cboInterval), &ui::ListPicks::picked, this, [this] {
        if (const auto ms = interval(); ms && *ms > 0)
            Timer1->setInterval(*ms);
    });
    connect(Timer1, &QTimer::timeout, this, &frmView::Timer1_Timer);
    connect(Slider1, &QSlider::sliderReleased, this, &frmView::ApplySliderZoom);
    connect(SSCommand6, &QPushButton::clicked, this, &frmView::SSCommand6_Click);
    layoutWindow();
}

void frmView::layoutWindow()
{
    // The design's places of both windows, in twips; on another screen the viewing area
    // takes the room there is, the buttons at the right keep to the right edge, the bottom
    // row keeps to the bottom, centred, and the zoom column moves up with it. The Larrow
    // window's slide-show controls are placed on its panel.
    using F = Follows;
    const std::optional<Place> none;
    const struct {
        QWidget *control;
        std::optional<Place> browser;
        std::optional<Place> larrow;
    } rows[] = {
        {SSTransition1, Place{F::Growth, 705, 675, 13995, 9570}, Place{F::Growth, 705, 675, 13995, 9570}},
        // In the browser's viewer the toolbar takes the width there is, so that no tool is
        // pushed out of sight; Larrow's holds its one menu button.
        {SSActiveToolBars1, Place{F::Width, 1770, 60, 11610, 495}, Place{F::Nothing, 1530, 45, 1200, 510}},
        {CmdOpen, none, Place{F::Nothing, 915, 45, 510, 510}},
        {ssclose, Place{F::RightEdge, 14970, 75, 330, 285}, Place{F::RightEdge, 14970, 75, 330, 285}},
        {SSCommand5, none, Place{F::RightEdge, 14415, 585, 390, 390}},
        {CmdPrev, Place{F::BottomCentre, 4380, 10380, 390, 390}, Place{F::BottomCentre, 4290, 10305, 510, 510}},
        {CmdNext, Place{F::BottomCentre, 10380, 10350, 390, 390}, Place{F::BottomCentre, 10245, 10290, 510, 510}},
        {dxColorBtn2, Place{F::BottomCentre, 5640, 10695, 540, 510}, Place{F::BottomCentre, 5625, 10695, 540, 510}},
        {dxColorBtn1, Place{F::BottomCentre, 6375, 10695, 615, 585}, Place{F::BottomCentre, 6360, 10680, 615, 600}},
        {dxColorBtn4, Place{F::BottomCentre, 7245, 10680, 690, 705}, Place{F::BottomCentre, 7245, 10695, 675, 615}},
        {UpDown2Up, Place{F::BottomCentre, 7365, 10590, 405, 195}, Place{F::BottomCentre, 7365, 10590, 405, 195}},
        {UpDown2Down, Place{F::BottomCentre, 7365, 10785, 405, 195}, Place{F::BottomCentre, 7365, 10785, 405, 195}},
        {SSCommand4, Place{F::BottomCentre, 8205, 10695, 585, 585}, Place{F::BottomCentre, 8985, 10665, 525, 525}},
        {dxColorBtn3, Place{F::BottomCentre, 8985, 10635, 555, 570}, Place{F::BottomCentre, 8175, 10680, 630, 615}},
        {SSFrame1, none, Place{F::Bottom, 15, 9915, 4395, 1365}},
        {CmdHide, none, Place{F::Bottom, 120, 10035, 420, 435}},
        {cmdAuto, Place{F::Bottom, 645, 10695, 435, 285}, Place{F::Bottom, 300, 10440, 645, 660}},
        {CmdExit, Place{F::Bottom, 45, 10620, 330, 330}, Place{F::Nothing, 600, 600, 450, 450}},
        {CmdStop, Place{F::Bottom, 390, 10740, 240, 270}, Place{F::Nothing, 1200, 600, 450, 450}},
        {SSCommand6, Place{F::Bottom, 1095, 10515, 555, 510}, Place{F::Nothing, 1800, 600, 450, 450}},
        {cboInterval, Place{F::Bottom, 120, 10200, 900, 315}, Place{F::Nothing, 3285, 930, 735, 315}},
        {SSCommand7, none, Place{F::Lift, 90, 2730, 360, 360}},
        {Slider1, Place{F::Lift, 120, 3135, 390, 4635}, Place{F::Lift, 120, 3135, 390, 4635}},
        {lblZoom, Place{F::Lift, 75, 7845, 600, 645}, Place{F::Lift, 75, 7845, 600, 645}},
    };
    const bool larrow = m_profile == ViewerProfile::Larrow;
    const QPoint growth = designGrowth(kDesignWidth, kDesignHeight);
    for (const auto &row : rows)
        if (const std::optional<Place> &place = larrow ? row.larrow : row.browser)
            placeInDesign(row.control, *place, growth);
    UpDown2Up->raise();
    UpDown2Down->raise();
    if (larrow) {
        CmdHide->raise();
        cmdAuto->raise();
    }
}

// How much larger the window is than its design, in twips. A screen lower than the
// design shrinks the viewing area instead, and the zoom column moves up with the bottom
// row, so that every button stays on the screen (down to a height where the zoom column
// would reach the toolbar's row).
QPoint frmView::designGrowth(int designWidth, int designHeight) const
{
    constexpr int kMostLower = 2600;
    return QPoint(qMax(0, ui::pixelsToTwips(width()) - designWidth),
                  qMax(-kMostLower, ui::pixelsToTwips(height()) - designHeight));
}

void frmView::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layoutWindow();
    if (m_opened) {
        // The viewing area changed: the view fills it again at the step it is on.
        XpressView->resize(SSTransition1->size());
        OriginalViewWidth = XpressView->width();
        OriginalViewHeight = XpressView->height();
        ApplySliderZoom();
    }
}

void frmView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_opened)
        opening();
    if (!m_changes->isOpen())
        m_changes->begin(ui::EntrySession::Mode::Document);
}

void frmView::done(int result)
{
    if (!mayLeavePicture())
        return;
    m_changes->end();
    QDialog::done(result);
}

bool frmView::mayLeavePicture()
{
    return m_changes->settle();
}

void frmView::opening()
{
    m_opened = true;
    showEditButton();
    XpressView->setFileName(ViewPicturePath);
    cmdAuto->setProperty("tag", QStringLiteral("1"));
    TransitionEffect = Transition::kStepEffect;
    XpressView->resize(SSTransition1->size());
    OriginalViewWidth = XpressView->width();
    OriginalViewHeight = XpressView->height();
    XpressView->fit();
    Slider1->setValue(0);
    ApplySliderZoom();
    XpressView->setFocus();
}

QString frmView::picturePath() const
{
    return XpressView->fileName();
}

void frmView::showEditButton()
{
    SSCommand4->setVisible(bool(editPicture));
    if (QAction *edit = SSActiveToolBars1->tool(QStringLiteral("ID_Edit")))
        edit->setVisible(bool(editPicture));
}

void frmView::editShownPicture()
{
    const QString shown = picturePath();
    if (!editPicture || shown.isEmpty() || !mayLeavePicture())
        return;
    editPicture(shown);
    // What the editor saved shows at once.
    XpressView->setFileName(shown);
    ApplySliderZoom();
}

void frmView::pictureShown()
{
    // The name in the title, where the desktop's task list and window switcher show it.
    const QString name = QFileInfo(picturePath()).fileName();
    setWindowTitle(name.isEmpty() ? ProductName() : name + QStringLiteral(" - ") + ProductName());
}

void frmView::ApplySliderZoom()
{
    const QSizeF base = QSizeF(ui::pixelsToTwips(int(OriginalViewWidth)), ui::pixelsToTwips(int(OriginalViewHeight)));
    const ZoomStep zoom = zoomStep(Slider1->value(), base);
    XpressView->applyZoomStep(zoom, SSTransition1);
    showZoomLabel();
}

// A picture fitted into the view has no one scale: the label says so rather than give
// the scale of the picture at its own size.
void frmView::showZoomLabel()
{
    lblZoom->setText(XpressView->displayMode() == 4 ? QStringLiteral("Fit")
                                                    : zoomStep(Slider1->value(), QSizeF()).percent);
}

void frmView::zoomIn()
{
    if (Slider1->value() < Slider1->maximum()) {
        Slider1->setValue(Slider1->value() + 1);
        ApplySliderZoom();
    }
}

void frmView::zoomOut()
{
    if (Slider1->value() > Slider1->minimum()) {
        Slider1->setValue(Slider1->value() - 1);
        ApplySliderZoom();
    }
}

void frmView::brightness(int delta)
{
    XpressView->adjustBrightness(delta);
}

frmView::Step frmView::step(int delta, int durationMs)
{
    if (!m_pictures)
        return Step::AtEnd;
    const auto target = [&]() -> std::optional<int> {
        m_pictures->prepare();
        const int t = m_pictures->current() + delta;
        return t < 0 || t >= m_pictures->count() ? std::nullopt : std::optional<int>(t);
    };
    // Asked only where there is a picture to go to; a save may change the list, so the
    // step is found again after it.
    if (!target())
        return Step::AtEnd;
    if (!mayLeavePicture())
        return Step::Stayed;
    const std::optional<int> to = target();
    if (!to)
        return Step::AtEnd;
    m_pictures->select(*to);
    NextPicturePath = m_pictures->path(*to);
    SSTransition1->run(TransitionEffect, durationMs);
    return Step::Moved;
}

void frmView::stepToEnd(bool last)
{
    if (!m_pictures)
        return;
    const auto target = [&]() -> std::optional<int> {
        m_pictures->prepare();
        const int t = last ? m_pictures->count() - 1 : 0;
        return t < 0 || t == m_pictures->current() ? std::nullopt : std::optional<int>(t);
    };
    if (!target() || !mayLeavePicture())
        return;
    const std::optional<int> to = target();
    if (!to)
        return;
    m_pictures->select(*to);
    NextPicturePath = m_pictures->path(*to);
    XpressView->setFileName(NextPicturePath);
}

frmView::Step frmView::forward()
{
    const Step done = step(+1, 1200);
    if (done == Step::AtEnd)
        SlideBackward = true;
    return done;
}

frmView::Step frmView::backward()
{
    const Step done = step(-1, 800);
    if (done == Step::AtEnd)
        SlideBackward = false;
    return done;
}

void frmView::CmdNext_Click()
{
    forward();
}

void frmView::CmdPrev_Click()
{
    backward();
}

void frmView::ShowNextSlide()
{
    forward();
}

void frmView::ShowPreviousSlide()
{
    backward();
}

bool frmView::showStep()
{
    return (SlideBackward ? backward() : forward()) != Step::Stayed;
}

std::optional<int> frmView::interval() const
{
    // Text that is no number is an interval of 0; one the timer cannot hold is refused.
    const std::optional<double> seconds = text::typedNumber(cboInterval->currentText());
    if (!seconds)
        return 0;
    const double ms = std::nearbyint(*seconds * 1000.0);
    if (!std::isfinite(ms) || ms < 0 || ms > kLongestInterval)
        return std::nullopt;
    return int(ms);
}

void frmView::cmdAuto_Click()
{
    if (cmdAuto->property("tag").toString() == QLatin1String("1")) {
        const auto ms = interval();
        if (!ms) {
            platform::services().prompts().inform(
                QStringLiteral("The slide interval is a number of seconds from 0 to %1.")
                    .arg(text::formatGeneral(kLongestInterval / 1000.0)),
                QString(),
                platform::Prompts::Icon::Exclamation);
            cmdAuto->setChecked(false);
            return;
        }
        // Staying on a changed picture at the first step starts no show.
        if (!showStep()) {
            cmdAuto->setChecked(false);
            return;
        }
        // An interval of 0 makes the first step only.
        if (*ms > 0) {
            Timer1->setInterval(*ms);
            Timer1->start();
        }
        cmdAuto->setChecked(true);
        cmdAuto->setProperty("tag", QStringLiteral("0"));
        cboInterval->show();
        TransitionEffect = Transition::kShowEffect;
    } else {
        Timer1->stop();
        cmdAuto->setProperty("tag", QStringLiteral("1"));
        cmdAuto->setChecked(false);
        cboInterval->hide();
        TransitionEffect = Transition::kStepEffect;
    }
    cmdAuto->hide();
    if (SSFrame1) {
        SSFrame1->show();
        CmdExit->show();
        CmdHide->show();
    }
}

void frmView::stopShow()
{
    Timer1->stop();
    cmdAuto->setProperty("tag", QStringLiteral("1"));
    cmdAuto->setChecked(false);
    cboInterval->hide();
    TransitionEffect = Transition::kStepEffect;
    cmdAuto->show();
}

void frmView::Timer1_Timer()
{
    // The clock waits while a changed picture is asked about; staying pauses the show,
    // which would otherwise ask again at every tick.
    const bool running = Timer1->isActive();
    Timer1->stop();
    if (!showStep()) {
        pauseShow();
        return;
    }
    if (running)
        Timer1->start();
}

void frmView::pauseShow()
{
    stopShow();
    SSActiveToolBars1->setToolEnabled(QStringLiteral("Start"), true);
    SSActiveToolBars1->setToolEnabled(QStringLiteral("Stop"), false);
    SSActiveToolBars1->setToolEnabled(QStringLiteral("Pause"), false);
}

void frmView::SSCommand6_Click()
{
    if (TransitionEffect != Transition::kShowEffect) {
        TransitionEffect = Transition::kShowEffect;
        SSCommand6->setChecked(false);
    } else {
        TransitionEffect = Transition::kAlternativeEffect;
        SSCommand6->setChecked(true);
    }
}

bool frmView::viewerKey(const QKeyEvent *event)
{
    // Keys of the number pad come with the keypad modifier; the page keys also arrive
    // from it with Num Lock off.
    const bool pad = event->modifiers() & Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        accept();
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Space:
    case Qt::Key_PageDown:
        ShowNextSlide();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Backspace:
    case Qt::Key_PageUp:
        ShowPreviousSlide();
        return true;
    case Qt::Key_Home:
        stepToEnd(false);
        return true;
    case Qt::Key_End:
        stepToEnd(true);
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomIn();
        return true;
    case Qt::Key_Minus:
        zoomOut();
        return true;
    case Qt::Key_0:
        // The whole picture again.
        Slider1->setValue(0);
        ApplySliderZoom();
        return true;
    case Qt::Key_9:
        if (!pad)
            return false;
        ShowPreviousSlide();
        return true;
    case Qt::Key_3:
        if (!pad)
            return false;
        ShowNextSlide();
        return true;
    default:
        return false;
    }
}

void frmView::keyPressEvent(QKeyEvent *event)
{
    if (viewerKey(event))
        return;
    QDialog::keyPressEvent(event);
}

bool frmView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == XpressView && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The window sees every key before the picture does.
        if (viewerKey(key))
            return true;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace photoviewer
