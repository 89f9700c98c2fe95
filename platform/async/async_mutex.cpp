#include "platform/async/async_mutex.h"

#include "platform/async/completer.h"

#include <coroutine>
#include <deque>
#include <mutex>

namespace ondrel {

namespace detail {

struct AsyncMutexState
{
    struct Waiter
    {
        std::coroutine_handle<> handle;
        LoopPoster loop;
    };

    std::mutex mutex;
    bool locked = false;
    std::deque<Waiter> waiters;

    // Hands the lock to the first waiter (it stays locked, so nobody can barge in before that
    // waiter runs) or frees it when nobody waits.
    void release()
    {
        std::optional<Waiter> next;
        {
            std::lock_guard lock(mutex);
            if (waiters.empty()) {
                locked = false;
                return;
            }
            next = waiters.front();
            waiters.pop_front();
        }
        next->loop.resume(next->handle);
    }
};

namespace {

class AcquireAwaiter
{
public:
    explicit AcquireAwaiter(AsyncMutexState& state) : m_state(state) {}

    bool await_ready() { return takeIfFree(); }

    bool await_suspend(std::coroutine_handle<> handle)
    {
        std::lock_guard lock(m_state.mutex);
        if (!m_state.locked) {
            m_state.locked = true;
            return false;
        }
        m_state.waiters.push_back({handle, LoopPoster::current()});
        return true;
    }

    // Resumed only once `release` has passed ownership to this waiter.
    void await_resume() const noexcept {}

private:
    bool takeIfFree()
    {
        std::lock_guard lock(m_state.mutex);
        if (m_state.locked) {
            return false;
        }
        m_state.locked = true;
        return true;
    }

    AsyncMutexState& m_state;
};

} // namespace
} // namespace detail

AsyncMutex::Lock& AsyncMutex::Lock::operator=(Lock&& other) noexcept
{
    if (this != &other) {
        unlock();
        m_state = std::move(other.m_state);
    }
    return *this;
}

AsyncMutex::Lock::~Lock()
{
    unlock();
}

void AsyncMutex::Lock::unlock()
{
    if (auto state = std::move(m_state)) {
        state->release();
    }
}

AsyncMutex::AsyncMutex() : m_state(std::make_shared<detail::AsyncMutexState>()) {}

AsyncMutex::~AsyncMutex() = default;

QCoro::Task<AsyncMutex::Lock> AsyncMutex::lock()
{
    return acquire(m_state);
}

QCoro::Task<AsyncMutex::Lock> AsyncMutex::acquire(std::shared_ptr<detail::AsyncMutexState> state)
{
    co_await detail::AcquireAwaiter(*state);
    co_return Lock(std::move(state));
}

std::optional<AsyncMutex::Lock> AsyncMutex::tryLock()
{
    std::lock_guard lock(m_state->mutex);
    if (m_state->locked) {
        return std::nullopt;
    }
    m_state->locked = true;
    return Lock(m_state);
}

bool AsyncMutex::isLocked() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->locked;
}

} // namespace ondrel
