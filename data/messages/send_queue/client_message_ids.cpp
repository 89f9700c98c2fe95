#include "data/messages/send_queue/client_message_ids.h"

#include "platform/async/clock.h"

#include <QRandomGenerator>
#include <QUuid>

namespace ondrel {

namespace {

// 100 ns steps from 1582-10-15 to 1970-01-01.
constexpr quint64 kGregorianOffset = 0x01B21DD213814000ULL;

} // namespace

ClientMessageIds::ClientMessageIds(Clock& clock, std::function<quint64()> random) : m_clock(clock)
{
    const quint64 bits = random ? random() : QRandomGenerator::securelySeeded().generate64();
    m_clockSequence = quint16(bits & 0x3FFF);
    m_node = ((bits >> 16) & 0xFFFFFFFFFFFFULL) | 0x010000000000ULL;
}

QString ClientMessageIds::next()
{
    const qint64 micros = m_clock.now().time_since_epoch().count();
    quint64 ticks = quint64(std::max<qint64>(micros, 0)) * 10 + kGregorianOffset;
    if (ticks <= m_lastTicks) {
        ticks = m_lastTicks + 1;
    }
    m_lastTicks = ticks;
    const QUuid uuid(uint(ticks & 0xFFFFFFFFULL), ushort((ticks >> 32) & 0xFFFF),
                     ushort(((ticks >> 48) & 0x0FFF) | 0x1000),
                     uchar(((m_clockSequence >> 8) & 0x3F) | 0x80), uchar(m_clockSequence & 0xFF),
                     uchar(m_node >> 40), uchar(m_node >> 32), uchar(m_node >> 24),
                     uchar(m_node >> 16), uchar(m_node >> 8), uchar(m_node));
    return uuid.toString(QUuid::WithoutBraces);
}

} // namespace ondrel
