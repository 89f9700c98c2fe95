#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Asks for the share links of several messages, optionally within a time range.
#define ONDREL_WIRE_FIELDS_GetListOfSharelinksByMessageIds(F)                                      \
    F(wire::List<QString>, messageIds, "message_ids", always)                                      \
    F(DateTime, startDate, "start_date", optional)                                                 \
    F(DateTime, endDate, "end_date", optional)
ONDREL_WIRE_RECORD(GetListOfSharelinksByMessageIds)

} // namespace ondrel::api_client
