#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One emoji of a version-6 reaction summary with the people who left it; the same JSON as
// TopUserEmoji.
#define ONDREL_WIRE_FIELDS_TopUserEmojiV6(F)                                                       \
    F(QString, reaction, "reaction", required)                                                     \
    F(wire::Number, count, "count", required)                                                      \
    F(wire::List<QString>, userIds, "user_ids", always)
ONDREL_WIRE_RECORD(TopUserEmojiV6)

} // namespace ondrel::api_client
