#pragma once

#include "platform/async/clock.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

namespace ondrel::ui {

// Taps on a widget and everything in it that lets the mouse through: down, up, cancel, tap, long
// press and the secondary click. A press with the left button starts a tap (`onTapDown`); moving
// more than the slop, another button, the widget hidden or a long press cancels it
// (`onTapCancel`); a release inside ends it (`onTapUp`, then `onTap`). With an `onLongPress`, a
// press held 500 ms on the Clock is a long press. A press whose buttons are exactly the right
// button is a secondary click, reported on release. The callbacks may destroy the widget.
class TapRecognizer
{
public:
    static constexpr double kSlop = 18.0;
    static constexpr std::chrono::milliseconds kLongPressTimeout{500};

    struct Callbacks
    {
        std::function<void(QPointF)> onTapDown = {};
        std::function<void()> onTapUp = {};
        std::function<void()> onTapCancel = {};
        std::function<void()> onTap = {};
        std::function<void()> onLongPress = {};
        std::function<void(QPointF)> onSecondaryTap = {};
    };

    TapRecognizer(QWidget* widget, Clock& clock, Callbacks callbacks);
    ~TapRecognizer();
    TapRecognizer(const TapRecognizer&) = delete;
    TapRecognizer& operator=(const TapRecognizer&) = delete;

    Callbacks& callbacks() { return m_callbacks; }
    bool isPressed() const { return m_pressed; }
    // Ends a press in progress as cancelled (the owner is going away or changes what it does).
    void cancel();

private:
    class Filter;
    bool handle(QEvent* event);

    QPointer<QWidget> m_widget;
    Clock& m_clock;
    Callbacks m_callbacks;
    std::unique_ptr<Filter> m_filter;
    Timer m_longPress;
    bool m_pressed = false;
    bool m_secondary = false;
    QPointF m_origin;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Enter and leave of the mouse, and the cursor shown over the widget.
class HoverTracker
{
public:
    HoverTracker(QWidget* widget, std::function<void(bool)> onHover = {});
    ~HoverTracker();
    HoverTracker(const HoverTracker&) = delete;
    HoverTracker& operator=(const HoverTracker&) = delete;

    bool isHovered() const { return m_hovered; }
    // The hand cursor, or none of its own (whatever lies beneath shows through).
    void setClickCursor(bool click);
    void setCursor(std::optional<Qt::CursorShape> shape);

private:
    class Filter;
    QPointer<QWidget> m_widget;
    std::function<void(bool)> m_onHover;
    std::unique_ptr<Filter> m_filter;
    bool m_hovered = false;
};

} // namespace ondrel::ui
