#pragma once

#include "api/call_context.h"
#include "api/network_outcome.h"

#include <qcoro/qcorotask.h>

namespace ondrel::sync {

// What the dispatcher needs of the sign-in layer.
class AuthenticationRepository
{
public:
    virtual ~AuthenticationRepository() = default;

    // Fetches the signed-in user and stores the profile; terminal without a stored token.
    virtual QCoro::Task<NetworkOutcome> getUserDataOutcome(CallContext context) = 0;
};

} // namespace ondrel::sync
