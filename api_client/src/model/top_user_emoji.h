#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One emoji of a version-2 reaction summary with the people who left it.
#define ONDREL_WIRE_FIELDS_TopUserEmoji(F)                                                         \
    F(QString, reaction, "reaction", required)                                                     \
    F(wire::Number, count, "count", required)                                                      \
    F(wire::List<QString>, userIds, "user_ids", always)
ONDREL_WIRE_RECORD(TopUserEmoji)

} // namespace ondrel::api_client
