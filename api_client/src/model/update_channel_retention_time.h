#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body that sets a conversation's retention time in days.
#define ONDREL_WIRE_FIELDS_UpdateChannelRetentionTime(F)                                           \
    F(wire::Number, retentionDays, "retention_days", optionalNullable)
ONDREL_WIRE_RECORD(UpdateChannelRetentionTime)

} // namespace ondrel::api_client
