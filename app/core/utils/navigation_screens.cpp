// The destinations by feature: settings, account, help and developer screens; onboarding, public
// links, AI, agents and integrations.
#include "app/core/presentation/screen/main/desktop/cubit/desktop_navigation_cubit.h"
#include "app/core/utils/navigation.h"
#include "domain/library/conversation_shortcut.h"
#include "platform/ui/placeholder_screen.h"
#include "platform/ui/router.h"

#include <QUrl>

namespace ondrel {

namespace {

const QString kAgentsRoute = QStringLiteral("/a/agents");
const QString kTranslationAndVoiceRoute =
    QStringLiteral("/a/settings/translation_and_voice_generation");

// One path segment in address-component encoding: a blank as "%20", a slash as "%2F".
QString encodeRouteSegment(const QString& value)
{
    return QString::fromLatin1(value.toUtf8().toPercentEncoding(QByteArrayLiteral("!'()*")));
}

ui::RouteName screenNamed(const QString& path)
{
    return ui::RouteName{.path = path};
}

// What the agents screen is called on the stack: its table row, else its name.
QString stackNameOf(const ui::Route& route)
{
    return route.def != nullptr ? route.def->pattern : route.nameText();
}

} // namespace

std::optional<QString> Navigation::fillRoutePattern(const QString& pattern,
                                                    const std::map<QString, QString>& values)
{
    QStringList segments = pattern.split(QLatin1Char('/'));
    for (QString& segment : segments) {
        if (!segment.startsWith(QLatin1Char(':'))) {
            continue;
        }
        const auto value = values.find(segment.mid(1));
        if (value == values.end() || value->second.isEmpty() ||
            value->second == QLatin1String(".") || value->second == QLatin1String("..")) {
            return std::nullopt;
        }
        segment = encodeRouteSegment(value->second);
    }
    return segments.join(QLatin1Char('/'));
}

NavigationResult Navigation::pushPattern(const QString& pattern,
                                         const std::map<QString, QString>& values,
                                         ui::RouteArgs args)
{
    const std::optional<QString> path = fillRoutePattern(pattern, values);
    if (!path) {
        return std::nullopt;
    }
    return push(screenNamed(*path), std::move(args));
}

// --- settings, account, help and developer screens

NavigationResult Navigation::goToSettingsScreen()
{
    return pushPath(QStringLiteral("/a/settings"));
}

NavigationResult Navigation::goToRemindersNotificationSettingsScreen()
{
    return pushPath(QStringLiteral("/a/settings/notifications/reminders"));
}

NavigationResult Navigation::goToWorkspacesNotificationSettingsScreen()
{
    return pushPath(QStringLiteral("/a/settings/notifications/workspaces"));
}

NavigationResult Navigation::goToAsyncMeetingNotificationSettingsScreen()
{
    return pushPath(QStringLiteral("/a/settings/notifications/async_meeting"));
}

NavigationResult Navigation::goToMessagesConversationsNotificationSettingsScreen()
{
    return pushPath(QStringLiteral("/a/settings/notifications/messages_conversations"));
}

NavigationResult Navigation::goToGeneralNotificationSettingsScreen()
{
    return pushPath(QStringLiteral("/a/settings/notifications/general"));
}

NavigationResult Navigation::goToDataAndStorageScreen()
{
    return pushPath(QStringLiteral("/a/data_and_storage"));
}

NavigationResult Navigation::goToRecordingSettingsScreen()
{
    return pushPath(QStringLiteral("/a/settings/recording"));
}

NavigationResult Navigation::goToConversationPrivacyScreen()
{
    return pushPath(QStringLiteral("/a/settings/conversation_privacy"), false);
}

NavigationResult Navigation::goToConversationHistoryScreen()
{
    return pushPath(QStringLiteral("/a/settings/conversation_history"), false);
}

NavigationResult Navigation::goToTranslationAndVoiceGenerationScreen()
{
    return pushPath(kTranslationAndVoiceRoute, false);
}

void Navigation::goBackToTranslationAndVoiceGenerationScreen()
{
    ui::Router* navigator = router();
    if (navigator == nullptr) {
        return;
    }
    // The stack keeps its last route when that screen is not on it.
    navigator->popUntil([navigator](const ui::Route&) {
        return navigator->current() == kTranslationAndVoiceRoute;
    });
}

NavigationResult Navigation::goToCloneMyVoiceScreen()
{
    return pushPath(QStringLiteral("/a/settings/clone_my_voice"));
}

NavigationResult Navigation::goToSelectMessageToCloneScreen()
{
    return pushPath(QStringLiteral("/a/settings/clone_my_voice/message"));
}

NavigationResult Navigation::goToVoiceCloningPreviewScreen(const Message& message)
{
    return push(screenNamed(QStringLiteral("/a/settings/clone_my_voice/preview")),
                ui::RouteArgs().set(QStringLiteral("message"), message));
}

NavigationResult Navigation::goToWebhookSettingsScreen(const ConversationShortcut& shortcut,
                                                       int slotIndex)
{
    return push(screenNamed(QStringLiteral("/a/settings/keyboard_shortcuts/webhook")),
                ui::RouteArgs()
                    .set(QStringLiteral("slotIndex"), slotIndex)
                    .set(QStringLiteral("shortcut"), shortcut));
}

NavigationResult Navigation::goToUserMenu()
{
    return pushPath(QStringLiteral("/a/user_menu"));
}

NavigationResult Navigation::goToDeveloperMenu()
{
    return pushPath(QStringLiteral("/a/developer_menu"));
}

NavigationResult Navigation::goToNetworkDebug()
{
    ui::Router* navigator = router();
    if (navigator == nullptr) {
        return std::nullopt;
    }
    // A page without a route name goes by its screen's name.
    const QString name = QStringLiteral("NetworkDebugScreen");
    ui::RouteBuilder build = m_deps.networkDebugScreen;
    if (!build) {
        build = [name](ui::RouteContext& context) -> std::unique_ptr<QWidget> {
            return std::make_unique<ui::PlaceholderScreen>(context.parent, name);
        };
    }
    return navigator->push(ui::RouteRequest{.name = screenNamed(name), .build = std::move(build)});
}

NavigationResult Navigation::goToHelpScreen()
{
    return pushPath(QStringLiteral("/a/help"));
}

void Navigation::goToHelpDocs(const QString& title, const QString& url)
{
    push(ui::RouteName{.path = QStringLiteral("/a/help_docs"),
                       .params = {{QStringLiteral("url"), url}, {QStringLiteral("title"), title}}});
}

void Navigation::goToMenuPage(const QString& path, const QString& source)
{
    ui::Router* navigator = router();
    if (navigator == nullptr) {
        return;
    }
    navigator->pop();
    push(ui::RouteName{.path = path,
                       .params = {{QStringLiteral("from_sidebar"), QStringLiteral("true")},
                                  {QStringLiteral("utm_source"), source},
                                  {QStringLiteral("utm_medium"), m_deps.settings.platformShort}}});
}

void Navigation::goToGetSupport()
{
    goToMenuPage(QStringLiteral("/support"), QStringLiteral("menu_support"));
}

void Navigation::goToShareFeedBack()
{
    goToMenuPage(QStringLiteral("/feedback"), QStringLiteral("menu_feedback"));
}

void Navigation::goToPrivacyPolicy()
{
    pushPath(QStringLiteral("/a/privacy_policy"));
}

void Navigation::goToTermsOfService()
{
    pushPath(QStringLiteral("/a/terms_of_service"));
}

void Navigation::goToTermsAndPrivacy()
{
    pushPath(QStringLiteral("/a/terms_and_privacy"));
}

void Navigation::goToAcknowledgements()
{
    pushPath(QStringLiteral("/a/acknowledgements"));
}

NavigationResult Navigation::goToAdditionalResourcesScreen()
{
    return pushPath(QStringLiteral("/a/additional_resources"));
}

NavigationResult Navigation::goToEducationScreen()
{
    return pushPath(QStringLiteral("/a/education"));
}

void Navigation::goToOndrelProductsDocs()
{
    pushPath(QStringLiteral("/a/products"));
}

void Navigation::goToDownloadApps()
{
    if (m_deps.urlLauncher) {
        m_deps.urlLauncher->launch(QUrl(m_deps.settings.downloadPageUrl, QUrl::StrictMode));
    }
}

// --- onboarding and public links

NavigationResult Navigation::goToGettingStarted(bool autoPlay)
{
    return push(ui::RouteName{.path = QStringLiteral("/a/getting_started")}.setFlag(
        QStringLiteral("auto_play"), autoPlay));
}

NavigationResult Navigation::goToFromAFriendCompleteScreen()
{
    return replace(screenNamed(QStringLiteral("/a/onboarding/from_a_friend_complete")));
}

NavigationResult Navigation::goToFirstMessageScreen()
{
    return pushPath(QStringLiteral("/a/onboarding/guide/first_message"));
}

NavigationResult Navigation::goToMessagePreviewScreen(const std::optional<Message>& message)
{
    ui::RouteArgs args;
    if (message) {
        args.set(QStringLiteral("message"), *message);
    } else {
        args.setAbsent(QStringLiteral("message"));
    }
    return push(screenNamed(QStringLiteral("/a/onboarding/message_preview")), std::move(args));
}

NavigationResult Navigation::goToMessageShareScreen(const Message& message)
{
    return push(screenNamed(QStringLiteral("/a/onboarding/message_share")),
                ui::RouteArgs().set(QStringLiteral("message"), message));
}

NavigationResult Navigation::goToChecklistScreen(bool isWelcomeChecklist)
{
    return push(
        screenNamed(QStringLiteral("/a/checklist_screen")),
        ui::RouteArgs().set(QStringLiteral("is_welcome_checklist_shown"), isWelcomeChecklist));
}

NavigationResult Navigation::goToOndChatHome(bool backEnabled, bool overrideRoute)
{
    ui::RouteName name = ui::RouteName{.path = QStringLiteral("/a/start")}.setFlag(
        QStringLiteral("back_enabled"), backEnabled);
    return overrideRoute ? replace(std::move(name)) : push(std::move(name));
}

NavigationResult Navigation::goToCreateOndrelLinkScreen()
{
    return push(ui::RouteName{.path = QStringLiteral("/a/ondrellink")}.setFlag(
        QStringLiteral("back_enabled"), true));
}

NavigationResult
Navigation::goToClaimPersonalOndrelLinkScreen(const std::optional<QString>& username)
{
    ui::RouteName name = screenNamed(QStringLiteral("/a/ondrellink/claim/personal"));
    if (username) {
        name.set(QStringLiteral("username"), *username);
    }
    return push(std::move(name));
}

NavigationResult
Navigation::goToClaimBusinessOndrelLinkScreen(const std::optional<QString>& username)
{
    ui::RouteName name = screenNamed(QStringLiteral("/a/ondrellink/claim/business"));
    if (username) {
        name.set(QStringLiteral("username"), *username);
    }
    return push(std::move(name));
}

NavigationResult Navigation::goToBusinessNameScreen()
{
    return pushPath(QStringLiteral("/a/ondrellink/claim/business/name"));
}

NavigationResult Navigation::goToBusinessLogoScreen()
{
    return pushPath(QStringLiteral("/a/ondrellink/claim/business/logo"));
}

void Navigation::goToOndrelLinkDocs()
{
    pushPath(QStringLiteral("/a/ondrellink_docs"));
}

NavigationResult
Navigation::goToOndrelLinkConfirmSend(const OndrelLinkPendingConfirmation& confirmation,
                                      const QString& linkName)
{
    ui::RouteName name = screenNamed(QStringLiteral("/a/ondrellink/confirm"));
    name.set(QStringLiteral("ondrellink_name"), linkName);
    name.set(QStringLiteral("conversation_id"), confirmation.conversationId);
    if (confirmation.workspaceId) {
        name.set(QStringLiteral("workspace_id"), *confirmation.workspaceId);
    }
    name.set(QStringLiteral("message_id"), confirmation.messageId);
    name.setFlag(QStringLiteral("is_text"), confirmation.isTextMessage);
    ui::RouteArgs args;
    if (confirmation.messageText) {
        args.set(QStringLiteral("text_message"), *confirmation.messageText);
    } else {
        args.setAbsent(QStringLiteral("text_message"));
    }
    return push(std::move(name), std::move(args));
}

void Navigation::navigateToClaimPersonalOndrelLink(const QWidget* context)
{
    if (isWide(context)) {
        if (const auto shell = desktopNavigation()) {
            shell->openClaimPersonalOndrelLink();
            return;
        }
    }
    goToClaimPersonalOndrelLinkScreen(std::nullopt);
}

// --- AI

NavigationResult Navigation::goToAiChatsScreen(const std::optional<Channel>& conversation,
                                               bool isGlobal)
{
    ui::RouteName name = screenNamed(QStringLiteral("/a/ai_chats"));
    ui::RouteArgs args;
    if (conversation) {
        name.set(QStringLiteral("conversation_id"), conversation->channelGuid);
        args.set(QStringLiteral("conversation"), *conversation);
    }
    if (isGlobal) {
        name.setFlag(QStringLiteral("is_global"), true);
    }
    return push(std::move(name), std::move(args));
}

NavigationResult Navigation::goToAiChatsListScreen()
{
    return pushPath(QStringLiteral("/a/ai_chats/list"));
}

NavigationResult Navigation::goToAiHistoryScreen(const std::optional<Channel>& conversation,
                                                 const QList<AiResponse>& responses)
{
    ui::RouteName name = screenNamed(QStringLiteral("/a/ai_history"));
    name.set(QStringLiteral("conversation_id"),
             conversation ? conversation->channelGuid : QString());
    name.set(QStringLiteral("workspace_id"),
             conversation ? conversation->workspaceGuid : QString());
    // The AI history screen reads this key, spelt so.
    name.set(QStringLiteral("primt_id"), QString());
    ui::RouteArgs args;
    if (conversation) {
        args.set(QStringLiteral("conversation"), *conversation);
    } else {
        args.setAbsent(QStringLiteral("conversation"));
    }
    args.set(QStringLiteral("pre_selected_messages"), QList<Message>{});
    args.set(QStringLiteral("pre_defined_ai_responses"), responses);
    args.set(QStringLiteral("from_dialog"), false);
    return push(std::move(name), std::move(args));
}

// --- agents and integrations

NavigationResult Navigation::goToAgentsScreen()
{
    return pushPath(kAgentsRoute);
}

NavigationResult Navigation::goToAgentDetailsScreen(const QString& agentId)
{
    return pushPattern(QStringLiteral("/a/agents/:agentId"),
                       {{QStringLiteral("agentId"), agentId}});
}

NavigationResult
Navigation::goToAgentSettingsScreen(const QString& agentId,
                                    const std::optional<QString>& preselectedConversationId)
{
    ui::RouteArgs args;
    if (preselectedConversationId) {
        args.set(QStringLiteral("conversation_id"), *preselectedConversationId);
    }
    return pushPattern(QStringLiteral("/a/agents/:agentId/settings"),
                       {{QStringLiteral("agentId"), agentId}}, std::move(args));
}

NavigationResult Navigation::goToAgentContactsScreen(const QString& agentId)
{
    return pushPattern(QStringLiteral("/a/agents/:agentId/contacts"),
                       {{QStringLiteral("agentId"), agentId}});
}

NavigationResult Navigation::goToAgentConversationsScreen(const QString& agentId)
{
    return pushPattern(QStringLiteral("/a/agents/:agentId/conversations"),
                       {{QStringLiteral("agentId"), agentId}});
}

NavigationResult Navigation::goToVoiceAgentDetailsScreen(const QString& voiceAgentId)
{
    return pushPattern(QStringLiteral("/a/easy-agents/:voiceAgentId"),
                       {{QStringLiteral("voiceAgentId"), voiceAgentId}});
}

NavigationResult Navigation::goToIntegrationsScreen()
{
    return pushPath(QStringLiteral("/a/integrations"));
}

NavigationResult Navigation::goToIntegrationCredentialsScreen()
{
    return pushPath(QStringLiteral("/a/integrations/credentials"));
}

NavigationResult Navigation::goToPatDetailsScreen(const QString& tokenId)
{
    return pushPattern(QStringLiteral("/a/integrations/credentials/pats/:id"),
                       {{QStringLiteral("id"), tokenId}});
}

NavigationResult Navigation::goToAccountAutomationsScreen()
{
    return pushPath(QStringLiteral("/a/integrations/automations"));
}

NavigationResult Navigation::goToConnectorsScreen()
{
    return pushPath(QStringLiteral("/a/integrations/connectors"));
}

void Navigation::goBackToAgentsScreen()
{
    ui::Router* navigator = router();
    if (navigator == nullptr || navigator->current() == kAgentsRoute) {
        return;
    }
    navigator->popUntil([](const ui::Route& route) { return stackNameOf(route) == kAgentsRoute; });
    const auto top = navigator->topRoute();
    if (!top || stackNameOf(*top) != kAgentsRoute) {
        pushPath(kAgentsRoute);
    }
}

NavigationResult Navigation::goToAgentIntegrationSetup(const QWidget* context,
                                                       const QString& agentId,
                                                       const AgentIntegration& integration)
{
    if (!integration.steps.isEmpty()) {
        return goToAgentIntegrationInteractiveGuide(context, agentId, integration);
    }
    if (integration.mdUrl && !integration.mdUrl->isEmpty()) {
        return goToAgentIntegrationGuide(context, agentId, integration);
    }
    if (integration.guideUrl && !integration.guideUrl->isEmpty()) {
        // The address comes from the agents service: only a web page is handed to the system.
        const QUrl guide(*integration.guideUrl, QUrl::StrictMode);
        const QString scheme = guide.scheme().toLower();
        if (m_deps.urlLauncher && guide.isValid() &&
            (scheme == QLatin1String("https") || scheme == QLatin1String("http"))) {
            m_deps.urlLauncher->launch(guide);
        }
    }
    return std::nullopt;
}

NavigationResult Navigation::goToAgentIntegrationGuide(const QWidget* context,
                                                       const QString& agentId,
                                                       const AgentIntegration& integration)
{
    if (isWide(context) && m_deps.agentGuides) {
        m_deps.agentGuides->showGuide(context, agentId, integration);
        return std::nullopt;
    }
    return pushPattern(
        QStringLiteral("/a/agents/:agentId/integrations/:name"),
        {{QStringLiteral("agentId"), agentId}, {QStringLiteral("name"), integration.name}},
        ui::RouteArgs().setObject(integration));
}

NavigationResult
Navigation::goToAgentIntegrationInteractiveGuide(const QWidget* context, const QString& agentId,
                                                 const AgentIntegration& integration)
{
    if (integration.steps.isEmpty()) {
        return goToAgentIntegrationGuide(context, agentId, integration);
    }
    if (isWide(context) && m_deps.agentGuides) {
        m_deps.agentGuides->showInteractiveGuide(context, agentId, integration);
        return std::nullopt;
    }
    return pushPattern(
        QStringLiteral("/a/agents/:agentId/integrations/:name/setup"),
        {{QStringLiteral("agentId"), agentId}, {QStringLiteral("name"), integration.name}},
        ui::RouteArgs().setObject(integration));
}

} // namespace ondrel
