#pragma once

#include "domain/core/call_context.h"
#include "domain/core/network_outcome.h"
#include "domain/core/result.h"
#include "domain/core/shared_enums.h"
#include "domain/core/update.h"
#include "domain/messages/message.h"

#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// What the sync, the dispatcher and the start-up priming need of the message repository.
class MessageRepository
{
public:
    virtual ~MessageRepository() = default;

    // Removes the stored messages a deletion or a removal of the user names; others change
    // nothing.
    virtual QCoro::Task<VoidResult> handleUpdate(Update update, QString userId) = 0;
    virtual QCoro::Task<VoidResult> removeMessagesByConversation(QString conversationId) = 0;
    virtual QCoro::Task<VoidResult> removeMessagesByWorkspaceIds(QStringList workspaceIds) = 0;
    virtual QCoro::Task<NetworkOutcome> refreshRecentMessages(CallContext context) = 0;
    virtual QCoro::Task<VoidResult> ensureNotifiedFromServer(Direction direction,
                                                             CallContext context) = 0;
    // The stored message, else the one fetched from the service, else none.
    virtual QCoro::Task<std::optional<Message>> getOrLoadMessage(QString messageId) = 0;
};

} // namespace ondrel
