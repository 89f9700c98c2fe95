#include "api_client/src/api/apps_api.h"

#include "api_client/src/api/api_operation.h"
#include "api_client/src/api/paging_query.h"

namespace ondrel::api_client {

QCoro::Task<ApiResult<ListSubscriptionsResponse>> AppsApi::listOwnedSubscriptions() const
{
    QueryParameters query(m_frame.serializers());
    addFirstPageQuery(query, 100);
    return callOperation<ListSubscriptionsResponse>(
        m_frame, operationShape("GET", "/apps/subscriptions"), &query);
}

QCoro::Task<ApiResult<SubscribedUser>>
AppsApi::subscribeUserImplicitClient(const SubscribeUserPayload& body) const
{
    return callJsonOperation<SubscribedUser>(m_frame, operationShape("POST", "/apps/subscribe"),
                                             body);
}

QCoro::Task<ApiResult<Subscription>>
AppsApi::updateSubscription(const QString& clientId, const QString& id,
                            const UpdateSubscriptionPayload& body) const
{
    return callJsonOperation<Subscription>(
        m_frame,
        operationShape("PUT", "/apps/{client_id}/subscriptions/{id}",
                       {pathParam("client_id", clientId), pathParam("id", id)}),
        body);
}

QCoro::Task<std::expected<RawResponse, RequestFailure>>
AppsApi::unsubscribeSpecificSubscriptionFromApp(const QString& clientId, const QString& id) const
{
    return callUndecoded(m_frame,
                         operationShape("DELETE", "/apps/{client_id}/unsubscribe/{id}",
                                        {pathParam("client_id", clientId), pathParam("id", id)}));
}

QCoro::Task<std::expected<RawResponse, RequestFailure>>
AppsApi::unsubscribeUserFromApp(const QString& clientId) const
{
    return callUndecoded(m_frame, operationShape("DELETE", "/apps/{client_id}/unsubscribe",
                                                 {pathParam("client_id", clientId)}));
}

} // namespace ondrel::api_client
