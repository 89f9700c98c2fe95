#pragma once

#include "platform/async/clock.h"

#include <QAnimationDriver>
#include <chrono>

namespace ondrel::ui::test {

// Qt's animations on virtual time: installed, every QVariantAnimation reads the time from the
// VirtualClock and moves only when the test steps the driver, exactly as far as the clock went.
// Qt starts the driver a turn or two after the first animation starts, so settle before stepping.
class VirtualAnimationDriver final : public QAnimationDriver
{
public:
    explicit VirtualAnimationDriver(VirtualClock& clock, QObject* parent = nullptr);
    ~VirtualAnimationDriver() override;

    // Moves every running animation to the clock's current time.
    void step();
    // Qt reads the time since the driver (re)started: every start takes the clock's time as 0.
    void start() override;
    qint64 elapsed() const override;

private:
    VirtualClock& m_clock;
    std::chrono::microseconds m_origin;
};

} // namespace ondrel::ui::test
