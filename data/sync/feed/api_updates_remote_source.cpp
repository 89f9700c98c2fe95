#include "data/sync/feed/api_updates_remote_source.h"

#include "api/first_client_transport.h"
#include "api/ondrel_api.h"
#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/frame/query_parameters.h"
#include "api_client/wire/serializers.h"

namespace ondrel {

namespace {

using api_client::OperationSpec;
using api_client::QueryParameters;

QCoro::Task<RemoteAnswer> send(const OndrelApi* api, CallContext context, OperationSpec spec,
                               QueryParameters query)
{
    const api_client::OndrelDioClient client = api->ondrelDioClient(std::move(context));
    auto options = client.frame().prepare(spec, &query);
    if (!options) {
        co_return std::unexpected(causeOf(options.error()));
    }
    auto answer = co_await client.frame().send(std::move(*options));
    if (!answer) {
        co_return std::unexpected(causeOf(answer.error()));
    }
    co_return std::move(*answer);
}

OperationSpec getSpec(const char* path)
{
    OperationSpec spec;
    spec.method = QByteArrayLiteral("GET");
    spec.pathTemplate = QString::fromLatin1(path);
    return spec;
}

} // namespace

QCoro::Task<RemoteAnswer> ApiUpdatesRemoteSource::getUpdatesV4(std::optional<QString> id,
                                                               int limit, DateTime since,
                                                               CallContext context)
{
    QueryParameters query(wire::Serializers::instance());
    query.addEncoded(QStringLiteral("since"), since.toUtc())
        .add(QStringLiteral("limit"), limit)
        .addOptional(QStringLiteral("id"), id);
    co_return co_await send(&m_api, std::move(context), getSpec("/v4/updates"), std::move(query));
}

QCoro::Task<RemoteAnswer>
ApiUpdatesRemoteSource::getChannelUpdatesV4(std::optional<QString> channelId, int limit,
                                            DateTime since, CallContext context)
{
    QueryParameters query(wire::Serializers::instance());
    query.addEncoded(QStringLiteral("since"), since.toUtc())
        .addOptional(QStringLiteral("channel_id"), channelId)
        .add(QStringLiteral("limit"), limit);
    co_return co_await send(&m_api, std::move(context), getSpec("/v4/channel-updates"),
                            std::move(query));
}

QCoro::Task<RemoteAnswer> ApiUpdatesRemoteSource::getMemberships(
    std::optional<QString> channelId, int limit, std::optional<QString> membershipId,
    MembershipType type, DateTime updatedSince, std::optional<QString> workspaceId,
    CallContext context)
{
    QueryParameters query(wire::Serializers::instance());
    query.addEncoded(QStringLiteral("updated_since"), updatedSince.toUtc())
        .addOptional(QStringLiteral("membership_id"), membershipId)
        .add(QStringLiteral("limit"), limit)
        .addOptional(QStringLiteral("workspace_id"), workspaceId)
        .addOptional(QStringLiteral("channel_id"), channelId)
        .add(QStringLiteral("type"), enumToText(kMembershipTypeWireTexts, type));
    co_return co_await send(&m_api, std::move(context), getSpec("/memberships"),
                            std::move(query));
}

} // namespace ondrel
