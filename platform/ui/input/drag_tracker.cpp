#include "platform/ui/input/drag_tracker.h"

#include <QEvent>
#include <QMouseEvent>
#include <cmath>

namespace ondrel::ui {

class DragTracker::Filter final : public QObject
{
public:
    explicit Filter(DragTracker& owner) : m_owner(owner) {}

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override { return m_owner.handle(event); }

private:
    DragTracker& m_owner;
};

DragTracker::DragTracker(QWidget* widget, Clock& clock, Mode mode, Callbacks callbacks)
    : m_widget(widget), m_clock(clock), m_mode(mode), m_callbacks(std::move(callbacks)),
      m_filter(std::make_unique<Filter>(*this))
{
    if (widget != nullptr) {
        widget->installEventFilter(m_filter.get());
    }
}

DragTracker::~DragTracker() = default;

void DragTracker::sample(QPointF at)
{
    const auto now = m_clock.elapsed();
    m_samples.push_back(Sample{now, at});
    while (!m_samples.empty() && now - m_samples.front().at > kVelocityWindow) {
        m_samples.pop_front();
    }
}

QPointF DragTracker::velocity() const
{
    if (m_samples.size() < 2) {
        return {};
    }
    const Sample& first = m_samples.front();
    const Sample& last = m_samples.back();
    const double seconds = std::chrono::duration<double>(last.at - first.at).count();
    if (seconds <= 0) {
        return {};
    }
    return (last.position - first.position) / seconds;
}

bool DragTracker::handle(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) {
            return false;
        }
        m_down = true;
        m_dragging = false;
        m_refused = false;
        m_origin = m_last = mouse->position();
        m_samples.clear();
        sample(m_origin);
        return false;
    }
    case QEvent::MouseMove: {
        if (!m_down || m_refused) {
            return false;
        }
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF at = mouse->position();
        sample(at);
        if (!m_dragging) {
            const QPointF moved = at - m_origin;
            if (std::hypot(moved.x(), moved.y()) <= kSlop) {
                return false;
            }
            if (m_mode == Mode::horizontal && std::abs(moved.x()) <= std::abs(moved.y())) {
                m_refused = true;
                return false;
            }
            m_dragging = true;
            m_last = m_origin;
            if (m_callbacks.onStart) {
                m_callbacks.onStart(m_origin);
            }
        }
        QPointF delta = at - m_last;
        if (m_mode == Mode::horizontal) {
            delta.setY(0);
        }
        m_last = at;
        if (m_callbacks.onUpdate) {
            m_callbacks.onUpdate(delta);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_down || mouse->button() != Qt::LeftButton) {
            return false;
        }
        m_down = false;
        if (!m_dragging) {
            return false;
        }
        m_dragging = false;
        sample(mouse->position());
        QPointF v = velocity();
        if (m_mode == Mode::horizontal) {
            v.setY(0);
        }
        if (m_callbacks.onEnd) {
            m_callbacks.onEnd(v);
        }
        return true;
    }
    case QEvent::Hide:
        if (m_dragging && m_callbacks.onCancel) {
            m_callbacks.onCancel();
        }
        m_down = m_dragging = false;
        return false;
    default:
        return false;
    }
}

} // namespace ondrel::ui
