#pragma once

#include "domain/agents/agent_integration.h"
#include "domain/conversations/channel.h"
#include "domain/library/ai_response.h"
#include "domain/library/ondrel_link_pending_confirmation.h"
#include "domain/messages/message.h"
#include "domain/users/lifecycle_event.h"
#include "platform/ui/route_stack.h"
#include "platform/ui/services/url_launcher.h"

#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>
#include <vector>

class QWidget;

namespace ondrel {

struct ConversationShortcut;
class DesktopNavigationCubit;
class GetMyProfile;
class MainScreenTabs;

namespace ui {
class Router;
}

// What a navigation gives back: the pushed route's result, or nothing (no navigator yet, a
// duplicate dropped, a guard refused, or nothing was pushed).
using NavigationResult = std::optional<QCoro::Task<ui::RouteResult>>;
// The "redirect_to" argument of "/a/home" (and "/a/onboarding"): run once that screen is shown.
using HomeRedirect = std::function<void()>;
// Route parameters, in order.
using RouteParams = std::vector<std::pair<QString, QString>>;

// Settings of the environment that navigation needs.
struct NavigationSettings
{
    // The service's web address, "https://" and its web host; empty: the web domain of
    // AttachmentLinkSettings.
    QString webAddress = {};
    // The product's download page.
    QString downloadPageUrl = QStringLiteral("https://ondrel.com/download");
    // The platform's short name, sent as "utm_medium" by the support and feedback pages.
    QString platformShort = defaultPlatformShort();

    static QString defaultPlatformShort();
};

// The desktop popups of an agent integration's guides (1100 wide), shown on wide windows.
class AgentIntegrationGuidePopups
{
public:
    virtual ~AgentIntegrationGuidePopups() = default;

    virtual void showGuide(const QWidget* context, const QString& agentId,
                           const AgentIntegration& integration) = 0;
    virtual void showInteractiveGuide(const QWidget* context, const QString& agentId,
                                      const AgentIntegration& integration) = 0;
};

// The named arguments of Navigation::goToConversation.
struct GoToConversationOptions
{
    ui::RouteArgs arguments = {};
    bool autoScroll = false;
    bool isDerivedConversation = false;
    bool isFromOndrelLink = false;
    std::optional<bool> join = {};
    std::optional<QString> messageId = {};
    bool overrideRoute = false;
    std::optional<QString> parentMessageId = {};
    bool replaceAllUntilHome = false;
    bool wasOpenedFromSpacesUsingSettings = false;
    bool withFadeTransition = false;
};

// The named arguments of Navigation::navigateToConversation.
struct NavigateToConversationOptions
{
    ui::RouteArgs arguments = {};
    bool autoScroll = false;
    bool hasFocus = false;
    bool isDerivedConversation = false;
    std::optional<QString> messageId = {};
    bool overrideRoute = false;
    std::optional<QString> parentMessageId = {};
    std::optional<QString> previousAgentIdForBack = {};
    std::optional<QString> previousConversationIdForBack = {};
    bool replaceAllUntilHome = false;
    bool shouldStartRecording = false;
    std::optional<QString> workspaceId = {};
};

// The named arguments of Navigation::goToConversationEngagement.
struct ConversationEngagementOptions
{
    ui::RouteArgs arguments = {};
    bool autoScroll = false;
    std::optional<QString> messageId = {};
    bool overrideRoute = false;
    std::optional<QString> workspaceId = {};
};

// The one way screens move to another destination: each operation builds its route's parameters
// (in the name's query) and arguments, and pushes, replaces or clears routes on the app's
// navigator; on wide windows the destinations that are panes of the desktop shell go to
// DesktopNavigationCubit instead. Without a navigator every operation does nothing. Push and
// replace drop a request whose bare path equals the current route's whole name, unless an
// operation allows duplicates; popping never takes the last route.
//
// Links from message text and attachments open in the app only as the product's link routes
// (conversation, message, share link, workspace, to-do) and home, with their known parameters;
// any other link goes to the system's opener.
class Navigation
{
public:
    struct Deps
    {
        // The app's navigator; null until it exists.
        std::function<ui::Router*()> router = {};
        // Whether the window of a view is wide; empty: OndrelResponsiveWidget::isDesktop.
        std::function<bool(const QWidget*)> isDesktop = {};
        std::function<std::shared_ptr<DesktopNavigationCubit>()> desktopNavigation = {};
        std::function<std::shared_ptr<MainScreenTabs>()> mainScreen = {};
        std::shared_ptr<ui::UrlLauncher> urlLauncher = {};
        std::shared_ptr<const GetMyProfile> getMyProfile = {};
        std::shared_ptr<AgentIntegrationGuidePopups> agentGuides = {};
        // The developer menu's network log screen; empty: a placeholder.
        ui::RouteBuilder networkDebugScreen = {};
        NavigationSettings settings = {};
    };

    // One per application, made by wiring; it must outlive the routes it pushed (home's redirect
    // of a desktop shell route calls back into it).
    explicit Navigation(Deps deps);
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // --- conversations
    // A copy of the current route's parameters with the conversation's keys set in order.
    RouteParams getPlayerParams(const std::optional<QString>& workspaceId,
                                const std::optional<QString>& conversationId, bool autoScroll,
                                bool isFromOndrelLink, std::optional<bool> join,
                                const std::optional<QString>& messageId,
                                const std::optional<QString>& parentMessageId,
                                bool isDerivedConversation = false) const;

    using GoToConversation = GoToConversationOptions;
    NavigationResult goToConversation(const std::optional<QString>& workspaceId,
                                      const QString& conversationId,
                                      const GoToConversation& options = {});

    using NavigateToConversation = NavigateToConversationOptions;
    // `context` null: the navigator's. Wide: the shell opens the conversation.
    NavigationResult navigateToConversation(const QWidget* context, const QString& conversationId,
                                            const NavigateToConversation& options = {});

    using GoToConversationEngagement = ConversationEngagementOptions;
    NavigationResult goToConversationEngagement(const QString& conversationId,
                                                const GoToConversationEngagement& options = {});
    void openConversationFromOndrelLink(const QWidget* context, const QString& conversationId,
                                        const std::optional<QString>& workspaceId);
    NavigationResult goToLiveScreen();

    // --- home, back and stack
    NavigationResult goToHome(HomeRedirect redirectTo = {});
    NavigationResult goToLogin(std::optional<ui::RouteArgs> arguments = std::nullopt);
    NavigationResult goBackToHome();
    NavigationResult goBackOrToHome(bool canPop = true, bool forceGoToHome = false,
                                    ui::RouteResult result = std::nullopt);
    NavigationResult goBackOrToHomeWithContext(const std::optional<QString>& previousRouteName);
    // Home's overlays closed, or every route above home; never the last route.
    void clearStack();
    NavigationResult navigateBackFromTargetScreen();
    NavigationResult goToOnboardingFlow(HomeRedirect redirect = {});
    NavigationResult goToVoiceMemosTab();
    NavigationResult goToNotificationInboxTab();
    NavigationResult goToHomeAndTriggerOpenAddButton(LifecycleEventType trigger);

    // --- in-app routes and links
    NavigationResult openInAppRoute(const QString& routeName, bool preventDuplicates = true,
                                    bool replaceCurrent = false);
    bool isDesktopShellRoute(const QString& routeName) const;
    NavigationResult openDesktopShellRoute(const QString& routeName);
    NavigationResult goToNotificationSettingsScreen();
    // In the app when the link is one of the product's link routes, else through the system's
    // opener (http, https, mailto, tel and sms only).
    ui::LaunchResult openAttachmentLink(const QString& link);
    // The in-app route of a link on the service's web address: only a link route or home, with
    // the parameters that route knows; nothing for a file, another host or any other route.
    std::optional<QString> inAppRouteFor(const QString& link) const;

    // --- settings, account, help and developer screens
    NavigationResult goToSettingsScreen();
    NavigationResult goToRemindersNotificationSettingsScreen();
    NavigationResult goToWorkspacesNotificationSettingsScreen();
    NavigationResult goToAsyncMeetingNotificationSettingsScreen();
    NavigationResult goToMessagesConversationsNotificationSettingsScreen();
    NavigationResult goToGeneralNotificationSettingsScreen();
    NavigationResult goToDataAndStorageScreen();
    NavigationResult goToRecordingSettingsScreen();
    NavigationResult goToConversationPrivacyScreen();
    NavigationResult goToConversationHistoryScreen();
    NavigationResult goToTranslationAndVoiceGenerationScreen();
    // Pops back to that screen; never the last route.
    void goBackToTranslationAndVoiceGenerationScreen();
    NavigationResult goToCloneMyVoiceScreen();
    NavigationResult goToSelectMessageToCloneScreen();
    NavigationResult goToVoiceCloningPreviewScreen(const Message& message);
    NavigationResult goToWebhookSettingsScreen(const ConversationShortcut& shortcut, int slotIndex);
    NavigationResult goToUserMenu();
    NavigationResult goToDeveloperMenu();
    NavigationResult goToNetworkDebug();
    NavigationResult goToHelpScreen();
    void goToHelpDocs(const QString& title, const QString& url);
    void goToGetSupport();
    void goToShareFeedBack();
    void goToPrivacyPolicy();
    void goToTermsOfService();
    void goToTermsAndPrivacy();
    void goToAcknowledgements();
    NavigationResult goToAdditionalResourcesScreen();
    NavigationResult goToEducationScreen();
    void goToOndrelProductsDocs();
    void goToDownloadApps();

    // --- onboarding, public links, AI, agents and integrations
    NavigationResult goToGettingStarted(bool autoPlay = false);
    NavigationResult goToFromAFriendCompleteScreen();
    NavigationResult goToFirstMessageScreen();
    NavigationResult goToMessagePreviewScreen(const std::optional<Message>& message);
    NavigationResult goToMessageShareScreen(const Message& message);
    NavigationResult goToChecklistScreen(bool isWelcomeChecklist = true);
    NavigationResult goToOndChatHome(bool backEnabled = false, bool overrideRoute = false);
    NavigationResult goToCreateOndrelLinkScreen();
    NavigationResult goToClaimPersonalOndrelLinkScreen(const std::optional<QString>& username);
    NavigationResult goToClaimBusinessOndrelLinkScreen(const std::optional<QString>& username);
    NavigationResult goToBusinessNameScreen();
    NavigationResult goToBusinessLogoScreen();
    void goToOndrelLinkDocs();
    NavigationResult goToOndrelLinkConfirmSend(const OndrelLinkPendingConfirmation& confirmation,
                                               const QString& linkName);
    NavigationResult goToAiChatsScreen(const std::optional<Channel>& conversation,
                                       bool isGlobal = false);
    NavigationResult goToAiChatsListScreen();
    NavigationResult goToAiHistoryScreen(const std::optional<Channel>& conversation,
                                         const QList<AiResponse>& responses);
    NavigationResult goToAgentsScreen();
    NavigationResult goToAgentDetailsScreen(const QString& agentId);
    NavigationResult
    goToAgentSettingsScreen(const QString& agentId,
                            const std::optional<QString>& preselectedConversationId = std::nullopt);
    NavigationResult goToAgentContactsScreen(const QString& agentId);
    NavigationResult goToAgentConversationsScreen(const QString& agentId);
    NavigationResult goToVoiceAgentDetailsScreen(const QString& voiceAgentId);
    NavigationResult goToIntegrationsScreen();
    NavigationResult goToIntegrationCredentialsScreen();
    NavigationResult goToPatDetailsScreen(const QString& tokenId);
    NavigationResult goToAccountAutomationsScreen();
    NavigationResult goToConnectorsScreen();
    void navigateToClaimPersonalOndrelLink(const QWidget* context);
    // Back to the agents list: pops to it, or down to the first route and pushes it.
    void goBackToAgentsScreen();
    // The interactive guide, else the written guide, else the guide page outside the app (http
    // and https only), else nothing.
    NavigationResult goToAgentIntegrationSetup(const QWidget* context, const QString& agentId,
                                               const AgentIntegration& integration);
    NavigationResult goToAgentIntegrationGuide(const QWidget* context, const QString& agentId,
                                               const AgentIntegration& integration);
    NavigationResult goToAgentIntegrationInteractiveGuide(const QWidget* context,
                                                          const QString& agentId,
                                                          const AgentIntegration& integration);

    // A route pattern with its ":token"s replaced, each value encoded as one path segment;
    // nothing when a value is "", "." or "..", or a token has no value.
    static std::optional<QString> fillRoutePattern(const QString& pattern,
                                                   const std::map<QString, QString>& values);

private:
    ui::Router* router() const;
    QString currentRoute() const;
    QWidget* navigatorContext() const;
    bool isWide(const QWidget* context) const;
    std::shared_ptr<DesktopNavigationCubit> desktopNavigation() const;
    QString webAddress() const;

    NavigationResult push(ui::RouteName name, ui::RouteArgs args = {},
                          bool preventDuplicates = true);
    NavigationResult replace(ui::RouteName name, ui::RouteArgs args = {},
                             bool preventDuplicates = true);
    NavigationResult clearAndPush(ui::RouteName name, ui::RouteArgs args = {});
    NavigationResult pushPath(const QString& path, bool preventDuplicates = true);
    // The support and feedback pages: the menu closed first, then the page with its campaign.
    void goToMenuPage(const QString& path, const QString& source);
    NavigationResult pushPattern(const QString& pattern, const std::map<QString, QString>& values,
                                 ui::RouteArgs args = {});

    Deps m_deps;
    std::map<QString, std::function<NavigationResult()>> m_desktopShellRoutes;
};

} // namespace ondrel
