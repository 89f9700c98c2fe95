#pragma once

#include "domain/core/call_context.h"
#include "domain/core/network_outcome.h"

#include <qcoro/qcorotask.h>

namespace ondrel {

// The use case as the dispatcher calls it.
class FetchWorkspacesOrUpdates
{
public:
    virtual ~FetchWorkspacesOrUpdates() = default;

    // Refreshes the workspaces (incrementally when a cursor exists).
    virtual QCoro::Task<NetworkOutcome> call(CallContext context) = 0;
};

} // namespace ondrel
