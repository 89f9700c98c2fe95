#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The event an inbox notification tells of. "channel.users.added" is plural, unlike its
// neighbours.
#define ONDREL_TRANSFER_VALUES_InboxNotificationType(V)                                            \
    V(workspaceUserAdded, "workspace.user.added")                                                  \
    V(workspaceUserInvited, "workspace.user.invited")                                              \
    V(workspaceUserJoined, "workspace.user.joined")                                                \
    V(workspaceUserRemoved, "workspace.user.removed")                                              \
    V(workspaceUserLeft, "workspace.user.left")                                                    \
    V(workspaceFindableChannelCreated, "workspace.findable-channel.created")                       \
    V(workspaceUserJoinRequested, "workspace.user.join.requested")                                 \
    V(workspaceUserJoinDeclined, "workspace.user.join.declined")                                   \
    V(workspaceUpdated, "workspace.updated")                                                       \
    V(channelUserJoined, "channel.user.joined")                                                    \
    V(channelDeleted, "channel.deleted")                                                           \
    V(channelUsersAdded, "channel.users.added")                                                    \
    V(channelUserRemoved, "channel.user.removed")                                                  \
    V(channelUserLeft, "channel.user.left")                                                        \
    V(channelUpdated, "channel.updated")                                                           \
    V(channelUserJoinRequested, "channel.user.join.requested")                                     \
    V(ondUserJoined, "ond.user.joined")                                                            \
    V(generalNewUpdate, "general.new.update")                                                      \
    V(generalNewArticle, "general.new.article")                                                    \
    V(generalUserTagged, "general.user.tagged")                                                    \
    V(generalMessageForwarded, "general.message.forwarded")
ONDREL_TRANSFER_ENUM(InboxNotificationType)

} // namespace ondrel::second_api_client
