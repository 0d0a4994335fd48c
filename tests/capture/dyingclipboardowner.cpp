// A clipboard owner that dies while its picture is read, as a program that crashes in the middle
// of a paste: it takes the clipboard with the bytes of a PNG file, answers the request for the
// picture with an incremental transfer, sends the first piece and kills itself.
//
//   dyingclipboardowner FILE.png
//
// It prints "owner" once it holds the clipboard, and the name of every target it is asked for,
// one a line, so the test sees what the reader asked.
#include <QByteArray>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QByteArray atomName(xcb_connection_t* c, xcb_atom_t a) {
    const Reply<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr));
    if (!reply)
        return QByteArrayLiteral("?");
    return QByteArray(xcb_get_atom_name_name(reply.get()),
                      xcb_get_atom_name_name_length(reply.get()));
}

// The piece sent before dying: far less than the whole picture.
constexpr uint32_t kFirstPiece = 64 * 1024;

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray png = file.readAll();
    if (png.size() <= qsizetype{kFirstPiece})
        return 2;

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t clipboard = atom(c, "CLIPBOARD");
    const xcb_atom_t targets = atom(c, "TARGETS");
    const xcb_atom_t pngType = atom(c, "image/png");
    const xcb_atom_t incr = atom(c, "INCR");
    xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr));
    if (!owner || owner->owner != window)
        return 1;
    std::printf("owner\n");
    std::fflush(stdout);

    xcb_window_t reader = XCB_WINDOW_NONE;
    xcb_atom_t readerProperty = XCB_ATOM_NONE;
    while (xcb_generic_event_t* raw = xcb_wait_for_event(c)) {
        const Reply<xcb_generic_event_t> event(raw);
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_REQUEST) {
            const auto* request = reinterpret_cast<xcb_selection_request_event_t*>(raw);
            std::printf("%s\n", atomName(c, request->target).constData());
            std::fflush(stdout);
            xcb_selection_notify_event_t notify = {};
            notify.response_type = XCB_SELECTION_NOTIFY;
            notify.time = request->time;
            notify.requestor = request->requestor;
            notify.selection = request->selection;
            notify.target = request->target;
            notify.property = request->property;
            if (request->target == targets) {
                const xcb_atom_t offered[] = {targets, pngType};
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, request->property,
                                    XCB_ATOM_ATOM, 32, 2, offered);
            } else if (request->target == pngType && reader == XCB_WINDOW_NONE) {
                // The transfer starts when the reader deletes the INCR property.
                const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(c, request->requestor, XCB_CW_EVENT_MASK, &mask);
                const auto size = static_cast<uint32_t>(png.size());
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, request->property,
                                    incr, 32, 1, &size);
                reader = request->requestor;
                readerProperty = request->property;
            } else {
                notify.property = XCB_ATOM_NONE;
            }
            xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char*>(&notify));
            xcb_flush(c);
        } else if (type == XCB_PROPERTY_NOTIFY && reader != XCB_WINDOW_NONE) {
            const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(raw);
            if (change->window == reader && change->atom == readerProperty &&
                change->state == XCB_PROPERTY_DELETE) {
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, reader, readerProperty, pngType, 8,
                                    kFirstPiece, png.constData());
                std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
                std::printf("killed\n");
                std::fflush(stdout);
                std::raise(SIGKILL);
            }
        }
    }
    return 1;
}
