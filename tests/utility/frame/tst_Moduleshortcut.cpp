/*
 * Checks the making of desktop and menu launchers from Windows-style shortcut requests. The first
 * tests take the helpers one at a time: group name rules, unquoting, special places, launcher file
 * names and Exec quoting. The later ones call CreateShortcut as a whole and look at the files it
 * leaves and the messages it shows. Those build a testing::Sandbox for the drive and prompts and a
 * SandboxHome for the launchers, both before the call, since the paths are looked up while it
 * runs.
 */
#include "testutils.h"
#include "utility/frame/Moduleshortcut.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace utility;
using Icon = platform::Prompts::Icon;

namespace {

// The desktop and the applications menu lie under the home folder: each test gives
// them a home of its own, so that nothing lands on the real desktop.
class SandboxHome {
public:
    // The old HOME is saved in the initializer list, before the body replaces it. Paths asked for
    // from here on resolve against the temporary folder, so this object must exist before
    // desktop() or menu() is used.
    SandboxHome()
        : m_oldHome(qgetenv("HOME"))
    {
        qputenv("HOME", m_home.path().toUtf8());
    }
    // The body runs before the members are destroyed, so HOME points back to the old folder by the
    // time the temporary one is deleted.
    ~SandboxHome() { qputenv("HOME", m_oldHome); }

    QString path() const { return m_home.path(); }
    QString desktop() const { return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); }
    QString menu() const { return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation); }

    // Searches the whole home, so a launcher written to a wrong folder shows up too. Hidden lets
    // the search enter folders such as .local, where the applications menu usually lies. The order
    // of the result is not fixed; callers compare the full list just for none or one entry.
    QStringList launchers() const
    {
        QStringList found;
        QDirIterator it(m_home.path(), {QStringLiteral("*.desktop")}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(m_home.path()).relativeFilePath(it.next());
        return found;
    }

private:
    QByteArray m_oldHome;
    QTemporaryDir m_home;
};

// An unreadable or missing file gives an empty string, so a comparison with the expected launcher
// text fails instead of stopping the run.
QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Creates the parent folders too and returns the path, so that a call can stand directly as an
// argument. The execute bit and the script line set a program apart from a document.
QString makeFile(const QString &path, bool executable)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(executable ? "#!/bin/sh\n" : "notes\n");
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    return path;
}

}  // namespace

class tst_Moduleshortcut : public QObject {
    Q_OBJECT

private slots:
    void groupNames_data();
    void groupNames();
    void unquoteText_data();
    void unquoteText();
    void existingPlaces_data();
    void existingPlaces();
    void launcherFileName_data();
    void launcherFileName();
    void execArgument_data();
    void execArgument();
    void documentLauncherText();
    void programLauncherText();
    void desktopShortcutForADocument();
    void menuShortcutsForAProgram();
    void windowsStyleTargetIsFoundHere();
    void refusedShortcuts_data();
    void refusedShortcuts();
    void groupFolderBlockedByAFile();
};

void tst_Moduleshortcut::groupNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shell");
    QTest::addColumn<bool>("programManager");

    QTest::newRow("plain") << "Olvane Suite" << true << true;
    // An empty name passes both rules; what CreateShortcut does with an empty group is checked in
    // refusedShortcuts.
    QTest::newRow("empty") << "" << true << true;
    QTest::newRow("colon") << "a:b" << false << true;
    QTest::newRow("comma") << "a,b" << true << false;
    QTest::newRow("double quote") << "Say \"Hi\"" << false << false;
    // The two rules refuse different characters, and neither contains the other: a/b fails the
    // shell rule alone, a[b the program manager rule alone, and the double quote above fails both.
    for (const char *c : {"\\", "/", "*", "?", "<", ">", "|"})
        QTest::addRow("shell refuses %s", c) << QStringLiteral("a%1b").arg(QLatin1String(c)) << false << true;
    for (const char *c : {"]", "[", ")", "("})
        QTest::addRow("program manager refuses %s", c) << QStringLiteral("a%1b").arg(QLatin1String(c)) << true << false;
    // The lengths sit on both sides of each limit: 30 is the longest name the program manager rule
    // takes, 259 the longest for the shell rule.
    QTest::newRow("30 characters") << QString(30, QLatin1Char('x')) << true << true;
    QTest::newRow("31 characters") << QString(31, QLatin1Char('x')) << true << false;
    QTest::newRow("259 characters") << QString(259, QLatin1Char('x')) << true << false;
    QTest::newRow("260 characters") << QString(260, QLatin1Char('x')) << false << false;
}

void tst_Moduleshortcut::groupNames()
{
    QFETCH(QString, name);
    QFETCH(bool, shell);
    QFETCH(bool, programManager);
    QCOMPARE(IsValidShellGroupName(name), shell);
    QCOMPARE(IsValidProgramManagerGroupName(name), programManager);
}

void tst_Moduleshortcut::unquoteText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unquoted");
    QTest::newRow("quoted") << "\"Notes\"" << "Notes";
    // A lone quote is both the first and the last character. It must not count as a pair, so
    // stripping needs at least two characters.
    QTest::newRow("one quote alone") << "\"" << "\"";
    QTest::newRow("blanks around") << "  \"a b\"  " << "a b";
    QTest::newRow("opening quote only") << "\"a" << "\"a";
    QTest::newRow("empty quotes") << "\"\"" << "";
    // One outer pair is removed and no more: "a"b" becomes a"b.
    QTest::newRow("inner quote kept") << "\"a\"b\"" << "a\"b";
    QTest::newRow("plain") << " plain " << "plain";
}

void tst_Moduleshortcut::unquoteText()
{
    QFETCH(QString, text);
    QFETCH(QString, unquoted);
    QCOMPARE(UnquoteText(text), unquoted);
}

void tst_Moduleshortcut::existingPlaces_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("desktop");
    QTest::newRow("parent") << ".." << true << false;
    QTest::newRow("desktop") << "..\\..\\Desktop" << true << true;
    QTest::newRow("desktop lower case with blanks") << "  ..\\..\\desktop " << true << true;
    // The parent is matched exactly, while the desktop is matched after trimming and without
    // regard to case. The same blanks that the desktop spelling may carry make this an ordinary
    // group name.
    QTest::newRow("parent with blanks") << " .. " << false << false;
    QTest::newRow("forward slashes") << "../../Desktop" << false << false;
    QTest::newRow("below the desktop") << "..\\..\\Desktop\\x" << false << false;
    QTest::newRow("group") << "Olvane" << false << false;
}

void tst_Moduleshortcut::existingPlaces()
{
    QFETCH(QString, group);
    QFETCH(bool, existing);
    QFETCH(bool, desktop);
    QCOMPARE(IsExistingPlace(group), existing);
    QCOMPARE(IsDesktopGroup(group), desktop);
}

void tst_Moduleshortcut::launcherFileName_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("fileName");  // "" when refused
    QTest::newRow("document name") << "Letter \"to Ann\".rtf" << "Letter \"to Ann\".rtf.desktop";
    QTest::newRow("one quote") << "\"" << "\".desktop";
    // With the ending added, ".." becomes "...desktop", an ordinary file name that leads to no
    // other folder.
    QTest::newRow("dots stay a name") << ".." << "...desktop";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("climbs out") << "../evil" << "";
    QTest::newRow("backslash") << "a\\b" << "";
    QTest::newRow("line break") << "two\nlines" << "";
}

void tst_Moduleshortcut::launcherFileName()
{
    QFETCH(QString, caption);
    QFETCH(QString, fileName);
    // A refusal carries no value and is read here as "". An accepted name ends in .desktop and so
    // cannot be mistaken for one.
    QCOMPARE(LauncherFileName(caption).value_or(QString()), fileName);
}

void tst_Moduleshortcut::execArgument_data()
{
    // As the launcher's Exec line holds them, before the file's own escaping.
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain path") << "/usr/bin/kelvey" << "/usr/bin/kelvey";
    QTest::newRow("space") << "My Notes" << "\"My Notes\"";
    QTest::newRow("double quotes") << "say \"hi\"" << "\"say \\\"hi\\\"\"";
    QTest::newRow("dollar") << "$HOME" << "\"\\$HOME\"";
    QTest::newRow("backslash") << "a\\b" << "\"a\\\\b\"";
    QTest::newRow("backtick") << "`id`" << "\"\\`id\\`\"";
    // A percent sign starts a field code in an Exec line, so it is doubled to stand for itself.
    // That alone does not call for quotes, as the next row shows by adding a space.
    QTest::newRow("percent") << "50%" << "50%%";
    QTest::newRow("percent and space") << "a%f b" << "\"a%%f b\"";
    // Without the quotes an empty argument would vanish from the command line.
    QTest::newRow("empty") << "" << "\"\"";
    QTest::newRow("tilde") << "~/x" << "\"~/x\"";
    QTest::newRow("apostrophe") << "it's" << "\"it's\"";
    // These characters need the surrounding quotes but no backslash. Inside quotes the backslash
    // goes before a double quote, dollar, backtick or backslash.
    QTest::newRow("shell characters") << "a;b|c&d" << "\"a;b|c&d\"";
    QTest::newRow("line break") << "a\nb" << "\"a\nb\"";
}

void tst_Moduleshortcut::execArgument()
{
    QFETCH(QString, argument);
    QFETCH(QString, exec);
    QCOMPARE(ExecArgument(argument), exec);
}

void tst_Moduleshortcut::documentLauncherText()
{
    // The last argument must be dropped, since a document takes no parameters.
    const DesktopEntry entry =
        LauncherFor("Say \"Hi\" 100%.txt", "/home/ann/My Documents/Say \"Hi\" 100%.txt", false, "ignored");
    // The Exec value is escaped twice: "Hi" becomes \"Hi\" as an argument, then \\"Hi\\" as a
    // string in the file. The percent is doubled in Exec but stays single in Name, which has no
    // field codes.
    QCOMPARE(DesktopEntryText(entry),
             QStringLiteral("[Desktop Entry]\n"
                            "Type=Application\n"
                            "Name=Say \"Hi\" 100%.txt\n"
                            "Exec=xdg-open \"/home/ann/My Documents/Say \\\\\"Hi\\\\\" 100%%.txt\"\n"
                            "Icon=text-x-generic\n"
                            "Terminal=false\n"));
}

void tst_Moduleshortcut::programLauncherText()
{
    const DesktopEntry entry =
        LauncherFor("Kelvey", "/opt/Olvane Suite/Kelvey", true, "\"C:\\My Files\" -x  $HOME\tlast");
    // The parameters are split at runs of blanks and tabs, and a quoted part stays whole without
    // its quotes. $HOME remains plain text, with no value put in.
    QCOMPARE(entry.command, (QStringList{"/opt/Olvane Suite/Kelvey", "C:\\My Files", "-x", "$HOME", "last"}));
    // The single backslash in C:\My Files becomes two through argument quoting and four through
    // the file's own escaping. Likewise $HOME becomes \$HOME and then \\$HOME.
    QCOMPARE(DesktopEntryText(entry),
             QStringLiteral("[Desktop Entry]\n"
                            "Type=Application\n"
                            "Name=Kelvey\n"
                            "Exec=\"/opt/Olvane Suite/Kelvey\" \"C:\\\\\\\\My Files\" -x \"\\\\$HOME\" last\n"
                            "Icon=application-x-executable\n"
                            "Terminal=false\n"));
}

void tst_Moduleshortcut::desktopShortcutForADocument()
{
    testing::Sandbox sandbox;
    SandboxHome home;
    // Stops the test before anything is written if the desktop does not resolve to a place inside
    // the temporary home.
    QVERIFY(home.desktop().startsWith(home.path()));
    const QString document = makeFile(sandbox.driveC() + "/OVUserFiles/My Notes/Letter \"to Ann\".txt", false);

    CreateShortcut(" ..\\..\\desktop ", "Letter \"to Ann\".txt", document, "");

    QCOMPARE(sandbox.prompts.messages(), QStringList());
    const QString launcher = home.desktop() + "/Letter \"to Ann\".txt.desktop";
    QCOMPARE(home.launchers(), QStringList{QDir(home.path()).relativeFilePath(launcher)});
    // The sandbox path is known only at run time, so the expected Exec text is derived from it:
    // each double quote gains the two backslashes that both escaping steps leave.
    QString quotedPath = document;
    quotedPath.replace("\"", "\\\\\"");
    QCOMPARE(readAll(launcher), QStringLiteral("[Desktop Entry]\n"
                                               "Type=Application\n"
                                               "Name=Letter \"to Ann\".txt\n"
                                               "Exec=xdg-open \"%1\"\n"
                                               "Icon=text-x-generic\n"
                                               "Terminal=false\n")
                                    .arg(quotedPath));
    // The execute bit belongs to the launcher itself; the document was created without one.
    QVERIFY(QFileInfo(launcher).isExecutable());
    // The desktop is a place that exists: no group folder is made for it.
    QVERIFY(!QFileInfo::exists(home.menu()) || QDir(home.menu()).isEmpty());
}

void tst_Moduleshortcut::menuShortcutsForAProgram()
{
    testing::Sandbox sandbox;
    SandboxHome home;
    // The menu folder can also be set by XDG_DATA_HOME, which takes precedence over HOME, so its
    // place is checked before any launcher is made.
    QVERIFY(home.menu().startsWith(home.path()));
    const QString program = makeFile(sandbox.driveC() + "/Olvane Suite/Kelvey", true);

    // The quotes around the caption are removed for both the Name entry and the file name, and the
    // group becomes a folder below the menu. With ".." in the next call the launcher goes into the
    // menu folder itself.
    CreateShortcut("Olvane Suite", "\"Kelvey\"", program, "--folder \"C:\\My Files\"");
    CreateShortcut("..", "Kelvey at the top", program, "");

    QCOMPARE(sandbox.prompts.messages(), QStringList());
    const QString inGroup = home.menu() + "/Olvane Suite/Kelvey.desktop";
    QVERIFY(QFileInfo(inGroup).isExecutable());
    QCOMPARE(readAll(inGroup), QStringLiteral("[Desktop Entry]\n"
                                              "Type=Application\n"
                                              "Name=Kelvey\n"
                                              "Exec=\"%1\" --folder \"C:\\\\\\\\My Files\"\n"
                                              "Icon=application-x-executable\n"
                                              "Terminal=false\n")
                                   .arg(program));
    const QString atTop = home.menu() + "/Kelvey at the top.desktop";
    // The line breaks on both sides pin the whole line: with no parameters, nothing may follow the
    // program's closing quote.
    QVERIFY(readAll(atTop).contains(QStringLiteral("\nExec=\"%1\"\n").arg(program)));
    QCOMPARE(home.launchers().size(), 2);
}

void tst_Moduleshortcut::windowsStyleTargetIsFoundHere()
{
    testing::Sandbox sandbox;
    SandboxHome home;
    const QString document = makeFile(sandbox.driveC() + "/OVUserFiles/notes.txt", false);

    // The target comes quoted and with a drive letter. The launcher has to hold the matching path
    // under the sandbox's drive folder, not the Windows spelling.
    CreateShortcut("..\\..\\Desktop", "notes.txt", "\"C:\\OVUserFiles\\notes.txt\"", "");

    QVERIFY(readAll(home.desktop() + "/notes.txt.desktop").contains("\nExec=xdg-open " + document + "\n"));
}

void tst_Moduleshortcut::refusedShortcuts_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("message");  // "" for none
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");

    const QString invalid = "Error: Could not validate the Program Group name!";
    const QString noGroup = "Create Start Menu Group Failed!";
    const QString noShortcut = "Create Shortcut Failed!";
    QTest::newRow("colon in group") << "a:b" << "x" << invalid << "Error" << int(Icon::Question);
    QTest::newRow("quote in group") << "Say \"Hi\"" << "x" << invalid << "Error" << int(Icon::Question);
    // The desktop's own spelling holds backslashes and is accepted as a place. This path of the
    // same form is not, so it falls under the name rule, which refuses a backslash.
    QTest::newRow("separator in group") << "..\\..\\Windows" << "x" << invalid << "Error" << int(Icon::Question);
    QTest::newRow("260 characters") << QString(260, QLatin1Char('g')) << "x" << invalid << "Error"
                                    << int(Icon::Question);
    // The empty group ends quietly, with neither a launcher nor a message.
    QTest::newRow("empty group") << "" << "x" << "" << "" << int(Icon::None);
    // A single dot and a tab are not reported as invalid names. They fail at the next step, making
    // the group folder, and so bring the other message.
    QTest::newRow("group of one dot") << "." << "x" << noGroup << "Ouch!" << int(Icon::Exclamation);
    QTest::newRow("control character in group") << "a\tb" << "x" << noGroup << "Ouch!" << int(Icon::Exclamation);
    QTest::newRow("caption climbs out") << "..\\..\\Desktop" << "../../evil" << noShortcut << "Ouch!"
                                        << int(Icon::Exclamation);
    QTest::newRow("caption with backslash") << ".." << "..\\evil" << noShortcut << "Ouch!" << int(Icon::Exclamation);
    // The two quotes are stripped first, which leaves an empty caption, and that gives no launcher
    // file name.
    QTest::newRow("empty caption") << "..\\..\\Desktop" << "\"\"" << noShortcut << "Ouch!" << int(Icon::Exclamation);
}

void tst_Moduleshortcut::refusedShortcuts()
{
    QFETCH(QString, group);
    QFETCH(QString, caption);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(int, icon);
    testing::Sandbox sandbox;
    SandboxHome home;
    const QString document = makeFile(sandbox.driveC() + "/notes.txt", false);

    CreateShortcut(group, caption, document, "");

    QCOMPARE(home.launchers(), QStringList());
    // From the desktop folder, ../../evil would land beside the temporary home, where launchers()
    // does not look, so that spot is checked separately.
    QVERIFY(!QFileInfo::exists(QFileInfo(home.path()).dir().filePath("evil.desktop")));
    if (message.isEmpty()) {
        QCOMPARE(sandbox.prompts.asked.size(), 0);
        return;
    }
    // Comparing the full list proves there was exactly one prompt, which makes asked[0] below the
    // one meant.
    QCOMPARE(sandbox.prompts.messages(), QStringList{message});
    QCOMPARE(sandbox.prompts.asked[0].title, title);
    QCOMPARE(int(sandbox.prompts.asked[0].icon), icon);
    QCOMPARE(sandbox.prompts.asked[0].buttons, platform::Prompts::Buttons::OK);
}

void tst_Moduleshortcut::groupFolderBlockedByAFile()
{
    testing::Sandbox sandbox;
    SandboxHome home;
    // A plain file takes the name the group folder needs, so a valid group name still fails when
    // the folder is made. makeFile creates the menu folder around it.
    makeFile(home.menu() + "/Olvane", false);

    CreateShortcut("Olvane", "notes", makeFile(sandbox.driveC() + "/notes.txt", false), "");

    QCOMPARE(sandbox.prompts.messages(), QStringList{"Create Start Menu Group Failed!"});
    // After the failure no launcher may turn up elsewhere, for instance directly in the menu.
    QCOMPARE(home.launchers(), QStringList());
}

QTEST_MAIN(tst_Moduleshortcut)
#include "tst_Moduleshortcut.moc"
