#include "api_client/src/model/audio_model_v2.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AudioModelV2)
} // namespace ondrel::api_client
