#pragma once

#include "platform/ui/router.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace ondrel::ui {

// What a route shows when its builder fails: the app root provides it; without one the
// navigator shows the error's text.
struct RouteErrorView
{
    std::function<QWidget*(QWidget* parent, const RouteError& error)> build;
};

// Hosts a router's stack. Each route gets a host widget (objectName: the route's path) filling
// the view, with the route's RouteContext provided on it, and its screen built inside: the
// table's builder, the request's, or a PlaceholderScreen. Routes below the top opaque page are
// hidden but kept alive; transparent pages and overlays above it leave it visible. A route that
// leaves the stack is hidden at once and deleted from the event loop, so a screen may pop itself
// from its own handler. Pages and transparent pages only; overlays get their layer later.
class NavigatorView : public QWidget
{
public:
    NavigatorView(QWidget* parent, std::shared_ptr<const RouteTable> table,
                  std::optional<RouteRequest> initialRoute = std::nullopt);
    ~NavigatorView() override;

    Router& router() { return *m_router; }
    // The host widget of route `id`, or null.
    QWidget* hostOf(RouteId id) const;
    // The screen of the top route, or null.
    QWidget* topScreen() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void sync();
    QWidget* buildHost(const Route& route);
    QWidget* buildScreen(RouteContext& context, const Route& route);
    QWidget* errorScreen(QWidget* parent, const RouteError& error);

    std::unique_ptr<Router> m_router;
    std::map<RouteId, QPointer<QWidget>> m_hosts;
    std::map<RouteId, QPointer<QWidget>> m_screens;
};

} // namespace ondrel::ui
