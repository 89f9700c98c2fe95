#pragma once

#include "domain/core/enum_table.h"
#include "domain/users/channel_membership.h"
#include "domain/users/workspace_membership.h"

#include <QList>

namespace ondrel {

// Which membership list "/memberships" answers.
enum class MembershipType { workspace, channel };

inline constexpr EnumTable<MembershipType, 2> kMembershipTypeWireTexts{{
    {MembershipType::workspace, "workspace"},
    {MembershipType::channel, "channel"},
}};

// One page of memberships, each list in answer order.
struct MembershipsResult
{
    QList<WorkspaceMembership> workspaceMemberships = {};
    QList<ChannelMembership> channelMemberships = {};
};

} // namespace ondrel
