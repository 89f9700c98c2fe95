#include "data/messages/repository/instrumented_message_repository.h"

#include "data/messages/repository/message_repository_impl.h"
#include "instrumented/instrumentation_registry.h"

namespace ondrel {

namespace {

QString method(const char* name)
{
    return QStringLiteral("MessageRepository.") + QString::fromLatin1(name);
}

} // namespace

InstrumentedMessageRepository::InstrumentedMessageRepository(
    std::shared_ptr<MessageRepositoryImpl> inner, InstrumentationRegistry& registry)
    : m_inner(std::move(inner)), m_registry(registry)
{}

QCoro::Task<VoidResult> InstrumentedMessageRepository::handleUpdate(Update update, QString userId)
{
    return m_registry.instrument(method("handleUpdate"),
                                 m_inner->handleUpdate(std::move(update), std::move(userId)));
}

QCoro::Task<VoidResult>
InstrumentedMessageRepository::removeMessagesByConversation(QString conversationId)
{
    return m_registry.instrument(method("removeMessagesByConversation"),
                                 m_inner->removeMessagesByConversation(std::move(conversationId)));
}

QCoro::Task<VoidResult>
InstrumentedMessageRepository::removeMessagesByWorkspaceIds(QStringList workspaceIds)
{
    return m_registry.instrument(method("removeMessagesByWorkspaceIds"),
                                 m_inner->removeMessagesByWorkspaceIds(std::move(workspaceIds)));
}

QCoro::Task<NetworkOutcome>
InstrumentedMessageRepository::refreshRecentMessages(CallContext context)
{
    return m_registry.instrument(method("refreshRecentMessages"),
                                 m_inner->refreshRecentMessages(std::move(context)));
}

QCoro::Task<VoidResult> InstrumentedMessageRepository::ensureNotifiedFromServer(Direction direction,
                                                                                CallContext context)
{
    return m_registry.instrument(method("ensureNotifiedFromServer"),
                                 m_inner->ensureNotifiedFromServer(direction, std::move(context)));
}

QCoro::Task<std::optional<Message>>
InstrumentedMessageRepository::getOrLoadMessage(QString messageId)
{
    return m_registry.instrument(method("getOrLoadMessage"),
                                 m_inner->getOrLoadMessage(std::move(messageId)));
}

QCoro::Task<void> InstrumentedMessageRepository::clear()
{
    return m_registry.instrument(method("clear"), m_inner->clear());
}

} // namespace ondrel
