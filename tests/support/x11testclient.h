#pragma once

// A client of the X server of its own that owns plain one-colour windows, as another program
// would, for tests on the real X server.

#include <QByteArray>
#include <QRect>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace orvella::test {

inline void sync(xcb_connection_t* c) {
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

inline xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

// Owns its windows on a connection of its own; they vanish with it.
class Client {
public:
    Client() : m_c(xcb_connect(nullptr, nullptr)) {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }
    ~Client() { xcb_disconnect(m_c); }

    struct Names {
        QByteArray title;       // none when empty
        QByteArray wmClass;     // "instance\0class\0", none when empty
        uint32_t pid = 0;       // none when 0
        bool cover = false;     // override-redirect: stays where it is put, above the others
        bool frameless = false; // asks a window manager for no decorations
    };

    xcb_window_t create(QRect place, uint32_t rgb, const Names& names) {
        const xcb_window_t w = xcb_generate_id(m_c);
        const uint32_t values[] = {rgb, names.cover ? 1u : 0u};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, w, m_root, static_cast<int16_t>(place.x()),
                          static_cast<int16_t>(place.y()), static_cast<uint16_t>(place.width()),
                          static_cast<uint16_t>(place.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT,
                          values);
        if (!names.title.isEmpty())
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, atom(m_c, "_NET_WM_NAME"),
                                atom(m_c, "UTF8_STRING"), 8,
                                static_cast<uint32_t>(names.title.size()), names.title.data());
        if (!names.wmClass.isEmpty())
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING,
                                8, static_cast<uint32_t>(names.wmClass.size()),
                                names.wmClass.data());
        if (names.pid)
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, atom(m_c, "_NET_WM_PID"),
                                XCB_ATOM_CARDINAL, 32, 1, &names.pid);
        // The position is the program's own, so that a window manager keeps it.
        uint32_t hints[18] = {};
        hints[0] = 1 | 2; // USPosition | USSize
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NORMAL_HINTS,
                            XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
        if (names.frameless) {
            const xcb_atom_t motif = atom(m_c, "_MOTIF_WM_HINTS");
            const uint32_t motifHints[5] = {2, 0, 0, 0, 0}; // decorations: none
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, motif, motif, 32, 5, motifHints);
        }
        xcb_map_window(m_c, w);
        sync(m_c);
        return w;
    }

    // Mapped, with its window manager's frame if there is one.
    bool viewable(xcb_window_t w) {
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, w), nullptr);
        const bool result = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        return result;
    }

    void raise(xcb_window_t w) {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(m_c, w, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        // A window manager raises on an activation request from a pager.
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = w;
        event.type = atom(m_c, "_NET_ACTIVE_WINDOW");
        event.data.data32[0] = 2;
        xcb_send_event(m_c, 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        sync(m_c);
    }

    void resize(xcb_window_t w, QSize size) {
        const uint32_t values[] = {static_cast<uint32_t>(size.width()),
                                   static_cast<uint32_t>(size.height())};
        xcb_configure_window(m_c, w, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        sync(m_c);
    }
    void unmap(xcb_window_t w) {
        xcb_unmap_window(m_c, w);
        sync(m_c);
    }
    void map(xcb_window_t w) {
        xcb_map_window(m_c, w);
        sync(m_c);
    }
    // Paints the rectangles of the window in one colour, as a program drawing into it does.
    void fill(xcb_window_t w, const std::vector<QRect>& rects, uint32_t rgb) {
        const xcb_gcontext_t gc = xcb_generate_id(m_c);
        xcb_create_gc(m_c, gc, w, XCB_GC_FOREGROUND, &rgb);
        for (const QRect& r : rects) {
            const xcb_rectangle_t rect{static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()),
                                       static_cast<uint16_t>(r.width()),
                                       static_cast<uint16_t>(r.height())};
            xcb_poly_fill_rectangle(m_c, w, gc, 1, &rect);
        }
        xcb_free_gc(m_c, gc);
        sync(m_c);
    }
    void destroy(xcb_window_t w) {
        xcb_destroy_window(m_c, w);
        sync(m_c);
    }

private:
    xcb_connection_t* m_c;
    xcb_window_t m_root;
};

} // namespace orvella::test
