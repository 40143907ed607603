/*
 * Runs the merge window: two source views and the chosen settings feed Command3_Click(), which has
 * mergePictures() compute a new image that showResult() puts in the third view. The constructor
 * builds the views and sliders, then the buttons, then the option pages, and last hands the result
 * view to an EntrySession. A finished save or an emptied view marks the merge as stored there, and
 * refreshing, cancelling and done() ask through that class before going on. Sliders, options and
 * the texture button all come back to the same merge step.
 */
#include "FrmMerge.h"

#include "common/imaging/Picture.h"
#include "common/imaging/PictureView.h"
#include "common/imaging/SaveAsRules.h"
#include "common/imaging/frmSaveAs.h"
#include "common/ui/EntrySession.h"
#include "common/ui/HelpTip.h"
#include "common/ui/Icons.h"
#include "common/ui/OleColor.h"
#include "common/ui/Sounds.h"
#include "common/ui/Twips.h"
#include "common/ui/WaitCursor.h"
#include "pictures/frame/FileBrowse.h"
#include "pictures/frame/programSettings.h"
#include "platform/Services.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

namespace pictures {

namespace {

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &geometry,
                    const QString &toolTip = QString(), const char *icon = nullptr)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one
    // of them and start a merge or a file browser.
    b->setAutoDefault(false);
    if (!toolTip.isEmpty())
        b->setToolTip(toolTip);
    if (icon)
        b->setIcon(ui::themeIcon(QString::fromLatin1(icon)));
    return b;
}

QRadioButton *option(const char *name, const char *caption)
{
    auto *o = new QRadioButton(QString::fromLatin1(caption));
    o->setObjectName(QString::fromLatin1(name));
    return o;
}

QScrollBar *weightSlider(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *s = new QScrollBar(Qt::Horizontal, parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setGeometry(geometry);
    // The same range that mergeRows() bounds its weights to. In the Normal style only the ratio
    // counts, so 50 and 50 mix like 100 and 100; the other styles that use a weight take just the
    // second one, as a percentage.
    s->setRange(0, 100);
    s->setPageStep(5);
    s->setValue(50);
    // A drag merges once, where it ends; clicks and keys merge at each step.
    s->setTracking(false);
    return s;
}

}  // namespace

// The build steps come first because the help tip needs CmdHelp and the session needs Imag3. No
// merge runs meanwhile: the sliders get their value before they are connected, and setChecked()
// does not emit idClicked.
FrmMerge::FrmMerge(QWidget *parent)
    : QDialog(parent)
    , m_colours(new QButtonGroup(this))
    , m_sizes(new QButtonGroup(this))
    , m_styles(new QButtonGroup(this))
    , m_result(new ui::EntrySession(this))
{
    setObjectName(QStringLiteral("FrmMerge"));
    setWindowTitle(QStringLiteral("Merge Picture"));
    setFixedSize(ui::twipsSize(12390, 11115));
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::colorFromOle(0x00B89C85));
    setPalette(p);
    setAutoFillBackground(true);

    Label1 = new QLabel(QStringLiteral("Merge Picture"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont title = Label1->font();
    title.setPointSize(16);
    title.setBold(true);
    Label1->setFont(title);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(260, 6, 306, 34);

    buildPictures();
    buildButtons();
    buildSettings();
    ui::attachHelpTip(CmdHelp, QStringLiteral("PH0024"),
                      [](const db::DatabasePtr &database) { pictures::UserDatabase = database; });

    // The merged picture is the document: new merges change it, a save stores it.
    ui::EntrySession::Setup result;
    result.entry = {Imag3};
    // The session reads and puts back the image through these two lambdas, which must agree on
    // QImage: value<QImage>() yields a null image when the variant cannot be converted.
    result.customValues = {{Imag3, [this] { return QVariant::fromValue(Imag3->picture()); },
                            [this](const QVariant &picture) { Imag3->setPicture(picture.value<QImage>()); }}};
    result.save = [this] { Command4_Click(); };
    result.question = QStringLiteral("The merged picture has not been saved.\n\nDo you want to save it?");
    result.title = QStringLiteral("Merge Picture");
    m_result->setUp(result);
    m_result->begin(ui::EntrySession::Mode::Document);
}

void FrmMerge::buildPictures()
{
    // Each row holds the address of a member, so the loop fills Imag1 to Imag3 themselves. Imag2
    // is 366 wide, not 396: it ends at 786 and leaves the strip from 790 to CmdRefresh.
    const struct {
        imaging::PictureView **view;
        const char *name;
        QRect geometry;
    } views[] = {
        {&Imag1, "Imag1", QRect(10, 80, 396, 300)},
        {&Imag2, "Imag2", QRect(420, 80, 366, 300)},
        {&Imag3, "Imag3", QRect(420, 452, 396, 246)},
    };
    for (const auto &v : views) {
        *v.view = new imaging::PictureView(this);
        (*v.view)->setObjectName(QString::fromLatin1(v.name));
        (*v.view)->setGeometry(v.geometry);
    }
    // Each weight named, with its value beside it.
    const auto weightLabel = [this](const char *name, int top) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(10, top, 150, 20);
        return label;
    };
    lblWeight1 = weightLabel("lblWeight1", 392);
    lblWeight2 = weightLabel("lblWeight2", 420);
    Slider1 = weightSlider(this, "Slider1", QRect(165, 392, 445, 20));
    Slider2 = weightSlider(this, "Slider2", QRect(165, 420, 445, 20));
    const auto showWeights = [this] {
        lblWeight1->setText(QStringLiteral("First picture: %1").arg(Slider1->value()));
        lblWeight2->setText(QStringLiteral("Second picture: %1").arg(Slider2->value()));
    };
    // Called once by hand, since the sliders already have their value and no signal would fill the
    // labels.
    showWeights();
    for (QScrollBar *slider : {Slider1, Slider2}) {
        connect(slider, &QScrollBar::valueChanged, this, showWeights);
        connect(slider, &QScrollBar::valueChanged, this, &FrmMerge::Command3_Click);
    }
}

void FrmMerge::buildButtons()
{
    Command1 = button(this, "Command1", QStringLiteral("Select Picture"), QRect(10, 46, 396, 28));
    Command2 = button(this, "Command2", QStringLiteral("Select Picture"), QRect(420, 46, 286, 28));
    Cmdopen = button(this, "Cmdopen", QStringLiteral("Selected"), QRect(710, 46, 106, 28), QString(), "folder-pictures");
    Command3 = button(this, "Command3", QStringLiteral("Merge Picture"), QRect(620, 392, 196, 48));
    CmdRefresh = button(this, "CmdRefresh", QString(), QRect(790, 80, 26, 26), QStringLiteral("Refresh"), "view-refresh");
    Command4 = button(this, "Command4", QString(), QRect(740, 704, 36, 30), QStringLiteral("Save"), "document-save");
    SSCommand2 = button(this, "SSCommand2", QString(), QRect(780, 704, 36, 30), QStringLiteral("Cancel"), "dialog-cancel");
    Simple = button(this, "Simple", QString(), QRect(10, 8, 30, 30), QStringLiteral("Go to Details"), "go-down");
    Details = button(this, "Details", QString(), QRect(10, 8, 30, 30), QStringLiteral("Go to Simple"), "go-up");
    // Simple and Details share one place and take turns; Details starts hidden, like the tabs it
    // closes.
    Details->hide();
    dxColorBtn1 = button(this, "dxColorBtn1", QString(), QRect(790, 8, 26, 26), QString(), "window-close");
    CmdHelp = button(this, "CmdHelp", QString(), QRect(10, 708, 24, 24), QString(), "help-contents");

    connect(Command1, &QPushButton::clicked, this, &FrmMerge::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmMerge::Command2_Click);
    connect(Cmdopen, &QPushButton::clicked, this, &FrmMerge::Cmdopen_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmMerge::Command3_Click);
    connect(CmdRefresh, &QPushButton::clicked, this, &FrmMerge::CmdRefresh_Click);
    connect(Command4, &QPushButton::clicked, this, &FrmMerge::Command4_Click);
    connect(SSCommand2, &QPushButton::clicked, this, &FrmMerge::SSCommand2_Click);
    connect(Simple, &QPushButton::clicked, this, &FrmMerge::Simple_Click);
    connect(Details, &QPushButton::clicked, this, &FrmMerge::Details_Click);
    connect(dxColorBtn1, &QPushButton::clicked, this, &QWidget::close);
}

// Fills a new page column by column and gives each option its index as group id, which settings()
// turns into a colour or a size. The row count rounds up: four options in two columns give (4 + 2
// - 1) / 2 = 2 rows, so option 2 heads the second column. An empty list skips the loop, so its
// zero rows never divide; columns must be at least 1.
QWidget *FrmMerge::optionPage(QButtonGroup *group, const QList<QRadioButton *> &options, int columns)
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    const int rows = int((options.size() + columns - 1) / columns);
    for (int i = 0; i < options.size(); ++i) {
        group->addButton(options[i], i);
        grid->addWidget(options[i], i % rows, i / rows);
    }
    grid->setRowStretch(rows, 1);
    return page;
}

void FrmMerge::buildSettings()
{
    SSActiveTabs1 = new QTabWidget(this);
    SSActiveTabs1->setObjectName(QStringLiteral("SSActiveTabs1"));
    SSActiveTabs1->setGeometry(10, 452, 400, 246);

    optRed = option("optRed", "Red");
    optGreen = option("optGreen", "Green");
    optBlue = option("optBlue", "Blue");
    optWhite = option("optWhite", "White");
    SSActiveTabs1->addTab(optionPage(m_colours, {optRed, optGreen, optBlue, optWhite}, 1),
                          QStringLiteral("Transparent Color"));

    optCrop = option("optCrop", "Crop");
    optResizeArea = option("optResizeArea", "Resize Area");
    optResizeImage = option("optResizeImage", "Resize Image");
    optTileImage = option("optTileImage", "Tile Image");
    SSActiveTabs1->addTab(optionPage(m_sizes, {optCrop, optResizeArea, optResizeImage, optTileImage}, 1),
                          QStringLiteral("Merge Type"));

    // The position in this list is the style number: settings() casts it to MergeStyle, and the
    // default below is looked up by it. A style moved here alone would merge as another. The size
    // options above depend on MergeSize in the same way.
    styleOptions = {
        option("optNormal", "Normal"),
        option("optIfDarker", "If Darker"),
        option("optIfLighter", "If Lighter"),
        option("optAdditive", "Additive"),
        option("optSubtractive", "Subtractive"),
        option("optSuperimpose", "Superimpose"),
        option("OptSuperLR", "Superimpose Left to Right"),
        option("OptSuperRL", "Superimpose Right to Left"),
        option("optSuperVTC", "Superimpose Vert. To Cent."),
        option("optSuperVFC", "Superimpose Vert. From Cent."),
        option("optSuperTB", "Superimpose Top To Bottom"),
        option("optSuperBT", "Superimpose Bottom To Top"),
        option("optSuperHTC", "Superimpose Horiz to Cent."),
        option("optSuperHFC", "Superimpose Horiz from Cent."),
    };
    // The six plain styles in one column, the eight directional ones in the next.
    auto *basic = new QWidget;
    auto *grid = new QGridLayout(basic);
    // Style 5 lands in row 5 of the first column, style 6 in row 0 of the second and style 13 in
    // its row 7.
    for (int i = 0; i < styleOptions.size(); ++i) {
        m_styles->addButton(styleOptions[i], i);
        grid->addWidget(styleOptions[i], i < 6 ? i : i - 6, i < 6 ? 0 : 1);
    }
    SSActiveTabs1->addTab(basic, QStringLiteral("Basic"));
    SSActiveTabs1->addTab(new QWidget, QStringLiteral("Advanced"));

    optRed->setChecked(true);
    optResizeImage->setChecked(true);
    styleOptions[int(MergeStyle::Superimpose)]->setChecked(true);
    SSActiveTabs1->hide();
    // A setting chosen shows at once on the result there is.
    for (QButtonGroup *group : {m_colours, m_sizes, m_styles})
        connect(group, &QButtonGroup::idClicked, this, [this] {
            // Before the first merge a choice just waits in its group until settings() reads it.
            // The sliders have no such check, so moving one can make the first merge.
            if (!Imag3->picture().isNull())
                Command3_Click();
        });
}

MergeSettings FrmMerge::settings() const
{
    // OLE colours keep red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue. The order
    // must match the ids optionPage() gave the colour options.
    static const ui::OleColor transparentColours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
    MergeSettings s;
    // checkedId() is -1 when nothing is checked; qMax() turns that into the first choice and keeps
    // the table index in range.
    s.transparentColor = ui::colorFromOle(transparentColours[qMax(0, m_colours->checkedId())]).rgb();
    s.style = MergeStyle(qMax(0, m_styles->checkedId()));
    s.size = MergeSize(qMax(0, m_sizes->checkedId()));
    // The chosen colour of the second picture lets the first show through.
    s.transparent = true;
    s.weight1 = Slider1->value();
    s.weight2 = Slider2->value();
    return s;
}

// Starts no merge, so a result already shown stays until the next merge step. Leaving the browser
// without a file empties the view here, unlike in Cmdopen_Click().
void FrmMerge::browseInto(imaging::PictureView *view)
{
    const QString path = pictures::browseForPicture(m_browseFolder);
    if (path.isEmpty())
        view->clear();
    else
        view->load(path);
}

void FrmMerge::Command1_Click()
{
    browseInto(Imag1);
}

void FrmMerge::Command2_Click()
{
    browseInto(Imag2);
}

void FrmMerge::Cmdopen_Click()
{
    // The folder stays set even when no texture is picked, so later browsing for either picture is
    // given it too.
    m_browseFolder = platform::services().paths().inProgramFolder(QStringLiteral("UserFiles/Texture"));
    // A texture not chosen leaves the pictures and the merge not saved as they are.
    const QString path = pictures::browseForPicture(m_browseFolder);
    if (path.isEmpty())
        return;
    Imag2->load(path);
    Command3_Click();
}

// If either picture is null, mergePictures() returns a null image and showResult() empties the
// result view.
void FrmMerge::Command3_Click()
{
    const ui::WaitCursor wait;
    // From the pictures as the views hold them: each merge starts again from the two.
    showResult(pictures::mergePictures(Imag1->picture(), Imag2->picture(), settings()));
}

void FrmMerge::CmdRefresh_Click()
{
    // Emptying the view drops a merge not saved: asked first.
    if (!m_result->settle())
        return;
    showResult(QImage());
}

void FrmMerge::showResult(const QImage &merged)
{
    if (!merged.isNull()) {
        Imag3->setPicture(merged);
        return;
    }
    // The emptied view is marked as stored because no merge is left to ask about. The branch above
    // does not mark a new merge, which is still to be saved.
    Imag3->clear();
    m_result->markStored();
}

void FrmMerge::Command4_Click()
{
    // Without a result there is nothing to save.
    const QImage merged = Imag3->picture();
    if (merged.isNull())
        return;
    // The result goes to the dialog in memory, named after the first picture and offered
    // in its type; no working file is left behind.
    const QFileInfo first(Imag1->fileName());
    // The suffix is what follows the last dot, and completeBaseName() keeps the rest: scan.v2.tiff
    // gives TIFF, then TIF, and is offered as "scan.v2 merged.tif" in the first picture's folder
    // if the save rules know *.TIF.
    QString type = first.suffix().toUpper();
    if (type == QLatin1String("JPEG") || type == QLatin1String("JPE") || type == QLatin1String("JFIF"))
        type = QStringLiteral("JPG");
    else if (type == QLatin1String("TIFF"))
        type = QStringLiteral("TIF");
    // The fallback changes both name and pattern: an unlisted photo.xyz is offered as "photo
    // merged.jpg" with *.JPG.
    if (!imaging::saveTypeForPattern(QStringLiteral("*.") + type))
        type = QStringLiteral("JPG");
    imaging::frmSaveAs saveAs(this);
    saveAs.setPictureFile(first.dir().filePath(first.completeBaseName() + QStringLiteral(" merged.") + type.toLower()),
                          QStringLiteral("*.") + type);
    saveAs.setShownPicture(merged);
    saveAs.exec();
    // An empty savedFile() means nothing was written, so the merge must not be marked as stored.
    if (saveAs.savedFile().isEmpty())
        return;
    m_result->markStored();
    ui::playActionSound(ui::ActionSound::Save);
}

void FrmMerge::SSCommand2_Click()
{
    // The cancel sound goes with the closing, so the merge is settled first.
    if (!m_result->settle())
        return;
    ui::playActionSound(ui::ActionSound::Cancel);
    close();
}

void FrmMerge::Simple_Click()
{
    Details->show();
    Simple->hide();
    SSActiveTabs1->show();
}

// Hiding the tabs keeps their choices, and settings() goes on reading them.
void FrmMerge::Details_Click()
{
    Simple->show();
    Details->hide();
    SSActiveTabs1->hide();
}

// QDialog itself answers Escape with reject(), which need not pass through closeEvent(); close()
// takes the same way out as the window's own close button.
void FrmMerge::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

// accept() and reject() both end in done(), so a refusal from mayLeave() keeps the dialog open for
// either.
void FrmMerge::done(int result)
{
    if (ui::EntrySession::mayLeave(this))
        QDialog::done(result);
}

void FrmMerge::closeEvent(QCloseEvent *event)
{
    // Closing the merge window ends the program, its merge settled by the one guard of
    // every way out; no other window's close step runs.
    platform::services().process().exitNow(0);
    QDialog::closeEvent(event);
}

}  // namespace pictures
