#pragma once

#include "domain/core/ondrel_cubit.h"
#include "platform/async/clock.h"
#include "platform/async/subscription.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <chrono>
#include <map>
#include <qcoro/qcorotask.h>

namespace ondrel {

// A controller that holds records by id for every element that shows one: an element acquires
// the id while it is on screen and releases it when it goes.
class GlobalRefCountedCubit
{
public:
    virtual ~GlobalRefCountedCubit() = default;
    virtual void acquire(const QString& id) = 0;
    virtual void release(const QString& id) = 0;
};

// The frame of the refcounted global controllers: live counts per id, one watch per id shared by
// every holder, and a clean-up 60 s after the last release (an id taken again meanwhile finds its
// watch running and its record in place). `S` has the fields `refCounts` (id -> count, a copy of
// the live counts that the state's equality leaves out) and `pendingCleanup` (ids in their
// grace). Everything runs on the event loop.
template <OndrelState S>
class RefCountedCubitFrame : public OndrelCubit<S>, public GlobalRefCountedCubit
{
public:
    static constexpr std::chrono::seconds kCleanupDelay{60};

    void acquire(const QString& id) override
    {
        if (id.isEmpty()) {
            return;
        }
        const bool wasKnown = m_counts.contains(id);
        cancelCleanup(id);
        const int count = m_counts.value(id) + 1;
        m_counts[id] = count;
        ++m_acquisitions[id];
        emitRefCounts();
        if (count == 1) {
            startSubscription(id, wasKnown);
        }
    }

    void release(const QString& id) override
    {
        if (id.isEmpty()) {
            return;
        }
        const int count = m_counts.value(id);
        if (count <= 0) {
            return;
        }
        m_counts[id] = count - 1;
        emitRefCounts();
        if (count - 1 == 0) {
            scheduleCleanup(id);
        }
    }

    // Drops every id and returns to the initial state; the controller serves the next user.
    virtual QCoro::Task<void> resetForLogout()
    {
        m_timers.clear();
        stopAllSubscriptions();
        m_counts.clear();
        m_acquisitions.clear();
        this->emitState(m_initial);
        co_return;
    }

    void close() override
    {
        m_timers.clear();
        stopAllSubscriptions();
        OndrelCubit<S>::close();
    }

    // The live counts (the published `refCounts` may lag behind them).
    int liveCount(const QString& id) const { return m_counts.value(id); }
    bool isKnown(const QString& id) const { return m_counts.contains(id); }
    bool hasCleanupTimer(const QString& id) const { return m_timers.contains(id); }
    int acquisitionCount(const QString& id) const { return m_acquisitions.value(id); }

protected:
    RefCountedCubitFrame(S initial, Clock& clock)
        : OndrelCubit<S>(initial), m_initial(std::move(initial)), m_clock(clock)
    {}

    // The count of `id` became 1; `wasKnown`: the id was still in its grace.
    virtual void startSubscription(const QString& id, bool wasKnown) = 0;
    // Cancels the watch of `id` and forgets it.
    virtual void stopSubscription(const QString& id) = 0;
    virtual void stopAllSubscriptions() = 0;
    // `state` without the record (and the error) of `id`.
    virtual S withoutRecord(S state, const QString& id) const = 0;

    const S& initialState() const { return m_initial; }

private:
    void emitRefCounts()
    {
        S next = this->state();
        next.refCounts = m_counts;
        this->emitState(std::move(next));
    }

    void cancelCleanup(const QString& id)
    {
        const auto timer = m_timers.find(id);
        if (timer == m_timers.end()) {
            return;
        }
        m_timers.erase(timer);
        S next = this->state();
        next.pendingCleanup.remove(id);
        this->emitState(std::move(next));
    }

    void scheduleCleanup(const QString& id)
    {
        S next = this->state();
        next.pendingCleanup.insert(id);
        this->emitState(std::move(next));
        m_timers.erase(id);
        m_timers.emplace(id, m_clock.singleShot(kCleanupDelay, [this, id] { performCleanup(id); }));
    }

    void performCleanup(const QString& id)
    {
        if (m_counts.value(id) >= 1) {
            return;
        }
        stopSubscription(id);
        m_counts.remove(id);
        m_acquisitions.remove(id);
        m_timers.erase(id);
        S next = withoutRecord(this->state(), id);
        next.pendingCleanup.remove(id);
        this->emitState(std::move(next));
        emitRefCounts();
    }

    S m_initial;
    Clock& m_clock;
    QMap<QString, int> m_counts;
    QMap<QString, int> m_acquisitions;
    std::map<QString, Timer> m_timers;
};

} // namespace ondrel
