#pragma once

#include "api_client/src/model/channel_update.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One page of the conversation updates feed with the cursor of the next page (see
// channel_updates_paging.h for the rules a page must keep).
#define ONDREL_WIRE_FIELDS_ChannelUpdatesResponse(F)                                               \
    F(wire::List<ChannelUpdate>, channelUpdates, "channel_updates", always)                        \
    F(wire::Number, numberOfChannelUpdates, "number_of_channel_updates", required)                 \
    F(bool, hasMore, "has_more", required)                                                         \
    F(DateTime, nextSince, "next_since", optionalNullable)                                         \
    F(QString, nextChannelId, "next_channel_id", optionalNullable)
ONDREL_WIRE_RECORD(ChannelUpdatesResponse)

} // namespace ondrel::api_client
