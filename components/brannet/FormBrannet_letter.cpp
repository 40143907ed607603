// A letter to the member in the member grid's current row, written as a rich-text
// document and handed to the desktop's program for such documents.
#include "FormBrannet.h"

#include "basModule.h"

#include "common/db/Recordset.h"
#include "common/richtext/RtfFiles.h"
#include "common/ui/DataGrid.h"
#include "common/ui/DesktopOpen.h"
#include "platform/Services.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QTextDocument>

namespace components::brannet {

namespace {

// The letter has one fixed name, in Windows form; WriteLetter passes it through nativePath before
// use.
const char *const kLetterFile = "C:\\My Documents\\OVUserFiles\\Exported Files\\Mail.rtf";

}  // namespace

// The bar's steps are shared with WriteLetterFile: 10 to 30 here, 50 to 80 there, then 90 and 100
// here. It is hidden before either message is shown.
void FormBrannet::WriteLetter()
{
    ProgressBar1->show();
    for (int step : {10, 20, 30})
        ProgressBar1->setValue(step);
    const QString path = platform::services().paths().nativePath(QLatin1String(kLetterFile));
    QString error;
    const bool written = WriteLetterFile(path, &error);
    ProgressBar1->setValue(90);
    auto &prompts = platform::services().prompts();
    if (!written) {
        ProgressBar1->hide();
        prompts.inform(QStringLiteral("The letter could not be written to \"%1\".\n\n%2").arg(QDir::toNativeSeparators(path), error),
                       QStringLiteral("Mail List"), platform::Prompts::Icon::Exclamation);
        return;
    }
    // A failure to open leaves the written file in place, so the message gives its path.
    const bool opened = ui::openWithDesktop(path);
    ProgressBar1->setValue(100);
    ProgressBar1->hide();
    if (!opened)
        prompts.inform(QStringLiteral("The letter was written to \"%1\", but no program here opens rich-text documents.")
                           .arg(QDir::toNativeSeparators(path)),
                       QStringLiteral("Mail List"), platform::Prompts::Icon::Exclamation);
}

bool FormBrannet::WriteLetterFile(const QString &path, QString *error)
{
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath makes missing parent folders too and also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("The folder \"%1\" could not be made.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // The recipient is the contact of the member's row, found by its id.
    const std::optional<qint64> key = memberKey();
    // A missing recipient does not stop the letter: letterLines gets an empty optional. The same
    // holds for the sender when cnt_user has no rows.
    const std::optional<QSqlRecord> recipient = key ? contactOf(*key) : std::nullopt;
    ProgressBar1->setValue(50);
    const std::optional<QSqlRecord> sender = db::firstRow(AdoConn->sql(), QStringLiteral("select * from cnt_user"));
    ProgressBar1->setValue(60);
    const QStringList lines = letterLines(platform::services().process().now().date(), recipient, sender);
    QTextDocument letter;
    QFont face(QStringLiteral("Times New Roman"));
    face.setPointSize(12);
    letter.setDefaultFont(face);
    // Each line becomes a paragraph of its own, and as plain text a "<" in a name or address is
    // kept as a character, not read as markup.
    letter.setPlainText(lines.join(QLatin1Char('\n')));
    ProgressBar1->setValue(80);
    // The save decides the result, and its reason reaches WriteLetter through error.
    return richtext::saveRtfFile(path, letter, error);
}

}  // namespace components::brannet
