#include "app/core/utils/navigation_fixture.h"

#include <gtest/gtest.h>

namespace ondrel {
namespace {

using testing_support::NavigationTest;

TEST_F(NavigationTest, ConversationRoutesCarryThePlayerParameters)
{
    fill({QStringLiteral("/a/home"),
          QStringLiteral("/a/messages?conversation_id=A&workspace_id=W1&message_id=M1&"
                         "parent_message_id=P1&dont_sign_out=true")});
    navigation->goToConversation(std::nullopt, QStringLiteral("B"));
    EXPECT_EQ(names().last(),
              QStringLiteral("/a/messages?conversation_id=B&workspace_id=W1&parent_message_id=P1&"
                             "dont_sign_out=true&cid=B&auto_scroll=false&is_from_personal_note="
                             "false&is_from_ondrellink=false&is_derived_conversation=false"))
        << "the current route's keys travel on, the message id goes";

    navigation->goToConversation(QStringLiteral("W2"), QStringLiteral("B"),
                                 {.join = true, .messageId = QStringLiteral("M2")});
    EXPECT_EQ(router->size(), 4u) << "duplicates allowed";
    const ui::RouteName top = router->topRoute()->name;
    EXPECT_EQ(top.param(QStringLiteral("workspace_id")), QStringLiteral("W2"));
    EXPECT_EQ(top.param(QStringLiteral("message_id")), QStringLiteral("M2"));
    EXPECT_EQ(top.param(QStringLiteral("join")), QStringLiteral("true"));

    navigation->goToConversation(std::nullopt, QStringLiteral("C"),
                                 {.overrideRoute = true, .withFadeTransition = true});
    EXPECT_EQ(router->size(), 4u);
    EXPECT_EQ(router->topRoute()->name.path, QStringLiteral("/a/messages_fade"));

    navigation->goToConversation(std::nullopt, QStringLiteral("D"), {.replaceAllUntilHome = true});
    EXPECT_EQ(router->size(), 2u) << "everything above home goes";
    EXPECT_EQ(names().first(), QStringLiteral("/a/home"));
    EXPECT_EQ(router->topRoute()->name.param(QStringLiteral("cid")), QStringLiteral("D"));
}

TEST_F(NavigationTest, NavigateToConversationByWindowWidth)
{
    fill({QStringLiteral("/a/home")});
    navigation->navigateToConversation(
        nullptr, QStringLiteral("c1"),
        {.arguments = ui::RouteArgs().set(QStringLiteral("has_focus"), false),
         .hasFocus = true,
         .shouldStartRecording = true});
    EXPECT_EQ(topArgs().get<bool>(QStringLiteral("has_focus")), false) << "the caller's wins";
    EXPECT_EQ(topArgs().get<bool>(QStringLiteral("should_start_recording")), true);
    EXPECT_EQ(shell->state().contentType, DesktopContentType::none);

    wide = true;
    navigation->navigateToConversation(nullptr, QStringLiteral("c2"),
                                       {.hasFocus = true,
                                        .messageId = QStringLiteral("m2"),
                                        .previousConversationIdForBack = QStringLiteral("c1"),
                                        .workspaceId = QStringLiteral("w2")});
    EXPECT_EQ(router->size(), 2u) << "the shell opens it; no route";
    const DesktopNavigationState& s = shell->state();
    EXPECT_EQ(s.conversationId, QStringLiteral("c2"));
    EXPECT_EQ(s.workspaceId, QStringLiteral("w2"));
    EXPECT_EQ(s.conversationMessageId, QStringLiteral("m2"));
    EXPECT_EQ(s.bottomBarFocusToken, 1);
    EXPECT_EQ(s.previousConversationIdForBack, QStringLiteral("c1"));

    // From a personal link: the shell, then home.
    navigation->openConversationFromOndrelLink(&navigatorWidget, QStringLiteral("c3"),
                                               std::nullopt);
    EXPECT_TRUE(shell->state().conversationIsFromOndrelLink);
    EXPECT_EQ(names(), QStringList{QStringLiteral("/a/home")});
}

TEST_F(NavigationTest, HomeLoginAndBack)
{
    int redirected = 0;
    fill({QStringLiteral("/a/home")});
    EXPECT_FALSE(navigation->goToHome([&] { ++redirected; }));
    EXPECT_EQ(redirected, 1) << "on home the redirect runs at once";
    EXPECT_FALSE(navigation->goToHome());
    EXPECT_EQ(names(), QStringList{QStringLiteral("/a/home")});

    fill({QStringLiteral("/a/settings")});
    navigation->goToHome([&] { ++redirected; });
    EXPECT_EQ(names(), QStringList{QStringLiteral("/a/home")});
    const auto redirect = topArgs().get<HomeRedirect>(QStringLiteral("redirect_to"));
    ASSERT_TRUE(redirect);
    (*redirect)();
    EXPECT_EQ(redirected, 2);
    EXPECT_TRUE(topArgs().has(QStringLiteral("tab_index")));

    fill({QStringLiteral("/a/no_access?permalink_type=x")});
    navigation->goToHome([&] { ++redirected; });
    EXPECT_EQ(names(), QStringList{QStringLiteral("/a/home")});
    EXPECT_TRUE(topArgs().isEmpty()) << "from no access: home without arguments";

    fill({QStringLiteral("/a/login")});
    EXPECT_FALSE(navigation->goToLogin(ui::RouteArgs().set(QStringLiteral("x"), 1)));
    EXPECT_EQ(router->size(), 2u);

    // The onboarding guide below: home replaces the screen instead of going back to it.
    router->clearAndPush(ui::test::routeTo(QStringLiteral("/a/onboarding/guide")));
    fill({QStringLiteral("/a/education")});
    navigation->goBackOrToHome();
    EXPECT_EQ(names(),
              (QStringList{QStringLiteral("/a/onboarding/guide"), QStringLiteral("/a/home")}));
    fill({QStringLiteral("/a/education")});
    navigation->goBackOrToHome();
    EXPECT_EQ(names().last(), QStringLiteral("/a/home")) << "popped back";

    // Closing the full player, then home's own name is a duplicate.
    navigation->goToVoiceMemosTab();
    EXPECT_EQ(mainScreen->fullPlayerToggles, QList<bool>{false});
    EXPECT_TRUE(topArgs().isEmpty()) << "nothing replaced the bare home";
}

TEST_F(NavigationTest, PoppingNeverTakesTheLastRoute)
{
    fill({QStringLiteral("/a/messages?cid=1"), QStringLiteral("/a/settings")});
    navigation->clearStack();
    EXPECT_EQ(names(), QStringList{QStringLiteral("/a/messages?cid=1")}) << "no home below";
    navigation->goBackToTranslationAndVoiceGenerationScreen();
    EXPECT_EQ(router->size(), 1u);

    router->clearAndPush(ui::test::routeTo(QStringLiteral("/a/home")));
    fill({QStringLiteral("/a/settings"), QStringLiteral("/a/help")});
    navigation->clearStack();
    EXPECT_EQ(names(), QStringList{QStringLiteral("/a/home")});
}

TEST_F(NavigationTest, DesktopShellRoutesOpenInTheShellOnWideWindows)
{
    const QString route = QStringLiteral("/a/settings/notifications?x=1");
    EXPECT_TRUE(navigation->isDesktopShellRoute(route));
    EXPECT_FALSE(navigation->isDesktopShellRoute(QStringLiteral("/a/settings")));

    fill({QStringLiteral("/a/home"), QStringLiteral("/a/help")});
    navigation->openInAppRoute(route);
    EXPECT_EQ(names().last(), route) << "narrow: the whole name is pushed";

    wide = true;
    navigation->openInAppRoute(route);
    EXPECT_EQ(names(), QStringList{QStringLiteral("/a/home")});
    const auto redirect = topArgs().get<HomeRedirect>(QStringLiteral("redirect_to"));
    ASSERT_TRUE(redirect);
    (*redirect)();
    EXPECT_EQ(mainScreen->tab, tabIndexOf(DesktopTab::userMenu));
    EXPECT_EQ(shell->state().userMenuSection, DesktopUserMenuSection::settingsNotifications);
    EXPECT_EQ(router->size(), 1u);
}

TEST_F(NavigationTest, LinksOpenInTheAppOnlyAsLinkRoutes)
{
    struct Case
    {
        const char* link;
        std::optional<QString> inApp;
    };
    const std::vector<Case> cases{
        {"https://ondrel.com/a/home", QStringLiteral("/a/home")},
        {" HTTPS://ONDREL.COM/c/C1?landing=retro&a=t&u=u1&evil=1#top ",
         QStringLiteral("/c/C1?landing=retro&a=t&u=u1")},
        {"https://ondrel.com/m/M1", QStringLiteral("/m/M1")},
        {"https://ondrel.com/s/S1?a=x", QStringLiteral("/s/S1?a=x")},
        {"https://ondrel.com/w/W1?x=1", QStringLiteral("/w/W1")},
        {"https://ondrel.com/t/todo?id=1&container=c", QStringLiteral("/t/todo?id=1&container=c")},
        {"https://ondrel.com/files/report.pdf", std::nullopt},
        {"https://ondrel.com/", std::nullopt},
        {"https://ondrel.com", std::nullopt},
        {"https://ondrel.com.evil.net/c/C1", std::nullopt},
        {"https://other.com/a/home", std::nullopt},
        // Someone else's message cannot open any other screen, nor a page in the help view.
        {"https://ondrel.com/a/help_docs?url=https://evil.example&title=x", std::nullopt},
        {"https://ondrel.com/a/magiclink/redeem/abc", std::nullopt},
        {"https://ondrel.com/a/settings/notifications", std::nullopt},
        {"https://ondrel.com/c/C1/more", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(navigation->inAppRouteFor(QString::fromUtf8(c.link)), c.inApp) << c.link;
    }

    fill({QStringLiteral("/a/messages?cid=1")});
    EXPECT_TRUE(navigation->openAttachmentLink(QStringLiteral("https://ondrel.com/files/a.pdf")));
    EXPECT_TRUE(
        navigation->openAttachmentLink(QStringLiteral("https://ondrel.com/a/help_docs?url=x")));
    EXPECT_EQ(opened(), (QStringList{QStringLiteral("https://ondrel.com/files/a.pdf"),
                                     QStringLiteral("https://ondrel.com/a/help_docs?url=x")}))
        << "outside the app, not pushed";
    EXPECT_EQ(router->size(), 1u);

    EXPECT_TRUE(navigation->openAttachmentLink(QStringLiteral("https://ondrel.com/a/home")));
    EXPECT_EQ(names().last(), QStringLiteral("/a/home"));
    EXPECT_EQ(router->size(), 2u);

    fill({QStringLiteral("/a/share_link")});
    navigation->openAttachmentLink(QStringLiteral("https://ondrel.com/s/S2"));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("/a/messages?cid=1"), QStringLiteral("/a/home"),
                                    QStringLiteral("/s/S2")}))
        << "the share link screen is replaced";

    // Another scheme reaches the system only as a web address.
    navigation->openAttachmentLink(QStringLiteral("file:///etc/passwd"));
    for (const QUrl& url : launcher->opened) {
        EXPECT_TRUE(url.scheme() == QStringLiteral("https") ||
                    url.scheme() == QStringLiteral("http"))
            << url.toString().toStdString();
    }
}

TEST_F(NavigationTest, WithoutANavigatorNothingHappens)
{
    hasNavigator = false;
    wide = true;
    int redirected = 0;
    EXPECT_FALSE(navigation->goToConversation(QStringLiteral("w"), QStringLiteral("c")));
    EXPECT_FALSE(navigation->goToHome([&] { ++redirected; }));
    EXPECT_FALSE(navigation->goToLogin());
    EXPECT_FALSE(navigation->goBackOrToHome());
    EXPECT_FALSE(navigation->goToSettingsScreen());
    EXPECT_FALSE(navigation->goToAgentDetailsScreen(QStringLiteral("a1")));
    EXPECT_FALSE(navigation->openInAppRoute(QStringLiteral("/a/settings/notifications")));
    navigation->clearStack();
    navigation->goBackToAgentsScreen();
    navigation->goToGetSupport();
    EXPECT_EQ(redirected, 0);
    EXPECT_EQ(shell->state(), DesktopNavigationState{}) << "no navigator context: not wide";
    EXPECT_TRUE(router->isEmpty());
}

} // namespace
} // namespace ondrel
