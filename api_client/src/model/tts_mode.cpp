#include "api_client/src/model/tts_mode.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(TTSMode)
} // namespace ondrel::api_client
