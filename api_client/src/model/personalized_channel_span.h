#pragma once

#include "api_client/src/model/channel_span_type.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One meeting span of a conversation: a scheduled or recurring meeting inside it.
#define ONDREL_WIRE_FIELDS_PersonalizedChannelSpan(F)                                              \
    F(QString, id, "id", required)                                                                 \
    F(DateTime, begin, "begin", required)                                                          \
    F(DateTime, end, "end", required)                                                              \
    F(DateTime, deletedAt, "deleted_at", requiredNullable)                                         \
    F(wire::List<QString>, requiredUsers, "required_users", always)                                \
    F(ChannelSpanType, type, "type", required)                                                     \
    F(QString, topic, "topic", required)
ONDREL_WIRE_RECORD(PersonalizedChannelSpan)

} // namespace ondrel::api_client
