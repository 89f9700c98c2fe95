#include "platform/ui/motion/animation_scope.h"

#include "platform/ui/frame_scheduler.h"
#include "platform/ui/scope.h"

#include <QEvent>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace ondrel::ui {

namespace {

struct AnimationSwitch
{
    bool enabled = true;
};

bool& globalAnimations()
{
    static bool enabled = true;
    return enabled;
}

std::vector<TickerGate*>& liveGates()
{
    static std::vector<TickerGate*> gates;
    return gates;
}

} // namespace

bool AnimationSettings::enabled()
{
    return globalAnimations();
}

void AnimationSettings::setEnabled(bool enabled)
{
    if (globalAnimations() == enabled) {
        return;
    }
    globalAnimations() = enabled;
    TickerGate::reevaluateBelow(nullptr);
}

void AnimationScope::set(QWidget* at, bool enabled)
{
    if (at == nullptr) {
        return;
    }
    std::shared_ptr<AnimationSwitch> entry = Scope::findAt<AnimationSwitch>(at);
    if (!entry) {
        entry = std::make_shared<AnimationSwitch>();
        Scope::provide<AnimationSwitch>(at, entry);
    } else if (entry->enabled == enabled) {
        return;
    }
    entry->enabled = enabled;
    TickerGate::reevaluateBelow(at);
}

std::optional<bool> AnimationScope::at(const QWidget* at)
{
    if (std::shared_ptr<AnimationSwitch> entry = Scope::findAt<AnimationSwitch>(at)) {
        return entry->enabled;
    }
    return std::nullopt;
}

bool AnimationScope::enabled(const QWidget* from)
{
    if (!AnimationSettings::enabled()) {
        return false;
    }
    for (const QWidget* w = from; w != nullptr; w = w->parentWidget()) {
        if (std::optional<bool> on = at(w); on.has_value() && !*on) {
            return false;
        }
    }
    return true;
}

bool framesEnabled(const QWidget* widget)
{
    if (widget == nullptr) {
        return false;
    }
    if (const FrameScheduler* frames = Scope::find<FrameScheduler>(widget)) {
        return frames->framesEnabled(widget);
    }
    const QWidget* window = widget->window();
    const QWindow* handle = window->windowHandle();
    return window->isVisible() && !window->isMinimized() && handle != nullptr &&
           handle->isExposed();
}

// Hears the events that can move a gate: the widget shown or hidden (also through an ancestor:
// Qt sends hide and show events down to visible descendants), and its window's state.
class TickerGate::Watcher final : public QObject
{
public:
    explicit Watcher(TickerGate& gate) : m_gate(gate) {}

    void watch(QWidget* widget)
    {
        widget->installEventFilter(this);
        m_window = widget->window();
        if (m_window != widget) {
            m_window->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
            m_gate.reevaluate();
            break;
        case QEvent::ParentChange:
            if (watched == m_gate.widget()) {
                if (m_window != nullptr) {
                    m_window->removeEventFilter(this);
                }
                watch(m_gate.widget());
                m_gate.reevaluate();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    TickerGate& m_gate;
    QPointer<QWidget> m_window;
};

TickerGate::TickerGate(QWidget* widget, std::function<void(bool)> onChanged, Frames frames)
    : m_widget(widget), m_onChanged(std::move(onChanged)), m_frames(frames),
      m_watcher(std::make_unique<Watcher>(*this))
{
    if (widget != nullptr) {
        m_watcher->watch(widget);
    }
    m_on = compute();
    liveGates().push_back(this);
}

TickerGate::~TickerGate()
{
    auto& gates = liveGates();
    gates.erase(std::remove(gates.begin(), gates.end(), this), gates.end());
}

bool TickerGate::compute() const
{
    const QWidget* widget = m_widget;
    if (widget == nullptr || !widget->isVisible() || !AnimationScope::enabled(widget)) {
        return false;
    }
    return m_frames == Frames::ignored || framesEnabled(widget);
}

void TickerGate::reevaluate()
{
    const bool on = compute();
    if (on == m_on) {
        return;
    }
    m_on = on;
    if (m_onChanged) {
        // The callback may destroy this gate with its owner: copy it first.
        auto onChanged = m_onChanged;
        onChanged(on);
    }
}

void TickerGate::reevaluateBelow(const QWidget* root)
{
    // A callback may create or destroy gates: walk a copy and skip the ones gone meanwhile.
    const std::vector<TickerGate*> gates = liveGates();
    for (TickerGate* gate : gates) {
        const auto& live = liveGates();
        if (std::find(live.begin(), live.end(), gate) == live.end()) {
            continue;
        }
        const QWidget* widget = gate->widget();
        if (root == nullptr ||
            (widget != nullptr && (widget == root || root->isAncestorOf(widget)))) {
            gate->reevaluate();
        }
    }
}

} // namespace ondrel::ui
