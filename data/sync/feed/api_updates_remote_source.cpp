#include "data/sync/feed/api_updates_remote_source.h"

#include "api/chain/first_client_transport.h"
#include "api/facade/ondrel_api.h"
#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/frame/query_parameters.h"
#include "api_client/src/api/api_operation.h"
#include "api_client/wire/serializers.h"

namespace ondrel {

namespace {

using api_client::QueryParameters;

QCoro::Task<CauseResult<api_client::RawResponse>>
getUndecoded(const OndrelApi* api, CallContext context, const char* path, QueryParameters query)
{
    const api_client::OndrelDioClient client = api->ondrelDioClient(std::move(context));
    QCoro::Task<api_client::RawResult> sending = api_client::sendUndecoded(
        client.frame(), client.frame().prepare(api_client::operationShape("GET", path), &query));
    api_client::RawResult answer = co_await std::move(sending);
    if (!answer) {
        co_return std::unexpected(causeOf(answer.error()));
    }
    co_return std::move(*answer);
}

} // namespace

QCoro::Task<CauseResult<api_client::RawResponse>>
ApiUpdatesRemoteSource::getUpdatesV4(std::optional<QString> id, int limit, DateTime since,
                                     CallContext context)
{
    QueryParameters query(wire::Serializers::instance());
    query.addEncoded(QStringLiteral("since"), since.toUtc())
        .add(QStringLiteral("limit"), limit)
        .addOptional(QStringLiteral("id"), id);
    co_return co_await getUndecoded(&m_api, std::move(context), "/v4/updates", std::move(query));
}

QCoro::Task<CauseResult<api_client::RawResponse>>
ApiUpdatesRemoteSource::getChannelUpdatesV4(std::optional<QString> channelId, int limit,
                                            DateTime since, CallContext context)
{
    QueryParameters query(wire::Serializers::instance());
    query.addEncoded(QStringLiteral("since"), since.toUtc())
        .addOptional(QStringLiteral("channel_id"), channelId)
        .add(QStringLiteral("limit"), limit);
    co_return co_await getUndecoded(&m_api, std::move(context), "/v4/channel-updates",
                                    std::move(query));
}

QCoro::Task<CauseResult<api_client::RawResponse>>
ApiUpdatesRemoteSource::getMemberships(std::optional<QString> channelId, int limit,
                                       std::optional<QString> membershipId, MembershipType type,
                                       DateTime updatedSince, std::optional<QString> workspaceId,
                                       CallContext context)
{
    QueryParameters query(wire::Serializers::instance());
    query.addEncoded(QStringLiteral("updated_since"), updatedSince.toUtc())
        .addOptional(QStringLiteral("membership_id"), membershipId)
        .add(QStringLiteral("limit"), limit)
        .addOptional(QStringLiteral("workspace_id"), workspaceId)
        .addOptional(QStringLiteral("channel_id"), channelId)
        .add(QStringLiteral("type"), enumToText(kMembershipTypeWireTexts, type));
    co_return co_await getUndecoded(&m_api, std::move(context), "/memberships", std::move(query));
}

} // namespace ondrel
