#include "api_client/src/api/memberships_api.h"

#include "api_client/src/api/api_operation.h"

namespace ondrel::api_client {

QCoro::Task<ApiResult<ListMembershipsResponse>> MembershipsApi::listMemberships(
    const DateTime& updatedSince, const std::optional<QString>& membershipId,
    const std::optional<QString>& workspaceId, const std::optional<QString>& channelId,
    MembershipTypeFilter type) const
{
    QueryParameters query(m_frame.serializers());
    query.addEncoded(QStringLiteral("updated_since"), updatedSince)
        .addOptional(QStringLiteral("membership_id"), membershipId)
        .add(QStringLiteral("limit"), 100)
        .addOptional(QStringLiteral("workspace_id"), workspaceId)
        .addOptional(QStringLiteral("channel_id"), channelId)
        .addEncoded(QStringLiteral("type"), type);
    return callOperation<ListMembershipsResponse>(m_frame, operationShape("GET", "/memberships"),
                                                  &query);
}

} // namespace ondrel::api_client
