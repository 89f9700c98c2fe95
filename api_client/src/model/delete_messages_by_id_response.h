#pragma once

#include "api_client/src/model/failed.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// What a deletion by ids did: the deleted ids and the refusals with their reasons. An absent
// list stays absent.
#define ONDREL_WIRE_FIELDS_DeleteMessagesByIdResponse(F)                                           \
    F(wire::List<QString>, success, "success", optional)                                           \
    F(wire::List<Failed>, failed, "failed", optional)
ONDREL_WIRE_RECORD(DeleteMessagesByIdResponse)

} // namespace ondrel::api_client
