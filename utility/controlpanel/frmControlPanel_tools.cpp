// The System page's tools: system information, Run, Shut Down, Format, Disk Copy,
// System Properties, the Control Panel program and the task bar.
#include "frmControlPanel.h"

#include "common/ui/DesktopOpen.h"
#include "utility/frame/explModule.h"
#include "platform/Services.h"

#include <QFileInfo>

namespace utility {

namespace {

using Prompts = platform::Prompts;
using Registry = platform::Registry;

// ShowFormat returns this both when it refuses a drive and when the formatter does not start; its
// other result, 0, says only that the start succeeded, not that a disk was formatted.
constexpr qint32 kSHFMT_ERROR = -1;
// The root keys have their top bit set, so they turn negative when passed as GetKeyValue's int:
// 0x80000002 travels as -2147483646, and the cast back to quint32 there restores it for the switch
// in rootOf.
constexpr quint32 kHKEY_CLASSES_ROOT = 0x80000000u;
constexpr quint32 kHKEY_CURRENT_USER = 0x80000001u;
constexpr quint32 kHKEY_LOCAL_MACHINE = 0x80000002u;

std::optional<Registry::Root> rootOf(quint32 key)
{
    switch (key) {
    case kHKEY_CLASSES_ROOT: return Registry::Root::ClassesRoot;
    case kHKEY_CURRENT_USER: return Registry::Root::CurrentUser;
    case kHKEY_LOCAL_MACHINE: return Registry::Root::LocalMachine;
    default: return std::nullopt;
    }
}

}  // namespace

// False always comes with an emptied KeyVal, whether the root is unknown, the key is absent or the
// value is absent. True means that the value exists; KeyVal is written only for the types handled
// below, so callers should pass in a text they can accept unchanged.
bool frmControlPanel::GetKeyValue(int KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal)
{
    auto &registry = platform::services().registry();
    const auto root = rootOf(quint32(KeyRoot));
    if (!root || !registry.keyExists(*root, KeyName)) {
        KeyVal.clear();
        return false;
    }
    const auto value = registry.value(*root, KeyName, SubKeyRef);
    if (!value) {
        KeyVal.clear();
        return false;
    }
    // Integers are handed over as decimal text, so a stored 16 arrives as "16".
    switch (value->typeId()) {
    case QMetaType::QString: KeyVal = value->toString(); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: KeyVal = QString::number(value->toLongLong()); break;
    default: break;  // another type leaves the caller's text as it was
    }
    return true;
}

// Tries two registry places in turn. The second is read only when the first has no value; a first
// value that fails to start goes straight to the message. Each successful start returns early, so
// reaching the end means that nothing was started.
void frmControlPanel::StartSysInfo()
{
    auto &shell = platform::services().shell();
    QString p;
    if (GetKeyValue(int(kHKEY_LOCAL_MACHINE), QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                    QStringLiteral("PATH"), p)) {
        if (shell.startProgram(p, {}))
            return;
    } else if (GetKeyValue(int(kHKEY_LOCAL_MACHINE), QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                           QStringLiteral("MSINFO"), p)) {
        // This value names a folder, unlike the first, which is started as it stands, so the
        // program's file name is added. The existence test needs the path in native form, while
        // startProgram is given the Windows form.
        const QString file = p + QStringLiteral("\\MSINFO32.EXE");
        if (QFileInfo::exists(platform::services().paths().nativePath(file)) && shell.startProgram(file, {}))
            return;
    }
    platform::services().prompts().message(
        {QStringLiteral("System Information Is Unavailable At This Time"), QString(), Prompts::Icon::None,
         Prompts::Buttons::OK, 0});
}

void frmControlPanel::cmdRun_Click()
{
    ShowRun();
}

void frmControlPanel::ShowRun()
{
    // Our own Run dialog: what the user types is started, or opened when it names a
    // document, folder or web address. The options' flag bits have no meaning here.
    auto &services = platform::services();
    const QString title = m_dialogTitle.isEmpty() ? QStringLiteral("Run") : m_dialogTitle;
    const QString prompt = m_dialogPrompt.isEmpty()
                               ? QStringLiteral("Type the name of a program, folder, document, or Internet "
                                                "resource, and it will be opened for you.")
                               : m_dialogPrompt;
    const auto typed = services.prompts().inputText(prompt, title, QString());
    // No answer and an answer of blanks alone both end here without a message.
    if (!typed || typed->trimmed().isEmpty())
        return;
    const QString command = typed->trimmed();
    // The native form serves only the tests on disk; what is opened or started is the trimmed text
    // as typed.
    const QString asPath = services.paths().nativePath(command);
    const bool isTarget = QFileInfo::exists(asPath) || command.contains(QLatin1String("://"));
    // An existing document that is not executable, or a text with "://", goes to the desktop to
    // open. An existing executable goes to startCommandLine, and so does a name with arguments,
    // which usually matches no file as a whole and is left for the shell service to resolve.
    const bool started = isTarget && !QFileInfo(asPath).isExecutable()
                             ? ui::openWithDesktop(command)
                             : services.shell().startCommandLine(command);
    if (!started)
        services.prompts().message({QStringLiteral("Cannot find '%1'. Make sure you typed the name correctly, "
                                                   "and then try again.")
                                        .arg(command),
                                    title, Prompts::Icon::Critical, Prompts::Buttons::OK, 0});
}

void frmControlPanel::cmdShutDown_Click()
{
    ShowShutDown();
}

void frmControlPanel::ShowShutDown()
{
    // The desktop's own log-out and shut-down commands, through the command map.
    static const QStringList choices = {QStringLiteral("Shut down"), QStringLiteral("Restart"),
                                        QStringLiteral("Log off")};
    // Runs parallel to choices: one index picks both the caption and the command, so an entry
    // added, removed or moved in one must be changed in the other. Index 1 gives "Restart" and
    // "shutdown.exe -r".
    static const char *const commands[] = {"shutdown.exe -s", "shutdown.exe -r", "shutdown.exe -l"};
    const auto chosen = platform::services().prompts().chooseItem(
        QStringLiteral("What do you want the computer to do?"), QStringLiteral("Shut Down"), choices);
    if (chosen && *chosen >= 0 && *chosen < choices.size())
        StartApplet(QString::fromLatin1(commands[*chosen]), choices[*chosen]);
}

// iDrive is a position in m_drives, not a drive letter's number. The capacity and format type are
// ignored. The range test comes first in the condition because the removable test indexes the
// list.
qint32 frmControlPanel::ShowFormat(qint32 iDrive, qint32, qint32)
{
    // Only a removable medium is ever handed to the desktop's disk formatter.
    if (iDrive < 0 || iDrive >= m_drives.size() || !m_drives[iDrive].removable)
        return kSHFMT_ERROR;
    // The callback passes on the reason for a failure, while a false return gets the plain message
    // below. ShowNotAvailable is static, so the lambda captures nothing and does not depend on
    // this window still existing when it is called.
    if (platform::services().shell().startProgram(
            QStringLiteral("SHFormatDrive"), {m_drives[iDrive].device},
            [](const QString &why) { ShowNotAvailable(QStringLiteral("Format"), why); }))
        return 0;
    ShowNotAvailable(QStringLiteral("Format"));
    return kSHFMT_ERROR;
}

void frmControlPanel::cmdSystemProperties_Click()
{
    StartApplet(QStringLiteral("rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl,,0"), QStringLiteral("System Property"));
}

void frmControlPanel::ControlPanelProgram()
{
    const QString w = utility::EnsureTrailingBackslash(utility::GetWindowsFolder());
    // The quotes keep a folder name with spaces together as one program path: C:\Windows becomes
    // "C:\Windows\Control.Exe" with its quotes.
    StartApplet(QLatin1Char('"') + w + QStringLiteral("Control.Exe") + QLatin1Char('"'), QStringLiteral("Control Panel"));
}

void frmControlPanel::cmdHide_Click()
{
    // The desktop gives programs no common way to hide its panel: the choice is kept,
    // and said so.
    platform::services().prompts().message(
        {QStringLiteral("The desktop's panel is not changed: this desktop lets no program hide it. "
                        "The choice is kept."),
         QStringLiteral("Hide Start Button"), Prompts::Icon::Information, Prompts::Buttons::OK, 0});
    platform::services().desktop().setTaskBarVisible(false);
    // This handler and cmdShow_Click swap the two buttons, so after either one exactly one button
    // is enabled and the next click can only reverse the choice.
    cmdShow->setEnabled(true);
    cmdHide->setEnabled(false);
}

void frmControlPanel::cmdShow_Click()
{
    platform::services().desktop().setTaskBarVisible(true);
    cmdHide->setEnabled(true);
    cmdShow->setEnabled(false);
}

// Drive1 and m_drives must be filled together and in the same order, because driveTest uses the
// box's current index as an index into m_drives.
void frmControlPanel::setDrives(const QList<platform::Drive> &drives)
{
    m_drives = drives;
    // Clearing the box and adding its first item change the current index, which would signal a
    // selection while the list is still being filled. The block lasts until the function returns.
    const QSignalBlocker block(Drive1);
    Drive1->clear();
    for (const platform::Drive &d : drives)
        Drive1->addItem(d.text);
}

// Gives nothing when no item is selected (index -1) or the index lies outside m_drives. With a
// removable drive at 0 and a fixed one at 1, choosing the second gives n = 1 and removable =
// false.
std::optional<frmControlPanel::DriveTest> frmControlPanel::driveTest() const
{
    const int n = Drive1->currentIndex();
    if (n < 0 || n >= m_drives.size())
        return std::nullopt;
    const platform::Drive &drive = m_drives[n];
    return DriveTest{drive.text, drive.removable, n};
}

// Only a drive whose volume is ready changes cmdDiskCopy; the early returns leave the button as it
// was. cmdDiskCopy_Click therefore tests the drive again and does not rely on the button's state.
void frmControlPanel::Drive1_Change()
{
    const auto test = driveTest();
    if (!test)
        return;
    const auto volume = platform::services().drives().volumeOf(test->d);
    if (!volume || !volume->ready) {
        platform::services().prompts().message({QStringLiteral("Device Unavailable!. Please check drive ") + test->d,
                                                QStringLiteral("Drive not ready"), Prompts::Icon::Critical,
                                                Prompts::Buttons::OK, 0});
        return;
    }
    cmdDiskCopy->setEnabled(test->removable);
}

void frmControlPanel::cmdDiskCopy_Click()
{
    const auto test = driveTest();
    if (test && test->removable) {
        // One arg call replaces both %1 marks, so the drive is source and target alike: n = 0 ends
        // the command in "0,0".
        StartApplet(QStringLiteral("rundll32.exe diskcopy.dll,DiskCopyRunDll %1,%1").arg(test->n), QStringLiteral("Disk Copy"));
        return;
    }
    platform::services().prompts().message({QStringLiteral("Only floppies can\r\nbe diskcopied!"),
                                            QStringLiteral("DiskCopy Example"), Prompts::Icon::Information,
                                            Prompts::Buttons::OK, 0});
}

void frmControlPanel::cmdFormat_Click()
{
    const auto test = driveTest();
    if (test && test->removable) {
        // The result can be ignored: driveTest has already ruled out the cases ShowFormat refuses
        // silently, and it reports a failed start itself.
        ShowFormat(test->n, 0, 0);
        return;
    }
    // Formatting is offered for removable drives only; no question is asked.
    platform::services().prompts().message(
        {QStringLiteral("Only removable drives can be formatted. %1 is not a removable drive.")
             .arg(test ? test->d : QStringLiteral("No drive chosen: it")),
         QStringLiteral("Format"), Prompts::Icon::Information, Prompts::Buttons::OK, 0});
}

// Format Floppy formats the first removable drive there is, and says when there is none.
void frmControlPanel::cmdFormatFloppy_Click()
{
    // The selection in Drive1 plays no part. For a list of fixed, removable, removable this
    // formats index 1 and then returns, even if the formatter did not start, so a second drive is
    // never tried.
    for (int n = 0; n < m_drives.size(); ++n)
        if (m_drives[n].removable) {
            ShowFormat(n, 0, 0);
            return;
        }
    platform::services().prompts().message({QStringLiteral("There is no removable drive to format."),
                                            QStringLiteral("Format"), Prompts::Icon::Information,
                                            Prompts::Buttons::OK, 0});
}

}  // namespace utility
