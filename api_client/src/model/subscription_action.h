#pragma once

#include "api_client/src/model/action_metadata.h"
#include "api_client/src/model/subscription_action_action_id_enum.h"
#include "api_client/src/model/subscription_action_entity_type_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One action run for an event.
#define ONDREL_WIRE_FIELDS_SubscriptionAction(F)                                                   \
    F(SubscriptionActionActionIdEnum, actionId, "action_id", required)                             \
    F(SubscriptionActionEntityTypeEnum, entityType, "entity_type", optional)                       \
    F(QString, entityId, "entity_id", optional)                                                    \
    F(ActionMetadata, metadata, "metadata", optional)
ONDREL_WIRE_RECORD(SubscriptionAction)

} // namespace ondrel::api_client
