#pragma once

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <QRegion>
#include <optional>

namespace orvella::x11 {

// Follows the changes of one drawable's pixels with the X DAMAGE extension, on a connection the
// caller keeps open for as long as the tracker lives. Not following at all when the server lacks
// DAMAGE or XFixes regions, when the drawable cannot be followed, or when ORVELLA_NO_DAMAGE is set
// (the whole-frame path, also for tests).
class DamageTracker final {
public:
    enum class Report {
        Asked,  // the changes are asked for with take() or ask() and collect()
        Events, // besides, each part that grows the changes comes as an event (gather())
    };

    DamageTracker(xcb_connection_t* connection, xcb_drawable_t drawable,
                  Report report = Report::Asked);
    ~DamageTracker();
    DamageTracker(const DamageTracker&) = delete;
    DamageTracker& operator=(const DamageTracker&) = delete;

    bool isFollowing() const { return m_damage != XCB_NONE; }
    // The drawable's changed parts since the last call (the first call: since the tracker was
    // made), in its coordinates; none when it does not follow or the server did not answer.
    std::optional<QRegion> take();
    // The same in two steps, so that other requests can share the round trip: ask() sends the
    // question (only while following), collect() waits for its answer.
    xcb_xfixes_fetch_region_cookie_t ask();
    std::optional<QRegion> collect(xcb_xfixes_fetch_region_cookie_t asked);

    // With Report::Events: adds to `changes` the part, in the drawable's coordinates, that
    // `event` tells of when it is this tracker's; false for other events.
    bool gather(const xcb_generic_event_t& event, QRegion& changes) const;
    // Forgets the changes, so that the parts they cover are told again when they change next.
    void clear();

private:
    xcb_connection_t* m_connection;
    xcb_damage_damage_t m_damage = XCB_NONE;
    xcb_xfixes_region_t m_region = XCB_NONE;
    uint8_t m_firstEvent = 0;
};

} // namespace orvella::x11
