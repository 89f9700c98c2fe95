#include "app/core/utils/navigation_fixture.h"
#include "domain/library/conversation_shortcut.h"

#include <functional>
#include <gtest/gtest.h>

namespace ondrel {
namespace {

using testing_support::NavigationTest;

struct PushCase
{
    const char* what;
    std::function<void(Navigation&)> go;
    QString pushed;
    // A second call while the route is current pushes again.
    bool duplicatesAllowed = false;
};

TEST_F(NavigationTest, SettingsAccountHelpAndDeveloperScreens)
{
    const std::vector<PushCase> cases{
        {"settings", &Navigation::goToSettingsScreen, QStringLiteral("/a/settings")},
        {"reminders", &Navigation::goToRemindersNotificationSettingsScreen,
         QStringLiteral("/a/settings/notifications/reminders")},
        {"workspaces", &Navigation::goToWorkspacesNotificationSettingsScreen,
         QStringLiteral("/a/settings/notifications/workspaces")},
        {"async meetings", &Navigation::goToAsyncMeetingNotificationSettingsScreen,
         QStringLiteral("/a/settings/notifications/async_meeting")},
        {"messages", &Navigation::goToMessagesConversationsNotificationSettingsScreen,
         QStringLiteral("/a/settings/notifications/messages_conversations")},
        {"general", &Navigation::goToGeneralNotificationSettingsScreen,
         QStringLiteral("/a/settings/notifications/general")},
        {"notifications, narrow", &Navigation::goToNotificationSettingsScreen,
         QStringLiteral("/a/settings/notifications")},
        {"storage", &Navigation::goToDataAndStorageScreen, QStringLiteral("/a/data_and_storage")},
        {"recording", &Navigation::goToRecordingSettingsScreen,
         QStringLiteral("/a/settings/recording")},
        {"privacy", &Navigation::goToConversationPrivacyScreen,
         QStringLiteral("/a/settings/conversation_privacy"), true},
        {"history", &Navigation::goToConversationHistoryScreen,
         QStringLiteral("/a/settings/conversation_history"), true},
        {"translation", &Navigation::goToTranslationAndVoiceGenerationScreen,
         QStringLiteral("/a/settings/translation_and_voice_generation"), true},
        {"clone", &Navigation::goToCloneMyVoiceScreen,
         QStringLiteral("/a/settings/clone_my_voice")},
        {"clone pick", &Navigation::goToSelectMessageToCloneScreen,
         QStringLiteral("/a/settings/clone_my_voice/message")},
        {"clone preview", [](Navigation& n) { n.goToVoiceCloningPreviewScreen(Message{}); },
         QStringLiteral("/a/settings/clone_my_voice/preview")},
        {"webhook", [](Navigation& n) { n.goToWebhookSettingsScreen(ConversationShortcut{}, 2); },
         QStringLiteral("/a/settings/keyboard_shortcuts/webhook")},
        {"user menu", &Navigation::goToUserMenu, QStringLiteral("/a/user_menu")},
        {"developer menu", &Navigation::goToDeveloperMenu, QStringLiteral("/a/developer_menu")},
        {"network log", &Navigation::goToNetworkDebug, QStringLiteral("NetworkDebugScreen")},
        {"help", &Navigation::goToHelpScreen, QStringLiteral("/a/help")},
        {"privacy policy", &Navigation::goToPrivacyPolicy, QStringLiteral("/a/privacy_policy")},
        {"terms", &Navigation::goToTermsOfService, QStringLiteral("/a/terms_of_service")},
        {"terms and privacy", &Navigation::goToTermsAndPrivacy,
         QStringLiteral("/a/terms_and_privacy")},
        {"acknowledgements", &Navigation::goToAcknowledgements,
         QStringLiteral("/a/acknowledgements")},
        {"resources", &Navigation::goToAdditionalResourcesScreen,
         QStringLiteral("/a/additional_resources")},
        {"education", &Navigation::goToEducationScreen, QStringLiteral("/a/education")},
        {"products", &Navigation::goToOndrelProductsDocs, QStringLiteral("/a/products")},
    };
    for (const PushCase& c : cases) {
        router->clearAndPush(ui::test::routeTo(QStringLiteral("/a/home")));
        c.go(*navigation);
        EXPECT_EQ(names(), (QStringList{QStringLiteral("/a/home"), c.pushed})) << c.what;
        c.go(*navigation);
        EXPECT_EQ(router->size(), c.duplicatesAllowed ? 3u : 2u) << c.what;
    }

    router->clearAndPush(ui::test::routeTo(QStringLiteral("/a/home")));
    navigation->goToWebhookSettingsScreen(
        ConversationShortcut{.conversationId = QStringLiteral("c")}, 4);
    EXPECT_EQ(topArgs().get<int>(QStringLiteral("slotIndex")), 4);
    EXPECT_EQ(topArgs().get<ConversationShortcut>(QStringLiteral("shortcut"))->conversationId,
              QStringLiteral("c"));
    navigation->goToHelpDocs(QStringLiteral("Guide & more"),
                             QStringLiteral("https://x.example/a?b=1"));
    EXPECT_EQ(router->topRoute()->name.param(QStringLiteral("url")),
              QStringLiteral("https://x.example/a?b=1"));
    EXPECT_EQ(router->topRoute()->name.param(QStringLiteral("title")),
              QStringLiteral("Guide & more"));

    navigation->goToDownloadApps();
    EXPECT_EQ(opened(), QStringList{QStringLiteral("https://ondrel.com/download")});
}

TEST_F(NavigationTest, SupportAndFeedbackCloseTheMenuFirst)
{
    fill({QStringLiteral("/a/home"), QStringLiteral("/a/user_menu")});
    navigation->goToGetSupport();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("/a/home"),
                                    QStringLiteral("/support?from_sidebar=true&utm_source="
                                                   "menu_support&utm_medium=windows")}));
    navigation->goToShareFeedBack();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("/a/home"),
                                    QStringLiteral("/feedback?from_sidebar=true&utm_source="
                                                   "menu_feedback&utm_medium=windows")}));
}

TEST_F(NavigationTest, OnboardingLinksAndAiScreens)
{
    Channel conversation;
    conversation.channelGuid = QStringLiteral("c1");
    conversation.workspaceGuid = QStringLiteral("w1");
    const std::vector<PushCase> cases{
        {"getting started", [](Navigation& n) { n.goToGettingStarted(true); },
         QStringLiteral("/a/getting_started?auto_play=true")},
        {"first message", &Navigation::goToFirstMessageScreen,
         QStringLiteral("/a/onboarding/guide/first_message")},
        {"preview", [](Navigation& n) { n.goToMessagePreviewScreen(std::nullopt); },
         QStringLiteral("/a/onboarding/message_preview")},
        {"share", [](Navigation& n) { n.goToMessageShareScreen(Message{}); },
         QStringLiteral("/a/onboarding/message_share")},
        {"checklist", [](Navigation& n) { n.goToChecklistScreen(); },
         QStringLiteral("/a/checklist_screen")},
        {"start", [](Navigation& n) { n.goToOndChatHome(); },
         QStringLiteral("/a/start?back_enabled=false")},
        {"create link", &Navigation::goToCreateOndrelLinkScreen,
         QStringLiteral("/a/ondrellink?back_enabled=true")},
        {"claim", [](Navigation& n) { n.goToClaimPersonalOndrelLinkScreen(std::nullopt); },
         QStringLiteral("/a/ondrellink/claim/personal")},
        {"claim named",
         [](Navigation& n) { n.goToClaimBusinessOndrelLinkScreen(QStringLiteral("ann")); },
         QStringLiteral("/a/ondrellink/claim/business?username=ann")},
        {"business name", &Navigation::goToBusinessNameScreen,
         QStringLiteral("/a/ondrellink/claim/business/name")},
        {"business logo", &Navigation::goToBusinessLogoScreen,
         QStringLiteral("/a/ondrellink/claim/business/logo")},
        {"link docs", &Navigation::goToOndrelLinkDocs, QStringLiteral("/a/ondrellink_docs")},
        {"voice confirm",
         [](Navigation& n) {
             n.goToOndrelLinkConfirmSend(
                 {.conversationId = QStringLiteral("c"), .messageId = QStringLiteral("m")},
                 QStringLiteral("ann"));
         },
         QStringLiteral("/a/ondrellink/confirm?ondrellink_name=ann&conversation_id=c&message_id="
                        "m&is_text=false")},
        {"ai chats", [conversation](Navigation& n) { n.goToAiChatsScreen(conversation, true); },
         QStringLiteral("/a/ai_chats?conversation_id=c1&is_global=true")},
        {"ai chat list", &Navigation::goToAiChatsListScreen, QStringLiteral("/a/ai_chats/list")},
        {"ai history", [](Navigation& n) { n.goToAiHistoryScreen(std::nullopt, {}); },
         QStringLiteral("/a/ai_history?conversation_id=&workspace_id=&primt_id=")},
        {"agents", &Navigation::goToAgentsScreen, QStringLiteral("/a/agents")},
        {"agent", [](Navigation& n) { n.goToAgentDetailsScreen(QStringLiteral("a 1")); },
         QStringLiteral("/a/agents/a%201")},
        {"agent settings", [](Navigation& n) { n.goToAgentSettingsScreen(QStringLiteral("a1")); },
         QStringLiteral("/a/agents/a1/settings")},
        {"agent contacts", [](Navigation& n) { n.goToAgentContactsScreen(QStringLiteral("a1")); },
         QStringLiteral("/a/agents/a1/contacts")},
        {"agent conversations",
         [](Navigation& n) { n.goToAgentConversationsScreen(QStringLiteral("a1")); },
         QStringLiteral("/a/agents/a1/conversations")},
        {"voice agent", [](Navigation& n) { n.goToVoiceAgentDetailsScreen(QStringLiteral("v1")); },
         QStringLiteral("/a/easy-agents/v1")},
        {"integrations", &Navigation::goToIntegrationsScreen, QStringLiteral("/a/integrations")},
        {"credentials", &Navigation::goToIntegrationCredentialsScreen,
         QStringLiteral("/a/integrations/credentials")},
        {"token", [](Navigation& n) { n.goToPatDetailsScreen(QStringLiteral("p/1")); },
         QStringLiteral("/a/integrations/credentials/pats/p%2F1")},
        {"automations", &Navigation::goToAccountAutomationsScreen,
         QStringLiteral("/a/integrations/automations")},
        {"connectors", &Navigation::goToConnectorsScreen,
         QStringLiteral("/a/integrations/connectors")},
    };
    for (const PushCase& c : cases) {
        router->clearAndPush(ui::test::routeTo(QStringLiteral("/a/home")));
        c.go(*navigation);
        EXPECT_EQ(names(), (QStringList{QStringLiteral("/a/home"), c.pushed})) << c.what;
    }

    // The same agent's settings twice: the filled-in name is the current route.
    router->clearAndPush(ui::test::routeTo(QStringLiteral("/a/home")));
    navigation->goToAgentSettingsScreen(QStringLiteral("a1"), QStringLiteral("c9"));
    navigation->goToAgentSettingsScreen(QStringLiteral("a1"));
    EXPECT_EQ(router->size(), 2u);
    EXPECT_EQ(topArgs().get<QString>(QStringLiteral("conversation_id")), QStringLiteral("c9"));

    navigation->goToAiHistoryScreen(std::nullopt, {AiResponse{.id = QStringLiteral("r1")}});
    EXPECT_TRUE(topArgs().has(QStringLiteral("conversation")));
    EXPECT_FALSE(topArgs().get<Channel>(QStringLiteral("conversation")));
    EXPECT_EQ(topArgs().get<QList<AiResponse>>(QStringLiteral("pre_defined_ai_responses"))->size(),
              1);
    EXPECT_EQ(topArgs().get<bool>(QStringLiteral("from_dialog")), false);

    navigation->goToOndrelLinkConfirmSend({.conversationId = QStringLiteral("c"),
                                           .workspaceId = QStringLiteral("w"),
                                           .messageId = QStringLiteral("m"),
                                           .isTextMessage = true,
                                           .messageText = QStringLiteral("hi")},
                                          QStringLiteral("ann"));
    EXPECT_EQ(router->topRoute()->name.param(QStringLiteral("workspace_id")), QStringLiteral("w"));
    EXPECT_EQ(topArgs().get<QString>(QStringLiteral("text_message")), QStringLiteral("hi"));

    // Ids that would change the route's shape are refused.
    EXPECT_FALSE(navigation->goToAgentDetailsScreen(QStringLiteral("..")));
    EXPECT_FALSE(navigation->goToAgentDetailsScreen(QString()));
}

TEST_F(NavigationTest, AgentIntegrationSetUp)
{
    const AgentIntegration interactive{.name = QStringLiteral("My App/2"),
                                       .steps = {AgentIntegrationStep{}}};
    const AgentIntegration written{.name = QStringLiteral("Docs"),
                                   .mdUrl = QStringLiteral("https://x.example/g.md")};
    const AgentIntegration page{.name = QStringLiteral("Page"),
                                .guideUrl = QStringLiteral("https://x.example/guide"),
                                .mdUrl = QString()};
    const AgentIntegration elsewhere{.name = QStringLiteral("Bad"),
                                     .guideUrl = QStringLiteral("file:///c:/run.exe")};
    const AgentIntegration nothing{.name = QStringLiteral("None")};

    fill({QStringLiteral("/a/home")});
    navigation->goToAgentIntegrationSetup(nullptr, QStringLiteral("a1"), interactive);
    EXPECT_EQ(names().last(), QStringLiteral("/a/agents/a1/integrations/My%20App%2F2/setup"))
        << "one path segment";
    EXPECT_EQ(router->topRoute()->args.object<AgentIntegration>(), interactive);
    navigation->goToAgentIntegrationSetup(nullptr, QStringLiteral("a1"), written);
    EXPECT_EQ(names().last(), QStringLiteral("/a/agents/a1/integrations/Docs"));
    const size_t pushed = router->size();
    navigation->goToAgentIntegrationSetup(nullptr, QStringLiteral("a1"), page);
    navigation->goToAgentIntegrationSetup(nullptr, QStringLiteral("a1"), elsewhere);
    navigation->goToAgentIntegrationSetup(nullptr, QStringLiteral("a1"), nothing);
    EXPECT_EQ(router->size(), pushed);
    EXPECT_EQ(opened(), QStringList{QStringLiteral("https://x.example/guide")})
        << "only the web page leaves the app";

    wide = true;
    navigation->goToAgentIntegrationSetup(&navigatorWidget, QStringLiteral("a1"), interactive);
    navigation->goToAgentIntegrationSetup(&navigatorWidget, QStringLiteral("a1"), written);
    EXPECT_EQ(guides->shown, (QStringList{QStringLiteral("interactive:a1:My App/2"),
                                          QStringLiteral("guide:a1:Docs")}));
    EXPECT_EQ(router->size(), pushed);

    navigation->navigateToClaimPersonalOndrelLink(&navigatorWidget);
    EXPECT_EQ(shell->state().contentType, DesktopContentType::claimOndrelLink);
}

TEST_F(NavigationTest, BackToTheAgentsList)
{
    fill({QStringLiteral("/a/home"), QStringLiteral("/a/agents"), QStringLiteral("/a/agents/a1"),
          QStringLiteral("/a/agents/a1/settings")});
    navigation->goBackToAgentsScreen();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("/a/home"), QStringLiteral("/a/agents")}));
    navigation->goBackToAgentsScreen();
    EXPECT_EQ(router->size(), 2u);

    router->clearAndPush(ui::test::routeTo(QStringLiteral("/a/home")));
    fill({QStringLiteral("/a/agents/a1"), QStringLiteral("/a/agents/a1/contacts")});
    navigation->goBackToAgentsScreen();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("/a/home"), QStringLiteral("/a/agents")}))
        << "down to the first route, which stays, then the list";
}

} // namespace
} // namespace ondrel
