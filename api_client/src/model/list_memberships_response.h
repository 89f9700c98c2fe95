#pragma once

#include "api_client/src/model/channel_membership_model.h"
#include "api_client/src/model/list_memberships_pagination.h"
#include "api_client/src/model/workspace_membership_model.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One page of workspace and conversation memberships of the membership sync.
#define ONDREL_WIRE_FIELDS_ListMembershipsResponse(F)                                              \
    F(wire::Number, totalResults, "total_results", required)                                       \
    F(wire::Number, workspaceResults, "workspace_results", required)                               \
    F(wire::Number, channelResults, "channel_results", required)                                   \
    F(ListMembershipsPagination, pagination, "pagination", required)                               \
    F(wire::List<WorkspaceMembershipModel>, workspaceMemberships, "workspace_memberships", always) \
    F(wire::List<ChannelMembershipModel>, channelMemberships, "channel_memberships", always)
ONDREL_WIRE_RECORD(ListMembershipsResponse)

} // namespace ondrel::api_client
