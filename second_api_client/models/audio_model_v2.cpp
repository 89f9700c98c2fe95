#include "second_api_client/models/audio_model_v2.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(AudioModelV2)
}
