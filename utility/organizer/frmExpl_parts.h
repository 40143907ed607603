/*
 * Builds widgets and sets each one's object name in the same step; the button, label and check box
 * helpers all go through make.
 */
#pragma once

// What the files of the organizer window share: making named controls.

#include "common/ui/Captions.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <utility>

namespace utility::explparts {

// Arguments after the name go to T's constructor; with no parent among them, the caller owns the
// widget.
template <typename T, typename... Args>
T *make(const QString &name, Args &&...args)
{
    auto *w = new T(std::forward<Args>(args)...);
    w->setObjectName(name);
    return w;
}

inline QPushButton *button(const QString &name, const QString &caption, QWidget *parent,
                           const QString &toolTip = QString())
{
    // Qt reads ampersands in the caption: "List && Thumb" shows one, while a single one would mark
    // a shortcut key.
    auto *b = make<QPushButton>(name, caption, parent);
    if (!toolTip.isEmpty())
        b->setToolTip(toolTip);
    return b;
}

inline QLabel *label(const QString &name, const QString &caption, QWidget *parent)
{
    return make<QLabel>(name, ui::plainCaption(caption), parent);
}

inline QCheckBox *checkBox(const QString &name, const QString &caption, QWidget *parent)
{
    return make<QCheckBox>(name, caption, parent);
}

}  // namespace utility::explparts
