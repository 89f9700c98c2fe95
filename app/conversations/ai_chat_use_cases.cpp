#include "app/conversations/ai_chat_use_cases.h"

#include "data/conversations/local_conversation_data_source_impl.h"
#include "data/messages/repository/message_repository_impl.h"
#include "domain/contacts/get_my_profile.h"
#include "domain/users/get_default_language.h"
#include "domain/workspaces/workspace_repository.h"
#include "utils/analytics.h"

#include <algorithm>

namespace ondrel {

CreateAiChatUseCase::CreateAiChatUseCase(ConversationRepositoryPtr conversations,
                                         std::shared_ptr<Analytics> analytics,
                                         std::shared_ptr<const GetMyProfile> getMyProfile,
                                         std::shared_ptr<GetDefaultLanguage> getDefaultLanguage)
    : ConversationRepositoryUseCase(std::move(conversations)), m_analytics(std::move(analytics)),
      m_getMyProfile(std::move(getMyProfile)), m_getDefaultLanguage(std::move(getDefaultLanguage))
{}

QCoro::Task<Result<Channel>> CreateAiChatUseCase::call(QString workspaceId,
                                                       std::optional<QString> promptId,
                                                       QList<DerivedConversationSource> sources)
{
    QStringList messageIds;
    QStringList userIds;
    QStringList conversationIds;
    for (const DerivedConversationSource& source : sources) {
        switch (source.type) {
        case DerviedConversationSourceType::messageId:
            messageIds.append(source.value);
            break;
        case DerviedConversationSourceType::userId:
            userIds.append(source.value);
            break;
        case DerviedConversationSourceType::conversationId:
            conversationIds.append(source.value);
            break;
        case DerviedConversationSourceType::workspaceId:
        case DerviedConversationSourceType::unknown:
            break;
        }
    }
    const QString comma = QStringLiteral(",");
    AnalyticsData sourceProperties{
        {QStringLiteral("workspace_id"), workspaceId},
        {QStringLiteral("source_user_id"), userIds.join(comma)},
        {QStringLiteral("source_conversation_ids"), conversationIds.join(comma)},
        {QStringLiteral("source_message_ids"), messageIds.join(comma)}};
    // The language lookup belongs to other modules; whatever they throw ends here.
    try {
        QString language;
        const std::optional<MyProfile> profile = m_getMyProfile->call();
        if (profile && !profile->languageIds.isEmpty()) {
            language = profile->languageIds.first();
        } else {
            const Result<Language> fallback = co_await m_getDefaultLanguage->call();
            language = fallback ? fallback->id : QStringLiteral("english");
        }
        Result<Channel> created =
            co_await m_conversations->createAiChat(workspaceId, sources, language, promptId);
        if (!created) {
            AnalyticsData failed{{QStringLiteral("reason"), created.error().toString()}};
            failed.insert(failed.end(), sourceProperties.begin(), sourceProperties.end());
            m_analytics->trackEvent(QStringLiteral("AI Chat Creation Failed"), failed);
            co_return created;
        }
        sourceProperties.emplace_back(QStringLiteral("ai_chat_id"), created->channelGuid);
        m_analytics->trackEvent(QStringLiteral("AI Chat Created"), sourceProperties);
        co_return created;
    } catch (...) {
        co_return std::unexpected(OndrelError::fromCurrentException());
    }
}

GetAiChatContext::GetAiChatContext(ConversationRepositoryPtr conversations,
                                   std::shared_ptr<WorkspaceRepository> workspaces,
                                   std::shared_ptr<MessageRepositoryImpl> messages)
    : ConversationRepositoryUseCase(std::move(conversations)), m_workspaces(std::move(workspaces)),
      m_messages(std::move(messages))
{}

QCoro::Task<std::optional<QString>> GetAiChatContext::workspaceName(QString workspaceId)
{
    if (workspaceId.isEmpty()) {
        co_return std::nullopt;
    }
    if (std::optional<Workspace> cached = m_workspaces->peekWorkspace(workspaceId)) {
        co_return cached->workspaceName;
    }
    const Result<std::optional<Workspace>> found = co_await m_workspaces->getById(workspaceId);
    if (!found || !found->has_value()) {
        co_return std::nullopt;
    }
    co_return (*found)->workspaceName;
}

QCoro::Task<std::optional<QString>> GetAiChatContext::conversationName(QString conversationId)
{
    const Result<Channel> channel =
        co_await m_conversations->getConversation(conversationId, false);
    if (!channel) {
        co_return std::nullopt;
    }
    co_return channel->channelName;
}

QCoro::Task<AiChatContext> GetAiChatContext::call(Channel channel,
                                                  std::optional<Workspace> knownWorkspace)
{
    std::optional<QString> workspace;
    if (knownWorkspace && knownWorkspace->workspaceId == channel.workspaceGuid) {
        workspace = knownWorkspace->workspaceName;
    } else {
        workspace = co_await workspaceName(channel.workspaceGuid);
    }
    if (!workspace) {
        co_return AiChatUnknownContext{};
    }

    std::optional<QString> conversationSource;
    QStringList messageIds;
    for (const DerivedConversationSource& source : channel.sources) {
        if (source.type == DerviedConversationSourceType::conversationId && !conversationSource) {
            conversationSource = source.value;
        } else if (source.type == DerviedConversationSourceType::messageId) {
            messageIds.append(source.value);
        }
    }
    if (messageIds.isEmpty()) {
        if (!conversationSource) {
            co_return AiChatWorkspaceContext{.workspaceName = *workspace};
        }
        std::optional<QString> name = co_await conversationName(*conversationSource);
        co_return AiChatConversationContext{.workspaceName = *workspace, .conversationName = name};
    }
    const qint64 count = messageIds.size();
    if (conversationSource) {
        std::optional<QString> name = co_await conversationName(*conversationSource);
        co_return AiChatMessagesContext{
            .workspaceName = *workspace, .messageCount = count, .conversationName = name};
    }
    std::optional<Message> message = m_messages->peekMessage(messageIds.first());
    if (!message) {
        message = co_await m_messages->getById(messageIds.first());
    }
    const bool outsideConversation =
        message && (!message->conversationId || message->conversationId->isEmpty());
    if (count == 1 && message && message->type == MessageType::voicememo && outsideConversation) {
        co_return AiChatVoiceMemoContext{.workspaceName = *workspace};
    }
    std::optional<QString> name;
    if (message && !outsideConversation) {
        name = co_await conversationName(*message->conversationId);
    }
    co_return AiChatMessagesContext{
        .workspaceName = *workspace, .messageCount = count, .conversationName = name};
}

QCoro::Task<Result<QList<Channel>>>
GetRecentAiChatsByConversationUseCase::call(QString conversationId, DateTime date,
                                            FilterDirection direction)
{
    return m_conversations->getRecentAiChats(std::move(conversationId), date, direction);
}

Stream<QList<Channel>> WatchAllAiChatsByConversationUseCase::call(QString conversationId)
{
    return m_conversations->watchAllAiChatsByConversation(std::move(conversationId));
}

WatchAiChatsList::WatchAiChatsList(std::shared_ptr<WatchConversationList> watchConversationList)
    : m_watchConversationList(std::move(watchConversationList))
{}

Stream<Result<ConversationListEntries>> WatchAiChatsList::call()
{
    auto previous = std::make_shared<std::optional<ConversationListEntries>>();
    return m_watchConversationList->call(ConversationKind::derived)
        .map([](const Result<ConversationListEntries>& entries) -> Result<ConversationListEntries> {
            if (!entries) {
                return entries;
            }
            ConversationListEntries sorted = *entries;
            std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
                return a->lastUpdatedTs > b->lastUpdatedTs;
            });
            return sorted;
        })
        .where([previous](const Result<ConversationListEntries>& entries) {
            if (!entries) {
                return true;
            }
            if (*previous && sameConversationListEntries(**previous, *entries)) {
                return false;
            }
            *previous = *entries;
            return true;
        });
}

Stream<Result<qint64>> WatchAiChatsNotifiedCount::call()
{
    return m_conversations->watchNotifiedCountByKind(ConversationKind::derived).distinct();
}

QCoro::Task<Result<MeetingSummary>> GetMeetingAiSummary::call(QString conversationId,
                                                              std::optional<QString> meetingId)
{
    return m_conversations->getAiSummary(std::move(conversationId), std::move(meetingId));
}

} // namespace ondrel
