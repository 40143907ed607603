/*
 * Lets the user try one effect on a picture, with the original beside the result, and apply or
 * drop it. The effect's name decides which controls PrepareEffect shows, and each control turns
 * its setting into a step for preview, which runs it on a pool thread. Three members carry the
 * state: m_after is the result shown, m_job the newest calculation, and m_generation the number
 * that tells a current result from an outdated one. Steps start either from the original or from
 * the result before them. Apply waits for the newest calculation before the dialog closes.
 */
#include "frmSpecialEects.h"

#include "common/imaging/Effects.h"
#include "common/imaging/PhotoEffects.h"
#include "common/photoviewer/PhotoView.h"
#include "common/text/NumberFormat.h"
#include "common/ui/Icons.h"
#include "common/ui/OleColor.h"
#include "common/ui/Twips.h"

#include <QCoreApplication>
#include <QFrame>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QThreadPool>
#include <QVBoxLayout>
#include <memory>

namespace pictureeditor {

namespace {

// The noise of one setting is the same each time it is tried.
constexpr quint32 kNoiseSeed = 1;

QRadioButton *option(const QString &name, const QString &caption, QWidget *parent, QLayout *layout)
{
    auto *o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    // Exclusive among the buttons of the same parent widget, so the parent passed in decides which
    // options form one choice.
    o->setAutoExclusive(true);
    layout->addWidget(o);
    return o;
}

// A panel of an effect's controls, lighter than the window so that they read as one.
QFrame *panel(const QString &name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    // A child widget does not paint its own background by default, so without this the lighter
    // colour would not be seen.
    frame->setAutoFillBackground(true);
    QPalette light = frame->palette();
    light.setColor(QPalette::Window, light.color(QPalette::Window).lighter(115));
    frame->setPalette(light);
    return frame;
}

}  // namespace

frmSpecialEects::frmSpecialEects(const QImage &picture, const QString &heading, QString &effectName, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_effectName(effectName)
    , m_picture(picture)
    , m_after(picture)
{
    setObjectName(QStringLiteral("frmSpecialEects"));
    setWindowTitle(QStringLiteral("Special Effects"));
    // Creates the widgets that everything below reaches through members, so it must come first.
    buildWindow();
    lblEffects->setText(heading);

    // The load step.
    Xpress2->setPicture(m_picture);
    showAfter(m_after);
    QCoreApplication::processEvents();
    // Effects without a setting start their calculation here, so the dialog may open with a step
    // already running.
    PrepareEffect();
    for (photoviewer::PhotoView *view : {Xpress1, Xpress2}) {
        view->setFixedSize(ui::twipsSize(4100, 1800));
        view->fit();
    }
}

frmSpecialEects::~frmSpecialEects()
{
    // Results still being worked out have nowhere to go.
    ++m_generation;
}

void frmSpecialEects::buildWindow()
{
    // The column width worked out further down reads width(), so the size has to be fixed before
    // then.
    setFixedSize(ui::twipsSize(10755, 8685));
    QPalette look = palette();
    look.setColor(QPalette::Window, ui::colorFromOle(0x0080C0FF));
    setPalette(look);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Effect "), this));
    lblEffects = new QLabel(this);
    lblEffects->setObjectName(QStringLiteral("lblEffects"));
    QFont heading(QStringLiteral("Comic Sans MS"), 12);
    heading.setBold(true);
    lblEffects->setFont(heading);
    QPalette white = lblEffects->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    lblEffects->setPalette(white);
    top->addWidget(lblEffects, 1);
    cmdexit = new QPushButton(ui::themeIcon(QStringLiteral("window-close")), QString(), this);
    cmdexit->setObjectName(QStringLiteral("cmdexit"));
    cmdexit->setToolTip(QStringLiteral("Exit"));
    cmdexit->setFlat(true);
    top->addWidget(cmdexit);
    layout->addLayout(top);

    // The pictures side by side; the effect's controls under the picture they change,
    // each set in a panel of its own.
    auto *previews = new QGridLayout;
    previews->setHorizontalSpacing(ui::twipsToPixels(300));
    previews->addWidget(new QLabel(QStringLiteral("Before"), this), 0, 0);
    previews->addWidget(new QLabel(QStringLiteral("After"), this), 0, 1);
    Xpress2 = new photoviewer::PhotoView(this);
    Xpress2->setObjectName(QStringLiteral("Xpress2"));
    Xpress1 = new photoviewer::PhotoView(this);
    Xpress1->setObjectName(QStringLiteral("Xpress1"));
    previews->addWidget(Xpress2, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    previews->addWidget(Xpress1, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    layout->addLayout(previews);

    auto *controls = new QVBoxLayout;
    controls->setContentsMargins(0, 0, 0, 0);
    HS1 = new QSlider(Qt::Horizontal, this);
    HS1->setObjectName(QStringLiteral("HS1"));
    // The effect follows a click on the slider or the release of its thumb, not the drag.
    HS1->setTracking(false);
    HS1->hide();
    lblMin = new QLabel(QStringLiteral("Value"), this);
    lblMin->setObjectName(QStringLiteral("lblMin"));
    // Room for the widest value of the slider effects, so the slider keeps its length as the
    // number changes.
    lblMin->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-360")) + 4);
    lblMin->hide();
    auto *slider = new QHBoxLayout;
    slider->addWidget(HS1, 1);
    slider->addWidget(lblMin);
    controls->addLayout(slider);

    pctRipple = panel(QStringLiteral("pctRipple"), this);
    auto *ripples = new QHBoxLayout(pctRipple);
    optRipple << option(QStringLiteral("optRipple_0"), QStringLiteral("Horizontal"), pctRipple, ripples)
              << option(QStringLiteral("optRipple_1"), QStringLiteral("Vertical"), pctRipple, ripples);
    // All the effect panels start hidden; PrepareEffect shows the one that belongs to the effect.
    pctRipple->hide();
    controls->addWidget(pctRipple);

    pctParaBola = panel(QStringLiteral("pctParaBola"), this);
    auto *lenses = new QHBoxLayout(pctParaBola);
    optConvex << option(QStringLiteral("optConvex_0"), QStringLiteral("Convex"), pctParaBola, lenses)
              << option(QStringLiteral("optConvex_1"), QStringLiteral("Concave"), pctParaBola, lenses);
    pctParaBola->hide();
    controls->addWidget(pctParaBola);

    pctAngle = panel(QStringLiteral("pctAngle"), this);
    auto *angles = new QHBoxLayout(pctAngle);
    auto *directions = new QVBoxLayout;
    optClock = option(QStringLiteral("optClock"), QStringLiteral("Clock Wise"), pctAngle, directions);
    optAntiClock = option(QStringLiteral("optAntiClock"), QStringLiteral("Anti Clock Wise"), pctAngle, directions);
    // The direction and the angle are two choices: each group of options is one.
    auto *angle = new QFrame(pctAngle);
    auto *angleOptions = new QGridLayout(angle);
    angleOptions->setContentsMargins(0, 0, 0, 0);
    const QStringList angleCaptions{QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270"), QStringLiteral("Custom")};
    for (int i = 0; i < angleCaptions.size(); ++i) {
        auto *o = new QRadioButton(angleCaptions[i], angle);
        o->setObjectName(QStringLiteral("optAngle_%1").arg(i));
        o->setAutoExclusive(true);
        // Three to a row: 90, 180 and 270 fill row 0, and Custom, index 3, lands in row 1, column
        // 0, with the degree field beside it.
        angleOptions->addWidget(o, i / 3, i % 3);
        optAngle << o;
    }
    txtDegree = new QLineEdit(QStringLiteral("45"), angle);
    txtDegree->setObjectName(QStringLiteral("txtDegree"));
    // Three characters are enough for the largest angle, 360.
    txtDegree->setMaxLength(3);
    // Open for typing only while Custom is chosen; optAngle_Click switches it.
    txtDegree->setEnabled(false);
    txtDegree->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
    angleOptions->addWidget(txtDegree, 1, 1, 1, 2, Qt::AlignLeft);
    angles->addLayout(directions);
    angles->addWidget(angle, 1);
    pctAngle->hide();
    controls->addWidget(pctAngle);

    SSActiveTabs1 = panel(QStringLiteral("SSActiveTabs1"), this);
    auto *colourLayout = new QVBoxLayout(SSActiveTabs1);
    tabs = new QTabBar(SSActiveTabs1);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->addTab(QStringLiteral("HSL"));
    tabs->addTab(QStringLiteral("RGB"));
    tabs->addTab(QStringLiteral("Gamma"));
    colourLayout->addWidget(tabs);
    // The tab chooses what the sliders below it do.
    ssfamColor = new QFrame(SSActiveTabs1);
    ssfamColor->setObjectName(QStringLiteral("ssfamColor"));
    auto *colourGrid = new QGridLayout(ssfamColor);
    colourGrid->setContentsMargins(0, 0, 0, 0);
    // Builds the rows shared by the HSL and RGB tabs. Names, bounds and values are filled in by
    // tabClick, and the order in the lists is the order in which AdjustColorPreview reads them.
    for (int i = 0; i < 3; ++i) {
        auto *name = new QLabel(ssfamColor);
        name->setObjectName(QStringLiteral("lbl%1").arg(i + 1));
        auto *low = new QLabel(QStringLiteral("Min"), ssfamColor);
        low->setObjectName(QStringLiteral("lblLow%1").arg(i + 1));
        low->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *s = new QSlider(Qt::Horizontal, ssfamColor);
        s->setObjectName(QStringLiteral("hsl%1").arg(i + 1));
        s->setTracking(false);
        auto *high = new QLabel(QStringLiteral("Max"), ssfamColor);
        high->setObjectName(QStringLiteral("lblHigh%1").arg(i + 1));
        auto *value = new QLabel(QStringLiteral("0"), ssfamColor);
        value->setObjectName(QStringLiteral("lblValue%1").arg(i + 1));
        value->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-255")) + 4);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        colourGrid->addWidget(name, i, 0);
        colourGrid->addWidget(low, i, 1);
        colourGrid->addWidget(s, i, 2);
        colourGrid->addWidget(high, i, 3);
        colourGrid->addWidget(value, i, 4);
        colourGrid->setColumnStretch(2, 1);
        lbl << name;
        lblLow << low;
        hsl << s;
        lblHigh << high;
        lblValue << value;
        // The label is captured by value, so each slider writes to the one in its own row.
        connect(s, &QSlider::valueChanged, this, [this, value](int v) {
            value->setText(QString::number(v));
            AdjustColorPreview();
        });
    }
    HScGama = new QSlider(Qt::Horizontal, SSActiveTabs1);
    HScGama->setObjectName(QStringLiteral("HScGama"));
    HScGama->setTracking(false);
    HScGama->hide();
    colourLayout->addWidget(ssfamColor);
    colourLayout->addWidget(HScGama);
    SSActiveTabs1->hide();
    controls->addWidget(SSActiveTabs1);
    controls->addStretch(1);
    previews->addLayout(controls, 2, 1);
    // The two columns share the width, whatever the effect shows under its picture.
    const QMargins margins = layout->contentsMargins();
    // With a width of 720, margins of 9 on each side and a spacing of 20, each column gets (720 -
    // 18 - 20) / 2 = 341 pixels.
    const int column = (width() - margins.left() - margins.right() - previews->horizontalSpacing()) / 2;
    previews->setColumnMinimumWidth(0, column);
    previews->setColumnMinimumWidth(1, column);
    layout->addStretch(1);

    // The buttons say what they do; their tips too.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    CmdReset = new QPushButton(ui::themeIcon(QStringLiteral("view-refresh")), QStringLiteral("Refresh"), this);
    CmdReset->setObjectName(QStringLiteral("CmdReset"));
    CmdReset->setToolTip(QStringLiteral("Refresh"));
    cmdApply = new QPushButton(ui::themeIcon(QStringLiteral("dialog-ok-apply")), QStringLiteral("Apply"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    cmdApply->setToolTip(QStringLiteral("Apply"));
    cmdCancel = new QPushButton(ui::themeIcon(QStringLiteral("dialog-cancel")), QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Cancel"));
    buttons->addWidget(CmdReset);
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    // Connected once all the controls exist, since the slots reach across several of them.
    connect(HS1, &QSlider::valueChanged, this, &frmSpecialEects::HS1_Change);
    connect(HScGama, &QSlider::valueChanged, this, &frmSpecialEects::HScGama_Change);
    connect(CmdReset, &QPushButton::clicked, this, &frmSpecialEects::CmdReset_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmSpecialEects::cmdApply_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdexit, &QPushButton::clicked, this, &QDialog::reject);
    // tabBarClicked comes from the mouse only, so the setCurrentIndex call inside tabClick does
    // not run tabClick again. It also comes for the tab already open, which sets that tab's colour
    // sliders back to 0.
    connect(tabs, &QTabBar::tabBarClicked, this, &frmSpecialEects::tabClick);
    for (int i = 0; i < 2; ++i) {
        connect(optRipple[i], &QRadioButton::clicked, this, [this, i] {
            const int v = HS1->value();
            // Works on After as it stands, so repeated clicks add up, while a move of HS1 starts
            // from the original again. The index i is the direction: 0 for Horizontal, 1 for
            // Vertical.
            preview([v, i](const QImage &p) { return imaging::rippled(p, v, v, i); }, false);
        });
        connect(optConvex[i], &QRadioButton::clicked, this, [this, i] {
            // Starts from the original, so Convex and Concave replace each other.
            preview([i](const QImage &p) { return imaging::parabolic(p, i == 1); }, true);
        });
    }
    // clicked is sent even for an option already chosen, which lets a second click on 90 turn the
    // picture once more.
    for (int i = 0; i < optAngle.size(); ++i)
        connect(optAngle[i], &QRadioButton::clicked, this, [this, i] { optAngle_Click(i); });
    connect(txtDegree, &QLineEdit::textChanged, this, &frmSpecialEects::txtDegree_Change);
}

void frmSpecialEects::showAfter(const QImage &image)
{
    Xpress1->setPicture(image);
    Xpress1->fit();
}

// Runs step on a pool thread and shows its result if no newer setting has come meanwhile. With
// restoreFirst the step gets the original picture; otherwise it gets the result of the job before
// it, or After when there is none. Call it on the dialog's thread, as it reads and changes members
// without a lock.
void frmSpecialEects::preview(const Step &step, bool restoreFirst)
{
    // Taking a new number makes the results of all earlier calls outdated at once, even those
    // still being calculated.
    const quint64 generation = ++m_generation;
    const QFuture<QImage> previous = m_job;
    auto promise = std::make_shared<QPromise<QImage>>();
    const QFuture<QImage> job = promise->future();
    // Started before the task is queued, so the future already counts as running when m_job takes
    // it.
    promise->start();
    // The task owns all it needs: the promise is shared and the pictures are captured by value. It
    // never touches the dialog, which may be gone before the task ends.
    QThreadPool::globalInstance()->start(
        [promise, previous, after = m_after, picture = m_picture, step, restoreFirst]() mutable {
            // A step on After as it stands starts from what the step before it gave.
            QImage base = picture;
            // Waits on the pool thread, not in the window. Two quick clicks on 90 thus give 180:
            // the second step waits for the first result and turns that, although the first is
            // never shown.
            if (!restoreFirst)
                base = previous.isValid() ? QFuture<QImage>(previous).result() : after;
            const QImage result = step(base);
            // An effect that gives no picture leaves its input standing, so a later step has
            // something to start from.
            promise->addResult(result.isNull() ? base : result);
            promise->finish();
        });
    m_job = job;
    auto *watcher = new QFutureWatcher<QImage>(this);
    // Connected before setFuture, so that the signal of a job already finished is not missed.
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, generation] {
        // Only the newest setting is shown.
        if (generation == m_generation) {
            m_after = watcher->result();
            showAfter(m_after);
        }
        // Deleted later because the watcher is still sending its signal here.
        watcher->deleteLater();
    });
    watcher->setFuture(job);
}

// Gives the result of the newest setting, blocking the window until it is ready. Dropping m_job
// afterwards makes the next added step start from m_after, which holds that same result.
QImage frmSpecialEects::afterPicture()
{
    if (m_job.isValid()) {
        m_job.waitForFinished();
        m_after = m_job.result();
        m_job = QFuture<QImage>();
        showAfter(m_after);
    }
    return m_after;
}

// Sets the dialog up for the effect named. Slider effects get their range and wait for a move,
// effects without a setting run at once, and the rest show their panel. A name found nowhere here
// shows no controls.
void frmSpecialEects::PrepareEffect()
{
    const QString effect = m_effectName;
    struct Range {
        const char *name;
        int low;
        int high;
    };
    static const Range ranges[] = {{"Solarize", 0, 255}, {"Soften", 1, 10}, {"Swirl", -360, 360}, {"Blend", 0, 100},
                                   {"Noise", 1, 20},     {"Pinch", -100, 100}, {"PSize", 2, 8},   {"Ripple", 1, 100}};
    for (const Range &r : ranges) {
        if (effect == QLatin1String(r.name)) {
            // Silent, so that setting the range does not start HS1_Change; After stays the
            // original until the user moves the slider.
            const QSignalBlocker quiet(HS1);
            HS1->setRange(r.low, r.high);
            // Starts at 0, or at the lowest value where 0 is out of range: Swirl starts at 0,
            // Soften at 1.
            HS1->setValue(qMax(0, r.low));
            HS1->show();
            lblMin->show();
            pctRipple->setVisible(effect == QLatin1String("Ripple"));
            return;
        }
    }
    if (effect == QLatin1String("Negative"))
        preview(imaging::negative, false);
    else if (effect == QLatin1String("Emboss"))
        preview(imaging::embossed, false);
    else if (effect == QLatin1String("Blur"))
        preview(imaging::gaussianBlurred, false);
    else if (effect == QLatin1String("Parabolic"))
        pctParaBola->show();
    else if (effect == QLatin1String("Rotate"))
        pctAngle->show();
    else if (effect == QLatin1String("AdjustColor")) {
        SSActiveTabs1->show();
        // Fills the names and bounds of the sliders, which are still blank from buildWindow.
        tabClick(tabs->currentIndex());
    }
}

void frmSpecialEects::HS1_Change()
{
    // Read here and captured by value in the steps, because they run on another thread, where
    // widgets must not be touched.
    const int v = HS1->value();
    lblMin->setText(QString::number(v));
    const QString effect = m_effectName;
    Step step;
    if (effect == QLatin1String("Solarize"))
        step = [v](const QImage &p) { return imaging::solarized(p, v); };
    else if (effect == QLatin1String("Soften"))
        step = [v](const QImage &p) { return imaging::softened(p, v); };
    else if (effect == QLatin1String("Swirl"))
        step = [v](const QImage &p) { return imaging::swirled(p, double(v)); };
    else if (effect == QLatin1String("Blend"))
        step = [v](const QImage &p) { return imaging::blended(p, v); };
    else if (effect == QLatin1String("Noise"))
        step = [v](const QImage &p) { return imaging::noisy(p, v, 6 * v, kNoiseSeed); };
    else if (effect == QLatin1String("Pinch"))
        step = [v](const QImage &p) { return imaging::pinched(p, v); };
    else if (effect == QLatin1String("PSize"))
        step = [v](const QImage &p) { return imaging::posterized(p, v); };
    else if (effect == QLatin1String("Ripple")) {
        // With neither option chosen yet, the direction is 1, as for Vertical.
        const int direction = optRipple[0]->isChecked() ? 0 : 1;
        step = [v, direction](const QImage &p) { return imaging::rippled(p, v, v, direction); };
    }
    // Empty for an effect that does not use this slider. Otherwise each value is worked out from
    // the original, so moving back and forth does not pile up.
    if (step)
        preview(step, true);
}

void frmSpecialEects::CmdReset_Click()
{
    // Makes a calculation still running outdated, so that it cannot replace the original once it
    // ends.
    ++m_generation;
    // Without this the next step that builds on After would take the result just dropped.
    m_job = QFuture<QImage>();
    m_after = m_picture;
    showAfter(m_after);
}

void frmSpecialEects::cmdApply_Click()
{
    // Waits for the newest setting, so what is applied is not an older result that happened to be
    // on show.
    afterPicture();
    // Set before accept, which ends the dialog; Cancel and Exit go through reject and leave it
    // untouched.
    m_applied = true;
    accept();
}

void frmSpecialEects::tabClick(int tab)
{
    tabs->setCurrentIndex(tab);
    if (tab == 2) {
        ssfamColor->hide();
        // A new slider stands at 0, so the first call moves it to 1. That runs HScGama_Change,
        // which puts the original back in After.
        HScGama->setRange(1, 1000);
        HScGama->show();
        m_effectName = QStringLiteral("Gama");
        return;
    }
    HS1->hide();
    const bool rgb = tab == 1;
    // Tells AdjustColorPreview which of the two adjustments the shared sliders stand for.
    m_tag = rgb ? QStringLiteral("RGB") : QStringLiteral("HSL");
    const QStringList names = rgb ? QStringList{QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")}
                                  : QStringList{QStringLiteral("Hue"), QStringLiteral("Saturation"), QStringLiteral("Luminance")};
    const int bound = rgb ? 255 : 100;
    for (int i = 0; i < 3; ++i) {
        // Keeps the three resets from each starting a preview. The value labels are therefore set
        // by hand below, as the slot that writes them does not run either.
        const QSignalBlocker quiet(hsl[i]);
        lbl[i]->setText(names[i]);
        hsl[i]->setRange(-bound, bound);
        hsl[i]->setValue(0);
        hsl[i]->setToolTip(QStringLiteral("%1 to %2").arg(-bound).arg(bound));
        lblLow[i]->setText(QString::number(-bound));
        lblHigh[i]->setText(QString::number(bound));
        lblValue[i]->setText(QStringLiteral("0"));
    }
    ssfamColor->show();
    HScGama->hide();
}

void frmSpecialEects::AdjustColorPreview()
{
    const int a = hsl[0]->value();
    const int b = hsl[1]->value();
    const int c = hsl[2]->value();
    // All sliders at 0 mean no change, so the original is shown without calculating anything.
    if (a == 0 && b == 0 && c == 0) {
        CmdReset_Click();
        return;
    }
    if (m_tag == QLatin1String("HSL"))
        preview([a, b, c](const QImage &p) { return imaging::hslAdjusted(p, a, b, c); }, true);
    else if (m_tag == QLatin1String("RGB"))
        preview([a, b, c](const QImage &p) { return imaging::colourBalanced(p, a, b, c); }, true);
    else
        CmdReset_Click();
}

void frmSpecialEects::HScGama_Change()
{
    const int v = HScGama->value();
    // The lowest position, 1, stands for no correction.
    if (v < 2) {
        CmdReset_Click();
        return;
    }
    // The slider counts in hundredths: 2 gives 0.02, 100 gives 1.0 and 1000 gives 10.0.
    preview([v](const QImage &p) { return imaging::gammaCorrected(p, v / 100.0); }, true);
}

int frmSpecialEects::angleSign() const
{
    // Counts as anti clockwise while neither direction is chosen. The direction is read when an
    // angle is chosen or typed; changing it alone turns nothing.
    return optClock->isChecked() ? 1 : -1;
}

void frmSpecialEects::optAngle_Click(int index)
{
    if (index < 3) {
        txtDegree->setEnabled(false);
        // Index 0 is 90 degrees and index 2 is 270, negative when not clockwise.
        const double angle = angleSign() * 90.0 * (index + 1);
        // Turns add up: each starts from After as it stands.
        preview([angle](const QImage &p) { return imaging::turned(p, angle); }, false);
        return;
    }
    // Waits for turns still being worked out, so that the custom angle starts from their result.
    m_beforeCustom = afterPicture();
    txtDegree->setEnabled(true);
    txtDegree->setFocus();
    // setText sends textChanged only when the text differs. With "0" already there the slot has to
    // be called directly; with the "45" set at the start, the change to "0" calls it.
    if (txtDegree->text() == QLatin1String("0"))
        txtDegree_Change();
    else
        txtDegree->setText(QStringLiteral("0"));
}

void frmSpecialEects::txtDegree_Change()
{
    const double n = text::leadingTypedNumber(txtDegree->text());
    // Empty, negative or unreadable text becomes "0", and the exact text "0" passes, which ends
    // the repetition.
    if (n <= 0 && txtDegree->text() != QLatin1String("0")) {
        txtDegree->setText(QStringLiteral("0"));  // runs this again
        return;
    }
    // "400" becomes "360", and that change runs this slot again with a value that passes.
    if (n > 360) {
        txtDegree->setText(QStringLiteral("360"));
        return;
    }
    // Covers text that changes before Custom has ever been clicked, when no starting picture has
    // been kept yet.
    if (m_beforeCustom.isNull())
        m_beforeCustom = afterPicture();
    // The angle typed, from the picture as it was before the typing began.
    const double angle = angleSign() * n;
    // The step ignores the picture it is given and turns the kept one, so typing "4" and then "45"
    // ends at 45 degrees, not 49. Passing true spares it the wait for the job before it, whose
    // result it would not use.
    preview([base = m_beforeCustom, angle](const QImage &) { return imaging::turned(base, angle); }, true);
}

}  // namespace pictureeditor
