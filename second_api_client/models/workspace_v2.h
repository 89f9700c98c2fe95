#pragma once

#include "second_api_client/models/role.h"
#include "second_api_client/models/setting_value.h"
#include "second_api_client/models/workspace_phone.h"
#include "second_api_client/models/workspace_user.h"
#include "second_api_client/models/workspace_v2_domain_referral_mode.h"
#include "second_api_client/models/workspace_v2_invitation_mode.h"
#include "second_api_client/models/workspace_v2_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A workspace as the version-3 operations send it: its members, settings, phones, retention
// and the e-mail domains whose people may be referred to it.
#define ONDREL_TRANSFER_FIELDS_WorkspaceV2(F)                                                      \
    F(QString, id, "_id", required)                                                                \
    F(QString, vanityName, "vanity_name", optional)                                                \
    F(QString, name, "name", required)                                                             \
    F(QString, description, "description", optional)                                               \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(WorkspaceV2Type, type, "type", always)                                                       \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)                                        \
    F(transfer::List<WorkspaceUser>, users, "users", always)                                       \
    F(transfer::Map<SettingValue>, settings, "settings", always)                                   \
    F(transfer::List<WorkspacePhone>, phones, "phones", always)                                    \
    F(QString, backgroundColor, "background_color", optional)                                      \
    F(QString, watermarkImageUrl, "watermark_image_url", optional)                                 \
    F(bool, conversationDefault, "conversation_default", required)                                 \
    F(WorkspaceV2InvitationMode, invitationMode, "invitation_mode", always)                        \
    F(QString, ssoEmailDomain, "sso_email_domain", optional)                                       \
    F(QString, scimProvider, "scim_provider", optional)                                            \
    F(QString, scimConnectionName, "scim_connection_name", optional)                               \
    F(bool, isRetentionEnabled, "is_retention_enabled", optional)                                  \
    F(double, retentionDays, "retention_days", optional)                                           \
    F(transfer::List<Role>, whoCanChangeConversationRetention,                                     \
      "who_can_change_conversation_retention", always)                                             \
    F(transfer::List<Role>, whoCanMarkMessagesAsPreserved, "who_can_mark_messages_as_preserved",   \
      always)                                                                                      \
    F(double, retentionDaysAsyncMeeting, "retention_days_async_meeting", optional)                 \
    F(WorkspaceV2DomainReferralMode, domainReferralMode, "domain_referral_mode", always)           \
    F(QString, domainReferralMessage, "domain_referral_message", optional)                         \
    F(QString, domainReferralTitle, "domain_referral_title", optional)                             \
    F(transfer::List<QString>, domains, "domains", always)
ONDREL_TRANSFER_OBJECT(WorkspaceV2)

} // namespace ondrel::second_api_client
