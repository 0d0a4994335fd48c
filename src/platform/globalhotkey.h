#pragma once

#include <QKeyCombination>
#include <QObject>
#include <QString>

namespace orvella {

// One key combination taken from the whole desktop, so that it reaches the program while any
// other program has the keyboard focus.
class GlobalHotKey : public QObject {
    Q_OBJECT
public:
    // Takes the combination, giving up any held before. False when the window system refuses it,
    // for example because another program holds it; nothing is held then.
    virtual bool grab(QKeyCombination combination) = 0;
    // Gives the combination back; harmless when nothing is held.
    virtual void release() = 0;
    // How the combination reaches the program on this desktop, said for the operator.
    virtual QString route() const = 0;

Q_SIGNALS:
    // Once for each physical press of exactly the held combination (a key held down and
    // repeating counts once), delivered through the event loop of the interface thread.
    void pressed();
};

} // namespace orvella
