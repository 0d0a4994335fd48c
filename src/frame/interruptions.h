#pragma once

#include <QtGlobal>

namespace orvella {

class Interruptions;

// What a tick or handler that lets pending events run takes before it does, and asks afterwards:
// whether the running source's work was interrupted meanwhile, which ends the tick or handler.
class InterruptionToken final {
public:
    bool interrupted() const;

private:
    friend class Interruptions;
    InterruptionToken(const Interruptions& owner, quint64 at) : m_owner(&owner), m_at(at) {}

    const Interruptions* m_owner;
    quint64 m_at;
};

// Counts what interrupts the running source: Stop All, another source chosen, a new choice
// within the same source.
class Interruptions final {
public:
    void interrupt() { ++m_count; }
    InterruptionToken token() const { return {*this, m_count}; }

private:
    friend class InterruptionToken;
    quint64 m_count = 0;
};

inline bool InterruptionToken::interrupted() const {
    return m_owner->m_count != m_at;
}

} // namespace orvella
