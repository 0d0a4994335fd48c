#pragma once

#include <QImage>
#include <optional>

namespace orvella {

class Platform;

// Takes pictures from the system clipboard, in any image format its owner offers.
class ClipboardSource final {
public:
    explicit ClipboardSource(Platform& platform);

    // The clipboard's picture; nothing when it holds none (text, other formats, nothing at
    // all) or its owner does not answer in time.
    std::optional<QImage> picture();

private:
    Platform& m_platform;
};

} // namespace orvella
