#include "platform/CommandMap.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "testutils.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

using platform::CommandMap;

class tst_platform : public QObject {
    Q_OBJECT

private slots:
    void splitCommandLine_data();
    void splitCommandLine();
    void commandMap_data();
    void commandMap();
    void shippedMapCoversEveryCommandTheWindowsStart();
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
    QTest::newRow("leading blank") << " rundll32.exe shell32.dll,Control_RunDLL main.cpl @2"
                                   << QStringList{"rundll32.exe", "shell32.dll,Control_RunDLL", "main.cpl", "@2"};
    QTest::newRow("quoted path") << "\"C:\\Program Files\\x.exe\" a  b"
                                 << QStringList{"C:\\Program Files\\x.exe", "a", "b"};
    QTest::newRow("empty quotes") << "x \"\"" << QStringList{"x", ""};
    QTest::newRow("doubled quote") << "x \"say \"\"hi\"\"\"" << QStringList{"x", "say \"hi\""};
    QTest::newRow("blank only") << "   " << QStringList{};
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

    QTest::newRow("first found wins") << "CALC.EXE" << QStringList{"kcalc", "xcalc"} << "/usr/bin/kcalc" << QStringList{};
    QTest::newRow("none installed") << "CALC.EXE" << QStringList{} << "" << QStringList{};
    QTest::newRow("arguments passed on") << "iexplore.exe http://example.org" << QStringList{"firefox"}
                                         << "/usr/bin/firefox" << QStringList{"http://example.org"};
    QTest::newRow("windows path by file name") << "\"C:\\WINDOWS\\Control.Exe\"" << QStringList{"systemsettings"}
                                               << "/usr/bin/systemsettings" << QStringList{};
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
    QTest::newRow("whole command key") << "shutdown.exe -r" << QStringList{"reboot-tool"} << "/usr/bin/reboot-tool"
                                       << QStringList{"now"};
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
    const CommandMap map = CommandMap::parse(QStringLiteral(
        "# comment\n[programs]\ncalc.exe = gnome-calculator | kcalc | xcalc\n"
        "iexplore.exe = firefox | chromium\ncontrol.exe = gnome-control-center | systemsettings\n"
        "shutdown.exe = sd\nshutdown.exe -r = reboot-tool now\n"
        "[rundll32]\nshell32.dll,Control_RunDLL desk.cpl,,0 = gnome-control-center background\n"
        "shell32.dll,Control_RunDLL main.cpl @2 = gnome-control-center printers\n"
        "shell32.dll,Control_RunDLL timedate.cpl = gnome-control-center datetime\n"));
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
    for (const QString &c : commands)
        QVERIFY2(map.resolve(platform::splitCommandLine(c), anything), qPrintable(c));
    QVERIFY(!map.resolve(platform::splitCommandLine("DIALER.EXE"), anything));
    QVERIFY(!map.resolve(platform::splitCommandLine("rundll32.exe diskcopy.dll,DiskCopyRunDll 0,0"), anything));
}

void tst_platform::programFolderLookupIgnoresCase()
{
    testing::Sandbox sandbox;
    QDir().mkpath(sandbox.programFolder() + "/UserFiles/Stuff");
    QFile f(sandbox.programFolder() + "/UserFiles/Stuff/OlvaneNotes.chm");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const auto &paths = platform::services().paths();
    QCOMPARE(paths.inProgramFolder("Userfiles\\STUFF\\olvanenotes.CHM"), f.fileName());
    // What does not exist keeps the case first given, under the part that matched.
    QCOMPARE(paths.inProgramFolder("userfiles/stuff/New.txt"), sandbox.programFolder() + "/UserFiles/Stuff/New.txt");
}

void tst_platform::nativePath_data()
{
    QTest::addColumn<QString>("windows");
    QTest::addColumn<QString>("native");  // with P = program folder, C = drive C
    QTest::newRow("user files") << "C:\\OVUserFiles" << "C/OVUserFiles";
    QTest::newRow("windows folder") << "c:\\windows\\Desktop" << "P/Windows/Desktop";
    QTest::newRow("windows itself") << "C:\\Windows" << "P/Windows";
    QTest::newRow("program files") << "C:\\Program Files\\Common Files" << "C/Program Files/Common Files";
    QTest::newRow("other drive") << "D:\\data" << "";
    QTest::newRow("already native") << "/tmp/x" << "/tmp/x";
}

void tst_platform::nativePath()
{
    QFETCH(QString, windows);
    QFETCH(QString, native);
    testing::Sandbox sandbox;
    native.replace(QRegularExpression("^P/"), sandbox.programFolder() + "/");
    native.replace(QRegularExpression("^C/"), sandbox.driveC() + "/");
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
    exe.setPermissions(exe.permissions() | QFileDevice::ExeOwner);
    const platform::Paths paths(sandbox.programFolder(), sandbox.driveC(), dir, QString());
    QCOMPARE(paths.programFile("Larrow.exe"), exe.fileName());
    QCOMPARE(paths.programFile("\\LARROW.EXE"), exe.fileName());
    QCOMPARE(paths.programFile("\\Olvane Contacts.exe"), QString());
    QCOMPARE(paths.programFile(""), QString());
}

void tst_platform::machineRegistryShipsTheSystemInformationPath()
{
    testing::Sandbox sandbox;
    const platform::RealRegistry registry(sandbox.driveC() + "/user.ini",
                                          sandbox.programFolder() + "/UserFiles/Misc/machine-registry.ini");
    using R = platform::Registry::Root;
    QVERIFY(registry.keyExists(R::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"));
    const auto path = registry.value(R::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH");
    QVERIFY(path);
    QCOMPARE(path->toString(), QStringLiteral("C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo\\MSINFO32.EXE"));
    QVERIFY(!registry.keyExists(R::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools Location"));
    QVERIFY(!registry.keyExists(R::CurrentUser, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"));
}

void tst_platform::userRegistryOverridesMachineValues()
{
    testing::Sandbox sandbox;
    using R = platform::Registry::Root;
    const QString user = sandbox.driveC() + "/user.ini";
    {
        platform::RealRegistry registry(user, sandbox.programFolder() + "/UserFiles/Misc/machine-registry.ini");
        registry.setValue(R::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", "/opt/info");
        registry.setValue(R::CurrentUser, "Software\\Olvane", "Count", 258);
        registry.setValue(R::CurrentUser, "Software\\Olvane", "", "default value");
    }
    platform::RealRegistry again(user, sandbox.programFolder() + "/UserFiles/Misc/machine-registry.ini");
    QCOMPARE(again.value(R::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH")->toString(),
             QStringLiteral("/opt/info"));
    QCOMPARE(again.value(R::CurrentUser, "Software\\Olvane", "Count")->toInt(), 258);
    QCOMPARE(again.value(R::CurrentUser, "Software\\Olvane", "")->toString(), QStringLiteral("default value"));
    again.removeKey(R::CurrentUser, "Software\\Olvane");
    QVERIFY(!again.keyExists(R::CurrentUser, "Software\\Olvane"));
}

void tst_platform::specialFolderKinds()
{
    testing::Sandbox sandbox;
    const auto &paths = platform::services().paths();
    using K = platform::Paths::SpecialFolder::Kind;
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const auto documents = paths.specialFolder(5);
    QCOMPARE(documents.kind, K::Real);
    QCOMPARE(documents.path, QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    for (int virtualFolder : {3, 4, 17, 18, 27})
        QCOMPARE(paths.specialFolder(virtualFolder).kind, K::Virtual);
    for (int missing : {9, 12, 28, 31, 33, 34, 99})
        QCOMPARE(paths.specialFolder(missing).kind, K::Missing);
}

QTEST_MAIN(tst_platform)
#include "tst_platform.moc"
