#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Who can see a new named conversation.
#define ONDREL_WIRE_VALUES_CreateNamedConversationVisibilityEnum(V)                                \
    V(private_, "private")                                                                         \
    V(workspace, "workspace")                                                                      \
    V(public_, "public")
ONDREL_WIRE_ENUM(CreateNamedConversationVisibilityEnum)

} // namespace ondrel::api_client
