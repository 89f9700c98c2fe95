#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <qcoro/qcorotask.h>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

class QObject;

namespace ondrel {

namespace detail {

// The event loop of one thread, as a target for queued calls from any thread. A coroutine
// captures it where it suspends, so whoever wakes it (another coroutine, a worker thread) resumes
// it later on the loop it was running on, never inside the waker's own call.
class LoopPoster
{
public:
    // The loop of the calling thread.
    static LoopPoster current();

    // Thread-safe. `call` runs from the target loop once control returns to it; calls posted to
    // one loop run in the order they were posted.
    void post(std::function<void()> call) const;
    void resume(std::coroutine_handle<> handle) const
    {
        post([handle] { handle.resume(); });
    }

private:
    explicit LoopPoster(QObject* anchor) : m_anchor(anchor) {}
    QObject* m_anchor = nullptr;
};

template <typename T> struct CompleterState
{
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    struct Waiter
    {
        std::coroutine_handle<> handle;
        LoopPoster loop;
    };

    // Guards everything below: a completer may be completed from a worker thread.
    mutable std::mutex mutex;
    std::optional<Value> value;
    std::exception_ptr error;
    std::vector<Waiter> waiters;

    bool completed() const { return value.has_value() || error != nullptr; }

    // First outcome wins; returns false (and changes nothing) once completed.
    template <typename Settle> bool settle(Settle&& apply)
    {
        std::vector<Waiter> woken;
        {
            std::lock_guard lock(mutex);
            if (completed()) {
                return false;
            }
            apply(*this);
            woken.swap(waiters);
        }
        for (const Waiter& waiter : woken) {
            waiter.loop.resume(waiter.handle);
        }
        return true;
    }
};

template <typename T> class CompleterAwaiter
{
public:
    explicit CompleterAwaiter(std::shared_ptr<CompleterState<T>> state) : m_state(std::move(state))
    {}

    // An awaiter arriving after completion takes the result at once: nothing is being completed
    // at that moment, so there is no caller to protect from re-entrance.
    bool await_ready() const
    {
        std::lock_guard lock(m_state->mutex);
        return m_state->completed();
    }

    bool await_suspend(std::coroutine_handle<> handle)
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->completed()) {
            return false;
        }
        m_state->waiters.push_back({handle, LoopPoster::current()});
        return true;
    }

    // A completed state never changes again, so it is read without the lock.
    T await_resume() const
    {
        if (m_state->error) {
            std::rethrow_exception(m_state->error);
        }
        if constexpr (!std::is_void_v<T>) {
            return *m_state->value; // a copy per waiter: every waiter gets the whole result
        }
    }

private:
    std::shared_ptr<CompleterState<T>> m_state;
};

// Each call is its own coroutine, holding the state until it resumes, so the result survives the
// Completer that produced it.
template <typename T> QCoro::Task<T> awaitCompletion(std::shared_ptr<CompleterState<T>> state)
{
    if constexpr (std::is_void_v<T>) {
        co_await CompleterAwaiter<T>(std::move(state));
    } else {
        co_return co_await CompleterAwaiter<T>(std::move(state));
    }
}

template <typename T> class CompleterBase
{
public:
    bool isCompleted() const
    {
        std::lock_guard lock(m_state->mutex);
        return m_state->completed();
    }

    // Completes with a failure: every waiter rethrows `error`. Ignored (returns false) once
    // completed.
    bool completeError(std::exception_ptr error)
    {
        return m_state->settle([&](CompleterState<T>& s) { s.error = std::move(error); });
    }

    // A fresh task per call; any number of coroutines may await their own. Waiters resume in the
    // order they started waiting, each on the event loop of its own thread.
    QCoro::Task<T> future() const { return awaitCompletion<T>(m_state); }

protected:
    std::shared_ptr<CompleterState<T>> m_state = std::make_shared<CompleterState<T>>();
};

} // namespace detail

// One result produced later and awaited by any number of coroutines. A Completer is a cheap
// handle: copies share the same result. `complete` never runs a waiter itself; waiters are resumed
// from the event loop afterwards. Completing a second time is ignored and reported by returning
// false. If every handle is dropped without completing, waiters keep waiting.
//
// Thread-safe: a worker may complete it, waiters still resume on their own loops.
template <typename T = void> class Completer : public detail::CompleterBase<T>
{
public:
    static_assert(std::is_copy_constructible_v<T>,
                  "each waiter receives its own copy of the result");

    bool complete(T value)
    {
        return this->m_state->settle(
            [&](detail::CompleterState<T>& s) { s.value.emplace(std::move(value)); });
    }
};

template <> class Completer<void> : public detail::CompleterBase<void>
{
public:
    bool complete()
    {
        return m_state->settle([](detail::CompleterState<void>& s) { s.value.emplace(); });
    }
};

} // namespace ondrel
