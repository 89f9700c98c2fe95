#pragma once

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

namespace detail {
struct AsyncMutexState;
}

// Mutual exclusion between coroutines on the event loop: a coroutine holds the lock across its
// suspensions, and the others wait without blocking the loop.
//
// Fair (FIFO): on release the lock passes straight to the longest waiter, which resumes from the
// event loop afterwards; nobody can take it in between, not even `tryLock`. The shared state
// outlives the mutex object, so a lock released after the mutex is gone is harmless.
class AsyncMutex
{
public:
    // Ownership of the mutex. Move-only; destroying it or calling `unlock()` releases.
    class Lock
    {
    public:
        Lock() = default;
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        Lock(Lock&& other) noexcept = default;
        Lock& operator=(Lock&& other) noexcept;
        ~Lock();

        // Releases now; does nothing when this object holds nothing (moved from, released).
        void unlock();
        bool ownsLock() const { return m_state != nullptr; }
        explicit operator bool() const { return ownsLock(); }

    private:
        friend class AsyncMutex;
        explicit Lock(std::shared_ptr<detail::AsyncMutexState> state) : m_state(std::move(state)) {}
        std::shared_ptr<detail::AsyncMutexState> m_state;
    };

    AsyncMutex();
    ~AsyncMutex();
    AsyncMutex(const AsyncMutex&) = delete;
    AsyncMutex& operator=(const AsyncMutex&) = delete;

    // Completes at once when the mutex is free, otherwise after every earlier waiter has had it.
    QCoro::Task<Lock> lock();
    // The lock if it is free right now (and no one is waiting), otherwise nothing.
    std::optional<Lock> tryLock();
    bool isLocked() const;

private:
    static QCoro::Task<Lock> acquire(std::shared_ptr<detail::AsyncMutexState> state);

    std::shared_ptr<detail::AsyncMutexState> m_state;
};

} // namespace ondrel
