#include "app/conversations/conversation_membership_use_cases.h"

#include "data/preferences/local_repository.h"
#include "domain/contacts/contact_repository.h"
#include "domain/core/string_extensions.h"
#include "domain/messages/fetch_initial_conversation_messages.h"
#include "domain/workspaces/workspace_repository.h"
#include "platform/async/detached.h"
#include "utils/analytics.h"

#include <QSet>
#include <vector>

namespace ondrel {

FetchConversation::FetchConversation(ConversationRepositoryPtr conversations,
                                     std::shared_ptr<ContactRepository> contacts)
    : ConversationRepositoryUseCase(std::move(conversations)), m_contacts(std::move(contacts))
{}

QCoro::Task<Result<Channel>> FetchConversation::call(QString conversationId)
{
    Result<Channel> channel = co_await m_conversations->getConversation(conversationId, false);
    if (!channel && (channel.error().code == 403 || channel.error().code == 404)) {
        runDetached(m_contacts->cleanUpContacts(), QStringLiteral("cleanUpContacts"));
    }
    co_return channel;
}

FetchAllAvailableConversationsUseCase::FetchAllAvailableConversationsUseCase(
    ConversationRepositoryPtr conversations, std::shared_ptr<WorkspaceRepository> workspaces)
    : ConversationRepositoryUseCase(std::move(conversations)), m_workspaces(std::move(workspaces))
{}

QCoro::Task<QList<Channel>> FetchAllAvailableConversationsUseCase::call()
{
    const Result<QList<Workspace>> workspaces = co_await m_workspaces->getAllWorkspaces();
    if (!workspaces) {
        co_return QList<Channel>();
    }
    QSet<QString> kept;
    for (const Workspace& workspace : *workspaces) {
        if (workspace.canFetchAvailableConversations()) {
            kept.insert(workspace.workspaceId);
        }
    }
    if (kept.isEmpty()) {
        co_return QList<Channel>();
    }
    const auto available = co_await m_conversations->getAllAvailableConversations();
    if (!available || available->isEmpty()) {
        co_return QList<Channel>();
    }
    QStringList ids;
    for (auto it = available->cbegin(); it != available->cend(); ++it) {
        if (kept.contains(it.key())) {
            for (const AvailableConversation& conversation : it.value()) {
                ids.append(conversation.id);
            }
        }
    }
    // All fetched at once, answered in the collected order.
    std::vector<QCoro::Task<Result<Channel>>> fetches;
    fetches.reserve(ids.size());
    for (const QString& id : ids) {
        fetches.push_back(m_conversations->getConversation(id, false));
    }
    QList<Channel> found;
    for (auto& fetch : fetches) {
        Result<Channel> channel = co_await std::move(fetch);
        if (channel) {
            found.append(std::move(*channel));
        }
    }
    co_return found;
}

CreateNewConversation::CreateNewConversation(ConversationRepositoryPtr conversations,
                                             std::shared_ptr<Analytics> analytics)
    : ConversationRepositoryUseCase(std::move(conversations)), m_analytics(std::move(analytics))
{}

QCoro::Task<Result<Channel>> CreateNewConversation::call(NewConversationParams params)
{
    const Result<std::optional<Channel>> created =
        co_await m_conversations->createChannel(std::move(params));
    if (!created) {
        // The request itself failed (no answer the repository could read).
        m_analytics->trackEvent(QStringLiteral("Failed to Create Conversation"),
                                {{QStringLiteral("reason"), QStringLiteral("exception")},
                                 {QStringLiteral("error"), created.error().toString()}});
        co_return std::unexpected(OndrelError::unknown(causeFrom(created.error())));
    }
    if (!created->has_value()) {
        m_analytics->trackEvent(QStringLiteral("Failed to Create Conversation"),
                                {{QStringLiteral("reason"), QStringLiteral("null_response")}});
        co_return std::unexpected(
            OndrelError{.message = tr(QStringLiteral("failed_to_create_conversation")),
                        .type = OndrelErrorType::known,
                        .code = 0});
    }
    const Channel& channel = **created;
    m_analytics->trackEvent(
        QStringLiteral("Created a Conversation"),
        {{QStringLiteral("conversation_id"), channel.channelGuid},
         {QStringLiteral("conversation_type"), enumToText(kConversationTypeNames, channel.type)}});
    co_return channel;
}

JoinConversationUseCase::JoinConversationUseCase(
    ConversationRepositoryPtr conversations, std::shared_ptr<LocalRepository> localRepository,
    std::shared_ptr<FetchInitialConversationMessages> initialMessages)
    : ConversationRepositoryUseCase(std::move(conversations)),
      m_localRepository(std::move(localRepository)), m_initialMessages(std::move(initialMessages))
{}

QCoro::Task<bool> JoinConversationUseCase::call(Channel channel)
{
    const std::optional<MyProfile> profile = m_localRepository->getMyProfile();
    const QString myId = profile ? profile->id : QString();
    bool firstVisit = false;
    if (channel.type == ConversationType::asyncMeeting) {
        firstVisit = true;
        for (const Collaborator& collaborator : channel.collaborators) {
            if (collaborator.userGuid == myId) {
                firstVisit = !collaborator.firstAccessedAt.has_value();
                break;
            }
        }
    }
    const QString id = channel.channelGuid;
    const std::optional<Channel> fresh = co_await m_conversations->getChannel(id, true);
    const bool invited = fresh && !myId.isEmpty() && fresh->isMember(myId);
    bool joined = false;
    if (invited && firstVisit) {
        joined = co_await m_conversations->accessAsyncConversation(id);
    } else {
        joined = co_await m_conversations->joinConversation(id);
    }
    if (joined) {
        co_await m_initialMessages->call(id, FetchInitialConversationMessages::kDefaultLimit);
    }
    co_return joined;
}

ConversationRemovalUseCase::ConversationRemovalUseCase(
    ConversationRepositoryPtr conversations, std::shared_ptr<RemoveConversation> removeConversation)
    : ConversationRepositoryUseCase(std::move(conversations)),
      m_removeConversation(std::move(removeConversation))
{}

QCoro::Task<VoidResult> ConversationRemovalUseCase::dropWhenGone(VoidResult outcome,
                                                                 QString conversationId)
{
    if (!outcome || outcome->type == OndrelErrorType::forbidden) {
        co_await m_removeConversation->call(conversationId);
    }
    co_return outcome;
}

QCoro::Task<VoidResult> LeaveConversation::call(QString workspaceId, QString conversationId)
{
    VoidResult left = co_await m_conversations->leaveChannel(workspaceId, conversationId);
    co_return co_await dropWhenGone(std::move(left), conversationId);
}

QCoro::Task<VoidResult> DeleteConversation::call(QString workspaceId, QString conversationId)
{
    VoidResult deleted = co_await m_conversations->deleteChannel(workspaceId, conversationId);
    co_return co_await dropWhenGone(std::move(deleted), conversationId);
}

QCoro::Task<void> ToggleListenOnlyConversationUsecase::call(QString conversationId)
{
    const std::optional<Channel> channel = co_await m_conversations->getChannel(conversationId);
    const Role role = channel && channel->defaultRole == Role::guest ? Role::member : Role::guest;
    co_await m_conversations->updateDetaultRole(conversationId, role);
}

} // namespace ondrel
