#include "platform/ui/navigator_view.h"

#include "platform/ui/placeholder_screen.h"
#include "platform/ui/plain_label.h"
#include "platform/ui/scope.h"

#include <QVBoxLayout>
#include <exception>
#include <set>

namespace ondrel::ui {

NavigatorView::NavigatorView(QWidget* parent, std::shared_ptr<const RouteTable> table,
                             std::optional<RouteRequest> initialRoute)
    : QWidget(parent), m_router(std::make_unique<Router>(std::move(table)))
{
    setObjectName(QStringLiteral("navigator"));
    m_router->setNavigatorWidget(this);
    Scope::provide<Router>(this, *m_router);
    m_router->setChangeListener([this](const RouteStackChange&) { sync(); });
    if (initialRoute) {
        m_router->push(std::move(*initialRoute));
    }
}

NavigatorView::~NavigatorView()
{
    // Screens go first, while the router they may still look up exists; then the router, which
    // completes the results still awaited with nothing.
    m_router->setChangeListener({});
    for (auto& [id, host] : m_hosts) {
        delete host.data();
    }
    m_hosts.clear();
    Scope::withdraw<Router>(this, m_router.get());
    m_router.reset();
}

QWidget* NavigatorView::hostOf(RouteId id) const
{
    const auto found = m_hosts.find(id);
    return found == m_hosts.end() ? nullptr : found->second.data();
}

QWidget* NavigatorView::topScreen() const
{
    const std::optional<Route> top = m_router->topRoute();
    if (!top) {
        return nullptr;
    }
    const auto found = m_screens.find(top->id);
    return found == m_screens.end() ? nullptr : found->second.data();
}

void NavigatorView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (auto& [id, host] : m_hosts) {
        if (host) {
            host->setGeometry(rect());
        }
    }
}

void NavigatorView::sync()
{
    const std::vector<Route> routes = m_router->routes();
    std::set<RouteId> live;
    for (const Route& route : routes) {
        live.insert(route.id);
    }
    for (auto it = m_hosts.begin(); it != m_hosts.end();) {
        if (live.contains(it->first)) {
            ++it;
            continue;
        }
        if (QWidget* host = it->second.data()) {
            // Hidden now, deleted from the loop: the screen may be popping itself from its own
            // handler. A queued call, not deleteLater, so a loop pumped by hand deletes it too.
            host->hide();
            QMetaObject::invokeMethod(
                this, [gone = QPointer<QWidget>(host)] { delete gone.data(); },
                Qt::QueuedConnection);
        }
        m_screens.erase(it->first);
        it = m_hosts.erase(it);
    }
    int topOpaque = 0;
    for (int i = 0; i < static_cast<int>(routes.size()); ++i) {
        if (routes[static_cast<size_t>(i)].opaque()) {
            topOpaque = i;
        }
    }
    for (int i = 0; i < static_cast<int>(routes.size()); ++i) {
        const Route& route = routes[static_cast<size_t>(i)];
        QWidget* host = hostOf(route.id);
        if (host == nullptr) {
            host = buildHost(route);
        }
        if (i < topOpaque) {
            host->hide();
        } else {
            host->show();
            host->raise();
        }
    }
}

QWidget* NavigatorView::buildHost(const Route& route)
{
    auto* host = new QWidget(this);
    host->setObjectName(route.name.path);
    host->setGeometry(rect());
    host->hide();
    m_hosts[route.id] = host;

    std::map<QString, QString> params = route.tokens;
    for (const auto& [key, value] : route.name.params) {
        params.emplace(key, value);
    }
    auto context = std::make_shared<RouteContext>(RouteContext{.parent = host,
                                                               .id = route.id,
                                                               .name = route.name,
                                                               .params = std::move(params),
                                                               .args = route.args,
                                                               .def = route.def,
                                                               .router = m_router.get()});
    Scope::provide<RouteContext>(host, context);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* screen = buildScreen(*context, route);
    layout->addWidget(screen);
    m_screens[route.id] = screen;
    return host;
}

QWidget* NavigatorView::buildScreen(RouteContext& context, const Route& route)
{
    RouteBuilder builder = route.build;
    if (!builder && route.def != nullptr) {
        builder = route.def->build;
    }
    if (!builder) {
        return new PlaceholderScreen(context.parent, route.name.path);
    }
    // A builder is code from every feature; a failing one shows the root's error view instead
    // of taking the application down.
    QString failure;
    try {
        std::unique_ptr<QWidget> screen = builder(context);
        if (screen) {
            if (screen->parentWidget() != context.parent) {
                screen->setParent(context.parent);
            }
            return screen.release();
        }
        failure = QStringLiteral("The screen of %1 built nothing").arg(route.name.path);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("The screen of %1 failed to build").arg(route.name.path);
    }
    return errorScreen(context.parent, RouteError{.route = route.name.path, .message = failure});
}

QWidget* NavigatorView::errorScreen(QWidget* parent, const RouteError& error)
{
    if (const RouteErrorView* view = Scope::find<RouteErrorView>(this); view && view->build) {
        if (QWidget* built = view->build(parent, error)) {
            return built;
        }
    }
    auto* label = new PlainLabel(error.message, parent);
    label->setObjectName(QStringLiteral("route_error"));
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    return label;
}

} // namespace ondrel::ui
