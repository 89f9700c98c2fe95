#pragma once

#include "api_client/src/model/transcript_search_result.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The answer of a transcript search; the service says when it capped the scope.
#define ONDREL_WIRE_FIELDS_TranscriptSearchResponse(F)                                             \
    F(wire::List<TranscriptSearchResult>, results, "results", always)                              \
    F(bool, scopeCapped, "scope_capped", required)
ONDREL_WIRE_RECORD(TranscriptSearchResponse)

} // namespace ondrel::api_client
