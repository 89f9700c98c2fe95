#include "api_client/src/model/channel_updates_paging.h"

#include <memory>

namespace ondrel::api_client {

namespace {

OndrelError brokenPage(const char* why)
{
    return OndrelError::unknown(std::make_shared<TextCause>(QString::fromLatin1(why),
                                                            QStringLiteral("ChannelUpdatesPage")));
}

} // namespace

Result<std::optional<ChannelUpdatesCursor>>
nextChannelUpdatesCursor(const ChannelUpdatesResponse& page, const ChannelUpdatesCursor& askedWith)
{
    if (!page.hasMore()) {
        return std::optional<ChannelUpdatesCursor>{};
    }
    const std::optional<DateTime> nextSince = page.nextSince();
    if (!nextSince) {
        return failure(brokenPage("The updates page has more to follow but no next_since."));
    }
    ChannelUpdatesCursor next{.since = nextSince->toUtc(), .channelId = page.nextChannelId()};
    // The same instant counts as the same cursor whatever zone the caller held it in.
    if (next.since.isAtSameMomentAs(askedWith.since) && next.channelId == askedWith.channelId) {
        return failure(brokenPage("The updates page hands back the cursor it was asked with."));
    }
    return std::optional<ChannelUpdatesCursor>{std::move(next)};
}

} // namespace ondrel::api_client
