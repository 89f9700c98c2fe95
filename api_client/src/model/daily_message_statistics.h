#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The message figures of one day, keyed by text.
#define ONDREL_WIRE_FIELDS_DailyMessageStatistics(F)                                               \
    F(QString, id, "id", required)                                                                 \
    F(DateTime, date, "date", required)                                                            \
    F(wire::Map<wire::Number>, messages, "messages", always)
ONDREL_WIRE_RECORD(DailyMessageStatistics)

} // namespace ondrel::api_client
