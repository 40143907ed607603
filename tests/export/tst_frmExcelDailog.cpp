/*
 * Drives the export dialog through its own radio buttons and push buttons, then checks the files
 * written, the questions asked, the sounds played and the files opened. Each test makes a
 * testing::Sandbox first, because the folders and the recorded prompts, sounds and shell calls are
 * all read from it afterwards. Answers to prompts are queued before the save button is clicked,
 * since that click runs the whole export before it returns. Three formats ask for a path through a
 * save dialog, while the HTML page goes straight to a fixed folder and is then opened.
 */
#include "testutils.h"
#include "ZipReader.h"

#include "common/export/frmExcelDailog.h"
#include "common/ui/Sounds.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

using Answer = platform::Prompts::Answer;

namespace {

// Holds spaces and hyphens but no separator, so the same text is expected unchanged in the save
// dialog's suggestion and in the page's file name.
const QString kPreset = QStringLiteral("Kestrow-Linen - 05 Mar-2024");

// A file that cannot be opened reads as empty, so a missing export shows up as a failed comparison
// against the expected bytes.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The parent folder is the path up to its last forward slash and is created when missing. The file
// closes when the function ends, so its bytes are on disk before the caller goes on. A failed open
// marks the test as failed but returns only from this helper.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A linen list: header row, two items, a fixed first column without a header.
struct Fixture {
    Fixture()
    {
        grid.setRows(3);
        grid.setCols(3);
        // Column 0 stays empty in all three rows, which makes it visible in the output whether
        // that column was left out. The comma in the last item separates the formats:
        // comma-separated text has to quote it, tab-separated text does not.
        const QStringList rows[] = {
            {QString(), QStringLiteral("Item"), QStringLiteral("Qty")},
            {QString(), QStringLiteral("Towel"), QStringLiteral("3")},
            {QString(), QStringLiteral("Sheet, double"), QStringLiteral("2")},
        };
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                grid.setTextMatrix(r, c, rows[r][c]);
        dialog.setExport(&grid, kPreset);
    }

    // The option number is the one in the button's object name: 1 workbook, 2 comma-separated, 3
    // tab-separated, 4 HTML.
    void choose(int option)
    {
        testing::control<QRadioButton>(&dialog, QStringLiteral("SSOption%1").arg(option))->setChecked(true);
    }
    // click() calls the connected slot directly, so the export has finished and the dialog has its
    // result when this returns.
    void save() { testing::control<QPushButton>(&dialog, QStringLiteral("SSCommand1"))->click(); }

    // The dialog is given a pointer to this grid. Members are destroyed in reverse order, so
    // declaring the grid first keeps it alive for as long as the dialog.
    ui::FlexGrid grid;
    exporting::frmExcelDailog dialog;
};

// The folder the save dialog starts in. The file itself lands wherever the queued answer points.
QString excelFolder(const testing::Sandbox &sandbox)
{
    return sandbox.driveC() + QStringLiteral("/OVUserfiles/Exported Files/Excel");
}

// Pages are written here without asking for a path, so a test can tell an HTML export by this
// folder alone.
QString htmlFolder(const testing::Sandbox &sandbox)
{
    return sandbox.driveC() + QStringLiteral("/OVUserfiles/Exported Files/HTML");
}

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is not a test itself:
// it fills the table for the slot of the same name, which then runs once per row.
class tst_frmExcelDailog : public QObject {
    Q_OBJECT

private slots:
    void opensWithExcelChosen();
    void helpButtonTakesItsTipFromTheDatabase();
    void cancelWritesNothing();
    void savesThroughTheSaveDialog_data();
    void savesThroughTheSaveDialog();
    void cancelledSaveDialogWritesNothing();
    void extendedNameAsksBeforeReplacing_data();
    void extendedNameAsksBeforeReplacing();
    void htmlPageGoesToTheHtmlFolderAndOpens();
    void htmlPageAsksBeforeReplacing_data();
    void htmlPageAsksBeforeReplacing();
    void htmlNameRules_data();
    void htmlNameRules();
    void unsafePresetIsNotOfferedToTheSaveDialog();
    void failedExportSaysSo_data();
    void failedExportSaysSo();
    void showExportDialogWritesTheListsPage_data();
    void showExportDialogWritesTheListsPage();
    void householdHelpShowsAndHidesTheExplanation();
    void escapeClosesWithoutExportOrSound_data();
    void escapeClosesWithoutExportOrSound();
    void householdDialogOpensCentredOnItsCaller();
};

void tst_frmExcelDailog::opensWithExcelChosen()
{
    testing::Sandbox sandbox;
    Fixture f;
    QCOMPARE(f.dialog.windowTitle(), QStringLiteral("File Export"));
    QCOMPARE(testing::control<QLabel>(&f.dialog, QStringLiteral("Label1"))->text(), QStringLiteral("File Export"));
    QCOMPARE(testing::control<QLabel>(&f.dialog, QStringLiteral("Label3"))->text(), QStringLiteral("Select File Format"));
    const QStringList captions = {QStringLiteral("Excel Format (XLS)"), QStringLiteral("Comma Separated (CSV)"),
                                  QStringLiteral("Text File (Tab Separated)"), QStringLiteral("HTML File")};
    // The object names count from 1 and the captions from 0, hence i + 1. Only the first option
    // may be checked.
    for (int i = 0; i < 4; ++i) {
        auto *option = testing::control<QRadioButton>(&f.dialog, QStringLiteral("SSOption%1").arg(i + 1));
        QCOMPARE(option->text(), captions[i]);
        QCOMPARE(option->isChecked(), i == 0);
    }
    QCOMPARE(testing::control<QPushButton>(&f.dialog, QStringLiteral("SSCommand1"))->toolTip(), QStringLiteral("Save"));
    QCOMPARE(testing::control<QPushButton>(&f.dialog, QStringLiteral("SSCommand2"))->toolTip(), QStringLiteral("Cancel"));
    QVERIFY(f.dialog.windowFlags() & Qt::FramelessWindowHint);
}

// The tip is read after the pointer enters the button, so the test sends an Enter event by hand
// instead of moving a mouse. A failure prints the tip that was found.
void tst_frmExcelDailog::helpButtonTakesItsTipFromTheDatabase()
{
    testing::Sandbox sandbox;
    Fixture f;
    auto *help = testing::control<QPushButton>(&f.dialog, QStringLiteral("CmdHelp"));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(help, &enter);
    QVERIFY2(help->toolTip().startsWith(QLatin1String("Export the list")), qPrintable(help->toolTip()));
}

void tst_frmExcelDailog::cancelWritesNothing()
{
    testing::Sandbox sandbox;
    Fixture f;
    testing::control<QPushButton>(&f.dialog, QStringLiteral("SSCommand2"))->click();
    QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
    // Comparing the whole list proves that the cancel sound was played once and that no save sound
    // came with it.
    QCOMPARE(sandbox.sound.played, QStringList{ui::actionSoundPath(ui::ActionSound::Cancel)});
    QVERIFY(sandbox.prompts.asked.isEmpty());
    // The folder itself must be absent, not merely empty: cancelling does not even prepare the
    // export folders.
    QVERIFY(!QFileInfo::exists(sandbox.driveC() + QStringLiteral("/OVUserfiles/Exported Files/HTML")));
}

// The answer is what the user types and written is the name expected on disk. A fitting extension
// is kept as typed, whatever its case, and .xls becomes .xlsx. Any other ending counts as part of
// the name, so list.2024 becomes list.2024.csv.
void tst_frmExcelDailog::savesThroughTheSaveDialog_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");
    QTest::newRow("workbook") << 1 << QStringLiteral("list") << QStringLiteral("list.xlsx");
    QTest::newRow("workbook asked as .xls") << 1 << QStringLiteral("list.xls") << QStringLiteral("list.xlsx");
    QTest::newRow("workbook with its extension") << 1 << QStringLiteral("list.XLSX") << QStringLiteral("list.XLSX");
    QTest::newRow("comma-separated") << 2 << QStringLiteral("list") << QStringLiteral("list.csv");
    QTest::newRow("comma-separated in capitals") << 2 << QStringLiteral("list.CSV") << QStringLiteral("list.CSV");
    QTest::newRow("name with points") << 2 << QStringLiteral("list.2024") << QStringLiteral("list.2024.csv");
    QTest::newRow("tab-separated") << 3 << QStringLiteral("list") << QStringLiteral("list.txt");
}

void tst_frmExcelDailog::savesThroughTheSaveDialog()
{
    QFETCH(int, option);
    QFETCH(QString, answer);
    QFETCH(QString, written);
    testing::Sandbox sandbox;
    Fixture f;
    // Asking for a file in the folder and cutting off its last part gives the folder itself,
    // without a trailing slash.
    const QString folder = sandbox.file(QStringLiteral("out/x")).section(QLatin1Char('/'), 0, -2);
    // Must be queued before save(), which takes it as the path chosen in the save dialog.
    sandbox.prompts.texts.enqueue(folder + QLatin1Char('/') + answer);
    f.choose(option);
    f.save();

    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QCOMPARE(sandbox.prompts.asked[0].kind, QStringLiteral("save"));
    // The recorded folder is the dialog's full starting path: the Excel folder with the preset
    // name behind it.
    QCOMPARE(sandbox.prompts.asked[0].folder, excelFolder(sandbox) + QLatin1Char('/') + kPreset);
    QVERIFY(QFileInfo(excelFolder(sandbox)).isDir());
    // Hidden files are listed too, so a leftover temporary file or a second copy under the typed
    // name would fail here.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{written});

    const QString path = folder + QLatin1Char('/') + written;
    if (option == 1) {
        const testing::Sheet sheet = testing::readFirstSheet(path);
        // The empty first column is left out, so grid column 1 becomes sheet column A, and grid
        // row 2, counted from 0, becomes sheet row 3.
        QCOMPARE(sheet.cells.value(QStringLiteral("A1")), QStringLiteral("Item"));
        QCOMPARE(sheet.cells.value(QStringLiteral("A3")), QStringLiteral("Sheet, double"));
        QCOMPARE(sheet.cells.value(QStringLiteral("B3")), QStringLiteral("2"));
    } else if (option == 2) {
        // The file starts with the UTF-8 byte order mark, ends each line with CR LF and quotes
        // only the cell that holds a comma. The literal is split after the mark because a hex
        // escape runs on through any hex digits that follow it.
        QCOMPARE(contents(path), QByteArray("\xEF\xBB\xBF" "Item,Qty\r\nTowel,3\r\n\"Sheet, double\",2\r\n"));
    } else {
        // With tabs as separators the comma is ordinary text, so the same cell stays unquoted.
        QCOMPARE(contents(path), QByteArray("\xEF\xBB\xBF" "Item\tQty\r\nTowel\t3\r\nSheet, double\t2\r\n"));
    }
    QCOMPARE(sandbox.sound.played, QStringList{ui::actionSoundPath(ui::ActionSound::Save)});
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    // messages() does not count the save dialog, which is why it is empty here although asked
    // holds one entry.
    QVERIFY(sandbox.prompts.messages().isEmpty());
}

// No path is queued, and the sandbox then answers the save dialog as cancelled. Giving up at this
// point differs from the dialog's own cancel button: the save sound has already played and the
// dialog still closes as accepted.
void tst_frmExcelDailog::cancelledSaveDialogWritesNothing()
{
    testing::Sandbox sandbox;
    Fixture f;
    f.choose(2);
    f.save();  // the save dialog is cancelled
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QVERIFY(QDir(excelFolder(sandbox)).entryList(QDir::Files).isEmpty());
    QCOMPARE(sandbox.sound.played, QStringList{ui::actionSoundPath(ui::ActionSound::Save)});
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
}

// The second column is the content expected in the file afterwards: the old bytes after No, the
// complete new list after Yes.
void tst_frmExcelDailog::extendedNameAsksBeforeReplacing_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QByteArray>("left");
    QTest::newRow("keep") << Answer::No << QByteArray("the old list");
    QTest::newRow("replace") << Answer::Yes << QByteArray("\xEF\xBB\xBF" "Item,Qty\r\nTowel,3\r\n\"Sheet, double\",2\r\n");
}

void tst_frmExcelDailog::extendedNameAsksBeforeReplacing()
{
    QFETCH(Answer, answer);
    QFETCH(QByteArray, left);
    testing::Sandbox sandbox;
    Fixture f;
    const QString existing = sandbox.file(QStringLiteral("out/list.csv"));
    writeFile(existing, "the old list");
    // Drops the four characters of ".csv", so the save dialog returns a path at which no file
    // exists.
    sandbox.prompts.texts.enqueue(existing.chopped(4));  // the user typed "list"
    // Paths and button answers wait in separate queues, so this one is kept for the question about
    // replacing.
    sandbox.prompts.answers.enqueue(answer);
    f.choose(2);
    f.save();

    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages()[0].contains(QLatin1String("already exists")));
    // The save dialog was asked first, so the last entry is the question about the existing file.
    QCOMPARE(sandbox.prompts.asked.last().buttons, platform::Prompts::Buttons::YesNo);
    QCOMPARE(contents(existing), left);
}

// The HTML option takes its file name from the preset and asks nothing when no such page exists.
// The finished page is then handed to the shell once, with the verb Open.
void tst_frmExcelDailog::htmlPageGoesToTheHtmlFolderAndOpens()
{
    testing::Sandbox sandbox;
    Fixture f;
    f.choose(4);
    f.save();

    const QString page = htmlFolder(sandbox) + QLatin1Char('/') + kPreset + QStringLiteral(".html");
    const QByteArray html = contents(page);
    QVERIFY(html.startsWith("<HTML>\r\n"));
    QVERIFY(html.contains("Sheet, double"));
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QCOMPARE(sandbox.shell.executed, (QList<QPair<QString, QString>>{{QStringLiteral("Open"), page}}));
    QCOMPARE(sandbox.sound.played, QStringList{ui::actionSoundPath(ui::ActionSound::Save)});
}

void tst_frmExcelDailog::htmlPageAsksBeforeReplacing_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("keep") << Answer::No << false;
    QTest::newRow("replace") << Answer::Yes << true;
}

// The page is put in place beforehand under the exact name the export will use. After No the old
// page stays and is not opened either, since opening it would show yesterday's list as if it were
// new.
void tst_frmExcelDailog::htmlPageAsksBeforeReplacing()
{
    QFETCH(Answer, answer);
    QFETCH(bool, replaced);
    testing::Sandbox sandbox;
    Fixture f;
    const QString page = htmlFolder(sandbox) + QLatin1Char('/') + kPreset + QStringLiteral(".html");
    writeFile(page, "yesterday's page");
    sandbox.prompts.answers.enqueue(answer);
    f.choose(4);
    f.save();

    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages()[0].contains(QLatin1String("already exists")));
    // The old text does not start with <HTML>, so this is true only when the page was really
    // rewritten.
    QCOMPARE(contents(page).startsWith("<HTML>"), replaced);
    QCOMPARE(sandbox.shell.executed.size(), replaced ? 1 : 0);
}

// The name becomes part of a path without a save dialog, so anything that could point to another
// folder is refused, with a slash or a backslash alike, and so is an empty name. Two points are
// refused only when they are the whole name: Linen..2024 is accepted.
void tst_frmExcelDailog::htmlNameRules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::newRow("folder in the name") << QStringLiteral("lists/linen") << true;
    QTest::newRow("windows folder in the name") << QStringLiteral("..\\linen") << true;
    QTest::newRow("parent folder") << QStringLiteral("..") << true;
    QTest::newRow("current folder") << QStringLiteral(".") << true;
    QTest::newRow("no name") << QString() << true;
    QTest::newRow("points inside a name") << QStringLiteral("Linen..2024") << false;
    QTest::newRow("a name in another script") << QStringLiteral("\u5E8A\u5355") << false;
}

void tst_frmExcelDailog::htmlNameRules()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);
    testing::Sandbox sandbox;
    Fixture f;
    // Replaces the preset that the fixture has already set.
    f.dialog.setExport(&f.grid, name);
    f.choose(4);
    f.save();

    // A refused name gives one message and opens nothing; an accepted one opens the page without a
    // message.
    QCOMPARE(sandbox.prompts.messages().size(), refused ? 1 : 0);
    QCOMPARE(sandbox.shell.executed.size(), refused ? 0 : 1);
    const QStringList written = QDir(sandbox.driveC()).entryList(QDir::Files);
    QVERIFY(written.isEmpty());  // nothing lands outside the export folder
    if (!refused)
        QVERIFY(QFileInfo::exists(htmlFolder(sandbox) + QLatin1Char('/') + name + QStringLiteral(".html")));
    // The dialog closes as accepted in both cases, so its result does not tell whether a page was
    // written.
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
}

// A preset with folder parts does not stop the export here, because the user still picks the path.
// The suggestion is dropped and the save dialog starts in the bare folder, with no name or slash
// behind it.
void tst_frmExcelDailog::unsafePresetIsNotOfferedToTheSaveDialog()
{
    testing::Sandbox sandbox;
    Fixture f;
    f.dialog.setExport(&f.grid, QStringLiteral("../../elsewhere"));
    f.choose(2);
    f.save();
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QCOMPARE(sandbox.prompts.asked[0].folder, excelFolder(sandbox));
}

void tst_frmExcelDailog::failedExportSaysSo_data()
{
    QTest::addColumn<int>("option");
    QTest::newRow("workbook") << 1;
    QTest::newRow("comma-separated") << 2;
    QTest::newRow("tab-separated") << 3;
    QTest::newRow("html") << 4;
}

// Each format must report a failed write with exactly one message, open nothing and still close
// the dialog as accepted.
void tst_frmExcelDailog::failedExportSaysSo()
{
    QFETCH(int, option);
    testing::Sandbox sandbox;
    Fixture f;
    // A file where the folder should be: nothing can be written there.
    const QString blocker = sandbox.file(QStringLiteral("blocked"));
    // Stops the three formats that use the save dialog: the queued path lies below this file,
    // where no folder can be made.
    writeFile(blocker, "x");
    // Stops the HTML page, whose folder would have to be created below this file. That option asks
    // for no path, so the text queued next stays unused.
    writeFile(sandbox.driveC() + QStringLiteral("/OVUserfiles/Exported Files"), "x");
    sandbox.prompts.texts.enqueue(blocker + QStringLiteral("/list"));
    f.choose(option);
    f.save();

    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY2(sandbox.prompts.messages()[0].contains(QLatin1String("could not be saved")),
             qPrintable(sandbox.prompts.messages()[0]));
    QVERIFY(sandbox.shell.executed.isEmpty());
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
}

// The same grid is exported by both kinds of dialog. The shared kind writes all three columns; the
// household kind leaves out the first, which holds the selector mark.
void tst_frmExcelDailog::showExportDialogWritesTheListsPage_data()
{
    QTest::addColumn<exporting::ExportDialogKind>("kind");
    QTest::addColumn<QStringList>("written");  // the cells of the page's first data row
    QTest::newRow("shared lists: every column")
        << exporting::ExportDialogKind::Shared << QStringList{"\u00BB", "Towel", "3"};
    QTest::newRow("household lists: no selector column")
        << exporting::ExportDialogKind::Household << QStringList{"Towel", "3"};
}

void tst_frmExcelDailog::showExportDialogWritesTheListsPage()
{
    QFETCH(exporting::ExportDialogKind, kind);
    QFETCH(QStringList, written);
    testing::Sandbox sandbox;
    // A list whose first column is the household lists' record selector.
    ui::FlexGrid grid;
    grid.setRows(3);
    grid.setCols(3);
    const QStringList rows[] = {{"", "Item", "Qty"}, {"\u00BB", "Towel", "3"}, {"", "Sheet", "2"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            grid.setTextMatrix(r, c, rows[r][c]);
    QWidget caller;

    bool found = false;
    // ShowExportDialog returns only after its dialog has closed, so the clicks are scheduled
    // beforehand and run inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<exporting::frmExcelDailog *>(modal);
        // The result is kept in a variable and verified after the call, because a QVERIFY in here
        // would leave only the lambda.
        found = dialog && dialog->exportGrid() == &grid && dialog->presetFileName() == kPreset;
        if (!dialog) {
            // Closes any other modal window, which would otherwise keep the call below from
            // returning and hang the test.
            if (modal)
                modal->close();
            return;
        }
        testing::control<QRadioButton>(dialog, QStringLiteral("SSOption4"))->setChecked(true);
        testing::control<QPushButton>(dialog, QStringLiteral("SSCommand1"))->click();
    });
    exporting::ShowExportDialog(&grid, kPreset, &caller, kind);
    QVERIFY(found);

    const QString page = htmlFolder(sandbox) + QLatin1Char('/') + kPreset + QStringLiteral(".html");
    // Latin-1 turns each byte into one character, so the selector mark matches only if the page
    // holds it as the single byte BB. As UTF-8 it would read back as two characters.
    const QString html = QString::fromLatin1(contents(page));
    // The lazy match ends at the nearest </TR>, and the option lets the dot cross line breaks, so
    // each match covers one row.
    static const QRegularExpression row(QStringLiteral("<TR>\r\n(.*?)</TR>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    // Skips the tags directly behind <TD> and captures the text up to the next tag.
    static const QRegularExpression cell(QStringLiteral("<TD[^>]*>(?:<[^>]*>)*([^<]*)"));
    QStringList rowsWritten;
    for (auto it = row.globalMatch(html); it.hasNext();)
        rowsWritten << it.next().captured(1);
    // The header and two data rows. The check also protects at(1) below, which needs a second row.
    QCOMPARE(rowsWritten.size(), 3);
    QStringList cells;
    for (auto it = cell.globalMatch(rowsWritten.at(1)); it.hasNext();)
        cells << it.next().captured(1);
    QCOMPARE(cells, written);
    QCOMPARE(sandbox.shell.executed, (QList<QPair<QString, QString>>{{QStringLiteral("Open"), page}}));
}

void tst_frmExcelDailog::householdHelpShowsAndHidesTheExplanation()
{
    testing::Sandbox sandbox;
    QWidget caller;
    exporting::frmExcelDailog dialog(&caller, exporting::ExportDialogKind::Household);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Save As"));
    QVERIFY(testing::control<QLabel>(&dialog, "Label2"));
    QCOMPARE(testing::control<QLabel>(&dialog, "Label2")->text(),
             QStringLiteral("You may Filter,Sort,Move, & Resize columns in grid as you like. Program will generate "
                            "exported file of the selected data in your chosen file format. "));
    // A child of a hidden window is never visible, so without this the next check would pass
    // whatever state the label is in.
    dialog.show();
    QVERIFY(!testing::control<QLabel>(&dialog, "Label2")->isVisible());
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(testing::control<QPushButton>(&dialog, "CmdHelp"), &enter);
    QVERIFY(testing::control<QPushButton>(&dialog, "CmdHelp")->toolTip().isEmpty());  // no tip of its own
    testing::control<QPushButton>(&dialog, "CmdHelp")->click();
    QVERIFY(testing::control<QLabel>(&dialog, "Label2")->isVisible());
    testing::control<QPushButton>(&dialog, "CmdHelp")->click();
    QVERIFY(!testing::control<QLabel>(&dialog, "Label2")->isVisible());
    // The shared dialog has no such explanation.
    exporting::frmExcelDailog shared;
    // The lookup gives null for a name the dialog does not have, which is how the missing label is
    // recognised.
    QVERIFY(!testing::control<QLabel>(&shared, "Label2"));
}

void tst_frmExcelDailog::escapeClosesWithoutExportOrSound_data()
{
    QTest::addColumn<exporting::ExportDialogKind>("kind");
    QTest::newRow("shared") << exporting::ExportDialogKind::Shared;
    QTest::newRow("household") << exporting::ExportDialogKind::Household;
}

// Escape ends both kinds of dialog as rejected like the cancel button does, but silently.
void tst_frmExcelDailog::escapeClosesWithoutExportOrSound()
{
    QFETCH(exporting::ExportDialogKind, kind);
    testing::Sandbox sandbox;
    Fixture f;
    exporting::frmExcelDailog dialog(nullptr, kind);
    dialog.setExport(&f.grid, kPreset);
    // HTML is the format that writes without asking for a path, so an export started by mistake
    // would leave its folder behind for the last check.
    testing::control<QRadioButton>(&dialog, QStringLiteral("SSOption4"))->setChecked(true);
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(sandbox.sound.played.isEmpty());
    QVERIFY(!QFileInfo::exists(htmlFolder(sandbox)));
}

void tst_frmExcelDailog::householdDialogOpensCentredOnItsCaller()
{
    testing::Sandbox sandbox;
    QWidget caller;
    caller.setGeometry(40, 60, 900, 700);
    caller.show();
    exporting::frmExcelDailog dialog(&caller, exporting::ExportDialogKind::Household);
    dialog.show();
    // The caller is measured with its window frame. QRect rounds centres down to whole pixels, so
    // a small offset is allowed: 1 across and 1 down passes, 2 across and 1 down does not.
    const QPoint offset = dialog.geometry().center() - caller.frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
}

// Widgets need a QApplication, which this macro creates. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_frmExcelDailog)
#include "tst_frmExcelDailog.moc"
