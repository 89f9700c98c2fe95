#pragma once

#include "api_client/src/model/subscribe_user_payload_subscriptions_enum.h"
#include "api_client/src/model/subscribe_user_payload_webhook_headers_value.h"
#include "api_client/src/model/subscription_action.h"
#include "api_client/src/model/subscription_filter.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body that registers a webhook subscription; nothing is required.
#define ONDREL_WIRE_FIELDS_SubscribeUserPayload(F)                                                 \
    F(wire::List<SubscribeUserPayloadSubscriptionsEnum>, subscriptions, "subscriptions", optional) \
    F(QString, webhookURL, "webhookURL", optional)                                                 \
    F(wire::List<SubscriptionFilter>, subscriptionFilters, "subscription_filters", optional)       \
    F(wire::List<SubscriptionAction>, subscriptionActions, "subscription_actions", optional)       \
    F(wire::Map<SubscribeUserPayloadWebhookHeadersValue>, webhookHeaders, "webhook_headers",       \
      optional)
ONDREL_WIRE_RECORD(SubscribeUserPayload)

} // namespace ondrel::api_client
