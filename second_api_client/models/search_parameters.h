#pragma once

#include "second_api_client/models/search_parameters_heard_status.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The message filter of a saved playlist. "heardStatus" is camel case on the wire.
#define ONDREL_TRANSFER_FIELDS_SearchParameters(F)                                                 \
    F(transfer::List<QString>, labelGuids, "label_guids", always)                                  \
    F(transfer::List<QString>, userGuids, "user_guids", always)                                    \
    F(transfer::List<QString>, taggedUserGuids, "tagged_user_guids", always)                       \
    F(transfer::List<QString>, channelGuids, "channel_guids", always)                              \
    F(DateTime, beginDate, "begin_date", optional)                                                 \
    F(DateTime, endDate, "end_date", optional)                                                     \
    F(SearchParametersHeardStatus, heardStatus, "heardStatus", always)                             \
    F(double, limit, "limit", optional)
ONDREL_TRANSFER_OBJECT(SearchParameters)

} // namespace ondrel::second_api_client
