#pragma once

#include "app/conversations/conversation_use_cases.h"
#include "domain/conversations/new_conversation_params.h"

#include <memory>

namespace ondrel {

class Analytics;
class ContactRepository;
class FetchInitialConversationMessages;
class LocalRepository;
class WorkspaceRepository;

// A conversation, the stored copy first. A refusal (403) or an unknown conversation (404) also
// starts the clean-up of contacts the service no longer lists, before the failure is answered.
class FetchConversation final : public ConversationRepositoryUseCase
{
public:
    FetchConversation(ConversationRepositoryPtr conversations,
                      std::shared_ptr<ContactRepository> contacts);
    QCoro::Task<Result<Channel>> call(QString conversationId);

private:
    std::shared_ptr<ContactRepository> m_contacts;
};

// The joinable conversations of every stored workspace where the user is a member, an admin or
// the owner (the personal one left out), in the order the service lists them. Every failure is
// an empty list.
class FetchAllAvailableConversationsUseCase final : public ConversationRepositoryUseCase
{
public:
    FetchAllAvailableConversationsUseCase(ConversationRepositoryPtr conversations,
                                          std::shared_ptr<WorkspaceRepository> workspaces);
    QCoro::Task<QList<Channel>> call();

private:
    std::shared_ptr<WorkspaceRepository> m_workspaces;
};

// Creates a conversation and reports the outcome to analytics.
class CreateNewConversation final : public ConversationRepositoryUseCase
{
public:
    CreateNewConversation(ConversationRepositoryPtr conversations,
                          std::shared_ptr<Analytics> analytics);
    // The service gave no conversation: the known error "failed_to_create_conversation" (its
    // translation). The request failed: the unknown error carrying the failure.
    QCoro::Task<Result<Channel>> call(NewConversationParams params);

private:
    std::shared_ptr<Analytics> m_analytics;
};

// Joins a conversation, or opens an async meeting the user is invited to for the first time
// (the access call); when that worked, loads the conversation's first messages.
class JoinConversationUseCase final : public ConversationRepositoryUseCase
{
public:
    JoinConversationUseCase(ConversationRepositoryPtr conversations,
                            std::shared_ptr<LocalRepository> localRepository,
                            std::shared_ptr<FetchInitialConversationMessages> initialMessages);
    QCoro::Task<bool> call(Channel channel);

private:
    std::shared_ptr<LocalRepository> m_localRepository;
    std::shared_ptr<FetchInitialConversationMessages> m_initialMessages;
};

// What leaving and deleting share: when the service removed the conversation for the user, or
// says the user no longer has access, it is dropped locally with its messages. Both answer the
// repository's result.
class ConversationRemovalUseCase : public ConversationRepositoryUseCase
{
public:
    ConversationRemovalUseCase(ConversationRepositoryPtr conversations,
                               std::shared_ptr<RemoveConversation> removeConversation);

protected:
    QCoro::Task<VoidResult> dropWhenGone(VoidResult outcome, QString conversationId);

private:
    std::shared_ptr<RemoveConversation> m_removeConversation;
};

class LeaveConversation final : public ConversationRemovalUseCase
{
public:
    using ConversationRemovalUseCase::ConversationRemovalUseCase;
    QCoro::Task<VoidResult> call(QString workspaceId, QString conversationId);
};

class DeleteConversation final : public ConversationRemovalUseCase
{
public:
    using ConversationRemovalUseCase::ConversationRemovalUseCase;
    QCoro::Task<VoidResult> call(QString workspaceId, QString conversationId);
};

// Makes new members of a conversation listeners (guests), or members again when they are.
class ToggleListenOnlyConversationUsecase final : public ConversationRepositoryUseCase
{
public:
    using ConversationRepositoryUseCase::ConversationRepositoryUseCase;
    QCoro::Task<void> call(QString conversationId);
};

} // namespace ondrel
