#pragma once

#include "api/http/http_body.h"
#include "domain/core/network_outcome.h"
#include "domain/core/ondrel_error.h"
#include "domain/core/result.h"

#include <QString>
#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

struct HttpFailure;
struct HttpResponse;

// The shared mapping of failed service calls: from an HTTP status or a failure to an `OndrelError`,
// the classification of failures for retrying and reporting, and the mapping of a finished call
// to the managed-request queue's outcome. Every routine is a pure function and never fails.
//
// A "failure" is an error cause: an HTTP failure (`HttpFailureCause`), the breaker's refusal, a
// socket or client transport failure, a time-out, or an error value carried as a cause.

struct StatusErrorDetails
{
    std::optional<QString> message = {};
    std::optional<std::chrono::milliseconds> retryAfter = {};
    CausePtr error = {};
};

// 403: forbidden with its default text, no wait; 404: notFound likewise; anything else (absent
// included, code 0): apiError with the status as code, "Api error." and the wait. The given error
// is the cause in every row.
OndrelError ondrelErrorFromStatusCode(std::optional<int> status, StatusErrorDetails details = {});

// A request failure with an answer maps by its status (with the answer's "retry-after" and, when
// asked, the server's own "message"); anything else is apiError, code 0, "Api error.".
OndrelError ondrelErrorFromException(const CausePtr& error, bool includeResponseMessage = false);
OndrelError ondrelErrorFromException(const HttpFailure& failure,
                                     bool includeResponseMessage = false);

// Whole seconds above zero, spaces around allowed; anything else (0, negative, a fraction, a
// date) is absent.
std::optional<std::chrono::seconds> parseRetryAfterSeconds(const std::optional<QString>& text);
// The first "retry-after" value of the answer, when there is an answer and a header.
std::optional<QString> retryAfterHeaderOf(const HttpResponse* response);
// The "message" of a JSON object body: a non-empty text, or the texts of a non-empty list joined
// by "; ".
std::optional<QString> serverMessageOf(const HttpBody& body);

// No internet (an error value of type noInternet), the breaker's refusal (also as the cancel
// failure that wraps it), a socket or client transport failure, a connection time-out or error.
bool isConnectivityFailure(const ErrorCause* failure);
bool isConnectivityFailure(const OndrelError& failure);
// Connectivity, a time-out, an error value with a retryable code (its own code only), a send or
// receive time-out, an answer with a retryable status.
bool isRetryableNetworkFailure(const ErrorCause* failure);
bool isRetryableNetworkFailure(const OndrelError& failure);
// An answer with a 4xx status other than 429.
bool isTerminalClientFailure(const ErrorCause* failure);
// A raw transport failure, a connectivity failure, any cancelled request, or an error value whose
// causes (at any depth) are one.
bool isTransportFailure(const ErrorCause* failure);
bool isTransportFailure(const OndrelError& failure);

// The queue's outcome of a failed call: noInternet and connectivity causes wait for the network,
// retryable codes and causes are retried (with the error's wait), client errors are terminal,
// anything else is unknown.
NetworkOutcome toNetworkOutcome(const OndrelError& error);
NetworkOutcome toNetworkOutcome(const std::optional<OndrelError>& error);
template <class T> NetworkOutcome toNetworkOutcome(const Result<T>& result)
{
    return result ? NetworkOutcome::success() : toNetworkOutcome(result.error());
}
template <class T> QCoro::Task<NetworkOutcome> toNetworkOutcome(QCoro::Task<Result<T>> call)
{
    const Result<T> result = co_await std::move(call);
    co_return toNetworkOutcome(result);
}
QCoro::Task<NetworkOutcome> toNetworkOutcome(QCoro::Task<std::optional<OndrelError>> call);

// A body (JSON, or text holding JSON) that is an object whose "force_logout" is the boolean true.
bool bodyRequestsForceLogout(const HttpBody& body);
// The error's cause is a request failure whose answer body asks for a forced logout.
bool ondrelErrorRequestsForceLogout(const OndrelError& error);
// The error's cause is a request failure whose request was marked "session_ended".
bool isSessionEndedError(const OndrelError& error);

} // namespace ondrel
