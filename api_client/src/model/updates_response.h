#pragma once

#include "api_client/src/model/channel_update.h"
#include "api_client/src/model/update.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A page of the updates feed that also carries conversation changes. Conversation changes arrive
// through the channel-updates feed instead; this form is kept so that its JSON is fixed.
#define ONDREL_WIRE_FIELDS_UpdatesResponse(F)                                                      \
    F(wire::List<Update>, updates, "updates", always)                                              \
    F(wire::List<ChannelUpdate>, channelUpdates, "channel_updates", always)                        \
    F(wire::Number, numberOfUpdates, "number_of_updates", required)                                \
    F(QString, oldestEventId, "oldest_event_id", optional)                                         \
    F(QString, newestEventId, "newest_event_id", optional)
ONDREL_WIRE_RECORD(UpdatesResponse)

} // namespace ondrel::api_client
