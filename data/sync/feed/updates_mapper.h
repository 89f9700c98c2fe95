#pragma once

#include "data/sync/feed/updates_page_result.h"
#include "domain/conversations/channel_update.h"
#include "domain/core/result.h"

#include <nlohmann/json_fwd.hpp>

namespace ondrel::api_client {
class ChannelUpdatesResponse;
}

namespace ondrel {

// Turns the pages of the change log and of the counters feed into the feed's records, element by
// element in answer order, with the page's keyset time in UTC. Unknown resource and action texts
// never fail a page.
class UpdatesMapper
{
public:
    // The body of "/v4/updates": "updates", "has_more", "newest_event_id", "newest_event_date".
    // A body of another shape fails.
    static Result<UpdatesPageResult> fromUpdatesV4(const nlohmann::ordered_json& body);
    static ChannelUpdatesPageResult
    fromChannelUpdatesV4(const api_client::ChannelUpdatesResponse& response);
};

} // namespace ondrel
