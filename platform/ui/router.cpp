#include "platform/ui/router.h"

#include "platform/ui/scope.h"

namespace ondrel::ui {

// A null table is an empty one: no guards, every route a placeholder page.
Router::Router(std::shared_ptr<const RouteTable> table)
    : RouteStack(table.get()),
      m_table(table ? std::move(table) : std::make_shared<const RouteTable>())
{}

Router* Router::of(const QWidget* widget)
{
    return Scope::find<Router>(widget);
}

Router* Router::root(const QWidget* widget)
{
    Router* outermost = nullptr;
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto found = Scope::findAt<Router>(w)) {
            outermost = found.get();
        }
    }
    return outermost;
}

} // namespace ondrel::ui
