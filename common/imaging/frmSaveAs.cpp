/*
 * Runs the dialog that writes a picture to a new file, holding it in two stages: m_loaded is the
 * source at the chosen size, and m_picture is that at the chosen depth. The constructor builds and
 * wires the controls, the caller then hands over a file name or an image, and showing or
 * activating the window triggers the load through Form_Activate. A change of size goes back to the
 * source, while a change of depth starts again from m_loaded. Both end in showPreview, so the
 * preview shows the same m_picture that the Save button writes. Load errors are kept in
 * m_loadError until the user tries to save.
 */
#include "frmSaveAs.h"

#include "PictureView.h"
#include "SaveAsRules.h"

#include "common/picturemodule/pictureModule.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/Captions.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/Icons.h"
#include "common/ui/Sounds.h"
#include "platform/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace imaging {

namespace {

constexpr int kDesktop = 0;  // CSIDL_DESKTOP
const QSize kPreviewSize(160, 120);

// Decoding a large picture or reducing its colours takes a moment.
class BusyCursor {
public:
    // Qt keeps override cursors on a stack, so nested or repeated use is fine as long as each push
    // has its own pop.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would pop the cursor a second time when destroyed, taking away one that somebody else
    // had set.
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

}  // namespace

frmSaveAs::frmSaveAs(QWidget *parent, Variant variant)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_variant(variant)
{
    setWindowTitle(QStringLiteral("Save Picture File"));
    auto *layout = new QVBoxLayout(this);
    // The window follows its size hint, growing and shrinking as the frame and the choices in it
    // are shown or hidden. It also means the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Label4 = new QLabel(QStringLiteral("Save Picture As"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    QFont heading = Label4->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    Label4->setFont(heading);
    layout->addWidget(Label4);
    Label12 = new QLabel(ui::plainCaption(QStringLiteral("Select file path, Name, format && Picture size")), this);
    Label12->setObjectName(QStringLiteral("Label12"));
    layout->addWidget(Label12);

    auto *fields = new QGridLayout;
    Label2 = new QLabel(QStringLiteral("Location"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    BrowseFolder1 = new ui::BrowseFolder(this);
    BrowseFolder1->setObjectName(QStringLiteral("BrowseFolder1"));
    BrowseFolder1->setMinimumWidth(280);
    CmdDesktop = new QPushButton(ui::themeIcon(QStringLiteral("user-desktop")), QString(), this);
    CmdDesktop->setObjectName(QStringLiteral("CmdDesktop"));
    CmdDesktop->setToolTip(QStringLiteral("Desktop"));
    fields->addWidget(Label2, 0, 0);
    fields->addWidget(BrowseFolder1, 0, 1);
    fields->addWidget(CmdDesktop, 0, 2);

    Label3 = new QLabel(QStringLiteral("File Name"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    txtFname = new QLineEdit(this);
    txtFname->setObjectName(QStringLiteral("txtFname"));
    fields->addWidget(Label3, 1, 0);
    fields->addWidget(txtFname, 1, 1, 1, 2);

    chk1 = new QCheckBox(QStringLiteral("File Type"), this);
    chk1->setObjectName(QStringLiteral("chk1"));
    CboTo = new QComboBox(this);
    CboTo->setObjectName(QStringLiteral("CboTo"));
    // A caller may put a pattern of its own in the box ("*.jpg"), as text.
    ui::makeEditable(CboTo);
    fields->addWidget(chk1, 2, 0);
    fields->addWidget(CboTo, 2, 1, 1, 2, Qt::AlignLeft);
    layout->addLayout(fields);

    auto *middle = new QHBoxLayout;
    ImagXpress1 = new PictureView(this);
    ImagXpress1->setObjectName(QStringLiteral("ImagXpress1"));
    ImagXpress1->setFixedSize(kPreviewSize);
    ImagXpress1->setFit(PictureView::Fit::FitToView);
    middle->addWidget(ImagXpress1, 0, Qt::AlignTop);

    FrmCompressed = new QGroupBox(this);
    FrmCompressed->setObjectName(QStringLiteral("FrmCompressed"));
    auto *frame = new QVBoxLayout(FrmCompressed);
    chk2 = new QCheckBox(QStringLiteral("Color Compressed In Memory"), FrmCompressed);
    chk2->setObjectName(QStringLiteral("chk2"));
    Combo6 = new QComboBox(FrmCompressed);
    Combo6->setObjectName(QStringLiteral("Combo6"));
    Combo6->addItems(imaging::depthEntries());
    Combo6->setPlaceholderText(QStringLiteral("Normal (256 Color)"));
    // Filling an empty combo box selects its first entry. Going back to -1 brings up the
    // placeholder and agrees with m_depth, which starts empty; the change signal is connected
    // further down, so this converts nothing.
    Combo6->setCurrentIndex(-1);
    Label1 = new QLabel(QStringLiteral("16"), FrmCompressed);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();
    chk3 = new QCheckBox(QStringLiteral("Picture Size "), FrmCompressed);
    chk3->setObjectName(QStringLiteral("chk3"));
    frame->addWidget(chk2);
    frame->addWidget(Combo6);
    frame->addWidget(chk3);
    // The order matters: a text's position, 0 to 3, is the number SSOption_Click passes to
    // loadSizeFromNumber.
    const QStringList sizeTexts{QStringLiteral(" The image is normal size"),
                                QStringLiteral("The image is 1/4 of its normal size"),
                                QStringLiteral("The image is 1/16 of its normal size"),
                                QStringLiteral("The image is 1/64 of its normal size")};
    for (int i = 0; i < sizeTexts.size(); ++i) {
        auto *option = new QRadioButton(sizeTexts.at(i), FrmCompressed);
        option->setObjectName(QStringLiteral("SSOption%1").arg(i + 1));
        frame->addWidget(option);
        sizeOptions << option;
        // Moving from one option to another emits toggled twice, off for the old one and on for
        // the new one. Only the "on" signal counts, so a change loads the picture once.
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                SSOption_Click(i);
        });
    }
    SSOption1 = sizeOptions.at(0);
    SSOption2 = sizeOptions.at(1);
    SSOption3 = sizeOptions.at(2);
    SSOption4 = sizeOptions.at(3);
    {
        // m_loadSize already starts as Normal, so the matching option is ticked without running
        // its handler in a half-built window.
        const QSignalBlocker quiet(SSOption1);
        SSOption1->setChecked(true);
    }
    middle->addWidget(FrmCompressed, 1);
    layout->addLayout(middle);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdConvert = new QPushButton(ui::themeIcon(QStringLiteral("document-save")), QStringLiteral("Save"), this);
    cmdConvert->setObjectName(QStringLiteral("cmdConvert"));
    cmdConvert->setToolTip(QStringLiteral("Save"));
    cmdConvert->setDefault(true);
    cmdCancel = new QPushButton(ui::themeIcon(QStringLiteral("dialog-cancel")), QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Cancel"));
    // Cancel does not become the default button on gaining focus, so Save keeps that role.
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdConvert);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(CmdDesktop, &QPushButton::clicked, this, &frmSaveAs::CmdDesktop_Click);
    connect(chk1, &QCheckBox::toggled, this, &frmSaveAs::chk1_Click);
    connect(chk2, &QCheckBox::toggled, this, &frmSaveAs::chk2_Click);
    connect(chk3, &QCheckBox::toggled, this, &frmSaveAs::chk3_Click);
    connect(ui::listPicks(CboTo), &ui::ListPicks::picked, this, &frmSaveAs::CboTo_Click);
    connect(Combo6, &QComboBox::currentIndexChanged, this, &frmSaveAs::Combo6_Click);
    connect(cmdConvert, &QPushButton::clicked, this, &frmSaveAs::cmdConvert_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSaveAs::cmdCancel_Click);

    // The load step.
    CboTo->addItems(imaging::saveAsPatterns());
    CboTo->setCurrentText(QStringLiteral("*.BMP"));
    CboTo->setEnabled(false);
    Combo6->hide();
    Combo6->setEnabled(false);
    // chk3 starts unticked, so no toggled signal will come to set its options up; the handler is
    // called directly to put them in their disabled state.
    chk3_Click(false);
    // The frame stays out of sight until setCompressed(true). Children shown while it is hidden,
    // as for the Photo variant below, appear together with it.
    FrmCompressed->hide();
    // Gives the location a default, which startInFolder can replace afterwards.
    CmdDesktop_Click();

    if (m_variant == Variant::Photo) {
        setWindowTitle(QString(41, QLatin1Char(' ')) + QStringLiteral("Save Picture File"));
        Label12->setText(ui::plainCaption(QStringLiteral("Select file path format &&Picture size")));
        CmdDesktop->hide();
        Combo6->show();
        for (QRadioButton *option : sizeOptions)
            option->show();
    }
}

// Forgetting m_loadedName makes the next Form_Activate load again even though OldFname is the
// same. A null image still counts as given: loadPicture then reports that there is no picture and
// does not fall back to the file.
void frmSaveAs::setShownPicture(const QImage &picture)
{
    m_shown = picture;
    m_loadedName.reset();
}

// Only stores the name; reading the file waits until the window is shown or activated. Passing the
// name that is already loaded does not read the file again.
void frmSaveAs::setPictureFile(const QString &file, const std::optional<QString> &typePattern)
{
    OldFname = file;
    if (typePattern)
        CboTo->setCurrentText(*typePattern);
}

void frmSaveAs::startInFolder(const QString &folder, std::optional<int> rootFolder)
{
    BrowseFolder1->setText(folder);
    if (rootFolder)
        BrowseFolder1->setRootFolder(*rootFolder);
}

void frmSaveAs::setCompressed(bool compressed)
{
    // Only the heading depends on this being true: passing false hides the frame and leaves the
    // heading as it stands.
    if (compressed)
        Label4->setText(QStringLiteral("Save as Compressed Picture"));
    FrmCompressed->setVisible(compressed);
}

void frmSaveAs::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred at the first show only, so a window shown again stays where the user moved it. On a
    // 1000 by 800 area at 0,0 a 400 by 300 window moves to (499 - 199, 399 - 149), which is (300,
    // 250).
    if (!m_centred) {
        m_centred = true;
        if (const QScreen *s = screen())
            move(s->availableGeometry().center() - rect().center());
    }
    Form_Activate();
}

void frmSaveAs::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The event comes both when the window gains and when it loses activation; only the gain
    // matters here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmSaveAs::Form_Activate()
{
    // Loading again at every activation would drop the depth chosen and the name typed
    // whenever a message box closed; a new OldFname is loaded, the same one is kept.
    if (m_loadedName && *m_loadedName == OldFname)
        return;
    // m_loadedName is optional so that "nothing loaded yet" differs from "loaded with an empty
    // name": the first activation gets here even when OldFname is empty.
    loadPicture();
    txtFname->setText(imaging::proposedName(OldFname));
}

// Rebuilds m_loaded, m_loadError and m_picture together from the source, either the caller's image
// or the file. The depth chosen earlier is applied again, so changing the size does not lose it.
void frmSaveAs::loadPicture()
{
    const BusyCursor busy;
    // Recorded before the outcome is known, so a file that fails to load is not tried again at
    // each activation.
    m_loadedName = OldFname;
    if (m_shown) {
        // The shown picture at the chosen size, as a load at that size would give it.
        const QSize size = imaging::reducedSize(m_shown->size(), m_loadSize);
        // A null image skips the scaling, and an image already at the wanted size is used as it
        // is, without smoothing.
        const QImage reduced = size == m_shown->size() || m_shown->isNull()
                                   ? *m_shown
                                   : m_shown->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_loaded = reduced.isNull() ? imaging::Picture() : imaging::Picture::fromImage(reduced);
        // The picture as shown still stands for its file: camera data, colour profile.
        m_loaded.setMetadata(imaging::Picture::readMetadata(OldFname));
        m_loadError = reduced.isNull() ? QStringLiteral("There is no picture to save.") : QString();
        m_picture = m_depth ? m_loaded.convertedToDepth(*m_depth) : m_loaded;
        showPreview();
        return;
    }
    imaging::Picture loaded;
    const imaging::Result result = loaded.load(OldFname, m_loadSize);
    // After a failure the previous picture must not stay, or Save would write it under the new
    // file's name.
    m_loaded = result ? loaded : imaging::Picture();
    m_loadError = result ? QString() : result.error;
    m_picture = m_depth ? m_loaded.convertedToDepth(*m_depth) : m_loaded;
    showPreview();
}

void frmSaveAs::showPreview()
{
    ImagXpress1->setPicture(m_picture.toImage());
}

void frmSaveAs::CmdDesktop_Click()
{
    // The root is set as well as the text, because startInFolder may have given the box another
    // root.
    BrowseFolder1->setRootFolder(kDesktop);
    BrowseFolder1->setText(picturemodule::GetSpecialFolder(kDesktop));
}

void frmSaveAs::chk1_Click(bool ticked)
{
    CboTo->setEnabled(ticked);
}

void frmSaveAs::chk2_Click(bool ticked)
{
    Combo6->setVisible(ticked || m_variant == Variant::Photo);
    Combo6->setEnabled(ticked);
}

void frmSaveAs::chk3_Click(bool ticked)
{
    for (QRadioButton *option : sizeOptions) {
        option->setVisible(ticked || m_variant == Variant::Photo);
        option->setEnabled(ticked);
    }
}

void frmSaveAs::CboTo_Click()
{
    // A pattern that names no save type leaves File_Type at the last number recognised.
    if (const auto type = imaging::saveTypeForPattern(CboTo->currentText()))
        File_Type = QString::number(*type);
}

void frmSaveAs::Combo6_Click(int index)
{
    // Index -1 means no entry is selected. Neither that nor an unknown entry changes the depth or
    // the picture.
    const auto bits = index < 0 ? std::nullopt : imaging::bitsForDepthEntry(Combo6->itemText(index));
    if (!bits)
        return;
    Label1->setText(QString::number(*bits));
    // From the picture as loaded, so that a second choice does not compound the first.
    const BusyCursor busy;
    // Remembered so that loadPicture can apply it again after a change of size.
    m_depth = bits;
    m_picture = m_loaded.convertedToDepth(*bits);
    showPreview();
}

// Before the first load only the size is stored, and Form_Activate's load then uses it. Later the
// source is read again, because enlarging a reduced m_loaded could not bring its pixels back.
// Calling loadPicture directly leaves the typed file name alone.
void frmSaveAs::SSOption_Click(int setting)
{
    const auto size = imaging::loadSizeFromNumber(setting);
    if (!size || *size == m_loadSize)
        return;
    m_loadSize = *size;
    if (m_loadedName)
        loadPicture();
}

void frmSaveAs::refuse(const QString &message)
{
    platform::services().prompts().message(
        {message, QString(), platform::Prompts::Icon::Exclamation, platform::Prompts::Buttons::OK, 0});
}

// Checks name, type, folder, picture and overwriting in that order. Each failed check returns with
// the window still open, so the user can correct the entry; accept() is reached only after a
// successful write.
void frmSaveAs::cmdConvert_Click()
{
    platform::Prompts &prompts = platform::services().prompts();
    const QString name = txtFname->text();
    if (name.isEmpty()) {
        prompts.message({QString::fromLatin1(imaging::kBlankNameMessage), QString(), platform::Prompts::Icon::None,
                         platform::Prompts::Buttons::OK, 0});
        txtFname->setFocus();
        return;
    }
    if (const QString problem = imaging::fileNameProblem(name); !problem.isEmpty()) {
        refuse(problem);
        txtFname->setFocus();
        return;
    }

    // Brings File_Type in line with the text the box holds now, however it got there.
    CboTo_Click();
    QString pattern = CboTo->currentText();
    // With OldFname "trip.day1.jpg" the suffix is what follows the last dot, so "*.*" becomes
    // "*.jpg". A name without an extension leaves "*.*", which is refused below.
    if (m_variant == Variant::Photo && pattern == QLatin1String("*.*")) {
        // The picture keeps its own type, known by its file name's extension.
        const QString own = QFileInfo(OldFname).suffix();
        if (!own.isEmpty())
            pattern = QStringLiteral("*.") + own;
    }
    // Two lookups, pattern to number and number to type; if either finds nothing, type is empty.
    const auto typeNumber = imaging::saveTypeForPattern(pattern);
    const auto type = typeNumber ? imaging::saveTypeFromNumber(*typeNumber) : std::nullopt;
    if (!type) {
        // "*.*" names no type and would give the file the extension "*".
        refuse(QStringLiteral("\"%1\" is not a type of picture file. Tick \"File Type\" and choose one of the "
                              "types in the list.")
                   .arg(pattern));
        chk1->setFocus();
        return;
    }

    const QString folder = BrowseFolder1->text();
    if (folder.isEmpty()) {
        refuse(QStringLiteral("Choose the folder to save the picture in, under \"Location\"."));
        BrowseFolder1->setFocus();
        return;
    }
    if (!QFileInfo(folder).isDir()) {
        refuse(QStringLiteral("The folder \"%1\" does not exist.").arg(folder));
        BrowseFolder1->setFocus();
        return;
    }

    // A failed load showed no message when it happened; its reason is given here.
    if (m_picture.isNull()) {
        refuse(QStringLiteral("The picture could not be saved.\n\n%1").arg(m_loadError));
        return;
    }
    // Uses the resolved pattern and not the box's text, which may still read "*.*" in the Photo
    // variant.
    const QString target = imaging::targetPath(folder, name, pattern);
    if (QFileInfo::exists(target)
        && !prompts.askYesNo(QStringLiteral("The file \"%1\" already exists.\nDo you want to replace it?").arg(target),
                             QString(), platform::Prompts::Icon::Exclamation, 1)) {
        txtFname->setFocus();
        return;
    }

    imaging::Result saved;
    {
        // The inner scope restores the normal cursor before any error message opens.
        const BusyCursor busy;
        saved = m_picture.save(target, *type);
    }
    if (!saved) {
        refuse(QStringLiteral("The picture could not be saved.\n\n%1").arg(saved.error));
        return;
    }
    // Set before accept(), since that ends a modal run and the caller may then ask for
    // savedFile().
    NewFname = target;
    if (m_variant == Variant::Shared)
        ui::playActionSound(ui::ActionSound::Save);
    accept();
}

// Leaves NewFname untouched, so cancelling a window that has saved nothing gives the caller an
// empty savedFile().
void frmSaveAs::cmdCancel_Click()
{
    if (m_variant == Variant::Shared)
        ui::playActionSound(ui::ActionSound::Cancel);
    reject();
}

}  // namespace imaging
