#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// An id with the time of its last change, kept as the service's own text (not read as a date-
// time).
#define ONDREL_WIRE_FIELDS_IdResponse(F)                                                           \
    F(QString, id, "id", required)                                                                 \
    F(QString, updatedAt, "updated_at", required)
ONDREL_WIRE_RECORD(IdResponse)

} // namespace ondrel::api_client
