#pragma once

#include "second_api_client/models/role.h"
#include "second_api_client/models/upsert_workspace_dto_domain_referral_mode.h"
#include "second_api_client/models/upsert_workspace_dto_invitation_mode.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Updates a workspace. Sent only. Every key goes on every update: what the caller leaves
// out as null, the role lists (never set here) as empty arrays.
#define ONDREL_TRANSFER_FIELDS_UpsertWorkspaceDto(F)                                               \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(QString, name, "name", optional)                                                             \
    F(QString, description, "description", optional)                                               \
    F(QString, vanityName, "vanity_name", optional)                                                \
    F(UpsertWorkspaceDtoInvitationMode, invitationMode, "invitation_mode", always)                 \
    F(transfer::List<Role>, whoCanChangeConversationRetention,                                     \
      "who_can_change_conversation_retention", always)                                             \
    F(transfer::List<Role>, whoCanMarkMessagesAsPreserved, "who_can_mark_messages_as_preserved",   \
      always)                                                                                      \
    F(UpsertWorkspaceDtoDomainReferralMode, domainReferralMode, "domain_referral_mode", always)    \
    F(QString, domainReferralMessage, "domain_referral_message", optional)                         \
    F(QString, domainReferralTitle, "domain_referral_title", optional)
ONDREL_TRANSFER_OBJECT(UpsertWorkspaceDto)

} // namespace ondrel::second_api_client
