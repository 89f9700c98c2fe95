#include "api_client/src/model/v5_transcript_time_code_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(V5TranscriptTimeCodePayload)
} // namespace ondrel::api_client
