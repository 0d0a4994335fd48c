#pragma once

#include "slides/playlist.h"

namespace orvella {

// What the setup window and the player share: the list, the request that ends a timed show or
// preview, and the player's current slide (a line index of the list).
struct SlideShowState {
    PlayList playList;
    bool stopRequest = false;
    int slideIndex = PlayList::kFirstSlide;
};

} // namespace orvella
