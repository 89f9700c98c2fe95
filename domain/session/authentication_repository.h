#pragma once

#include "domain/core/call_context.h"
#include "domain/core/network_outcome.h"

#include <qcoro/qcorotask.h>

namespace ondrel {

// What the dispatcher needs of the sign-in layer.
class AuthenticationRepository
{
public:
    virtual ~AuthenticationRepository() = default;

    // Fetches the signed-in user and stores the profile; terminal without a stored token.
    virtual QCoro::Task<NetworkOutcome> getUserDataOutcome(CallContext context) = 0;
};

} // namespace ondrel
