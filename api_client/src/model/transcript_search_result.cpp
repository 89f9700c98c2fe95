#include "api_client/src/model/transcript_search_result.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(TranscriptSearchResult)
} // namespace ondrel::api_client
