#pragma once

#include "api_client/src/model/setting.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The permission settings of one conversation, one setting per action. The wire keys are
// camel case and equal the field names.
#define ONDREL_WIRE_FIELDS_ChannelSettings(F)                                                      \
    F(Setting, addMembers, "addMembers", required)                                                 \
    F(Setting, removeMembers, "removeMembers", required)                                           \
    F(Setting, addOwners, "addOwners", required)                                                   \
    F(Setting, editName, "editName", required)                                                     \
    F(Setting, viewAdmins, "viewAdmins", required)                                                 \
    F(Setting, viewMembers, "viewMembers", required)                                               \
    F(Setting, viewOwners, "viewOwners", required)                                                 \
    F(Setting, viewGuests, "viewGuests", required)                                                 \
    F(Setting, editDescription, "editDescription", required)                                       \
    F(Setting, viewDescription, "viewDescription", required)                                       \
    F(Setting, editImage, "editImage", required)                                                   \
    F(Setting, canLeave, "canLeave", required)                                                     \
    F(Setting, canDelete, "canDelete", required)                                                   \
    F(Setting, canDeleteSentMessages, "canDeleteSentMessages", required)                           \
    F(Setting, canForwardMessages, "canForwardMessages", required)                                 \
    F(Setting, recordPreRecordedMessages, "recordPreRecordedMessages", required)                   \
    F(Setting, addMessages, "addMessages", required)                                               \
    F(Setting, viewIsPrivate, "viewIsPrivate", required)                                           \
    F(Setting, viewVisibility, "viewVisibility", required)                                         \
    F(Setting, editVisibility, "editVisibility", required)                                         \
    F(Setting, changeMemberRole, "changeMemberRole", required)                                     \
    F(Setting, editSpans, "editSpans", required)                                                   \
    F(Setting, canChangeConversationRetention, "canChangeConversationRetention", required)         \
    F(Setting, canPreserveMessages, "canPreserveMessages", required)                               \
    F(Setting, canSendMessages, "canSendMessages", required)
ONDREL_WIRE_RECORD(ChannelSettings)

} // namespace ondrel::api_client
