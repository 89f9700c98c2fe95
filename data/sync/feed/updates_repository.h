#pragma once

#include "data/sync/feed/memberships_result.h"
#include "data/sync/feed/updates_page_result.h"
#include "domain/conversations/channel_update.h"
#include "domain/core/call_context.h"
#include "domain/core/result.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// The service's three incremental feeds as plain records. Stateless: paging, cursors, budgets and
// stall detection belong to the updates sync. Each page is asked for with `limit` entries.
class UpdatesRepository
{
public:
    virtual ~UpdatesRepository() = default;

    // The change log from `since` (and the keyset `id` of the previous page, when given).
    virtual QCoro::Task<Result<UpdatesPageResult>> fetchUpdates(std::optional<QString> id,
                                                                int limit, DateTime since,
                                                                CallContext context = {}) = 0;
    // The counters feed from `since` (and the previous page's next conversation id).
    virtual QCoro::Task<Result<ChannelUpdatesPageResult>>
    fetchChannelUpdates(std::optional<QString> channelId, int limit, DateTime since,
                        CallContext context = {}) = 0;
    // One page of the members of a workspace or a conversation changed since `updatedSince`,
    // after the membership `membershipId` of the previous page.
    virtual QCoro::Task<Result<MembershipsResult>>
    fetchMemberships(std::optional<QString> channelId, int limit,
                     std::optional<QString> membershipId, MembershipType type,
                     DateTime updatedSince, std::optional<QString> workspaceId,
                     CallContext context = {}) = 0;
};

} // namespace ondrel
