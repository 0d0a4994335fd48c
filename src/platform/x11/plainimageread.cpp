/*
 * Reads a drawable's rectangle with one waiting GetImage request and copies the pixels into an
 * image of its own. Only depth 24 or 32, stored at 32 bits per pixel, is accepted; anything else
 * gives a null image.
 */
#include "platform/x11/plainimageread.h"

#include "platform/x11/xcbatoms.h"

namespace orvella::x11 {

namespace {

// Looks the depth up in the server's pixmap formats; 0 when none matches, which then fails the
// 32-bit check.
int bitsPerPixel(xcb_connection_t* c, uint8_t depth) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == depth)
            return it.data->bits_per_pixel;
    return 0;
}

} // namespace

QImage readDrawablePlain(xcb_connection_t* c, xcb_drawable_t drawable, QRect rect) {
    if (rect.isEmpty())
        return {};
    const auto cookie =
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, static_cast<int16_t>(rect.x()),
                      static_cast<int16_t>(rect.y()), static_cast<uint16_t>(rect.width()),
                      static_cast<uint16_t>(rect.height()), ~0u);
    xcb_generic_error_t* error = nullptr;
    const auto reply = takeReply(xcb_get_image_reply(c, cookie, &error));
    std::free(error);
    if (!reply || (reply->depth != 24 && reply->depth != 32) || bitsPerPixel(c, reply->depth) != 32)
        return {};
    const int stride = rect.width() * 4;
    // A 100×50 rectangle needs at least 20000 bytes; a shorter reply is rejected.
    if (xcb_get_image_data_length(reply.get()) < stride * rect.height())
        return {};
    // copy() gives the image pixels of its own, so it outlives the reply it was read from.
    return QImage(xcb_get_image_data(reply.get()), rect.width(), rect.height(), stride,
                  QImage::Format_RGB32)
        .copy();
}

} // namespace orvella::x11
