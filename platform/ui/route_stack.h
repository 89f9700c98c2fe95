#pragma once

#include "platform/async/completer.h"
#include "platform/async/lifetime.h"
#include "platform/async/stream.h"
#include "platform/ui/route_table.h"

#include <QString>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace ondrel::ui {

// What a route is closed with: nothing (dismissed, removed, replaced) or a value of the type its
// pusher awaits.
using RouteResult = std::optional<std::any>;
using RouteId = quint64;

// One route of a stack, as observers see it.
struct Route
{
    RouteId id = 0;
    RouteName name = {};
    RouteArgs args = {};
    RouteKind kind = RouteKind::page;
    bool barrierDismissible = false;
    RouteTransition transition = RouteTransition::native;
    // The table's row and the pattern's tokens; null for a route the table does not know.
    const RouteDef* def = nullptr;
    std::map<QString, QString> tokens = {};
    RouteBuilder build = {}; // a page pushed without a table row

    QString nameText() const { return name.toString(); }
    bool opaque() const { return isOpaque(kind); }
};

enum class RouteOperation {
    push,
    replace,
    clearAndPush,
    pushAndRemoveUntil,
    pop,
    popUntil,
    remove
};

// One operation's effect, published once per operation that changed the stack.
struct RouteStackChange
{
    RouteOperation operation = RouteOperation::push;
    std::vector<RouteId> added = {};
    std::vector<RouteId> removed = {};
};

using RoutePredicate = std::function<bool(const Route& route)>;
// Asked before `maybePop` closes the route: false keeps it (unsaved changes, a running take).
using WillPopHandler = std::function<QCoro::Task<bool>()>;

// The navigator's model: a plain stack of routes, tested without a window. Every removal
// completes the route's result (with nothing unless popped with a value), so no pusher waits
// forever; destroying the stack completes the rest with nothing. The stack is never left empty by
// pop, maybePop, popUntil or removeRoute. Event-loop thread only.
class RouteStack
{
public:
    // `table` (may be null) gives kinds, transitions and guards; it must outlive the stack.
    explicit RouteStack(const RouteTable* table = nullptr);
    ~RouteStack();
    RouteStack(const RouteStack&) = delete;
    RouteStack& operator=(const RouteStack&) = delete;

    // Nothing when duplicate prevention drops the request or a guard fails (see `onError`); else
    // the route's result, completed when it leaves the stack.
    std::optional<QCoro::Task<RouteResult>> push(RouteRequest request);
    // The typed form: nothing when dropped, closed without a value or with another type.
    template <typename T> QCoro::Task<std::optional<T>> push(RouteRequest request)
    {
        return resultAs<T>(push(std::move(request)));
    }
    // Replaces the top route (a push on an empty stack); duplicate prevention as for push.
    std::optional<QCoro::Task<RouteResult>> replace(RouteRequest request);
    // Removes every route, then pushes; never a duplicate.
    std::optional<QCoro::Task<RouteResult>> clearAndPush(RouteRequest request);
    // Pushes, then removes the routes below the new one down to the first that `keep` accepts
    // (all of them when none does); never a duplicate.
    std::optional<QCoro::Task<RouteResult>> pushAndRemoveUntil(RouteRequest request,
                                                               RoutePredicate keep);

    // Closes the top route with `result`; false (nothing happens) on the last route.
    bool pop(RouteResult result = std::nullopt);
    // Asks the top route's will-pop handler first; false when it refuses or nothing can pop.
    QCoro::Task<bool> maybePop(RouteResult result = std::nullopt);
    // Pops until `stop` accepts the top route, never the last route.
    void popUntil(RoutePredicate stop);
    // Removes the route `id` wherever it is; false for an unknown id or the last route.
    bool removeRoute(RouteId id);
    // Pops while the top route is a dismissible non-opaque overlay (popup, dialog, sheet); stops at
    // a page, a transparent page, a toast or an overlay that a tap cannot dismiss.
    void dismissTransientRoutes();
    void setWillPop(RouteId id, WillPopHandler handler);

    std::vector<Route> routes() const;
    bool isEmpty() const { return m_entries.empty(); }
    size_t size() const { return m_entries.size(); }
    // Whole names (with their query) of the top route and the one below it; empty when missing.
    QString current() const;
    QString previous() const;
    std::optional<Route> topRoute() const;
    // The topmost page, popups and transparent pages skipped.
    std::optional<Route> topPage() const;
    // Whether any route lies above the top page.
    bool isTopPageCovered() const;
    // Covered, and only by transparent pages (the link loaders).
    bool isTopPageCoveredByPopupsOnly() const;

    // Once per operation that changed the stack, queued like every stream.
    Stream<RouteStackChange> changes() const { return m_changes.stream(); }
    // Called at once, inside the operation, after the stack changed: the navigator's view.
    void setChangeListener(std::function<void(const RouteStackChange&)> listener);
    // Where a failed guard goes (a redirect loop); the request is dropped.
    void setErrorHandler(std::function<void(const RouteError&)> handler);

private:
    struct Entry
    {
        Route route;
        Completer<RouteResult> result;
        WillPopHandler willPop;
    };

    template <typename T>
    static QCoro::Task<std::optional<T>> resultAs(std::optional<QCoro::Task<RouteResult>> pushed)
    {
        if (!pushed) {
            co_return std::nullopt;
        }
        const RouteResult result = co_await std::move(*pushed);
        if (!result) {
            co_return std::nullopt;
        }
        if (const T* value = std::any_cast<T>(&*result)) {
            co_return *value;
        }
        co_return std::nullopt;
    }

    bool isDuplicate(const RouteRequest& request) const;
    std::optional<Entry> admit(RouteRequest request);
    void close(Entry& entry, RouteResult result);
    // Closes the top route with nothing and records it in `change`.
    void dropTop(RouteStackChange& change);
    // Admits `request`, drops the routes on top while `drop` (may be empty: none) accepts them,
    // then pushes it.
    std::optional<QCoro::Task<RouteResult>> pushOver(RouteRequest request, RouteOperation operation,
                                                     const RoutePredicate& drop);
    // Drops the top route while `drop` accepts it, never the last route.
    void popWhile(RouteOperation operation, const RoutePredicate& drop);
    void publish(RouteStackChange change);
    int topPageIndex() const;

    const RouteTable* m_table = nullptr;
    std::vector<Entry> m_entries;
    RouteId m_nextId = 1;
    Subject<RouteStackChange> m_changes;
    std::function<void(const RouteStackChange&)> m_listener;
    std::function<void(const RouteError&)> m_onError;
    Lifetime m_lifetime;
};

} // namespace ondrel::ui
