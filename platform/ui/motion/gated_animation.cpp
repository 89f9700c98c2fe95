#include "platform/ui/motion/gated_animation.h"

#include <cmath>

namespace ondrel::ui {

GatedAnimation::GatedAnimation(QWidget* host)
    : QVariantAnimation(host), m_gate(host, [this](bool on) { onGate(on); })
{}

GatedAnimation::~GatedAnimation() = default;

void GatedAnimation::onGate(bool on)
{
    if (!on && state() == QAbstractAnimation::Running) {
        m_heldByGate = true;
        m_holding = true;
        pause();
        m_holding = false;
    } else if (on && m_heldByGate && state() == QAbstractAnimation::Paused) {
        m_heldByGate = false;
        resume();
    }
}

void GatedAnimation::updateState(QAbstractAnimation::State newState,
                                 QAbstractAnimation::State oldState)
{
    QVariantAnimation::updateState(newState, oldState);
    if (newState == QAbstractAnimation::Stopped ||
        (newState == QAbstractAnimation::Paused && !m_holding)) {
        // Stopped or paused by its owner: the gate does not start it again.
        m_heldByGate = false;
    }
    if (newState == QAbstractAnimation::Running && !m_gate.isOn()) {
        // Started behind a closed gate: wait paused until it opens. Qt allows a state change here.
        m_heldByGate = true;
        m_holding = true;
        pause();
        m_holding = false;
    }
}

void GatedAnimation::updateCurrentTime(int currentTime)
{
    if (state() == QAbstractAnimation::Running) {
        ++m_ticks;
    }
    QVariantAnimation::updateCurrentTime(currentTime);
}

AnimationDriver::AnimationDriver(QWidget* host, std::chrono::milliseconds duration,
                                 std::chrono::milliseconds reverseDuration)
    : m_animation(new GatedAnimation(host)), m_duration(duration),
      m_reverseDuration(reverseDuration)
{
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(0.0);
    QObject::connect(m_animation, &QVariantAnimation::valueChanged, m_animation,
                     [this](const QVariant& value) {
                         // Setting the interval of a stopped animation reports too: not a move.
                         if (m_animation->state() == QAbstractAnimation::Stopped) {
                             return;
                         }
                         m_value = value.toDouble();
                         notify();
                     });
    QObject::connect(m_animation, &QAbstractAnimation::finished, m_animation, [this] {
        m_value = m_target;
        notify();
        setStatus(m_status == Status::reverse ? Status::dismissed : Status::completed);
    });
}

AnimationDriver::~AnimationDriver()
{
    // The animation is a child of the host; it must not call into this driver any more.
    QObject::disconnect(m_animation, nullptr, m_animation, nullptr);
    m_animation->stop();
    delete m_animation;
}

bool AnimationDriver::isAnimating() const
{
    return m_animation->state() != QAbstractAnimation::Stopped;
}

void AnimationDriver::setValue(double value)
{
    stop();
    m_value = value;
    m_target = value;
    notify();
    if (value <= 0) {
        setStatus(Status::dismissed);
    } else if (value >= 1) {
        setStatus(Status::completed);
    }
}

void AnimationDriver::stop()
{
    // A stop before the end reports no "finished" (Qt emits it only at the end).
    m_animation->stop();
}

void AnimationDriver::forward()
{
    run(1.0, std::chrono::milliseconds(std::llround(m_duration.count() * (1.0 - m_value))),
        QEasingCurve::Linear);
}

void AnimationDriver::reverse()
{
    const auto full = m_reverseDuration.count() > 0 ? m_reverseDuration : m_duration;
    run(0.0, std::chrono::milliseconds(std::llround(full.count() * m_value)), QEasingCurve::Linear);
}

void AnimationDriver::forwardFromStart()
{
    stop();
    m_value = 0;
    run(1.0, m_duration, QEasingCurve::Linear);
}

void AnimationDriver::animateTo(double target, std::chrono::milliseconds duration,
                                const QEasingCurve& curve)
{
    run(target, duration, curve);
}

void AnimationDriver::run(double target, std::chrono::milliseconds duration,
                          const QEasingCurve& curve)
{
    stop();
    ++m_runs;
    m_target = target;
    const Status direction = target >= m_value ? Status::forward : Status::reverse;
    if (duration.count() <= 0 || target == m_value) {
        m_value = target;
        m_status = direction;
        notify();
        setStatus(direction == Status::reverse ? Status::dismissed : Status::completed);
        return;
    }
    setStatus(direction);
    m_animation->setStartValue(m_value);
    m_animation->setEndValue(target);
    m_animation->setEasingCurve(curve);
    m_animation->setDuration(static_cast<int>(duration.count()));
    m_animation->start();
}

void AnimationDriver::setStatus(Status status)
{
    m_status = status;
    auto listeners = m_statusListeners;
    for (auto& listener : listeners) {
        listener(status);
    }
}

void AnimationDriver::notify()
{
    auto listeners = m_listeners;
    for (auto& listener : listeners) {
        listener();
    }
}

} // namespace ondrel::ui
