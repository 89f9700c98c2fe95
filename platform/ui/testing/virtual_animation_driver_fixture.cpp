#include "platform/ui/testing/virtual_animation_driver_fixture.h"

namespace ondrel::ui::test {

VirtualAnimationDriver::VirtualAnimationDriver(VirtualClock& clock, QObject* parent)
    : QAnimationDriver(parent), m_clock(clock), m_origin(clock.elapsed())
{
    install();
}

VirtualAnimationDriver::~VirtualAnimationDriver()
{
    uninstall();
}

void VirtualAnimationDriver::step()
{
    if (isRunning()) {
        advance();
    }
}

void VirtualAnimationDriver::start()
{
    m_origin = m_clock.elapsed();
    QAnimationDriver::start();
}

qint64 VirtualAnimationDriver::elapsed() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(m_clock.elapsed() - m_origin)
        .count();
}

} // namespace ondrel::ui::test
