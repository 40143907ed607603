#pragma once

namespace platform {

class Registry;

// The desktop itself: its task bar (and later its wallpaper).
class Desktop {
public:
    virtual ~Desktop() = default;
    // Linux desktops give programs no common way to hide their panel, so the real
    // implementation records the choice only.
    virtual void setTaskBarVisible(bool visible) = 0;
    virtual bool taskBarVisible() const = 0;
};

class RealDesktop : public Desktop {
public:
    explicit RealDesktop(Registry &registry);
    void setTaskBarVisible(bool visible) override;
    bool taskBarVisible() const override;

private:
    Registry &m_registry;
};

}  // namespace platform
