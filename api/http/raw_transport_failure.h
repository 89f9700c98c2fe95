#pragma once

#include "domain/core/ondrel_error.h"

namespace ondrel {

struct HttpFailure;

// The failures the circuit breaker counts: the connection to the service failed or broke off.
// True for a socket failure, the second client's transport exception, the HTTP client's
// connection, send and receive time-outs and connection errors, and an HTTP failure of unknown
// kind whose underlying error (not itself an HTTP failure) is one of these. False for everything
// else: a bad certificate, an answer with a status, a cancel (the breaker's own refusal
// included), the application's own time-outs.
bool isRawTransportFailure(const ErrorCause* error);
bool isRawTransportFailure(const HttpFailure& failure);

} // namespace ondrel
