/*
 * Shows the facts of one picture file and lets the user switch its write protection. The dialog is
 * given no path: it looks for a top-level window whose object name is CallingFormName and asks the
 * picture view inside it for the file, so CallingFormName has to be set before the dialog is
 * built. The constructor lays out labels with placeholder words, then runs Form_Load, which
 * overwrites those it has facts for. Form_Load also keeps the file in m_file; while that is empty,
 * a click on the check box is undone instead of carried out.
 */
#include "FrmProperty.h"

#include "PhotoView.h"
#include "photoModule.h"

#include "common/files/FileOperations.h"
#include "common/imaging/Picture.h"
#include "common/text/PathNames.h"
#include "common/ui/Icons.h"
#include "common/ui/OleColor.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace photoviewer {

namespace {

// The picture control of the window that opened this one.
PhotoView *callerView()
{
    // The view's object name differs between the two windows that can open this dialog; with
    // another caller there is no view to ask, and null is returned.
    QString control;
    if (CallingFormName == QLatin1String("frmPhotoViewer"))
        control = QStringLiteral("Image1");
    else if (CallingFormName == QLatin1String("frmView"))
        control = QStringLiteral("XpressView");
    else
        return nullptr;
    // Hidden windows are in this list too. A window with the right name but without such a view is
    // passed over, and the search goes on.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows)
        if (w->objectName() == CallingFormName)
            if (auto *view = w->findChild<PhotoView *>(control))
                return view;
    return nullptr;
}

}  // namespace

QString megapixelText(qint64 width, qint64 height)
{
    // Counting in tenths of a megapixel lets one rounding to a whole number give the single
    // decimal: 1024 x 768 is 786432 pixels, 7.86 tenths, rounded to 8 and shown as 0.8. An exact
    // half such as 500 x 500, 2.5 tenths, becomes 2 and shows 0.2.
    const double tenths = std::nearbyint(double(width) * double(height) / 100000.0);
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // The 'g' format drops a decimal of zero, so 4000 x 3000 gives "12 M.Pixel"; the decimal sign
    // is the one of the default locale.
    return locale.toString(tenths / 10.0, 'g', 15) + QStringLiteral(" M.Pixel");
}

QString resolutionText(int width, int height, int bitsPerPixel)
{
    // The third argument is eleven spaces, which indent the depth on the second line beneath the
    // pixel counts.
    return QStringLiteral("%1 X %2 Pixels \r\n%3%4 Bits per Pixel ").arg(width).arg(height).arg(QString(11, QLatin1Char(' '))).arg(bitsPerPixel);
}

FrmProperty::FrmProperty(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmProperty"));
    setWindowTitle(QStringLiteral("Picture Properties"));
    setFixedSize(ui::twipsSize(7215, 3855));
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor(0x40, 0x40, 0x60));
    setPalette(look);
    setAutoFillBackground(true);

    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setBold(true);
    QFont big = bold;
    big.setPointSizeF(9.75);
    // OLE colours hold blue, green and red from the high byte down, so these are a pale yellow for
    // captions and a dark red for values.
    const QColor captionColour = ui::colorFromOle(0x00C0FFFF);
    const QColor valueColour = ui::colorFromOle(0x000000C0);
    const auto caption = [&](const QString &text, const QFont &font) {
        auto *l = new QLabel(text, this);
        l->setFont(font);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, captionColour);
        l->setPalette(p);
        return l;
    };
    const auto value = [&](const QString &name, const QString &text, const QFont &font) {
        auto *l = new QLabel(text, this);
        l->setObjectName(name);
        l->setFont(font);
        // A label paints no background of its own by default; without this the light Window colour
        // set below would not show against the dark dialog.
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, valueColour);
        p.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
        l->setPalette(p);
        return l;
    };
    // The words given here are placeholders: they stay on show wherever Form_Load returns before
    // reaching a label. The object names are what outside code finds the labels by.
    lblFileName = value(QStringLiteral("lblFileName"), QStringLiteral("FileName"), big);
    lblFilePath = value(QStringLiteral("lblFilePath"), QStringLiteral("FilePath"), QFont());
    lblFilePath->setWordWrap(true);
    lblFileSize = value(QStringLiteral("lblFileSize"), QStringLiteral("FileSize"), QFont());
    lblResolution = value(QStringLiteral("lblResolution"), QStringLiteral("Resolution"), bold);
    LblPixels = value(QStringLiteral("LblPixels"), QStringLiteral("Resolution"), bold);
    lblDateC = value(QStringLiteral("lblDateC"), QStringLiteral("Label13"), QFont());
    lblDateM = value(QStringLiteral("lblDateM"), QStringLiteral("Label15"), QFont());

    auto *grid = new QGridLayout;
    grid->addWidget(caption(QStringLiteral("Name"), big), 0, 0);
    grid->addWidget(lblFileName, 0, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("Path"), bold), 1, 0);
    grid->addWidget(lblFilePath, 1, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("Size"), bold), 2, 0);
    grid->addWidget(lblFileSize, 2, 1);
    grid->addWidget(caption(QStringLiteral("Resolution"), bold), 3, 0);
    grid->addWidget(lblResolution, 3, 1);
    grid->addWidget(LblPixels, 4, 1);
    grid->addWidget(caption(QStringLiteral("Date"), bold), 2, 2);
    grid->addWidget(caption(QStringLiteral("Created"), bold), 3, 2);
    grid->addWidget(lblDateC, 3, 3);
    grid->addWidget(caption(QStringLiteral("Modified"), bold), 4, 2);
    grid->addWidget(lblDateM, 4, 3);

    auto *protect = new QGroupBox(QStringLiteral("Protect Picture"), this);
    auto *protectLayout = new QVBoxLayout(protect);
    chkAttrReadolny = new QCheckBox(QStringLiteral("Read Only"), protect);
    chkAttrReadolny->setObjectName(QStringLiteral("chkAttrReadolny"));
    protectLayout->addWidget(chkAttrReadolny);
    grid->addWidget(protect, 5, 0, 1, 2);

    CmdExit = new QPushButton(ui::themeIcon(QStringLiteral("window-close")), QString(), this);
    CmdExit->setObjectName(QStringLiteral("CmdExit"));
    CmdExit->setFlat(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CmdExit, 0, Qt::AlignRight);
    // The grid had no parent until now; this hands it to the dialog's layout, which then owns it.
    layout->addLayout(grid);

    connect(CmdExit, &QPushButton::clicked, this, &QDialog::accept);
    // The clicked signal comes from the user's click and not from setChecked, so putting the tick
    // back in code does not start another change of the file.
    connect(chkAttrReadolny, &QCheckBox::clicked, this, &FrmProperty::chkAttrReadolny_Click);
    // Comes last because it writes into the labels and the check box created above.
    Form_Load();
}

void FrmProperty::Form_Load()
{
    const PhotoView *view = callerView();
    if (!view)
        return;
    const QString path = view->fileName();
    // The name is shown even when the file is gone from disk; the other labels then keep their
    // placeholders and m_file is not set.
    lblFileName->setText(text::GetFileName(path));
    const QFileInfo info(path);
    if (!info.isFile())
        return;
    m_file = info.absoluteFilePath();
    lblFilePath->setText(info.absolutePath());
    qint64 size = info.size();
    lblFileSize->setText(FormatFileSize(size));
    // What the view shows, turned upright; the depth is the file's.
    QSize shown = view->naturalSize();
    imaging::PictureHeader header;
    // The header serves two purposes: its depth is shown whenever it can be read, its size only
    // when the view has none to give.
    const bool read = bool(imaging::Picture::readHeader(path, &header));
    if (shown.isEmpty() && read)
        shown = header.size;
    if (!shown.isEmpty()) {
        // Without a readable header the depth is given as 24.
        lblResolution->setText(resolutionText(shown.width(), shown.height(), read ? header.depth : 24));
        LblPixels->setText(megapixelText(shown.width(), shown.height()));
    }
    const QLocale locale;
    lblDateC->setText(locale.toString(files::creationTime(info).date(), QStringLiteral("dd-MMM-yyyy")));
    lblDateM->setText(locale.toString(info.lastModified().date(), QStringLiteral("dd-MMM-yyyy")));
    // The box shows the file as it is.
    const QSignalBlocker quiet(chkAttrReadolny);
    // Ticked means that the owner's write permission is missing.
    chkAttrReadolny->setChecked(!(info.permissions() & QFileDevice::WriteOwner));
}

void FrmProperty::chkAttrReadolny_Click(bool ticked)
{
    // The box has already changed when this runs, so with no file to act on the tick is turned
    // back to what it was.
    if (m_file.isEmpty()) {
        const QSignalBlocker quiet(chkAttrReadolny);
        chkAttrReadolny->setChecked(!ticked);
        return;
    }
    // The file is changed first; if that fails, the user is told why and the box returns to its
    // former state, so that it keeps matching the file.
    if (const files::FileResult changed = files::setReadOnly(m_file, ticked); !changed) {
        platform::services().prompts().inform(changed.error, QString(), platform::Prompts::Icon::Exclamation);
        const QSignalBlocker quiet(chkAttrReadolny);
        chkAttrReadolny->setChecked(!ticked);
    }
}

}  // namespace photoviewer
