#include "domain/messages/message_extras.h"

#include <nlohmann/json.hpp>

namespace ondrel {

json::Json UserReaction::toJson() const
{
    json::Json out = json::object();
    json::put(out, "reactionId", reactionId);
    json::put(out, "userId", userId);
    return out;
}

Result<UserReaction> UserReaction::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("UserReaction"));
    UserReaction reaction{.reactionId = r.string("reactionId"), .userId = r.string("userId")};
    return r.finish(std::move(reaction));
}

json::Json UtmData::toMap() const
{
    json::Json out = json::object();
    json::put(out, "source", source);
    json::put(out, "medium", medium);
    json::put(out, "campaign", campaign);
    json::put(out, "term", term);
    json::put(out, "content", content);
    return out;
}

Result<UtmData> UtmData::fromMap(const json::Json& map)
{
    json::JsonReader r(map, QStringLiteral("UtmData"));
    UtmData data{
        .source = r.optString("source"),
        .medium = r.optString("medium"),
        .campaign = r.optString("campaign"),
        .term = r.optString("term"),
        .content = r.optString("content"),
    };
    return r.finish(std::move(data));
}

QByteArray UtmData::toJson() const
{
    return json::dump(toMap());
}

Result<UtmData> UtmData::fromJson(const QByteArray& text)
{
    Result<json::Json> map = json::parse(text);
    if (!map) {
        return failure(map.error());
    }
    return fromMap(*map);
}

json::Json UsersNotAllowedReceiveNotifications::toJson() const
{
    json::Json out = json::object();
    json::put(out, "userId", userId);
    json::put(out, "phone", phone);
    return out;
}

Result<UsersNotAllowedReceiveNotifications>
UsersNotAllowedReceiveNotifications::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("UsersNotAllowedReceiveNotifications"));
    UsersNotAllowedReceiveNotifications entry{.userId = r.string("userId"),
                                              .phone = r.string("phone")};
    return r.finish(std::move(entry));
}

} // namespace ondrel
