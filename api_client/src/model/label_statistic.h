#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The message counts of one label for the user.
#define ONDREL_WIRE_FIELDS_LabelStatistic(F)                                                       \
    F(QString, labelId, "label_id", required)                                                      \
    F(wire::Number, notifiedMessages, "notified_messages", required)                               \
    F(wire::Number, totalMessages, "total_messages", required)                                     \
    F(QString, oldestNotifiedMessageId, "oldest_notified_message_id", requiredNullable)
ONDREL_WIRE_RECORD(LabelStatistic)

} // namespace ondrel::api_client
