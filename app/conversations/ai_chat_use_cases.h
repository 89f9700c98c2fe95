#pragma once

#include "app/conversations/conversation_use_cases.h"
#include "domain/conversations/ai_chat_context.h"
#include "domain/conversations/derived_conversation_source.h"
#include "domain/workspaces/workspace.h"

#include <memory>
#include <optional>

namespace ondrel {

class Analytics;
class GetDefaultLanguage;
class GetMyProfile;
class MessageRepositoryImpl;
class WorkspaceRepository;

// AI chats are derived conversations: the service makes one from a list of sources (users,
// conversations, workspaces or messages) and, with a prompt, runs it over the messages.

// Creates an AI chat in the user's language and reports the outcome to analytics.
class CreateAiChatUseCase final : public ConversationRepositoryUseCase
{
public:
    CreateAiChatUseCase(ConversationRepositoryPtr conversations,
                        std::shared_ptr<Analytics> analytics,
                        std::shared_ptr<const GetMyProfile> getMyProfile,
                        std::shared_ptr<GetDefaultLanguage> getDefaultLanguage);
    // The language: the profile's first one, else the default language's id, else "english".
    // A failure of the repository is answered as it is, after its event; anything a collaborator
    // throws is the unknown error, without an event.
    QCoro::Task<Result<Channel>> call(QString workspaceId, std::optional<QString> promptId,
                                      QList<DerivedConversationSource> sources = {});

private:
    std::shared_ptr<Analytics> m_analytics;
    std::shared_ptr<const GetMyProfile> m_getMyProfile;
    std::shared_ptr<GetDefaultLanguage> m_getDefaultLanguage;
};

// What an AI chat is about, in words: its workspace, and the conversation, the voice memo or
// the messages it covers. Never fails: what cannot be found is left out.
class GetAiChatContext final : public ConversationRepositoryUseCase
{
public:
    GetAiChatContext(ConversationRepositoryPtr conversations,
                     std::shared_ptr<WorkspaceRepository> workspaces,
                     std::shared_ptr<MessageRepositoryImpl> messages);
    // `knownWorkspace` names the workspace when it is the chat's.
    QCoro::Task<AiChatContext> call(Channel channel,
                                    std::optional<Workspace> knownWorkspace = std::nullopt);

private:
    QCoro::Task<std::optional<QString>> workspaceName(QString workspaceId);
    QCoro::Task<std::optional<QString>> conversationName(QString conversationId);

    std::shared_ptr<WorkspaceRepository> m_workspaces;
    std::shared_ptr<MessageRepositoryImpl> m_messages;
};

// One page of the AI chats made from a conversation. The service always answers 50 older chats
// without deleted ones, so only the direction is passed on.
class GetRecentAiChatsByConversationUseCase final : public ConversationRepositoryUseCase
{
public:
    using ConversationRepositoryUseCase::ConversationRepositoryUseCase;
    QCoro::Task<Result<QList<Channel>>> call(QString conversationId, DateTime date,
                                             FilterDirection direction = FilterDirection::older);
};

// The stored AI chats made from a conversation, newest first, again on every change.
class WatchAllAiChatsByConversationUseCase final : public ConversationRepositoryUseCase
{
public:
    using ConversationRepositoryUseCase::ConversationRepositoryUseCase;
    Stream<QList<Channel>> call(QString conversationId);
};

// The AI chats' list entries, newest update first; a list equal to the one before is dropped.
class WatchAiChatsList
{
public:
    explicit WatchAiChatsList(std::shared_ptr<WatchConversationList> watchConversationList);
    Stream<Result<ConversationListEntries>> call();

private:
    std::shared_ptr<WatchConversationList> m_watchConversationList;
};

// The sum of the unread counts of the stored AI chats, again when it changes.
class WatchAiChatsNotifiedCount final : public ConversationRepositoryUseCase
{
public:
    using ConversationRepositoryUseCase::ConversationRepositoryUseCase;
    Stream<Result<qint64>> call();
};

// A meeting's AI summary: the stored one, else the service's.
class GetMeetingAiSummary final : public ConversationRepositoryUseCase
{
public:
    using ConversationRepositoryUseCase::ConversationRepositoryUseCase;
    QCoro::Task<Result<MeetingSummary>> call(QString conversationId,
                                             std::optional<QString> meetingId);
};

} // namespace ondrel
