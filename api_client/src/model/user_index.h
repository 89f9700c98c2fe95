#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// An index line of a user: the user's id and when the user's record last changed.
#define ONDREL_WIRE_FIELDS_UserIndex(F)                                                            \
    F(QString, id, "id", required)                                                                 \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)
ONDREL_WIRE_RECORD(UserIndex)

} // namespace ondrel::api_client
