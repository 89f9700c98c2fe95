#include "api_client/src/model/create_conversation_audio_v5_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateConversationAudioV5Payload)
} // namespace ondrel::api_client
