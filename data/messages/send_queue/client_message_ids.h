#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace ondrel {

class Clock;

// Makes the client ids of new pending messages: version-1 (time-based) UUIDs in their usual
// lower-case text form. The time is the clock's, in 100 ns steps since 1582-10-15; the clock
// sequence and the node (a random one, with the multicast bit set as the UUID rules ask of a
// node that is not a network address) are chosen once per generator. Two ids asked for within
// one step get consecutive times, so ids of one generator never repeat.
class ClientMessageIds
{
public:
    // `random`: 64 random bits; null: a generator seeded at random.
    explicit ClientMessageIds(Clock& clock, std::function<quint64()> random = {});

    QString next();

private:
    Clock& m_clock;
    quint64 m_lastTicks = 0;
    quint16 m_clockSequence = 0;
    quint64 m_node = 0;
};

} // namespace ondrel
