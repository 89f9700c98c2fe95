#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/channel_updates_response.h"
#include "api_client/src/model/updates_response_v4.h"

#include <optional>

namespace ondrel::api_client {

// The two incremental sync feeds: conversation updates and the general updates feed, 100 entries
// a page. `since` must be UTC (a local time fails before anything is sent). Secured; made for one
// call.
class UpdatesApi
{
public:
    explicit UpdatesApi(const ApiFrame& frame) : m_frame(frame) {}
    explicit UpdatesApi(const OndrelDioClient& client) : m_frame(client.frame()) {}

    // Query order: since, channel_id (when given), limit.
    QCoro::Task<ApiResult<ChannelUpdatesResponse>>
    getChannelUpdatesV4(const DateTime& since, const std::optional<QString>& channelId) const;
    // Query order: since, limit, id (when given).
    QCoro::Task<ApiResult<UpdatesResponseV4>> getUpdatesV4(const DateTime& since,
                                                           const std::optional<QString>& id) const;

private:
    const ApiFrame& m_frame;
};

} // namespace ondrel::api_client
