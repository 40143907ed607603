/*
 * Asks for a file format and writes the grid in it. ShowExportDialog creates the dialog, hands it
 * the grid and a preset name through setExport, and runs it until it is closed. The Save button
 * sends the workbook, CSV and text formats through a save dialog, while HTML goes straight to a
 * fixed folder under the preset name and is then opened on the desktop. Both paths ask before
 * replacing a file that no save dialog has asked about, and both report a failed write with the
 * writer's reason.
 */
#include "frmExcelDailog.h"

#include "GridFiles.h"
#include "GridHtml.h"
#include "common/ui/Captions.h"
#include "common/ui/DesktopOpen.h"
#include "common/ui/HelpTip.h"
#include "common/ui/Icons.h"
#include "common/ui/Sounds.h"
#include "platform/Services.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace exporting {

namespace {

const QString kTitle = QStringLiteral("File Export");

// Shows the wait cursor for as long as the object lives, whichever way its block is left. Qt
// stacks override cursors, so each set needs exactly one restore; a copy would restore twice,
// hence no copying.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

QPushButton *pictureButton(const QString &name, const QString &icon, const QString &tip)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setIcon(ui::themeIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(tip);
    return button;
}

// The button has no parent yet. Radio buttons exclude one another only among the same parent's
// children, which these become when the layout takes them.
QRadioButton *option(const QString &name, const QString &caption)
{
    auto *button = new QRadioButton(caption);
    button->setObjectName(name);
    return button;
}

// Where the exports go.
QString excelFolder()
{
    return platform::services().paths().nativePath(QStringLiteral("c:\\OVUserfiles\\Exported Files\\Excel"));
}

QString htmlFolder()
{
    return platform::services().paths().nativePath(QStringLiteral("C:\\OVUserfiles\\Exported Files\\HTML"));
}

// Why a name cannot be a file's name in an export folder; empty when it can.
QString fileNameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("There is no file name to export to.");
    // The name is appended to a folder's path, so a separator would lead to another folder, and
    // "." and ".." are folders themselves.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String(".")
        || name == QLatin1String(".."))
        return QStringLiteral("\"%1\" cannot be used as a file name: a name may not contain \\ or / "
                              "and may not be \"..\".")
            .arg(name);
    return QString();
}

// The path that a save dialog's answer stands for: the format's extension added when
// it lacks it; an old-style ".xls" name becomes ".xlsx", as the workbook is.
QString withExtension(const QString &chosen, const QString &extension)
{
    // "list.xls" becomes "list.xlsx". A name that already ends in ".xlsx" does not end in ".xls"
    // and passes to the next test. For CSV, "list.txt" becomes "list.txt.csv", as only the wanted
    // extension counts.
    if (extension == QLatin1String(".xlsx") && chosen.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return chosen + QLatin1Char('x');
    if (chosen.endsWith(extension, Qt::CaseInsensitive))
        return chosen;
    return chosen + extension;
}

}  // namespace

// Builds the window for one of two kinds. The household kind explains itself in Label2, which the
// help button shows and hides; the other kind has no Label2 and gets a help tip instead, so code
// that uses Label2 must test it first.
frmExcelDailog::frmExcelDailog(QWidget *parent, ExportDialogKind kind)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_kind(kind)
{
    const bool household = kind == ExportDialogKind::Household;
    setObjectName(QStringLiteral("frmExcelDailog"));
    setWindowTitle(household ? QStringLiteral("Save As") : kTitle);

    // Without a title bar the window draws its own edge.
    auto *edge = new QFrame;
    edge->setFrameShape(QFrame::Panel);
    edge->setFrameShadow(QFrame::Raised);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(edge);

    Label1 = new QLabel(kTitle);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titleFont = Label1->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    Label1->setFont(titleFont);
    Label3 = new QLabel(QStringLiteral("Select File Format"));
    Label3->setObjectName(QStringLiteral("Label3"));

    SSOption1 = option(QStringLiteral("SSOption1"), QStringLiteral("Excel Format (XLS)"));
    SSOption2 = option(QStringLiteral("SSOption2"), QStringLiteral("Comma Separated (CSV)"));
    SSOption3 = option(QStringLiteral("SSOption3"), QStringLiteral("Text File (Tab Separated)"));
    SSOption4 = option(QStringLiteral("SSOption4"), QStringLiteral("HTML File"));
    SSOption1->setChecked(true);

    SSCommand1 = pictureButton(QStringLiteral("SSCommand1"), QStringLiteral("document-save"), QStringLiteral("Save"));
    SSCommand2 = pictureButton(QStringLiteral("SSCommand2"), QStringLiteral("window-close"), QStringLiteral("Cancel"));
    CmdHelp = pictureButton(QStringLiteral("CmdHelp"), QStringLiteral("help-browser"), QString());
    if (household) {
        Label2 = new QLabel(ui::plainCaption(QStringLiteral(
            "You may Filter,Sort,Move, && Resize columns in grid as you like. Program will generate exported file "
            "of the selected data in your chosen file format. ")));
        Label2->setObjectName(QStringLiteral("Label2"));
        Label2->setWordWrap(true);
        Label2->setAlignment(Qt::AlignCenter);
        // A label does not paint its background by default, so without this the green would not
        // show and the white text would stand on the window's own colour.
        Label2->setAutoFillBackground(true);
        QPalette green = Label2->palette();
        green.setColor(QPalette::Window, QColor(0x00, 0x80, 0x00));
        green.setColor(QPalette::WindowText, Qt::white);
        Label2->setPalette(green);
        Label2->hide();
        connect(CmdHelp, &QPushButton::clicked, this, [this] {
            // Toggles the label: isHidden tells whether the label itself was hidden, whatever the
            // state of its window.
            Label2->setVisible(Label2->isHidden());
            adjustSize();  // the window grows and shrinks with the explanation
        });
    } else {
        ui::attachHelpTip(CmdHelp, QStringLiteral("C0016"));
    }

    auto *layout = new QVBoxLayout(edge);
    layout->addWidget(Label1);
    layout->addSpacing(6);
    layout->addWidget(Label3);
    for (QRadioButton *b : {SSOption1, SSOption2, SSOption3, SSOption4})
        layout->addWidget(b);
    layout->addSpacing(6);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SSCommand1);
    buttons->addWidget(SSCommand2);
    buttons->addStretch();
    buttons->addWidget(CmdHelp);
    layout->addLayout(buttons);
    if (Label2)
        layout->addWidget(Label2);

    connect(SSCommand1, &QPushButton::clicked, this, &frmExcelDailog::SSCommand1_Click);
    connect(SSCommand2, &QPushButton::clicked, this, &frmExcelDailog::SSCommand2_Click);
}

void frmExcelDailog::showEvent(QShowEvent *event)
{
    // The base class goes first, so the size used for centring is the one the window is shown
    // with.
    QDialog::showEvent(event);
    const QWidget *caller = parentWidget() ? parentWidget()->window() : nullptr;
    // Taking half the dialog's size from the centre gives its top left corner: in a free area of
    // 1920 by 1080 at the origin, a dialog of 300 by 200 moves to 959 - 149 = 810 and 539 - 99 =
    // 440. A household dialog without a parent is centred on the screen like the other kind.
    if (m_kind == ExportDialogKind::Household && caller)
        move(caller->frameGeometry().center() - rect().center());
    else if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void frmExcelDailog::SSCommand1_Click()
{
    // Without a grid there is nothing to write, and the button only closes the dialog. The export
    // functions show their own messages, so nothing comes back from them here.
    if (ExportGrid) {
        if (SSOption1->isChecked())
            exportThroughSaveDialog(Format::Excel);
        else if (SSOption2->isChecked())
            exportThroughSaveDialog(Format::Csv);
        else if (SSOption3->isChecked())
            exportThroughSaveDialog(Format::Text);
        else if (SSOption4->isChecked())
            exportHtml();
    }
    ui::playActionSound(ui::ActionSound::Save);
    accept();
}

void frmExcelDailog::SSCommand2_Click()
{
    ui::playActionSound(ui::ActionSound::Cancel);
    reject();
}

// Runs in three steps: pick the filter and extension, ask for the path, write the file. Leaving
// the save dialog without a name, or refusing a replacement, ends it without a message.
void frmExcelDailog::exportThroughSaveDialog(Format format)
{
    QString filter;
    QString extension;
    switch (format) {
    case Format::Excel:
        filter = QStringLiteral("Excel File (*.xlsx)");
        extension = QStringLiteral(".xlsx");
        break;
    case Format::Csv:
        filter = QStringLiteral("CSV File (*.csv *.CSV)");
        extension = QStringLiteral(".csv");
        break;
    case Format::Text:
        filter = QStringLiteral("Text File (*.txt)");
        extension = QStringLiteral(".txt");
        break;
    }

    const QString folder = excelFolder();
    QDir().mkpath(folder);
    // A preset name that cannot be a file name is not reported here, as the user can still type
    // one; the save dialog then gets the folder alone.
    const QString offered = fileNameProblem(cd.FileName).isEmpty() ? folder + QLatin1Char('/') + cd.FileName : folder;
    const std::optional<QString> chosen = platform::services().prompts().saveFile(QString(), offered, filter);
    if (!chosen || chosen->isEmpty())
        return;

    // The save dialog has asked about replacing the name it gave; a name we extended
    // is asked about here.
    const QString path = withExtension(*chosen, extension);
    // When "list" has become "list.csv", the save dialog asked about "list" only, so an existing
    // "list.csv" must be asked about now. An unchanged name is not asked about twice.
    if (path != *chosen && !mayReplace(path))
        return;

    QString reason;
    bool written = false;
    {
        // The block ends before the result is looked at, so the normal cursor is back when a
        // message appears.
        WaitCursor wait;
        switch (format) {
        case Format::Excel: written = exporting::ExportToExcel(*ExportGrid, path, &reason); break;
        case Format::Csv: written = exporting::WriteCsvFile(*ExportGrid, path, &reason); break;
        case Format::Text: written = exporting::WriteTabTextFile(*ExportGrid, path, &reason); break;
        }
    }
    if (!written)
        reportFailure(path, reason);
}

// No save dialog here offers a chance to correct the name, so an unusable preset name is reported
// and nothing is written.
void frmExcelDailog::exportHtml()
{
    const QString problem = fileNameProblem(cd.FileName);
    if (!problem.isEmpty()) {
        platform::services().prompts().inform(problem, kTitle, platform::Prompts::Icon::Exclamation);
        return;
    }
    const QString folder = htmlFolder();
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + cd.FileName + QStringLiteral(".html");
    if (!mayReplace(path))
        return;

    QString reason;
    bool written = false;
    {
        WaitCursor wait;
        // For the household kind, writing starts at column 1, which leaves column 0 out of the
        // page.
        written = exporting::WriteGridHtml(*ExportGrid, path, m_kind == ExportDialogKind::Household ? 1 : 0, &reason);
    }
    if (!written) {
        reportFailure(path, reason);
        return;
    }
    // Reached only once the file is complete and in place, so the desktop never opens a failed
    // export.
    ui::openWithDesktop(path);
}

// True at once when nothing exists at the path; otherwise only a Yes allows the replacement.
bool frmExcelDailog::mayReplace(const QString &path)
{
    if (!QFileInfo::exists(path))
        return true;
    return platform::services().prompts().message(
               {QStringLiteral("The file %1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path)),
                kTitle, platform::Prompts::Icon::Exclamation, platform::Prompts::Buttons::YesNo, 1})
        == platform::Prompts::Answer::Yes;
}

void frmExcelDailog::reportFailure(const QString &path, const QString &reason)
{
    // Both texts go into one arg call, which fills the places in a single pass. With two calls, a
    // "%2" inside the path would be taken for the place of the reason.
    platform::services().prompts().inform(
        QStringLiteral("The file %1 could not be saved.\n%2").arg(QDir::toNativeSeparators(path), reason), kTitle,
        platform::Prompts::Icon::Exclamation);
}

// Must be called before the dialog runs. Only the pointer is kept, so the grid has to outlive the
// dialog's use of it.
void frmExcelDailog::setExport(ui::FlexGrid *grid, const QString &presetFileName)
{
    ExportGrid = grid;
    cd.FileName = presetFileName;
}

// Returns only after the dialog has closed, so the grid needs to live no longer than this call.
void ShowExportDialog(ui::FlexGrid *grid, const QString &defaultFileName, QWidget *parent, ExportDialogKind kind)
{
    frmExcelDailog dialog(parent, kind);
    dialog.setExport(grid, defaultFileName);
    dialog.exec();
}

}  // namespace exporting
