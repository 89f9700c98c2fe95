#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// How a message's audio reaches listeners: a finished recording or a live stream.
#define ONDREL_WIRE_VALUES_AudioDelivery(V) V(recording, "recording") V(streaming, "streaming")
ONDREL_WIRE_ENUM(AudioDelivery)

} // namespace ondrel::api_client
