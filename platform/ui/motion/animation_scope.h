#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace ondrel::ui {

// The process-wide switch for motion (a setting "reduce motion", or tests that are not about it).
// Off, every gate below reads off.
class AnimationSettings
{
public:
    static bool enabled();
    static void setEnabled(bool enabled);
};

// The inherited on/off switch of animations: set on a widget, it holds for the whole subtree; a
// subtree animates only while every switch at or above it is on. Gates below are told at once
// when a switch changes. The switch dies with its widget.
class AnimationScope
{
public:
    static void set(QWidget* at, bool enabled);
    // The switch set on `at` itself, if any.
    static std::optional<bool> at(const QWidget* at);
    // Whether every switch at or above `from` is on, and the process-wide switch too.
    static bool enabled(const QWidget* from);
};

// Whether `widget`'s window produces frames: through the FrameScheduler of its scope when there is
// one (tests pretend to minimise through it), else shown, exposed and not minimised.
bool framesEnabled(const QWidget* widget);

// The gate of one animated widget: on while the widget is visible, its window produces frames
// (unless the gate is told to leave frames out), every switch above it is on and the process-wide
// switch is on. It re-evaluates on show and hide, window state changes and switch changes, and
// calls `onChanged` with the new value only when it changes.
class TickerGate
{
public:
    enum class Frames { counted, ignored };

    explicit TickerGate(QWidget* widget, std::function<void(bool)> onChanged = {},
                        Frames frames = Frames::counted);
    ~TickerGate();
    TickerGate(const TickerGate&) = delete;
    TickerGate& operator=(const TickerGate&) = delete;

    bool isOn() const { return m_on; }
    QWidget* widget() const { return m_widget; }
    void setOnChanged(std::function<void(bool)> onChanged) { m_onChanged = std::move(onChanged); }
    // Reads the widget's place again; calls `onChanged` when the value moved.
    void reevaluate();

    // Re-evaluates every gate at or below `root` (null: every gate).
    static void reevaluateBelow(const QWidget* root);

private:
    class Watcher;
    bool compute() const;

    QPointer<QWidget> m_widget;
    std::function<void(bool)> m_onChanged;
    Frames m_frames;
    bool m_on = false;
    std::unique_ptr<Watcher> m_watcher;
};

} // namespace ondrel::ui
