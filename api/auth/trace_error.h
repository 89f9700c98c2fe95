#pragma once

#include "api/auth/auth_requirement.h"
#include "domain/core/result.h"

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace ondrel {

// The trace identifiers of the service's error body; all three are required when present.
struct TraceId
{
    QString traceId;
    QString spanId;
    qint64 traceFlags = 0;

    static Result<TraceId> fromJson(const nlohmann::ordered_json& json);
    bool operator==(const TraceId&) const = default;
};

// The service's error body of a 403 answer. A forced logout looks only at `forceLogout` and
// `authRequirement`.
struct TraceError
{
    bool success = false;
    std::optional<TraceId> traceId;
    QString errmsg = QStringLiteral("Unknown");
    bool forceLogout = false;
    std::optional<AuthRequirement> authRequirement;

    // Each key is type-checked: "true" as text where a boolean belongs makes the body unreadable.
    static Result<TraceError> fromJson(const nlohmann::ordered_json& json);
    bool operator==(const TraceError&) const = default;
};

} // namespace ondrel
