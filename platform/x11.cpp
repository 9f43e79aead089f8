// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "platform/x11.h"

#include <QtGui/qtguiglobal.h>

#ifdef TINDREL_HAVE_XCB
#if QT_CONFIG(xcb)
#define TINDREL_X11 1
#endif
#endif

#ifdef TINDREL_X11
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#endif

namespace platform::x11 {

#ifdef TINDREL_X11
namespace {

xcb_connection_t* qtConnection()
{
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app ? app->connection() : nullptr;
}

} // namespace
#endif

void presetStateForShowing(QWidget& window)
{
#ifdef TINDREL_X11
    if (!window.isWindow() || !window.testAttribute(Qt::WA_WState_Created))
        return; // made with the state it has when it is first shown
    xcb_connection_t* connection = qtConnection();
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // WM_HINTS: flags, input, initial_state, icon_pixmap, icon_window, icon_x, icon_y, icon_mask,
    // window_group. The other fields stay as Qt wrote them.
    constexpr std::uint32_t kFields = 9;
    constexpr std::uint32_t kStateHint = 1u << 1;
    constexpr std::uint32_t kNormalState = 1;
    constexpr std::uint32_t kIconicState = 3;
    std::array<std::uint32_t, kFields> hints{};
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, false, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, kFields),
        nullptr);
    if (reply && reply->format == 32) {
        const auto fields = std::min<std::size_t>(
            std::size_t(xcb_get_property_value_length(reply)) / sizeof(std::uint32_t), kFields);
        std::memcpy(hints.data(), xcb_get_property_value(reply), fields * sizeof(std::uint32_t));
    }
    std::free(reply);
    hints[0] |= kStateHint;
    hints[2] = window.isMinimized() ? kIconicState : kNormalState;
    // On Qt's own connection: the server has it before Qt's request to show the window.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS,
                        32, kFields, hints.data());
    xcb_flush(connection);
#else
    (void)window;
#endif
}

} // namespace platform::x11
