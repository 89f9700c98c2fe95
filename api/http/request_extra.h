#pragma once

#include <QString>
#include <QVariant>
#include <QVariantHash>
#include <chrono>
#include <optional>

namespace ondrel {

// Named values that travel with one request through every hook and every re-send of it, and are
// never sent to the service. The keys the HTTP stack itself reads and writes are typed members;
// `values` carries the rest (the generated client's own keys).
struct RequestExtra
{
    // "managed_request": the request runs inside the managed-request queue.
    bool managedRequest = false;
    // "retry_count": automatic retries done so far.
    std::optional<int> retryCount;
    // "http_failure_handled": the HTTP stack logged this failure itself.
    bool httpFailureHandled = false;
    // "receive_timeout_override": the receive time-out this request uses instead of the client's.
    std::optional<std::chrono::milliseconds> receiveTimeoutOverride;
    // "ond_retried_after_keycloak_refresh": replayed once after a refresh; never replayed again.
    bool retriedAfterKeycloakRefresh = false;
    // "session_ended": this 401 ended the sign-in session.
    bool sessionEnded = false;
    // "nl_start_ms": when the network log saw the request leave, epoch milliseconds.
    std::optional<qint64> networkLogStartMs;

    QVariantHash values;
};

} // namespace ondrel
