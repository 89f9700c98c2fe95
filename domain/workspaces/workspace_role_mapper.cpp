#include "domain/workspaces/workspace_role_mapper.h"

#include <nlohmann/json.hpp>

namespace ondrel {

json::Json WorkspaceRoleMapper::toSembast(const WorkspaceRole& role)
{
    json::Json map = json::object();
    json::put(map, "workspaceId", role.workspaceId);
    json::put(map, "role", role.role);
    json::put(map, "joinedAt",
              role.joinedAt ? std::optional<QString>(role.joinedAt->toIso8601String())
                            : std::nullopt);
    json::put(map, "sortOrder", role.sortOrder);
    return map;
}

Result<WorkspaceRole> WorkspaceRoleMapper::fromSembast(const json::Json& map)
{
    json::JsonReader r(map, QStringLiteral("WorkspaceRole"));
    WorkspaceRole role{
        .workspaceId = r.optString("workspaceId"),
        .role = r.optString("role"),
        .joinedAt = std::nullopt,
        .sortOrder = r.optNumber("sortOrder"),
    };
    // Written as text by this mapper; anything else (an older writer's value) is no time.
    if (const json::Json* joined = r.find("joinedAt"); joined && joined->is_string()) {
        role.joinedAt = DateTime::tryParse(json::toQString(*joined));
    }
    return r.finish(std::move(role));
}

} // namespace ondrel
