#pragma once

#include "data/sync/events/base_event.h"
#include "platform/async/clock.h"
#include "platform/async/stream.h"

#include <QSet>
#include <QString>
#include <deque>
#include <memory>

namespace ondrel {

// The application's in-process event bus: any component posts a small event, and any other
// listens to the events whose names it asks for.
//
// Delivery of the events posted with `notify`, in order:
//  1. An event that repeats the last event to pass this step (`isRedundantAfter`) is dropped.
//  2. An event with a delay waits out its delay and is delivered unless a newer event passed step
//     1 in the meantime: the newer one replaces it (a tooltip that is to show again is cancelled
//     by the next burst of activity). An event without a delay is delivered on the next turn of
//     the event loop; several of them posted in one turn are all delivered, in posting order, so a
//     removal of several conversations at once reaches listeners for every conversation.
//  3. The delivered event goes to every listener and is kept for listeners that come later.
//
// Lives on the event loop of its thread; `notify` never blocks, and delivery happens on later
// turns of the loop, timed by the injected clock.
class GlobalEventPipe
{
public:
    explicit GlobalEventPipe(Clock& clock);
    ~GlobalEventPipe();
    GlobalEventPipe(const GlobalEventPipe&) = delete;
    GlobalEventPipe& operator=(const GlobalEventPipe&) = delete;

    void notify(EventPtr event);

    // The delivered events whose name is in `names` (every event for an empty set). A new listener
    // first gets the latest delivered event when it passes the filter.
    Stream<EventPtr> filterStream(QSet<QString> names) const;

    // The same, mapped to each event's data, keeping only events that carry data of type T.
    template <class T> Stream<T> filterAndMapDataStream(QSet<QString> names) const
    {
        return filterStream(std::move(names))
            .where([](const EventPtr& event) {
                const auto* typed = dynamic_cast<const BaseEvent<T>*>(event.get());
                return typed && typed->data().has_value();
            })
            .map([](const EventPtr& event) {
                return *static_cast<const BaseEvent<T>*>(event.get())->data();
            });
    }

    // Stops every waiting event and completes the listeners; the pipe is unusable afterwards.
    void dispose();

private:
    void deliver(const EventPtr& event);
    void flushNextTurn();

    Clock& m_clock;
    bool m_disposed = false;
    EventPtr m_lastPassed;
    // The event waiting out its own delay, and its timer.
    EventPtr m_delayed;
    Timer m_delayTimer;
    // Events without a delay, delivered together on the next turn.
    std::deque<EventPtr> m_nextTurn;
    Timer m_nextTurnTimer;
    BehaviorSubject<EventPtr> m_output;
};

} // namespace ondrel
