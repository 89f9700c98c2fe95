#pragma once

#include "domain/core/json_utils.h"
#include "domain/workspaces/workspace_records.h"

namespace ondrel {

// The stored map of a `WorkspaceRole`, the form contact records and workspace records both keep:
// "workspaceId" and "role" (texts), "joinedAt" (ISO 8601 text or null) and "sortOrder" (number
// or null), in this order. Pure conversions.
class WorkspaceRoleMapper
{
public:
    static json::Json toSembast(const WorkspaceRole& role);
    // A "joinedAt" text that does not parse reads as none; a map that is not an object, or a
    // text field of another kind, fails.
    static Result<WorkspaceRole> fromSembast(const json::Json& map);
};

} // namespace ondrel
