#pragma once

#include "api_client/src/model/domain_referral_mode.h"
#include "api_client/src/model/invitation_mode.h"
#include "api_client/src/model/role.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// New values for one workspace, named by its id; only what is set is written. A role list set to
// no roles is written as [], one never set not at all. The name may be absent but never null.
#define ONDREL_WIRE_FIELDS_UpsertWorkspaceDto(F)                                                   \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(QString, nameValue, "name", optional)                                                        \
    F(QString, description, "description", optional)                                               \
    F(QString, vanityName, "vanity_name", optional)                                                \
    F(InvitationMode, invitationMode, "invitation_mode", optional)                                 \
    F(wire::List<Role>, whoCanChangeConversationRetention,                                         \
      "who_can_change_conversation_retention", optional)                                           \
    F(wire::List<Role>, whoCanMarkMessagesAsPreserved, "who_can_mark_messages_as_preserved",       \
      optional)                                                                                    \
    F(DomainReferralMode, domainReferralMode, "domain_referral_mode", optional)                    \
    F(QString, domainReferralMessage, "domain_referral_message", optional)                         \
    F(QString, domainReferralTitle, "domain_referral_title", optional)
ONDREL_WIRE_RECORD(UpsertWorkspaceDto)

} // namespace ondrel::api_client
