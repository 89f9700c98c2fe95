#include "api_client/src/model/update_message_transcript_v6_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdateMessageTranscriptV6Payload)
} // namespace ondrel::api_client
