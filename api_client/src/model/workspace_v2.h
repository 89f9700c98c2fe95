#pragma once

#include "api_client/src/model/domain_referral_mode.h"
#include "api_client/src/model/invitation_mode.h"
#include "api_client/src/model/role.h"
#include "api_client/src/model/setting_value.h"
#include "api_client/src/model/workspace_phone.h"
#include "api_client/src/model/workspace_type.h"
#include "api_client/src/model/workspace_user.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A workspace in the newer shape ("_id", "name", date-times, the kind as an enumeration), as the
// service answers a logo upload.
#define ONDREL_WIRE_FIELDS_WorkspaceV2(F)                                                          \
    F(QString, id, "_id", required)                                                                \
    F(QString, vanityName, "vanity_name", optional)                                                \
    F(QString, nameValue, "name", required)                                                        \
    F(QString, description, "description", optional)                                               \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(WorkspaceType, type, "type", optional)                                                       \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)                                        \
    F(wire::List<WorkspaceUser>, users, "users", always)                                           \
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
    F(wire::Number, retentionDays, "retention_days", optional)                                     \
    F(wire::List<Role>, whoCanChangeConversationRetention,                                         \
      "who_can_change_conversation_retention", optional)                                           \
    F(wire::List<Role>, whoCanMarkMessagesAsPreserved, "who_can_mark_messages_as_preserved",       \
      optional)                                                                                    \
    F(wire::Number, retentionDaysAsyncMeeting, "retention_days_async_meeting", optional)           \
    F(DomainReferralMode, domainReferralMode, "domain_referral_mode", required)                    \
    F(QString, domainReferralMessage, "domain_referral_message", optional)                         \
    F(QString, domainReferralTitle, "domain_referral_title", optional)                             \
    F(wire::List<QString>, domains, "domains", always)
ONDREL_WIRE_RECORD(WorkspaceV2)

} // namespace ondrel::api_client
