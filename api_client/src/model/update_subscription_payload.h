#pragma once

#include "api_client/src/model/subscribe_user_payload_webhook_headers_value.h"
#include "api_client/src/model/subscription_action.h"
#include "api_client/src/model/subscription_filter.h"
#include "api_client/src/model/update_subscription_payload_subscriptions_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body that changes a webhook subscription; nothing is required.
#define ONDREL_WIRE_FIELDS_UpdateSubscriptionPayload(F)                                            \
    F(wire::List<UpdateSubscriptionPayloadSubscriptionsEnum>, subscriptions, "subscriptions",      \
      optional)                                                                                    \
    F(QString, webhookURL, "webhookURL", optional)                                                 \
    F(wire::List<SubscriptionFilter>, subscriptionFilters, "subscription_filters", optional)       \
    F(wire::List<SubscriptionAction>, subscriptionActions, "subscription_actions", optional)       \
    F(wire::Map<SubscribeUserPayloadWebhookHeadersValue>, webhookHeaders, "webhook_headers",       \
      optional)                                                                                    \
    F(QString, schedulerJobMetadata, "scheduler_job_metadata", optional)
ONDREL_WIRE_RECORD(UpdateSubscriptionPayload)

} // namespace ondrel::api_client
