#include "platform/x11/damagetracker.h"

#include "platform/x11/xcbatoms.h"

#include <QByteArray>
#include <QtGlobal>

namespace orvella::x11 {

namespace {

constexpr int kMostRectangles = 256;

bool switchedOff() {
    const QByteArray value = qgetenv("ORVELLA_NO_DAMAGE");
    return !value.isEmpty() && value != "0";
}

// Both extensions have to be asked for their version before their first use.
bool extensionsPresent(xcb_connection_t* c) {
    for (xcb_extension_t* id : {&xcb_damage_id, &xcb_xfixes_id}) {
        const xcb_query_extension_reply_t* present = xcb_get_extension_data(c, id);
        if (!present || !present->present)
            return false;
    }
    const auto damage =
        takeReply(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    const auto xfixes =
        takeReply(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));
    // Regions came with XFixes 2.
    return damage && xfixes && xfixes->major_version >= 2;
}

} // namespace

DamageTracker::DamageTracker(xcb_connection_t* connection, xcb_drawable_t drawable, Report report)
    : m_connection(connection) {
    if (!m_connection || xcb_connection_has_error(m_connection) || switchedOff() ||
        !extensionsPresent(m_connection))
        return;
    xcb_connection_t* c = m_connection;
    const xcb_damage_damage_t damage = xcb_generate_id(c);
    // Asked: one event when the damage becomes non-empty, which only wakes. Events: an event
    // for each rectangle that grows the damage, so a part changed again before clear() is not
    // told twice.
    const auto level = report == Report::Events ? XCB_DAMAGE_REPORT_LEVEL_DELTA_RECTANGLES
                                                : XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY;
    xcb_generic_error_t* error =
        xcb_request_check(c, xcb_damage_create_checked(c, damage, drawable, level));
    if (error) {
        std::free(error);
        return;
    }
    m_damage = damage;
    m_firstEvent = xcb_get_extension_data(c, &xcb_damage_id)->first_event;
    m_region = xcb_generate_id(c);
    xcb_xfixes_create_region(c, m_region, 0, nullptr);
}

DamageTracker::~DamageTracker() {
    if (!isFollowing() || xcb_connection_has_error(m_connection))
        return;
    // The server drops the damage itself when the drawable goes; the error that destroying it
    // again gives is an event nobody reads.
    xcb_damage_destroy(m_connection, m_damage);
    xcb_xfixes_destroy_region(m_connection, m_region);
    xcb_flush(m_connection);
}

std::optional<QRegion> DamageTracker::take() {
    if (!isFollowing())
        return std::nullopt;
    return collect(ask());
}

xcb_xfixes_fetch_region_cookie_t DamageTracker::ask() {
    xcb_damage_subtract(m_connection, m_damage, XCB_NONE, m_region);
    return xcb_xfixes_fetch_region(m_connection, m_region);
}

std::optional<QRegion> DamageTracker::collect(xcb_xfixes_fetch_region_cookie_t asked) {
    xcb_generic_error_t* error = nullptr;
    const auto reply = takeReply(xcb_xfixes_fetch_region_reply(m_connection, asked, &error));
    std::free(error);
    if (!reply)
        return std::nullopt;
    const xcb_rectangle_t* rects = xcb_xfixes_fetch_region_rectangles(reply.get());
    const int count = xcb_xfixes_fetch_region_rectangles_length(reply.get());
    QRegion region;
    // Uniting costs with the number of rectangles; that many are read as one anyway.
    const bool many = count > kMostRectangles;
    for (int i = 0; i < count; ++i) {
        const QRect rect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
        if (many)
            region = region.boundingRect().united(rect);
        else
            region += rect;
    }
    return region;
}

bool DamageTracker::gather(const xcb_generic_event_t& event, QRegion& changes) const {
    if (!isFollowing() || (event.response_type & ~0x80) != m_firstEvent + XCB_DAMAGE_NOTIFY)
        return false;
    const auto& notify = reinterpret_cast<const xcb_damage_notify_event_t&>(event);
    if (notify.damage != m_damage)
        return false;
    const QRect part(notify.area.x, notify.area.y, notify.area.width, notify.area.height);
    // Past that many rectangles they are gathered as one, as in collect().
    changes = changes.rectCount() < kMostRectangles ? changes.united(part)
                                                    : QRegion(changes.boundingRect().united(part));
    return true;
}

void DamageTracker::clear() {
    if (isFollowing())
        xcb_damage_subtract(m_connection, m_damage, XCB_NONE, XCB_NONE);
}

} // namespace orvella::x11
