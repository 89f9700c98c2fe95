#include "app/conversations/join_conversation_controller.h"

#include "domain/core/logger_factory.h"
#include "domain/core/ondrel_logger.h"
#include "domain/workspaces/workspace_repository.h"
#include "platform/async/detached.h"

#include <algorithm>

namespace ondrel {

JoinConversationController::JoinConversationController(Deps deps)
    : OndrelCubit<JoinConversationState>(JoinConversationState{}), m_deps(std::move(deps)),
      m_log(m_deps.logger ? m_deps.logger
                          : LoggerFactory::getLogger(QStringLiteral("JoinConversationController")))
{}

void JoinConversationController::onInit(const std::any& routeArgument)
{
    loadWorkspace(routeArgument);
}

void JoinConversationController::loadWorkspace(const std::any& routeArgument)
{
    if (const auto* workspace = std::any_cast<Workspace>(&routeArgument)) {
        setSelectedWorkspace(*workspace);
    }
}

void JoinConversationController::setSelectedWorkspace(std::optional<Workspace> workspace)
{
    JoinConversationState next = state();
    next.selectedWorkspace = workspace;
    next.workspaceFieldText = workspace ? workspace->workspaceName : QString();
    emitState(std::move(next));
    if (workspace) {
        runDetached(fetchConversationsAvailableToJoin(workspace->workspaceId),
                    QStringLiteral("fetchConversationsAvailableToJoin"));
    }
}

QCoro::Task<void> JoinConversationController::fetchConversationsAvailableToJoin(QString workspaceId)
{
    const LifeToken alive = lifetime().token();
    JoinConversationState loading = state();
    loading.isLoading = true;
    emitState(std::move(loading));
    Result<QList<Channel>> available =
        co_await m_deps.conversations->getAvailableConversations(workspaceId);
    if (!alive) {
        co_return;
    }
    JoinConversationState done = state();
    if (available) {
        done.conversationsAvailableToJoin = std::move(*available);
    } else {
        m_log->e(QStringLiteral("Error while fetching available conversations"),
                 {.cause = available.error()});
    }
    done.isLoading = false;
    emitState(std::move(done));
}

QList<Channel> JoinConversationController::getConversationsAvailableToJoin() const
{
    return state().conversationsAvailableToJoin;
}

QCoro::Task<QList<Workspace>> JoinConversationController::getWorkspacesDropDownData()
{
    const Result<QList<Workspace>> workspaces =
        co_await m_deps.workspaces->getNonPersonalWorkspaces();
    QList<Workspace> offered;
    if (!workspaces) {
        co_return offered;
    }
    for (const Workspace& workspace : *workspaces) {
        if (workspace.isPersonalWorkspace() ||
            (workspace.roleCd &&
             collaboratorRoleFromString(*workspace.roleCd) == CollaboratorRole::guest)) {
            continue;
        }
        const Result<qint64> stored =
            co_await m_deps.conversations->getNumberOfChannels(workspace.workspaceId);
        const Result<QList<Channel>> joinable =
            co_await m_deps.conversations->getAvailableConversations(workspace.workspaceId);
        // Offered only while nothing of it is stored and its joinable conversations can be had.
        if (stored && *stored < (joinable ? 1 : 0)) {
            offered.append(workspace);
        }
    }
    co_return offered;
}

ChannelsMixin::ChannelsMixin(ConversationRepositoryPtr conversations)
    : m_conversations(std::move(conversations))
{}

QCoro::Task<void> ChannelsMixin::loadChannels()
{
    co_await loadData();
}

QCoro::Task<void> ChannelsMixin::loadData()
{
    const LifeToken alive = m_lifetime.token();
    Result<QList<Channel>> all = co_await m_conversations->readAllConversations();
    if (!alive || !all) {
        co_return;
    }
    QList<Channel> channels = std::move(*all);
    std::stable_sort(channels.begin(), channels.end(), [](const Channel& a, const Channel& b) {
        return a.lastUpdatedTs > b.lastUpdatedTs;
    });
    m_channels.add(std::move(channels));
}

} // namespace ondrel
