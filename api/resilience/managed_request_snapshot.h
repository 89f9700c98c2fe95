#pragma once

#include "api/resilience/request_type.h"
#include "domain/core/network_outcome.h"

#include <QString>
#include <chrono>
#include <optional>

namespace ondrel {

enum class ManagedRequestStatus { queued, inFlight, backingOff, parked };

QString toString(ManagedRequestStatus status);

// The state of one live request of the managed-request queue, for the screens that show them.
struct ManagedRequestSnapshot
{
    RequestType type = RequestType::cacheAudioPrefetch;
    QString key = {};
    ManagedRequestStatus status = ManagedRequestStatus::queued;
    int attempt = 0;
    int maxAttempts = 4;
    std::optional<NetworkOutcomeKind> lastOutcome = {};
    // How long the request has been live when the snapshot was taken.
    std::chrono::microseconds age{0};

    bool operator==(const ManagedRequestSnapshot&) const = default;
};

} // namespace ondrel
