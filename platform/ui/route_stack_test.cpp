#include "platform/async/virtual_clock_fixture.h"
#include "platform/ui/route_stack.h"
#include "platform/ui/route_stack_fixture.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace ondrel::ui::test {
namespace {

RoutePredicate named(const QString& path)
{
    return [path](const Route& route) { return route.name.path == path; };
}

QStringList namesOf(const RouteStack& stack)
{
    QStringList names;
    for (const Route& route : stack.routes()) {
        names << route.nameText();
    }
    return names;
}

class RouteStackTest : public ::testing::Test
{
protected:
    void fill(RouteStack& stack, const QStringList& paths)
    {
        for (const QString& path : paths) {
            stack.push(routeTo(path));
        }
    }
    void settle() { testkit::settle(clock); }
    // Lets the pushers resumed by the stacks' destruction finish.
    void TearDown() override { settle(); }

    VirtualClock clock;
};

TEST_F(RouteStackTest, ATypedResultCompletesAtPopAndRemovedRoutesCompleteWithNothing)
{
    RouteStack stack;
    stack.push(routeTo("/a/home"));
    auto picked = awaitDetached(stack.push<QString>(routeTo("/a/pick")));
    auto wrongType = awaitDetached(stack.push<int>(routeTo("/a/count")));
    settle();
    EXPECT_FALSE(picked->done) << "nothing completes before the route closes";

    ASSERT_TRUE(stack.pop(QString("chosen")));
    settle();
    EXPECT_TRUE(wrongType->done);
    EXPECT_EQ(wrongType->value, std::nullopt) << "a value of another type reads as nothing";
    EXPECT_FALSE(picked->done);

    ASSERT_TRUE(stack.pop(QString("blue")));
    settle();
    ASSERT_TRUE(picked->done);
    EXPECT_EQ(picked->value, QString("blue"));

    // Routes that leave without a pop (replaced, cleared, removed) complete with nothing.
    auto replaced = awaitDetached(stack.push(routeTo("/a/one")));
    auto cleared = awaitDetached(stack.push(routeTo("/a/two")));
    stack.replace(routeTo("/a/three"));
    settle();
    ASSERT_TRUE(cleared->done);
    EXPECT_FALSE(cleared->value.has_value());
    stack.clearAndPush(routeTo("/a/home"));
    settle();
    ASSERT_TRUE(replaced->done);
    EXPECT_FALSE(replaced->value.has_value());

    // Destroying the stack completes what is left, so no pusher waits forever.
    auto orphan = std::make_shared<Awaited<std::optional<QString>>>();
    {
        RouteStack shortLived;
        shortLived.push(routeTo("/a/home"));
        orphan = awaitDetached(shortLived.push<QString>(routeTo("/a/pick")));
    }
    settle();
    EXPECT_TRUE(orphan->done);
    EXPECT_EQ(orphan->value, std::nullopt);
}

struct OperationCase
{
    const char* name;
    QStringList before;
    std::function<void(RouteStack&)> operation;
    QStringList after;
    int changes; // what changes() delivers for the one operation
};

TEST_F(RouteStackTest, OperationsAsATable)
{
    const auto idOf = [](RouteStack& stack, const QString& path) {
        for (const Route& route : stack.routes()) {
            if (route.name.path == path) {
                return route.id;
            }
        }
        return RouteId{0};
    };
    const std::vector<OperationCase> cases{
        {"push",
         {"/a/home"},
         [](RouteStack& s) { s.push(routeTo("/a/x")); },
         {"/a/home", "/a/x"},
         1},
        {"replace swaps the top",
         {"/a/home", "/a/x"},
         [](RouteStack& s) { s.replace(routeTo("/a/y")); },
         {"/a/home", "/a/y"},
         1},
        {"replace on an empty stack pushes",
         {},
         [](RouteStack& s) { s.replace(routeTo("/")); },
         {"/"},
         1},
        {"clear and push",
         {"/a/home", "/a/x", "/a/y"},
         [](RouteStack& s) { s.clearAndPush(routeTo("/a/login")); },
         {"/a/login"},
         1},
        {"push and remove until home",
         {"/a/home", "/a/x", "/a/y"},
         [](RouteStack& s) { s.pushAndRemoveUntil(routeTo("/a/messages"), named("/a/home")); },
         {"/a/home", "/a/messages"},
         1},
        {"push and remove until nothing accepts",
         {"/a/home", "/a/x"},
         [](RouteStack& s) { s.pushAndRemoveUntil(routeTo("/a/messages"), named("/nowhere")); },
         {"/a/messages"},
         1},
        {"a second identical push is dropped",
         {"/a/home", "/a/x"},
         [](RouteStack& s) { EXPECT_FALSE(s.push(routeTo("/a/x")).has_value()); },
         {"/a/home", "/a/x"},
         0},
        {"an identical replace is dropped",
         {"/a/home"},
         [](RouteStack& s) { EXPECT_FALSE(s.replace(routeTo("/a/home")).has_value()); },
         {"/a/home"},
         0},
        {"duplicates allowed on request",
         {"/a/home", "/a/x"},
         [](RouteStack& s) {
             RouteRequest again = routeTo("/a/x");
             again.preventDuplicates = false;
             s.push(std::move(again));
         },
         {"/a/home", "/a/x", "/a/x"},
         1},
        {"a current route with a query is no duplicate of its bare path",
         {"/a/home", "/a/x?k=v"},
         [](RouteStack& s) { s.push(routeTo("/a/x")); },
         {"/a/home", "/a/x?k=v", "/a/x"},
         1},
        {"pop", {"/a/home", "/a/x"}, [](RouteStack& s) { EXPECT_TRUE(s.pop()); }, {"/a/home"}, 1},
        {"pop keeps the last route",
         {"/a/home"},
         [](RouteStack& s) { EXPECT_FALSE(s.pop()); },
         {"/a/home"},
         0},
        {"pop until a present target",
         {"/a/home", "/a/x", "/a/y", "/a/z"},
         [](RouteStack& s) { s.popUntil(named("/a/x")); },
         {"/a/home", "/a/x"},
         1},
        {"pop until an absent target keeps the last route",
         {"/a/home", "/a/x", "/a/y"},
         [](RouteStack& s) { s.popUntil(named("/nowhere")); },
         {"/a/home"},
         1},
        {"remove a route below the top",
         {"/a/home", "/a/x", "/a/y"},
         [&](RouteStack& s) { EXPECT_TRUE(s.removeRoute(idOf(s, "/a/x"))); },
         {"/a/home", "/a/y"},
         1},
        {"remove an unknown route",
         {"/a/home", "/a/x"},
         [](RouteStack& s) { EXPECT_FALSE(s.removeRoute(9999)); },
         {"/a/home", "/a/x"},
         0},
        {"dismiss transient routes",
         {"/a/home", "/a/x"},
         [](RouteStack& s) {
             s.push(routeTo("/loader", RouteKind::transparentPage));
             s.push(routeTo("/sheet", RouteKind::sheet));
             s.push(routeTo("/menu", RouteKind::popup));
             s.push(routeTo("/confirm", RouteKind::dialog));
             s.dismissTransientRoutes();
         },
         {"/a/home", "/a/x", "/loader"},
         5},
        {"a toast on top is not transient",
         {"/a/home"},
         [](RouteStack& s) {
             s.push(routeTo("/sheet", RouteKind::sheet));
             s.push(routeTo("/toast", RouteKind::toast));
             s.dismissTransientRoutes();
         },
         {"/a/home", "/sheet", "/toast"},
         2},
    };
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.name);
        RouteStack stack;
        fill(stack, c.before);
        int changes = 0;
        auto subscription = stack.changes().listen([&](const RouteStackChange&) { ++changes; });
        settle();
        c.operation(stack);
        settle();
        EXPECT_EQ(namesOf(stack), c.after);
        EXPECT_EQ(changes, c.changes);
    }
}

QCoro::Task<bool> answer(bool allow)
{
    co_return allow;
}

TEST_F(RouteStackTest, AWillPopHandlerDecidesMaybePop)
{
    RouteStack stack;
    fill(stack, {"/a/home", "/a/draft"});
    const RouteId draft = stack.topRoute()->id;
    stack.setWillPop(draft, [] { return answer(false); });

    auto refused = awaitDetached(stack.maybePop());
    settle();
    ASSERT_TRUE(refused->done);
    EXPECT_FALSE(refused->value);
    EXPECT_EQ(namesOf(stack), QStringList({"/a/home", "/a/draft"}));

    stack.setWillPop(draft, [] { return answer(true); });
    auto allowed = awaitDetached(stack.maybePop());
    settle();
    EXPECT_TRUE(allowed->value);
    EXPECT_EQ(namesOf(stack), QStringList({"/a/home"}));

    auto last = awaitDetached(stack.maybePop());
    settle();
    EXPECT_FALSE(last->value) << "the last route never pops";
}

TEST_F(RouteStackTest, ObserverQueriesAsATable)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<QString, RouteKind>> routes;
        QString topPage;
        bool covered;
        bool coveredByPopupsOnly;
    };
    using K = RouteKind;
    const std::vector<Case> cases{
        {"one page", {{"/a/home", K::page}}, "/a/home", false, false},
        {"pages only", {{"/a/home", K::page}, {"/a/x", K::page}}, "/a/x", false, false},
        {"a link loader over a page",
         {{"/a/home", K::page}, {"/w/1", K::transparentPage}},
         "/a/home",
         true,
         true},
        {"a popup over a page",
         {{"/a/home", K::page}, {"/menu", K::popup}},
         "/a/home",
         true,
         false},
        {"a dialog over a link loader",
         {{"/a/home", K::page}, {"/w/1", K::transparentPage}, {"/confirm", K::dialog}},
         "/a/home",
         true,
         false},
        {"a page over an overlay",
         {{"/a/home", K::page}, {"/sheet", K::sheet}, {"/a/x", K::page}},
         "/a/x",
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouteStack stack;
        for (const auto& [path, kind] : c.routes) {
            stack.push(routeTo(path, kind));
        }
        ASSERT_TRUE(stack.topPage().has_value());
        EXPECT_EQ(stack.topPage()->nameText(), c.topPage);
        EXPECT_EQ(stack.topRoute()->nameText(), c.routes.back().first);
        EXPECT_EQ(stack.isTopPageCovered(), c.covered);
        EXPECT_EQ(stack.isTopPageCoveredByPopupsOnly(), c.coveredByPopupsOnly);
    }
}

TEST_F(RouteStackTest, CurrentAndPreviousCarryTheQuery)
{
    RouteStack stack;
    EXPECT_EQ(stack.current(), "");
    stack.push(routeTo("/a/home"));
    EXPECT_EQ(stack.previous(), "");
    RouteName name{.path = "/a/messages"};
    name.set("conversation_id", "c 1").setFlag("auto_scroll", true);
    stack.push(RouteRequest{.name = name});
    EXPECT_EQ(stack.current(), "/a/messages?conversation_id=c+1&auto_scroll=true");
    EXPECT_EQ(stack.previous(), "/a/home");
}

class RedirectTo final : public RouteGuard
{
public:
    explicit RedirectTo(QString target) : m_target(std::move(target)) {}
    std::optional<RouteRequest> redirect(const RouteRequest&) const override
    {
        return RouteRequest{.name = RouteName{.path = m_target}};
    }

private:
    QString m_target;
};

TEST_F(RouteStackTest, GuardsRedirectPushReplaceAndClearAndPush)
{
    RouteTable table;
    table.add({.pattern = "/a/home"});
    table.add({.pattern = "/a/login"});
    table.add({.pattern = "/a/settings", .guards = {std::make_shared<RedirectTo>("/a/login")}});
    // A two-step chain ends where no guard objects.
    table.add({.pattern = "/a/old", .guards = {std::make_shared<RedirectTo>("/a/settings")}});

    const std::vector<std::pair<const char*, std::function<void(RouteStack&)>>> operations{
        {"push", [](RouteStack& s) { s.push(routeTo("/a/settings")); }},
        {"replace", [](RouteStack& s) { s.replace(routeTo("/a/settings")); }},
        {"clear and push", [](RouteStack& s) { s.clearAndPush(routeTo("/a/old")); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        RouteStack stack(&table);
        stack.push(routeTo("/a/home"));
        operation(stack);
        EXPECT_EQ(stack.current(), "/a/login");
    }
}

TEST_F(RouteStackTest, ARedirectLoopEndsInAnErrorAndLeavesTheStackAlone)
{
    RouteTable table;
    table.add({.pattern = "/a/home"});
    table.add({.pattern = "/a/ping", .guards = {std::make_shared<RedirectTo>("/a/pong")}});
    table.add({.pattern = "/a/pong", .guards = {std::make_shared<RedirectTo>("/a/ping")}});
    RouteStack stack(&table);
    std::vector<RouteError> errors;
    stack.setErrorHandler([&](const RouteError& error) { errors.push_back(error); });
    stack.push(routeTo("/a/home"));

    EXPECT_FALSE(stack.push(routeTo("/a/ping")).has_value());
    EXPECT_FALSE(stack.clearAndPush(routeTo("/a/pong")).has_value());
    EXPECT_EQ(namesOf(stack), QStringList({"/a/home"})) << "a failed clear removes nothing";
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].route, "/a/ping");
    EXPECT_TRUE(errors[0].message.startsWith("Redirect loop: /a/ping -> /a/pong -> /a/ping"))
        << errors[0].message.toStdString();
}

TEST_F(RouteStackTest, TheTableGivesKindTransitionAndTokens)
{
    RouteTable table;
    table.add({.pattern = "/w/:wid", .kind = RouteKind::transparentPage});
    table.add({.pattern = "/a/crop_image", .transition = RouteTransition::slideUp});
    RouteStack stack(&table);
    stack.push(routeTo("/a/crop_image"));
    stack.push(RouteRequest{.name = RouteName::parse("/w/w%2042?from=link")});

    const std::vector<Route> routes = stack.routes();
    EXPECT_EQ(routes[0].transition, RouteTransition::slideUp);
    EXPECT_EQ(routes[1].kind, RouteKind::transparentPage);
    EXPECT_FALSE(routes[1].opaque());
    EXPECT_EQ(routes[1].tokens.at("wid"), "w 42");
    EXPECT_EQ(routes[1].name.param("from"), "link");
}

} // namespace
} // namespace ondrel::ui::test
