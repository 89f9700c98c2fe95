#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Whether a message-id search wants messages the user was notified of, not, or both.
#define ONDREL_TRANSFER_VALUES_SearchMessageIdsGetNotifiedStatus(V)                                \
    V(notified, "notified")                                                                        \
    V(notNotified, "not_notified")                                                                 \
    V(both, "both")
ONDREL_TRANSFER_ENUM(SearchMessageIdsGetNotifiedStatus)

} // namespace ondrel::second_api_client
