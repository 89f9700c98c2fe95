#include "platform/ui/route_stack.h"

#include <algorithm>

namespace ondrel::ui {

RouteStack::RouteStack(const RouteTable* table) : m_table(table) {}

RouteStack::~RouteStack()
{
    m_lifetime.end();
    // Pushers resume later from the event loop with nothing; they check their own guards.
    while (!m_entries.empty()) {
        m_entries.back().result.complete(std::nullopt);
        m_entries.pop_back();
    }
}

bool RouteStack::isDuplicate(const RouteRequest& request) const
{
    // The bare path against the whole current name: a route pushed with parameters carries its
    // query, so it is never a duplicate of a bare path.
    return !m_entries.empty() && request.name.path == current();
}

std::optional<RouteStack::Entry> RouteStack::admit(RouteRequest request)
{
    if (m_table != nullptr) {
        auto guarded = m_table->guard(std::move(request));
        if (!guarded) {
            if (m_onError) {
                m_onError(guarded.error());
            }
            return std::nullopt;
        }
        request = std::move(*guarded);
    }
    RouteTable::Match match;
    if (m_table != nullptr) {
        match = m_table->resolve(request.name.path);
    }
    const RouteKind kind =
        request.kind.value_or(match.def != nullptr ? match.def->kind : RouteKind::page);
    Entry entry;
    entry.route = Route{
        .id = m_nextId++,
        .name = std::move(request.name),
        .args = std::move(request.args),
        .kind = kind,
        .barrierDismissible = request.barrierDismissible.value_or(isDismissibleByDefault(kind)),
        .transition = request.transition.value_or(match.def != nullptr ? match.def->transition
                                                                       : RouteTransition::native),
        .def = match.def,
        .tokens = std::move(match.tokens),
        .build = std::move(request.build),
    };
    return entry;
}

void RouteStack::close(Entry& entry, RouteResult result)
{
    entry.result.complete(std::move(result));
}

void RouteStack::publish(RouteStackChange change)
{
    if (m_listener) {
        m_listener(change);
    }
    m_changes.add(std::move(change));
}

void RouteStack::dropTop(RouteStackChange& change)
{
    change.removed.push_back(m_entries.back().route.id);
    close(m_entries.back(), std::nullopt);
    m_entries.pop_back();
}

std::optional<QCoro::Task<RouteResult>>
RouteStack::pushOver(RouteRequest request, RouteOperation operation, const RoutePredicate& drop)
{
    std::optional<Entry> entry = admit(std::move(request));
    if (!entry) {
        return std::nullopt;
    }
    QCoro::Task<RouteResult> result = entry->result.future();
    RouteStackChange change{.operation = operation, .added = {entry->route.id}};
    while (drop && !m_entries.empty() && drop(m_entries.back().route)) {
        dropTop(change);
    }
    m_entries.push_back(std::move(*entry));
    publish(std::move(change));
    return result;
}

void RouteStack::popWhile(RouteOperation operation, const RoutePredicate& drop)
{
    RouteStackChange change{.operation = operation};
    while (m_entries.size() > 1 && drop(m_entries.back().route)) {
        dropTop(change);
    }
    if (!change.removed.empty()) {
        publish(std::move(change));
    }
}

std::optional<QCoro::Task<RouteResult>> RouteStack::push(RouteRequest request)
{
    if (request.preventDuplicates && isDuplicate(request)) {
        return std::nullopt;
    }
    return pushOver(std::move(request), RouteOperation::push, {});
}

std::optional<QCoro::Task<RouteResult>> RouteStack::replace(RouteRequest request)
{
    if (request.preventDuplicates && isDuplicate(request)) {
        return std::nullopt;
    }
    // Ids start at 1, so on an empty stack nothing matches.
    const RouteId top = m_entries.empty() ? 0 : m_entries.back().route.id;
    return pushOver(std::move(request), RouteOperation::replace,
                    [top](const Route& route) { return route.id == top; });
}

std::optional<QCoro::Task<RouteResult>> RouteStack::clearAndPush(RouteRequest request)
{
    return pushOver(std::move(request), RouteOperation::clearAndPush,
                    [](const Route&) { return true; });
}

std::optional<QCoro::Task<RouteResult>> RouteStack::pushAndRemoveUntil(RouteRequest request,
                                                                       RoutePredicate keep)
{
    return pushOver(std::move(request), RouteOperation::pushAndRemoveUntil,
                    [&keep](const Route& route) { return !(keep && keep(route)); });
}

bool RouteStack::pop(RouteResult result)
{
    if (m_entries.size() <= 1) {
        return false;
    }
    const RouteId id = m_entries.back().route.id;
    close(m_entries.back(), std::move(result));
    m_entries.pop_back();
    publish({.operation = RouteOperation::pop, .removed = {id}});
    return true;
}

QCoro::Task<bool> RouteStack::maybePop(RouteResult result)
{
    if (m_entries.size() <= 1) {
        co_return false;
    }
    const RouteId id = m_entries.back().route.id;
    if (WillPopHandler handler = m_entries.back().willPop) {
        const LifeToken alive = m_lifetime.token();
        const bool allowed = co_await handler();
        if (!alive || !allowed) {
            co_return false;
        }
        // Whatever happened while the handler ran, only the route it was asked for is popped.
        if (m_entries.empty() || m_entries.back().route.id != id) {
            co_return false;
        }
    }
    co_return pop(std::move(result));
}

void RouteStack::popUntil(RoutePredicate stop)
{
    popWhile(RouteOperation::popUntil,
             [&stop](const Route& route) { return !(stop && stop(route)); });
}

bool RouteStack::removeRoute(RouteId id)
{
    if (m_entries.size() <= 1) {
        return false;
    }
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [id](const Entry& e) { return e.route.id == id; });
    if (found == m_entries.end()) {
        return false;
    }
    close(*found, std::nullopt);
    m_entries.erase(found);
    publish({.operation = RouteOperation::remove, .removed = {id}});
    return true;
}

void RouteStack::dismissTransientRoutes()
{
    popWhile(RouteOperation::pop, [](const Route& top) {
        return !top.opaque() && top.barrierDismissible &&
               (top.kind == RouteKind::popup || top.kind == RouteKind::dialog ||
                top.kind == RouteKind::sheet);
    });
}

void RouteStack::setWillPop(RouteId id, WillPopHandler handler)
{
    for (Entry& entry : m_entries) {
        if (entry.route.id == id) {
            entry.willPop = std::move(handler);
            return;
        }
    }
}

std::vector<Route> RouteStack::routes() const
{
    std::vector<Route> all;
    all.reserve(m_entries.size());
    for (const Entry& entry : m_entries) {
        all.push_back(entry.route);
    }
    return all;
}

QString RouteStack::current() const
{
    return m_entries.empty() ? QString() : m_entries.back().route.nameText();
}

QString RouteStack::previous() const
{
    return m_entries.size() < 2 ? QString() : m_entries[m_entries.size() - 2].route.nameText();
}

std::optional<Route> RouteStack::topRoute() const
{
    if (m_entries.empty()) {
        return std::nullopt;
    }
    return m_entries.back().route;
}

int RouteStack::topPageIndex() const
{
    for (int i = static_cast<int>(m_entries.size()) - 1; i >= 0; --i) {
        if (m_entries[static_cast<size_t>(i)].route.kind == RouteKind::page) {
            return i;
        }
    }
    return -1;
}

std::optional<Route> RouteStack::topPage() const
{
    const int index = topPageIndex();
    if (index < 0) {
        return std::nullopt;
    }
    return m_entries[static_cast<size_t>(index)].route;
}

bool RouteStack::isTopPageCovered() const
{
    const int index = topPageIndex();
    return index >= 0 && static_cast<size_t>(index) + 1 < m_entries.size();
}

bool RouteStack::isTopPageCoveredByPopupsOnly() const
{
    if (!isTopPageCovered()) {
        return false;
    }
    const auto above = m_entries.begin() + topPageIndex() + 1;
    return std::all_of(above, m_entries.end(),
                       [](const Entry& e) { return e.route.kind == RouteKind::transparentPage; });
}

void RouteStack::setChangeListener(std::function<void(const RouteStackChange&)> listener)
{
    m_listener = std::move(listener);
}

void RouteStack::setErrorHandler(std::function<void(const RouteError&)> handler)
{
    m_onError = std::move(handler);
}

} // namespace ondrel::ui
