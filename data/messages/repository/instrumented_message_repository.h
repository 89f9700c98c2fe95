#pragma once

#include "domain/core/ondrel_repository.h"
#include "domain/messages/message_repository.h"

#include <memory>

namespace ondrel {

class InstrumentationRegistry;
class MessageRepositoryImpl;

// The message repository as the rest of the application receives it (the updates sync, the
// dispatcher, start-up and the sign-out walk under the name "MessageRepository"): every call goes
// unchanged to the one `MessageRepositoryImpl` (the locator's "messageRepositoryImpl") through
// the instrumentation registry.
class InstrumentedMessageRepository final : public MessageRepository, public OndrelRepository
{
public:
    InstrumentedMessageRepository(std::shared_ptr<MessageRepositoryImpl> inner,
                                  InstrumentationRegistry& registry);

    QCoro::Task<VoidResult> handleUpdate(Update update, QString userId) override;
    QCoro::Task<VoidResult> removeMessagesByConversation(QString conversationId) override;
    QCoro::Task<VoidResult> removeMessagesByWorkspaceIds(QStringList workspaceIds) override;
    QCoro::Task<NetworkOutcome> refreshRecentMessages(CallContext context) override;
    QCoro::Task<VoidResult> ensureNotifiedFromServer(Direction direction,
                                                     CallContext context) override;
    QCoro::Task<std::optional<Message>> getOrLoadMessage(QString messageId) override;
    QCoro::Task<void> clear() override;

    // The repository behind the wrapper, for the operations the application's interface does
    // not carry yet.
    const std::shared_ptr<MessageRepositoryImpl>& inner() const { return m_inner; }

private:
    std::shared_ptr<MessageRepositoryImpl> m_inner;
    InstrumentationRegistry& m_registry;
};

} // namespace ondrel
