#include "platform/x11/x11hotkey.h"

#include "platform/x11/xcbatoms.h"

#include <QCoreApplication>
#include <array>

namespace orvella {

using namespace x11;

namespace {

// CapsLock and NumLock change the modifier state of every key event, and a grab matches the state
// exactly, so each combination is grabbed once per state of the two locks.
std::array<uint16_t, 4> lockVariants(uint16_t numLock) {
    return {0, XCB_MOD_MASK_LOCK, numLock, static_cast<uint16_t>(XCB_MOD_MASK_LOCK | numLock)};
}

} // namespace

X11HotKey::X11HotKey() : m_connection(qtConnection()) {
    if (m_connection)
        m_root = rootWindow(m_connection);
}

X11HotKey::~X11HotKey() {
    release();
}

bool X11HotKey::grab(QKeyCombination combination) {
    release();
    if (!m_connection || !keyGrabFor(m_connection, combination, m_grab))
        return false;
    m_numLock = numLockMask(m_connection);

    std::array<xcb_void_cookie_t, 4> cookies{};
    const std::array<uint16_t, 4> variants = lockVariants(m_numLock);
    for (size_t i = 0; i < variants.size(); ++i) {
        // Events of the grab go to the root window even when one of our own windows has the
        // focus, so the filter sees them all in one place.
        cookies[i] = xcb_grab_key_checked(m_connection, 0, m_root,
                                          static_cast<uint16_t>(m_grab.modifiers | variants[i]),
                                          m_grab.keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    }
    bool refused = false;
    for (const xcb_void_cookie_t cookie : cookies) {
        // BadAccess: another client holds this variant.
        if (const auto error = takeReply(xcb_request_check(m_connection, cookie)))
            refused = true;
    }
    if (refused) {
        ungrabAll();
        return false;
    }
    m_held = true;
    m_keyDown = false;
    QCoreApplication::instance()->installNativeEventFilter(this);
    return true;
}

void X11HotKey::release() {
    if (!m_held)
        return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    ungrabAll();
    m_held = false;
}

// Ungrabbing a variant that another client holds leaves that client's grab alone.
void X11HotKey::ungrabAll() {
    for (const uint16_t variant : lockVariants(m_numLock)) {
        xcb_ungrab_key(m_connection, m_grab.keycode, m_root,
                       static_cast<uint16_t>(m_grab.modifiers | variant));
    }
    xcb_flush(m_connection);
}

bool X11HotKey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // Press and release events share one layout.
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
    if (key->event != m_root || key->detail != m_grab.keycode)
        return false;

    if (type == XCB_KEY_RELEASE) {
        m_keyDown = false;
        m_releaseTime = key->time;
        return true;
    }
    const auto ignored = static_cast<uint16_t>(XCB_MOD_MASK_LOCK | m_numLock);
    const auto allModifiers = static_cast<uint16_t>(0xff & ~ignored);
    if ((key->state & allModifiers) != m_grab.modifiers)
        return false;
    const bool repeat = m_keyDown || (m_releaseTime != 0 && key->time == m_releaseTime);
    m_keyDown = true;
    if (!repeat) {
        // Through the event loop, so that the handler may itself let events run.
        QMetaObject::invokeMethod(this, &GlobalHotKey::pressed, Qt::QueuedConnection);
    }
    return true;
}

} // namespace orvella
