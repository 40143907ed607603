// The export of the list shown: the people's names with one of their addresses, as a
// workbook or as lines of separated fields.
#include "FormBrannet.h"

#include "basModule.h"

#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace components::brannet {

// The options sit in two frames because Qt makes radio buttons exclusive among those with the same
// parent: one address and one format can then be chosen independently. None is checked at the
// start, so SSCommand3_Click has to allow for a missing choice.
void FormBrannet::buildExportPanel()
{
    SSFrame1 = new QFrame(this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    SSFrame1->setGeometry(ui::twipsRect(3240, 2400, 3960, 2760));
    SSFrame1->setFrameShape(QFrame::Panel);
    SSFrame1->setFrameShadow(QFrame::Raised);
    // A child widget does not paint its own background by default; without this the window's
    // controls would show through the panel.
    SSFrame1->setAutoFillBackground(true);
    SSFrame1->hide();

    Label10 = new QLabel(QStringLiteral("Save  Name as"), SSFrame1);
    Label10->setObjectName(QStringLiteral("Label10"));
    QFont bold = Label10->font();
    bold.setBold(true);
    Label10->setFont(bold);
    Label10->setGeometry(ui::twipsRect(120, 90, 3600, 300));

    const auto group = [this](const char *name, int left) {
        auto *frame = new QFrame(SSFrame1);
        frame->setObjectName(QLatin1String(name));
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setGeometry(ui::twipsRect(left, 480, 1800, 1500));
        return frame;
    };
    const auto option = [](QFrame *frame, const char *name, const char *caption, int top) {
        auto *o = new QRadioButton(QLatin1String(caption), frame);
        o->setObjectName(QLatin1String(name));
        o->setGeometry(ui::twipsRect(90, top, 1650, 330));
        return o;
    };
    QFrame *SSFrame2 = group("SSFrame2", 120);
    opth = option(SSFrame2, "opth", "Home", 90);
    optw1 = option(SSFrame2, "optw1", "Work 1 ", 540);
    optw2 = option(SSFrame2, "optw2", "Work 2", 990);
    QFrame *SSFrame3 = group("SSFrame3", 2040);
    Option6 = option(SSFrame3, "Option6", "Save as Excel", 90);
    Option8 = option(SSFrame3, "Option8", "Save as CSV", 540);
    Option7 = option(SSFrame3, "Option7", "Save as TXT", 990);

    SSCommand3 = new QPushButton(QStringLiteral("Save"), SSFrame1);
    SSCommand3->setObjectName(QStringLiteral("SSCommand3"));
    SSCommand3->setToolTip(QStringLiteral("Save"));
    SSCommand3->setGeometry(ui::twipsRect(720, 2160, 1200, 420));
    connect(SSCommand3, &QPushButton::clicked, this, &FormBrannet::SSCommand3_Click);
    SSCommand1 = new QPushButton(QStringLiteral("Cancel"), SSFrame1);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setToolTip(QStringLiteral("Cancel"));
    SSCommand1->setGeometry(ui::twipsRect(2040, 2160, 1200, 420));
    // Cancel only hides the panel, so the options chosen are still set when it is opened again.
    connect(SSCommand1, &QPushButton::clicked, SSFrame1, &QWidget::hide);
}

void FormBrannet::OpenExportPanel()
{
    // The call does more than test for a list: it also stores the query in ExportSql for the
    // export. SSCommand3_Click hands ExportAddresses no query.
    if (!ExportQry()) {
        platform::services().prompts().inform(QStringLiteral("There is no list to save on this page."),
                                              QStringLiteral("Mail List"), platform::Prompts::Icon::Information);
        return;
    }
    SSFrame1->show();
    // Raising puts the panel above its sibling widgets, which could otherwise cover it.
    SSFrame1->raise();
}

void FormBrannet::SSCommand3_Click()
{
    auto &prompts = platform::services().prompts();
    const QString title = QStringLiteral("Mail List");
    // The kind goes to ExportAddresses and the extension to the file name. They differ for a
    // workbook, whose kind is "xls" but whose file ends in "xlsx".
    struct Format {
        QRadioButton *option;
        const char *kind;
        const char *extension;
        const char *filter;
    };
    const Format formats[] = {
        {Option6, "xls", "xlsx", "Excel workbook (*.xlsx)"},
        {Option8, "csv", "csv", "Comma-separated values (*.csv)"},
        {Option7, "txt", "txt", "Text (*.txt)"},
    };
    const Format *format = nullptr;
    for (const Format &f : formats)
        if (f.option->isChecked() && !format)
            format = &f;
    // One letter stands for the address: H for Home, W for Work 1, B for Work 2. Empty means that
    // none is chosen.
    const QString prefix = opth->isChecked() ? QStringLiteral("H") : optw1->isChecked() ? QStringLiteral("W")
                         : optw2->isChecked() ? QStringLiteral("B") : QString();
    if (!format) {
        prompts.inform(QStringLiteral("Choose how to save the list: as Excel, CSV or TXT."), title);
        return;
    }
    if (prefix.isEmpty()) {
        prompts.inform(QStringLiteral("Choose the address to save: Home, Work 1 or Work 2."), title);
        return;
    }
    // Hidden only once both choices are made; the two messages above leave the panel open so that
    // the choice can be completed.
    SSFrame1->hide();

    const QString extension = QLatin1String(format->extension);
    // The dialog starts from the last file name, except for a workbook, which keeps only the
    // folder. After "Staff.csv", a CSV export offers "Staff.csv" again and an Excel export offers
    // "Mail List" in the same folder.
    QString start = m_exportPath;
    if (start.isEmpty())
        start = platform::services().paths().userFolder(platform::Paths::UserFolder::Documents) + QStringLiteral("/Mail List");
    else if (format->option == Option6)
        start = QFileInfo(start).absolutePath() + QStringLiteral("/Mail List");
    const std::optional<QString> chosen = prompts.saveFile(QString(), start, QLatin1String(format->filter));
    if (!chosen)
        return;
    QString path = *chosen;
    // The file gets its format's extension: a workbook named .xls would not open as one.
    const QString suffix = QFileInfo(path).suffix();
    // For Excel, "List.xls" becomes "List.xlsx". Otherwise a differing suffix is kept and the
    // right one added: "List" saved as CSV becomes "List.csv" and "List.txt" becomes
    // "List.txt.csv". Case is ignored, so "List.CSV" stays as it is.
    if (format->option == Option6 && suffix.compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
        path += QLatin1Char('x');
    else if (suffix.compare(extension, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + extension;
    // Remembered before the question and the write, so the name is offered next time even if the
    // user declines to replace the file or the export fails.
    m_exportPath = path;

    const QString shown = QDir::toNativeSeparators(path);
    // The question is asked here, on the final path, because the extension may have been added
    // after the dialog closed.
    if (QFileInfo::exists(path)
        && !prompts.askYesNo(QStringLiteral("\"%1\" already exists.\nDo you want to replace it?").arg(shown), title,
                             platform::Prompts::Icon::Question, 1))
        return;
    QString error;
    // Success is silent. Both texts go into one arg call, which fills them in a single pass, so a
    // "%2" inside the file name is not mistaken for a place to fill.
    if (!ExportAddresses(path, QLatin1String(format->kind), prefix, &error))
        prompts.inform(QStringLiteral("The list could not be saved to \"%1\".\n\n%2").arg(shown, error), title,
                       platform::Prompts::Icon::Exclamation);
}

}  // namespace components::brannet
