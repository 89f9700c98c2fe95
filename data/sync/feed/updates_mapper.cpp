#include "data/sync/feed/updates_mapper.h"

#include "api_client/src/model/channel_updates_response.h"
#include "domain/core/json_utils.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

Result<Update> toUpdate(const json::Json& value)
{
    if (!value.is_object()) {
        return failure(OndrelError{.message = QStringLiteral("An update entry is not an object"),
                                   .type = OndrelErrorType::known});
    }
    json::JsonReader r(value, QStringLiteral("Update"));
    Update update{.id = r.string("id"),
                  .date = r.dateTime("date"),
                  .workspaceId = r.optString("workspace_id"),
                  .channelId = r.optString("channel_id"),
                  .resource = updateResourceFromWire(r.string("resource")),
                  .action = updateActionFromWire(r.string("action")),
                  .objectId = r.string("object_id")};
    return r.finish(std::move(update));
}

ChannelUpdate toChannelUpdate(const api_client::ChannelUpdate& wire)
{
    return ChannelUpdate{.channelId = wire.channelId(),
                         .seenSeq = wire.seenSeq().toInteger(),
                         .date = wire.date(),
                         .channelSortOrder = wire.channelSortOrder(),
                         .notified = wire.notified().toInteger(),
                         .maxSequenceNumber = wire.maxSequenceNumber().toInteger()};
}

} // namespace

Result<UpdatesPageResult> UpdatesMapper::fromUpdatesV4(const nlohmann::ordered_json& body)
{
    if (!body.is_object()) {
        return failure(OndrelError{.message = QStringLiteral("The updates page is not an object"),
                                   .type = OndrelErrorType::known});
    }
    json::JsonReader r(body, QStringLiteral("UpdatesResponseV4"));
    UpdatesPageResult page;
    page.updates = r.recordList<Update>("updates", toUpdate);
    page.hasMore = r.boolean("has_more");
    page.newestEventId = r.optString("newest_event_id");
    if (const std::optional<DateTime> newest = r.optDateTime("newest_event_date")) {
        page.newestEventDate = newest->toUtc();
    }
    return r.finish(std::move(page));
}

ChannelUpdatesPageResult
UpdatesMapper::fromChannelUpdatesV4(const api_client::ChannelUpdatesResponse& response)
{
    ChannelUpdatesPageResult page;
    for (const api_client::ChannelUpdate& update : response.channelUpdates()) {
        page.channelUpdates.append(toChannelUpdate(update));
    }
    page.hasMore = response.hasMore();
    if (const std::optional<DateTime> next = response.nextSince()) {
        page.nextSince = next->toUtc();
    }
    page.nextChannelId = response.nextChannelId();
    return page;
}

} // namespace ondrel
