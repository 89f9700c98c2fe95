#pragma once

#include "api_client/src/model/setting.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The permission settings of the workspace level: the sixteen of every level, then four of the
// workspace's own. Key 19 says "Message", singular, unlike key 14.
#define ONDREL_WIRE_FIELDS_WorkspaceSettings(F)                                                    \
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
    F(Setting, addChannels, "addChannels", required)                                               \
    F(Setting, canSetWhoChangeConversationRetentionSettings,                                       \
      "canSetWhoChangeConversationRetentionSettings", required)                                    \
    F(Setting, canSetWhoMarkMessageToBePreserved, "canSetWhoMarkMessageToBePreserved", required)   \
    F(Setting, canManageDomains, "canManageDomains", required)
ONDREL_WIRE_RECORD(WorkspaceSettings)

} // namespace ondrel::api_client
