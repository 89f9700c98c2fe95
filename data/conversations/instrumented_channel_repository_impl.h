#pragma once

#include "domain/conversations/conversation_repository.h"
#include "domain/core/ondrel_repository.h"

#include <memory>

namespace ondrel {

class ChannelRepositoryImpl;
class InstrumentationRegistry;

// The conversation repository as the rest of the application receives it: every call goes
// unchanged to the one `ChannelRepositoryImpl` through the instrumentation registry. It is also
// the repository the sign-out walk clears.
class InstrumentedChannelRepositoryImpl final : public ConversationRepository,
                                                public OndrelRepository
{
public:
    InstrumentedChannelRepositoryImpl(std::shared_ptr<ChannelRepositoryImpl> inner,
                                      InstrumentationRegistry& registry);

    QCoro::Task<VoidResult> handleChannelUpdates(QList<ChannelUpdate> channelUpdates) override;
    QCoro::Task<VoidResult> handleUpdates(QList<Update> updates, QString userId) override;
    QCoro::Task<Result<QStringList>> applyChannelMemberships(QList<ChannelMembership> memberships,
                                                             QString userId) override;
    QCoro::Task<Result<Channel>> getConversation(QString conversationId, bool fromServer) override;
    QCoro::Task<VoidResult> remove(QString conversationId) override;
    QCoro::Task<VoidResult> removeConversationsByWorkspaceIds(QStringList workspaceIds) override;
    QCoro::Task<std::optional<DateTime>> getLastConversationRefresh() override;
    QCoro::Task<VoidResult> refreshConversations(CallContext context) override;
    void setMyMemberId(QString userId) override;
    Stream<int> watchAllConversationsCount() override;
    QCoro::Task<void> markSyncCompleted() override;
    QCoro::Task<void> clear() override;

    // The repository behind the wrapper, for the operations the application's interface does
    // not carry yet.
    const std::shared_ptr<ChannelRepositoryImpl>& inner() const { return m_inner; }

private:
    std::shared_ptr<ChannelRepositoryImpl> m_inner;
    InstrumentationRegistry& m_registry;
};

} // namespace ondrel
