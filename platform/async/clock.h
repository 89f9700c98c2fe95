#pragma once

#include <QObject>
#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

using SysTime = std::chrono::sys_time<std::chrono::microseconds>;

class Clock;

// A running one-shot or periodic timer. Move-only; destroying or cancelling it stops it, so a
// timer owned by an object can never fire into that object after it is gone.
class Timer
{
public:
    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    Timer(Timer&& other) noexcept;
    Timer& operator=(Timer&& other) noexcept;
    ~Timer();

    void cancel();
    bool isActive() const;

    // Clock implementations hand out timers through this constructor.
    struct Control
    {
        virtual ~Control() = default;
        virtual void cancel() = 0;
        virtual bool isActive() const = 0;
    };
    explicit Timer(std::shared_ptr<Control> control) : m_control(std::move(control)) {}

private:
    std::shared_ptr<Control> m_control;
};

// The source of time for everything that waits: production code gets a SystemClock, tests a
// VirtualClock, so a five-minute time-out is tested in microseconds of real time.
class Clock
{
public:
    virtual ~Clock() = default;

    // Wall-clock time (microseconds since the Unix epoch, UTC).
    virtual SysTime now() const = 0;
    // now() in whole milliseconds since the Unix epoch.
    qint64 epochMilliseconds() const;
    // Monotonic time since the clock was made; unaffected by wall-clock changes.
    virtual std::chrono::microseconds elapsed() const = 0;

    virtual Timer singleShot(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
    virtual Timer periodic(std::chrono::milliseconds interval, std::function<void()> fire) = 0;

    // Resumes the awaiting coroutine after `delay`.
    QCoro::Task<void> delay(std::chrono::milliseconds delay);

    // The process-wide real clock, for wiring code and benchmarks: classes are given theirs.
    static Clock& system();
};

// Timers on the Qt event loop of the creating thread.
class SystemClock final : public Clock
{
public:
    SystemClock();
    SysTime now() const override;
    std::chrono::microseconds elapsed() const override;
    Timer singleShot(std::chrono::milliseconds delay, std::function<void()> fire) override;
    Timer periodic(std::chrono::milliseconds interval, std::function<void()> fire) override;

private:
    std::chrono::steady_clock::time_point m_start;
};

// Time that moves only when a test says so. `advance` fires every timer due within the window in
// due order (ties in creation order), setting `now()` to each timer's due time as it fires and
// delivering posted events in between, so coroutines woken by one timer run before the next fires.
class VirtualClock final : public Clock
{
public:
    explicit VirtualClock(SysTime start = SysTime(std::chrono::seconds(1'700'000'000)));
    ~VirtualClock() override;

    SysTime now() const override { return m_now; }
    std::chrono::microseconds elapsed() const override { return m_elapsed; }
    Timer singleShot(std::chrono::milliseconds delay, std::function<void()> fire) override;
    Timer periodic(std::chrono::milliseconds interval, std::function<void()> fire) override;

    void advance(std::chrono::microseconds by);
    // Moves the wall clock without firing timers (a user changing the system time).
    void setNow(SysTime now) { m_now = now; }
    // Timers waiting to fire.
    std::size_t pendingTimers() const;

private:
    struct Entry;
    struct Control;
    using Key = std::pair<std::chrono::microseconds, std::uint64_t>; // due (elapsed), sequence
    void schedule(const std::shared_ptr<Entry>& entry);

    SysTime m_now;
    std::chrono::microseconds m_elapsed{0};
    std::uint64_t m_sequence = 0;
    std::map<Key, std::shared_ptr<Entry>> m_queue;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

namespace detail {
template <typename T> struct TimeoutState
{
    std::optional<std::optional<T>> outcome; // outer: decided; inner: value or timed out
    std::exception_ptr error;
    std::coroutine_handle<> waiter;
};

// The first outcome wins; the waiter is resumed at most once.
template <typename T>
void settleTimeout(const std::shared_ptr<TimeoutState<T>>& state, std::optional<T> value,
                   std::exception_ptr error = {})
{
    if (state->outcome) {
        return;
    }
    state->outcome.emplace(std::move(value));
    state->error = std::move(error);
    if (auto waiter = std::exchange(state->waiter, {})) {
        waiter.resume();
    }
}

// Holds the state weakly: the waiting side owns it, and this runner may finish long after the
// waiter has timed out and gone, or unwind from inside the waiter's own resumption.
template <typename T>
QCoro::Task<void> runForTimeout(QCoro::Task<T> task, std::weak_ptr<TimeoutState<T>> weak)
{
    std::optional<T> value;
    std::exception_ptr error;
    try {
        value.emplace(co_await std::move(task));
    } catch (...) {
        error = std::current_exception();
    }
    if (auto state = weak.lock()) {
        settleTimeout<T>(state, std::move(value), error);
    }
}

template <typename T> struct TimeoutAwaiter
{
    std::shared_ptr<TimeoutState<T>> state;
    bool await_ready() const noexcept { return state->outcome.has_value(); }
    void await_suspend(std::coroutine_handle<> h) noexcept { state->waiter = h; }
    std::optional<T> await_resume()
    {
        if (state->error) {
            std::rethrow_exception(state->error);
        }
        return std::move(*state->outcome);
    }
};
} // namespace detail

// Awaits `task` for at most `limit`; empty when time ran out first. The task keeps running to its
// end either way (a coroutine cannot be stopped from outside); its late value is dropped.
template <typename T>
QCoro::Task<std::optional<T>> withTimeout(Clock& clock, QCoro::Task<T> task,
                                          std::chrono::milliseconds limit)
{
    auto state = std::make_shared<detail::TimeoutState<T>>();
    Timer timer =
        clock.singleShot(limit, [state] { detail::settleTimeout<T>(state, std::nullopt); });
    auto runner = detail::runForTimeout<T>(std::move(task), state);
    // Named, not a temporary: g++ 12 destroys aggregate temporaries of a co_await twice.
    detail::TimeoutAwaiter<T> awaiter{state};
    std::optional<T> result = co_await std::move(awaiter);
    timer.cancel();
    co_return result;
}

} // namespace ondrel
