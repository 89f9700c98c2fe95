#pragma once

#include "second_api_client/models/contact_user_type.h"
#include "second_api_client/models/contact_voice_gender.h"
#include "second_api_client/models/workspace_role.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One contact of the signed-in user.
#define ONDREL_TRANSFER_FIELDS_Contact(F)                                                          \
    F(QString, userGuid, "user_guid", required)                                                    \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(QString, firstName, "first_name", required)                                                  \
    F(QString, lastName, "last_name", required)                                                    \
    F(transfer::List<QString>, languages, "languages", always)                                     \
    F(ContactVoiceGender, voiceGender, "voice_gender", always)                                     \
    F(QString, createdBy, "created_by", optional)                                                  \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, lastUpdatedAt, "last_updated_at", optional)                                        \
    F(transfer::List<QString>, workspaceGuids, "workspace_guids", always)                          \
    F(transfer::List<WorkspaceRole>, workspaceRoles, "workspace_roles", always)                    \
    F(bool, isAllowedToReceiveNotification, "is_allowed_to_receive_notification", required)        \
    F(ContactUserType, userType, "user_type", always)
ONDREL_TRANSFER_OBJECT(Contact)

} // namespace ondrel::second_api_client
