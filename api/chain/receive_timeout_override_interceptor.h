#pragma once

#include "api/http/http_interceptor.h"

namespace ondrel {

// Second member of the first client's chain: a request that names its own receive time-out in
// its extra (the streaming calls) gets it in place of the client's.
class ReceiveTimeoutOverrideInterceptor final : public HttpInterceptor
{
public:
    QCoro::Task<RequestStep> onRequest(HttpRequest request) override
    {
        if (request->extra.receiveTimeoutOverride) {
            request->receiveTimeout = *request->extra.receiveTimeoutOverride;
        }
        co_return RequestStep::next();
    }
};

} // namespace ondrel
