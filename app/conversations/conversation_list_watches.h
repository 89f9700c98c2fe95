#pragma once

#include "app/conversations/conversation_use_cases.h"

#include <memory>

namespace ondrel {

class GetMyProfile;

// The signed-in user's conversations, each list sorted: when both have a sort order the later
// comes first, otherwise the later update. Without a profile: one empty list.
class WatchAllConversations final : public ConversationRepositoryUseCase
{
public:
    WatchAllConversations(ConversationRepositoryPtr conversations,
                          std::shared_ptr<const GetMyProfile> getMyProfile);
    Stream<Result<QList<Channel>>> call();

    // Sorts by the rule above. The rule is no strict order (when only one of two has a sort
    // order the updates decide), so the sort is one that stays inside the list whatever the
    // comparisons answer.
    static QList<Channel> sorted(QList<Channel> channels);

private:
    std::shared_ptr<const GetMyProfile> m_getMyProfile;
};

// A workspace's conversations, each list sorted: those with a sort order first, the later sort
// order first; the later update between equals and between those without.
class WatchWorkspaceConversations final : public ConversationRepositoryUseCase
{
public:
    using ConversationRepositoryUseCase::ConversationRepositoryUseCase;
    Stream<Result<QList<Channel>>> call(QString workspaceId);

    static QList<Channel> sorted(QList<Channel> channels);
};

// Whether the user is among the conversation's collaborators (false without the conversation),
// repeats dropped.
class WatchConversationMembership final : public ConversationRepositoryUseCase
{
public:
    using ConversationRepositoryUseCase::ConversationRepositoryUseCase;
    Stream<bool> call(QString conversationId, QString userId);
};

} // namespace ondrel
