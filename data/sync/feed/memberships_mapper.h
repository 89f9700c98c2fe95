#pragma once

#include "data/sync/feed/memberships_result.h"
#include "domain/core/result.h"

#include <nlohmann/json_fwd.hpp>

namespace ondrel {

// Turns a page of "/memberships" into the feed's membership records, in answer order. Roles go
// through `collaboratorRoleFromString` (an unknown role is a guest); the four known statuses map
// to theirs and every other text to `unknown`, never to active.
class MembershipsMapper
{
public:
    static Result<MembershipsResult> fromApiResponse(const nlohmann::ordered_json& body);
};

} // namespace ondrel
