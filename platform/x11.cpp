// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "platform/x11.h"

#include <QCoreApplication>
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
#include <xcb/xfixes.h>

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

// The root window and number of the screen the program's display names ($DISPLAY).
std::pair<xcb_window_t, int> defaultScreen(xcb_connection_t* connection)
{
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    if (!xcb_parse_display(nullptr, &host, &display, &screen))
        screen = 0;
    std::free(host);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (screen < 0 || screen >= it.rem)
        screen = 0;
    for (int i = 0; i < screen; ++i)
        xcb_screen_next(&it);
    return {it.data->root, screen};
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

std::unique_ptr<TraySelection> TraySelection::watch()
{
#ifdef TINDREL_X11
    xcb_connection_t* connection = qtConnection();
    if (!connection)
        return nullptr;
    // Qt has set up the XFixes extension on its connection already (its clipboard uses it).
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present)
        return nullptr;
    const auto [root, screen] = defaultScreen(connection);
    const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, false, std::uint16_t(name.size()), name.constData()), nullptr);
    if (!atom)
        return nullptr;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    xcb_xfixes_select_selection_input(connection, root, selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    // Asked once the events are on, so that no change falls in between.
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool hasOwner = owner && owner->owner != XCB_NONE;
    std::free(owner);
    return std::unique_ptr<TraySelection>(new TraySelection(
        selection, std::uint8_t(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY), hasOwner));
#else
    return nullptr;
#endif
}

TraySelection::TraySelection(std::uint32_t selection, std::uint8_t selectionNotify, bool hasOwner)
    : selection_(selection)
    , selectionNotify_(selectionNotify)
    , hasOwner_(hasOwner)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

// The event filter takes itself out of the event loop.
TraySelection::~TraySelection() = default;

bool TraySelection::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
#ifdef TINDREL_X11
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != selectionNotify_)
        return false;
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    if (notify->selection != selection_)
        return false;
    const bool hasOwner = notify->owner != XCB_NONE;
    if (hasOwner != hasOwner_) {
        hasOwner_ = hasOwner;
        emit ownerChanged();
    }
#else
    (void)eventType;
    (void)message;
#endif
    return false; // Qt sees the event as well
}

} // namespace platform::x11
