#pragma once

#include "domain/core/ondrel_repository.h"
#include "domain/core/result.h"
#include "domain/messages/unsent_message.h"

#include <qcoro/qcorotask.h>

namespace ondrel {

// The composer's drafts. `clear` (the sign-out walk) deletes every draft.
class UnsentMessageRepository : public OndrelRepository
{
public:
    virtual QCoro::Task<VoidResult> upsert(UnsentMessage message) = 0;
    virtual QCoro::Task<Result<std::optional<UnsentMessage>>> getUnsentMessage(QString id) = 0;
    // An empty id does nothing.
    virtual QCoro::Task<VoidResult> remove(QString id) = 0;
};

} // namespace ondrel
