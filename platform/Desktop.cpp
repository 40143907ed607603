/*
 * Carries out desktop requests by whichever means the running session offers. A screen capture
 * asks the portal on the session bus first and reads the screen itself only when no portal takes
 * the request. A wallpaper change is split in two: pure functions turn desktop names and installed
 * tools into command lines, and setWallpaper runs them through the shell host, reload commands
 * first. The registry keeps the task bar and wallpaper settings, the notification icon lives until
 * it is replaced or removed, and trashing prepares the Trash folders before Qt moves the file.
 */
#include "Desktop.h"

#include "Registry.h"
#include "Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace platform {

namespace {

// Waits for the answer of a portal request: the Response signal on its handle.
class PortalResponse : public QObject {
    Q_OBJECT
public:
    uint code = 2;  // 0 done, 1 cancelled by the user, 2 failed or no answer
    QVariantMap results;
    QEventLoop loop;

public slots:
    // The name and argument types must agree with the SLOT text in portalScreenshot, since the bus
    // finds this slot by that text at run time.
    void Response(uint response, const QVariantMap &answer)
    {
        // Both fields are filled before the loop ends, because portalScreenshot reads them as soon
        // as exec returns.
        code = response;
        results = answer;
        loop.quit();
    }
};

// The screenshot portal: the user takes the picture (the whole screen, or a window
// the portal lets them pick) and the portal gives the file it wrote.
std::optional<QImage> portalScreenshot(QString *why)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
    // No value means that the portal took no request, so captureScreen may try another way. A null
    // image means that it took one and ended without a picture, with the reason in why.
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(service))
        return std::nullopt;
    const QString token = QStringLiteral("olvane%1").arg(QRandomGenerator::global()->generate());
    // The portal builds the request path from the caller's unique bus name, without its colon and
    // with underscores for dots: ":1.42" with the token "olvane7" ends in "request/1_42/olvane7".
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString handle = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    PortalResponse response;
    // Subscribing before the call leaves no gap in which a quick answer could be lost. That is why
    // the handle is worked out here and not taken from the reply.
    bus.connect(service, handle, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"),
                &response, SLOT(Response(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/portal/desktop"),
                                                       QStringLiteral("org.freedesktop.portal.Screenshot"),
                                                       QStringLiteral("Screenshot"));
    call << QString()
         << QVariantMap{{QStringLiteral("handle_token"), token}, {QStringLiteral("interactive"), true}};
    // Plain blocking runs no event loop, so an early answer waits until response.loop runs and its
    // quit takes effect. These ten seconds are for the portal to accept the request, not for the
    // user to choose.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 10000);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return std::nullopt;
    // The user may take a while to choose what to capture.
    QTimer::singleShot(300000, &response.loop, &QEventLoop::quit);
    // Ends on the answer or after 300000 ms, which is five minutes. In the second case code still
    // holds 2 and results is empty, which leads to the no-picture message below.
    response.loop.exec();
    bus.disconnect(service, handle, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"),
                   &response, SLOT(Response(uint, QVariantMap)));
    if (response.code == 1) {
        *why = QStringLiteral("The capture was cancelled.");
        return QImage();
    }
    const QUrl uri(response.results.value(QStringLiteral("uri")).toString());
    // An answer without a uri, or with one that is not a file URL, gives an empty path and so a
    // null picture.
    QImage picture(uri.toLocalFile());
    if (response.code != 0 || picture.isNull()) {
        *why = QStringLiteral("The desktop's screenshot service gave no picture.");
        return QImage();
    }
    return picture;
}

}  // namespace

// why must point to a string: it is written whenever no picture is returned and left alone on
// success.
std::optional<QImage> RealDesktop::captureScreen(QString *why)
{
    if (std::optional<QImage> picture = portalScreenshot(why)) {
        // Stops here instead of going on to the X11 grab, which would take the very picture the
        // user may just have cancelled.
        if (picture->isNull())
            return std::nullopt;
        return picture;
    }
    // X11 lets a program read the screen itself.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            // Window 0 stands for the whole screen. A failed grab gives a null image and falls
            // through to the message below.
            const QImage picture = screen->grabWindow(0).toImage();
            if (!picture.isNull())
                return picture;
        }
    }
    *why = QStringLiteral("This desktop offers no way to take a picture of the screen: it has no screenshot portal, "
                          "and its windowing system does not let a program read the screen.");
    return std::nullopt;
}

static const char *const kDesktopKey = "Software\\Olvane\\Desktop";

// A host passed in is owned from here on and does the program lookups and runs; null gives the
// real shell.
RealDesktop::RealDesktop(Registry &registry, std::unique_ptr<ShellHost> host)
    : m_registry(registry)
    , m_host(host ? std::move(host) : std::make_unique<RealShellHost>())
{
}

// Defined here, where QSystemTrayIcon is a complete type, as deleting the icon requires.
RealDesktop::~RealDesktop() = default;

void RealDesktop::setTaskBarVisible(bool visible)
{
    // The value is stored as "hidden", the opposite of the argument: true writes 0 and false
    // writes 1.
    m_registry.setValue(Registry::Root::CurrentUser, QString::fromLatin1(kDesktopKey), QStringLiteral("TaskBarHidden"),
                        visible ? 0 : 1);
}

bool RealDesktop::taskBarVisible() const
{
    const auto v = m_registry.value(Registry::Root::CurrentUser, QString::fromLatin1(kDesktopKey),
                                    QStringLiteral("TaskBarHidden"));
    // A value that was never written counts as visible, as does text that is not a number, since
    // toInt then gives 0.
    return !v || v->toInt() == 0;
}

quintptr RealDesktop::screenSaverWindow() const
{
    // Written as "0x1c00007" by xscreensaver, in decimal by others.
    bool ok = false;
    // Base 0 lets the prefix choose the base: "0x1c00007" is read as hexadecimal and gives
    // 29360135, as does "29360135". An unset variable is empty text, fails to parse and gives 0,
    // meaning no window.
    const quintptr id = qEnvironmentVariable("XSCREENSAVER_WINDOW").trimmed().toULongLong(&ok, 0);
    return ok ? id : 0;
}

// Runs nothing itself; it only lists the commands, in the order to run them. The first desktop
// that is both named and has its tool installed decides, and an empty list means that no known
// tool can set the picture.
QList<DesktopCommand> wallpaperCommands(const QStringList &desktops, const QString &picture,
                                        std::optional<WallpaperStyle> style,
                                        const std::function<bool(const QString &)> &installed)
{
    const auto on = [&desktops](std::initializer_list<const char *> names) {
        for (const char *name : names)
            if (desktops.contains(QLatin1String(name), Qt::CaseInsensitive))
                return true;
        return false;
    };
    // -1 stands for no style and matches none of the comparisons below, which treat 0 as tiled, 1
    // as centred and 2 as stretched.
    const int s = style ? int(*style) : -1;
    const QString uri = QUrl::fromLocalFile(picture).toString(QUrl::FullyEncoded);
    QList<DesktopCommand> commands;
    const auto gsettings = [&](const QString &schema, const QString &key, const QString &value) {
        // No style given: the desktop keeps its own.
        if (!value.isEmpty())
            commands << DesktopCommand{QStringLiteral("gsettings"), {QStringLiteral("set"), schema, key, value}};
    };
    const QString gnomeOption = s == 0 ? QStringLiteral("wallpaper")
        : s == 1                       ? QStringLiteral("centered")
        : s == 2                       ? QStringLiteral("stretched")
                                       : QString();
    // The order of the tests matters when a session names several desktops: with both "X-Cinnamon"
    // and "GNOME" in the list, Cinnamon's own schema is written and GNOME's is not.
    if (on({"Cinnamon", "X-Cinnamon"}) && installed(QStringLiteral("gsettings"))) {
        gsettings(QStringLiteral("org.cinnamon.desktop.background"), QStringLiteral("picture-uri"), uri);
        gsettings(QStringLiteral("org.cinnamon.desktop.background"), QStringLiteral("picture-options"), gnomeOption);
    } else if (on({"MATE"}) && installed(QStringLiteral("gsettings"))) {
        gsettings(QStringLiteral("org.mate.background"), QStringLiteral("picture-filename"), picture);
        gsettings(QStringLiteral("org.mate.background"), QStringLiteral("picture-options"), gnomeOption);
    } else if (on({"GNOME", "Unity", "Budgie", "Pantheon"}) && installed(QStringLiteral("gsettings"))) {
        gsettings(QStringLiteral("org.gnome.desktop.background"), QStringLiteral("picture-uri"), uri);
        // GNOME shows this picture instead of the first when the user prefers dark colours, so
        // both keys get the same one.
        gsettings(QStringLiteral("org.gnome.desktop.background"), QStringLiteral("picture-uri-dark"), uri);
        gsettings(QStringLiteral("org.gnome.desktop.background"), QStringLiteral("picture-options"), gnomeOption);
    } else if (on({"KDE"}) && installed(QStringLiteral("plasma-apply-wallpaperimage"))) {
        commands << DesktopCommand{QStringLiteral("plasma-apply-wallpaperimage"), {picture}};
    } else if (on({"XFCE"}) && installed(QStringLiteral("xfconf-query"))) {
        // wallpaperReloadCommands spells out the same property path, so the two must change
        // together.
        const QString property = QStringLiteral("/backdrop/screen0/monitor0/workspace0/");
        // Style 0 gives "2", 1 gives "1" and the rest "3". The rest includes no style, but then
        // the value is not used.
        const QString xfceStyle = s == 0 ? QStringLiteral("2") : s == 1 ? QStringLiteral("1") : QStringLiteral("3");
        commands << DesktopCommand{QStringLiteral("xfconf-query"),
                                   {QStringLiteral("-c"), QStringLiteral("xfce4-desktop"), QStringLiteral("-p"),
                                    property + QStringLiteral("last-image"), QStringLiteral("-s"), picture}};
        if (style)
            commands << DesktopCommand{QStringLiteral("xfconf-query"),
                                       {QStringLiteral("-c"), QStringLiteral("xfce4-desktop"), QStringLiteral("-p"),
                                        property + QStringLiteral("image-style"), QStringLiteral("-s"), xfceStyle}};
    } else if (on({"LXQt"}) && installed(QStringLiteral("pcmanfm-qt"))) {
        const QString mode = s == 0 ? QStringLiteral("tile") : s == 1 ? QStringLiteral("center") : QStringLiteral("stretch");
        // Picture and mode go into one run of the program. Without a style the mode argument is
        // left out.
        QStringList arguments{QStringLiteral("--set-wallpaper=") + picture};
        if (style)
            arguments << QStringLiteral("--wallpaper-mode=") + mode;
        commands << DesktopCommand{QStringLiteral("pcmanfm-qt"), arguments};
    } else if (installed(QStringLiteral("feh"))) {
        // feh keeps no style of its own: without one the picture fills the screen.
        const QString mode = s == 0 ? QStringLiteral("--bg-tile")
            : s == 1               ? QStringLiteral("--bg-center")
            : s == 2               ? QStringLiteral("--bg-scale")
                                   : QStringLiteral("--bg-fill");
        // The last resort, also reached when the desktop is known but its own tool is not
        // installed.
        commands << DesktopCommand{QStringLiteral("feh"), {mode, picture}};
    }
    return commands;
}

// Gives the commands that make the stored picture setting differ, so that setting the same path
// again is noticed, for instance after the file was overwritten. The desktop tests must stay in
// step with those of wallpaperCommands. Desktops whose tool is handed the picture directly, such
// as KDE, get an empty list.
QList<DesktopCommand> wallpaperReloadCommands(const QStringList &desktops,
                                              const std::function<bool(const QString &)> &installed)
{
    const auto on = [&desktops](std::initializer_list<const char *> names) {
        for (const char *name : names)
            if (desktops.contains(QLatin1String(name), Qt::CaseInsensitive))
                return true;
        return false;
    };
    const auto reset = [](const char *schema, const char *key) {
        // Reset puts the key back to its default, so the set that follows is a change even when
        // the path is the same as before.
        return DesktopCommand{QStringLiteral("gsettings"),
                              {QStringLiteral("reset"), QLatin1String(schema), QLatin1String(key)}};
    };
    // The settings keep a value that did not change from being announced again.
    if (on({"Cinnamon", "X-Cinnamon"}) && installed(QStringLiteral("gsettings")))
        return {reset("org.cinnamon.desktop.background", "picture-uri")};
    if (on({"MATE"}) && installed(QStringLiteral("gsettings")))
        return {reset("org.mate.background", "picture-filename")};
    if (on({"GNOME", "Unity", "Budgie", "Pantheon"}) && installed(QStringLiteral("gsettings")))
        return {reset("org.gnome.desktop.background", "picture-uri"),
                reset("org.gnome.desktop.background", "picture-uri-dark")};
    if (on({"XFCE"}) && installed(QStringLiteral("xfconf-query")))
        return {DesktopCommand{QStringLiteral("xfconf-query"),
                               {QStringLiteral("-c"), QStringLiteral("xfce4-desktop"), QStringLiteral("-p"),
                                QStringLiteral("/backdrop/screen0/monitor0/workspace0/last-image"),
                                QStringLiteral("-s"), QString()}}};
    return {};
}

bool RealDesktop::setWallpaper(const QString &picture, std::optional<WallpaperStyle> style)
{
    // Recorded before anything is tried, so the registry holds the chosen picture even when this
    // returns false.
    m_registry.setValue(Registry::Root::CurrentUser, QString::fromLatin1(kDesktopKey), QStringLiteral("Wallpaper"), picture);
    const auto installed = [this](const QString &program) { return !m_host->findProgram(program).isEmpty(); };
    const auto commands = wallpaperCommands(m_host->desktops(), picture, style, installed);
    // Leaving before the reload commands matters: they clear the present picture and need a set
    // command after them.
    if (commands.isEmpty())
        return false;
    // These must run before the set commands, or the desktop would end up without the new picture.
    // Their results are ignored, as only the set commands decide success.
    for (const DesktopCommand &c : wallpaperReloadCommands(m_host->desktops(), installed))
        m_host->run(m_host->findProgram(c.program), c.arguments);
    bool ok = true;
    // The run stands before "&& ok" so that a failed command does not keep the later ones from
    // running; one failure still makes the result false.
    for (const DesktopCommand &c : commands)
        ok = m_host->run(m_host->findProgram(c.program), c.arguments) && ok;
    return ok;
}

bool RealDesktop::notifyAreaAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

// The icon does not take ownership of the menu, so the caller must keep it alive as long as the
// icon. Without a notification area this returns false and leaves an icon added earlier as it was.
bool RealDesktop::addNotifyIcon(const QIcon &icon, const QString &tip, QMenu *menu,
                                std::function<void(IconClick)> clicked)
{
    if (!notifyAreaAvailable())
        return false;
    // There is one icon at a time: the assignment destroys an earlier one together with its click
    // handler.
    m_notifyIcon = std::make_unique<QSystemTrayIcon>(icon);
    m_notifyIcon->setToolTip(tip);
    // Desktops that draw the icon's menu themselves need it beforehand; the others
    // report the click and leave the menu to the program.
    m_notifyIcon->setContextMenu(menu);
    // With the icon as the context object, the connection and the stored handler go away when the
    // icon does.
    QObject::connect(m_notifyIcon.get(), &QSystemTrayIcon::activated, m_notifyIcon.get(),
                     [clicked = std::move(clicked)](QSystemTrayIcon::ActivationReason reason) {
                         if (!clicked)
                             return;
                         switch (reason) {
                         case QSystemTrayIcon::Context: clicked(IconClick::Context); break;
                         case QSystemTrayIcon::Trigger: clicked(IconClick::Trigger); break;
                         case QSystemTrayIcon::DoubleClick: clicked(IconClick::DoubleClick); break;
                         case QSystemTrayIcon::MiddleClick: clicked(IconClick::Middle); break;
                         default: clicked(IconClick::Unknown); break;
                         }
                     });
    // Shown last, when menu and handler are in place, so that no early click is missed.
    m_notifyIcon->show();
    return true;
}

// Does nothing when no icon was added, so it may be called twice.
void RealDesktop::removeNotifyIcon()
{
    if (m_notifyIcon)
        m_notifyIcon->hide();
    m_notifyIcon.reset();
}

namespace {

// Makes each missing folder of the path, private to the user as the desktop's own data
// folders are; false when one cannot be made or something else is in its place.
bool makePrivateFolders(const QString &path, QString *why)
{
    // The path must be absolute, because it is rebuilt from the root: "a/b" would be made as
    // "/a/b". moveToTrash rules out relative paths beforehand.
    const QStringList parts = QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString folder;
    for (const QString &part : parts) {
        const QString parent = folder.isEmpty() ? QStringLiteral("/") : folder;
        folder += QLatin1Char('/') + part;
        const QFileInfo info(folder);
        // A link to a folder counts as a folder here, and folders already present keep their
        // permissions.
        if (info.isDir())
            continue;
        // The link test catches a dangling link, for which exists() is false although the name is
        // taken. New folders are readable, writable and searchable by the owner alone.
        if (info.exists() || info.isSymLink() || !QDir(parent).mkdir(part, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            *why = QStringLiteral("The folder \"%1\" cannot be made.").arg(folder);
            return false;
        }
    }
    return true;
}

}  // namespace

bool RealDesktop::moveToTrash(const QString &path, QString *why)
{
    // The user's Trash lies in the user's data folder (XDG_DATA_HOME, else
    // ~/.local/share). Qt's move puts the file in "files" and "info" of the working
    // folder when it finds no such folder, so the folders are made first.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // A relative folder would depend on the working folder, and makePrivateFolders would build it
    // at the root.
    if (dataFolder.isEmpty() || QDir::isRelativePath(dataFolder)) {
        *why = QStringLiteral("There is no Trash: neither XDG_DATA_HOME nor the home folder names an absolute "
                              "folder for the user's data.");
        return false;
    }
    const QString trash = dataFolder + QStringLiteral("/Trash");
    // When the first folder fails the second is not tried, so why holds the reason of the one that
    // failed, and the next line puts its own sentence before it.
    if (!makePrivateFolders(trash + QStringLiteral("/files"), why) || !makePrivateFolders(trash + QStringLiteral("/info"), why)) {
        *why = QStringLiteral("There is no Trash to move it to. ") + *why;
        return false;
    }
    QFile item(path);
    if (!item.moveToTrash()) {
        *why = item.errorString();
        return false;
    }
    return true;
}

}  // namespace platform

#include "Desktop.moc"
