#include "platform/ui/app_root.h"

#include "platform/async/clock.h"
#include "platform/ui/frame_scheduler.h"
#include "platform/ui/scope.h"

namespace ondrel::ui {

AppRoot::AppRoot(QWidget* parent, Deps deps) : QWidget(parent), m_services(std::move(deps.services))
{
    setObjectName(QStringLiteral("app_root"));
    // Everything a screen may look up is in place before the first route is built.
    if (deps.clock != nullptr) {
        Scope::provide<Clock>(this, *deps.clock);
    }
    if (deps.frames != nullptr) {
        Scope::provide<FrameScheduler>(this, *deps.frames);
    }
    m_services.provideAt(this);
    if (deps.errorView) {
        Scope::provide<RouteErrorView>(
            this, std::make_shared<RouteErrorView>(RouteErrorView{std::move(deps.errorView)}));
    }
    m_lifecycle = std::make_unique<AppLifecycle>(window());
    Scope::provide<AppLifecycle>(this, *m_lifecycle);

    m_navigator = new NavigatorView(this, std::move(deps.table));
    if (deps.onRouteError) {
        m_navigator->router().setErrorHandler(std::move(deps.onRouteError));
    }
    if (deps.initialRoute) {
        m_navigator->router().push(std::move(*deps.initialRoute));
    }
    m_debugOverlay = new QWidget(this);
    m_debugOverlay->setObjectName(QStringLiteral("debug_overlay_slot"));
    m_debugOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_navigator->setGeometry(rect());
    m_debugOverlay->setGeometry(rect());
    m_debugOverlay->raise();
}

AppRoot::~AppRoot()
{
    // The navigator's screens go before the services they were given.
    delete m_navigator;
    m_navigator = nullptr;
}

void AppRoot::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_navigator->setGeometry(rect());
    m_debugOverlay->setGeometry(rect());
}

} // namespace ondrel::ui
