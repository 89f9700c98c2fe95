#include "data/sync/feed/memberships_mapper.h"

#include "domain/core/json_utils.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

OndrelError notAnObject(const char* what)
{
    return OndrelError{.message = QStringLiteral("%1 is not an object").arg(QLatin1String(what)),
                       .type = OndrelErrorType::known};
}

Result<WorkspaceMembership> toWorkspaceMembership(const json::Json& value)
{
    if (!value.is_object()) {
        return failure(notAnObject("A workspace membership"));
    }
    json::JsonReader r(value, QStringLiteral("WorkspaceMembershipModel"));
    WorkspaceMembership membership{
        .id = r.string("id"),
        .userId = r.string("user_id"),
        .workspaceId = r.string("workspace_id"),
        .role = collaboratorRoleFromString(r.string("role")),
        .status = ChannelMembership::statusFromFeed(r.string("status")),
        .lastUpdatedAt = r.dateTime("last_updated_at"),
    };
    return r.finish(std::move(membership));
}

Result<ChannelMembership> toChannelMembership(const json::Json& value)
{
    if (!value.is_object()) {
        return failure(notAnObject("A channel membership"));
    }
    json::JsonReader r(value, QStringLiteral("ChannelMembershipModel"));
    ChannelMembership membership{
        .id = r.string("id"),
        .userId = r.string("user_id"),
        .channelId = r.string("channel_id"),
        .role = collaboratorRoleFromString(r.string("role")),
        .status = ChannelMembership::statusFromFeed(r.string("status")),
        .lastUpdatedAt = r.dateTime("last_updated_at"),
    };
    return r.finish(std::move(membership));
}

} // namespace

Result<MembershipsResult> MembershipsMapper::fromApiResponse(const nlohmann::ordered_json& body)
{
    if (!body.is_object()) {
        return failure(notAnObject("The memberships page"));
    }
    json::JsonReader r(body, QStringLiteral("ListMembershipsResponse"));
    MembershipsResult result;
    result.workspaceMemberships =
        r.recordList<WorkspaceMembership>("workspace_memberships", toWorkspaceMembership);
    result.channelMemberships =
        r.recordList<ChannelMembership>("channel_memberships", toChannelMembership);
    return r.finish(std::move(result));
}

} // namespace ondrel
