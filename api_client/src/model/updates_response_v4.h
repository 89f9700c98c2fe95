#pragma once

#include "api_client/src/model/update.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One page of the updates feed with the cursor of the next page (`newestEventDate` and
// `newestEventId`).
#define ONDREL_WIRE_FIELDS_UpdatesResponseV4(F)                                                    \
    F(wire::List<Update>, updates, "updates", always)                                              \
    F(wire::Number, numberOfUpdates, "number_of_updates", required)                                \
    F(bool, hasMore, "has_more", required)                                                         \
    F(QString, oldestEventId, "oldest_event_id", optional)                                         \
    F(QString, newestEventId, "newest_event_id", optional)                                         \
    F(DateTime, newestEventDate, "newest_event_date", optional)
ONDREL_WIRE_RECORD(UpdatesResponseV4)

} // namespace ondrel::api_client
