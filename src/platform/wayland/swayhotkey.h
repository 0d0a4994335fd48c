#pragma once

#include "platform/globalhotkey.h"
#include "platform/wayland/swayipc.h"

namespace orvella::wayland {

// The hot key on sway: a binding added over sway's IPC socket that runs no command, whose
// presses sway reports as binding events. It is removed again on release and at exit.
class SwayHotKey final : public GlobalHotKey {
    Q_OBJECT
public:
    SwayHotKey();
    ~SwayHotKey() override;

    bool grab(QKeyCombination combination) override;
    void release() override;
    QString route() const override {
        return QStringLiteral("The shortcut key is a binding of the sway desktop.");
    }

    // The combination in sway's own words ("Ctrl+Shift+F9"); empty when it has no key.
    static QString bindingName(QKeyCombination combination);

private:
    void readEvents();

    SwayIpc m_commands;
    SwayIpc m_events;
    QString m_bound;
};

} // namespace orvella::wayland
