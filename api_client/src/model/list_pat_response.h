#pragma once

#include "api_client/src/model/pat_detail.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The user's personal access tokens, revoked ones included.
#define ONDREL_WIRE_FIELDS_ListPatResponse(F) F(wire::List<PatDetail>, results, "results", always)
ONDREL_WIRE_RECORD(ListPatResponse)

} // namespace ondrel::api_client
