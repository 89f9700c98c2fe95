#include "domain/conversations/meeting.h"

#include <nlohmann/json.hpp>

namespace ondrel {

json::Json MeetingSummaryItem::toJson() const
{
    json::Json out = json::object();
    json::put(out, "userId", userId);
    json::put(out, "text", text);
    json::putEnum(out, "type", kMeetingSummaryItemTypeNames, type);
    return out;
}

Result<MeetingSummaryItem> MeetingSummaryItem::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("MeetingSummaryItem"));
    MeetingSummaryItem item;
    item.userId = r.string("userId");
    item.text = r.string("text");
    item.type = r.enumValue("type", kMeetingSummaryItemTypeNames);
    return r.finish(std::move(item));
}

json::Json MeetingSummary::toJson() const
{
    json::Json out = json::object();
    json::put(out, "conversationId", conversationId);
    json::put(out, "spanId", spanId);
    json::put(out, "items", json::recordListToJson(items));
    return out;
}

Result<MeetingSummary> MeetingSummary::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("MeetingSummary"));
    MeetingSummary summary;
    summary.conversationId = r.string("conversationId");
    summary.spanId = r.string("spanId");
    if (!r.has("items")) {
        r.fail(QStringLiteral("key \"items\" is missing"));
    }
    summary.items = r.recordList<MeetingSummaryItem>("items", &MeetingSummaryItem::fromJson);
    return r.finish(std::move(summary));
}

Meeting Meeting::copyWith(const Changes& changes) const
{
    Meeting copy = *this;
    copy.meetingSummary = pick(changes.meetingSummary, meetingSummary);
    return copy;
}

json::Json Meeting::toJson() const
{
    json::Json out = json::object();
    json::put(out, "id", id);
    json::put(out, "topic", topic);
    json::put(out, "startDate", startDate);
    json::put(out, "endDate", endDate);
    if (requiredUsers) {
        json::put(out, "requiredUsers", *requiredUsers);
    } else {
        json::put(out, "requiredUsers", json::Json());
    }
    json::putEnum(out, "type", kMeetingTypeNames, type);
    json::put(out, "meetingSummary", meetingSummary ? meetingSummary->toJson() : json::Json());
    return out;
}

Result<Meeting> Meeting::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("Meeting"));
    Meeting meeting;
    meeting.id = r.string("id");
    meeting.topic = r.string("topic");
    meeting.startDate = r.dateTime("startDate");
    meeting.endDate = r.dateTime("endDate");
    meeting.requiredUsers = r.optStringList("requiredUsers");
    meeting.type = r.enumValue("type", kMeetingTypeNames);
    meeting.meetingSummary =
        r.optRecord<MeetingSummary>("meetingSummary", &MeetingSummary::fromJson);
    return r.finish(std::move(meeting));
}

} // namespace ondrel
