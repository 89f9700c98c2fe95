#pragma once

#include "api/call_context.h"
#include "api/network_outcome.h"

#include <qcoro/qcorotask.h>

namespace ondrel::sync {

// The use case as the dispatcher calls it.
class FetchWorkspacesOrUpdates
{
public:
    virtual ~FetchWorkspacesOrUpdates() = default;

    // Refreshes the workspaces (incrementally when a cursor exists).
    virtual QCoro::Task<NetworkOutcome> call(CallContext context) = 0;
};

} // namespace ondrel::sync
