#include "platform/ui/motion/shared_tick_clock.h"

#include <utility>

namespace ondrel::ui {

namespace {

using ClockKey = std::pair<const Clock*, std::chrono::milliseconds::rep>;

std::map<ClockKey, std::weak_ptr<SharedTickClock>>& sharedClocks()
{
    static std::map<ClockKey, std::weak_ptr<SharedTickClock>> clocks;
    return clocks;
}

} // namespace

SharedTickClock::Registration::Registration(std::shared_ptr<SharedTickClock> clock, int id)
    : m_clock(std::move(clock)), m_id(id)
{}

SharedTickClock::Registration::Registration(Registration&& other) noexcept
    : m_clock(std::move(other.m_clock)), m_id(other.m_id)
{
    other.m_clock = nullptr;
}

SharedTickClock::Registration&
SharedTickClock::Registration::operator=(Registration&& other) noexcept
{
    if (this != &other) {
        reset();
        m_clock = std::move(other.m_clock);
        m_id = other.m_id;
        other.m_clock = nullptr;
    }
    return *this;
}

SharedTickClock::Registration::~Registration()
{
    reset();
}

void SharedTickClock::Registration::reset()
{
    if (m_clock) {
        std::shared_ptr<SharedTickClock> clock = std::move(m_clock);
        m_clock = nullptr;
        clock->remove(m_id);
    }
}

std::shared_ptr<SharedTickClock> SharedTickClock::forPeriod(Clock& clock,
                                                            std::chrono::milliseconds period)
{
    auto& clocks = sharedClocks();
    const ClockKey key{&clock, period.count()};
    if (auto it = clocks.find(key); it != clocks.end()) {
        if (std::shared_ptr<SharedTickClock> existing = it->second.lock()) {
            return existing;
        }
    }
    auto made = std::make_shared<SharedTickClock>(clock, period);
    clocks[key] = made;
    return made;
}

SharedTickClock::SharedTickClock(Clock& clock, std::chrono::milliseconds period)
    : m_clock(clock), m_period(period)
{}

SharedTickClock::~SharedTickClock()
{
    auto& clocks = sharedClocks();
    const ClockKey key{&m_clock, m_period.count()};
    if (auto it = clocks.find(key); it != clocks.end() && it->second.expired()) {
        clocks.erase(it);
    }
}

SharedTickClock::Registration SharedTickClock::add(std::function<void()> onTick)
{
    const int id = ++m_nextId;
    m_users.emplace(id, std::move(onTick));
    if (!m_timer.isActive()) {
        m_timer = m_clock.periodic(m_period, [this] { tick(); });
    }
    return Registration(shared_from_this(), id);
}

void SharedTickClock::remove(int id)
{
    m_users.erase(id);
    if (m_users.empty()) {
        m_timer.cancel();
    }
}

void SharedTickClock::tick()
{
    const auto users = m_users;
    for (const auto& [id, onTick] : users) {
        if (m_users.contains(id)) {
            onTick();
        }
    }
}

} // namespace ondrel::ui
