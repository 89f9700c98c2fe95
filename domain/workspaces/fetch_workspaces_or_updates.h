#pragma once

#include <qcoro/qcorotask.h>

namespace ondrel {

// The call's context and a managed request's outcome belong to the HTTP stack above this
// layer; only implementations and callers need their definitions.
struct CallContext;
struct NetworkOutcome;

// The use case as the dispatcher calls it.
class FetchWorkspacesOrUpdates
{
public:
    virtual ~FetchWorkspacesOrUpdates() = default;

    // Refreshes the workspaces (incrementally when a cursor exists).
    virtual QCoro::Task<NetworkOutcome> call(CallContext context) = 0;
};

} // namespace ondrel
