#include "app/core/components/step_animations.h"

#include "platform/async/clock.h"
#include "platform/ui/motion/curves.h"
#include "platform/ui/motion/gated_animation.h"
#include "platform/ui/scope.h"

#include <algorithm>
#include <cmath>

namespace ondrel {

namespace {

constexpr std::chrono::milliseconds kSwipeDuration{300};
constexpr std::chrono::milliseconds kBounceDuration{150};
constexpr std::chrono::milliseconds kSwipeToDuration{800};
// The fling back: a short settle, quick at first.
constexpr std::chrono::milliseconds kFlingDuration{300};

} // namespace

std::chrono::milliseconds stepPeriodOf(StepHost host)
{
    for (const StepHostPeriod& row : kStepHostPeriods) {
        if (row.host == host) {
            return row.period;
        }
    }
    return std::chrono::milliseconds(1000);
}

StepAnimationMixin::StepAnimationMixin(QWidget* host, StepHost kind)
    : m_kind(kind), m_ticker(host, ui::Scope::require<Clock>(host))
{}

void StepAnimationMixin::startSteps(std::function<void()> action)
{
    m_ticker.startSteps(stepPeriodOf(m_kind), std::move(action));
}

StepRepaintMixin::StepRepaintMixin(QWidget* node) : m_node(node) {}

StepRepaintMixin::~StepRepaintMixin()
{
    if (m_step != nullptr && !m_stepAlive.expired()) {
        m_step->removeListener(m_listener);
    }
}

void StepRepaintMixin::setStep(ui::StepTicker* step)
{
    if (step == m_step) {
        return;
    }
    // The counter may be gone before this observer (a host's ticker dies before its child nodes).
    if (m_step != nullptr && !m_stepAlive.expired()) {
        m_step->removeListener(m_listener);
    }
    m_listener = 0;
    m_step = step;
    m_stepAlive = step != nullptr ? step->lifetime() : std::weak_ptr<bool>();
    if (m_step != nullptr) {
        m_listener = m_step->addListener([this](qint64 value) {
            if (m_onStep) {
                m_onStep(value);
            }
            if (!m_node.isNull()) {
                m_node->update();
            }
        });
    }
    if (!m_node.isNull()) {
        m_node->update();
    }
}

LazySwipeAnimations::LazySwipeAnimations(QWidget* host) : m_host(host) {}

LazySwipeAnimations::~LazySwipeAnimations() = default;

ui::AnimationDriver& LazySwipeAnimations::swiper()
{
    if (!m_swiper) {
        m_swiper = std::make_unique<ui::AnimationDriver>(m_host, kSwipeDuration);
        m_swiper->addListener([this] { changed(); });
    }
    return *m_swiper;
}

ui::AnimationDriver& LazySwipeAnimations::bouncer()
{
    if (!m_bouncer) {
        m_bouncer = std::make_unique<ui::AnimationDriver>(m_host, kBounceDuration);
        m_bouncer->addListener([this] { changed(); });
        // A forward run that completes runs back once.
        m_bouncer->addStatusListener([this](ui::AnimationDriver::Status status) {
            if (status == ui::AnimationDriver::Status::completed) {
                m_bouncer->reverse();
            }
        });
    }
    return *m_bouncer;
}

double LazySwipeAnimations::swipe() const
{
    return m_swiper ? m_swiper->value() : 0.0;
}

double LazySwipeAnimations::bounceScale() const
{
    return 1.0 + 0.2 * (m_bouncer ? m_bouncer->value() : 0.0);
}

void LazySwipeAnimations::setSwipe(double value)
{
    swiper().setValue(value);
}

void LazySwipeAnimations::resetSwipe()
{
    if (m_swiper) {
        m_swiper->setValue(0.0);
    }
}

void LazySwipeAnimations::flingSwipeBack()
{
    const double from = swiper().value();
    swiper().animateTo(0.0,
                       std::chrono::milliseconds(static_cast<int>(kFlingDuration.count() *
                                                                  std::min(1.0, std::abs(from)))),
                       ui::Curves::easeOutCubic());
}

void LazySwipeAnimations::animateSwipeTo()
{
    swiper().animateTo(0.3, kSwipeToDuration, ui::Curves::easeIn());
}

void LazySwipeAnimations::animateSwipeBack()
{
    swiper().animateTo(0.0, kSwipeToDuration, ui::Curves::easeOut());
}

void LazySwipeAnimations::triggerBounce()
{
    // From the value reached: a bounce under way goes forward again and reverses once at the top.
    bouncer().forward();
}

void LazySwipeAnimations::changed()
{
    if (m_onChange) {
        m_onChange();
    }
}

} // namespace ondrel
