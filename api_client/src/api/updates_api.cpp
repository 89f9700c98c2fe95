#include "api_client/src/api/updates_api.h"

#include "api_client/src/api/api_operation.h"

namespace ondrel::api_client {

namespace {

constexpr int kFeedPageSize = 100;

} // namespace

QCoro::Task<ApiResult<ChannelUpdatesResponse>>
UpdatesApi::getChannelUpdatesV4(const DateTime& since,
                                const std::optional<QString>& channelId) const
{
    QueryParameters query(m_frame.serializers());
    query.addEncoded(QStringLiteral("since"), since)
        .addOptional(QStringLiteral("channel_id"), channelId)
        .add(QStringLiteral("limit"), kFeedPageSize);
    return callOperation<ChannelUpdatesResponse>(
        m_frame, operationShape("GET", "/v4/channel-updates"), &query);
}

QCoro::Task<ApiResult<UpdatesResponseV4>>
UpdatesApi::getUpdatesV4(const DateTime& since, const std::optional<QString>& id) const
{
    QueryParameters query(m_frame.serializers());
    query.addEncoded(QStringLiteral("since"), since)
        .add(QStringLiteral("limit"), kFeedPageSize)
        .addOptional(QStringLiteral("id"), id);
    return callOperation<UpdatesResponseV4>(m_frame, operationShape("GET", "/v4/updates"), &query);
}

} // namespace ondrel::api_client
