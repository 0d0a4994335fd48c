#pragma once

#include <QIcon>

namespace orvella {

enum class ButtonPicture {
    Stop,
    Desktop,
    Window,
    Clipboard,
    Images,
    Text,
    ScrollText,
    Options,
    Send,
    Resize,
    Menu,
    Close,
};

// The pictures of the control window's buttons, drawn in code so that they scale cleanly.
QIcon buttonPicture(ButtonPicture picture);

} // namespace orvella
