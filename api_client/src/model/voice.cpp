#include "api_client/src/model/voice.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(Voice)
} // namespace ondrel::api_client
