#include "api_client/src/model/transcript_search_request.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(TranscriptSearchRequest)
} // namespace ondrel::api_client
