#include "api/auth/trace_error.h"

#include "domain/core/json_utils.h"

#include <nlohmann/json.hpp>

namespace ondrel {

Result<TraceId> TraceId::fromJson(const nlohmann::ordered_json& json)
{
    json::JsonReader reader(json, QStringLiteral("TraceId"));
    TraceId id;
    id.traceId = reader.string("traceId");
    id.spanId = reader.string("spanId");
    if (reader.ok()) {
        const json::Json* flags = reader.find("traceFlags");
        if (flags && !flags->is_number_integer()) {
            reader.fail(QStringLiteral("key \"traceFlags\" is not an integer"));
        }
    }
    id.traceFlags = reader.integer("traceFlags");
    return reader.finish(std::move(id));
}

Result<TraceError> TraceError::fromJson(const nlohmann::ordered_json& json)
{
    json::JsonReader reader(json, QStringLiteral("TraceError"));
    TraceError error;
    error.success = reader.optBoolean("success").value_or(false);
    error.traceId = reader.optRecord<TraceId>("traceId", &TraceId::fromJson);
    error.errmsg = reader.optString("errmsg").value_or(QStringLiteral("Unknown"));
    error.forceLogout = reader.optBoolean("force_logout").value_or(false);
    error.authRequirement =
        reader.optRecord<AuthRequirement>("auth_requirement", &AuthRequirement::fromJson);
    return reader.finish(std::move(error));
}

} // namespace ondrel
