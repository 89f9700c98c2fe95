#include "api_client/src/model/create_voicememo_text_v5_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateVoicememoTextV5Payload)
} // namespace ondrel::api_client
