/*
 * Checks how a Windows-style help file name is turned into an HTML page under the program folder,
 * and how that page and the read-me page are handed to the desktop. Each test builds its own
 * testing::Sandbox, makes one call and then reads back what the sandbox recorded: pages given to
 * the shell and messages shown to the user. The sandbox has to exist before the call, and its
 * shell can be told to fail.
 */
#include "testutils.h"
#include "utility/frame/Module1.h"
#include "common/ui/HtmlHelp.h"

#include <QDir>
#include <QFile>

using namespace utility;

class tst_Module1 : public QObject {
    Q_OBJECT

private slots:
    void helpOfTheSameNameOpens_data();
    void helpOfTheSameNameOpens();
    void unopenedHelpIsReported_data();
    void unopenedHelpIsReported();
    void readMe_data();
    void readMe();
};

void tst_Module1::helpOfTheSameNameOpens_data()
{
    QTest::addColumn<QString>("helpFile");  // after the program folder
    QTest::newRow("as the toolbar passes it") << "\\UserFiles\\Help\\OlvaneHelp.chm";
    QTest::newRow("native separators") << "/UserFiles/help/OlvaneHelp.chm";
    QTest::newRow("other letter case") << "\\Userfiles\\HELP\\olvanehelp.CHM";
    // The folder in the request does not count: \elsewhere\OlvaneHelp.chm still has to open the
    // page for OlvaneHelp under UserFiles/help.
    QTest::newRow("another folder") << "\\elsewhere\\OlvaneHelp.chm";
}

void tst_Module1::helpOfTheSameNameOpens()
{
    QFETCH(QString, helpFile);
    testing::Sandbox sandbox;

    ShowHtmlHelp(sandbox.programFolder() + helpFile);

    QCOMPARE(sandbox.prompts.asked.size(), 0);
    QCOMPARE(sandbox.shell.executed.size(), 1);
    QCOMPARE(sandbox.shell.executed[0].first, QStringLiteral("Open"));
    QCOMPARE(sandbox.shell.executed[0].second, sandbox.programFolder() + "/UserFiles/help/OlvaneHelp/index.html");
    QVERIFY(QFile::exists(sandbox.shell.executed[0].second));
}

void tst_Module1::unopenedHelpIsReported_data()
{
    QTest::addColumn<QString>("helpFile");  // after the program folder
    QTest::addColumn<bool>("shellSucceeds");
    QTest::addColumn<QString>("named");     // what the message names
    QTest::newRow("no such help") << "\\UserFiles\\Help\\Other.chm" << true << "/UserFiles/help/Other/index.html";
    // Without its .chm ending this name is "..", which as a folder would lead out of help. The
    // message must therefore name the request as it was passed, not a page.
    QTest::newRow("name climbs out") << "\\UserFiles\\Help\\...chm" << true << "\\UserFiles\\Help\\...chm";
    QTest::newRow("browser cannot start") << "\\UserFiles\\Help\\OlvaneHelp.chm" << false
                                          << "/UserFiles/help/OlvaneHelp/index.html";
}

void tst_Module1::unopenedHelpIsReported()
{
    QFETCH(QString, helpFile);
    QFETCH(bool, shellSucceeds);
    QFETCH(QString, named);
    testing::Sandbox sandbox;
    sandbox.shell.succeed = shellSucceeds;

    ShowHtmlHelp(sandbox.programFolder() + helpFile);

    // In this table shellSucceeds is true just where no page is found, so the shell must not be
    // called there. With a page and a failing shell it is called once, and the message follows.
    QCOMPARE(sandbox.shell.executed.size(), shellSucceeds ? 0 : 1);
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QCOMPARE(sandbox.prompts.asked[0].icon, platform::Prompts::Icon::Exclamation);
    QVERIFY2(sandbox.prompts.asked[0].text.contains(QDir::toNativeSeparators(sandbox.programFolder() + named)),
             qPrintable(sandbox.prompts.asked[0].text));
}

// The read-me page every frame's product-details tool opens; one the desktop does not
// open, or that is missing, is said.
void tst_Module1::readMe_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("shellSucceeds");
    QTest::newRow("opens") << true << true;
    QTest::newRow("browser cannot start") << true << false;
    QTest::newRow("page missing") << false << true;
}

void tst_Module1::readMe()
{
    QFETCH(bool, present);
    QFETCH(bool, shellSucceeds);
    testing::Sandbox sandbox;
    sandbox.shell.succeed = shellSucceeds;
    const QString page = sandbox.programFolder() + "/UserFiles/Misc/Readme/DescIndex.htm";
    QVERIFY(QFile::exists(page));
    if (!present)
        QVERIFY(QFile::remove(page));

    ui::ShowReadMe();

    const bool opened = present && shellSucceeds;
    // A missing page is caught before the shell is asked, while a refusing shell has been asked
    // once; both end in the same message.
    QCOMPARE(sandbox.shell.executed.size(), present ? 1 : 0);
    QCOMPARE(sandbox.prompts.asked.size(), opened ? 0 : 1);
    if (!opened)
        QCOMPARE(sandbox.prompts.messages().first(),
                 QStringLiteral("The page %1 could not be opened.").arg(QDir::toNativeSeparators(page)));
}

QTEST_MAIN(tst_Module1)
#include "tst_Module1.moc"
