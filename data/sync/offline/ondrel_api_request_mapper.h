#pragma once

#include "data/sync/offline/ondrel_api_request.h"
#include "domain/core/result.h"

#include <nlohmann/json_fwd.hpp>

namespace ondrel {

// The stored form of a queued request in the store "api_request_queue": "id", "method" (one of
// the five method texts), "path", "headers" (texts by name), "body" (any JSON or null), and the
// owner "userId" (text or null) and "queuedAt" (integer).
class OndrelApiRequestMapper
{
public:
    static nlohmann::ordered_json toSembast(const OndrelApiRequest& request);
    // Fails for another method text, a header value that is not text, or a missing id or path.
    static Result<OndrelApiRequest> fromSembast(const nlohmann::ordered_json& value);
};

} // namespace ondrel
