#include "second_api_client/models/message_transcript_v2.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(MessageTranscriptV2)
}
