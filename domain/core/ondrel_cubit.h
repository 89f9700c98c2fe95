#pragma once

#include "platform/async/lifetime.h"
#include "platform/async/stream.h"
#include "platform/async/subscription.h"

#include <QMap>
#include <QString>
#include <concepts>
#include <utility>
#include <vector>

namespace ondrel {

// What every screen state is: a value record (copyable, defaulted equality). A concept rather than
// an empty base class, so states stay aggregates that designated initializers can build.
template <class S>
concept OndrelState = std::equality_comparable<S> && std::copy_constructible<S>;

// Subscription bookkeeping shared by all controllers, whatever their state type. Everything here
// runs on the UI event loop.
class OndrelCubitBase
{
public:
    OndrelCubitBase(const OndrelCubitBase&) = delete;
    OndrelCubitBase& operator=(const OndrelCubitBase&) = delete;
    virtual ~OndrelCubitBase();

    // Holds `subscription` until `safeUnsubscribe` or `close`.
    void safeSubscribe(Subscription subscription);
    // Holds `subscription` under `key`, cancelling the one the key held before.
    void internalSafeSubscribe(Subscription subscription, const QString& key);
    // Cancels and forgets the subscription under `key`, if any.
    void cancelInternalSubscription(const QString& key);
    // Cancels every held subscription and keeps running. A subscription made while this runs (by
    // a listener reacting to a cancellation) is held and survives.
    void safeUnsubscribe();

    // Cancels the subscriptions, completes the state stream and ends the controller. Later
    // emits are dropped. Closing twice does nothing more. Destroying an open controller closes it
    // too (without running a subclass's own `close`).
    virtual void close();
    // Closed is the end of the lifetime: work the controller started checks a token of it after
    // each await, so a closed controller is never touched by its own coroutines.
    bool isClosed() const { return m_lifetime.isEnded(); }
    const Lifetime& lifetime() const { return m_lifetime; }

    // Controllers constructed and not yet closed (nor destroyed).
    static int openCubitCount();

    // Per-class subscription counters for the developer overlay; off by default.
    static void setSubscriptionCountTrackingEnabled(bool enabled);
    static bool isSubscriptionCountTrackingEnabled();
    // The last published copy of the counts by class (class name -> live subscriptions).
    static QMap<QString, int> subscriptionCounts();
    // Each published copy, the current one first. Publications are coalesced to at most one per
    // turn of the event loop.
    static Stream<QMap<QString, int>> watchSubscriptionCounts();

protected:
    OndrelCubitBase();
    // Completes the state holder; called once by `close`.
    virtual void closeHolder() = 0;

private:
    friend struct CubitRegistry;

    QString className() const;
    void addToCount(int amount);
    int heldSubscriptions() const;
    void finishClose();

    std::vector<Subscription> m_plain;
    std::vector<std::pair<QString, Subscription>> m_keyed;
    int m_trackedCount = 0;
    // Ends at close, or at destruction for a controller that never closed.
    Lifetime m_lifetime;
};

// A holder of one current state that publishes each new state on a stream. A state offered after
// `close` is dropped silently; a state equal to the current one is not published again.
template <OndrelState S> class OndrelCubit : public OndrelCubitBase
{
public:
    explicit OndrelCubit(S initial) : m_state(initial), m_subject(std::move(initial)) {}
    ~OndrelCubit() override
    {
        if (!isClosed()) {
            OndrelCubit::close();
        }
    }

    const S& state() const { return m_state; }
    // The current state first, then every change, completing at close.
    Stream<S> stream() const { return m_subject.stream(); }

    void close() override { OndrelCubitBase::close(); }

protected:
    // Publishes a new state. (Qt reserves `emit` as a macro, hence the name.)
    void emitState(S state)
    {
        if (isClosed() || state == m_state) {
            return;
        }
        m_state = state;
        m_subject.add(std::move(state));
    }

private:
    void closeHolder() override { m_subject.close(); }

    S m_state;
    BehaviorSubject<S> m_subject;
};

} // namespace ondrel
