/*
 * Runs the picture module's user-folder, sync-program offer, notice window, help and
 * special-folder code against a sandbox instead of the real machine. Each test builds its own
 * testing::Sandbox first, because the module finds its paths, prompts, shell and process through
 * platform::services(). The test then sets what the shell and the prompts will answer, makes one
 * call or clicks one button, and reads back what the sandbox recorded: questions asked, programs
 * started, documents opened and exit codes. Nothing carries over between tests except through
 * those services, so a sandbox has to exist before any module call or notice window.
 */
#include "common/picturemodule/FrmReportMsg.h"
#include "common/picturemodule/pictureModule.h"
#include "testutils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Asks the path service in force at the time of the call, so the result belongs to the current
// sandbox and must not be kept for another one.
QStringList nativeUserFolders()
{
    // The order of UserFolders() is kept, as the tests rely on which folder comes first and last.
    QStringList out;
    for (const QString &folder : picturemodule::UserFolders())
        out << platform::services().paths().nativePath(folder);
    return out;
}

// Puts the programs in a folder of the test's own, with or without the synchronisation
// program.
QString useProgramsFolder(const testing::Sandbox &sandbox, bool withSyncProgram)
{
    const QString programs = sandbox.programFolder() + QStringLiteral("/bin");
    QDir().mkpath(programs);
    if (withSyncProgram) {
        QFile program(programs + QStringLiteral("/Olvane Tether"));
        program.open(QIODevice::WriteOnly);
        program.write("#!/bin/sh\n");
        program.close();
        // The execute bits are added to the permissions the file already has, so it stays readable
        // and writable while also counting as a program that can be run.
        program.setPermissions(program.permissions() | QFile::ExeOwner | QFile::ExeUser);
    }
    // Replaces the path service, so this must come after the Sandbox is built. Program folder and
    // drive C remain the sandbox's; the programs folder and the UserFiles folder move below bin.
    platform::services().setPaths(std::make_unique<platform::Paths>(sandbox.programFolder(), sandbox.driveC(),
                                                                    programs, programs + QStringLiteral("/UserFiles")));
    // The path comes back whether or not the file was made, so a caller without the program can
    // still name it.
    return programs + QStringLiteral("/Olvane Tether");
}

}  // namespace

// Qt Test runs each private slot as a test, in the order declared here. A slot whose name ends in
// _data fills the table for the slot of the same name without that ending, which then runs once
// for each row.
class tst_pictureModule : public QObject {
    Q_OBJECT

private slots:
    void createUserFoldersMakesTheTree();
    void createUserFoldersCreatesNothingWhenAllArePresent();
    void createUserFoldersStopsAtAFolderItCannotMake();
    void offerWithoutTheProgramShowsTheNotice();
    void offerWithTheProgram_data();
    void offerWithTheProgram();
    void noticeTabsShowTheAnswersOnReportOnly();
    void noticeYes_data();
    void noticeYes();
    void noticeWebButtonsStartTheBrowser();
    void noticeDownloadButtonOpensTheProductsPage();
    void noticeTexts();
    void helpOpensItsHtmlPages_data();
    void helpOpensItsHtmlPages();
    void specialFolders();
};

void tst_pictureModule::createUserFoldersMakesTheTree()
{
    testing::Sandbox sandbox;
    // The drive starts without the tree, so every folder found later was made by the call under
    // test.
    QVERIFY(!QFileInfo::exists(sandbox.driveC() + QStringLiteral("/OVUserFiles")));
    QVERIFY(picturemodule::CreateUserFolders());
    const QStringList folders = nativeUserFolders();
    // The root, 8 folders directly in it and 6 in Exported Files, itself one of the 8: 1 + 8 + 6 =
    // 15. A folder added to the module's list changes this count and one of the two counts below.
    QCOMPARE(folders.size(), 15);
    QCOMPARE(folders.first(), sandbox.driveC() + QStringLiteral("/OVUserFiles"));
    QCOMPARE(folders.last(), sandbox.driveC() + QStringLiteral("/OVUserFiles/Exported Files/Money"));
    for (const QString &folder : folders)
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
    QCOMPARE(QDir(folders.first()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 8);
    QCOMPARE(QDir(folders.first() + QStringLiteral("/Exported Files")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 6);
}

// A second call has to succeed on a complete tree and leave the user's files where they are.
void tst_pictureModule::createUserFoldersCreatesNothingWhenAllArePresent()
{
    testing::Sandbox sandbox;
    QVERIFY(picturemodule::CreateUserFolders());
    // A file inside one of the folders would be lost if that folder were removed and made again.
    const QString marker = sandbox.driveC() + QStringLiteral("/OVUserFiles/Photos/mine.jpg");
    QFile file(marker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    QVERIFY(picturemodule::CreateUserFolders());
    QVERIFY(QFileInfo::exists(marker));
    // A folder of another letter case counts as there.
    QVERIFY(QDir(sandbox.driveC() + QStringLiteral("/OVUserFiles/Exported Files")).rename(QStringLiteral("Html"), QStringLiteral("HTML")));
    QVERIFY(picturemodule::CreateUserFolders());
    // On a file system that tells letter case apart, a search by exact name would miss HTML and
    // make a second folder beside it.
    QVERIFY(!QFileInfo::exists(sandbox.driveC() + QStringLiteral("/OVUserFiles/Exported Files/Html")));
}

// A plain file with the name of a wanted folder makes that one folder impossible to create,
// wherever the test runs and whatever rights it has.
void tst_pictureModule::createUserFoldersStopsAtAFolderItCannotMake()
{
    testing::Sandbox sandbox;
    QVERIFY(QDir().mkpath(sandbox.driveC() + QStringLiteral("/OVUserFiles")));
    QFile blocker(sandbox.driveC() + QStringLiteral("/OVUserFiles/Letters"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!picturemodule::CreateUserFolders());
    // The folders before it were made, those after it were not tried.
    QVERIFY(QFileInfo(sandbox.driveC() + QStringLiteral("/OVUserFiles/Notes Diary")).isDir());
    // Depends on the list's order: Notes Diary comes before Letters and Music after it. Reordering
    // the list means choosing other folders here.
    QVERIFY(!QFileInfo::exists(sandbox.driveC() + QStringLiteral("/OVUserFiles/Music")));
}

// With no program to start, the offer only calls the function it was given, once. It asks nothing,
// starts nothing and does not end the process.
void tst_pictureModule::offerWithoutTheProgramShowsTheNotice()
{
    testing::Sandbox sandbox;
    useProgramsFolder(sandbox, false);
    int notices = 0;
    picturemodule::OfferSyncProgram([&] { ++notices; });
    QCOMPARE(notices, 1);
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QVERIFY(sandbox.shell.programs.isEmpty());
    QVERIFY(sandbox.process.exits.isEmpty());
}

// The column ends says whether the process should exit, which happens only when the user agrees
// and the start works.
void tst_pictureModule::offerWithTheProgram_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("startWorks");
    QTest::addColumn<bool>("ends");

    QTest::newRow("yes") << true << true << true;
    QTest::newRow("no") << false << true << false;
    QTest::newRow("yes, start fails") << true << false << false;
}

void tst_pictureModule::offerWithTheProgram()
{
    QFETCH(bool, yes);
    QFETCH(bool, startWorks);
    QFETCH(bool, ends);

    testing::Sandbox sandbox;
    const QString program = useProgramsFolder(sandbox, true);
    sandbox.shell.succeed = startWorks;
    // The answer is queued before the call because the question is asked and answered inside it.
    sandbox.prompts.answers.enqueue(yes ? platform::Prompts::Answer::Yes : platform::Prompts::Answer::No);
    int notices = 0;
    picturemodule::OfferSyncProgram([&] { ++notices; });
    QCOMPARE(notices, 0);
    // Compared character for character, so the two spaces after close and the space at the end
    // count.
    QStringList messages{QStringLiteral("Do you wish to close  Olvane Photos and Open Olvane Tether? ")};
    if (yes && !startWorks)
        messages << QStringLiteral("Olvane Tether could not be started.");
    QCOMPARE(sandbox.prompts.messages(), messages);
    QCOMPARE(sandbox.prompts.asked.first().buttons, platform::Prompts::Buttons::YesNo);
    // A start that fails is recorded too, so yes gives one entry whichever way it turns out.
    QCOMPARE(sandbox.shell.programs.size(), yes ? 1 : 0);
    if (yes)
        QCOMPARE(sandbox.shell.programs.first().first, program);
    // Exit code 0, once, when the other program has started; after a failed start this program
    // must go on running.
    QCOMPARE(sandbox.process.exits, ends ? QList<int>{0} : QList<int>{});
}

void tst_pictureModule::noticeTabsShowTheAnswersOnReportOnly()
{
    testing::Sandbox sandbox;
    picturemodule::FrmReportMsg notice;
    // A child widget of a hidden window never reports itself visible, so the notice must be shown
    // before the buttons can be checked.
    notice.show();
    QCOMPARE(testing::control<QTabWidget>(&notice, "Tabs1")->count(), 3);
    QCOMPARE(testing::control<QTabWidget>(&notice, "Tabs1")->tabText(0), QStringLiteral("Report"));
    QCOMPARE(testing::control<QTabWidget>(&notice, "Tabs1")->tabText(1), QStringLiteral("Description"));
    QCOMPARE(testing::control<QTabWidget>(&notice, "Tabs1")->tabText(2), QStringLiteral("Features"));
    QVERIFY(testing::control<QPushButton>(&notice, "CmdYes")->isVisible() && testing::control<QPushButton>(&notice, "CmdNo")->isVisible());
    for (int tab : {1, 2}) {
        testing::control<QTabWidget>(&notice, "Tabs1")->setCurrentIndex(tab);
        QVERIFY(!testing::control<QPushButton>(&notice, "CmdYes")->isVisible() && !testing::control<QPushButton>(&notice, "CmdNo")->isVisible());
    }
    // Going back to the first tab must bring the answers back, not merely hide them once.
    testing::control<QTabWidget>(&notice, "Tabs1")->setCurrentIndex(0);
    QVERIFY(testing::control<QPushButton>(&notice, "CmdYes")->isVisible() && testing::control<QPushButton>(&notice, "CmdNo")->isVisible());
    testing::control<QPushButton>(&notice, "CmdNo")->click();
    QVERIFY(!notice.isVisible());
    // Shown again, since the No button has just closed it and the Close button needs an open
    // notice to act on.
    notice.show();
    testing::control<QPushButton>(&notice, "CmdClose")->click();
    QVERIFY(!notice.isVisible());
    QVERIFY(sandbox.shell.programs.isEmpty());
}

void tst_pictureModule::noticeYes_data()
{
    QTest::addColumn<bool>("startWorks");
    QTest::newRow("started: this program ends") << true;
    QTest::newRow("cannot start: the notice closes") << false;
}

// The notice has already put its question, so Yes starts the program without a prompt, and a
// failed start closes the notice without a message.
void tst_pictureModule::noticeYes()
{
    QFETCH(bool, startWorks);
    testing::Sandbox sandbox;
    sandbox.shell.succeed = startWorks;
    picturemodule::FrmReportMsg notice;
    notice.show();
    testing::control<QPushButton>(&notice, "CmdYes")->click();
    QCOMPARE(sandbox.shell.programs.size(), 1);
    QCOMPARE(sandbox.shell.programs.first().first, QStringLiteral("\\Olvane Tether.exe"));
    QCOMPARE(sandbox.process.exits, startWorks ? QList<int>{0} : QList<int>{});
    if (!startWorks)
        QVERIFY(!notice.isVisible());
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

void tst_pictureModule::noticeWebButtonsStartTheBrowser()
{
    testing::Sandbox sandbox;
    sandbox.shell.succeed = false;  // nothing is reported when the browser is missing
    picturemodule::FrmReportMsg notice;
    const QList<QPushButton *> buttons{testing::control<QPushButton>(&notice, "Cmd2"), testing::control<QPushButton>(&notice, "Cmd3")};
    // Both lists are read with the same index below, so their lengths must agree first.
    QCOMPARE(picturemodule::FrmReportMsg::webSites().size(), buttons.size());
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons.at(i)->text(), picturemodule::FrmReportMsg::webSites().at(i).caption);
        QVERIFY(picturemodule::FrmReportMsg::webSites().at(i).address.startsWith(QLatin1String("https://")));
        buttons.at(i)->click();
    }
    QCOMPARE(sandbox.shell.programs.size(), buttons.size());
    // Checked after all the clicks, so the records must also come in the order of the buttons.
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(sandbox.shell.programs.at(i).first, QStringLiteral("C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE"));
        QCOMPARE(sandbox.shell.programs.at(i).second, QStringList{picturemodule::FrmReportMsg::webSites().at(i).address});
    }
    // The browser is started as a program with the address as its argument, not by handing the
    // address to the shell to open.
    QVERIFY(sandbox.shell.executed.isEmpty());
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QVERIFY(sandbox.process.exits.isEmpty());
}

// The counterpart of the web buttons: a local page is handed to the shell with the verb Open, and
// no program is named.
void tst_pictureModule::noticeDownloadButtonOpensTheProductsPage()
{
    testing::Sandbox sandbox;
    picturemodule::FrmReportMsg notice;
    testing::control<QPushButton>(&notice, "Cmd1")->click();
    QVERIFY(sandbox.shell.programs.isEmpty());
    QCOMPARE(sandbox.shell.executed.size(), 1);
    QCOMPARE(sandbox.shell.executed.first().first, QStringLiteral("Open"));
    const QString page = sandbox.shell.executed.first().second;
    QCOMPARE(page, sandbox.programFolder() + QStringLiteral("/UserFiles/Project Msg/productmsg.htm"));
    // The page has to exist in the sandbox's program folder, so a file missing from it fails here.
    QVERIFY(QFileInfo(page).isFile());
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

// Texts are compared exactly as the window shows them, odd spelling and double spaces included, so
// correcting a label means changing it here too.
void tst_pictureModule::noticeTexts()
{
    testing::Sandbox sandbox;
    picturemodule::FrmReportMsg notice;
    QCOMPARE(testing::control<QLabel>(&notice, "Label1")->text(), QStringLiteral("Olvane Pictures"));
    QCOMPARE(testing::control<QLabel>(&notice, "LblMsg")->text(), QStringLiteral("Reports are available in Olvane Tether Programm."));
    QCOMPARE(testing::control<QLabel>(&notice, "Label3")->text(), QStringLiteral("Do you wish to close  Olvane Pictures & Open Olvane Tether"));
    QCOMPARE(testing::control<QLabel>(&notice, "Label4")->text(), QStringLiteral("Olvane Tether is not installed on your PC.It sold Seperately."));
    QCOMPARE(testing::control<QLabel>(&notice, "Label2")->text(), QStringLiteral("Olvane Tether"));
    QCOMPARE(testing::control<QLabel>(&notice, "Label7")->text(), QStringLiteral("..... More in Help File"));
    const QStringList lines = testing::control<QLabel>(&notice, "Label5")->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 15);
    QCOMPARE(lines.first(), QStringLiteral("1.Import Contacts from other databases to Olvane"));
    // The list counts from zero and the text from one, so the seventh line is at index 6.
    QCOMPARE(lines.at(6), QStringLiteral("7.Export/Import  Outlook Contacts  <--> Olvane Contacts"));
    QCOMPARE(lines.last(), QStringLiteral("15.Report(Include Filtering,Print List save to web,Save to text,Save to adobe pdf file )"));
}

void tst_pictureModule::helpOpensItsHtmlPages_data()
{
    QTest::addColumn<QString>("helpFile");  // after the program folder, as the main frame passes it
    QTest::addColumn<QString>("opened");    // the page handed to the shell; empty: none
    // The help file's name becomes a folder holding index.html, with forward slashes and the help
    // folder in lower case.
    QTest::newRow("shipped help") << "\\UserFiles\\Help\\OlvaneHelp.chm" << "/UserFiles/help/OlvaneHelp/index.html";
    QTest::newRow("missing help") << "\\UserFiles\\Help\\Pictures.chm" << QString();
}

void tst_pictureModule::helpOpensItsHtmlPages()
{
    QFETCH(QString, helpFile);
    QFETCH(QString, opened);
    testing::Sandbox sandbox;
    picturemodule::ShowHtmlHelp(sandbox.programFolder() + helpFile);
    // An empty expectation marks the row whose pages do not exist: the shell gets nothing and the
    // user one message.
    if (opened.isEmpty()) {
        QVERIFY(sandbox.shell.executed.isEmpty());
        QCOMPARE(sandbox.prompts.asked.size(), 1);
        QVERIFY2(sandbox.prompts.asked.first().text.contains(QStringLiteral("could not be opened")),
                 qPrintable(sandbox.prompts.asked.first().text));
        return;
    }
    QCOMPARE(sandbox.shell.executed.size(), 1);
    QCOMPARE(sandbox.shell.executed.first().first, QStringLiteral("Open"));
    QCOMPARE(sandbox.shell.executed.first().second, sandbox.programFolder() + opened);
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

void tst_pictureModule::specialFolders()
{
    testing::Sandbox sandbox;
    const auto desktop = platform::services().paths().specialFolder(0);
    // Only a folder of the kind Real has a path to give; for other kinds an empty string is
    // expected, so the test holds whether or not the machine has a desktop folder.
    QCOMPARE(picturemodule::GetSpecialFolder(0),
             desktop.kind == platform::Paths::SpecialFolder::Real ? desktop.path : QString());
    QVERIFY(!picturemodule::GetSpecialFolder(0).endsWith(QLatin1Char('/')));
    QCOMPARE(picturemodule::GetSpecialFolder(3), QString());     // the Control Panel has no path
    QCOMPARE(picturemodule::GetSpecialFolder(9999), QString());  // unknown
}

QTEST_MAIN(tst_pictureModule)
#include "tst_pictureModule.moc"
