#pragma once

#include "api_client/src/model/subscription_action.h"
#include "api_client/src/model/subscription_filter.h"
#include "api_client/src/model/trigger.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body of a new trigger action. `runOnShortMessage` starts false; clear it to leave the key
// out.
#define ONDREL_WIRE_FIELDS_CreateTriggerAction(F)                                                  \
    F(Trigger, trigger, "trigger", required)                                                       \
    F(wire::List<SubscriptionAction>, actions, "actions", always)                                  \
    F(bool, runOnShortMessage, "run_on_short_message", optional, false)                            \
    F(wire::List<SubscriptionFilter>, filters, "filters", optional)                                \
    F(QString, rrule, "rrule", optional)
ONDREL_WIRE_RECORD(CreateTriggerAction)

} // namespace ondrel::api_client
