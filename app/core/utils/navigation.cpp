#include "app/core/utils/navigation.h"

#include "app/core/presentation/screen/main/desktop/cubit/desktop_navigation_cubit.h"
#include "app/core/presentation/screen/main/desktop/cubit/desktop_navigation_ports.h"
#include "app/core/presentation/widget/ondrel_responsive_widget.h"
#include "app/core/utils/deep_link_router.h"
#include "app/core/utils/url_utils.h"
#include "domain/attachments/attachment_link_settings.h"
#include "domain/contacts/get_my_profile.h"
#include "platform/ui/router.h"

#include <QByteArray>
#include <QUrl>
#include <array>

namespace ondrel {

namespace {

const QString kHomeRoute = QStringLiteral("/a/home");
const QString kLoginRoute = QStringLiteral("/a/login");
const QString kOnboardingRoute = QStringLiteral("/a/onboarding");
const QString kOnboardingGuideRoute = QStringLiteral("/a/onboarding/guide");

// A link from outside opens in the app only as one of these routes, with only these parameters
// (the link loaders read the id from the path, the access pair "a" and "u", a conversation's
// "landing", a to-do's "id" and "container").
struct LinkRoute
{
    const char* pattern;
    std::array<const char*, 3> params;
};
constexpr std::array<LinkRoute, 6> kLinkRoutes{{
    {"/c/:cid", {"landing", "a", "u"}},
    {"/m/:mid", {"a", "u", nullptr}},
    {"/s/:sid", {"a", "u", nullptr}},
    {"/w/:wid", {nullptr, nullptr, nullptr}},
    {"/t/todo", {"id", "container", nullptr}},
    {"/a/home", {nullptr, nullptr, nullptr}},
}};

ui::RouteName routeNamed(const QString& path, RouteParams params = {})
{
    return ui::RouteName{.path = path, .params = std::move(params)};
}

// The home and the onboarding screen take the redirect to run once shown under "redirect_to";
// without one the key is still there, absent.
ui::RouteArgs redirectArgs(HomeRedirect redirect)
{
    ui::RouteArgs args;
    if (redirect) {
        args.set(QStringLiteral("redirect_to"), std::move(redirect));
    } else {
        args.setAbsent(QStringLiteral("redirect_to"));
    }
    return args;
}

QString pathOf(const QString& routeName)
{
    const QUrl url(routeName, QUrl::StrictMode);
    return url.isValid() ? url.path() : QString();
}

} // namespace

QString NavigationSettings::defaultPlatformShort()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#else
    return QStringLiteral("linux");
#endif
}

Navigation::Navigation(Deps deps) : m_deps(std::move(deps))
{
    m_desktopShellRoutes.emplace(QStringLiteral("/a/settings/notifications"),
                                 [this] { return goToNotificationSettingsScreen(); });
}

// --- the routing facility

ui::Router* Navigation::router() const
{
    return m_deps.router ? m_deps.router() : nullptr;
}

QString Navigation::currentRoute() const
{
    const ui::Router* navigator = router();
    return navigator != nullptr ? navigator->current() : QString();
}

QWidget* Navigation::navigatorContext() const
{
    const ui::Router* navigator = router();
    return navigator != nullptr ? navigator->navigatorWidget() : nullptr;
}

bool Navigation::isWide(const QWidget* context) const
{
    if (context == nullptr) {
        return false;
    }
    return m_deps.isDesktop ? m_deps.isDesktop(context)
                            : OndrelResponsiveWidget::isDesktop(context);
}

std::shared_ptr<DesktopNavigationCubit> Navigation::desktopNavigation() const
{
    return m_deps.desktopNavigation ? m_deps.desktopNavigation() : nullptr;
}

QString Navigation::webAddress() const
{
    if (!m_deps.settings.webAddress.isEmpty()) {
        return m_deps.settings.webAddress;
    }
    return QStringLiteral("https://") + AttachmentLinkSettings::current()->webDomain;
}

NavigationResult Navigation::push(ui::RouteName name, ui::RouteArgs args, bool preventDuplicates)
{
    ui::Router* navigator = router();
    if (navigator == nullptr) {
        return std::nullopt;
    }
    return navigator->push(ui::RouteRequest{
        .name = std::move(name), .args = std::move(args), .preventDuplicates = preventDuplicates});
}

NavigationResult Navigation::replace(ui::RouteName name, ui::RouteArgs args, bool preventDuplicates)
{
    ui::Router* navigator = router();
    if (navigator == nullptr) {
        return std::nullopt;
    }
    return navigator->replace(ui::RouteRequest{
        .name = std::move(name), .args = std::move(args), .preventDuplicates = preventDuplicates});
}

NavigationResult Navigation::clearAndPush(ui::RouteName name, ui::RouteArgs args)
{
    ui::Router* navigator = router();
    if (navigator == nullptr) {
        return std::nullopt;
    }
    return navigator->clearAndPush(
        ui::RouteRequest{.name = std::move(name), .args = std::move(args)});
}

NavigationResult Navigation::pushPath(const QString& path, bool preventDuplicates)
{
    return push(routeNamed(path), {}, preventDuplicates);
}

// --- conversations

RouteParams Navigation::getPlayerParams(const std::optional<QString>& workspaceId,
                                        const std::optional<QString>& conversationId,
                                        bool autoScroll, bool isFromOndrelLink,
                                        std::optional<bool> join,
                                        const std::optional<QString>& messageId,
                                        const std::optional<QString>& parentMessageId,
                                        bool isDerivedConversation) const
{
    // Every key of the current route that is not set here travels on.
    ui::RouteName params;
    if (const ui::Router* navigator = router()) {
        if (const auto top = navigator->topRoute()) {
            params.params = top->name.params;
        }
    }
    const QString conversation = conversationId.value_or(QString());
    params.set(QStringLiteral("conversation_id"), conversation);
    params.set(QStringLiteral("cid"), conversation);
    params.setFlag(QStringLiteral("auto_scroll"), autoScroll);
    if (workspaceId) {
        params.set(QStringLiteral("workspace_id"), *workspaceId);
    }
    if (join) {
        params.setFlag(QStringLiteral("join"), *join);
    }
    if (messageId) {
        params.set(QStringLiteral("message_id"), *messageId);
    } else {
        params.remove(QStringLiteral("message_id"));
    }
    if (parentMessageId) {
        params.set(QStringLiteral("parent_message_id"), *parentMessageId);
    }
    params.setFlag(QStringLiteral("is_from_personal_note"), false);
    params.setFlag(QStringLiteral("is_from_ondrellink"), isFromOndrelLink);
    params.setFlag(QStringLiteral("is_derived_conversation"), isDerivedConversation);
    return params.params;
}

NavigationResult Navigation::goToConversation(const std::optional<QString>& workspaceId,
                                              const QString& conversationId,
                                              const GoToConversation& options)
{
    RouteParams params = getPlayerParams(workspaceId, conversationId, options.autoScroll,
                                         options.isFromOndrelLink, options.join, options.messageId,
                                         options.parentMessageId, options.isDerivedConversation);
    if (options.withFadeTransition) {
        ui::RouteName name = routeNamed(QStringLiteral("/a/messages_fade"), std::move(params));
        return options.overrideRoute ? replace(std::move(name), options.arguments, false)
                                     : push(std::move(name), options.arguments, false);
    }
    ui::RouteName name = routeNamed(QStringLiteral("/a/messages"), std::move(params));
    if (options.wasOpenedFromSpacesUsingSettings || options.replaceAllUntilHome) {
        ui::Router* navigator = router();
        if (navigator == nullptr) {
            return std::nullopt;
        }
        return navigator->pushAndRemoveUntil(
            ui::RouteRequest{.name = std::move(name), .args = options.arguments},
            [](const ui::Route& route) { return route.nameText() == kHomeRoute; });
    }
    return options.overrideRoute ? replace(std::move(name), options.arguments, false)
                                 : push(std::move(name), options.arguments, false);
}

NavigationResult Navigation::navigateToConversation(const QWidget* context,
                                                    const QString& conversationId,
                                                    const NavigateToConversation& options)
{
    if (context == nullptr) {
        context = navigatorContext();
    }
    if (isWide(context)) {
        if (const auto shell = desktopNavigation()) {
            shell->openConversation(
                conversationId,
                {.workspaceId = options.workspaceId,
                 .messageId = options.messageId,
                 .autoScroll = options.autoScroll,
                 .autofocusBottomBar = options.hasFocus,
                 .isDerivedConversation = options.isDerivedConversation,
                 .shouldStartRecording = options.shouldStartRecording,
                 .previousConversationIdForBack = options.previousConversationIdForBack,
                 .previousAgentIdForBack = options.previousAgentIdForBack});
            return std::nullopt;
        }
    }
    ui::RouteArgs arguments;
    arguments.set(QStringLiteral("has_focus"), options.hasFocus);
    if (options.shouldStartRecording) {
        arguments.set(QStringLiteral("should_start_recording"), true);
    }
    arguments.merge(options.arguments);
    return goToConversation(options.workspaceId, conversationId,
                            {.arguments = std::move(arguments),
                             .autoScroll = options.autoScroll,
                             .isDerivedConversation = options.isDerivedConversation,
                             .isFromOndrelLink = false,
                             .messageId = options.messageId,
                             .overrideRoute = options.overrideRoute,
                             .parentMessageId = options.parentMessageId,
                             .replaceAllUntilHome = options.replaceAllUntilHome});
}

NavigationResult Navigation::goToConversationEngagement(const QString& conversationId,
                                                        const GoToConversationEngagement& options)
{
    ui::RouteName name =
        routeNamed(QStringLiteral("/a/conversation/engagement"),
                   getPlayerParams(options.workspaceId, conversationId, options.autoScroll, false,
                                   std::nullopt, options.messageId, std::nullopt));
    return options.overrideRoute ? replace(std::move(name), options.arguments)
                                 : push(std::move(name), options.arguments);
}

void Navigation::openConversationFromOndrelLink(const QWidget* context,
                                                const QString& conversationId,
                                                const std::optional<QString>& workspaceId)
{
    if (isWide(context)) {
        if (const auto shell = desktopNavigation()) {
            shell->openConversation(conversationId,
                                    {.workspaceId = workspaceId, .isFromOndrelLink = true});
            goToHome();
            return;
        }
    }
    goToConversation(workspaceId, conversationId,
                     {.isFromOndrelLink = true, .replaceAllUntilHome = true});
}

NavigationResult Navigation::goToLiveScreen()
{
    if (currentRoute() == QLatin1String("/a/live")) {
        return std::nullopt;
    }
    return pushPath(QStringLiteral("/a/live"));
}

// --- home, back and stack

NavigationResult Navigation::goToHome(HomeRedirect redirectTo)
{
    const QString current = currentRoute();
    if (redirectTo && current == kHomeRoute) {
        redirectTo();
        return std::nullopt;
    }
    if (current.contains(QLatin1String("no_access"))) {
        return clearAndPush(routeNamed(kHomeRoute));
    }
    if (current == kHomeRoute) {
        return std::nullopt;
    }
    ui::RouteArgs args = redirectArgs(std::move(redirectTo));
    args.setAbsent(QStringLiteral("tab_index"));
    return clearAndPush(routeNamed(kHomeRoute), std::move(args));
}

NavigationResult Navigation::goToLogin(std::optional<ui::RouteArgs> arguments)
{
    if (currentRoute() == kLoginRoute) {
        return std::nullopt;
    }
    ui::RouteArgs args = std::move(arguments).value_or(ui::RouteArgs());
    args.setAbsent(QStringLiteral("redirect_to"));
    return clearAndPush(routeNamed(kLoginRoute), std::move(args));
}

NavigationResult Navigation::goBackToHome()
{
    ui::Router* navigator = router();
    if (navigator == nullptr) {
        return std::nullopt;
    }
    if (navigator->previous() == kHomeRoute) {
        navigator->pop();
        return std::nullopt;
    }
    return clearAndPush(routeNamed(kHomeRoute));
}

NavigationResult Navigation::goBackOrToHome(bool canPop, bool forceGoToHome, ui::RouteResult result)
{
    ui::Router* navigator = router();
    if (navigator == nullptr) {
        return std::nullopt;
    }
    if (forceGoToHome || !canPop) {
        return clearAndPush(routeNamed(kHomeRoute));
    }
    const QString previous = navigator->previous();
    if (!previous.isEmpty() && previous != QLatin1String("/") &&
        previous != kOnboardingGuideRoute) {
        navigator->pop(std::move(result));
        return std::nullopt;
    }
    return replace(routeNamed(kHomeRoute));
}

NavigationResult
Navigation::goBackOrToHomeWithContext(const std::optional<QString>& previousRouteName)
{
    ui::Router* navigator = router();
    if (navigator == nullptr) {
        return std::nullopt;
    }
    const QString previous = previousRouteName.value_or(navigator->previous());
    if (!previous.isEmpty() && previous != QLatin1String("/") &&
        previous != kOnboardingGuideRoute) {
        navigator->pop();
        return std::nullopt;
    }
    return clearAndPush(routeNamed(kHomeRoute));
}

void Navigation::clearStack()
{
    ui::Router* navigator = router();
    if (navigator == nullptr) {
        return;
    }
    if (navigator->current() == kHomeRoute) {
        navigator->pop();
        return;
    }
    // The stack keeps its last route when no home lies below.
    navigator->popUntil(
        [navigator](const ui::Route&) { return navigator->current() == kHomeRoute; });
}

NavigationResult Navigation::navigateBackFromTargetScreen()
{
    const bool signedIn = m_deps.getMyProfile && m_deps.getMyProfile->call().has_value();
    return signedIn ? goBackToHome() : goToLogin();
}

NavigationResult Navigation::goToOnboardingFlow(HomeRedirect redirect)
{
    ui::Router* navigator = router();
    if (navigator == nullptr) {
        return std::nullopt;
    }
    const QString current = navigator->current();
    if (redirect && (navigator->previous() == kOnboardingRoute || current == kOnboardingRoute)) {
        redirect();
        return std::nullopt;
    }
    if (current.contains(QLatin1String("no_access"))) {
        return replace(routeNamed(kOnboardingRoute));
    }
    if (current == kOnboardingRoute) {
        return std::nullopt;
    }
    return clearAndPush(routeNamed(kOnboardingRoute), redirectArgs(std::move(redirect)));
}

NavigationResult Navigation::goToVoiceMemosTab()
{
    if (const auto mainScreen = m_deps.mainScreen ? m_deps.mainScreen() : nullptr) {
        mainScreen->toggleOpenFullPlayer(false);
    }
    return replace(routeNamed(kHomeRoute), ui::RouteArgs().set(QStringLiteral("tab_index"), 1));
}

NavigationResult Navigation::goToNotificationInboxTab()
{
    return replace(routeNamed(kHomeRoute), ui::RouteArgs().set(QStringLiteral("tab_index"), 2));
}

NavigationResult Navigation::goToHomeAndTriggerOpenAddButton(LifecycleEventType trigger)
{
    return clearAndPush(routeNamed(kHomeRoute),
                        ui::RouteArgs().set(QStringLiteral("trigger_action"), trigger));
}

// --- in-app routes and links

NavigationResult Navigation::openInAppRoute(const QString& routeName, bool preventDuplicates,
                                            bool replaceCurrent)
{
    if (isWide(navigatorContext()) && isDesktopShellRoute(routeName)) {
        return goToHome([this, routeName] { openDesktopShellRoute(routeName); });
    }
    ui::RouteName name = ui::RouteName::parse(routeName);
    return replaceCurrent ? replace(std::move(name), {}, preventDuplicates)
                          : push(std::move(name), {}, preventDuplicates);
}

bool Navigation::isDesktopShellRoute(const QString& routeName) const
{
    const QString path = pathOf(routeName);
    return !path.isEmpty() && m_desktopShellRoutes.contains(path);
}

NavigationResult Navigation::openDesktopShellRoute(const QString& routeName)
{
    const auto opener = m_desktopShellRoutes.find(pathOf(routeName));
    if (opener == m_desktopShellRoutes.end()) {
        return std::nullopt;
    }
    return opener->second();
}

NavigationResult Navigation::goToNotificationSettingsScreen()
{
    if (isWide(navigatorContext())) {
        const auto shell = desktopNavigation();
        const auto mainScreen = m_deps.mainScreen ? m_deps.mainScreen() : nullptr;
        if (shell && mainScreen) {
            mainScreen->onTabIndexChanged(tabIndexOf(DesktopTab::userMenu));
            shell->openUserMenuSection(DesktopUserMenuSection::settingsNotifications);
            return std::nullopt;
        }
    }
    return pushPath(QStringLiteral("/a/settings/notifications"));
}

std::optional<QString> Navigation::inAppRouteFor(const QString& link) const
{
    const QString trimmed = link.trimmed();
    const QString web = webAddress();
    if (!trimmed.toLower().startsWith(web.toLower()) ||
        DeepLinkRouter::pointsToStaticWebFile(trimmed)) {
        return std::nullopt;
    }
    QString rest = trimmed.mid(web.size());
    if (!rest.startsWith(QLatin1Char('/')) || rest.size() <= 1) {
        return std::nullopt;
    }
    if (const qsizetype fragment = rest.indexOf(QLatin1Char('#')); fragment >= 0) {
        rest.truncate(fragment);
    }
    // Someone else's message can carry any address of the service: only the link routes open in
    // the app, and only with the parameters they read.
    const ui::RouteName asked = ui::RouteName::parse(rest);
    for (const LinkRoute& route : kLinkRoutes) {
        if (!ui::RoutePattern(QString::fromUtf8(route.pattern)).match(asked.path)) {
            continue;
        }
        ui::RouteName allowed = routeNamed(asked.path);
        for (const char* key : route.params) {
            if (key == nullptr) {
                continue;
            }
            if (const auto value = asked.param(QString::fromUtf8(key))) {
                allowed.set(QString::fromUtf8(key), *value);
            }
        }
        return allowed.toString();
    }
    return std::nullopt;
}

ui::LaunchResult Navigation::openAttachmentLink(const QString& link)
{
    if (const auto route = inAppRouteFor(link)) {
        openInAppRoute(*route, true, currentRoute() == QLatin1String("/a/share_link"));
        return {};
    }
    const std::optional<QUrl> address = getUri(link);
    if (!address || !m_deps.urlLauncher) {
        return std::unexpected(ui::LaunchFailure{QStringLiteral("Could not launch ") + link});
    }
    return m_deps.urlLauncher->launch(*address);
}

} // namespace ondrel
