#pragma once

#include "platform/async/completer.h"
#include "platform/async/lifetime.h"
#include "platform/async/stream.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace ondrel::ui::test {

struct FakeState
{
    int count = 0;
    QString title = {};
    int noise = 0;
    bool operator==(const FakeState&) const = default;
};

// A controller as the product's are, without the product: a current state published current
// first, a close that ends its lifetime, counters of what happened to it.
class FakeController
{
public:
    explicit FakeController(int* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~FakeController()
    {
        if (m_destroyed != nullptr) {
            ++*m_destroyed;
        }
    }

    const FakeState& state() const { return m_subject.value(); }
    Stream<FakeState> stream() const { return m_subject.stream(); }
    void emitState(FakeState state)
    {
        if (!closed && !(state == m_subject.value())) {
            m_subject.add(std::move(state));
        }
    }
    void close()
    {
        ++closeCalls;
        closed = true;
        m_lifetime.end();
        m_subject.close();
    }
    const Lifetime& lifetime() const { return m_lifetime; }

    // Work that awaits `gate` and then changes the state, guarded as every controller's work is.
    QCoro::Task<void> loadAfter(Completer<void> gate);

    int closeCalls = 0;
    bool closed = false;
    int loadsFinished = 0;

private:
    int* m_destroyed;
    Lifetime m_lifetime;
    BehaviorSubject<FakeState> m_subject{FakeState{}};
};

// A controller whose close is itself asynchronous (a last commit before it goes).
class AsyncClosingController : public FakeController
{
public:
    using FakeController::FakeController;
    QCoro::Task<void> closeAsync();
    Completer<void> closeGate;
    bool closeFinished = false;
};

} // namespace ondrel::ui::test
