#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A user's message counts per week, in direct messages and elsewhere (camel-case keys).
#define ONDREL_TRANSFER_FIELDS_UserMessageStatisticModel(F)                                        \
    F(QString, id, "_id", required)                                                                \
    F(transfer::List<double>, dmMessagesPerWeek, "dmMessagesPerWeek", always)                      \
    F(transfer::List<double>, nonDmMessagesPerWeek, "nonDmMessagesPerWeek", always)
ONDREL_TRANSFER_OBJECT(UserMessageStatisticModel)

} // namespace ondrel::second_api_client
