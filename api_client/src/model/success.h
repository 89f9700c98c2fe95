#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A bare success flag; an unset flag is not written.
#define ONDREL_WIRE_FIELDS_Success(F) F(bool, success, "success", optional)
ONDREL_WIRE_RECORD(Success)

} // namespace ondrel::api_client
