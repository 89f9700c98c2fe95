#pragma once

#include "api_client/src/model/subscription_action.h"
#include "api_client/src/model/subscription_filter.h"
#include "api_client/src/model/trigger_action_trigger_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A trigger action as the service returns it; conversation reminders are trigger actions with the
// `schedule` trigger and a recurrence rule.
#define ONDREL_WIRE_FIELDS_TriggerAction(F)                                                        \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, updatedAt, "updated_at", required)                                                 \
    F(QString, id, "id", required)                                                                 \
    F(QString, clientId, "client_id", required)                                                    \
    F(QString, userId, "user_id", required)                                                        \
    F(TriggerActionTriggerEnum, trigger, "trigger", required)                                      \
    F(wire::List<SubscriptionAction>, actions, "actions", optional)                                \
    F(wire::List<SubscriptionFilter>, filters, "filters", optional)                                \
    F(bool, runOnShortMessage, "run_on_short_message", optional, false)                            \
    F(QString, rrule, "rrule", optional)
ONDREL_WIRE_RECORD(TriggerAction)

} // namespace ondrel::api_client
