#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QIcon;
class QMenu;
class QSystemTrayIcon;

namespace platform {

class Registry;
class ShellHost;

// How the wallpaper fills the screen.
enum class WallpaperStyle { Tile = 0, Centre = 1, Stretch = 2 };

// A click on the notification-area icon as the desktop reports it: the context click
// (the right button, where the desktop tells the buttons apart), a plain click, a
// double click or a middle click.
enum class IconClick { Context, Trigger, DoubleClick, Middle, Unknown };

// The desktop itself: its task bar, its notification area, its wallpaper and pictures
// of its screen.
class Desktop {
public:
    virtual ~Desktop() = default;
    // Linux desktops give programs no common way to hide their panel, so the real
    // implementation records the choice only.
    virtual void setTaskBarVisible(bool visible) = 0;
    virtual bool taskBarVisible() const = 0;
    // Makes a picture file the wallpaper, in the style when one is given; without one the
    // desktop keeps the style it has. False when this desktop has no way known here, or
    // its way failed: the choice is then only recorded.
    virtual bool setWallpaper(const QString &picture, std::optional<WallpaperStyle> style) = 0;

    // Whether the task bar has a notification area for the icons of programs that wait
    // in the background.
    virtual bool notifyAreaAvailable() const = 0;
    // Shows the program's one icon there with its tip, in place of any shown before.
    // Where the desktop draws the icon's menu itself it is given menu; clicked hears
    // each click on the icon. False where there is no notification area.
    virtual bool addNotifyIcon(const QIcon &icon, const QString &tip, QMenu *menu,
                               std::function<void(IconClick)> clicked) = 0;
    virtual void removeNotifyIcon() = 0;
    // The window that the desktop's own screen saver (xscreensaver, xfce4-screensaver)
    // gives a saver program to draw in, as XSCREENSAVER_WINDOW names it; 0 when the
    // program runs by itself.
    virtual quintptr screenSaverWindow() const { return 0; }
    // Moves a file or folder to the desktop's Trash, from where the user can get it
    // back. False when it could not be moved, with why; it then stays where it was.
    virtual bool moveToTrash(const QString &path, QString *why) = 0;
    // A picture of the screen, or of a window the user picks, through the desktop's
    // screenshot portal; on X11 without one, the whole screen. Nothing where neither
    // answers, with why.
    virtual std::optional<QImage> captureScreen(QString *why)
    {
        *why = QStringLiteral("This desktop offers no way to take a picture of the screen.");
        return std::nullopt;
    }
};

// The commands (program and arguments) that set the wallpaper on the running desktops
// (as XDG_CURRENT_DESKTOP names them), each with the programs that are installed;
// nothing where no way is known.
struct DesktopCommand {
    QString program;
    QStringList arguments;
    bool operator==(const DesktopCommand &) const = default;
};
QList<DesktopCommand> wallpaperCommands(const QStringList &desktops, const QString &picture,
                                        std::optional<WallpaperStyle> style,
                                        const std::function<bool(const QString &)> &installed);
// The commands that make the running desktops let go of the picture they show, run
// before wallpaperCommands: a desktop that is handed the file name it already shows
// otherwise keeps the old picture, though the file has changed.
QList<DesktopCommand> wallpaperReloadCommands(const QStringList &desktops,
                                              const std::function<bool(const QString &)> &installed);

class RealDesktop : public Desktop {
public:
    explicit RealDesktop(Registry &registry, std::unique_ptr<ShellHost> host = {});
    ~RealDesktop() override;
    void setTaskBarVisible(bool visible) override;
    bool taskBarVisible() const override;
    bool setWallpaper(const QString &picture, std::optional<WallpaperStyle> style) override;
    bool notifyAreaAvailable() const override;
    bool addNotifyIcon(const QIcon &icon, const QString &tip, QMenu *menu,
                       std::function<void(IconClick)> clicked) override;
    void removeNotifyIcon() override;
    quintptr screenSaverWindow() const override;
    bool moveToTrash(const QString &path, QString *why) override;
    std::optional<QImage> captureScreen(QString *why) override;

private:
    Registry &m_registry;
    std::unique_ptr<ShellHost> m_host;
    std::unique_ptr<QSystemTrayIcon> m_notifyIcon;
};

}  // namespace platform
