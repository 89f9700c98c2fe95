#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A message id with the time of its last change (a date-time here, unlike the index's numbers).
#define ONDREL_WIRE_FIELDS_MessageId(F)                                                            \
    F(QString, id, "id", required)                                                                 \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)
ONDREL_WIRE_RECORD(MessageId)

} // namespace ondrel::api_client
