#include "SaverHost.h"

#include "platform/Services.h"

#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>

namespace small {

std::optional<SaverHost> saverHost()
{
    const quintptr window = platform::services().desktop().screenSaverWindow();
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!window || !connection)
        return std::nullopt;
    // A window that is gone answers with an error; so does an id of something else.
    const auto id = xcb_window_t(window);
    const xcb_get_window_attributes_cookie_t attributes = xcb_get_window_attributes(connection, id);
    const xcb_get_geometry_cookie_t geometry = xcb_get_geometry(connection, id);
    xcb_get_window_attributes_reply_t *isWindow = xcb_get_window_attributes_reply(connection, attributes, nullptr);
    xcb_get_geometry_reply_t *shape = xcb_get_geometry_reply(connection, geometry, nullptr);
    std::optional<SaverHost> host;
    if (isWindow && shape && shape->width > 0 && shape->height > 0) {
        const qreal ratio = qGuiApp->devicePixelRatio();
        host = SaverHost{window, QSize(qRound(shape->width / ratio), qRound(shape->height / ratio))};
    }
    std::free(isWindow);
    std::free(shape);
    return host;
}

}  // namespace small
