#pragma once

#include "domain/conversations/channel.h"
#include "domain/conversations/channel_update.h"
#include "domain/core/call_context.h"
#include "domain/core/result.h"
#include "domain/core/update.h"
#include "domain/users/channel_membership.h"
#include "platform/async/stream.h"

#include <QList>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// What the sync, the start-up priming and the membership sync need of the conversation
// repository. Store failures come back as error values; the sync ends its run on them.
class ConversationRepository
{
public:
    virtual ~ConversationRepository() = default;

    // Rewrites the counters of the stored conversations the entries name (the last entry of a
    // conversation wins); others are ignored.
    virtual QCoro::Task<VoidResult> handleChannelUpdates(QList<ChannelUpdate> channelUpdates) = 0;
    // Re-fetches every conversation the entries name, once each; applies the others.
    virtual QCoro::Task<VoidResult> handleUpdates(QList<Update> updates, QString userId) = 0;
    // Merges member lists; answers the ids of conversations the user joined, to be fetched.
    virtual QCoro::Task<Result<QStringList>>
    applyChannelMemberships(QList<ChannelMembership> memberships, QString userId) = 0;
    // The stored conversation, or (when not stored, or `fromServer`) the service's copy, stored
    // before it is answered; a 403 or 404 removes it locally.
    virtual QCoro::Task<Result<Channel>> getConversation(QString conversationId,
                                                         bool fromServer) = 0;
    virtual QCoro::Task<VoidResult> remove(QString conversationId) = 0;
    virtual QCoro::Task<VoidResult> removeConversationsByWorkspaceIds(QStringList workspaceIds) = 0;
    // The time of the last full conversation load, when there was one.
    virtual QCoro::Task<std::optional<DateTime>> getLastConversationRefresh() = 0;
    // Loads the user's conversations from the service into the store.
    virtual QCoro::Task<VoidResult> refreshConversations(CallContext context) = 0;
    virtual void setMyMemberId(QString userId) = 0;
    // The number of stored conversations, repeats dropped.
    virtual Stream<int> watchAllConversationsCount() = 0;
    // The store's hook at the end of a sync run.
    virtual QCoro::Task<void> markSyncCompleted() = 0;
};

} // namespace ondrel
