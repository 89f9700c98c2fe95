#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of a phone line attached to a workspace.
#define ONDREL_WIRE_VALUES_PhoneType(V) V(voicemail, "voicemail")
ONDREL_WIRE_ENUM(PhoneType)

} // namespace ondrel::api_client
