#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/list_subscriptions_response.h"
#include "api_client/src/model/subscribe_user_payload.h"
#include "api_client/src/model/subscribed_user.h"
#include "api_client/src/model/subscription.h"
#include "api_client/src/model/update_subscription_payload.h"

namespace ondrel::api_client {

// The webhook subscriptions of connected apps, and disconnecting an app. Every operation is
// secured; made for one call.
class AppsApi
{
public:
    explicit AppsApi(const ApiFrame& frame) : m_frame(frame) {}
    explicit AppsApi(const OndrelDioClient& client) : m_frame(client.frame()) {}

    // The first page of 100, newest first.
    QCoro::Task<ApiResult<ListSubscriptionsResponse>> listOwnedSubscriptions() const;
    QCoro::Task<ApiResult<SubscribedUser>>
    subscribeUserImplicitClient(const SubscribeUserPayload& body) const;
    QCoro::Task<ApiResult<Subscription>>
    updateSubscription(const QString& clientId, const QString& id,
                       const UpdateSubscriptionPayload& body) const;
    // The two removals hand the answer back as received.
    QCoro::Task<std::expected<RawResponse, RequestFailure>>
    unsubscribeSpecificSubscriptionFromApp(const QString& clientId, const QString& id) const;
    QCoro::Task<std::expected<RawResponse, RequestFailure>>
    unsubscribeUserFromApp(const QString& clientId) const;

private:
    const ApiFrame& m_frame;
};

} // namespace ondrel::api_client
