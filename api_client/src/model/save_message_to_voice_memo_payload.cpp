#include "api_client/src/model/save_message_to_voice_memo_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SaveMessageToVoiceMemoPayload)
} // namespace ondrel::api_client
