#pragma once

#include "api_client/src/model/setting.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The sixteen permission settings of one level; the wire keys are camel case and equal the field
// names. Every setting is required: a missing one fails on its own first field.
#define ONDREL_WIRE_FIELDS_LeveledSettings(F)                                                      \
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
    F(Setting, recordPreRecordedMessages, "recordPreRecordedMessages", required)
ONDREL_WIRE_RECORD(LeveledSettings)

} // namespace ondrel::api_client
