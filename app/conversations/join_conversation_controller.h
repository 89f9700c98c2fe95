#pragma once

#include "app/conversations/conversation_use_cases.h"
#include "domain/core/ondrel_cubit.h"
#include "domain/workspaces/workspace.h"

#include <any>
#include <memory>
#include <optional>

namespace ondrel {

class OndrelLogger;
class WorkspaceRepository;

struct JoinConversationState
{
    std::optional<Workspace> selectedWorkspace = {};
    // The conversations of the selected workspace the user may join.
    QList<Channel> conversationsAvailableToJoin = {};
    bool isLoading = false;
    // The text of the workspace field: the selected workspace's name.
    QString workspaceFieldText = {};

    bool operator==(const JoinConversationState&) const = default;
};

// The join-conversation screen's state: the workspaces the user can pick from, the picked one
// and its joinable conversations. Failures of the joinable-conversations request are logged and
// leave the previous list. One per process.
class JoinConversationController final : public OndrelCubit<JoinConversationState>
{
public:
    struct Deps
    {
        ConversationRepositoryPtr conversations;
        std::shared_ptr<WorkspaceRepository> workspaces;
        // Null: the named logger "JoinConversationController".
        std::shared_ptr<OndrelLogger> logger = nullptr;
    };
    explicit JoinConversationController(Deps deps);

    // The route's argument selects the workspace when it is one.
    void onInit(const std::any& routeArgument);
    void loadWorkspace(const std::any& routeArgument);
    // Shows the workspace's name and starts loading its joinable conversations; none empties
    // the field and loads nothing.
    void setSelectedWorkspace(std::optional<Workspace> workspace);
    QCoro::Task<void> fetchConversationsAvailableToJoin(QString workspaceId);
    QList<Channel> getConversationsAvailableToJoin() const;
    // The workspaces offered in the picker, in the stored order: neither the personal one nor
    // those where the user is a guest, and only those without stored conversations whose
    // joinable conversations can be had.
    QCoro::Task<QList<Workspace>> getWorkspacesDropDownData();

private:
    Deps m_deps;
    std::shared_ptr<OndrelLogger> m_log;
};

// Gives a screen controller the stored conversations, newest update first, on a stream that
// replays the latest list (an empty one until loaded).
class ChannelsMixin
{
public:
    explicit ChannelsMixin(ConversationRepositoryPtr conversations);
    virtual ~ChannelsMixin() = default;

    Stream<QList<Channel>> channels() const { return m_channels.stream(); }
    QCoro::Task<void> loadChannels();
    // Reads and publishes the conversations; a failed read publishes nothing.
    QCoro::Task<void> loadData();
    void dispose() {}

private:
    ConversationRepositoryPtr m_conversations;
    BehaviorSubject<QList<Channel>> m_channels{QList<Channel>()};
    Lifetime m_lifetime;
};

} // namespace ondrel
