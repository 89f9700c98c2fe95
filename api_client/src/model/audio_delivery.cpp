#include "api_client/src/model/audio_delivery.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(AudioDelivery)
} // namespace ondrel::api_client
