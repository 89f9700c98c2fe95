#pragma once

#include "domain/core/cancel_token.h"

#include <QString>
#include <optional>

namespace ondrel {

// What a caller binds to one call and everything that call sends: the agent whose bearer the
// requests carry, the mark of the managed-request queue, and the caller's cancellation. It travels
// as a value with each request, so two calls that interleave on the event loop never see each
// other's binding (an agent's bearer must never leak onto a user request, nor the reverse).
struct CallContext
{
    // The token of the agent on whose behalf the call runs; absent for the user's own calls.
    std::optional<QString> agentToken;
    // The call runs as a task of the managed-request queue, which retries by its own rules.
    bool managedRequest = false;
    // Cancelling it fails the call's request in flight with the cancel kind.
    std::optional<CancelToken> cancelToken;

    static CallContext forAgent(QString token)
    {
        CallContext context;
        context.agentToken = std::move(token);
        return context;
    }
    static CallContext managed()
    {
        CallContext context;
        context.managedRequest = true;
        return context;
    }
    CallContext withCancelToken(CancelToken token) const
    {
        CallContext copy = *this;
        copy.cancelToken = std::move(token);
        return copy;
    }
};

} // namespace ondrel
