#pragma once

#include "second_api_client/models/personalized_channel_span_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One meeting span of a conversation. Its "deleted_at" is a date-time, unlike the
// conversation's own, which is a number.
#define ONDREL_TRANSFER_FIELDS_PersonalizedChannelSpan(F)                                          \
    F(QString, id, "id", required)                                                                 \
    F(DateTime, begin, "begin", required)                                                          \
    F(DateTime, end, "end", required)                                                              \
    F(DateTime, deletedAt, "deleted_at", optional)                                                 \
    F(transfer::List<QString>, requiredUsers, "required_users", always)                            \
    F(PersonalizedChannelSpanType, type, "type", always)                                           \
    F(QString, topic, "topic", required)
ONDREL_TRANSFER_OBJECT(PersonalizedChannelSpan)

} // namespace ondrel::second_api_client
