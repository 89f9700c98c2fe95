#pragma once

#include "api_client/src/model/channel_updates_response.h"
#include "domain/core/date_time.h"
#include "domain/core/result.h"

#include <QString>
#include <optional>

namespace ondrel::api_client {

// Where a page of the conversation updates feed starts: the "since" and "channel_id" it is asked
// with.
struct ChannelUpdatesCursor
{
    DateTime since = {};
    std::optional<QString> channelId = {};

    bool operator==(const ChannelUpdatesCursor&) const = default;
};

// The cursor of the page that follows `page`, which was asked for with `askedWith`; none after
// the last page. The next page starts at the page's "next_since" (held in UTC) and
// "next_channel_id". A page that says more follow but gives no "next_since", or that hands back
// the very cursor it was asked with, is a failed fetch: following it would ask for the same page
// again and again.
Result<std::optional<ChannelUpdatesCursor>>
nextChannelUpdatesCursor(const ChannelUpdatesResponse& page, const ChannelUpdatesCursor& askedWith);

} // namespace ondrel::api_client
