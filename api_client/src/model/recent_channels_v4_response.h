#pragma once

#include "api_client/src/model/personalized_channel.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One page of the recent-conversations list, with the cursor of the next page.
#define ONDREL_WIRE_FIELDS_RecentChannelsV4Response(F)                                             \
    F(wire::List<PersonalizedChannel>, channels, "channels", always)                               \
    F(bool, hasMore, "has_more", required)                                                         \
    F(QString, nextCursor, "next_cursor", requiredNullable)
ONDREL_WIRE_RECORD(RecentChannelsV4Response)

} // namespace ondrel::api_client
