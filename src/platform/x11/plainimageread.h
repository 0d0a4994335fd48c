#pragma once

#include <QImage>
#include <QRect>
#include <xcb/xcb.h>

namespace orvella::x11 {

// The pixels of a rectangle of a window or pixmap of depth 24 or 32, read with a plain
// GetImage; a null image when the drawable is gone, the rectangle reaches past it or the
// format is not 32 bits per pixel.
QImage readDrawablePlain(xcb_connection_t* c, xcb_drawable_t drawable, QRect rect);

} // namespace orvella::x11
