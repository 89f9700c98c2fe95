#pragma once

#include "domain/conversations/conversation_enums.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace ondrel {

// The part of the conversation repository that loads conversations into its memory cache ahead of
// need (the favourites, then the `limit` standard conversations nearest the top); it does the work
// once per process and reports no failure.
class ConversationWarming
{
public:
    virtual ~ConversationWarming() = default;

    virtual QCoro::Task<void> warmConversations(bool includeFavorites, int limit,
                                                ConversationKind kind) = 0;
};

// Started without waiting by the main screen and the home tab as they open.
class WarmConversationsUseCase
{
public:
    explicit WarmConversationsUseCase(std::shared_ptr<ConversationWarming> repository);

    // Always favourites, 20 conversations, the standard kind.
    QCoro::Task<void> call();

private:
    std::shared_ptr<ConversationWarming> m_repository;
};

} // namespace ondrel
