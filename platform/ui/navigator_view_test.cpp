#include "platform/ui/alive.h"
#include "platform/ui/app_root.h"
#include "platform/ui/detach.h"
#include "platform/ui/placeholder_screen.h"
#include "platform/ui/route_stack_fixture.h"
#include "platform/ui/scope.h"
#include "platform/ui/testing/destroy_during_await_fixture.h"
#include "platform/ui/testing/ui_harness_fixture.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace ondrel::ui::test {
namespace {

// A page that fills its route and paints its background, as screens do.
RouteBuilder page(const QString& name)
{
    return [name](RouteContext& context) {
        auto screen = std::make_unique<QWidget>(context.parent);
        screen->setObjectName(name);
        screen->setAutoFillBackground(true);
        return screen;
    };
}

// A screen that asks another route for a colour and keeps the answer.
class ColourField : public QWidget
{
public:
    explicit ColourField(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("colour_field"));
    }

    void pick() { detach(askForColour(), QStringLiteral("pick a colour")); }

    bool answered = false;
    std::optional<QString> colour;

private:
    QCoro::Task<void> askForColour()
    {
        auto alive = ui::alive(this);
        auto asking = Router::of(this)->push<QString>(routeTo(QStringLiteral("/a/pick")));
        std::optional<QString> picked = co_await std::move(asking);
        if (!alive) {
            co_return;
        }
        answered = true;
        colour = std::move(picked);
    }
};

std::shared_ptr<RouteTable> appTable()
{
    auto table = std::make_shared<RouteTable>();
    table->add({.pattern = "/a/home", .build = page("home_screen")});
    table->add({.pattern = "/a/settings", .build = page("settings_screen")});
    table->add({.pattern = "/a/not_written_yet"});
    table->add({.pattern = "/w/:wid",
                .kind = RouteKind::transparentPage,
                .build = [](RouteContext& context) {
                    auto loader = std::make_unique<QWidget>(context.parent);
                    // The context is there while the screen is being made.
                    loader->setObjectName(
                        "loader:" + RouteContext::of(loader.get())->param("wid").value_or(""));
                    return loader;
                }});
    table->add({.pattern = "/a/colours", .build = [](RouteContext& context) {
                    return std::make_unique<ColourField>(context.parent);
                }});
    table->add({.pattern = "/a/pick", .build = page("picker")});
    table->add({.pattern = "/a/broken", .build = [](RouteContext&) -> std::unique_ptr<QWidget> {
                    throw std::runtime_error("the profile screen needs a profile");
                }});
    return table;
}

class NavigatorViewTest : public ::testing::Test
{
protected:
    AppRoot* start(AppRoot::Deps deps = {})
    {
        if (!deps.table) {
            deps.table = appTable();
        }
        deps.services = harness.services().bundle();
        if (!deps.initialRoute) {
            deps.initialRoute = routeTo("/a/home");
        }
        auto* app = new AppRoot(harness.root(), std::move(deps));
        app->setGeometry(harness.root()->rect());
        app->show();
        harness.pumpFrames();
        return app;
    }

    UiHarness harness;
};

TEST_F(NavigatorViewTest, PagesBelowTheTopPageAreHiddenAndKeptWhileTransparentPagesLeaveThemVisible)
{
    AppRoot* app = start();
    QPointer<QWidget> home = harness.find("home_screen");
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->isVisible());
    EXPECT_EQ(home->size(), app->size()) << "a page fills its navigator";

    app->router().push(routeTo("/a/settings"));
    harness.pumpFrames();
    QPointer<QWidget> settings = harness.find("settings_screen");
    EXPECT_TRUE(settings->isVisible());
    EXPECT_FALSE(home->isVisible()) << "hidden under the top page";
    EXPECT_TRUE(home) << "but not destroyed";

    app->router().push(routeTo("/w/w%2042?from=link"));
    harness.pumpFrames();
    QWidget* loader = harness.find("loader:w 42");
    EXPECT_TRUE(loader->isVisible());
    EXPECT_TRUE(settings->isVisible()) << "a transparent page leaves the page below visible";
    EXPECT_FALSE(home->isVisible());
    const RouteContext* context = RouteContext::of(loader);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->param("from"), "link");
    EXPECT_EQ(context->router, &app->router());

    app->router().pop();
    app->router().pop();
    harness.pumpFrames();
    EXPECT_TRUE(home->isVisible()) << "shown again when it is on top";
    EXPECT_FALSE(settings) << "a popped route's screen is deleted";
}

TEST_F(NavigatorViewTest, UnknownAndUnwrittenRoutesShowAPlaceholder)
{
    AppRoot* app = start();
    app->router().push(routeTo("/a/not_written_yet"));
    harness.pumpFrames();
    EXPECT_TRUE(harness.find<PlaceholderScreen>("placeholder:/a/not_written_yet")->isVisible());

    app->router().push(routeTo("/a/nowhere?x=1"));
    harness.pumpFrames();
    auto* unknown = harness.find<PlaceholderScreen>("placeholder:/a/nowhere");
    ASSERT_NE(unknown, nullptr);
    EXPECT_TRUE(unknown->isVisible());
    EXPECT_EQ(app->navigator().topScreen(), unknown);
}

TEST_F(NavigatorViewTest, AThrowingBuilderReachesTheRootsErrorView)
{
    std::vector<RouteError> errors;
    AppRoot* app = start({.errorView = [&](QWidget* parent, const RouteError& error) {
        errors.push_back(error);
        auto* view = new QWidget(parent);
        view->setObjectName("custom_error");
        return view;
    }});
    app->router().push(routeTo("/a/broken"));
    harness.pumpFrames();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].route, "/a/broken");
    EXPECT_EQ(errors[0].message, "the profile screen needs a profile");
    EXPECT_TRUE(harness.find("custom_error")->isVisible());
    EXPECT_EQ(app->router().current(), "/a/broken") << "the route stays, so back works";
}

TEST_F(NavigatorViewTest, AResultReachesTheAwaitingScreen)
{
    AppRoot* app = start({.initialRoute = routeTo("/a/colours")});
    auto* field = harness.find<ColourField>("colour_field");
    field->pick();
    harness.pumpFrames();
    EXPECT_EQ(app->router().current(), "/a/pick");
    EXPECT_FALSE(field->isVisible());

    QPointer<QWidget> picker = harness.find("picker");
    Router::of(picker)->pop(QString("teal"));
    harness.pumpFrames();
    EXPECT_TRUE(field->answered);
    EXPECT_EQ(field->colour, QString("teal"));
    EXPECT_TRUE(field->isVisible());
    EXPECT_FALSE(picker);
}

TEST_F(NavigatorViewTest, NestedNavigatorsAnswerOfAndRoot)
{
    AppRoot* app = start();
    QWidget* home = harness.find("home_screen");
    auto* pane = new NavigatorView(home, appTable(), routeTo("/a/settings"));
    harness.pumpFrames();
    QWidget* inner = pane->findChild<QWidget*>("settings_screen");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(Router::of(inner), &pane->router());
    EXPECT_EQ(Router::root(inner), &app->router());
    EXPECT_EQ(Router::root(home), &app->router());
    EXPECT_EQ(Router::of(harness.root()), nullptr);
}

// The table's row for the navigator: a screen awaits a pushed route; the view goes meanwhile.
class NavigatorAwait final : public AwaitSubject
{
public:
    explicit NavigatorAwait(QWidget* parent)
    {
        m_view = new NavigatorView(parent, appTable(), routeTo("/a/colours"));
        m_view->setGeometry(parent->rect());
        m_view->show();
    }
    QWidget* widget() const override { return m_view; }
    void startAwait() override
    {
        m_field = m_view->findChild<ColourField*>("colour_field");
        m_field->pick();
    }
    void completeAwait() override
    {
        if (m_view) {
            m_view->router().pop(QString("amber"));
        }
    }
    void verifyAfter(const char*) override { EXPECT_TRUE(m_field.isNull()); }

private:
    QPointer<NavigatorView> m_view;
    QPointer<ColourField> m_field;
};

TEST_F(NavigatorViewTest, DestroyingTheViewWhileAPushIsAwaited)
{
    destroyDuringAwait(harness,
                       [](QWidget* parent) { return std::make_unique<NavigatorAwait>(parent); });
}

} // namespace
} // namespace ondrel::ui::test
