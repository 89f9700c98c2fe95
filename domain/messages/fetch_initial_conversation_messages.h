#pragma once

#include "domain/core/result.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace ondrel {

// Refreshes a conversation's newest messages from the service.
class FetchInitialConversationMessages
{
public:
    static constexpr int kDefaultLimit = 200;

    virtual ~FetchInitialConversationMessages() = default;

    virtual QCoro::Task<VoidResult> call(QString conversationId, int limit) = 0;
};

} // namespace ondrel
