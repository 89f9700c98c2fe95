#pragma once

#include "platform/async/clock.h"

#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>

namespace ondrel::ui {

// Drags with the left button on a widget: start once the pointer moved past the slop, updates
// with the movement since the last one, and the end with the velocity (pixels per second) over the
// last ~100 ms of movement, measured on the Clock. In horizontal mode a drag starts only when the
// pointer moves more sideways than up or down; a mostly vertical movement leaves the press alone.
class DragTracker
{
public:
    enum class Mode { free, horizontal };
    static constexpr double kSlop = 18.0;
    static constexpr std::chrono::milliseconds kVelocityWindow{100};

    struct Callbacks
    {
        std::function<void(QPointF)> onStart = {};
        std::function<void(QPointF delta)> onUpdate = {};
        std::function<void(QPointF velocity)> onEnd = {};
        std::function<void()> onCancel = {};
    };

    DragTracker(QWidget* widget, Clock& clock, Mode mode, Callbacks callbacks);
    ~DragTracker();
    DragTracker(const DragTracker&) = delete;
    DragTracker& operator=(const DragTracker&) = delete;

    bool isDragging() const { return m_dragging; }
    // The velocity of the movement so far (pixels per second), from the samples of the window.
    QPointF velocity() const;

private:
    class Filter;
    bool handle(QEvent* event);
    void sample(QPointF at);

    struct Sample
    {
        std::chrono::microseconds at;
        QPointF position;
    };

    QPointer<QWidget> m_widget;
    Clock& m_clock;
    Mode m_mode;
    Callbacks m_callbacks;
    std::unique_ptr<Filter> m_filter;
    bool m_down = false;
    bool m_dragging = false;
    bool m_refused = false;
    QPointF m_origin;
    QPointF m_last;
    std::deque<Sample> m_samples;
};

} // namespace ondrel::ui
