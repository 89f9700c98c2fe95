#pragma once

#include "api/resilience/network_request_manager.h"
#include "api/resilience/request_type.h"
#include "api/resilience/retry_policy.h"
#include "domain/core/result.h"

#include <memory>
#include <optional>

namespace ondrel {

class AiMagicRepository;
class AuthenticationRepository;
class FetchUserPreferences;
class FetchWorkspacesOrUpdates;
class FolderRepository;
class LabelRepository;
class MessageRepository;
class RefreshInboxNotifications;
class UpdatesSyncManager;
class WebSocketProvider;

// The one place that knows which fetch belongs to each request type that can be asked for by type
// alone: it picks the type's function and retry policy and submits both to the managed-request
// queue, which merges repeats, limits concurrency, parks work while the network is down and
// retries by outcome. Types whose work needs arguments are submitted with their caller's own
// function through `triggerManaged`.
class NetworkRequestDispatcher
{
public:
    struct Dependencies
    {
        std::shared_ptr<UpdatesSyncManager> updatesSync;
        std::shared_ptr<MessageRepository> messages;
        std::shared_ptr<FetchUserPreferences> fetchUserPreferences;
        std::shared_ptr<RefreshInboxNotifications> refreshInboxNotifications;
        std::shared_ptr<FetchWorkspacesOrUpdates> fetchWorkspacesOrUpdates;
        std::shared_ptr<FolderRepository> folders;
        std::shared_ptr<AuthenticationRepository> authentication;
        std::shared_ptr<AiMagicRepository> ai;
        std::shared_ptr<LabelRepository> labels;
        std::shared_ptr<WebSocketProvider> socket;
        // The queue the work goes to; must outlive the dispatcher.
        NetworkRequestManager* queue = nullptr;
    };

    explicit NetworkRequestDispatcher(Dependencies dependencies);
    ~NetworkRequestDispatcher();

    // Queues the type's function under its policy and returns at once. A type without a function
    // is a programming error: it is logged and answered as an error, and nothing is queued.
    VoidResult trigger(RequestType type);
    // Submits the caller's function unchanged; the parameter becomes part of the queue key
    // ("type:parameter").
    void triggerManaged(RequestType type, NetworkRequestManager::Task function,
                        std::optional<QString> parameter = std::nullopt,
                        std::optional<RetryPolicy> policy = std::nullopt);
    // The next successful recent-messages load asks for the notified messages again.
    void resetForLogout();

    // The function of a type, when it has one.
    std::optional<NetworkRequestManager::Task> functionForType(RequestType type) const;
    // The policy a type is queued with; absent means the queue's own.
    static std::optional<RetryPolicy> policyForType(RequestType type);

    NetworkRequestManager& queue() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace ondrel
