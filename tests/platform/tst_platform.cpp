/*
 * Exercises the layer that turns Windows commands, paths, folders and registry keys into those of
 * a Linux desktop. The first tests split command lines and look them up in command maps, both
 * small ones written here and the one shipped in the program folder. The shell tests then start,
 * open, choose and print, mostly through a fake host that records what would run, so that the
 * decision is checked and no program is needed. The rest covers user folders, path mapping,
 * seeding of the program folder and the registry files. Tests that touch files make their own
 * Sandbox or temporary folder first and take their paths from it.
 */
#include "platform/CommandMap.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "testutils.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <array>

using platform::CommandMap;

// The _data slots fill the table of the slot with the same name. Those slots run once per row, and
// each run builds its own sandbox where it needs one, so no row sees the files or recorded starts
// of another.
class tst_platform : public QObject {
    Q_OBJECT

private slots:
    void splitCommandLine_data();
    void splitCommandLine();
    void commandMap_data();
    void commandMap();
    void commandMapPrefersTheRunningDesktop_data();
    void commandMapPrefersTheRunningDesktop();
    void shippedMapCoversEveryCommandTheWindowsStart();
    void shippedMapStartsEachDesktopsOwnSettings_data();
    void shippedMapStartsEachDesktopsOwnSettings();
    void missingProgramIsAFailedStart();
    void programThatEndsAtOnceInFailureIsReported();
    void openerThatFailsAfterTakingItIsReported_data();
    void openerThatFailsAfterTakingItIsReported();
    void openAsksTheDesktopsAssociations_data();
    void openAsksTheDesktopsAssociations();
    void openWithUsesTheDesktopsChooser();
    void printSendsOnlyWhatThePrintSystemPrints_data();
    void printSendsOnlyWhatThePrintSystemPrints();
    void associationsOfDesktopEntries_data();
    void associationsOfDesktopEntries();
    void userFolders_data();
    void userFolders();
    void programFolderLookupIgnoresCase();
    void nativePath_data();
    void nativePath();
    void seedingNeverOverwrites();
    void programFileFindsSuitePrograms();
    void machineRegistryShipsTheSystemInformationPath();
    void userRegistryOverridesMachineValues();
    void specialFolderKinds();
};

void tst_platform::splitCommandLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("args");
    // A comma does not separate arguments, so the DLL and its entry point stay together. The blank
    // in front must not produce an empty first argument, or the program name would be lost.
    QTest::newRow("leading blank") << " rundll32.exe shell32.dll,Control_RunDLL main.cpl @2"
                                   << QStringList{"rundll32.exe", "shell32.dll,Control_RunDLL", "main.cpl", "@2"};
    QTest::newRow("quoted path") << "\"C:\\Program Files\\x.exe\" a  b"
                                 << QStringList{"C:\\Program Files\\x.exe", "a", "b"};
    // Quotes with nothing between them are still an argument, whereas a run of blanks, as in the
    // row above, never makes an empty one.
    QTest::newRow("empty quotes") << "x \"\"" << QStringList{"x", ""};
    // Inside quotes, two quotes stand for one. In the three at the end, the first two give the
    // quote after hi and the third closes the argument.
    QTest::newRow("doubled quote") << "x \"say \"\"hi\"\"\"" << QStringList{"x", "say \"hi\""};
    QTest::newRow("blank only") << "   " << QStringList{};
    // The line is only cut at blanks. A semicolon, a bar and $HOME remain plain text, since no
    // shell reads them.
    QTest::newRow("no shell meaning") << "a;rm -rf $HOME|b" << QStringList{"a;rm", "-rf", "$HOME|b"};
}

void tst_platform::splitCommandLine()
{
    QFETCH(QString, line);
    QFETCH(QStringList, args);
    QCOMPARE(platform::splitCommandLine(line), args);
}

void tst_platform::commandMap_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("program");  // "" when nothing starts
    QTest::addColumn<QStringList>("args");

    // The map lists gnome-calculator, kcalc and xcalc in that order. The first is not installed,
    // so kcalc is taken although xcalc is there too.
    QTest::newRow("first found wins") << "CALC.EXE" << QStringList{"kcalc", "xcalc"} << "/usr/bin/kcalc" << QStringList{};
    QTest::newRow("none installed") << "CALC.EXE" << QStringList{} << "" << QStringList{};
    QTest::newRow("arguments passed on") << "iexplore.exe http://example.org" << QStringList{"firefox"}
                                         << "/usr/bin/firefox" << QStringList{"http://example.org"};
    // Only the file name counts, without its folder and in any case, so this finds the line for
    // control.exe. The first candidate there is not installed, and the second one starts.
    QTest::newRow("windows path by file name") << "\"C:\\WINDOWS\\Control.Exe\"" << QStringList{"systemsettings"}
                                               << "/usr/bin/systemsettings" << QStringList{};
    // The whole text after rundll32.exe is the key, page numbers included. The applet's own
    // arguments are used up by the match; what the program gets are the words written after its
    // name in the map.
    QTest::newRow("applet page") << "rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,0"
                                 << QStringList{"gnome-control-center"} << "/usr/bin/gnome-control-center"
                                 << QStringList{"background"};
    QTest::newRow("applet with leading blank") << " rundll32.exe shell32.dll,Control_RunDLL main.cpl @2"
                                               << QStringList{"gnome-control-center"}
                                               << "/usr/bin/gnome-control-center" << QStringList{"printers"};
    QTest::newRow("applet key ignores case") << "RUNDLL32.EXE Shell32.dll,control_rundll TIMEDATE.CPL"
                                             << QStringList{"gnome-control-center"}
                                             << "/usr/bin/gnome-control-center" << QStringList{"datetime"};
    QTest::newRow("unknown applet") << "rundll32.exe shell32.dll,Control_RunDLL nothing.cpl" << QStringList{"x"} << ""
                                    << QStringList{};
    // A line for the whole command goes before one for the program alone. Its arguments replace
    // those of the command: -r is not passed on, and reboot-tool gets now.
    QTest::newRow("whole command key") << "shutdown.exe -r" << QStringList{"reboot-tool"} << "/usr/bin/reboot-tool"
                                       << QStringList{"now"};
    // No line exists for shutdown.exe -x, so the one for shutdown.exe alone applies, and then the
    // argument is passed on.
    QTest::newRow("bare key passes arguments") << "shutdown.exe -x" << QStringList{"sd"} << "/usr/bin/sd"
                                               << QStringList{"-x"};
    QTest::newRow("unmapped program") << "DIALER.EXE" << QStringList{"anything"} << "" << QStringList{};
}

void tst_platform::commandMap()
{
    QFETCH(QString, command);
    QFETCH(QStringList, installed);
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    // Small map that shows the format: # starts a comment, a bar separates candidates in order of
    // preference, and words after a program name are its arguments. Plain programs stand under
    // [programs] and applets under [rundll32].
    const CommandMap map = CommandMap::parse(QStringLiteral(
        "# comment\n[programs]\ncalc.exe = gnome-calculator | kcalc | xcalc\n"
        "iexplore.exe = firefox | chromium\ncontrol.exe = gnome-control-center | systemsettings\n"
        "shutdown.exe = sd\nshutdown.exe -r = reboot-tool now\n"
        "[rundll32]\nshell32.dll,Control_RunDLL desk.cpl,,0 = gnome-control-center background\n"
        "shell32.dll,Control_RunDLL main.cpl @2 = gnome-control-center printers\n"
        "shell32.dll,Control_RunDLL timedate.cpl = gnome-control-center datetime\n"));
    // Takes the place of the search for installed programs. An empty result means not installed
    // and makes resolve() try the next candidate.
    const auto finder = [&](const QString &p) {
        return installed.contains(p) ? QStringLiteral("/usr/bin/") + p : QString();
    };
    const auto launch = map.resolve(platform::splitCommandLine(command), finder);
    if (program.isEmpty()) {
        QVERIFY(!launch);
        return;
    }
    QVERIFY(launch);
    QCOMPARE(launch->program, program);
    QCOMPARE(launch->arguments, args);
}

void tst_platform::shippedMapCoversEveryCommandTheWindowsStart()
{
    testing::Sandbox sandbox;
    const QString file = sandbox.programFolder() + QStringLiteral("/UserFiles/Misc/commands.ini");
    QVERIFY(QFile::exists(file));
    const CommandMap map = CommandMap::load(file);
    QVERIFY(!map.isEmpty());
    // Every program counts as installed, so a command that fails to resolve has no usable line in
    // the map.
    const auto anything = [](const QString &p) { return QStringLiteral("/usr/bin/") + p; };
    // Every Windows command the control panel names has a line; the dialer, the CD
    // player's siblings and disk copy have no counterpart and are left out on purpose.
    const QStringList commands = {
        "CALC.EXE", "IEXPLORE.EXE", "Outlook.exe", "Explorer.exe", "CDPLAYER.EXE", "MPLAYER2.EXE",
        "C:\\Windows\\Control.Exe", "MSINFO32.EXE", "shutdown.exe -s", "shutdown.exe -r", "shutdown.exe -l",
        "SHFormatDrive /dev/sdb",
        "rundll32.exe shell32.dll,Control_RunDLL appwiz.cpl,,1", " rundll32.exe shell32.dll,Control_RunDLL appwiz.cpl,,2",
        " rundll32.exe shell32.dll,Control_RunDLL appwiz.cpl,,3", "rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,0",
        "rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,1", "rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,2",
        "rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,3", "rundll32.exe shell32.dll,Control_RunDLL intl.cpl,,0",
        "rundll32.exe shell32.dll,Control_RunDLL intl.cpl,,1", "rundll32.exe shell32.dll,Control_RunDLL intl.cpl,,2",
        "rundll32.exe shell32.dll,Control_RunDLL intl.cpl,,3", "rundll32.exe shell32.dll,Control_RunDLL intl.cpl,,4",
        "rundll32.exe shell32.dll,Control_RunDLL joy.cpl", " rundll32.exe shell32.dll,Control_RunDLL main.cpl @0",
        " rundll32.exe shell32.dll,Control_RunDLL main.cpl @1", " rundll32.exe shell32.dll,Control_RunDLL main.cpl @2",
        " rundll32.exe shell32.dll,Control_RunDLL main.cpl @3", "rundll32.exe shell32.dll,Control_RunDLL mlcfg32.cpl",
        "rundll32.exe shell32.dll,Control_RunDLL mmsys.cpl,,0", "rundll32.exe shell32.dll,Control_RunDLL mmsys.cpl,,1",
        "rundll32.exe shell32.dll,Control_RunDLL mmsys.cpl,,2", "rundll32.exe shell32.dll,Control_RunDLL mmsys.cpl,,3",
        "rundll32.exe shell32.dll,Control_RunDLL mmsys.cpl,,4", "rundll32.exe shell32.dll,Control_RunDLL mmsys.cpl @1",
        "rundll32.exe shell32.dll,Control_RunDLL modem.cpl", "rundll32.exe shell32.dll,Control_RunDLL netcpl.cpl",
        "rundll32.exe shell32.dll,Control_RunDLL password.cpl", "rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl,,0",
        "rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl,,1", "rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl,,2",
        "rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl,,3", "rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl @1",
        "rundll32.exe shell32.dll,Control_RunDLL timedate.cpl", "rundll32.exe shell32.dll,Control_RunDLL inetcpl.cpl,,0",
    };
    // A line may hold only the programs of some desktops: it counts when one of them has one.
    const QStringList desktops = {"GNOME", "KDE", "XFCE", "LXQt", "MATE", "X-Cinnamon"};
    // Passes one desktop at a time, because candidates marked for other desktops are left out. The
    // applet commands that start with a blank are split first, as the shell would do.
    const auto resolves = [&](const QString &c) {
        return std::any_of(desktops.cbegin(), desktops.cend(), [&](const QString &d) {
            return map.resolve(platform::splitCommandLine(c), anything, {d}).has_value();
        });
    };
    for (const QString &c : commands)
        QVERIFY2(resolves(c), qPrintable(c));
    // The counter-check: with every program found, these two can fail only because the map has no
    // line for them.
    QVERIFY(!resolves("DIALER.EXE"));
    QVERIFY(!resolves("rundll32.exe diskcopy.dll,DiskCopyRunDll 0,0"));
}

void tst_platform::commandMapPrefersTheRunningDesktop_data()
{
    QTest::addColumn<QStringList>("desktops");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("program");  // "" when nothing starts

    const QStringList all = {"gnome-control-center", "systemsettings", "mate-control-center", "cinnamon-settings",
                             "xfce4-settings-manager"};
    QTest::newRow("GNOME") << QStringList{"GNOME"} << all << "gnome-control-center";
    QTest::newRow("KDE") << QStringList{"KDE"} << all << "systemsettings";
    QTest::newRow("desktop names ignore case") << QStringList{"kde"} << all << "systemsettings";
    QTest::newRow("one of several names") << QStringList{"ubuntu", "GNOME"} << all << "gnome-control-center";
    QTest::newRow("candidate for two desktops") << QStringList{"X-Cinnamon"} << all << "cinnamon-settings";
    // The KDE program is missing, so the candidate without a desktop name is used. The installed
    // GNOME program is passed over even though it is there.
    QTest::newRow("own program missing: any-desktop one")
        << QStringList{"KDE"} << QStringList{"gnome-control-center", "xfce4-settings-manager"}
        << "xfce4-settings-manager";
    // A candidate marked for another desktop is never a last resort: nothing starts at all.
    QTest::newRow("another desktop's program never starts") << QStringList{"KDE"}
                                                            << QStringList{"gnome-control-center"} << "";
    // Without a known desktop only candidates that carry no desktop name are left, which here is
    // xfce4-settings-manager.
    QTest::newRow("no desktop known") << QStringList{} << all << "xfce4-settings-manager";
}

void tst_platform::commandMapPrefersTheRunningDesktop()
{
    QFETCH(QStringList, desktops);
    QFETCH(QStringList, installed);
    QFETCH(QString, program);
    // The any-desktop candidate is written first: the running desktop's own still wins.
    const CommandMap map = CommandMap::parse(QStringLiteral(
        "[programs]\ncontrol.exe = xfce4-settings-manager | GNOME: gnome-control-center | KDE: systemsettings"
        " | MATE, X-Cinnamon: cinnamon-settings\n"));
    const auto finder = [&](const QString &p) {
        return installed.contains(p) ? QStringLiteral("/usr/bin/") + p : QString();
    };
    // The command goes in already split, as a list with one argument. An empty result of resolve()
    // is turned into an empty text, so rows that start nothing go through the same comparison.
    const auto launch = map.resolve({"C:\\Windows\\Control.Exe"}, finder, desktops);
    QCOMPARE(launch ? launch->program : QString(), program.isEmpty() ? QString() : "/usr/bin/" + program);
}

void tst_platform::shippedMapStartsEachDesktopsOwnSettings_data()
{
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("started");  // program and arguments
    const QString control = "C:\\Windows\\Control.Exe";
    const QString display = "rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,0";
    const QString mouse = " rundll32.exe shell32.dll,Control_RunDLL main.cpl @0";
    // Each entry holds the desktop's name, then what has to start for the control panel, the
    // display page and the mouse page. The loop below makes three rows of each, 18 in all.
    const QList<std::array<QString, 4>> desktops = {
        {"GNOME", "gnome-control-center", "gnome-control-center background", "gnome-control-center mouse"},
        {"KDE", "systemsettings", "systemsettings kcm_wallpaper", "systemsettings kcm_mouse"},
        {"XFCE", "xfce4-settings-manager", "xfdesktop-settings", "xfce4-mouse-settings"},
        {"LXQt", "lxqt-config", "pcmanfm-qt --desktop-pref=background", "lxqt-config-input"},
        {"MATE", "mate-control-center", "mate-appearance-properties --show-page=background", "mate-mouse-properties"},
        {"X-Cinnamon", "cinnamon-settings", "cinnamon-settings backgrounds", "cinnamon-settings mouse"},
    };
    for (const auto &[desktop, controlProgram, displayProgram, mouseProgram] : desktops) {
        QTest::addRow("%s control panel", qPrintable(desktop)) << desktop << control << controlProgram;
        QTest::addRow("%s display", qPrintable(desktop)) << desktop << display << displayProgram;
        QTest::addRow("%s mouse", qPrintable(desktop)) << desktop << mouse << mouseProgram;
    }
}

void tst_platform::shippedMapStartsEachDesktopsOwnSettings()
{
    QFETCH(QString, desktop);
    QFETCH(QString, command);
    QFETCH(QString, started);
    testing::Sandbox sandbox;
    const CommandMap map = CommandMap::load(sandbox.programFolder() + QStringLiteral("/UserFiles/Misc/commands.ini"));
    // Every program of every desktop is installed: the desktop's own must win.
    const auto anything = [](const QString &p) { return p; };
    // The finder gives names back unchanged, so the joined program and arguments can be compared
    // with the table without a folder in front. Adding a desktop to the shipped map calls for an
    // entry in the table above.
    const auto launch = map.resolve(platform::splitCommandLine(command), anything, {desktop});
    QVERIFY(launch);
    QCOMPARE((QStringList{launch->program} + launch->arguments).join(' '), started);
}

void tst_platform::missingProgramIsAFailedStart()
{
    testing::Sandbox sandbox;
    // Puts the real shell to work on a fake host that holds the lists of installed programs and
    // running desktops and records each start. Nothing is installed at first, so the three starts
    // that follow must return false and leave no record.
    testing::FakeShellHost &host = testing::installRealShell();
    auto &shell = platform::services().shell();
    QVERIFY(!shell.startCommandLine("rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,0"));
    QVERIFY(!shell.startCommandLine("\"C:\\Windows\\Control.Exe\""));
    QVERIFY(!shell.startProgram("nosuchprogram", {}));
    QVERIFY(host.started.isEmpty());

    // The shell in use is not made anew. That the same command now succeeds shows that desktop and
    // installed programs are asked for at the time of each start.
    host.runningDesktops = {"KDE"};
    host.installed = {"systemsettings"};
    QVERIFY(shell.startCommandLine("rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,0"));
    QCOMPARE(host.started.size(), 1);
    // The argument comes from the KDE candidate of the shipped map, so this also shows that the
    // shell reads the map from the program folder.
    QCOMPARE(host.started[0], qMakePair(QStringLiteral("/usr/bin/systemsettings"), QStringList{"kcm_wallpaper"}));
}

// A start watched for failure returns at once; a program that cannot be executed or
// that ends at once with a non-zero status is reported afterwards.
void tst_platform::programThatEndsAtOnceInFailureIsReported()
{
    platform::RealShellHost host;
    QStringList reported;
    const auto listen = [&reported](const QString &why) { reported << why; };
    // This test program, asked for a test it lacks, ends at once with a failure.
    QVERIFY(host.start(QCoreApplication::applicationFilePath(), {"noSuchTestFunction"}, listen));
    QTRY_COMPARE(reported.size(), 1);
    QVERIFY2(reported[0].contains("exit status"), qPrintable(reported[0]));

    // Even a program that does not exist is taken on with true and reported through the listener.
    // The first report was awaited above, so this one is surely the second in the list.
    QVERIFY(host.start(QDir::tempPath() + "/no-such-program-here", {}, listen));
    QTRY_COMPARE(reported.size(), 2);
    QVERIFY2(reported[1].contains("could not be started"), qPrintable(reported[1]));
}

void tst_platform::openerThatFailsAfterTakingItIsReported_data()
{
    QTest::addColumn<QString>("target");  // under drive C, or a web address
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QStringList>("reported");  // what the report holds
    // The script writes its message to the error output and ends with status 3. $1 is what the
    // opener was asked to open, so the message shows whether the target arrived as given.
    const QByteArray noMethod = "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3";
    // The expected text stops at the opening quote because the path behind it lies in the sandbox
    // and differs from run to run.
    QTest::newRow("a document no program opens after all")
        << "report.pdf" << noMethod << QStringList{"exit status 3", "xdg-open: no method available for opening '"};
    QTest::newRow("a web address") << "https://example.org/" << noMethod
                                   << QStringList{"exit status 3", "opening 'https://example.org/'"};
    QTest::newRow("a folder") << "Letters/" << noMethod << QStringList{"exit status 3", "no method available"};
    // Only the end of a long error output, whole lines of it.
    QTest::newRow("much said") << "report.pdf"
                               << QByteArray("i=0; while [ $i -lt 300 ]; do echo \"line $i of the opener\" >&2; "
                                             "i=$((i+1)); done\nexit 4")
                               << QStringList{"exit status 4", "\nline 299 of the opener"};
    // With no error output the report ends right after the status, hence the full stop in the
    // expected text.
    QTest::newRow("silent failure") << "report.pdf" << QByteArray("exit 2") << QStringList{"exit status 2."};
}

// The desktop has a program for the document, and its opener takes it, but then fails:
// that is told afterwards, with the opener's own words.
void tst_platform::openerThatFailsAfterTakingItIsReported()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, script);
    QFETCH(QStringList, reported);
    testing::Sandbox sandbox;
    // Runs the row's script as the desktop's opener. The sandbox has to exist first, since the
    // script's folder lies on its drive C.
    testing::FakeOpener opener(sandbox.driveC() + "/bin", script);
    QString path = target;
    // A web address is passed on as it is. For the other rows the file or folder has to be made
    // first, because the shell must find something there to open.
    if (!target.contains("://")) {
        path = sandbox.driveC() + "/" + target;
        if (target.endsWith('/')) {
            QVERIFY(QDir().mkpath(path));
        } else {
            // The file starts like a PDF document, so that its content agrees with its name. It is
            // closed at the end of this block, before the shell looks at it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n");
        }
    }
    QStringList heard;
    // Returns true since the opener was found and started. The failure follows through the
    // listener, exactly once.
    QVERIFY(platform::services().shell().execute("Open", path, [&heard](const QString &why) { heard << why; }));
    QTRY_COMPARE(heard.size(), 1);
    for (const QString &part : reported)
        QVERIFY2(heard[0].contains(part), qPrintable(heard[0]));
    QVERIFY2(!heard[0].contains("line 0 of"), qPrintable(heard[0]));
}

void tst_platform::openAsksTheDesktopsAssociations_data()
{
    QTest::addColumn<QString>("file");       // created under drive C; "folder/" makes a folder
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<QStringList>("opened");  // the types that some program opens
    QTest::addColumn<bool>("xdgOpen");
    QTest::addColumn<bool>("opens");

    const QByteArray text = "Dear Ann,\nthank you.\n";
    // The lengths are given because the data holds zero bytes, at which a plain C string would
    // end.
    const QByteArray binary("\x01\x02\x03\x00\xff\xfe\x00\x10garbage", 16);
    const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    QTest::newRow("text with an editor") << "letter.txt" << text << false << QStringList{"text/plain"} << true << true;
    // Only text/plain has a program here. A log file is of a type derived from it and must open by
    // way of that parent type.
    QTest::newRow("a kind of text") << "run.log" << text << false << QStringList{"text/plain"} << true << true;
    QTest::newRow("no program for the type") << "letter.txt" << text << false << QStringList{"image/png"} << true
                                             << false;
    // Nothing knows the extension and the content is not text, so the text editor must not be
    // offered this file.
    QTest::newRow("unknown binary") << "data.qqz" << binary << false << QStringList{"text/plain"} << true << false;
    QTest::newRow("no xdg-open") << "letter.txt" << text << false << QStringList{"text/plain"} << false << false;
    // The type decides, not the permission: a picture with the executable bit goes to the viewer
    // and is not run.
    QTest::newRow("picture marked executable is still a picture")
        << "photo.png" << png << true << QStringList{"image/png"} << true << true;
    QTest::newRow("folder") << "Letters/" << QByteArray() << false << QStringList{"inode/directory"} << true << true;
}

void tst_platform::openAsksTheDesktopsAssociations()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(bool, executable);
    QFETCH(QStringList, opened);
    QFETCH(bool, xdgOpen);
    QFETCH(bool, opens);
    testing::Sandbox sandbox;
    testing::FakeShellHost &host = testing::installRealShell();
    // By default the fake host has no programs and no associations, so each row switches on only
    // what it names.
    host.openedTypes = opened;
    if (xdgOpen)
        host.installed << "xdg-open";
    QString path = sandbox.driveC() + "/" + file;
    if (file.endsWith('/')) {
        // The slash in the table only marks a folder. It is cut off because the opener is expected
        // to get the path without it.
        path.chop(1);
        QVERIFY(QDir().mkpath(path));
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        if (executable)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // The request comes in as a Windows path, such as C:\letter.txt, and the opener must get the
    // native path on the sandbox's drive C. So this test covers the path mapping on the way as
    // well.
    const QString windowsPath = "C:\\" + QString(file).remove('/');
    QCOMPARE(platform::services().shell().execute("Open", windowsPath), opens);
    if (opens)
        QCOMPARE(host.started, (QList<QPair<QString, QStringList>>{{"/usr/bin/xdg-open", {path}}}));
    else
        QVERIFY(host.started.isEmpty());
}

void tst_platform::openWithUsesTheDesktopsChooser()
{
    testing::Sandbox sandbox;
    testing::FakeShellHost &host = testing::installRealShell();
    host.installed << "xdg-open";
    // The name has two blanks in a row, which shows below whether a path is passed on whole or cut
    // at blanks. Its extension and bytes fit no known type, so a plain Open fails.
    const QString path = sandbox.driveC() + "/two  blanks.qqz";
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\x01\x02\x00\xff", 4));
    f.close();
    auto &shell = platform::services().shell();
    QVERIFY(!shell.execute("Open", path));

    // The organizer's fallback: no chooser on this desktop is a failed start.
    QVERIFY(!shell.startProgram("RUNDLL32.EXE", {"shell32.dll,OpenAs_RunDLL", path}));
    QVERIFY(host.started.isEmpty());

    host.hasChooser = true;
    QVERIFY(shell.startProgram("RUNDLL32.EXE", {"shell32.dll,OpenAs_RunDLL", path}));
    // The chooser can be asked for in three ways. As separate arguments, or joined into one
    // argument behind the entry point, the path keeps both blanks. As a whole command line it is
    // split at blanks and joined again with one, so the third expected path has a single blank.
    QVERIFY(shell.startProgram("RUNDLL32.EXE", {"shell32.dll,OpenAs_RunDLL " + path}));
    QVERIFY(shell.startCommandLine("rundll32.exe shell32.dll,OpenAs_RunDLL C:\\two  blanks.qqz"));
    QCOMPARE(host.chosenFor, (QStringList{path, path, sandbox.driveC() + "/two blanks.qqz"}));
    // The chooser belongs to the host and is recorded in chosenFor, not as a started program.
    QVERIFY(host.started.isEmpty());
}

void tst_platform::printSendsOnlyWhatThePrintSystemPrints_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<bool>("spoolerAccepts");
    QTest::addColumn<QString>("spooler");  // "" when nothing is sent

    const QStringList lp{"lp", "lpr"};
    const QByteArray text = "Shopping: bread, milk\n";
    const QByteArray pdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\n%%EOF\n";
    const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    const QByteArray jpeg("\xff\xd8\xff\xe0\0\x10JFIF\0", 11);
    QTest::newRow("pdf") << "report.pdf" << pdf << lp << true << "/usr/bin/lp";
    QTest::newRow("text") << "list.txt" << text << lp << true << "/usr/bin/lp";
    QTest::newRow("png") << "photo.png" << png << lp << true << "/usr/bin/lp";
    QTest::newRow("jpeg") << "photo.jpg" << jpeg << lp << true << "/usr/bin/lp";
    // lp is preferred when both are there, as the rows above show; lpr serves when it is the only
    // one.
    QTest::newRow("lpr only") << "list.txt" << text << QStringList{"lpr"} << true << "/usr/bin/lpr";
    // HTML and RTF can be read as text, but printing them would put their markup on paper. So
    // neither is sent, although plain text is.
    QTest::newRow("html is no plain text") << "page.html" << QByteArray("<html><body>x</body></html>") << lp << true
                                           << "";
    QTest::newRow("rtf is no plain text") << "letter.rtf" << QByteArray("{\\rtf1\\ansi hello}") << lp << true << "";
    QTest::newRow("office document") << "letter.odt" << QByteArray("PK\x03\x04", 4) << lp << true << "";
    QTest::newRow("unknown binary") << "data.qqz" << QByteArray("\x01\x02\x00\xff", 4) << lp << true << "";
    QTest::newRow("no print system") << "list.txt" << text << QStringList{} << true << "";
    // The one row in which a spooler is named and printing still fails: lp is run, refuses, and
    // execute() must return false.
    QTest::newRow("print system refuses") << "list.txt" << text << lp << false << "/usr/bin/lp";
}

void tst_platform::printSendsOnlyWhatThePrintSystemPrints()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, installed);
    QFETCH(bool, spoolerAccepts);
    QFETCH(QString, spooler);
    testing::Sandbox sandbox;
    testing::FakeShellHost &host = testing::installRealShell();
    host.installed = installed;
    host.runSucceeds = spoolerAccepts;
    const QString path = sandbox.driveC() + "/" + file;
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    const bool printed = platform::services().shell().execute("print", path);
    // True needs both a file of a printable type that was sent and a spooler that accepted it. The
    // answer of the spooler is known only after it has ended, so it is run and waited for, and
    // recorded in ran instead of started.
    QCOMPARE(printed, !spooler.isEmpty() && spoolerAccepts);
    if (spooler.isEmpty())
        QVERIFY(host.ran.isEmpty());
    else
        QCOMPARE(host.ran, (QList<QPair<QString, QStringList>>{{spooler, {path}}}));
    QVERIFY(host.started.isEmpty());
    // A file that does not exist is refused, whatever the print system would say.
    QVERIFY(!platform::services().shell().execute("print", sandbox.driveC() + "/missing.txt"));
}

void tst_platform::associationsOfDesktopEntries_data()
{
    QTest::addColumn<QStringList>("entries");  // "id|MimeType|Exec|extra line"
    QTest::addColumn<QStringList>("lists");    // "file|section|value for text/plain"
    QTest::addColumn<QStringList>("desktops");
    QTest::addColumn<bool>("opens");

    QTest::newRow("entry names the type") << QStringList{"editor.desktop|text/plain;text/x-log;|editor %F|"}
                                          << QStringList{} << QStringList{} << true;
    QTest::newRow("no entry for the type") << QStringList{"viewer.desktop|image/png;|viewer %F|"} << QStringList{}
                                           << QStringList{} << false;
    // An entry counts only if it can really be used: it must not be hidden, its Exec program must
    // be installed, and so must the one in TryExec if given. This row and the two after the next
    // one's heading words each break one of these.
    QTest::newRow("hidden entry") << QStringList{"editor.desktop|text/plain;|editor %F|Hidden=true"}
                                  << QStringList{} << QStringList{} << false;
    QTest::newRow("program not installed") << QStringList{"gone.desktop|text/plain;|gone %F|"} << QStringList{}
                                           << QStringList{} << false;
    QTest::newRow("try-exec not installed") << QStringList{"editor.desktop|text/plain;|editor %F|TryExec=gone"}
                                            << QStringList{} << QStringList{} << false;
    // The quotes around the program are taken off before the search, and the blank inside them
    // does not cut the path.
    QTest::newRow("quoted program path") << QStringList{"editor.desktop|text/plain;|\"/opt/my editor/run\" %F|"}
                                         << QStringList{} << QStringList{} << true;
    // The entry itself names no type. The list alone ties it to text/plain, which is enough both
    // for a default and, in the next row, for an added association.
    QTest::newRow("default in a list") << QStringList{"viewer.desktop||viewer %F|"}
                                       << QStringList{"config/mimeapps.list|Default Applications|viewer.desktop;"}
                                       << QStringList{} << true;
    QTest::newRow("added association") << QStringList{"viewer.desktop||viewer %F|"}
                                       << QStringList{"config/mimeapps.list|Added Associations|viewer.desktop"}
                                       << QStringList{} << true;
    // A removal in a list goes before the type that the entry names itself.
    QTest::newRow("association removed") << QStringList{"editor.desktop|text/plain;|editor %F|"}
                                         << QStringList{"config/mimeapps.list|Removed Associations|editor.desktop;"}
                                         << QStringList{} << false;
    // An entry in a sub-folder is named in lists with a dash in place of the slash:
    // kde/viewer.desktop becomes kde-viewer.desktop.
    QTest::newRow("entry in a sub-folder") << QStringList{"kde/viewer.desktop||viewer %F|"}
                                           << QStringList{"config/mimeapps.list|Default Applications|kde-viewer.desktop"}
                                           << QStringList{} << true;
    // The file kde-mimeapps.list is read only while KDE is the running desktop. The next row has
    // the same files under GNOME and must find nothing.
    QTest::newRow("list of the running desktop") << QStringList{"viewer.desktop||viewer %F|"}
                                                 << QStringList{"config/kde-mimeapps.list|Added Associations|viewer.desktop"}
                                                 << QStringList{"KDE"} << true;
    QTest::newRow("list of another desktop") << QStringList{"viewer.desktop||viewer %F|"}
                                             << QStringList{"config/kde-mimeapps.list|Added Associations|viewer.desktop"}
                                             << QStringList{"GNOME"} << false;
    QTest::newRow("list in the applications folder")
        << QStringList{"viewer.desktop||viewer %F|"}
        << QStringList{"apps/mimeapps.list|Default Applications|viewer.desktop"} << QStringList{} << true;
    // The extra line puts a second Type after the Application one that every entry gets, in the
    // same section. The entry must then not count as a program, though type and Exec would fit.
    QTest::newRow("link entry is no program") << QStringList{"site.desktop|text/plain;|editor %F|Type=Link"}
                                              << QStringList{} << QStringList{} << false;
}

void tst_platform::associationsOfDesktopEntries()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, lists);
    QFETCH(QStringList, desktops);
    QFETCH(bool, opens);
    QTemporaryDir dir;
    const QString root = dir.path();
    // Makes missing folders on the way, since entries may lie in a sub-folder. The file is closed
    // when the lambda returns, before anything reads it.
    const auto write = [](const QString &path, const QString &text) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    };
    for (const QString &e : entries) {
        // split() keeps empty parts, so the four parts exist as long as a row has its three bars,
        // even where type or extra line is empty.
        const QStringList p = e.split('|');
        // Each entry ends with a second section whose Exec names a program that is not installed.
        // Reading past the main section would pick that one up and make the rows that should open
        // fail.
        write(root + "/apps/" + p[0], "[Desktop Entry]\nName=Test\nType=Application\nMimeType=" + p[1] + "\nExec="
                                           + p[2] + "\n" + p[3] + "\n[Desktop Action other]\nExec=other\n");
    }
    for (const QString &l : lists) {
        const QStringList p = l.split('|');
        write(root + "/" + p[0], "[" + p[1] + "]\ntext/plain=" + p[2] + "\n");
    }
    // The path with a blank stands here without quotes, as the search is to see it.
    const QStringList installed = {"editor", "viewer", "/opt/my editor/run"};
    const auto find = [&](const QString &p) { return installed.contains(p) ? p : QString(); };
    QCOMPARE(platform::applicationOpensType("text/plain", {root + "/config"}, {root + "/apps"}, desktops, find), opens);
}

void tst_platform::userFolders_data()
{
    QTest::addColumn<int>("folder");
    QTest::addColumn<QString>("desktopOwn");  // "" when the desktop has none; "~/" is the home folder
    QTest::addColumn<QString>("ours");        // under the program folder

    using F = platform::Paths::UserFolder;
    QTest::newRow("documents") << int(F::Documents) << "xdg:documents" << "My Documents";
    QTest::newRow("pictures") << int(F::Pictures) << "xdg:pictures" << "My Pictures";
    QTest::newRow("music") << int(F::Music) << "xdg:music" << "My Music";
    QTest::newRow("webs") << int(F::Webs) << "~/public_html" << "My Webs";
    QTest::newRow("desktop") << int(F::Desktop) << "xdg:desktop" << "Desktop";
    QTest::newRow("favorites") << int(F::Favorites) << "" << "Favorites";
    QTest::newRow("stationery") << int(F::Stationery) << "xdg:templates" << "Stationery";
    // Two places are known for themes. Each row creates only its own one, so both are tested on
    // their own.
    QTest::newRow("themes") << int(F::Themes) << "xdg:data/themes" << "Themes";
    QTest::newRow("themes, older place") << int(F::Themes) << "~/.themes" << "Themes";
    QTest::newRow("clipart") << int(F::Clipart) << "" << "Clipart";
}

void tst_platform::userFolders()
{
    QFETCH(int, folder);
    QFETCH(QString, desktopOwn);
    QFETCH(QString, ours);
    testing::Sandbox sandbox;
    const auto &paths = platform::services().paths();
    const auto which = platform::Paths::UserFolder(folder);
    const QHash<QString, QStandardPaths::StandardLocation> xdg = {
        {"documents", QStandardPaths::DocumentsLocation}, {"pictures", QStandardPaths::PicturesLocation},
        {"music", QStandardPaths::MusicLocation},         {"desktop", QStandardPaths::DesktopLocation},
        {"templates", QStandardPaths::TemplatesLocation}, {"data", QStandardPaths::GenericDataLocation}};
    // Turns the short form into a path. "~/.themes" loses the ~ and keeps its slash behind the
    // home folder. "xdg:data/themes" is cut at the first slash: data picks the location and themes
    // is added to it.
    QString own = desktopOwn;
    if (own.startsWith("~/"))
        own = QDir::homePath() + own.mid(1);
    else if (own.startsWith("xdg:"))
        own = QStandardPaths::writableLocation(xdg.value(own.mid(4).section('/', 0, 0)))
              + (own.contains('/') ? "/" + own.section('/', 1) : QString());

    // Without the desktop's own folder: ours, made on first use.
    const QString fallback = sandbox.programFolder() + "/" + ours;
    // This must come before the desktop's own folder is made, for it holds only while that one is
    // missing. The call itself creates the fallback, as the next check shows.
    QCOMPARE(paths.userFolder(which), fallback);
    QVERIFY(QFileInfo(fallback).isDir());
    if (own.isEmpty())
        return;
    // Once the desktop's own folder exists it is preferred, even though the fallback is there by
    // now and the same paths object gave it a moment ago.
    QVERIFY(QDir().mkpath(own));
    QCOMPARE(paths.userFolder(which), QDir::cleanPath(own));
}

void tst_platform::programFolderLookupIgnoresCase()
{
    testing::Sandbox sandbox;
    QDir().mkpath(sandbox.programFolder() + "/UserFiles/Stuff");
    QFile f(sandbox.programFolder() + "/UserFiles/Stuff/OlvaneNotes.chm");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const auto &paths = platform::services().paths();
    // Both folder names and the file name differ in case from what is on disk, and the separators
    // are backslashes. The result must have the spelling of the disk, because file names there are
    // case-sensitive.
    QCOMPARE(paths.inProgramFolder("Userfiles\\STUFF\\olvanenotes.CHM"), f.fileName());
    // What does not exist keeps the case first given, under the part that matched.
    QCOMPARE(paths.inProgramFolder("userfiles/stuff/New.txt"), sandbox.programFolder() + "/UserFiles/Stuff/New.txt");
}

void tst_platform::nativePath_data()
{
    QTest::addColumn<QString>("windows");
    QTest::addColumn<QString>("native");  // with P = program folder, C = drive C
    QTest::newRow("user files") << "C:\\OVUserFiles" << "C/OVUserFiles";
    // Known folders below C:\Windows lead to the user's folders in the program folder: this gives
    // Desktop there, not Windows/Desktop. Those without a counterpart, like Recent further down,
    // stay under Windows.
    QTest::newRow("toolbar desktop") << "c:\\windows\\Desktop" << "P/Desktop";
    QTest::newRow("windows itself") << "C:\\Windows" << "P/Windows";
    QTest::newRow("program files are the suite's") << "C:\\Program Files\\Common Files" << "B/Common Files";
    QTest::newRow("toolbar documents") << "c:\\windows\\my documents" << "P/My Documents";
    QTest::newRow("documents on drive C") << "C:\\My Documents\\OVUserFiles" << "P/My Documents/OVUserFiles";
    QTest::newRow("file on the desktop") << "C:\\Windows\\Desktop\\note.txt" << "P/Desktop/note.txt";
    QTest::newRow("favorites") << "C:\\Windows\\Favorites" << "P/Favorites";
    // The longer match wins. The row for Common Files leads to the programs folder, but this
    // deeper path has a folder of its own.
    QTest::newRow("stationery") << "C:\\Program Files\\Common Files\\Microsoft Shared\\Stationery" << "P/Stationery";
    QTest::newRow("clipart any case") << "c:\\program files\\common files\\microsoft shared\\CLIPART" << "P/Clipart";
    QTest::newRow("another windows folder") << "C:\\Windows\\Recent" << "P/Windows/Recent";
    // Only drive C is mapped; a path on another drive gives an empty text. A path that is already
    // native comes back unchanged.
    QTest::newRow("other drive") << "D:\\data" << "";
    QTest::newRow("already native") << "/tmp/x" << "/tmp/x";
}

void tst_platform::nativePath()
{
    QFETCH(QString, windows);
    QFETCH(QString, native);
    testing::Sandbox sandbox;
    // The letters of the table are replaced only at the very start. Once one is replaced the path
    // begins with a slash, so the later patterns no longer match, and /tmp/x is left alone from
    // the outset.
    native.replace(QRegularExpression("^P/"), sandbox.programFolder() + "/");
    native.replace(QRegularExpression("^C/"), sandbox.driveC() + "/");
    native.replace(QRegularExpression("^B/"), platform::services().paths().programsDir() + "/");
    QCOMPARE(platform::services().paths().nativePath(windows), native);
}

void tst_platform::seedingNeverOverwrites()
{
    testing::Sandbox sandbox;
    const QString map = sandbox.programFolder() + "/UserFiles/Misc/commands.ini";
    QFile f(map);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[programs]\ncalc.exe = mine\n");
    f.close();
    // One shipped file is changed and another deleted before seeding again. The first must keep
    // the user's text, the second must come back: seeding works file by file and does not stop
    // because the folder exists.
    QFile::remove(sandbox.programFolder() + "/UserFiles/Misc/sound/Add.wav");
    platform::services().paths().ensureProgramFolder();
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("[programs]\ncalc.exe = mine\n"));
    QVERIFY(QFile::exists(sandbox.programFolder() + "/UserFiles/Misc/sound/Add.wav"));
}

void tst_platform::programFileFindsSuitePrograms()
{
    testing::Sandbox sandbox;
    const QString dir = sandbox.driveC() + "/bin";
    QDir().mkpath(dir);
    QFile exe(dir + "/Larrow");
    QVERIFY(exe.open(QIODevice::WriteOnly));
    exe.close();
    // The suite's programs are native files without .exe, so the file made here is marked
    // executable as such a program would be.
    exe.setPermissions(exe.permissions() | QFileDevice::ExeOwner);
    // A Paths object of its own, so that the programs folder is the one just filled.
    const platform::Paths paths(sandbox.programFolder(), sandbox.driveC(), dir, QString());
    // The .exe is dropped and case is ignored, and in the next check a leading backslash as well.
    // What comes back is the path with the spelling on disk.
    QCOMPARE(paths.programFile("Larrow.exe"), exe.fileName());
    QCOMPARE(paths.programFile("\\LARROW.EXE"), exe.fileName());
    QCOMPARE(paths.programFile("\\Olvane Contacts.exe"), QString());
    // An empty name must give an empty path and not the programs folder itself.
    QCOMPARE(paths.programFile(""), QString());
}

void tst_platform::machineRegistryShipsTheSystemInformationPath()
{
    testing::Sandbox sandbox;
    // user.ini has not been written in this new sandbox, so what is found below comes from the
    // shipped machine file.
    const platform::RealRegistry registry(sandbox.driveC() + "/user.ini",
                                          sandbox.programFolder() + "/UserFiles/Misc/machine-registry.ini");
    using R = platform::Registry::Root;
    QVERIFY(registry.keyExists(R::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"));
    const auto path = registry.value(R::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH");
    // The value is optional, and this check has to come before it is dereferenced.
    QVERIFY(path);
    QCOMPARE(path->toString(), QStringLiteral("C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo\\MSINFO32.EXE"));
    // A key that merely begins with the same words does not exist by that, and a key of the
    // machine root is not visible under the user root.
    QVERIFY(!registry.keyExists(R::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools Location"));
    QVERIFY(!registry.keyExists(R::CurrentUser, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"));
}

void tst_platform::userRegistryOverridesMachineValues()
{
    testing::Sandbox sandbox;
    using R = platform::Registry::Root;
    const QString user = sandbox.driveC() + "/user.ini";
    {
        // This registry is destroyed at the end of the block, before the same file is opened
        // again. What the second one finds must therefore have gone through the file.
        platform::RealRegistry registry(user, sandbox.programFolder() + "/UserFiles/Misc/machine-registry.ini");
        // The shipped file has a value of this name too. The written one must win when read back,
        // while the shipped file stays the source for everything not overridden.
        registry.setValue(R::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", "/opt/info");
        registry.setValue(R::CurrentUser, "Software\\Olvane", "Count", 258);
        // The empty name is the default value of a key. It has to survive the file like any other
        // and not be mixed up with Count.
        registry.setValue(R::CurrentUser, "Software\\Olvane", "", "default value");
    }
    platform::RealRegistry again(user, sandbox.programFolder() + "/UserFiles/Misc/machine-registry.ini");
    QCOMPARE(again.value(R::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH")->toString(),
             QStringLiteral("/opt/info"));
    QCOMPARE(again.value(R::CurrentUser, "Software\\Olvane", "Count")->toInt(), 258);
    QCOMPARE(again.value(R::CurrentUser, "Software\\Olvane", "")->toString(), QStringLiteral("default value"));
    // Removing the key takes its values along: both Count and the default value were still in it.
    again.removeKey(R::CurrentUser, "Software\\Olvane");
    QVERIFY(!again.keyExists(R::CurrentUser, "Software\\Olvane"));
}

void tst_platform::specialFolderKinds()
{
    testing::Sandbox sandbox;
    const auto &paths = platform::services().paths();
    using K = platform::Paths::SpecialFolder::Kind;
    // The documents folder is made first, because the user folder test shows that a missing one is
    // replaced by a folder in the program folder.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const auto documents = paths.specialFolder(5);
    QCOMPARE(documents.kind, K::Real);
    QCOMPARE(documents.path, QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    // Virtual and Missing are different answers: these numbers stand for places without a path on
    // disk, and those in the next loop, with 99 among them, have no folder at all.
    for (int virtualFolder : {3, 4, 17, 18, 27})
        QCOMPARE(paths.specialFolder(virtualFolder).kind, K::Virtual);
    for (int missing : {9, 12, 28, 31, 33, 34, 99})
        QCOMPARE(paths.specialFolder(missing).kind, K::Missing);
}

// The class with Q_OBJECT is declared in this source file, so the moc file has to be included
// after it, or the test would not link.
QTEST_MAIN(tst_platform)
#include "tst_platform.moc"
