#pragma once

#include "api_client/frame/request_options.h"

#include <expected>
#include <qcoro/qcorotask.h>

namespace ondrel::api_client {

// The HTTP client instance the first client sends through (base URL, time-outs and interceptor
// chain are its business). The REST core adapts its HTTP client to this.
class HttpTransport
{
public:
    virtual ~HttpTransport() = default;
    virtual QCoro::Task<std::expected<RawResponse, RequestFailure>>
    send(RequestOptions options) = 0;
};

} // namespace ondrel::api_client
