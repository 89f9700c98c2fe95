#pragma once

#include "domain/core/call_context.h"
#include "domain/core/result.h"

#include <qcoro/qcorotask.h>

namespace ondrel {

// The use case as the dispatcher calls it.
class RefreshInboxNotifications
{
public:
    virtual ~RefreshInboxNotifications() = default;

    // Loads the newest inbox notifications into the local store; answers how many.
    virtual QCoro::Task<Result<int>> call(CallContext context) = 0;
};

} // namespace ondrel
