#include "data/sync/dispatch/network_request_dispatcher.h"

#include "api/resilience/network_failure_mapping.h"
#include "data/sync/sync/updates_sync_manager.h"
#include "domain/core/call_context.h"
#include "domain/core/logger_factory.h"
#include "domain/core/network_outcome.h"
#include "domain/library/ai_magic_repository.h"
#include "domain/library/folder_repository.h"
#include "domain/library/label_repository.h"
#include "domain/library/refresh_inbox_notifications.h"
#include "domain/messages/message_repository.h"
#include "domain/messages/web_socket_provider.h"
#include "domain/session/authentication_repository.h"
#include "domain/users/fetch_user_preferences.h"
#include "domain/workspaces/fetch_workspaces_or_updates.h"

namespace ondrel {

struct NetworkRequestDispatcher::State : std::enable_shared_from_this<State>
{
    Dependencies deps;
    // The notified messages were asked for after a successful recent-messages load since start
    // or since the last logout.
    bool notifiedRequested = false;
    std::shared_ptr<OndrelLogger> log;

    std::optional<NetworkRequestManager::Task> functionFor(RequestType type);
    // The collaborator a type's function calls, when it is not there.
    std::optional<QString> missingCollaborator(RequestType type) const;
    VoidResult trigger(RequestType type);
    static QCoro::Task<NetworkOutcome> loadRecentMessages(std::weak_ptr<State> weak,
                                                          CallContext context);
};

namespace {

using Task = NetworkRequestManager::Task;

QCoro::Task<NetworkOutcome> connectWebSocket(std::shared_ptr<WebSocketProvider> socket)
{
    const SocketConnectionResult result = co_await socket->assertConnected();
    switch (result) {
    case SocketConnectionResult::success:
        co_return NetworkOutcome::success();
    case SocketConnectionResult::failed:
    case SocketConnectionResult::timeout:
        co_return NetworkOutcome{
            NetworkOutcomeKind::knownRetryable,
            textCause(QStringLiteral("The socket could not connect: %1")
                          .arg(enumToText(kSocketConnectionResultNames, result))),
            {}};
    case SocketConnectionResult::notAuthenticated:
        break;
    }
    // Retrying cannot help before a sign-in, which connects the socket afresh.
    co_return NetworkOutcome{NetworkOutcomeKind::terminal,
                             textCause(QStringLiteral("The socket refused the credential")),
                             {}};
}

OndrelError unmapped(const QString& message)
{
    return OndrelError{
        .message = message,
        .type = OndrelErrorType::unknown,
        .code = -1,
        .cause = std::make_shared<TextCause>(message, QStringLiteral("UnimplementedError"))};
}

} // namespace

NetworkRequestDispatcher::NetworkRequestDispatcher(Dependencies dependencies)
    : m_state(std::make_shared<State>())
{
    m_state->deps = std::move(dependencies);
    m_state->log = LoggerFactory::getLogger(QStringLiteral("NetworkRequestDispatcher"));
}

NetworkRequestDispatcher::~NetworkRequestDispatcher() = default;

std::optional<RetryPolicy> NetworkRequestDispatcher::policyForType(RequestType type)
{
    switch (type) {
    case RequestType::fetchInboxNotifications:
    case RequestType::getRootFiles:
        // 500 ms to 30 s, each attempt abandoned after 30 s, four attempts.
        return RetryPolicy::withTimeout();
    default:
        return std::nullopt;
    }
}

std::optional<NetworkRequestManager::Task>
NetworkRequestDispatcher::functionForType(RequestType type) const
{
    return m_state->functionFor(type);
}

NetworkRequestManager& NetworkRequestDispatcher::queue() const
{
    return *m_state->deps.queue;
}

VoidResult NetworkRequestDispatcher::trigger(RequestType type)
{
    return m_state->trigger(type);
}

std::optional<NetworkRequestManager::Task>
NetworkRequestDispatcher::State::functionFor(RequestType type)
{
    const Dependencies& d = deps;
    switch (type) {
    case RequestType::connectWebSocket:
        return Task([socket = d.socket](CallContext) { return connectWebSocket(socket); });
    case RequestType::loadRecentMessages:
        return Task([weak = weak_from_this()](CallContext context) {
            return loadRecentMessages(weak, std::move(context));
        });
    case RequestType::loadNotifiedMessages:
        return Task([messages = d.messages](CallContext context) {
            return toNetworkOutcome(messages->ensureNotifiedFromServer(Direction::newer, context));
        });
    case RequestType::fetchWorkspacesOrUpdates:
        return Task(
            [use = d.fetchWorkspacesOrUpdates](CallContext context) { return use->call(context); });
    case RequestType::fetchInboxNotifications:
        return Task([use = d.refreshInboxNotifications](CallContext context) {
            return toNetworkOutcome(use->call(context));
        });
    case RequestType::fetchAllLabelsData:
        return Task([labels = d.labels](CallContext context) {
            return toNetworkOutcome(labels->refreshAllLabels(context));
        });
    case RequestType::fetchUserPreferences:
        return Task([use = d.fetchUserPreferences](CallContext context) {
            return toNetworkOutcome(use->call(context));
        });
    case RequestType::getRootFiles:
        return Task([folders = d.folders](CallContext context) {
            return toNetworkOutcome(folders->fetchRootFiles(context));
        });
    case RequestType::getUserData:
        return Task([auth = d.authentication](CallContext context) {
            return auth->getUserDataOutcome(context);
        });
    case RequestType::refreshAiPrompts:
        return Task([ai = d.ai](CallContext context) {
            return toNetworkOutcome(ai->refreshAllAiPrompts(context));
        });
    case RequestType::refreshAiResponses:
        return Task([ai = d.ai](CallContext context) {
            return toNetworkOutcome(ai->refreshUserResponses(context));
        });
    case RequestType::processAppUpdates:
        return Task([sync = d.updatesSync](CallContext context) {
            return sync->processUpdates(UpdatesSyncBudget::foreground(), context);
        });
    default:
        return std::nullopt;
    }
}

std::optional<QString> NetworkRequestDispatcher::State::missingCollaborator(RequestType type) const
{
    const Dependencies& d = deps;
    const auto missing = [](bool present, const char* name) -> std::optional<QString> {
        return present ? std::nullopt : std::optional<QString>(QString::fromLatin1(name));
    };
    switch (type) {
    case RequestType::connectWebSocket:
        return missing(d.socket != nullptr, "WebSocketProvider");
    case RequestType::loadRecentMessages:
    case RequestType::loadNotifiedMessages:
        return missing(d.messages != nullptr, "MessageRepository");
    case RequestType::fetchWorkspacesOrUpdates:
        return missing(d.fetchWorkspacesOrUpdates != nullptr, "FetchWorkspacesOrUpdates");
    case RequestType::fetchInboxNotifications:
        return missing(d.refreshInboxNotifications != nullptr, "RefreshInboxNotifications");
    case RequestType::fetchAllLabelsData:
        return missing(d.labels != nullptr, "LabelRepository");
    case RequestType::fetchUserPreferences:
        return missing(d.fetchUserPreferences != nullptr, "FetchUserPreferences");
    case RequestType::getRootFiles:
        return missing(d.folders != nullptr, "FolderRepository");
    case RequestType::getUserData:
        return missing(d.authentication != nullptr, "AuthenticationRepository");
    case RequestType::refreshAiPrompts:
    case RequestType::refreshAiResponses:
        return missing(d.ai != nullptr, "AiMagicRepository");
    case RequestType::processAppUpdates:
        return missing(d.updatesSync != nullptr, "UpdatesSyncManager");
    default:
        return std::nullopt;
    }
}

VoidResult NetworkRequestDispatcher::State::trigger(RequestType type)
{
    // A type whose collaborator is not built or registered yet answers a clear error instead of
    // queueing a call through an empty pointer.
    if (const std::optional<QString> missing = missingCollaborator(type)) {
        const QString message = QStringLiteral("RequestType RequestType.%1 cannot run: no %2 is "
                                               "registered")
                                    .arg(requestTypeName(type), *missing);
        log->w(message);
        return unmapped(message);
    }
    std::optional<Task> function = functionFor(type);
    if (!function) {
        const QString message =
            type == RequestType::refreshScopedAiResponses
                ? QStringLiteral("RequestType.refreshScopedAiResponses is scope-parameterized; "
                                 "submit it via RefreshAiResponses, not trigger()")
                : QStringLiteral("RequestType RequestType.%1 is not yet mapped in "
                                 "NetworkRequestDispatcher")
                      .arg(requestTypeName(type));
        OndrelError error = unmapped(message);
        log->e(message, {.breadCrumbs = {},
                         .cause = error,
                         .context = {},
                         .ex = {},
                         .stackTrace = currentStackTrace()});
        return error;
    }
    deps.queue->addManagedRequest(type, std::move(*function), policyForType(type));
    return std::nullopt;
}

void NetworkRequestDispatcher::triggerManaged(RequestType type,
                                              NetworkRequestManager::Task function,
                                              std::optional<QString> parameter,
                                              std::optional<RetryPolicy> policy)
{
    m_state->deps.queue->addManagedRequest(type, std::move(function), std::move(policy),
                                           std::move(parameter));
}

void NetworkRequestDispatcher::resetForLogout()
{
    m_state->notifiedRequested = false;
}

// The recent-messages load; its first success after start (or after a logout) asks for the
// notified messages once.
QCoro::Task<NetworkOutcome>
NetworkRequestDispatcher::State::loadRecentMessages(std::weak_ptr<State> weak, CallContext context)
{
    std::shared_ptr<MessageRepository> messages;
    if (auto state = weak.lock()) {
        messages = state->deps.messages;
    } else {
        co_return NetworkOutcome::success();
    }
    NetworkOutcome outcome = co_await messages->refreshRecentMessages(context);
    auto state = weak.lock();
    if (state && outcome.isSuccess() && !state->notifiedRequested) {
        state->notifiedRequested = true;
        state->trigger(RequestType::loadNotifiedMessages);
    }
    co_return outcome;
}

} // namespace ondrel
