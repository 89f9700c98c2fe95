#include "api_client/src/model/voice_type.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(VoiceType)
} // namespace ondrel::api_client
