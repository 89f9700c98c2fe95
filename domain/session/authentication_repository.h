#pragma once

#include <qcoro/qcorotask.h>

namespace ondrel {

// The call's context and a managed request's outcome belong to the HTTP stack above this
// layer; only implementations and callers need their definitions.
struct CallContext;
struct NetworkOutcome;

// What the dispatcher needs of the sign-in layer.
class AuthenticationRepository
{
public:
    virtual ~AuthenticationRepository() = default;

    // Fetches the signed-in user and stores the profile; terminal without a stored token.
    virtual QCoro::Task<NetworkOutcome> getUserDataOutcome(CallContext context) = 0;
};

} // namespace ondrel
