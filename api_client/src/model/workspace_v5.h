#pragma once

#include "api_client/src/model/domain_referral_mode.h"
#include "api_client/src/model/invitation_mode.h"
#include "api_client/src/model/role.h"
#include "api_client/src/model/workspace_phone_v5.h"
#include "api_client/src/model/workspace_type.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A workspace as the cursor-paged listing carries it: "id" and "name", the kind as an enumeration,
// date-times, owner and creator ids and no member list; everything after the times is written only
// when set, and the referral mode may be absent but never null.
#define ONDREL_WIRE_FIELDS_WorkspaceV5(F)                                                          \
    F(QString, id, "id", required)                                                                 \
    F(QString, nameValue, "name", required)                                                        \
    F(QString, vanityName, "vanity_name", optional)                                                \
    F(QString, description, "description", optional)                                               \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(WorkspaceType, type, "type", optional)                                                       \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)                                        \
    F(QString, ownerId, "owner_id", optional)                                                      \
    F(QString, creatorId, "creator_id", optional)                                                  \
    F(wire::List<WorkspacePhoneV5>, phones, "phones", optional)                                    \
    F(QString, backgroundColor, "background_color", optional)                                      \
    F(QString, watermarkImageUrl, "watermark_image_url", optional)                                 \
    F(bool, conversationDefault, "conversation_default", optional)                                 \
    F(InvitationMode, invitationMode, "invitation_mode", optional)                                 \
    F(QString, ssoEmailDomain, "sso_email_domain", optional)                                       \
    F(QString, scimProvider, "scim_provider", optional)                                            \
    F(QString, scimConnectionName, "scim_connection_name", optional)                               \
    F(bool, isRetentionEnabled, "is_retention_enabled", optional)                                  \
    F(wire::Number, retentionDays, "retention_days", optional)                                     \
    F(wire::List<Role>, whoCanChangeConversationRetention,                                         \
      "who_can_change_conversation_retention", optional)                                           \
    F(wire::List<Role>, whoCanMarkMessagesAsPreserved, "who_can_mark_messages_as_preserved",       \
      optional)                                                                                    \
    F(wire::Number, retentionDaysAsyncMeeting, "retention_days_async_meeting", optional)           \
    F(DomainReferralMode, domainReferralMode, "domain_referral_mode", optional)                    \
    F(QString, domainReferralMessage, "domain_referral_message", optional)                         \
    F(QString, domainReferralTitle, "domain_referral_title", optional)                             \
    F(wire::List<QString>, domains, "domains", optional)
ONDREL_WIRE_RECORD(WorkspaceV5)

} // namespace ondrel::api_client
