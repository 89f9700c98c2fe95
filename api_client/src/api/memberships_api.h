#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/list_memberships_response.h"
#include "api_client/src/model/membership_type_filter.h"

#include <optional>

namespace ondrel::api_client {

// The pages of workspace and conversation memberships that the incremental sync reads, 100 at a
// time. Secured; made for one call.
class MembershipsApi
{
public:
    explicit MembershipsApi(const ApiFrame& frame) : m_frame(frame) {}
    explicit MembershipsApi(const OndrelDioClient& client) : m_frame(client.frame()) {}

    // `updatedSince` must be UTC (a local time fails before anything is sent); absent ids are
    // left out of the query.
    QCoro::Task<ApiResult<ListMembershipsResponse>>
    listMemberships(const DateTime& updatedSince, const std::optional<QString>& membershipId,
                    const std::optional<QString>& workspaceId,
                    const std::optional<QString>& channelId, MembershipTypeFilter type) const;

private:
    const ApiFrame& m_frame;
};

} // namespace ondrel::api_client
