#include "platform/ui/app_lifecycle.h"

#include <QEvent>
#include <QGuiApplication>

namespace ondrel::ui {

AppLifecycle::AppLifecycle(QWidget* window) : m_window(window)
{
    if (m_window) {
        m_window->installEventFilter(this);
    }
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this] { update(); });
    update();
}

AppLifecycle::~AppLifecycle() = default;

bool AppLifecycle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.data()) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
            update();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void AppLifecycle::update()
{
    AppLifecycleState next = AppLifecycleState::resumed;
    const Qt::ApplicationState application = QGuiApplication::applicationState();
    if (application == Qt::ApplicationSuspended) {
        next = AppLifecycleState::paused;
    } else if (application == Qt::ApplicationHidden || !m_window || !m_window->isVisible() ||
               m_window->isMinimized()) {
        next = AppLifecycleState::hidden;
    }
    if (next != m_state.value()) {
        m_state.add(next);
    }
}

void AppLifecycle::addExitHook(ExitHook hook)
{
    m_exitHooks.push_back(std::move(hook));
}

QCoro::Task<bool> AppLifecycle::requestExit()
{
    // A copy: nothing of this object is touched after the first await.
    const std::vector<ExitHook> hooks = m_exitHooks;
    for (const ExitHook& hook : hooks) {
        const bool agreed = co_await hook();
        if (!agreed) {
            co_return false;
        }
    }
    co_return true;
}

} // namespace ondrel::ui
