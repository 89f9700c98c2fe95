#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A conversation id with its member count; the count key is camel case.
#define ONDREL_WIRE_FIELDS_AvailableChannel(F)                                                     \
    F(QString, id, "id", required)                                                                 \
    F(wire::Number, collaboratorCount, "collaboratorCount", required)
ONDREL_WIRE_RECORD(AvailableChannel)

} // namespace ondrel::api_client
