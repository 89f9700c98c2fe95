#include "app/conversations/conversation_use_cases.h"

#include "domain/messages/message_repository.h"
#include "platform/async/clock.h"
#include "platform/async/just_stream.h"

namespace ondrel {

QCoro::Task<std::optional<Channel>> GetChannel::call(QString conversationId)
{
    return m_conversations->getChannel(std::move(conversationId));
}

Stream<Result<std::optional<Channel>>> WatchConversation::call(QString conversationId)
{
    if (conversationId.isEmpty()) {
        return justStream<Result<std::optional<Channel>>>(std::optional<Channel>());
    }
    return m_conversations->watchOne(std::move(conversationId));
}

QCoro::Task<std::optional<PublicConversation>> GetPublicConversation::call(QString conversationId)
{
    return m_conversations->getPublicConversationInfo(std::move(conversationId));
}

QCoro::Task<bool> GetConversationValidity::call(QString conversationId)
{
    return m_conversations->verifyChannelValidity(std::move(conversationId));
}

QCoro::Task<Result<QList<Channel>>> ReadAllConversations::call()
{
    return m_conversations->readAllConversations();
}

QCoro::Task<Result<QList<Channel>>> ReadConversationsByIdsUseCase::call(QStringList conversationIds)
{
    return m_conversations->readChannelsByIds(std::move(conversationIds));
}

Stream<Result<ConversationListEntries>>
WatchConversationList::call(std::optional<ConversationKind> kind)
{
    return m_conversations->watchConversationList(kind);
}

Stream<Result<qint64>> WatchNotifiedCount::call()
{
    return m_conversations->watchNotifiedCountByKind(ConversationKind::standard).distinct();
}

QCoro::Task<Result<QList<Channel>>> FetchAvailableConversationsUseCase::call(QString workspaceId)
{
    return m_conversations->getAvailableConversations(std::move(workspaceId));
}

QCoro::Task<VoidResult> FetchRecentConversations::call(DateTime date)
{
    // The repository's one request is always the 200 conversations older than the date.
    return m_conversations->fetchRecents(date);
}

QCoro::Task<std::optional<Channel>> ConversationAddInvites::call(QString workspaceId,
                                                                 QString conversationId,
                                                                 QList<ConversationInvite> invites)
{
    return m_conversations->addContacts(std::move(workspaceId), std::move(conversationId),
                                        std::move(invites));
}

UpdateLastTimeVisitedConversation::UpdateLastTimeVisitedConversation(
    ConversationRepositoryPtr conversations, Clock& clock)
    : ConversationRepositoryUseCase(std::move(conversations)), m_clock(clock)
{}

QCoro::Task<Result<std::optional<Channel>>> UpdateLastTimeVisitedConversation::call(Channel channel)
{
    return m_conversations->update(
        channel.channelGuid,
        ChannelRepositoryImpl::Fields{.lastTimeVisitedTs = m_clock.epochMilliseconds()});
}

RemoveConversation::RemoveConversation(ConversationRepositoryPtr conversations,
                                       std::shared_ptr<MessageRepository> messages)
    : ConversationRepositoryUseCase(std::move(conversations)), m_messages(std::move(messages))
{}

QCoro::Task<VoidResult> RemoveConversation::call(QString conversationId)
{
    const VoidResult removed = co_await m_conversations->remove(conversationId);
    const VoidResult messagesRemoved =
        co_await m_messages->removeMessagesByConversation(conversationId);
    co_return removed ? removed : messagesRemoved;
}

} // namespace ondrel
