#include "data/sync/events/global_event_pipe.h"

namespace ondrel {

using namespace std::chrono_literals;

GlobalEventPipe::GlobalEventPipe(Clock& clock) : m_clock(clock) {}

GlobalEventPipe::~GlobalEventPipe()
{
    dispose();
}

void GlobalEventPipe::notify(EventPtr event)
{
    if (m_disposed || !event) {
        return;
    }
    if (m_lastPassed && event->isRedundantAfter(*m_lastPassed)) {
        return;
    }
    m_lastPassed = event;

    // Whatever newer event passes, an event still waiting out its delay is replaced by it.
    m_delayTimer.cancel();
    m_delayed.reset();

    const auto delay = event->delay().value_or(0ms);
    if (delay > 0ms) {
        m_delayed = event;
        m_delayTimer = m_clock.singleShot(delay, [this] {
            EventPtr due = std::exchange(m_delayed, nullptr);
            if (due) {
                deliver(due);
            }
        });
        return;
    }
    m_nextTurn.push_back(std::move(event));
    if (!m_nextTurnTimer.isActive()) {
        m_nextTurnTimer = m_clock.singleShot(0ms, [this] { flushNextTurn(); });
    }
}

void GlobalEventPipe::flushNextTurn()
{
    std::deque<EventPtr> due = std::exchange(m_nextTurn, {});
    for (const EventPtr& event : due) {
        deliver(event);
    }
}

void GlobalEventPipe::deliver(const EventPtr& event)
{
    if (!m_disposed) {
        m_output.add(event);
    }
}

Stream<EventPtr> GlobalEventPipe::filterStream(QSet<QString> names) const
{
    return m_output.stream().where([names = std::move(names)](const EventPtr& event) {
        return names.isEmpty() || names.contains(event->name());
    });
}

void GlobalEventPipe::dispose()
{
    if (m_disposed) {
        return;
    }
    m_disposed = true;
    m_delayTimer.cancel();
    m_nextTurnTimer.cancel();
    m_delayed.reset();
    m_nextTurn.clear();
    m_output.close();
}

} // namespace ondrel
