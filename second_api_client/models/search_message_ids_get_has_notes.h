#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Whether a message-id search wants messages with notes, without, or both.
#define ONDREL_TRANSFER_VALUES_SearchMessageIdsGetHasNotes(V)                                      \
    V(yes, "yes")                                                                                  \
    V(no, "no")                                                                                    \
    V(both, "both")
ONDREL_TRANSFER_ENUM(SearchMessageIdsGetHasNotes)

} // namespace ondrel::second_api_client
