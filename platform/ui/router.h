#pragma once

#include "platform/ui/route_stack.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace ondrel::ui {

// A navigator's stack with its table and view: what screens and navigating controllers route
// through. `Router::of(w)` is the nearest navigator (a sheet's own, for a screen inside one),
// `Router::root(w)` the app's. Controllers that navigate get a `Router&` from their factory.
class Router : public RouteStack
{
public:
    explicit Router(std::shared_ptr<const RouteTable> table);

    const RouteTable& table() const { return *m_table; }
    // The navigator's widget (the "navigator context"); null until a view hosts the router.
    QWidget* navigatorWidget() const { return m_view; }
    void setNavigatorWidget(QWidget* view) { m_view = view; }

    static Router* of(const QWidget* widget);
    static Router* root(const QWidget* widget);

private:
    std::shared_ptr<const RouteTable> m_table;
    QPointer<QWidget> m_view;
};

} // namespace ondrel::ui
