#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The ids of the user accounts to merge; the list is always written.
#define ONDREL_WIRE_FIELDS_UserMerge(F) F(wire::List<QString>, userGuids, "user_guids", always)
ONDREL_WIRE_RECORD(UserMerge)

} // namespace ondrel::api_client
