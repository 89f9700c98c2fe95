#include "platform/ui/motion/painted_signal.h"

#include "platform/ui/frame_scheduler.h"
#include "platform/ui/scope.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QMetaObject>
#include <QSet>
#include <vector>

namespace ondrel::ui {

// Listens to the widget and its ancestors, and to the opacity effects above it.
class PaintedSignal::Watcher final : public QObject
{
public:
    explicit Watcher(PaintedSignal& signal) : m_signal(signal) {}

    void watchChain(QWidget* widget)
    {
        for (const QPointer<QWidget>& watched : m_chain) {
            if (!watched.isNull()) {
                watched->removeEventFilter(this);
            }
        }
        m_chain.clear();
        for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
            w->installEventFilter(this);
            m_chain.emplace_back(w);
        }
        watchEffects();
    }

    // Effects can be installed at any time: every check looks for new ones.
    void watchEffects()
    {
        for (const QPointer<QWidget>& w : m_chain) {
            if (w.isNull()) {
                continue;
            }
            auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
            if (effect != nullptr && !m_effects.contains(effect)) {
                m_effects.insert(effect);
                connect(effect, &QGraphicsOpacityEffect::opacityChanged, this,
                        [this] { m_signal.schedule(); });
                connect(effect, &QGraphicsEffect::enabledChanged, this,
                        [this] { m_signal.schedule(); });
                connect(effect, &QObject::destroyed, this,
                        [this, effect] { m_effects.remove(effect); });
            }
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            m_signal.schedule();
            break;
        case QEvent::Paint:
            if (watched == m_signal.m_widget) {
                m_signal.schedule();
            }
            break;
        case QEvent::ParentChange:
            watchChain(m_signal.m_widget);
            m_signal.schedule();
            break;
        default:
            break;
        }
        return false;
    }

private:
    PaintedSignal& m_signal;
    std::vector<QPointer<QWidget>> m_chain;
    QSet<QObject*> m_effects;
};

PaintedSignal::PaintedSignal(QWidget* widget, std::function<void(bool)> onChanged)
    : m_widget(widget), m_onChanged(std::move(onChanged)),
      m_watcher(std::make_unique<Watcher>(*this))
{
    if (widget != nullptr) {
        m_watcher->watchChain(widget);
        schedule();
    }
}

PaintedSignal::~PaintedSignal()
{
    *m_alive = false;
}

bool PaintedSignal::isPainted(const QWidget* widget)
{
    if (widget == nullptr || !widget->isVisible() || widget->width() <= 0 ||
        widget->height() <= 0 || widget->visibleRegion().isEmpty()) {
        return false;
    }
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(w->graphicsEffect());
        if (effect != nullptr && effect->isEnabled() && effect->opacity() <= 0.0) {
            return false;
        }
    }
    return true;
}

void PaintedSignal::schedule()
{
    if (m_scheduled || m_widget.isNull()) {
        return;
    }
    m_scheduled = true;
    std::weak_ptr<bool> alive = m_alive;
    auto run = [this, alive] {
        if (alive.expired()) {
            return;
        }
        report();
    };
    if (FrameScheduler* frames = Scope::find<FrameScheduler>(m_widget)) {
        frames->addPostFrameCallback(m_widget, std::move(run));
    } else {
        QMetaObject::invokeMethod(m_widget, std::move(run), Qt::QueuedConnection);
    }
}

void PaintedSignal::report()
{
    m_scheduled = false;
    if (m_widget.isNull()) {
        return;
    }
    m_watcher->watchEffects();
    const bool painted = isPainted(m_widget);
    if (painted == m_lastReported) {
        return;
    }
    m_lastReported = painted;
    ++m_reports;
    if (m_onChanged) {
        auto onChanged = m_onChanged;
        onChanged(painted);
    }
}

} // namespace ondrel::ui
