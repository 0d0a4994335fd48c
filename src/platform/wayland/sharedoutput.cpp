#include "platform/wayland/sharedoutput.h"

#include <QGuiApplication>

namespace orvella::wayland {
namespace {

QSize pixelSize(const QScreen& screen) {
    return screen.geometry().size() * screen.devicePixelRatio();
}

} // namespace

void SharedOutput::started(const QRect& area) {
    m_area = area;
    m_screen = nullptr;
}

void SharedOutput::resized(QSize size) {
    if (!size.isEmpty())
        m_area.setSize(size);
}

QScreen* SharedOutput::screen() {
    if (m_area.isEmpty())
        return nullptr;
    // Qt keeps one screen for an output through its changes of mode, while another output may
    // come to have the new size, and the told position too.
    if (m_screen)
        return m_screen;
    QScreen* sameSize = nullptr;
    int sameSizeCount = 0;
    QScreen* found = nullptr;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (pixelSize(*screen) != m_area.size())
            continue;
        if (screen->geometry().topLeft() == m_area.topLeft()) {
            found = screen;
            break;
        }
        sameSize = screen;
        ++sameSizeCount;
    }
    // Some desktops tell every output's position as 0, 0 (wlroots' portal does): the size
    // alone still names the output when no other one has it.
    if (!found && sameSizeCount == 1)
        found = sameSize;
    m_screen = found;
    return m_screen;
}

} // namespace orvella::wayland
