#pragma once

#include "platform/ui/app_lifecycle.h"
#include "platform/ui/navigator_view.h"
#include "platform/ui/services/ui_services.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace ondrel {
class Clock;
}

namespace ondrel::ui {

class FrameScheduler;

// The root of the window: provides the UI services, the clock and the frame scheduler to every
// screen, hosts the root navigator, and lays a slot for debug overlays over everything. The
// product's app root builds on it.
class AppRoot : public QWidget
{
public:
    struct Deps
    {
        std::shared_ptr<const RouteTable> table = {};
        UiServices services = {};
        std::optional<RouteRequest> initialRoute = {};
        // Null: found above (a test's harness provides them).
        Clock* clock = nullptr;
        FrameScheduler* frames = nullptr;
        // The view shown for a route whose builder failed; empty: the error's text.
        std::function<QWidget*(QWidget* parent, const RouteError& error)> errorView = {};
        // A request that could not be routed (a redirect loop); the request is dropped.
        std::function<void(const RouteError& error)> onRouteError = {};
    };

    AppRoot(QWidget* parent, Deps deps);
    ~AppRoot() override;

    Router& router() { return m_navigator->router(); }
    NavigatorView& navigator() { return *m_navigator; }
    AppLifecycle& lifecycle() { return *m_lifecycle; }
    const UiServices& services() const { return m_services; }
    // Lies over the navigator and lets the mouse through; debug overlays go in here.
    QWidget& debugOverlaySlot() { return *m_debugOverlay; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    UiServices m_services;
    std::unique_ptr<AppLifecycle> m_lifecycle;
    NavigatorView* m_navigator = nullptr;
    QWidget* m_debugOverlay = nullptr;
};

} // namespace ondrel::ui
