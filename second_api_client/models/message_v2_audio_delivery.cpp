#include "second_api_client/models/message_v2_audio_delivery.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(MessageV2AudioDelivery)
}
