#include "platform/async/clock.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace ondrel {

Timer::Timer(Timer&& other) noexcept : m_control(std::move(other.m_control)) {}

Timer& Timer::operator=(Timer&& other) noexcept
{
    if (this != &other) {
        cancel();
        m_control = std::move(other.m_control);
    }
    return *this;
}

Timer::~Timer()
{
    cancel();
}

void Timer::cancel()
{
    if (auto control = std::exchange(m_control, nullptr)) {
        control->cancel();
    }
}

bool Timer::isActive() const
{
    return m_control && m_control->isActive();
}

namespace {

struct DelayAwaiter
{
    Clock& clock;
    std::chrono::milliseconds delay;
    Timer timer;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        timer = clock.singleShot(delay, [handle] { handle.resume(); });
    }
    void await_resume() noexcept {}
};

} // namespace

qint64 Clock::epochMilliseconds() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count();
}

QCoro::Task<void> Clock::delay(std::chrono::milliseconds delay)
{
    // Named, not a temporary: g++ 12 destroys aggregate temporaries of a co_await twice.
    DelayAwaiter awaiter{*this, delay, {}};
    co_await std::move(awaiter);
}

Clock& Clock::system()
{
    static SystemClock clock;
    return clock;
}

// ---- SystemClock ---------------------------------------------------------------------------

namespace {

struct QtTimerControl final : Timer::Control
{
    QPointer<QTimer> timer;
    bool periodic = false;
    void cancel() override
    {
        if (timer) {
            timer->stop();
            timer->deleteLater();
            timer = nullptr;
        }
    }
    bool isActive() const override { return timer && timer->isActive(); }
};

Timer startQtTimer(std::chrono::milliseconds interval, bool periodic, std::function<void()> fire)
{
    auto control = std::make_shared<QtTimerControl>();
    auto* timer = new QTimer();
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(!periodic);
    timer->setInterval(std::max<std::chrono::milliseconds>(interval, std::chrono::milliseconds(0)));
    control->timer = timer;
    control->periodic = periodic;
    std::weak_ptr<QtTimerControl> weak = control;
    QObject::connect(timer, &QTimer::timeout, timer, [weak, periodic, fire = std::move(fire)] {
        auto control = weak.lock();
        if (!control) {
            return;
        }
        if (!periodic) {
            // A one-shot timer is done before its callback runs, so the callback may start a new
            // one.
            control->cancel();
        }
        fire();
    });
    timer->start();
    return Timer(control);
}

} // namespace

SystemClock::SystemClock() : m_start(std::chrono::steady_clock::now()) {}

SysTime SystemClock::now() const
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now());
}

std::chrono::microseconds SystemClock::elapsed() const
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 m_start);
}

Timer SystemClock::singleShot(std::chrono::milliseconds delay, std::function<void()> fire)
{
    return startQtTimer(delay, false, std::move(fire));
}

Timer SystemClock::periodic(std::chrono::milliseconds interval, std::function<void()> fire)
{
    return startQtTimer(std::max(interval, std::chrono::milliseconds(1)), true, std::move(fire));
}

// ---- VirtualClock --------------------------------------------------------------------------

struct VirtualClock::Entry
{
    std::chrono::microseconds due{0};
    std::chrono::microseconds interval{0}; // zero for one-shot
    std::function<void()> fire;
    bool active = true;
};

struct VirtualClock::Control final : Timer::Control
{
    std::weak_ptr<Entry> entry;
    void cancel() override
    {
        if (auto e = entry.lock()) {
            e->active = false;
            e->fire = nullptr;
        }
    }
    bool isActive() const override
    {
        auto e = entry.lock();
        return e && e->active;
    }
};

VirtualClock::VirtualClock(SysTime start) : m_now(start) {}

VirtualClock::~VirtualClock()
{
    *m_alive = false;
}

void VirtualClock::schedule(const std::shared_ptr<Entry>& entry)
{
    m_queue.emplace(Key{entry->due, m_sequence++}, entry);
}

Timer VirtualClock::singleShot(std::chrono::milliseconds delay, std::function<void()> fire)
{
    auto entry = std::make_shared<Entry>();
    entry->due = m_elapsed + std::max(delay, std::chrono::milliseconds(0));
    entry->fire = std::move(fire);
    schedule(entry);
    auto control = std::make_shared<Control>();
    control->entry = entry;
    return Timer(control);
}

Timer VirtualClock::periodic(std::chrono::milliseconds interval, std::function<void()> fire)
{
    auto entry = std::make_shared<Entry>();
    entry->interval = std::max(interval, std::chrono::milliseconds(1));
    entry->due = m_elapsed + entry->interval;
    entry->fire = std::move(fire);
    schedule(entry);
    auto control = std::make_shared<Control>();
    control->entry = entry;
    return Timer(control);
}

std::size_t VirtualClock::pendingTimers() const
{
    std::size_t count = 0;
    for (const auto& [key, entry] : m_queue) {
        count += entry->active ? 1 : 0;
    }
    return count;
}

namespace {
void deliverPostedEvents()
{
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    for (int round = 0; round < 8; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}
} // namespace

void VirtualClock::advance(std::chrono::microseconds by)
{
    const auto target = m_elapsed + std::max(by, std::chrono::microseconds(0));
    auto alive = m_alive;
    deliverPostedEvents();
    while (*alive) {
        auto it = m_queue.begin();
        while (it != m_queue.end() && !it->second->active) {
            it = m_queue.erase(it);
        }
        if (it == m_queue.end() || it->first.first > target) {
            break;
        }
        auto entry = it->second;
        m_queue.erase(it);
        m_now += entry->due - m_elapsed;
        m_elapsed = entry->due;
        if (entry->interval.count() > 0) {
            entry->due += entry->interval;
            schedule(entry);
        } else {
            entry->active = false;
        }
        if (auto fire = entry->interval.count() > 0 ? entry->fire : std::move(entry->fire)) {
            fire();
        }
        deliverPostedEvents();
    }
    if (*alive) {
        m_now += target - m_elapsed;
        m_elapsed = target;
        deliverPostedEvents();
    }
}

} // namespace ondrel
