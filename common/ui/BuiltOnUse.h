#pragma once

#include <functional>
#include <utility>

namespace ui {

// A control that its window does not show at first, made the first time it is used
// (a member function called on it, or its pointer taken), so that the window shows
// sooner. The control belongs to its parent widget, as any other; ifBuilt() asks after
// it without making it.
template <typename T>
class BuiltOnUse {
public:
    explicit BuiltOnUse(std::function<T *()> build)
        : m_build(std::move(build))
    {
    }
    BuiltOnUse(const BuiltOnUse &) = delete;
    BuiltOnUse &operator=(const BuiltOnUse &) = delete;

    T *get() const
    {
        if (!m_made)
            m_made = m_build();
        return m_made;
    }
    T *operator->() const { return get(); }
    operator T *() const { return get(); }

    T *ifBuilt() const { return m_made; }

private:
    std::function<T *()> m_build;
    mutable T *m_made = nullptr;
};

}  // namespace ui
