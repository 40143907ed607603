#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <QString>

namespace ui {

// An icon of the desktop's theme, or of the style's standard set where the theme lacks it.
QIcon themeIcon(const QString &name);

// The desktop's style, with its standard icons decoded when first drawn rather than
// when a widget asks for them.
class LazyIconStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

}  // namespace ui
