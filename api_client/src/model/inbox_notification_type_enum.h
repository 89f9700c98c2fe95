#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// What an inbox notification tells of. Note "channel.users.added" (plural) beside the
// singular "channel.user.*" texts.
#define ONDREL_WIRE_VALUES_InboxNotificationTypeEnum(V)                                            \
    V(workspacePeriodUserPeriodAdded, "workspace.user.added")                                      \
    V(workspacePeriodUserPeriodInvited, "workspace.user.invited")                                  \
    V(workspacePeriodUserPeriodJoined, "workspace.user.joined")                                    \
    V(workspacePeriodUserPeriodRemoved, "workspace.user.removed")                                  \
    V(workspacePeriodUserPeriodLeft, "workspace.user.left")                                        \
    V(workspacePeriodFindableChannelPeriodCreated, "workspace.findable-channel.created")           \
    V(workspacePeriodUserPeriodJoinPeriodRequested, "workspace.user.join.requested")               \
    V(workspacePeriodUserPeriodJoinPeriodDeclined, "workspace.user.join.declined")                 \
    V(workspacePeriodUpdated, "workspace.updated")                                                 \
    V(channelPeriodUserPeriodJoined, "channel.user.joined")                                        \
    V(channelPeriodDeleted, "channel.deleted")                                                     \
    V(channelPeriodUsersPeriodAdded, "channel.users.added")                                        \
    V(channelPeriodUserPeriodRemoved, "channel.user.removed")                                      \
    V(channelPeriodUserPeriodLeft, "channel.user.left")                                            \
    V(channelPeriodUpdated, "channel.updated")                                                     \
    V(channelPeriodUserPeriodJoinPeriodRequested, "channel.user.join.requested")                   \
    V(ondPeriodUserPeriodJoined, "ond.user.joined")                                                \
    V(generalPeriodNewPeriodUpdate, "general.new.update")                                          \
    V(generalPeriodNewPeriodArticle, "general.new.article")                                        \
    V(generalPeriodUserPeriodTagged, "general.user.tagged")                                        \
    V(generalPeriodMessagePeriodForwarded, "general.message.forwarded")
ONDREL_WIRE_ENUM(InboxNotificationTypeEnum)

} // namespace ondrel::api_client
