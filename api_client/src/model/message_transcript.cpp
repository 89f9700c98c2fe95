#include "api_client/src/model/message_transcript.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessageTranscript)
} // namespace ondrel::api_client
