#pragma once

#include "second_api_client/models/channel_collaborator.h"
#include "second_api_client/models/personalized_channel.h"
#include "second_api_client/models/role.h"
#include "second_api_client/models/setting_value.h"
#include "second_api_client/models/workspace_invitation_mode.h"
#include "second_api_client/models/workspace_phone.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A workspace as the unversioned operations send it: ids and names under "workspace_" keys,
// times in milliseconds since 1970 UTC, the calling user's role as plain text, and the
// conversations and members the user sees there.
#define ONDREL_TRANSFER_FIELDS_Workspace(F)                                                        \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(QString, vanityName, "vanity_name", optional)                                                \
    F(QString, workspaceName, "workspace_name", required)                                          \
    F(QString, workspaceDescription, "workspace_description", optional)                            \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(QString, ownerGuid, "owner_guid", required)                                                  \
    F(QString, typeCd, "type_cd", optional)                                                        \
    F(QString, createdBy, "created_by", required)                                                  \
    F(double, createdTs, "created_ts", required)                                                   \
    F(double, lastUpdatedTs, "last_updated_ts", required)                                          \
    F(QString, creatorFirstName, "creator_first_name", required)                                   \
    F(QString, creatorLastName, "creator_last_name", required)                                     \
    F(QString, roleCd, "role_cd", required)                                                        \
    F(transfer::List<PersonalizedChannel>, channels, "channels", always)                           \
    F(double, availableChannelCount, "availableChannelCount", required)                            \
    F(transfer::List<ChannelCollaborator>, collaborators, "collaborators", always)                 \
    F(transfer::Map<SettingValue>, settings, "settings", always)                                   \
    F(transfer::List<WorkspacePhone>, phones, "phones", always)                                    \
    F(QString, backgroundColor, "background_color", optional)                                      \
    F(QString, watermarkImageUrl, "watermark_image_url", optional)                                 \
    F(bool, conversationDefault, "conversation_default", required)                                 \
    F(WorkspaceInvitationMode, invitationMode, "invitation_mode", always)                          \
    F(QString, ssoEmailDomain, "sso_email_domain", optional)                                       \
    F(QString, scimProvider, "scim_provider", optional)                                            \
    F(QString, scimConnectionName, "scim_connection_name", optional)                               \
    F(bool, isRetentionEnabled, "is_retention_enabled", optional)                                  \
    F(double, retentionDaysAsyncMeeting, "retention_days_async_meeting", optional)                 \
    F(double, retentionDays, "retention_days", optional)                                           \
    F(transfer::List<Role>, whoCanChangeConversationRetention,                                     \
      "who_can_change_conversation_retention", always)                                             \
    F(transfer::List<Role>, whoCanMarkMessagesAsPreserved, "who_can_mark_messages_as_preserved",   \
      always)
ONDREL_TRANSFER_OBJECT(Workspace)

} // namespace ondrel::second_api_client
