#pragma once

#include "platform/async/clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <chrono>
#include <gtest/gtest.h>
#include <utility>

namespace ondrel::testkit {

namespace detail {

// Counts what the loop delivers, so a round that delivered nothing is known to be the last.
class DeliveryCounter final : public QObject
{
public:
    DeliveryCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~DeliveryCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    DeliveryCounter(const DeliveryCounter&) = delete;
    DeliveryCounter& operator=(const DeliveryCounter&) = delete;

    int take() { return std::exchange(m_count, 0); }

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        ++m_count;
        return false;
    }

private:
    int m_count = 0;
};

} // namespace detail

// Runs everything that is due at the current virtual instant: posted events, the timers they start
// with no delay, and whatever those post in turn, until a round delivers no event (`advance(0ms)`
// leaves no timer due now). A fixed number of rounds would hide a chain one step longer than
// guessed; a chain that never ends fails the test instead of hanging it.
inline void settle(VirtualClock& clock, int maxRounds = 1000)
{
    detail::DeliveryCounter counter;
    for (int round = 0; round < maxRounds; ++round) {
        clock.advance(std::chrono::milliseconds(0));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (counter.take() == 0) {
            return;
        }
    }
    ADD_FAILURE() << "the event loop did not settle within " << maxRounds << " rounds";
}

} // namespace ondrel::testkit
