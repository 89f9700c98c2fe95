#pragma once

#include "platform/async/clock.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace ondrel::ui {

// One periodic timer per period for every user of that period (shimmers that must move in step
// share it): it starts with the first registration and stops when the last one goes.
class SharedTickClock : public std::enable_shared_from_this<SharedTickClock>
{
public:
    // Ends its registration when destroyed.
    class Registration
    {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        ~Registration();
        void reset();
        bool isActive() const { return m_clock != nullptr; }

    private:
        friend class SharedTickClock;
        Registration(std::shared_ptr<SharedTickClock> clock, int id);
        std::shared_ptr<SharedTickClock> m_clock;
        int m_id = 0;
    };

    // The shared clock of `period` on `clock`, made while someone holds it.
    static std::shared_ptr<SharedTickClock> forPeriod(Clock& clock,
                                                      std::chrono::milliseconds period);

    SharedTickClock(Clock& clock, std::chrono::milliseconds period);
    ~SharedTickClock();

    Registration add(std::function<void()> onTick);
    std::size_t users() const { return m_users.size(); }
    bool isTicking() const { return m_timer.isActive(); }
    std::chrono::milliseconds period() const { return m_period; }

private:
    void remove(int id);
    void tick();

    Clock& m_clock;
    std::chrono::milliseconds m_period;
    Timer m_timer;
    int m_nextId = 0;
    std::map<int, std::function<void()>> m_users;
};

} // namespace ondrel::ui
