#include "api_client/src/model/transcript_search_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(TranscriptSearchResponse)
} // namespace ondrel::api_client
