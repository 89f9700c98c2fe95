#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The state of a message of the second client.
#define ONDREL_TRANSFER_VALUES_MessageV2Status(V)                                                  \
    V(offline, "offline")                                                                          \
    V(paused, "paused")                                                                            \
    V(processing, "processing")                                                                    \
    V(scheduled, "scheduled")                                                                      \
    V(active, "active")                                                                            \
    V(deleted, "deleted")                                                                          \
    V(accountDeleted, "account-deleted")                                                           \
    V(initializing, "initializing")                                                                \
    V(inprogress, "inprogress")                                                                    \
    V(canceled, "canceled")                                                                        \
    V(failed, "failed")
ONDREL_TRANSFER_ENUM(MessageV2Status)

} // namespace ondrel::second_api_client
