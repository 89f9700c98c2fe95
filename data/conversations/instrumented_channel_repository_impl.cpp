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

QCoro::Task<Result<std::optional<Channel>>>
InstrumentedChannelRepositoryImpl::readOne(QString conversationId)
{
    return m_registry.instrument(repositoryMethod("readOne"),
                                 m_inner->readOne(std::move(conversationId)));
}

QCoro::Task<Result<QList<Channel>>> InstrumentedChannelRepositoryImpl::readAllConversations()
{
    return m_registry.instrument(repositoryMethod("readAllConversations"),
                                 m_inner->readAllConversations());
}

QCoro::Task<Result<QList<Channel>>>
InstrumentedChannelRepositoryImpl::readConversationsByWorkspaceIds(QStringList workspaceIds)
{
    return m_registry.instrument(repositoryMethod("readConversationsByWorkspaceIds"),
                                 m_inner->readConversationsByWorkspaceIds(std::move(workspaceIds)));
}

std::optional<Channel>
InstrumentedChannelRepositoryImpl::peekConversation(const QString& conversationId)
{
    return m_inner->peekConversation(conversationId);
}

int InstrumentedChannelRepositoryImpl::getPeekCacheSize() const
{
    return m_inner->getPeekCacheSize();
}

void InstrumentedChannelRepositoryImpl::clearPeekCache()
{
    m_inner->clearPeekCache();
}

QCoro::Task<void> InstrumentedChannelRepositoryImpl::warmConversations()
{
    return m_registry.instrument(repositoryMethod("warmConversations"),
                                 m_inner->warmConversations());
}

Stream<Result<QList<Channel>>> InstrumentedChannelRepositoryImpl::watchAllConversations()
{
    return m_inner->watchAllConversations();
}

Stream<Result<ConversationListEntries>>
InstrumentedChannelRepositoryImpl::watchConversationList(std::optional<ConversationKind> kind)
{
    return m_inner->watchConversationList(kind);
}

Stream<Result<ConversationListEntries>>
InstrumentedChannelRepositoryImpl::watchConversationListByVisibility(
    std::optional<QList<CollaboratorRole>> myRoles, QList<ConversationVisibility> visibilities,
    QStringList workspaceIds)
{
    return m_inner->watchConversationListByVisibility(std::move(myRoles), std::move(visibilities),
                                                      std::move(workspaceIds));
}

Stream<Result<QList<Channel>>>
InstrumentedChannelRepositoryImpl::watchAllMemberConversations(QString userId)
{
    return m_inner->watchAllMemberConversations(std::move(userId));
}

Stream<Result<QList<Channel>>>
InstrumentedChannelRepositoryImpl::watchMutualChannels(QString userId)
{
    return m_inner->watchMutualChannels(std::move(userId));
}

Stream<Result<qint64>>
InstrumentedChannelRepositoryImpl::watchNotifiedCountByKind(ConversationKind kind)
{
    return m_inner->watchNotifiedCountByKind(kind);
}

Stream<int> InstrumentedChannelRepositoryImpl::watchAllConversationsCount()
{
    return m_inner->watchAllConversationsCount();
}

QCoro::Task<Result<qint64>> InstrumentedChannelRepositoryImpl::countAllConversations()
{
    return m_registry.instrument(repositoryMethod("countAllConversations"),
                                 m_inner->countAllConversations());
}

QCoro::Task<Result<qint64>>
InstrumentedChannelRepositoryImpl::getNumberOfChannels(QString workspaceId)
{
    return m_registry.instrument(repositoryMethod("getNumberOfChannels"),
                                 m_inner->getNumberOfChannels(std::move(workspaceId)));
}

QCoro::Task<Result<qint64>>
InstrumentedChannelRepositoryImpl::getNotifiedForConversation(QString conversationId)
{
    return m_registry.instrument(repositoryMethod("getNotifiedForConversation"),
                                 m_inner->getNotifiedForConversation(std::move(conversationId)));
}

QCoro::Task<Result<QList<LightConversationData>>>
InstrumentedChannelRepositoryImpl::getUnheardForWorkspace(QString workspaceId)
{
    return m_registry.instrument(repositoryMethod("getUnheardForWorkspace"),
                                 m_inner->getUnheardForWorkspace(std::move(workspaceId)));
}

QCoro::Task<Result<qint64>> InstrumentedChannelRepositoryImpl::getLocalDatabaseSize()
{
    return m_registry.instrument(repositoryMethod("getLocalDatabaseSize"),
                                 m_inner->getLocalDatabaseSize());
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

QCoro::Task<Result<std::optional<Channel>>>
InstrumentedChannelRepositoryImpl::update(QString conversationId, Fields fields)
{
    return m_registry.instrument(repositoryMethod("update"),
                                 m_inner->update(std::move(conversationId), std::move(fields)));
}

QCoro::Task<void> InstrumentedChannelRepositoryImpl::setSortOrder(QString conversationId,
                                                                  DateTime time)
{
    return m_registry.instrument(repositoryMethod("setSortOrder"),
                                 m_inner->setSortOrder(std::move(conversationId), time));
}

void InstrumentedChannelRepositoryImpl::setMyMemberId(QString userId)
{
    m_inner->setMyMemberId(std::move(userId));
}

QCoro::Task<Result<Channel>>
InstrumentedChannelRepositoryImpl::getConversation(QString conversationId, bool fromServer)
{
    return m_registry.instrument(repositoryMethod("getConversation"),
                                 m_inner->getConversation(std::move(conversationId), fromServer));
}

QCoro::Task<std::optional<Channel>>
InstrumentedChannelRepositoryImpl::getChannel(QString conversationId, bool fromServer)
{
    return m_registry.instrument(repositoryMethod("getChannel"),
                                 m_inner->getChannel(std::move(conversationId), fromServer));
}

QCoro::Task<std::optional<Channel>>
InstrumentedChannelRepositoryImpl::getChannel(QString conversationId)
{
    return m_registry.instrument(repositoryMethod("getChannel"),
                                 m_inner->getChannel(std::move(conversationId)));
}

QCoro::Task<Result<QList<Channel>>>
InstrumentedChannelRepositoryImpl::readChannelsByIds(QStringList conversationIds, bool fetchMissing)
{
    return m_registry.instrument(
        repositoryMethod("readChannelsByIds"),
        m_inner->readChannelsByIds(std::move(conversationIds), fetchMissing));
}

Stream<Result<std::optional<Channel>>>
InstrumentedChannelRepositoryImpl::watchOne(QString conversationId)
{
    return m_inner->watchOne(std::move(conversationId));
}

QCoro::Task<bool> InstrumentedChannelRepositoryImpl::verifyChannelValidity(QString conversationId)
{
    return m_registry.instrument(repositoryMethod("verifyChannelValidity"),
                                 m_inner->verifyChannelValidity(std::move(conversationId)));
}

QCoro::Task<VoidResult> InstrumentedChannelRepositoryImpl::saveConversation(Channel channel)
{
    return m_registry.instrument(repositoryMethod("saveConversation"),
                                 m_inner->saveConversation(std::move(channel)));
}

QCoro::Task<void>
InstrumentedChannelRepositoryImpl::handleForbiddenError(std::optional<QString> conversationId,
                                                        QString method, QString className)
{
    return m_registry.instrument(repositoryMethod("handleForbiddenError"),
                                 m_inner->handleForbiddenError(std::move(conversationId),
                                                               std::move(method),
                                                               std::move(className)));
}

QCoro::Task<void> InstrumentedChannelRepositoryImpl::handleNotFoundError(QString conversationId)
{
    return m_registry.instrument(repositoryMethod("handleNotFoundError"),
                                 m_inner->handleNotFoundError(std::move(conversationId)));
}

QCoro::Task<std::optional<QString>> InstrumentedChannelRepositoryImpl::getWebContactChannel(
    QString workspaceId, QString conversationName, QString targetWorkspaceId)
{
    return m_registry.instrument(repositoryMethod("getWebContactChannel"),
                                 m_inner->getWebContactChannel(std::move(workspaceId),
                                                               std::move(conversationName),
                                                               std::move(targetWorkspaceId)));
}

QCoro::Task<VoidResult> InstrumentedChannelRepositoryImpl::refreshConversations(CallContext context)
{
    return m_registry.instrument(repositoryMethod("refreshConversations"),
                                 m_inner->refreshConversations(std::move(context)));
}

QCoro::Task<std::optional<DateTime>> InstrumentedChannelRepositoryImpl::getLastConversationRefresh()
{
    return m_registry.instrument(repositoryMethod("getLastConversationRefresh"),
                                 m_inner->getLastConversationRefresh());
}

QCoro::Task<Result<QList<ConversationListEntry>>>
InstrumentedChannelRepositoryImpl::getConversationList(std::optional<ConversationKind> kind)
{
    return m_registry.instrument(repositoryMethod("getConversationList"),
                                 m_inner->getConversationList(kind));
}

QCoro::Task<VoidResult> InstrumentedChannelRepositoryImpl::fetchRecents(DateTime date)
{
    return m_registry.instrument(repositoryMethod("fetchRecents"), m_inner->fetchRecents(date));
}

QCoro::Task<VoidResult> InstrumentedChannelRepositoryImpl::bulkStoreToDB(QList<Channel> channels)
{
    return m_registry.instrument(repositoryMethod("bulkStoreToDB"),
                                 m_inner->bulkStoreToDB(std::move(channels)));
}

QCoro::Task<Result<QList<ConversationListEntry>>>
InstrumentedChannelRepositoryImpl::getWorkspaceConversationsList(QString workspaceId)
{
    return m_registry.instrument(repositoryMethod("getWorkspaceConversationsList"),
                                 m_inner->getWorkspaceConversationsList(std::move(workspaceId)));
}

Stream<Result<QList<Channel>>>
InstrumentedChannelRepositoryImpl::watchWorkspaceConversations(QString workspaceId)
{
    return m_inner->watchWorkspaceConversations(std::move(workspaceId));
}

QCoro::Task<void> InstrumentedChannelRepositoryImpl::markSyncCompleted()
{
    return m_registry.instrument(repositoryMethod("markSyncCompleted"),
                                 m_inner->markSyncCompleted());
}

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

QCoro::Task<VoidResult> InstrumentedChannelRepositoryImpl::handleUpdate(Update update,
                                                                        QString userId)
{
    return m_registry.instrument(repositoryMethod("handleUpdate"),
                                 m_inner->handleUpdate(std::move(update), std::move(userId)));
}

QCoro::Task<Result<QStringList>>
InstrumentedChannelRepositoryImpl::applyChannelMemberships(QList<ChannelMembership> memberships,
                                                           QString userId)
{
    return m_registry.instrument(
        repositoryMethod("applyChannelMemberships"),
        m_inner->applyChannelMemberships(std::move(memberships), std::move(userId)));
}

QCoro::Task<VoidResult> InstrumentedChannelRepositoryImpl::updateSeenSeq(QString conversationId,
                                                                         qint64 seenSeq, bool force)
{
    return m_registry.instrument(repositoryMethod("updateSeenSeq"),
                                 m_inner->updateSeenSeq(std::move(conversationId), seenSeq, force));
}

QCoro::Task<void> InstrumentedChannelRepositoryImpl::clear()
{
    return m_registry.instrument(repositoryMethod("clear"), m_inner->clear());
}

// --- Creating, membership and settings; available, public and share-link conversations.

QCoro::Task<Result<std::optional<Channel>>>
InstrumentedChannelRepositoryImpl::createChannel(NewConversationParams params)
{
    return m_registry.instrument(repositoryMethod("createChannel"),
                                 m_inner->createChannel(std::move(params)));
}

QCoro::Task<bool> InstrumentedChannelRepositoryImpl::joinConversation(QString conversationId)
{
    return m_registry.instrument(repositoryMethod("joinConversation"),
                                 m_inner->joinConversation(std::move(conversationId)));
}

QCoro::Task<Result<bool>>
InstrumentedChannelRepositoryImpl::requestJoinConversation(QString conversationId)
{
    return m_registry.instrument(repositoryMethod("requestJoinConversation"),
                                 m_inner->requestJoinConversation(std::move(conversationId)));
}

QCoro::Task<bool> InstrumentedChannelRepositoryImpl::accessAsyncConversation(QString conversationId)
{
    return m_registry.instrument(repositoryMethod("accessAsyncConversation"),
                                 m_inner->accessAsyncConversation(std::move(conversationId)));
}

QCoro::Task<VoidResult> InstrumentedChannelRepositoryImpl::leaveChannel(QString workspaceId,
                                                                        QString conversationId)
{
    return m_registry.instrument(
        repositoryMethod("leaveChannel"),
        m_inner->leaveChannel(std::move(workspaceId), std::move(conversationId)));
}

QCoro::Task<VoidResult> InstrumentedChannelRepositoryImpl::deleteChannel(QString workspaceId,
                                                                         QString conversationId)
{
    return m_registry.instrument(
        repositoryMethod("deleteChannel"),
        m_inner->deleteChannel(std::move(workspaceId), std::move(conversationId)));
}

QCoro::Task<bool> InstrumentedChannelRepositoryImpl::deleteChannelUser(QString conversationId,
                                                                       QString userId)
{
    return m_registry.instrument(
        repositoryMethod("deleteChannelUser"),
        m_inner->deleteChannelUser(std::move(conversationId), std::move(userId)));
}

QCoro::Task<VoidResult>
InstrumentedChannelRepositoryImpl::updateConversationCollaboratorRole(QString conversationId,
                                                                      QString userId, QString role)
{
    return m_registry.instrument(
        repositoryMethod("updateConversationCollaboratorRole"),
        m_inner->updateConversationCollaboratorRole(std::move(conversationId), std::move(userId),
                                                    std::move(role)));
}

QCoro::Task<void> InstrumentedChannelRepositoryImpl::updateDetaultRole(QString conversationId,
                                                                       Role role)
{
    return m_registry.instrument(repositoryMethod("updateDetaultRole"),
                                 m_inner->updateDetaultRole(std::move(conversationId), role));
}

QCoro::Task<bool> InstrumentedChannelRepositoryImpl::setChannelInfo(
    QString workspaceId, QString conversationId, std::optional<QString> name,
    std::optional<QString> description, ConversationVisibility visibility)
{
    return m_registry.instrument(repositoryMethod("setChannelInfo"),
                                 m_inner->setChannelInfo(std::move(workspaceId),
                                                         std::move(conversationId), std::move(name),
                                                         std::move(description), visibility));
}

QCoro::Task<void> InstrumentedChannelRepositoryImpl::setConversationFavorite(QString conversationId,
                                                                             bool favorite)
{
    return m_registry.instrument(
        repositoryMethod("setConversationFavorite"),
        m_inner->setConversationFavorite(std::move(conversationId), favorite));
}

QCoro::Task<bool> InstrumentedChannelRepositoryImpl::moveConversation(QString conversationId,
                                                                      QString workspaceId)
{
    return m_registry.instrument(
        repositoryMethod("moveConversation"),
        m_inner->moveConversation(std::move(conversationId), std::move(workspaceId)));
}

QCoro::Task<Result<std::optional<Channel>>>
InstrumentedChannelRepositoryImpl::updateChannelImage(QByteArray image, QString conversationId,
                                                      std::optional<QString> fileName)
{
    return m_registry.instrument(repositoryMethod("updateChannelImage"),
                                 m_inner->updateChannelImage(std::move(image),
                                                             std::move(conversationId),
                                                             std::move(fileName)));
}

QCoro::Task<bool> InstrumentedChannelRepositoryImpl::updateMessageNotes(QString messageId,
                                                                        QString notes)
{
    return m_registry.instrument(
        repositoryMethod("updateMessageNotes"),
        m_inner->updateMessageNotes(std::move(messageId), std::move(notes)));
}

QCoro::Task<bool> InstrumentedChannelRepositoryImpl::deleteAttachment(QString conversationId,
                                                                      QString attachmentId)
{
    return m_registry.instrument(
        repositoryMethod("deleteAttachment"),
        m_inner->deleteAttachment(std::move(conversationId), std::move(attachmentId)));
}

QCoro::Task<VoidResult>
InstrumentedChannelRepositoryImpl::changeDMToNamedConversation(QString conversationId, QString name)
{
    return m_registry.instrument(
        repositoryMethod("changeDMToNamedConversation"),
        m_inner->changeDMToNamedConversation(std::move(conversationId), std::move(name)));
}

QCoro::Task<std::optional<Channel>>
InstrumentedChannelRepositoryImpl::addContacts(QString workspaceId, QString conversationId,
                                               QList<ConversationInvite> invites)
{
    return m_registry.instrument(repositoryMethod("addContacts"),
                                 m_inner->addContacts(std::move(workspaceId),
                                                      std::move(conversationId),
                                                      std::move(invites)));
}

QCoro::Task<std::optional<NotNotifiedUsersConversation>>
InstrumentedChannelRepositoryImpl::getNotNotifiedUsersForConversation(QString conversationId)
{
    return m_registry.instrument(
        repositoryMethod("getNotNotifiedUsersForConversation"),
        m_inner->getNotNotifiedUsersForConversation(std::move(conversationId)));
}

QCoro::Task<Result<QList<Channel>>>
InstrumentedChannelRepositoryImpl::getAvailableConversations(QString workspaceId)
{
    return m_registry.instrument(repositoryMethod("getAvailableConversations"),
                                 m_inner->getAvailableConversations(std::move(workspaceId)));
}

QCoro::Task<Result<QMap<QString, QList<AvailableConversation>>>>
InstrumentedChannelRepositoryImpl::getAllAvailableConversations()
{
    return m_registry.instrument(repositoryMethod("getAllAvailableConversations"),
                                 m_inner->getAllAvailableConversations());
}

QCoro::Task<std::optional<PublicConversation>>
InstrumentedChannelRepositoryImpl::getPublicConversationInfo(QString conversationId)
{
    return m_registry.instrument(repositoryMethod("getPublicConversationInfo"),
                                 m_inner->getPublicConversationInfo(std::move(conversationId)));
}

QCoro::Task<Result<Channel>>
InstrumentedChannelRepositoryImpl::getOrCreateShareLinkConversation(QString shareLinkId)
{
    return m_registry.instrument(repositoryMethod("getOrCreateShareLinkConversation"),
                                 m_inner->getOrCreateShareLinkConversation(std::move(shareLinkId)));
}

QCoro::Task<Result<QList<Channel>>>
InstrumentedChannelRepositoryImpl::searchConversationsInMemory(SearchFilter filter)
{
    return m_registry.instrument(repositoryMethod("searchConversationsInMemory"),
                                 m_inner->searchConversationsInMemory(std::move(filter)));
}

QCoro::Task<Result<QList<Channel>>>
InstrumentedChannelRepositoryImpl::searchConversations(SearchFilter filter)
{
    return m_registry.instrument(repositoryMethod("searchConversations"),
                                 m_inner->searchConversations(std::move(filter)));
}

QCoro::Task<Result<QList<Channel>>>
InstrumentedChannelRepositoryImpl::searchDMsInMemory(SearchFilter filter)
{
    return m_registry.instrument(repositoryMethod("searchDMsInMemory"),
                                 m_inner->searchDMsInMemory(std::move(filter)));
}

Stream<Result<QList<Channel>>>
InstrumentedChannelRepositoryImpl::watchDMsInMemory(SearchFilter filter)
{
    return m_inner->watchDMsInMemory(std::move(filter));
}

QCoro::Task<Result<Channel>> InstrumentedChannelRepositoryImpl::startAsyncMeeting(
    QString topic, DateTime endDate, QString messageId, QList<ConversationInvite> invites,
    ConversationVisibility visibility, QString workspaceId)
{
    return m_registry.instrument(
        repositoryMethod("startAsyncMeeting"),
        m_inner->startAsyncMeeting(std::move(topic), endDate, std::move(messageId),
                                   std::move(invites), visibility, std::move(workspaceId)));
}

QCoro::Task<Result<Channel>> InstrumentedChannelRepositoryImpl::updateAsyncMeeting(
    QString conversationId, std::optional<DateTime> endDate, QString meetingId,
    std::optional<QList<RoleAssignment>> users, ConversationVisibility visibility)
{
    return m_registry.instrument(repositoryMethod("updateAsyncMeeting"),
                                 m_inner->updateAsyncMeeting(std::move(conversationId), endDate,
                                                             std::move(meetingId), std::move(users),
                                                             visibility));
}

QCoro::Task<Result<MeetingSummary>>
InstrumentedChannelRepositoryImpl::getAiSummary(QString conversationId,
                                                std::optional<QString> meetingId)
{
    return m_registry.instrument(
        repositoryMethod("getAiSummary"),
        m_inner->getAiSummary(std::move(conversationId), std::move(meetingId)));
}

QCoro::Task<Result<Channel>> InstrumentedChannelRepositoryImpl::createAiChat(
    QString workspaceId, QList<DerivedConversationSource> sources, std::optional<QString> language,
    std::optional<QString> promptId)
{
    return m_registry.instrument(repositoryMethod("createAiChat"),
                                 m_inner->createAiChat(std::move(workspaceId), std::move(sources),
                                                       std::move(language), std::move(promptId)));
}

QCoro::Task<Result<QList<Channel>>>
InstrumentedChannelRepositoryImpl::getRecentAiChats(QString conversationId, DateTime date,
                                                    FilterDirection direction)
{
    return m_registry.instrument(
        repositoryMethod("getRecentAiChats"),
        m_inner->getRecentAiChats(std::move(conversationId), date, direction));
}

Stream<QList<Channel>>
InstrumentedChannelRepositoryImpl::watchAllAiChatsByConversation(QString conversationId)
{
    return m_inner->watchAllAiChatsByConversation(std::move(conversationId));
}

QCoro::Task<Result<QList<UserEngagementSummary>>>
InstrumentedChannelRepositoryImpl::getUserEngagementStatsByConversationId(QString conversationId,
                                                                          DateTime start,
                                                                          DateTime end)
{
    return m_registry.instrument(
        repositoryMethod("getUserEngagementStatsByConversationId"),
        m_inner->getUserEngagementStatsByConversationId(std::move(conversationId), start, end));
}

} // namespace ondrel
