#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The life-cycle state of a message, in both message records and in the index and filter records.
#define ONDREL_WIRE_VALUES_MessageStatus(V)                                                        \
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
ONDREL_WIRE_ENUM(MessageStatus)

} // namespace ondrel::api_client
