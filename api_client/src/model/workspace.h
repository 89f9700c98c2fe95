#pragma once

#include "api_client/src/model/channel_collaborator.h"
#include "api_client/src/model/invitation_mode.h"
#include "api_client/src/model/personalized_channel.h"
#include "api_client/src/model/role.h"
#include "api_client/src/model/setting_value.h"
#include "api_client/src/model/workspace_phone.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The service's record of one workspace in its older shape: snake-case keys, times as numbers, the
// kind as a code ("standard", "webcontact", "personallink") and the requesting user's view of its
// people and permissions. `availableChannelCount` is its one camel-case key.
#define ONDREL_WIRE_FIELDS_Workspace(F)                                                            \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(QString, vanityName, "vanity_name", optional)                                                \
    F(QString, workspaceName, "workspace_name", required)                                          \
    F(QString, workspaceDescription, "workspace_description", optional)                            \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(QString, ownerGuid, "owner_guid", required)                                                  \
    F(QString, typeCd, "type_cd", optional)                                                        \
    F(QString, createdBy, "created_by", required)                                                  \
    F(wire::Number, createdTs, "created_ts", required)                                             \
    F(wire::Number, lastUpdatedTs, "last_updated_ts", required)                                    \
    F(QString, creatorFirstName, "creator_first_name", required)                                   \
    F(QString, creatorLastName, "creator_last_name", required)                                     \
    F(QString, roleCd, "role_cd", required)                                                        \
    F(wire::List<PersonalizedChannel>, channels, "channels", always)                               \
    F(wire::Number, availableChannelCount, "availableChannelCount", required)                      \
    F(wire::List<ChannelCollaborator>, collaborators, "collaborators", always)                     \
    F(wire::Map<SettingValue>, settings, "settings", always)                                       \
    F(wire::List<WorkspacePhone>, phones, "phones", always)                                        \
    F(QString, backgroundColor, "background_color", requiredNullable)                              \
    F(QString, watermarkImageUrl, "watermark_image_url", requiredNullable)                         \
    F(bool, conversationDefault, "conversation_default", required)                                 \
    F(InvitationMode, invitationMode, "invitation_mode", requiredNullable)                         \
    F(QString, ssoEmailDomain, "sso_email_domain", requiredNullable)                               \
    F(QString, scimProvider, "scim_provider", requiredNullable)                                    \
    F(QString, scimConnectionName, "scim_connection_name", requiredNullable)                       \
    F(bool, isRetentionEnabled, "is_retention_enabled", optional)                                  \
    F(wire::Number, retentionDaysAsyncMeeting, "retention_days_async_meeting", optional)           \
    F(wire::Number, retentionDays, "retention_days", optional)                                     \
    F(wire::List<Role>, whoCanChangeConversationRetention,                                         \
      "who_can_change_conversation_retention", optional)                                           \
    F(wire::List<Role>, whoCanMarkMessagesAsPreserved, "who_can_mark_messages_as_preserved",       \
      optional)
ONDREL_WIRE_RECORD(Workspace)

} // namespace ondrel::api_client
