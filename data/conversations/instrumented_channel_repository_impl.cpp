#include "data/conversations/instrumented_channel_repository_impl.h"

#include "data/conversations/channel_repository_impl.h"
#include "instrumented/instrumentation_registry.h"

namespace ondrel {

namespace {

QString repositoryMethod(const char* name)
{
    return QStringLiteral("ConversationRepository.") + QString::fromLatin1(name);
}

} // namespace

InstrumentedChannelRepositoryImpl::InstrumentedChannelRepositoryImpl(
    std::shared_ptr<ChannelRepositoryImpl> inner, InstrumentationRegistry& registry)
    : m_inner(std::move(inner)), m_registry(registry)
{}

QCoro::Task<VoidResult>
InstrumentedChannelRepositoryImpl::handleChannelUpdates(QList<ChannelUpdate> channelUpdates)
{
    return m_registry.instrument(repositoryMethod("handleChannelUpdates"),
                                 m_inner->handleChannelUpdates(std::move(channelUpdates)));
}

QCoro::Task<VoidResult> InstrumentedChannelRepositoryImpl::handleUpdates(QList<Update> updates,
                                                                         QString userId)
{
    return m_registry.instrument(repositoryMethod("handleUpdates"),
                                 m_inner->handleUpdates(std::move(updates), std::move(userId)));
}

QCoro::Task<Result<QStringList>>
InstrumentedChannelRepositoryImpl::applyChannelMemberships(QList<ChannelMembership> memberships,
                                                           QString userId)
{
    return m_registry.instrument(
        repositoryMethod("applyChannelMemberships"),
        m_inner->applyChannelMemberships(std::move(memberships), std::move(userId)));
}

QCoro::Task<Result<Channel>>
InstrumentedChannelRepositoryImpl::getConversation(QString conversationId, bool fromServer)
{
    return m_registry.instrument(repositoryMethod("getConversation"),
                                 m_inner->getConversation(std::move(conversationId), fromServer));
}

QCoro::Task<VoidResult> InstrumentedChannelRepositoryImpl::remove(QString conversationId)
{
    return m_registry.instrument(repositoryMethod("remove"),
                                 m_inner->remove(std::move(conversationId)));
}

QCoro::Task<VoidResult>
InstrumentedChannelRepositoryImpl::removeConversationsByWorkspaceIds(QStringList workspaceIds)
{
    return m_registry.instrument(
        repositoryMethod("removeConversationsByWorkspaceIds"),
        m_inner->removeConversationsByWorkspaceIds(std::move(workspaceIds)));
}

QCoro::Task<std::optional<DateTime>> InstrumentedChannelRepositoryImpl::getLastConversationRefresh()
{
    return m_registry.instrument(repositoryMethod("getLastConversationRefresh"),
                                 m_inner->getLastConversationRefresh());
}

QCoro::Task<VoidResult> InstrumentedChannelRepositoryImpl::refreshConversations(CallContext context)
{
    return m_registry.instrument(repositoryMethod("refreshConversations"),
                                 m_inner->refreshConversations(std::move(context)));
}

void InstrumentedChannelRepositoryImpl::setMyMemberId(QString userId)
{
    m_inner->setMyMemberId(std::move(userId));
}

Stream<int> InstrumentedChannelRepositoryImpl::watchAllConversationsCount()
{
    return m_inner->watchAllConversationsCount();
}

QCoro::Task<void> InstrumentedChannelRepositoryImpl::markSyncCompleted()
{
    return m_registry.instrument(repositoryMethod("markSyncCompleted"),
                                 m_inner->markSyncCompleted());
}

QCoro::Task<void> InstrumentedChannelRepositoryImpl::clear()
{
    return m_registry.instrument(repositoryMethod("clear"), m_inner->clear());
}

} // namespace ondrel
