#pragma once

#include "platform/globalhotkey.h"
#include "platform/x11/x11keyboard.h"

#include <QAbstractNativeEventFilter>
#include <xcb/xcb.h>

namespace orvella {

// The hot key as a passive key grab on the root window through Qt's own X connection, whose
// events Qt hands to this filter on the interface thread.
class X11HotKey final : public GlobalHotKey, private QAbstractNativeEventFilter {
public:
    X11HotKey();
    ~X11HotKey() override;

    bool grab(QKeyCombination combination) override;
    void release() override;
    QString route() const override {
        return QStringLiteral("The shortcut key is taken from the whole desktop.");
    }

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void ungrabAll();

    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
    x11::KeyGrab m_grab;
    bool m_held = false;
    uint16_t m_numLock = XCB_MOD_MASK_2;
    // Auto-repeat shows as a release and a press with the same time stamp, or (with detectable
    // repeat) as presses without a release between; both belong to one physical press.
    bool m_keyDown = false;
    xcb_timestamp_t m_releaseTime = 0;
};

} // namespace orvella
