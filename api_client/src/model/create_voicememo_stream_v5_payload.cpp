#include "api_client/src/model/create_voicememo_stream_v5_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateVoicememoStreamV5Payload)
} // namespace ondrel::api_client
