#include "domain/conversations/warm_conversations_use_case.h"

namespace ondrel {

WarmConversationsUseCase::WarmConversationsUseCase(std::shared_ptr<ConversationWarming> repository)
    : m_repository(std::move(repository))
{}

QCoro::Task<void> WarmConversationsUseCase::call()
{
    std::shared_ptr<ConversationWarming> repository = m_repository;
    co_await repository->warmConversations(true, 20, ConversationKind::standard);
}

} // namespace ondrel
