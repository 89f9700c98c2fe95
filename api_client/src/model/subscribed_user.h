#pragma once

#include "api_client/src/model/subscribe_user_payload_webhook_headers_value.h"
#include "api_client/src/model/subscribed_user_subscriptions_enum.h"
#include "api_client/src/model/subscription_action.h"
#include "api_client/src/model/subscription_filter.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A webhook subscription as the service answers its registration.
#define ONDREL_WIRE_FIELDS_SubscribedUser(F)                                                       \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, updatedAt, "updated_at", required)                                                 \
    F(QString, id, "id", required)                                                                 \
    F(QString, clientId, "client_id", required)                                                    \
    F(QString, userId, "user_id", required)                                                        \
    F(wire::List<SubscribedUserSubscriptionsEnum>, subscriptions, "subscriptions", always)         \
    F(QString, webhookURL, "webhookURL", optional)                                                 \
    F(wire::List<SubscriptionFilter>, subscriptionFilters, "subscription_filters", optional)       \
    F(wire::List<SubscriptionAction>, subscriptionActions, "subscription_actions", optional)       \
    F(wire::Map<SubscribeUserPayloadWebhookHeadersValue>, webhookHeaders, "webhook_headers",       \
      optional)
ONDREL_WIRE_RECORD(SubscribedUser)

} // namespace ondrel::api_client
