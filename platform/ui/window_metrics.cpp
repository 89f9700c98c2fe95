#include "platform/ui/window_metrics.h"

#include "platform/ui/scope.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace ondrel::ui {

namespace {

struct InsetsOverride
{
    QMarginsF padding;
    QMarginsF viewInsets;
};

WindowMetricsData windowLevel(const QWidget* window)
{
    return WindowMetricsData{
        .size = QSizeF(window->size()),
        .devicePixelRatio = window->devicePixelRatioF(),
    };
}

// Publishes the metrics of one top-level window; a child of the window, made on first watch.
class WindowMetricsPublisher final : public QObject
{
public:
    explicit WindowMetricsPublisher(QWidget* window)
        : QObject(window), m_window(window), m_subject(windowLevel(window))
    {
        window->installEventFilter(this);
    }
    Stream<WindowMetricsData> stream() const { return m_subject.stream(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window &&
            (event->type() == QEvent::Resize || event->type() == QEvent::ScreenChangeInternal)) {
            WindowMetricsData now = windowLevel(m_window);
            if (!(now == m_subject.value())) {
                m_subject.add(std::move(now));
            }
        }
        return false;
    }

private:
    QWidget* m_window;
    BehaviorSubject<WindowMetricsData> m_subject;
};

} // namespace

WindowMetricsData WindowMetrics::of(const QWidget* from)
{
    WindowMetricsData data = windowLevel(from->window());
    if (const InsetsOverride* insets = Scope::find<InsetsOverride>(from)) {
        data.padding = insets->padding;
        data.viewInsets = insets->viewInsets;
    }
    return data;
}

void WindowMetrics::overrideInsets(QWidget* at, QMarginsF padding, QMarginsF viewInsets)
{
    Scope::provide<InsetsOverride>(at, std::make_shared<InsetsOverride>(padding, viewInsets));
}

Stream<WindowMetricsData> WindowMetrics::watch(const QWidget* from)
{
    QWidget* window = from->window();
    auto publisher = Scope::findAt<WindowMetricsPublisher>(window);
    if (!publisher) {
        // Owned by the window as its child; the scope entry only points at it.
        auto* made = new WindowMetricsPublisher(window);
        Scope::provide<WindowMetricsPublisher>(window, *made);
        return made->stream();
    }
    return publisher->stream();
}

} // namespace ondrel::ui
