/*
 * Builds a fixed-size modal window in code and runs the copying behind its save button. The
 * constructor places the controls, connects the buttons and ends by filling in the starting
 * values. A click on save reads the destination and the folder rule, turns the grid's marked rows
 * into plain records and hands them to savefolders::saveFilesToFolders, which calls back to ask
 * about a file in the way and to report progress. The outcome it returns decides the closing
 * message, and then the dialog is accepted.
 */
#include "FrmFMSaveFolder.h"

#include "common/ui/BrowseFolder.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/HelpTip.h"
#include "common/ui/Icons.h"
#include "common/ui/Sounds.h"
#include "common/ui/Twips.h"
#include "common/text/PathNames.h"
#include "organizerGrid.h"
#include "platform/Services.h"
#include "utility/frame/utilityModule.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace utility {

using Prompts = platform::Prompts;

namespace {

// Sets a position but no size, so the label takes the size of its text when first shown. Label1
// gets a full rectangle afterwards because its text is centred.
QLabel *label(const QString &name, const QString &caption, QWidget *parent, int left, int top)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->move(ui::twipsToPixels(left), ui::twipsToPixels(top));
    return l;
}

// The rule names a widget type, so set on a container it also colours the children of that type.
// "QLabel" with 212, 220, 230 and 0, 0, 192 gives "QLabel { background-color: rgb(212, 220, 230);
// color: rgb(0, 0, 192); }".
QString colours(const char *widget, int backR, int backG, int backB, int textR, int textG, int textB)
{
    return QStringLiteral("%1 { background-color: rgb(%2, %3, %4); color: rgb(%5, %6, %7); }")
        .arg(QLatin1String(widget))
        .arg(backR)
        .arg(backG)
        .arg(backB)
        .arg(textR)
        .arg(textG)
        .arg(textB);
}

}  // namespace

// The dialog does not own the grid: m_grid turns null if the grid is destroyed first, so it is
// tested before use. Form_Load() has to stay last, as it fills controls created here.
FrmFMSaveFolder::FrmFMSaveFolder(ui::FlexGrid *fileGrid, QWidget *parent)
    : QDialog(parent)
    , m_grid(fileGrid)
{
    setObjectName(QStringLiteral("FrmFMSaveFolder"));
    setWindowTitle(QStringLiteral("Auto copy to folder"));
    setModal(true);
    setFixedSize(ui::twipsSize(6870, 2925));

    SSSplash1 = new QFrame(this);
    SSSplash1->setObjectName(QStringLiteral("SSSplash1"));
    SSSplash1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Without this a child frame does not paint the palette's window colour set below.
    SSSplash1->setAutoFillBackground(true);
    QPalette back = SSSplash1->palette();
    back.setColor(QPalette::Window, QColor(133, 156, 184));
    SSSplash1->setPalette(back);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(SSSplash1);

    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Auto copy to folder"), SSSplash1, 285, 330);
    Label1->setGeometry(ui::twipsRect(285, 330, 6210, 225));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(colours("QLabel", 212, 220, 230, 0, 0, 192) + QStringLiteral("QLabel { font-weight: bold; }"));

    Label21 = label(QStringLiteral("Label21"), QStringLiteral("Create folder and copy file"), SSSplash1, 2220, 645);
    Label21->setStyleSheet(QStringLiteral("color: white;"));
    Label24 = label(QStringLiteral("Label24"), QStringLiteral("Select Path"), SSSplash1, 480, 780);
    Label24->setStyleSheet(QStringLiteral("color: rgb(211, 211, 211); font-weight: bold;"));

    BrowseFolder1 = new ui::BrowseFolder(SSSplash1);
    BrowseFolder1->setObjectName(QStringLiteral("BrowseFolder1"));
    BrowseFolder1->setGeometry(ui::twipsRect(915, 1005, 5085, 315));
    BrowseFolder1->setStyleSheet(colours("QLineEdit", 148, 160, 205, 0, 0, 128));

    Label22 = label(QStringLiteral("Label22"), QStringLiteral("Create folder as"), SSSplash1, 405, 1410);
    Label22->setStyleSheet(QStringLiteral("color: rgb(211, 211, 211); font-weight: bold;"));

    cboFolderWise = new QComboBox(SSSplash1);
    cboFolderWise->setObjectName(QStringLiteral("cboFolderWise"));
    ui::makeEditable(cboFolderWise);
    cboFolderWise->setGeometry(ui::twipsRect(930, 1635, 4440, 360));
    cboFolderWise->setStyleSheet(colours("QComboBox", 148, 160, 205, 0, 0, 128));
    QFont ruleFont(QStringLiteral("MS Sans Serif"));
    ruleFont.setPointSizeF(9.75);
    cboFolderWise->setFont(ruleFont);

    SSCommand9 = new QPushButton(ui::themeIcon(QStringLiteral("document-save")), QString(), SSSplash1);
    SSCommand9->setObjectName(QStringLiteral("SSCommand9"));
    SSCommand9->setToolTip(QStringLiteral("Save"));
    SSCommand9->setGeometry(ui::twipsRect(5565, 1485, 480, 480));

    CmdClose = new QPushButton(QStringLiteral("X"), SSSplash1);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    CmdClose->setToolTip(QStringLiteral("Close"));
    CmdClose->setGeometry(ui::twipsRect(6375, 0, 420, 420));

    Pg3 = new QProgressBar(SSSplash1);
    Pg3->setObjectName(QStringLiteral("Pg3"));
    Pg3->setTextVisible(false);
    Pg3->setGeometry(ui::twipsRect(1125, 2430, 4560, 135));

    Label10 = label(QStringLiteral("Label10"), QStringLiteral("and automatically copy file to folder"), SSSplash1,
                    1065, 2040);
    Label10->hide();

    SSRibbon2 = new QPushButton(ui::themeIcon(QStringLiteral("help-browser")), QString(), SSSplash1);
    SSRibbon2->setObjectName(QStringLiteral("SSRibbon2"));
    SSRibbon2->setGeometry(ui::twipsRect(465, 2115, 300, 330));
    SSRibbon2->hide();
    // An empty pointer leaves UserDatabase as it was.
    ui::attachHelpTip(SSRibbon2, QStringLiteral("UTL0038"), [](const db::DatabasePtr &database) {
        if (database)
            UserDatabase = database;
    });

    connect(SSCommand9, &QPushButton::clicked, this, &FrmFMSaveFolder::SSCommand9_Click);
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::reject);

    Form_Load();
}

QString FrmFMSaveFolder::defaultDestination()
{
    return platform::services().paths().nativePath(QStringLiteral("C:\\OVUserFiles\\Rename Folder"));
}

// When the parent folder is missing too, mkdir creates nothing and the path is still offered in
// the box.
void FrmFMSaveFolder::Form_Load()
{
    const QString folder = defaultDestination();
    if (!QFileInfo(folder).isDir())
        QDir().mkdir(folder);  // the last level only
    BrowseFolder1->setText(folder);
    cboFolderWise->addItems(savefolders::folderRules());
    // findText gives -1 when no rule is called "Ext", and the box then starts without a selection.
    cboFolderWise->setCurrentIndex(cboFolderWise->findText(QStringLiteral("Ext")));
}

// With a blank rule or destination nothing happens and the dialog stays open. Trimming serves that
// test only; both texts are passed on as typed. After a run the dialog closes even when some files
// were not copied, which the message's icon then shows.
void FrmFMSaveFolder::SSCommand9_Click()
{
    const QString rule = cboFolderWise->currentText();
    const QString destination = BrowseFolder1->text();
    if (rule.trimmed().isEmpty() || destination.trimmed().isEmpty())
        return;
    const savefolders::Outcome outcome = SaveFilesToFolders(destination, rule);
    platform::services().prompts().inform(savefolders::outcomeMessage(destination, outcome), QString(),
                                          outcome.notCopied.isEmpty() ? Prompts::Icon::Information
                                                                      : Prompts::Icon::Exclamation);
    ui::playActionSound(ui::ActionSound::Save);
    accept();
}

// The grid is read completely before the copying starts. Without a grid the list of rows is empty,
// and the shared copying still runs and gives its outcome.
savefolders::Outcome FrmFMSaveFolder::SaveFilesToFolders(const QString &destination, const QString &rule)
{
    const int gridRows = m_grid ? m_grid->Rows() : 0;
    // The four extra steps keep the starting value 2 in range even for an empty grid: 0 rows give
    // 1 to 4, 10 rows give 1 to 14.
    Pg3->setRange(1, gridRows + 4);
    Pg3->setValue(2);
    Pg3->show();

    // The two lists run in step: rows[i] holds the cells of grid row marked[i], which afterRow
    // relies on.
    QList<int> marked;
    QList<savefolders::FileRow> rows;
    if (m_grid) {
        marked = markedFileRows(*m_grid);
        for (int row : std::as_const(marked))
            rows << savefolders::FileRow{cellByKey(*m_grid, row, QStringLiteral("Location")),
                                         cellByKey(*m_grid, row, QStringLiteral("Ext")),
                                         cellByKey(*m_grid, row, QStringLiteral("cDate"))};
    }

    auto &prompts = platform::services().prompts();
    const auto ask = [&](const QString &target) {
        // Both names go in with one arg() call, so a file name such as "50%2.txt" is not itself
        // searched for place markers.
        const QString text = QStringLiteral("The folder %1 already holds a file named \"%2\".\n\n"
                                            "Replace it with the copy?\n(Cancel stops the copying.)")
                                 .arg(text::GetFolderPart(target), text::GetFileNameOrEmpty(target));
        // An answer other than Yes or Cancel counts as No, so an unexpected one never replaces a
        // file.
        switch (prompts.message({text, QString(), Prompts::Icon::Question, Prompts::Buttons::YesNoCancel, 1})) {
        case Prompts::Answer::Yes: return savefolders::Replace::Yes;
        case Prompts::Answer::Cancel: return savefolders::Replace::Stop;
        default: return savefolders::Replace::No;
        }
    };
    // Progress follows the grid row, not the count of files: marked rows 3 and 9 move the bar to 4
    // and then 10.
    const auto afterRow = [&](int index) { Pg3->setValue(qMin(marked[index] + 1, Pg3->maximum())); };
    // Both callbacks hold references to local variables here, so they must not be kept beyond this
    // call.
    const savefolders::Outcome outcome = savefolders::saveFilesToFolders(destination, rule, rows, ask, afterRow);

    Pg3->setValue(Pg3->maximum());
    Pg3->hide();
    return outcome;
}

}  // namespace utility
