#pragma once

#include "api_client/src/model/role.h"
#include "api_client/src/model/user_membership_status.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One member of a conversation with the times of their activity in it.
#define ONDREL_WIRE_FIELDS_ChannelCollaborator(F)                                                  \
    F(QString, userGuid, "user_guid", required)                                                    \
    F(QString, imageUrl, "image_url", required)                                                    \
    F(QString, firstName, "first_name", required)                                                  \
    F(QString, lastName, "last_name", required)                                                    \
    F(Role, permission, "permission", required)                                                    \
    F(DateTime, joined, "joined", optionalNullable)                                                \
    F(DateTime, lastPosted, "last_posted", optionalNullable)                                       \
    F(DateTime, firstAccessedAt, "first_accessed_at", requiredNullable)                            \
    F(DateTime, lastViewedAt, "last_viewed_at", requiredNullable)                                  \
    F(UserMembershipStatus, status, "status", optionalNullable)                                    \
    F(QString, primaryLanguage, "primary_language", optional)
ONDREL_WIRE_RECORD(ChannelCollaborator)

} // namespace ondrel::api_client
