#include "api/http/raw_transport_failure.h"

#include "api/http/http_client_exception.h"
#include "api/http/http_failure.h"
#include "api/http/socket_failure.h"

namespace ondrel {

bool isRawTransportFailure(const HttpFailure& failure)
{
    switch (failure.kind) {
    case HttpFailureKind::connectionTimeout:
    case HttpFailureKind::sendTimeout:
    case HttpFailureKind::receiveTimeout:
    case HttpFailureKind::connectionError:
        return true;
    case HttpFailureKind::unknown:
        return failure.error && !dynamic_cast<const HttpFailureCause*>(failure.error.get()) &&
               isRawTransportFailure(failure.error.get());
    default:
        return false;
    }
}

bool isRawTransportFailure(const ErrorCause* error)
{
    if (!error) {
        return false;
    }
    if (dynamic_cast<const SocketFailure*>(error) ||
        dynamic_cast<const HttpClientException*>(error)) {
        return true;
    }
    if (const auto* http = dynamic_cast<const HttpFailureCause*>(error)) {
        return isRawTransportFailure(http->failure());
    }
    return false;
}

} // namespace ondrel
