#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Who may reach a new async meeting.
#define ONDREL_WIRE_VALUES_CreateAsyncMeetingRequestVisibilityEnum(V)                              \
    V(private_, "private")                                                                         \
    V(workspace, "workspace")                                                                      \
    V(public_, "public")
ONDREL_WIRE_ENUM(CreateAsyncMeetingRequestVisibilityEnum)

} // namespace ondrel::api_client
