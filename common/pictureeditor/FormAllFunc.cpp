#include "common/pictureeditor/FormAllFunc.h"

#include "common/pictureeditor/PictureCanvas.h"
#include "common/pictureeditor/frmSpecialEects.h"
#include "common/pictureeditor/pictureEditorRules.h"

#include "common/imaging/Effects.h"
#include "common/text/PathNames.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/EntrySession.h"
#include "common/ui/Icons.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Components.h"
#include "platform/Services.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

using Prompts = platform::Prompts;

namespace pictureeditor {

namespace {

const QString kPhotosTitle = QStringLiteral("Olvane Photos");

QScrollBar *slider(const QString &name, int minimum, int maximum, QWidget *parent)
{
    auto *bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setRange(minimum, maximum);
    // A change is reported when the thumb is let go, not at every step of a drag.
    bar->setTracking(false);
    bar->setMinimumWidth(ui::twipsToPixels(2000));
    return bar;
}

QPushButton *button(const QString &name, const QString &icon, QWidget *parent, const QString &toolTip = QString())
{
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    b->setIcon(ui::themeIcon(icon));
    b->setFixedSize(ui::twipsSize(660, 705));
    if (!toolTip.isEmpty())
        b->setToolTip(toolTip);
    return b;
}

QString colourStyle(ui::OleColor back, ui::OleColor fore)
{
    return QStringLiteral("background-color: %1; color: %2;")
        .arg(ui::colorFromOle(back).name(), ui::colorFromOle(fore).name());
}

}  // namespace

FormAllFunc::FormAllFunc(const EditorContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_edits(new ui::EntrySession(this))
{
    setObjectName(QStringLiteral("FormAllFunc"));
    setWindowTitle(m_context.caption);
    handOvers.specialEffects = [](FormAllFunc &editor, const QString &caption) { editor.showSpecialEffects(caption); };
    handOvers.saveAs = [](FormAllFunc &editor, bool compressed) { editor.showSaveAs(compressed); };
    buildWindow();
    Form_Load();
    // The picture is the document, with a text in the text tool's box still to go onto
    // it; the pickers beside the picture's view are no part of it.
    QWidget *view = Xpress1->viewport();
    ui::EntrySession::Setup edits;
    edits.entry = {view};
    edits.customValues = {
        {view, [this] { return QVariant::fromValue(Xpress1->picture()); },
         [this](const QVariant &picture) { Xpress1->setPicture(picture.value<QImage>()); }},
        // Only a text shown waiting for its Enter counts; a box put away holds none.
        {txtText, [this] { return QVariant(txtText->isHidden() ? QString() : txtText->text()); },
         [this](const QVariant &text) { txtText->setText(text.toString()); }}};
    edits.save = [this] { saveEdits(); };
    edits.question = QStringLiteral("You did not save the changes. Do you wish to save it now?");
    edits.title = kPhotosTitle;
    edits.buttons = platform::Prompts::Buttons::YesNoCancel;
    m_edits->setUp(edits);
    beginPicture();
    // Key preview: the window sees every key before the control that has the focus.
    installEventFilter(this);
    // Pop-up menus and pickers are windows of their own and take their own keys.
    for (QWidget *child : findChildren<QWidget *>())
        if (!child->isWindow())
            child->installEventFilter(this);
    // The whole work area, also where no window manager maximises it.
    if (const QScreen *s = screen())
        setGeometry(s->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

FormAllFunc::~FormAllFunc() = default;

void FormAllFunc::buildWindow()
{
    auto *page = new QVBoxLayout(this);
    Label5 = new QLabel(QStringLiteral("Photo Editor"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    QFont title = Label5->font();
    title.setPointSize(14);
    title.setBold(true);
    Label5->setFont(title);
    page->addWidget(Label5);

    Frame5 = new QWidget(this);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    auto *frame5Layout = new QHBoxLayout(Frame5);
    frame5Layout->setContentsMargins(0, 0, 0, 0);
    buildMainToolbar();
    frame5Layout->addWidget(SSActiveToolBars1);
    page->addWidget(Frame5);

    Frame4 = new QFrame(this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setStyleSheet(QStringLiteral("#Frame4 { %1 }").arg(colourStyle(ui::rgbColor(239, 140, 103), 0)));
    auto *frame4Layout = new QHBoxLayout(Frame4);
    frame4Layout->setContentsMargins(0, 0, 0, 0);
    lblBrushColor = new QLabel(QStringLiteral("  "), Frame4);
    lblBrushColor->setObjectName(QStringLiteral("lblBrushColor"));
    lblBrushColor->setFixedSize(ui::twipsSize(450, 450));
    lblBrushColor->hide();
    buildDrawingToolbar();
    frame4Layout->addWidget(SSActiveToolBars2);
    frame4Layout->addWidget(lblBrushColor);
    frame4Layout->addStretch();
    Frame4->hide();
    page->addWidget(Frame4);

    auto *middle = new QHBoxLayout;
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::StyledPanel);
    Picture1->setMinimumSize(ui::twipsSize(4800, 3600));
    Picture1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Xpress1 = new PictureCanvas(Picture1);
    Xpress1->setObjectName(QStringLiteral("Xpress1"));
    txtText = new QLineEdit(Xpress1->viewport());
    txtText->setObjectName(QStringLiteral("txtText"));
    txtText->setFrame(false);
    txtText->resize(ui::twipsSize(1995, 375));
    txtText->setStyleSheet(QStringLiteral("background-color: palette(button);"));
    txtText->hide();
    connect(txtText, &QLineEdit::textChanged, this, &FormAllFunc::fitTextBox);
    // The colour and font control is a component, created by class name: its library is
    // loaded with the editor, not with every program that can open it.
    Mirrin1 = qobject_cast<QWidget *>(platform::createComponent(QStringLiteral("OlvaneFontColorOcx.Mirrin"), Xpress1));
    if (Mirrin1) {
        Mirrin1->setObjectName(QStringLiteral("Mirrin1"));
        Mirrin1->hide();
    }
    if (m_context.resizePanel)
        buildResizePanel();
    middle->addWidget(Picture1, 1);

    auto *side = new QVBoxLayout;
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *sliders = new QGridLayout(Frame1);
    HSBright = slider(QStringLiteral("HSBright"), 1, 100, Frame1);
    HSContrast = slider(QStringLiteral("HSContrast"), 1, 100, Frame1);
    HSSharpen = slider(QStringLiteral("HSSharpen"), 1, 100, Frame1);
    int row = 0;
    for (const auto &[caption, bar] : {std::pair{QStringLiteral("Brightness"), HSBright},
                                       std::pair{QStringLiteral("Contrast"), HSContrast},
                                       std::pair{QStringLiteral("Sharpness"), HSSharpen}}) {
        sliders->addWidget(new QLabel(caption, Frame1), row++, 0);
        sliders->addWidget(bar, row++, 0);
    }
    side->addWidget(Frame1);
    Label6 = new QLabel(QStringLiteral("Zoom"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    HSZoom = slider(QStringLiteral("HSZoom"), -3, 4, this);
    lblZoom = new QLabel(QStringLiteral("100"), this);
    lblZoom->setObjectName(QStringLiteral("lblZoom"));
    auto *zoomRow = new QHBoxLayout;
    zoomRow->addWidget(Label6);
    zoomRow->addWidget(HSZoom, 1);
    zoomRow->addWidget(lblZoom);
    side->addLayout(zoomRow);

    auto *buttons = new QHBoxLayout;
    ssfl = button(QStringLiteral("ssfl"), QStringLiteral("object-flip-vertical"), this);
    ssmi = button(QStringLiteral("ssmi"), QStringLiteral("object-flip-horizontal"), this);
    ssrotate = button(QStringLiteral("ssrotate"), QStringLiteral("object-rotate-right"), this);
    ssclose = button(QStringLiteral("ssclose"), QStringLiteral("window-close"), this, QStringLiteral("Exit"));
    for (QPushButton *b : {ssfl, ssmi, ssrotate, ssclose})
        buttons->addWidget(b);
    side->addLayout(buttons);
    ssbl = new QPushButton(this);
    ssbl->setObjectName(QStringLiteral("ssbl"));
    ssbl->setFixedSize(ui::twipsSize(960, 30));
    ssbl->hide();
    SbPic = new QPushButton(this);
    SbPic->setObjectName(QStringLiteral("SbPic"));
    SbPic->setFixedSize(ui::twipsSize(480, 480));
    SbPic->hide();  // a button with nothing behind it is not shown
    lblDraw = new QLabel(this);
    lblDraw->setObjectName(QStringLiteral("lblDraw"));
    CmdHelp = new QPushButton(QStringLiteral("?"), this);
    CmdHelp->setObjectName(QStringLiteral("CmdHelp"));
    CmdHelp->setFixedSize(ui::twipsSize(405, 360));
    auto *helpRow = new QHBoxLayout;
    helpRow->addWidget(CmdHelp);
    helpRow->addWidget(SbPic);
    helpRow->addWidget(lblDraw, 1);
    side->addLayout(helpRow);
    side->addStretch();
    middle->addLayout(side);
    page->addLayout(middle, 1);

    LblFileName = new QLabel(this);
    LblFileName->setObjectName(QStringLiteral("LblFileName"));
    QFont bold = LblFileName->font();
    bold.setBold(true);
    LblFileName->setFont(bold);
    page->addWidget(LblFileName);

    connect(HSBright, &QScrollBar::valueChanged, this, [this] { sliderChanged(HSBright, m_prevBrightness); });
    connect(HSContrast, &QScrollBar::valueChanged, this, [this] { sliderChanged(HSContrast, m_prevContrast); });
    connect(HSSharpen, &QScrollBar::valueChanged, this, [this] { sliderChanged(HSSharpen, m_prevSharpness); });
    connect(HSZoom, &QScrollBar::valueChanged, this, &FormAllFunc::HSZoom_Change);
    connect(Xpress1, &PictureCanvas::mousePressed, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &at) { Xpress1_MouseDown(at); });
    connect(Xpress1, &PictureCanvas::mouseMoved, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, const QPoint &at) { Xpress1_MouseMove(buttons, at); });
    connect(Xpress1, &PictureCanvas::mouseReleased, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &at) { Xpress1_MouseUp(at); });
    connect(Xpress1, &PictureCanvas::focusLost, this, [this] { unsetCursor(); });
    connect(ssfl, &QPushButton::clicked, this, [this] { applyEffect(imaging::flipped, true); });
    connect(ssmi, &QPushButton::clicked, this, [this] { applyEffect(imaging::mirrored, true); });
    connect(ssrotate, &QPushButton::clicked, this,
            [this] { applyEffect([](const QImage &image) { return imaging::rotated(image, 90.0); }, true); });
    connect(ssclose, &QPushButton::clicked, this, &QWidget::close);
    connect(ssbl, &QPushButton::clicked, this, [this] {
        (*m_context.LastToolKey) = ssbl->text();
        if (handOvers.specialEffects)
            handOvers.specialEffects(*this, ssbl->text());
    });
    if (m_context.attachHelp)
        m_context.attachHelp(CmdHelp);
    // A click shows the help tip too, not only a pointer resting on the button.
    connect(CmdHelp, &QPushButton::clicked, this, [this] {
        QToolTip::showText(CmdHelp->mapToGlobal(QPoint(0, CmdHelp->height())), CmdHelp->toolTip(), CmdHelp);
    });
}

// The load step; a step that fails is passed over.
void FormAllFunc::Form_Load()
{
    HSBright->setValue(50);
    HSContrast->setValue(50);
    HSSharpen->setValue(1);
    // The picture is set only after the window has loaded, so the tools start enabled.
    setMainToolsEnabled(!Xpress1->hasPicture());
    SSActiveToolBars1->setToolVisible(QStringLiteral("ID_Stamper"), !Xpress1->hasPicture());
    (*m_context.PenColor) = 0;
    (*m_context.PenStyle) = 1;
    (*m_context.PenMode) = 13;
    (*m_context.PenWidth) = 2;
    m_zoomFactor = 1.0;
    {
        const QSignalBlocker block(HSZoom);
        HSZoom->setValue(0);
    }
    layoutView(0);
    if (m_context.loaded)
        m_context.loaded();
    setBrushColor(0);
}

void FormAllFunc::setMainToolsEnabled(bool enabled)
{
    for (const QString &key : {QStringLiteral("Editor"), QStringLiteral("I_Save"), QStringLiteral("Res"),
                               QStringLiteral("Effects"), QStringLiteral("ID_Draw"), QStringLiteral("Reset")})
        SSActiveToolBars1->setToolEnabled(key, enabled);
}

void FormAllFunc::handEffectsTo(std::function<void(FormAllFunc &, const QString &caption)> window)
{
    handOvers.specialEffects = std::move(window);
}

void FormAllFunc::handSaveAsTo(std::function<void(FormAllFunc &, bool compressed)> window)
{
    handOvers.saveAs = std::move(window);
}

void FormAllFunc::openPicture(const QString &path)
{
    // An editor that shows a picture already settles its edits first.
    if (!m_edits->settle())
        return;
    if (const imaging::Result loaded = Xpress1->load(path); !loaded) {
        // Opened on a file that is no picture, the editor has nothing to show: it goes
        // before the message, so that no empty editor is left behind its opener.
        const bool empty = !Xpress1->hasPicture();
        if (empty)
            hide();
        platform::services().prompts().inform(QStringLiteral("This is not a valid picture."), kPhotosTitle,
                                              Prompts::Icon::Exclamation);
        if (empty)
            close();
        return;
    }
    LblFileName->setText(text::ExtractFileName(path));
    Xpress1->fit();
    Saved = false;
    beginPicture();
}

// A picture opened starts without edits; a text typed for the one before goes with it.
void FormAllFunc::beginPicture()
{
    txtText->hide();
    m_edits->begin(ui::EntrySession::Mode::Document);
}

void FormAllFunc::Form_Activate()
{
    if (m_context.activated)
        m_context.activated();
    // The pen keeps the colour of the tool in use: the eraser's, or the brush's.
    (*m_context.PenColor) = m_currentDrawTool == QLatin1String("Eraser") ? m_eraserColor : m_brushColor;
}

void FormAllFunc::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void FormAllFunc::setBrushColor(ui::OleColor color)
{
    m_brushColor = color;
    lblBrushColor->setStyleSheet(colourStyle(m_brushColor, m_eraserColor));
}

// One step for each change, whatever its size, in the direction of the change.
void FormAllFunc::sliderChanged(QScrollBar *slider, int &previous)
{
    const int value = slider->value();
    const bool down = value < previous;
    previous = value;
    if (!Xpress1->hasPicture())
        return;
    // Each change is an edit when it happens, stored like any other.
    if (slider == HSBright)
        applyEffect([down](const QImage &image) { return imaging::brightened(image, down ? -20 : 20); }, true);
    else if (slider == HSContrast)
        applyEffect([down](const QImage &image) { return imaging::contrasted(image, down ? -20 : 20); }, true);
    else if (down)
        applyEffect([](const QImage &image) { return imaging::softened(image, 1); }, true);
    else
        applyEffect([](const QImage &image) { return imaging::sharpened(image, 1); }, true);
}

// The sliders back at their middle without changing the picture.
void FormAllFunc::resetSliders()
{
    for (QScrollBar *bar : {HSBright, HSContrast, HSSharpen}) {
        const QSignalBlocker block(bar);
        bar->setValue(50);
    }
    m_prevBrightness = m_prevContrast = m_prevSharpness = 50;
}

void FormAllFunc::HSZoom_Change()
{
    layoutView(HSZoom->value());
}

// The view's size, place, scale and zoom label at a level of the zoom bar.
void FormAllFunc::layoutView(int level)
{
    const std::optional<ZoomStep> step = zoomStep(level);
    if (!step)
        return;
    m_zoomFactor = step->factor;
    if (step->givesFactor)
        Xpress1->setZoomFactor(step->factor);
    const QSize area = Picture1->contentsRect().size();
    const QSize view(qRound(area.width() * step->viewScale), qRound(area.height() * step->viewScale));
    Xpress1->resize(view);
    int mode = step->sizeMode;
    if (step->fitTest) {
        const QSize picture = Xpress1->picture().size();
        mode = view.height() >= picture.height() && view.width() >= picture.width() ? PictureCanvas::Natural
                                                                                     : PictureCanvas::Fitted;
    }
    Xpress1->setSizeMode(mode);
    Xpress1->setScrollBarsShown(step->scrollBars);
    const QPoint origin = Picture1->contentsRect().topLeft();
    Xpress1->move(step->centred ? origin + QPoint((area.width() - view.width()) / 2, (area.height() - view.height()) / 2)
                                : origin);
    if (step->fit)
        Xpress1->fit();
    // Fitted to the view, the picture has no one scale: the label says so; one that
    // fits as it is shows at its own size.
    if (!step->label.isEmpty())
        lblZoom->setText(step->label);
    else
        lblZoom->setText(Xpress1->sizeMode() == PictureCanvas::Natural ? QStringLiteral("100") : QStringLiteral("Fit"));
}

void FormAllFunc::restoreView()
{
    Xpress1->setGeometry(Picture1->contentsRect());
    Xpress1->show();
}

void FormAllFunc::applyEffect(const std::function<QImage(const QImage &)> &effect, bool workingCopy)
{
    if (!Xpress1->hasPicture())
        return;
    Xpress1->setPicture(effect(Xpress1->picture()));
    if (workingCopy)
        writeWorkingCopy();
}

// The working copy's failures are the editor's to pass over: the picture stays edited.
void FormAllFunc::writeWorkingCopy()
{
    if (m_context.saveWorkingPicture)
        m_context.saveWorkingPicture(*Xpress1);
}

bool FormAllFunc::SavePicture(const QString &path)
{
    if (path.isEmpty()) {
        // The picture's own name stays, so that a later Save still has its file.
        if (handOvers.saveAs)
            handOvers.saveAs(*this, false);
        return false;
    }
    auto &prompts = platform::services().prompts();
    const QString name = QFileInfo(path).fileName();
    const std::optional<imaging::SaveType> type = saveTypeForFile(path);
    if (!type) {
        prompts.inform(QStringLiteral("\"%1\" cannot be saved: pictures of its kind cannot be written here.").arg(name),
                       kPhotosTitle, Prompts::Icon::Exclamation);
        return false;
    }
    if (!Xpress1->hasPicture())
        return false;
    // The file's own mode; the "User" bits say what this process may do, not the mode.
    const QFileDevice::Permissions permissions =
        QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    const bool readOnly = QFile::exists(path) && !(permissions & QFileDevice::WriteOwner);
    if (readOnly) {
        if (!prompts.askYesNo(QStringLiteral("\"%1\" is read-only. Do you want to replace it all the same?").arg(name),
                              kPhotosTitle, Prompts::Icon::Question, 1))
            return false;
        QFile::setPermissions(path, permissions | QFileDevice::WriteOwner);
    }
    // The photo keeps what its file carried: camera data, colour profile, quality.
    imaging::Picture picture = imaging::Picture::fromImage(Xpress1->picture());
    picture.setMetadata(Xpress1->metadata());
    const imaging::Result saved = picture.save(path, *type);
    // The file keeps its read-only mark.
    if (readOnly)
        QFile::setPermissions(path, permissions);
    if (!saved) {
        prompts.inform(saved.error, kPhotosTitle, Prompts::Icon::Exclamation);
        return false;
    }
    Saved = true;
    m_edits->markStored();
    (*m_context.EditPicturePath) = path;
    return true;
}

bool FormAllFunc::SaveCompressedPicture(const QString &path)
{
    if (path.isEmpty()) {
        if (handOvers.saveAs)
            handOvers.saveAs(*this, true);
        return false;
    }
    return SavePicture(path);
}

void FormAllFunc::showSpecialEffects(const QString &caption)
{
    frmSpecialEects dialog(Xpress1->picture(), caption, *m_context.LastToolKey, this);
    dialog.exec();
    if (dialog.applied()) {
        Xpress1->setPicture(dialog.afterPicture());
        writeWorkingCopy();
    }
    SSActiveToolBars2->setEnabled(true);
}

void FormAllFunc::showSaveAs(bool compressed)
{
    imaging::frmSaveAs dialog(this, m_context.saveAsVariant);
    // The dialog opens in the picture's own folder; a picture of no folder (a capture,
    // a paste) goes to the user's photos.
    const QString own = m_context.EditPicturePath && !m_context.EditPicturePath->isEmpty()
                            ? QFileInfo(*m_context.EditPicturePath).absolutePath()
                            : QString();
    QString folder = own;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = platform::services().paths().nativePath(QStringLiteral("C:\\Ovuserfiles\\Photos"));
        QDir().mkpath(folder);
    }
    dialog.startInFolder(folder, 0);
    const QString file = Xpress1->fileName();
    // The pattern comes from the file name's own extension.
    dialog.setPictureFile(file, QStringLiteral("*.") + QFileInfo(file).suffix().toUpper());
    dialog.setCompressed(compressed);
    // What is saved is the picture as edited here, not the file as it was loaded.
    dialog.setShownPicture(Xpress1->picture());
    dialog.exec();
    // A later Save writes to the file this one wrote.
    if (!dialog.savedFile().isEmpty() && m_context.EditPicturePath) {
        *m_context.EditPicturePath = dialog.savedFile();
        Saved = true;
        m_edits->markStored();
    }
}

// Yes to the question: a text still being typed goes onto the picture first, as Enter
// puts it there, then the picture goes to its file, or to Save As when it has none.
void FormAllFunc::saveEdits()
{
    if (!txtText->isHidden() && !txtText->text().isEmpty()) {
        txtText_Enter();
        if (!txtText->isHidden())
            return;  // the text was kept back, and so is the picture
    }
    SavePicture(*m_context.EditPicturePath);
}

void FormAllFunc::closeEvent(QCloseEvent *event)
{
    // The edits have passed the one guard of every way out by now.
    if (m_context.closed)
        m_context.closed();
    event->accept();
}

void FormAllFunc::buttonHover(QPushButton *over)
{
    for (QPushButton *b : {ssfl, ssmi, ssrotate, ssbl})
        b->setStyleSheet(QStringLiteral("background-color: %1;")
                             .arg(ui::colorFromOle(b == over ? 8438015u : 12640511u).name()));
}

bool FormAllFunc::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (watched == txtText && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            txtText_Enter();
            return true;
        }
        break;
    }
    case QEvent::Resize:
        // The view keeps its zoom level's place in the picture area.
        if (watched == Picture1)
            layoutView(HSZoom->value());
        break;
    case QEvent::Enter:
        if (watched == ssfl || watched == ssmi || watched == ssrotate)
            buttonHover(static_cast<QPushButton *>(watched));
        else if (watched == SSActiveToolBars2 || watched == this)
            unsetCursor();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FormAllFunc::buildResizePanel()
{
    Frame3 = new QFrame(Picture1);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setFrameShape(QFrame::Panel);
    Frame3->setAutoFillBackground(true);
    Frame3->resize(ui::twipsSize(3435, 1605));
    auto *grid = new QGridLayout(Frame3);
    auto *label7 = new QLabel(QStringLiteral("Resize"), Frame3);
    label7->setObjectName(QStringLiteral("Label7"));
    QFont serif(QStringLiteral("Times New Roman"), 12);
    serif.setBold(true);
    label7->setFont(serif);
    label7->setStyleSheet(QStringLiteral("color: green;"));
    Combo1 = new QComboBox(Frame3);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems({QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large"), QStringLiteral("Extra Large")});
    Combo1->setCurrentIndex(-1);
    auto *label1 = new QLabel(QStringLiteral("Color Depth"), Frame3);
    label1->setObjectName(QStringLiteral("Label1"));
    Combo6 = new QComboBox(Frame3);
    Combo6->setObjectName(QStringLiteral("Combo6"));
    Combo6->addItems({QStringLiteral("Mono (2 Colors)"), QStringLiteral("Small (64 Colors)"),
                      QStringLiteral("Normal (256 Colors)"), QStringLiteral("Large (24K Colors)")});
    Combo6->setPlaceholderText(QStringLiteral("Normal (256 Color)"));
    Combo6->setCurrentIndex(-1);
    Combo2 = new QComboBox(Frame3);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->addItems({QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("8"), QStringLiteral("16"), QStringLiteral("24")});
    Combo2->setCurrentText(QStringLiteral("16"));
    Combo2->hide();
    SSCommand1x = new QPushButton(Frame3);
    SSCommand1x->setObjectName(QStringLiteral("SSCommand1x"));
    SSCommand1x->setIcon(ui::themeIcon(QStringLiteral("window-close")));
    SSCommand1x->setFlat(true);
    grid->addWidget(label7, 0, 0);
    grid->addWidget(SSCommand1x, 0, 1, Qt::AlignRight);
    grid->addWidget(Combo1, 1, 0, 1, 2);
    grid->addWidget(label1, 2, 0, 1, 2);
    grid->addWidget(Combo6, 3, 0, 1, 2);
    Frame3->hide();
    connect(Combo1, &QComboBox::activated, this, &FormAllFunc::Combo1_Click);
    connect(Combo6, &QComboBox::activated, this, &FormAllFunc::Combo6_Click);
    connect(SSCommand1x, &QPushButton::clicked, Frame3, &QWidget::hide);
}

void FormAllFunc::Combo1_Click()
{
    // Only the view changes size; the picture keeps its pixels and every edit.
    const QSize original = Picture1->contentsRect().size();
    static const QMap<QString, int> divisors{{QStringLiteral("Small"), 4}, {QStringLiteral("Medium"), 3},
                                             {QStringLiteral("Large"), 2}, {QStringLiteral("Extra Large"), 1}};
    if (const auto it = divisors.constFind(Combo1->currentText()); it != divisors.constEnd())
        Xpress1->resize(original / it.value());
    Xpress1->fit();
}

void FormAllFunc::Combo6_Click()
{
    static const QMap<QString, QString> bits{{QStringLiteral("Mono (2 Colors)"), QStringLiteral("1")},
                                             {QStringLiteral("Small (64 Colors)"), QStringLiteral("4")},
                                             {QStringLiteral("Normal (256 Colors)"), QStringLiteral("8")},
                                             {QStringLiteral("Large (24K Colors)"), QStringLiteral("24")}};
    if (const auto it = bits.constFind(Combo6->currentText()); it != bits.constEnd())
        Combo2->setCurrentText(it.value());
    if (!Xpress1->hasPicture())
        return;
    // Each depth is made from the picture as it was before the first depth chosen, so
    // that choices do not compound; an edit in between starts afresh from the picture
    // as edited. Nothing is reloaded, so no edit is lost.
    if (m_depthBase.isNull() || Xpress1->picture() != m_depthResult)
        m_depthBase = Xpress1->picture();
    const imaging::Picture depth =
        imaging::Picture::fromImage(m_depthBase).convertedToDepth(Combo2->currentText().toInt());
    if (depth.isNull())
        return;
    Xpress1->setPicture(depth.toImage());
    m_depthResult = Xpress1->picture();
}

imaging::Result storeWorkingPicture(PictureCanvas &picture, const QString &path, bool &changed, QString &working)
{
    if (!picture.hasPicture())
        return imaging::Result::failure(QStringLiteral("There is no picture to save."));
    imaging::Result saved = imaging::Picture::fromImage(picture.picture()).save(path, imaging::SaveType::JPG);
    if (!saved)
        return saved;
    changed = true;
    working = path;
    return saved;
}

}  // namespace pictureeditor
