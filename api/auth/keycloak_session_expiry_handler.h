#pragma once

#include <qcoro/qcorotask.h>

namespace ondrel {

// Ends an OpenID Connect session that cannot be recovered: forgets it, removes the tokens and
// asks the user to sign in again. Sign-in implements it; concurrent callers share one run.
class KeycloakSessionExpiryHandler
{
public:
    virtual ~KeycloakSessionExpiryHandler() = default;
    virtual QCoro::Task<void> handleExpiredSession() = 0;
};

} // namespace ondrel
