#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The users tagged on a message, replacing the earlier set; an empty list clears it.
#define ONDREL_WIRE_FIELDS_SetTaggedUsersDto(F) F(wire::List<QString>, userIds, "user_ids", always)
ONDREL_WIRE_RECORD(SetTaggedUsersDto)

} // namespace ondrel::api_client
