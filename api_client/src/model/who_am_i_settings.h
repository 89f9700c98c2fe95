#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The settings part of the who-am-I answer.
#define ONDREL_WIRE_FIELDS_WhoAmISettings(F)                                                       \
    F(QString, sharefeedbackWorkspace, "sharefeedback_workspace", required)                        \
    F(wire::Number, memberCount, "member_count", required)                                         \
    F(wire::Number, adminCount, "admin_count", required)                                           \
    F(wire::Number, ownerCount, "owner_count", required)
ONDREL_WIRE_RECORD(WhoAmISettings)

} // namespace ondrel::api_client
