#include "platform/ui/frame_scheduler.h"

#include "platform/ui/motion/animation_scope.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace ondrel::ui {

namespace {

// A turn of the event loop: posted at the priority of a widget's update request, so a repaint
// asked for before it is painted before it.
const QEvent::Type kTurnEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
// Runs the callbacks whose window has painted, once that paint has finished.
const QEvent::Type kRunEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

FrameScheduler::FrameScheduler(QObject* parent) : QObject(parent) {}

FrameScheduler::~FrameScheduler()
{
    watchPaints(false);
}

void FrameScheduler::addPostFrameCallback(QWidget* context, std::function<void()> callback)
{
    if (context == nullptr || !callback) {
        return;
    }
    m_pending.push_back(Pending{
        .context = context,
        .window = context->window(),
        .callback = std::move(callback),
        .addedAtTurn = m_turn,
    });
    watchPaints(true);
    postTurn();
}

bool FrameScheduler::framesEnabled(const QWidget* widget) const
{
    if (widget == nullptr) {
        return false;
    }
    const QWidget* window = widget->window();
    if (!window->isVisible() || m_minimised.contains(window) || window->isMinimized()) {
        return false;
    }
    const QWindow* handle = window->windowHandle();
    return handle != nullptr && handle->isExposed();
}

void FrameScheduler::setMinimised(const QWidget* window, bool minimised)
{
    if (minimised) {
        m_minimised.insert(window);
    } else {
        m_minimised.remove(window);
    }
    // Gates below the window stop or start their animations.
    TickerGate::reevaluateBelow(window);
}

bool FrameScheduler::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Paint || type == QEvent::UpdateRequest) && watched->isWidgetType()) {
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        bool any = false;
        for (Pending& pending : m_pending) {
            if (pending.window == window) {
                pending.painted = true;
                any = true;
            }
        }
        if (any) {
            postRun();
        }
    }
    return false;
}

void FrameScheduler::customEvent(QEvent* event)
{
    if (event->type() == kTurnEvent) {
        m_turnPosted = false;
        ++m_turn;
        runDue();
        if (!m_pending.empty()) {
            postTurn();
        }
    } else if (event->type() == kRunEvent) {
        m_runPosted = false;
        runDue();
    }
}

void FrameScheduler::postTurn()
{
    if (!m_turnPosted) {
        m_turnPosted = true;
        QCoreApplication::postEvent(this, new QEvent(kTurnEvent), Qt::LowEventPriority);
    }
}

void FrameScheduler::postRun()
{
    if (!m_runPosted) {
        m_runPosted = true;
        QCoreApplication::postEvent(this, new QEvent(kRunEvent));
    }
}

void FrameScheduler::runDue()
{
    // Callbacks may add callbacks (for the frame after): those wait for their own frame.
    std::vector<Pending> due;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->context.isNull()) {
            it = m_pending.erase(it);
        } else if (it->painted || m_turn - it->addedAtTurn >= 2) {
            due.push_back(std::move(*it));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    if (m_pending.empty()) {
        watchPaints(false);
    }
    QPointer<FrameScheduler> self(this);
    for (Pending& pending : due) {
        if (!pending.context.isNull()) {
            pending.callback();
        }
        if (self.isNull()) {
            return;
        }
    }
}

void FrameScheduler::watchPaints(bool on)
{
    if (on == m_watching || QCoreApplication::instance() == nullptr) {
        return;
    }
    m_watching = on;
    if (on) {
        QCoreApplication::instance()->installEventFilter(this);
    } else {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

} // namespace ondrel::ui
