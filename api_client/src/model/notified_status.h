#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A choice by notified state: notified, not notified, or both.
#define ONDREL_WIRE_VALUES_NotifiedStatus(V)                                                       \
    V(notified, "notified")                                                                        \
    V(notNotified, "not_notified")                                                                 \
    V(both, "both")
ONDREL_WIRE_ENUM(NotifiedStatus)

} // namespace ondrel::api_client
