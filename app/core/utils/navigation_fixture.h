#pragma once

#include "app/core/presentation/screen/main/desktop/cubit/desktop_navigation_cubit.h"
#include "app/core/presentation/screen/main/desktop/cubit/desktop_navigation_fixture.h"
#include "app/core/utils/navigation.h"
#include "data/preferences/local_repository_fixture.h"
#include "platform/ui/route_stack_fixture.h"
#include "platform/ui/router.h"
#include "platform/ui/testing/recording_ui_services_fixture.h"

#include <QStringList>
#include <QWidget>

namespace ondrel::testing_support {

class RecordingAgentGuides final : public AgentIntegrationGuidePopups
{
public:
    QStringList shown = {};

    void showGuide(const QWidget*, const QString& agentId,
                   const AgentIntegration& integration) override
    {
        shown << QStringLiteral("guide:%1:%2").arg(agentId, integration.name);
    }
    void showInteractiveGuide(const QWidget*, const QString& agentId,
                              const AgentIntegration& integration) override
    {
        shown << QStringLiteral("interactive:%1:%2").arg(agentId, integration.name);
    }
};

// Navigation over a real route stack with no window: the navigator's widget is a bare widget,
// the window's width a flag, the shell's controller a real one over real preferences.
class NavigationTest : public LocalRepositoryTest
{
protected:
    void SetUp() override
    {
        LocalRepositoryTest::SetUp();
        shell = std::make_shared<DesktopNavigationCubit>(
            std::shared_ptr<LocalRepository>(repository.get(), [](LocalRepository*) {}));
        auto table = std::make_shared<ui::RouteTable>();
        table->add(ui::RouteDef{.pattern = QStringLiteral("/a/agents")});
        table->add(ui::RouteDef{.pattern = QStringLiteral("/a/agents/:agentId")});
        router = std::make_unique<ui::Router>(table);
        router->setNavigatorWidget(&navigatorWidget);
        navigation = std::make_unique<Navigation>(
            Navigation::Deps{.router = [this] { return hasNavigator ? router.get() : nullptr; },
                             .isDesktop = [this](const QWidget*) { return wide; },
                             .desktopNavigation = [this] { return shell; },
                             .mainScreen = [this] { return mainScreen; },
                             .urlLauncher = launcher,
                             .agentGuides = guides,
                             .settings = {.webAddress = QStringLiteral("https://ondrel.com"),
                                          .platformShort = QStringLiteral("windows")}});
    }
    void TearDown() override
    {
        navigation.reset();
        router.reset();
        testkit::drainEvents();
    }

    // Pushes each name, duplicates allowed.
    void fill(const QStringList& names)
    {
        for (const QString& name : names) {
            ui::RouteRequest request = ui::test::routeTo(name);
            request.preventDuplicates = false;
            router->push(std::move(request));
        }
    }
    QStringList names() const
    {
        QStringList all;
        for (const ui::Route& route : router->routes()) {
            all << route.nameText();
        }
        return all;
    }
    ui::RouteArgs topArgs() const { return router->topRoute()->args; }
    QStringList opened() const
    {
        QStringList all;
        for (const QUrl& url : launcher->opened) {
            all << url.toString();
        }
        return all;
    }

    bool wide = false;
    bool hasNavigator = true;
    QWidget navigatorWidget;
    std::unique_ptr<ui::Router> router;
    std::shared_ptr<DesktopNavigationCubit> shell;
    std::shared_ptr<RecordingMainScreen> mainScreen = std::make_shared<RecordingMainScreen>();
    std::shared_ptr<ui::test::RecordingUrlLauncher> launcher =
        std::make_shared<ui::test::RecordingUrlLauncher>();
    std::shared_ptr<RecordingAgentGuides> guides = std::make_shared<RecordingAgentGuides>();
    std::unique_ptr<Navigation> navigation;
};

} // namespace ondrel::testing_support
