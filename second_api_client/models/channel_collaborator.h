#pragma once

#include "second_api_client/models/channel_collaborator_permission.h"
#include "second_api_client/models/channel_collaborator_status.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One member of a conversation (or of a workspace) as the service lists it.
#define ONDREL_TRANSFER_FIELDS_ChannelCollaborator(F)                                              \
    F(QString, userGuid, "user_guid", required)                                                    \
    F(QString, imageUrl, "image_url", required)                                                    \
    F(QString, firstName, "first_name", required)                                                  \
    F(QString, lastName, "last_name", required)                                                    \
    F(ChannelCollaboratorPermission, permission, "permission", always)                             \
    F(DateTime, joined, "joined", optional)                                                        \
    F(DateTime, lastPosted, "last_posted", optional)                                               \
    F(DateTime, firstAccessedAt, "first_accessed_at", optional)                                    \
    F(DateTime, lastViewedAt, "last_viewed_at", optional)                                          \
    F(ChannelCollaboratorStatus, status, "status", always)                                         \
    F(QString, primaryLanguage, "primary_language", optional)
ONDREL_TRANSFER_OBJECT(ChannelCollaborator)

} // namespace ondrel::second_api_client
