/*
 * Runs a dialog that prepares one photo for printing, alone or repeated on a page, beside a
 * preview. m_reports holds the layouts built so far by name, and m_shown names the one in the
 * viewer. Page Setup rebuilds the single layout through ApplyPageSetup, Multi Print goes through
 * multiPrint, and Printer Setup changes the shown layout in place. Once their values are accepted,
 * these paths end in show, which paginates a copy for ARViewer1. The picture is read on first need
 * by loadPicture and then reused. Settings are read back from the boxes, so the window must be
 * built before a size is applied.
 */
#include "frmSinglePicture.h"

#include "PrintLayouts.h"

#include "common/imaging/ShownPicture.h"
#include "common/report/ReportText.h"
#include "common/report/Paginate.h"
#include "common/report/ReportViewer.h"
#include "common/text/NumberFormat.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/Icons.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

namespace photoprint {

namespace {

// The long side of the largest page a photo is printed on (A4), in twips.
constexpr int kLargestPageTwips = 16840;

// These names are the keys of m_reports and also what layoutNamed chooses by; a name it does not
// know gets the single-picture layout.
const QString kSingle = QStringLiteral("SinglePhoto");
const QString kFour = QStringLiteral("SingleFourPhotos");
const QString kSix = QStringLiteral("SingleSixPhotos");
const QString kTwelve = QStringLiteral("SingleTwelvePhotos");
const QString kSixteen = QStringLiteral("SixteenPhotos");

report::ReportLayout layoutNamed(const QString &name)
{
    if (name == kFour)
        return SingleFourPhotos();
    if (name == kSix)
        return SingleSixPhotos();
    if (name == kTwelve)
        return SingleTwelvePhotos();
    if (name == kSixteen)
        return SixteenPhotos();
    return SinglePhoto();
}

// The numbers are the indexes of the optPosition buttons: 0 top left, 1 top right, 3 bottom left,
// 4 bottom right. 2, the middle button, takes the default branch.
Qt::Alignment alignmentOf(int align)
{
    switch (align) {
    case 0: return Qt::AlignTop | Qt::AlignLeft;
    case 1: return Qt::AlignTop | Qt::AlignRight;
    case 3: return Qt::AlignBottom | Qt::AlignLeft;
    case 4: return Qt::AlignBottom | Qt::AlignRight;
    default: return Qt::AlignCenter;
    }
}

// 0 ends up as Clip, which cboSize_Click uses for Full Image so that the picture keeps its own
// size.
report::SizeMode sizeModeOf(int mode)
{
    switch (mode) {
    case 1: return report::SizeMode::Stretch;
    case 2: return report::SizeMode::Zoom;
    default: return report::SizeMode::Clip;
    }
}

// "0.0": one decimal with a leading zero; "#.0": one decimal, no leading zero below one;
// as the region writes numbers.
QString formatted(double value, const QString &format)
{
    const QString shown = text::formatDigits(value, QStringLiteral("#.0"));
    // Steps over a minus sign, so with "0.0" the text .5 becomes 0.5 and -.5 becomes -0.5. The
    // decimal point is asked of the locale, as it may be a comma.
    const qsizetype digits = shown.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (format == QLatin1String("#.0") || !shown.sliced(digits).startsWith(QLocale().decimalPoint()))
        return shown;
    return QString(shown).insert(digits, QLatin1Char('0'));
}

}  // namespace

// Reads the number boxes of the dialog. A value that is not finite counts as 0, which
// ApplyPageSetup refuses for a width or height but accepts for a margin.
double frmSinglePicture::boxValue(const QString &text)
{
    // Nothing beyond what a double holds is laid out.
    const double value = text::leadingTypedNumber(text);
    return std::isfinite(value) ? value : 0.0;
}

frmSinglePicture::frmSinglePicture(const QString &photoPath, QWidget *parent)
    : QDialog(parent)
    , Photopath(photoPath)
{
    setObjectName(QStringLiteral("frmSinglePicture"));
    setWindowTitle(QStringLiteral("Print Single Picture"));
    // The window comes first because cboSize_Click below runs ApplyPageSetup, which reads the
    // margin, border, copies and orientation controls and fills ARViewer1. The size mode of 0 set
    // in between does not last: Fit To Page puts 2 in its place.
    buildWindow();

    // The opening: the picture fitted to the page, in a fresh single-picture report.
    PictureWidth = 8910;
    PictureHeight = 7290;
    PictureSizeMode = 0;
    PictureAlign = 2;
    cboSize->addItems({QStringLiteral("Fit To Page"), QStringLiteral("Full Image"), QStringLiteral("Custom"),
                       QStringLiteral("Full"), QStringLiteral("Large"), QStringLiteral("Medium"), QStringLiteral("Small"),
                       QStringLiteral("Very Small")});
    cboSize->setCurrentText(QStringLiteral("Fit To Page"));
    cboSize_Click();
    ARViewer1->setZoomPercent(75);
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

frmSinglePicture::~frmSinglePicture() = default;

void frmSinglePicture::buildWindow()
{
    resize(ui::twipsSize(14400, 10200));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *heading = new QLabel(QStringLiteral("Print Single Picture"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);
    auto *banner = new QLabel(QStringLiteral("   Olvane - Photos"), this);
    banner->setObjectName(QStringLiteral("Label2"));
    SSCommand3 = new QPushButton(ui::themeIcon(QStringLiteral("window-close")), QString(), this);
    SSCommand3->setObjectName(QStringLiteral("SSCommand3"));
    SSCommand3->setToolTip(QStringLiteral("Close"));
    SSCommand3->setFlat(true);
    top->addWidget(heading);
    top->addStretch(1);
    top->addWidget(banner);
    top->addWidget(SSCommand3);
    layout->addLayout(top);

    auto *body = new QHBoxLayout;
    SSActiveTabs1 = new QTabWidget(this);
    SSActiveTabs1->setObjectName(QStringLiteral("SSActiveTabs1"));
    // Building the tabs just connects handlers. The viewer that these lead to is made after the
    // tabs, so nothing in the build methods may trigger a handler.
    SSActiveTabs1->addTab(buildPageSetup(), QStringLiteral("Page Setup"));
    SSActiveTabs1->addTab(buildPrinterSetup(), QStringLiteral("Printer Setup"));
    SSActiveTabs1->addTab(buildMultiPrint(), QStringLiteral("Multi Print"));
    SSActiveTabs1->setMinimumWidth(ui::twipsToPixels(4800));
    SSActiveTabs1->setMaximumWidth(ui::twipsToPixels(4800));
    ARViewer1 = new report::ReportViewer(this);
    ARViewer1->setObjectName(QStringLiteral("ARViewer1"));
    body->addWidget(SSActiveTabs1, 0, Qt::AlignTop);
    body->addWidget(ARViewer1, 1);
    layout->addLayout(body, 1);

    connect(SSCommand3, &QPushButton::clicked, this, &QDialog::accept);
    connect(SSActiveTabs1, &QTabWidget::tabBarClicked, this, &frmSinglePicture::tabClick);
}

// Makes a pair of small arrow buttons that rewrite the box. The bounds hold for the arrows alone;
// typed text is judged when it is applied. The arrows share the box's parent, so those beside a
// box in SizeFrame are hidden with the frame. The object names end in _up and _down because arrow
// finds the buttons by them.
QWidget *frmSinglePicture::upDown(const QString &name, QLineEdit *box, double step, double lower, double upper,
                                   const QString &downFormat, const QString &upFormat)
{
    auto *arrows = new QWidget(box->parentWidget());
    arrows->setObjectName(name);
    auto *column = new QVBoxLayout(arrows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *up = new QToolButton(arrows);
    up->setObjectName(name + QStringLiteral("_up"));
    up->setArrowType(Qt::UpArrow);
    up->setFixedHeight(11);
    auto *down = new QToolButton(arrows);
    down->setObjectName(name + QStringLiteral("_down"));
    down->setArrowType(Qt::DownArrow);
    down->setFixedHeight(11);
    column->addWidget(up);
    column->addWidget(down);
    // A step only within the arrows' bounds; the box is written in its format after
    // every click, also when the bound stopped the step.
    const auto click = [box, step, lower, upper](bool upwards, const QString &format) {
        // Rounding to one decimal keeps repeated steps exact: 1.1 + 0.1 gives 1.2000000000000002
        // in a double and is stored as 1.2.
        double value = boxValue(box->text());
        if (upwards && value < upper)
            value = std::round((value + step) * 10.0) / 10.0;
        else if (!upwards && value > lower)
            value = std::round((value - step) * 10.0) / 10.0;
        // A changed text sends textChanged, which is how a click reaches PictureWidth,
        // PictureHeight or the copies. The margin and border boxes have no such handler and wait
        // for ApplyPageSetup. The empty format serves the boxes that count in whole steps, copies
        // and border width.
        box->setText(format.isEmpty() ? text::formatGeneral(value) : formatted(value, format));
    };
    connect(up, &QToolButton::clicked, box, [click, upFormat] { click(true, upFormat); });
    connect(down, &QToolButton::clicked, box, [click, downFormat] { click(false, downFormat); });
    return arrows;
}

QToolButton *frmSinglePicture::arrow(const QString &upDown, bool up) const
{
    return findChild<QToolButton *>(upDown + (up ? QStringLiteral("_up") : QStringLiteral("_down")));
}

// The fields are filled before their signals are connected, so the starting texts trigger nothing.
// The page has no parent until addTab takes it over.
QWidget *frmSinglePicture::buildPageSetup()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    const auto box = [page](const QString &name, const QString &text) {
        auto *edit = new QLineEdit(text, page);
        edit->setObjectName(name);
        edit->setMaximumWidth(ui::twipsToPixels(700));
        return edit;
    };
    grid->addWidget(new QLabel(QStringLiteral("Size"), page), 0, 0);
    cboSize = new QComboBox(page);
    cboSize->setObjectName(QStringLiteral("cboSize"));
    ui::makeEditable(cboSize);
    grid->addWidget(cboSize, 0, 1, 1, 3);

    grid->addWidget(new QLabel(QStringLiteral("Margin  (Inches)"), page), 1, 0, 1, 4);
    txtLeft = box(QStringLiteral("txtLeft"), QStringLiteral("1.0"));
    txtTop = box(QStringLiteral("txtTop"), QStringLiteral("1.0"));
    txtRight = box(QStringLiteral("txtRight"), QStringLiteral("1.0"));
    txtBottom = box(QStringLiteral("txtBottom"), QStringLiteral("1.0"));
    // From 1.0 one click down gives a half inch, and the next leaves it there, as 0.5 is the lower
    // bound. Left and Top then show 0.5, Right and Bottom .5.
    const struct {
        const char *label;
        QLineEdit *edit;
        const char *arrows;
        const char *downFormat;
    } margins[] = {{"Left", txtLeft, "UpDown1", "0.0"},
                   {"Top", txtTop, "UpDown2", "0.0"},
                   {"Right", txtRight, "UpDown3", "#.0"},
                   {"Bottom", txtBottom, "UpDown4", "#.0"}};
    int row = 2;
    for (const auto &m : margins) {
        grid->addWidget(new QLabel(QString::fromLatin1(m.label), page), row, 0);
        grid->addWidget(m.edit, row, 1);
        grid->addWidget(upDown(QString::fromLatin1(m.arrows), m.edit, 0.5, 0.5, 3, QString::fromLatin1(m.downFormat),
                               QStringLiteral("#.0")),
                        row, 2);
        ++row;
    }

    SizeFrame = new QFrame(page);
    SizeFrame->setObjectName(QStringLiteral("SizeFrame"));
    auto *sizes = new QGridLayout(SizeFrame);
    txtWidth = new QLineEdit(QStringLiteral("6.0"), SizeFrame);
    txtWidth->setObjectName(QStringLiteral("txtWidth"));
    txtHeight = new QLineEdit(QStringLiteral("5.0"), SizeFrame);
    txtHeight->setObjectName(QStringLiteral("txtHeight"));
    sizes->addWidget(new QLabel(QStringLiteral("Width"), SizeFrame), 0, 0);
    sizes->addWidget(txtWidth, 0, 1);
    sizes->addWidget(upDown(QStringLiteral("UpDown5"), txtWidth, 0.1, 1, 6, QStringLiteral("#.0"), QStringLiteral("#.0")), 0, 2);
    sizes->addWidget(new QLabel(QStringLiteral("Height"), SizeFrame), 1, 0);
    sizes->addWidget(txtHeight, 1, 1);
    sizes->addWidget(upDown(QStringLiteral("UpDown6"), txtHeight, 0.1, 1, 5, QStringLiteral("#.0"), QStringLiteral("#.0")), 1, 2);
    SizeFrame->hide();
    grid->addWidget(SizeFrame, row++, 0, 1, 4);

    auto *position = new QGroupBox(QStringLiteral("Position "), page);
    auto *positions = new QVBoxLayout(position);
    const QStringList places{QStringLiteral("Top Left"), QStringLiteral("Top Right"), QStringLiteral("Center"),
                             QStringLiteral("Bottom Left"), QStringLiteral("Bottom Right")};
    // The index serves both as the number in the object name and as the PictureAlign code that
    // alignmentOf reads, so the order of places must not change alone. Button 2 starts checked to
    // agree with the PictureAlign the constructor sets.
    for (int i = 0; i < places.size(); ++i) {
        auto *option = new QRadioButton(places[i], position);
        option->setObjectName(QStringLiteral("optPosition_%1").arg(i));
        option->setChecked(i == 2);
        positions->addWidget(option);
        optPosition << option;
        connect(option, &QRadioButton::clicked, this, [this, i] {
            PictureAlign = i;
            ApplyPageSetup();
        });
    }
    grid->addWidget(position, row++, 0, 1, 4);

    chkBorder = new QCheckBox(QStringLiteral("Border"), page);
    chkBorder->setObjectName(QStringLiteral("chkBorder"));
    chkBorder->setChecked(true);
    lblBWidth = new QLabel(QStringLiteral("Width"), page);
    lblBWidth->setObjectName(QStringLiteral("lblBWidth"));
    txtBWidth = box(QStringLiteral("txtBWidth"), QStringLiteral("1"));
    QWidget *borderArrows = upDown(QStringLiteral("UpDown9"), txtBWidth, 1, 1, 5, QString(), QString());
    grid->addWidget(chkBorder, row, 0);
    grid->addWidget(lblBWidth, row, 1);
    grid->addWidget(txtBWidth, row, 2);
    grid->addWidget(borderArrows, row++, 3);
    cmdReffresh = new QPushButton(ui::themeIcon(QStringLiteral("view-refresh")), QString(), page);
    cmdReffresh->setObjectName(QStringLiteral("cmdReffresh"));
    cmdReffresh->setToolTip(QStringLiteral("Refresh"));
    grid->addWidget(cmdReffresh, row++, 0, 1, 4, Qt::AlignRight);
    grid->setRowStretch(row, 1);

    connect(ui::listPicks(cboSize), &ui::ListPicks::picked, this, &frmSinglePicture::cboSize_Click);
    connect(cmdReffresh, &QPushButton::clicked, this, &frmSinglePicture::ApplyPageSetup);
    // Turns inches into twips, 6.0 into 8640, and leaves the page as it is; the new size shows
    // when Refresh or a position button calls ApplyPageSetup.
    const auto customSize = [this] {
        PictureWidth = boxValue(txtWidth->text()) * 1440;
        PictureHeight = boxValue(txtHeight->text()) * 1440;
    };
    connect(txtWidth, &QLineEdit::textChanged, this, customSize);
    connect(txtHeight, &QLineEdit::textChanged, this, customSize);
    // ApplyPageSetup reads both the check box and the width's text, so the text is set along with
    // the visibility: 1 when the border comes back, 0 when it goes. The page itself changes at the
    // next refresh.
    connect(chkBorder, &QCheckBox::clicked, this, [this, borderArrows](bool checked) {
        txtBWidth->setText(checked ? QStringLiteral("1") : QStringLiteral("0"));
        for (QWidget *w : {static_cast<QWidget *>(lblBWidth), static_cast<QWidget *>(txtBWidth), borderArrows})
            w->setVisible(checked);
    });
    return page;
}

QWidget *frmSinglePicture::buildPrinterSetup()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    // Each group box is the parent of its buttons, which makes Qt treat orientation and colour as
    // separate choices; under one parent, checking Color would clear Portrait.
    auto *orientation = new QGroupBox(QStringLiteral("Orientation"), page);
    auto *orientations = new QVBoxLayout(orientation);
    optPortrate = new QRadioButton(QStringLiteral("Portrait"), orientation);
    optPortrate->setObjectName(QStringLiteral("optPortrate"));
    optPortrate->setChecked(true);
    optLandSacape = new QRadioButton(QStringLiteral("Landscape"), orientation);
    optLandSacape->setObjectName(QStringLiteral("optLandSacape"));
    orientations->addWidget(optPortrate);
    orientations->addWidget(optLandSacape);
    column->addWidget(orientation);

    auto *colour = new QGroupBox(QStringLiteral("Color Mode"), page);
    colour->setObjectName(QStringLiteral("frmColorMode"));
    auto *colours = new QVBoxLayout(colour);
    optBlackWhite = new QRadioButton(QStringLiteral("Black &&  White"), colour);
    optBlackWhite->setObjectName(QStringLiteral("optBlackWhite"));
    optColor = new QRadioButton(QStringLiteral("Color"), colour);
    optColor->setObjectName(QStringLiteral("optColor"));
    optColor->setChecked(true);
    colours->addWidget(optBlackWhite);
    colours->addWidget(optColor);
    column->addWidget(colour);

    auto *copies = new QHBoxLayout;
    copies->addWidget(new QLabel(QStringLiteral("No Of Copies"), page));
    txtCopies = new QLineEdit(QStringLiteral("1"), page);
    txtCopies->setObjectName(QStringLiteral("txtCopies"));
    txtCopies->setMaximumWidth(ui::twipsToPixels(700));
    copies->addWidget(txtCopies);
    copies->addWidget(upDown(QStringLiteral("UpDown7"), txtCopies, 1, 1, 30, QString(), QString()));
    copies->addStretch(1);
    column->addLayout(copies);

    auto *quality = new QHBoxLayout;
    quality->addWidget(new QLabel(QStringLiteral("Print Quality"), page));
    cboPrintQuality = new QComboBox(page);
    cboPrintQuality->setObjectName(QStringLiteral("cboPrintQuality"));
    ui::makeEditable(cboPrintQuality);
    quality->addWidget(cboPrintQuality, 1);
    column->addLayout(quality);
    column->addStretch(1);

    // The contains test matters because operator[] would add an empty layout under a name that is
    // not there. The settings go to the layout on show, whichever tab it came from.
    const auto apply = [this] {
        if (m_reports.contains(m_shown))
            ApplyPrinterSetup(m_reports[m_shown]);
    };
    for (QRadioButton *option : {optPortrate, optLandSacape, optBlackWhite, optColor})
        connect(option, &QRadioButton::clicked, this, apply);
    connect(ui::listPicks(cboPrintQuality), &ui::ListPicks::picked, this, apply);
    connect(txtCopies, &QLineEdit::textChanged, this, apply);
    return page;
}

QWidget *frmSinglePicture::buildMultiPrint()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    const auto option = [page, column](const QString &name, const QString &caption) {
        auto *o = new QRadioButton(caption, page);
        o->setObjectName(name);
        column->addWidget(o);
        return o;
    };
    Option12 = option(QStringLiteral("Option12"), QStringLiteral("4 Photos"));
    OptSixPhotos = option(QStringLiteral("OptSixPhotos"), QStringLiteral("6 Photos"));
    OptTwelvePhotos = option(QStringLiteral("OptTwelvePhotos"), QStringLiteral("12 Photos"));
    OptSixteenPhoto = option(QStringLiteral("OptSixteenPhoto"), QStringLiteral("16  Photos (Passport size)"));
    ProgressBar1 = new QProgressBar(page);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    column->addWidget(ProgressBar1);
    column->addStretch(1);
    connect(Option12, &QRadioButton::clicked, this, [this] { multiPrint(4); });
    connect(OptSixPhotos, &QRadioButton::clicked, this, [this] { multiPrint(6); });
    connect(OptTwelvePhotos, &QRadioButton::clicked, this, [this] { multiPrint(12); });
    connect(OptSixteenPhoto, &QRadioButton::clicked, this, [this] { multiPrint(16); });
    return page;
}

void frmSinglePicture::refuse(const QString &message)
{
    platform::services().prompts().inform(message, QString(), platform::Prompts::Icon::Exclamation);
}

// Fills m_picture once and does nothing after that. A missing or unreadable file leaves it empty
// without a message, so the next call tries again, and callers must be ready for an empty
// m_picture.
void frmSinglePicture::loadPicture()
{
    if (m_picture || Photopath.isEmpty() || !QFileInfo(Photopath).isFile())
        return;
    // Read once; upright, as the file's rotation tag says; as large as the largest page
    // prints it.
    const imaging::ShownPicture shown =
        imaging::loadShown(Photopath, report::printedPixels(QSize(kLargestPageTwips, kLargestPageTwips)));
    if (shown.image.isNull())
        return;
    // At its own size the picture prints as large as its own pixels at the screen's 96 to
    // the inch, its copy as large as the picture.
    QImage picture = shown.image;
    // 96 dots an inch are about 3779.5 a metre. A photo 6000 wide read as a copy of 3000 gets
    // 1890, that is 48 an inch, so it prints 62.5 inches wide, just as 6000 pixels at 96 would.
    constexpr double kDotsPerMeterAt96 = 96 / 0.0254;
    picture.setDotsPerMeterX(qRound(kDotsPerMeterAt96 * picture.width() / shown.natural.width()));
    picture.setDotsPerMeterY(qRound(kDotsPerMeterAt96 * picture.height() / shown.natural.height()));
    m_picture = picture;
}

// Replaces a layout already kept under that name, dropping its pictures and settings. The
// reference points into m_reports, so it must not be used once that entry is removed.
report::ReportLayout &frmSinglePicture::fresh(const QString &name)
{
    m_reports[name] = layoutNamed(name);
    return m_reports[name];
}

const report::ReportLayout *frmSinglePicture::shownLayout() const
{
    const auto it = m_reports.constFind(m_shown);
    return it == m_reports.constEnd() ? nullptr : &it.value();
}

void frmSinglePicture::show(const QString &name)
{
    m_shown = name;
    // Works on a copy, because fitToOnePage shortens the bands for good: cut to a landscape page
    // in the stored layout, they would stay short after a return to portrait. The trimming at the
    // margins needs placed items and so follows paginate.
    report::ReportLayout layout = m_reports.value(name);
    fitToOnePage(layout);
    report::ReportDocument document = report::paginate(layout, nullptr);
    cutAtPrintableArea(document);
    ARViewer1->setDocument(document);
}

// Rebuilds the single layout from the dialog's values. The checks use a trial PageSetup and come
// before fresh, so a refusal leaves m_reports as it was. 1.0 in a margin box is 1440 twips; left
// and right together must stay below the page's width, top and bottom together below its height.
void frmSinglePicture::ApplyPageSetup()
{
    // Values that cannot make a page leave the page shown as it was.
    report::PageSetup page;
    const double left = boxValue(txtLeft->text()) * 1440;
    const double top = boxValue(txtTop->text()) * 1440;
    const double right = boxValue(txtRight->text()) * 1440;
    const double bottom = boxValue(txtBottom->text()) * 1440;
    page.leftMargin = int(std::lround(left));
    page.topMargin = int(std::lround(top));
    page.rightMargin = int(std::lround(right));
    page.bottomMargin = int(std::lround(bottom));
    page.orientation = optPortrate->isChecked() ? report::Orientation::Portrait : report::Orientation::Landscape;
    if (left < 0 || top < 0 || right < 0 || bottom < 0 || page.bodyRect().isEmpty()
        || page.leftMargin + page.rightMargin >= page.pageSize().width()
        || page.topMargin + page.bottomMargin >= page.pageSize().height()) {
        refuse(QStringLiteral("The margins leave no room on the page. Choose smaller margins."));
        return;
    }
    if (std::lround(PictureWidth) <= 0 || std::lround(PictureHeight) <= 0) {
        refuse(QStringLiteral("The picture needs a width and a height above 0."));
        return;
    }

    report::ReportLayout &layout = fresh(kSingle);
    report::Control *box = layout.control(QStringLiteral("Image1"));
    loadPicture();
    // Three outcomes: no path gives an empty box, a loaded picture fills it, and a path that could
    // not be read leaves the placeholder that SinglePhoto put there.
    if (Photopath.isEmpty())
        box->image = QImage();
    else if (m_picture)
        box->image = *m_picture;
    layout.page.leftMargin = page.leftMargin;
    layout.page.topMargin = page.topMargin;
    layout.page.bottomMargin = page.bottomMargin;
    layout.page.rightMargin = page.rightMargin;
    box->sizeMode = sizeModeOf(PictureSizeMode);
    // The corner of the box stays at 180, 450 while the far edges move; what reaches past the
    // margins is cut in show. PictureAlign therefore places the picture inside the box, not the
    // box on the page.
    box->rect.setHeight(int(std::lround(PictureHeight)));
    box->rect.setWidth(int(std::lround(PictureWidth)));
    box->pictureAlignment = alignmentOf(PictureAlign);
    box->border.weight = std::round(boxValue(txtBWidth->text()));
    if (!chkBorder->isChecked())
        box->border.style = Qt::NoPen;
    // A fresh report keeps the printer settings chosen.
    putPrinterSettings(layout);
    show(kSingle);
}

// The address is compared, so a layout that is not in the viewer takes the settings without a
// redraw.
void frmSinglePicture::ApplyPrinterSetup(report::ReportLayout &layout)
{
    putPrinterSettings(layout);
    if (&layout == shownLayout())
        show(m_shown);
}

// Copies the Printer Setup tab into a layout. A quality text that is not one of the four entries
// keeps the layout's own quality; that is the case when the dialog opens, since tabClick fills the
// list at the first click on the tabs. Copies of 0 become 1, and 2.6 becomes 3.
void frmSinglePicture::putPrinterSettings(report::ReportLayout &layout)
{
    static const QMap<QString, report::PrintQuality> qualities{{QStringLiteral("Draft"), report::PrintQuality::Draft},
                                                               {QStringLiteral("Low"), report::PrintQuality::Low},
                                                               {QStringLiteral("Medium"), report::PrintQuality::Medium},
                                                               {QStringLiteral("High"), report::PrintQuality::High}};
    if (const auto it = qualities.constFind(cboPrintQuality->currentText()); it != qualities.constEnd())
        layout.page.quality = it.value();
    layout.page.orientation = optPortrate->isChecked() ? report::Orientation::Portrait : report::Orientation::Landscape;
    layout.page.colorMode = optColor->isChecked() ? report::ColorMode::Color : report::ColorMode::Monochrome;
    // Fewer than one copy prints one.
    layout.page.copies = qMax(1, int(std::lround(boxValue(txtCopies->text()))));
}

// Text that is not in the list changes nothing. Custom shows the frame and sets the mode, then
// waits for a refresh. The other entries apply at once; their sizes are twips, so Full is 9 by 6
// inches and Very Small 3 by 2.
void frmSinglePicture::cboSize_Click()
{
    struct Size {
        const char *entry;
        int width;
        int height;
        int mode;
    };
    // Fitting keeps the picture's proportions: as large as the box holds, centred.
    static const Size sizes[] = {{"Fit To Page", 8910, 7290, 2}, {"Full Image", 8910, 7290, 0},
                                 {"Full", 12960, 8640, 2},       {"Large", 11520, 7200, 2},
                                 {"Medium", 8640, 5760, 2},      {"Small", 7200, 4320, 2},
                                 {"Very Small", 4320, 2880, 2}};
    const QString entry = cboSize->currentText();
    if (entry == QLatin1String("Custom")) {
        SizeFrame->show();
        PictureSizeMode = 2;
        return;
    }
    for (const Size &s : sizes) {
        if (entry == QLatin1String(s.entry)) {
            PictureWidth = s.width;
            PictureHeight = s.height;
            PictureSizeMode = s.mode;
            ApplyPageSetup();
            return;
        }
    }
}

// Shows the page twice: first with the boxes as they are, then filled once the picture has been
// read. The layout for 4 photos is reused if it exists, the others are built anew. Margins from
// Page Setup do not reach these layouts, which keep the inch from base; the printer settings do.
void frmSinglePicture::multiPrint(int photos)
{
    const QString name = photos == 4 ? kFour : photos == 6 ? kSix : photos == 12 ? kTwelve : kSixteen;
    ProgressBar1->setValue(10);
    // Removal must come before the layout reference is taken, and nothing after that may remove
    // its entry. The single page can go because ApplyPageSetup builds it afresh.
    m_reports.remove(kSingle);
    if (photos != 4) {
        m_reports.remove(kFour);
        m_reports.remove(kSix);
        m_reports.remove(name);
    }
    ProgressBar1->setValue(photos == 16 ? 30 : 40);
    report::ReportLayout &layout = m_reports.contains(name) ? m_reports[name] : fresh(name);
    putPrinterSettings(layout);
    show(name);
    ProgressBar1->setValue(photos == 4 ? 70 : photos == 16 ? 50 : 80);
    loadPicture();
    const QStringList boxes = pictureBoxes(layout);
    if (!m_picture) {
        // Without a picture the boxes stay empty; the sixteen-picture bar stops here.
        if (photos != 16)
            ProgressBar1->setValue(100);
        return;
    }
    // The bar moves in fixed steps and does not measure the work: sixteen photos give 10, 30 and
    // 50 before this loop, 70 at the fifth box, 90 at the twelfth and 100 at the end.
    for (int i = 0; i < boxes.size(); ++i) {
        if (report::Control *box = layout.control(boxes[i]))
            box->image = *m_picture;
        if (photos == 16 && i == 4)
            ProgressBar1->setValue(70);
        else if (photos == 16 && i == 11)
            ProgressBar1->setValue(90);
    }
    show(name);
    ProgressBar1->setValue(100);
}

// Refills the quality list and goes back to High at each click on the tab bar, also on the tab
// already open, whatever was chosen before.
void frmSinglePicture::tabClick()
{
    cboPrintQuality->clear();
    cboPrintQuality->addItems({QStringLiteral("Draft"), QStringLiteral("Low"), QStringLiteral("Medium"), QStringLiteral("High")});
    cboPrintQuality->setCurrentText(QStringLiteral("High"));
}

}  // namespace photoprint
