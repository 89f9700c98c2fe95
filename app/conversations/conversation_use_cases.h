#pragma once

#include "data/conversations/channel_repository_impl.h"
#include "domain/contacts/conversation_invite.h"
#include "domain/conversations/channel.h"
#include "domain/conversations/public_conversation.h"
#include "domain/core/result.h"
#include "platform/async/stream.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class Clock;
class MessageRepository;

// The small use cases through which screens reach conversations. Each forwards to the one
// conversation repository and answers what it answers.
using ConversationRepositoryPtr = std::shared_ptr<ChannelRepositoryImpl>;

// What every use case over the conversation repository holds.
class ConversationRepositoryUseCase
{
public:
    explicit ConversationRepositoryUseCase(ConversationRepositoryPtr conversations)
        : m_conversations(std::move(conversations))
    {}

protected:
    ConversationRepositoryPtr m_conversations;
};

// The stored conversation, else the service's copy (stored on the way); none when neither.
class GetChannel final : public ConversationRepositoryUseCase
{
public:
    using ConversationRepositoryUseCase::ConversationRepositoryUseCase;
    QCoro::Task<std::optional<Channel>> call(QString conversationId);
};

class WatchConversation final : public ConversationRepositoryUseCase
{
public:
    using ConversationRepositoryUseCase::ConversationRepositoryUseCase;
    // The empty id gives one none and completes, without asking the repository.
    Stream<Result<std::optional<Channel>>> call(QString conversationId);
};

class GetPublicConversation final : public ConversationRepositoryUseCase
{
public:
    using ConversationRepositoryUseCase::ConversationRepositoryUseCase;
    QCoro::Task<std::optional<PublicConversation>> call(QString conversationId);
};

class GetConversationValidity final : public ConversationRepositoryUseCase
{
public:
    using ConversationRepositoryUseCase::ConversationRepositoryUseCase;
    QCoro::Task<bool> call(QString conversationId);
};

class ReadAllConversations final : public ConversationRepositoryUseCase
{
public:
    using ConversationRepositoryUseCase::ConversationRepositoryUseCase;
    QCoro::Task<Result<QList<Channel>>> call();
};

// The stored conversations of the ids, and the missing ones fetched one after the other (those
// that cannot be had are left out).
class ReadConversationsByIdsUseCase final : public ConversationRepositoryUseCase
{
public:
    using ConversationRepositoryUseCase::ConversationRepositoryUseCase;
    QCoro::Task<Result<QList<Channel>>> call(QStringList conversationIds);
};

// The list entries of every workspace, of one kind or all.
class WatchConversationList final : public ConversationRepositoryUseCase
{
public:
    using ConversationRepositoryUseCase::ConversationRepositoryUseCase;
    Stream<Result<ConversationListEntries>>
    call(std::optional<ConversationKind> kind = std::nullopt);
};

// The sum of the unheard counts of the stored standard conversations, repeats dropped.
class WatchNotifiedCount final : public ConversationRepositoryUseCase
{
public:
    using ConversationRepositoryUseCase::ConversationRepositoryUseCase;
    Stream<Result<qint64>> call();
};

// The conversations of the workspace the user may join.
class FetchAvailableConversationsUseCase final : public ConversationRepositoryUseCase
{
public:
    using ConversationRepositoryUseCase::ConversationRepositoryUseCase;
    QCoro::Task<Result<QList<Channel>>> call(QString workspaceId);
};

// One request of the 200 conversations older than `date`, stored.
class FetchRecentConversations final : public ConversationRepositoryUseCase
{
public:
    using ConversationRepositoryUseCase::ConversationRepositoryUseCase;
    QCoro::Task<VoidResult> call(DateTime date);
};

// The updated conversation, or none.
class ConversationAddInvites final : public ConversationRepositoryUseCase
{
public:
    using ConversationRepositoryUseCase::ConversationRepositoryUseCase;
    QCoro::Task<std::optional<Channel>> call(QString workspaceId, QString conversationId,
                                             QList<ConversationInvite> invites);
};

// Stamps the stored conversation with the current time as the user's last visit.
class UpdateLastTimeVisitedConversation final : public ConversationRepositoryUseCase
{
public:
    UpdateLastTimeVisitedConversation(ConversationRepositoryPtr conversations, Clock& clock);
    QCoro::Task<Result<std::optional<Channel>>> call(Channel channel);

private:
    Clock& m_clock;
};

// Drops a conversation and its stored messages locally; answers the first failure.
class RemoveConversation final : public ConversationRepositoryUseCase
{
public:
    RemoveConversation(ConversationRepositoryPtr conversations,
                       std::shared_ptr<MessageRepository> messages);
    QCoro::Task<VoidResult> call(QString conversationId);

private:
    std::shared_ptr<MessageRepository> m_messages;
};

} // namespace ondrel
