#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform {

class Registry;
class ShellHost;

// How the wallpaper fills the screen.
enum class WallpaperStyle { Tile = 0, Centre = 1, Stretch = 2 };

// The desktop itself: its task bar and its wallpaper.
class Desktop {
public:
    virtual ~Desktop() = default;
    // Linux desktops give programs no common way to hide their panel, so the real
    // implementation records the choice only.
    virtual void setTaskBarVisible(bool visible) = 0;
    virtual bool taskBarVisible() const = 0;
    // Makes a picture file the wallpaper in the style. False when this desktop has no
    // way known here, or its way failed: the choice is then only recorded.
    virtual bool setWallpaper(const QString &picture, WallpaperStyle style) = 0;
};

// The commands (program and arguments) that set the wallpaper on the running desktops
// (as XDG_CURRENT_DESKTOP names them), each with the programs that are installed;
// nothing where no way is known.
struct DesktopCommand {
    QString program;
    QStringList arguments;
    bool operator==(const DesktopCommand &) const = default;
};
QList<DesktopCommand> wallpaperCommands(const QStringList &desktops, const QString &picture, WallpaperStyle style,
                                        const std::function<bool(const QString &)> &installed);

class RealDesktop : public Desktop {
public:
    explicit RealDesktop(Registry &registry, std::unique_ptr<ShellHost> host = {});
    ~RealDesktop() override;
    void setTaskBarVisible(bool visible) override;
    bool taskBarVisible() const override;
    bool setWallpaper(const QString &picture, WallpaperStyle style) override;

private:
    Registry &m_registry;
    std::unique_ptr<ShellHost> m_host;
};

}  // namespace platform
