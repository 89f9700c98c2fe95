#pragma once

#include "domain/core/ondrel_error.h"

#include <QString>
#include <chrono>
#include <optional>

namespace ondrel {

// What one run of a managed request came to, as far as retrying goes.
enum class NetworkOutcomeKind {
    success,
    // A failure known to pass (a server error, a rate limit, a time-out): retried without limit.
    knownRetryable,
    // A failure of unknown nature: retried a few times, then given up.
    unknownRetryable,
    // The network or the service is unreachable: waits for the network, retried without limit.
    connectivity,
    // Retrying cannot help (a client error): dropped.
    terminal,
};

QString toString(NetworkOutcomeKind kind);

// The outcome of one run of a managed request: its kind, the failure (an error value or the
// failure the task ended with) and the server's requested wait.
struct NetworkOutcome
{
    NetworkOutcomeKind kind = NetworkOutcomeKind::success;
    CausePtr error = {};
    std::optional<std::chrono::milliseconds> retryAfter = {};

    static const NetworkOutcome& success();
    // The error value itself (not its cause) travels as the outcome's error.
    static NetworkOutcome of(NetworkOutcomeKind kind, const OndrelError& error,
                             std::optional<std::chrono::milliseconds> retryAfter = std::nullopt);

    bool isSuccess() const { return kind == NetworkOutcomeKind::success; }
    // The error value, when the outcome's error is one.
    const OndrelError* ondrelError() const { return error ? error->asOndrelError() : nullptr; }

    // "NetworkOutcome(<kind>[, <error>][, retryAfter: <h:mm:ss.micros>])".
    QString toString() const;
};

} // namespace ondrel
