#pragma once

#include "api_client/frame/request_options.h"
#include "data/sync/feed/memberships_result.h"
#include "domain/core/call_context.h"
#include "domain/core/date_time.h"
#include "domain/core/result.h"

#include <QString>
#include <expected>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// The three incremental endpoints of the service, as the feed needs them. Each answers the
// service's answer as the first client delivers it (status and decoded body), or the cause of the
// failure the request ended with (transport, an error status, an answer that could not be read).
// Every time value goes out as UTC ISO-8601 text; every id argument only when given.
class UpdatesRemoteSource
{
public:
    virtual ~UpdatesRemoteSource() = default;

    // GET /v4/updates with "since", "limit" and "id".
    virtual QCoro::Task<CauseResult<api_client::RawResponse>>
    getUpdatesV4(std::optional<QString> id, int limit, DateTime since, CallContext context) = 0;
    // GET /v4/channel-updates with "since", "channel_id" and "limit".
    virtual QCoro::Task<CauseResult<api_client::RawResponse>>
    getChannelUpdatesV4(std::optional<QString> channelId, int limit, DateTime since,
                        CallContext context) = 0;
    // GET /memberships with "updated_since", "membership_id", "limit", "workspace_id",
    // "channel_id" and "type".
    virtual QCoro::Task<CauseResult<api_client::RawResponse>>
    getMemberships(std::optional<QString> channelId, int limit, std::optional<QString> membershipId,
                   MembershipType type, DateTime updatedSince, std::optional<QString> workspaceId,
                   CallContext context) = 0;
};

} // namespace ondrel
