#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The state of one conversation for the signed-in user in the updates feed.
#define ONDREL_WIRE_FIELDS_ChannelUpdate(F)                                                        \
    F(QString, channelId, "channel_id", required)                                                  \
    F(wire::Number, seenSeq, "seen_seq", required)                                                 \
    F(DateTime, date, "date", required)                                                            \
    F(DateTime, channelSortOrder, "channel_sort_order", required)                                  \
    F(wire::Number, notified, "notified", required)                                                \
    F(wire::Number, maxSequenceNumber, "max_sequence_number", required)
ONDREL_WIRE_RECORD(ChannelUpdate)

} // namespace ondrel::api_client
