#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The notified messages of one conversation. The first message's sequence comes before its id,
// the last message's after it: the service writes them so.
#define ONDREL_WIRE_FIELDS_NotifiedMessageStatistic(F)                                             \
    F(wire::Number, firstChannelSequence, "first_channel_sequence", required)                      \
    F(QString, firstMessageId, "first_message_id", required)                                       \
    F(DateTime, firstMessageCreatedAt, "first_message_created_at", required)                       \
    F(QString, lastMessageId, "last_message_id", required)                                         \
    F(wire::Number, lastChannelSequence, "last_channel_sequence", required)                        \
    F(DateTime, lastMessageCreatedAt, "last_message_created_at", required)                         \
    F(wire::Number, totalNotified, "total_notified", required)                                     \
    F(wire::Number, total, "total", required)                                                      \
    F(wire::Number, maxChannelSequence, "max_channel_sequence", required)                          \
    F(QString, channelId, "channel_id", required)
ONDREL_WIRE_RECORD(NotifiedMessageStatistic)

} // namespace ondrel::api_client
