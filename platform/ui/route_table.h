#pragma once

#include "platform/ui/route_args.h"
#include "platform/ui/route_name.h"

#include <QString>
#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace ondrel::ui {

class Router;

// How a route sits in its navigator. Only a page is opaque: what lies below it is hidden (kept
// alive); every other kind leaves the route below visible.
enum class RouteKind {
    page,
    transparentPage, // link loaders over the page below
    popup,           // anchored popups and menus: transparent barrier, dismissible
    dialog,          // coloured barrier
    sheet,           // bottom sheets: 54 % barrier, drag to close
    toast,           // no barrier, or a blocking blurred one
};
bool isOpaque(RouteKind kind);
// Whether a tap on the kind's barrier closes it, unless the request says otherwise.
bool isDismissibleByDefault(RouteKind kind);

enum class RouteTransition {
    none,
    fade,     // 300 ms
    fadeFast, // 100 ms
    slideUp,  // 300 ms from the bottom
    native,   // the platform's page transition: a 200 ms fade and slide
};

struct RouteContext;
using RouteBuilder = std::function<std::unique_ptr<QWidget>(RouteContext& context)>;

// What a caller asks the navigator for. Kind, transition and barrier default to the route
// table's entry; `build` pushes a screen that has no entry ("push page").
struct RouteRequest
{
    RouteName name = {};
    RouteArgs args = {};
    // Push and replace do nothing when the bare path equals the current route's whole name.
    bool preventDuplicates = true;
    std::optional<RouteKind> kind = {};
    std::optional<RouteTransition> transition = {};
    std::optional<bool> barrierDismissible = {};
    RouteBuilder build = {};
};

// A synchronous check in front of a route (signed in, allowed to see it): nothing lets the
// request through, a request sends the navigator there instead.
class RouteGuard
{
public:
    virtual ~RouteGuard() = default;
    virtual std::optional<RouteRequest> redirect(const RouteRequest& request) const = 0;
};

// One row of the route table.
struct RouteDef
{
    QString pattern = {};
    RouteKind kind = RouteKind::page;
    RouteTransition transition = RouteTransition::native;
    std::vector<std::shared_ptr<const RouteGuard>> guards = {};
    QString screenName = {};
    bool tracked = true;
    QString pageTitleKey = {};
    // Empty: the screen is not written yet and a PlaceholderScreen stands in.
    RouteBuilder build = {};
};

// What a screen's builder and the screen itself know of their route. The navigator provides it
// on the route's host widget, so `RouteContext::of(this)` works from a screen's constructor.
struct RouteContext
{
    QWidget* parent = nullptr; // build the screen as a child of this
    quint64 id = 0;
    RouteName name = {};
    // The pattern's tokens, then the query's pairs (a query pair does not override a token).
    std::map<QString, QString> params = {};
    RouteArgs args = {};
    const RouteDef* def = nullptr; // null for a route the table does not know
    Router* router = nullptr;

    std::optional<QString> param(const QString& key) const;
    // The context of the route that hosts `widget`, or null outside any route.
    static const RouteContext* of(const QWidget* widget);
};

// Why a request could not be routed.
struct RouteError
{
    QString route = {};
    QString message = {};
};

// The navigator's table: rows by path pattern, and the guards in front of them.
class RouteTable
{
public:
    // Redirects followed for one request before it counts as a loop.
    static constexpr int kMaxRedirects = 8;

    RouteTable& add(RouteDef def);

    struct Match
    {
        const RouteDef* def = nullptr; // null: no row matches
        std::map<QString, QString> tokens = {};
    };
    // The row for `path`: the one with the most literal segments, the earliest of equals.
    Match resolve(const QString& path) const;

    // Runs the guards of the request's row, and of every row a guard redirects to, until one lets
    // the request through. More than kMaxRedirects redirects is an error naming the chain.
    std::expected<RouteRequest, RouteError> guard(RouteRequest request) const;

    size_t size() const { return m_rows.size(); }

private:
    struct Row
    {
        RoutePattern pattern;
        std::unique_ptr<RouteDef> def;
    };
    std::vector<Row> m_rows;
};

} // namespace ondrel::ui
