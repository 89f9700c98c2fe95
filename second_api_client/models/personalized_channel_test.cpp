// A conversation as the second client reads and writes it: the whole record with every nested
// object, the empty forms of what an answer leaves out, and the answers that must fail.
#include "second_api_client/models/personalized_channel.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using Json = nlohmann::ordered_json;

namespace {

// Every one of the 47 keys, each nested object filled, already in the written form (reals with a
// fraction, UTC date-times with milliseconds), so a faithful round trip gives the same text.
const char* const kFullChannel = R"({
  "workspace_guid": "w-1", "channel_guid": "c-1", "channel_name": "Launch",
  "channel_kind": "derived", "source_channel_ids": ["c-0", "c-00"],
  "channel_description": "Launch plans", "bg_rrggbb": "112233", "txt_rrggbb": "ffeedd",
  "channel_settings": "{\"retention\":30}", "image_url": "https://img.example/c-1.png",
  "is_private": "false", "post_rule": "all", "dm_hash": null,
  "last_updated_ts": 1714557600000.0, "sort_order": "2024-05-01T10:00:00.000Z",
  "created_ts": 1714000000000.0, "deleted_at": null, "owner_name": "Ada Byron",
  "sms_phone": "+15550100",
  "json_collaborators": [
    {"user_guid": "u-1", "image_url": "https://img.example/u-1.png", "first_name": "Ada",
     "last_name": "Byron", "permission": "owner", "joined": "2024-04-01T08:00:00.000Z",
     "last_posted": "2024-05-01T09:59:00.250Z", "first_accessed_at": null,
     "last_viewed_at": "2024-05-01T10:00:00.000123Z", "status": "active",
     "primary_language": "en"},
    {"user_guid": "u-2", "image_url": "", "first_name": "Bo", "last_name": "Ek",
     "permission": "guest", "joined": null, "last_posted": null, "first_accessed_at": null,
     "last_viewed_at": null, "status": "removed_from_workspace", "primary_language": null}],
  "joined_ts": 1714000000500.0, "is_favorite": "Y", "last_heard_ts": 1714557500000.0,
  "last_posted_ts": null, "last_viewed_at": "2024-05-01T09:00:00.000Z",
  "workspace_name": "Acme", "workspace_image_url": null, "type": "asyncMeeting",
  "images": ["https://img.example/a.png"], "moreCount": 3.0, "unread_cnt": 12.0,
  "avatars": {"avatars": [
      {"children": [
          {"children": [
              {"children": [], "type": "image", "image_url": "https://img.example/u-1.png",
               "text": null}],
           "type": "column", "image_url": null, "text": null},
          {"children": [], "type": "text", "image_url": null, "text": "+3"}],
       "type": "row", "image_url": null, "text": null}],
    "numRows": 1.0, "numColumns": 2.0},
  "createdNew": false,
  "settings": {
    "can_post": {"value": true, "reason": "user_permission"},
    "can_export": {"value": false, "reason": "quota_exceeded"}},
  "attachments": [
    {"_id": "a-1", "client_id": null, "creator_id": "u-1", "created_at": "2024-05-01T10:00:00.000Z",
     "type": "file", "link": "https://files.example/a-1", "active_begin": null, "active_end": null,
     "filename": "plan.pdf", "mime_type": "application/pdf", "length_in_bytes": 2048.0,
     "location": null}],
  "channel_spans": [
    {"id": "s-1", "begin": "2024-05-01T10:00:00.000Z", "end": "2024-05-02T10:00:00.000Z",
     "deleted_at": null, "required_users": ["u-1", "u-2"], "type": "RecurringMeeting",
     "topic": "Weekly"}],
  "visibility": "workspace", "total_messages": 40.0, "total_duration_milliseconds": 61000.5,
  "summaries": [
    {"channel_id": "c-1", "span_id": "s-1", "items": [
        {"user_id": "u-1", "text": "Ship on Friday", "type": "action-item"},
        {"user_id": "u-2", "text": "Which build?", "type": "question"}]}],
  "is_async": true,
  "async_stats": {
    "channel_stats": {"total_duration_milliseconds": 61000.5, "total_heard_milliseconds": 30000.0,
                      "total_engaged_percentage": 49.2, "total_messages_posted": 40.0,
                      "total_users": 2.0},
    "user_stats": [
      {"user_id": "u-1", "total_messages_posted": 30.0, "total_sent_milliseconds": 50000.0,
       "total_heard_milliseconds": 8000.0, "total_engaged_percentage": 80.0,
       "total_heard_messages": 9.0, "total_unheard_messages": 1.0}]},
  "retention_days": 30.0, "engagement_percentage": 49.2, "max_sequence_number": 40.0,
  "default_role": "member",
  "sources": [{"type": "channel_id", "value": "c-0"}, {"type": "message_id", "value": "m-9"}]
})";

// Only what a conversation must carry.
Json minimalChannel()
{
    return Json::parse(R"({"workspace_guid": "w-1", "channel_guid": "c-1", "channel_name": "Launch",
        "channel_settings": "", "is_private": "true", "last_updated_ts": 1,
        "sort_order": "2024-05-01T10:00:00Z", "created_ts": 2, "owner_name": "Ada",
        "workspace_name": "Acme", "moreCount": 0, "unread_cnt": 3, "createdNew": true,
        "total_messages": 0, "total_duration_milliseconds": 0, "is_async": false,
        "max_sequence_number": 7})");
}

Json collaborator()
{
    return Json::parse(R"({"user_guid": "u-1", "image_url": "i", "first_name": "A",
                           "last_name": "B"})");
}

Json span()
{
    return Json::parse(R"({"id": "s", "begin": "2024-05-01T10:00:00Z",
                           "end": "2024-05-01T11:00:00Z", "topic": "t"})");
}

} // namespace

TEST(PersonalizedChannel, TheWholeRecordReadsAndWritesBackKeyForKey)
{
    const Json source = Json::parse(kFullChannel);
    auto channel = PersonalizedChannel::fromJson(source);
    ASSERT_TRUE(channel) << channel.error().toString().toStdString();

    EXPECT_EQ(channel->channelKind(), PersonalizedChannelChannelKind::derived);
    EXPECT_EQ(channel->isFavorite(), PersonalizedChannelIsFavorite::y);
    EXPECT_EQ(channel->type(), PersonalizedChannelType::asyncmeeting);
    EXPECT_EQ(channel->visibility(), PersonalizedChannelVisibility::workspace);
    EXPECT_EQ(channel->defaultRole(), PersonalizedChannelDefaultRole::member);
    EXPECT_EQ(channel->isPrivate(), u"false");
    EXPECT_EQ(channel->unreadCnt(), 12.0);
    EXPECT_FALSE(channel->deletedAt());
    EXPECT_EQ(channel->jsonCollaborators().at(1).status(),
              ChannelCollaboratorStatus::removedFromWorkspace);
    EXPECT_EQ(channel->jsonCollaborators().at(0).lastViewedAt()->toIso8601String(),
              u"2024-05-01T10:00:00.000123Z");
    EXPECT_EQ(channel->channelSpans().at(0).type(), PersonalizedChannelSpanType::recurringmeeting);
    EXPECT_EQ(channel->summaries().at(0).items().at(0).type(),
              ConversationSummaryItemType::actionItem);
    EXPECT_EQ(channel->sources().at(1).type(), DerviedConversationSourceType::messageId);
    EXPECT_EQ(channel->settings().value(u"can_export"_qs)->reason(),
              SettingValueReason::quotaExceeded);
    EXPECT_EQ(channel->asyncStats()->userStats().at(0).totalHeardMessages(), 9.0);
    const AvatarGridItem& row = channel->avatars()->avatars().at(0);
    EXPECT_EQ(row.children().at(0).children().at(0).type(), AvatarGridItemType::image);
    EXPECT_EQ(row.children().at(1).text(), u"+3");
    EXPECT_EQ(channel->attachments().at(0).type(), AttachmentType::file);

    auto written = channel->toJson();
    ASSERT_TRUE(written) << written.error().toString().toStdString();
    EXPECT_EQ(written->size(), 47u);
    EXPECT_EQ(written->dump(), source.dump());

    // The written form reads back to an equal record, and the same text twice gives equal
    // records with equal hashes.
    auto again = PersonalizedChannel::fromJson(*written);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *channel);
    EXPECT_EQ(again->hash(), channel->hash());
}

TEST(PersonalizedChannel, WhatAnAnswerLeavesOutIsWrittenEmptyNeverNull)
{
    auto channel = PersonalizedChannel::fromJson(minimalChannel());
    ASSERT_TRUE(channel) << channel.error().toString().toStdString();
    EXPECT_EQ(channel->unreadCnt(), 3.0);
    EXPECT_FALSE(channel->avatars() || channel->asyncStats() || channel->lastViewedAt());
    EXPECT_EQ(channel->isFavorite(), PersonalizedChannelIsFavorite::swaggerGeneratedUnknown);

    const Json written = *channel->toJson();
    ASSERT_EQ(written.size(), 47u);
    for (const char* key : {"source_channel_ids", "json_collaborators", "images", "attachments",
                            "channel_spans", "summaries", "sources"}) {
        EXPECT_EQ(written[key], Json::array()) << key;
    }
    EXPECT_EQ(written["settings"], Json::object());
    for (const char* key : {"last_viewed_at", "avatars", "async_stats", "channel_kind",
                            "is_favorite", "type", "visibility", "default_role", "image_url"}) {
        EXPECT_TRUE(written[key].is_null()) << key;
    }
    // Key order is the table's, the camel-case keys as they are, whole numbers as reals.
    auto key = written.begin();
    EXPECT_EQ(key.key(), "workspace_guid");
    std::advance(key, 29);
    EXPECT_EQ(key.key(), "moreCount");
    EXPECT_EQ(written["unread_cnt"].dump(), "3.0");
    EXPECT_EQ(written["sort_order"], "2024-05-01T10:00:00.000Z");
    EXPECT_EQ(std::prev(written.end()).key(), "sources");
}

TEST(PersonalizedChannel, ValuesOfTheWrongKindFailTheWholeConversation)
{
    struct Case
    {
        const char* what;
        std::function<void(Json&)> change;
        bool reads;
    };
    const Case cases[] = {
        {"no channel_settings", [](Json& j) { j.erase("channel_settings"); }, false},
        {"is_private as a boolean", [](Json& j) { j["is_private"] = true; }, false},
        {"is_private as text", [](Json& j) { j["is_private"] = "true"; }, true},
        {"unread_cnt null", [](Json& j) { j["unread_cnt"] = nullptr; }, false},
        {"unread_cnt as text", [](Json& j) { j["unread_cnt"] = "3"; }, false},
        {"sort_order as a number", [](Json& j) { j["sort_order"] = 1714557600000; }, false},
        {"sort_order not a date", [](Json& j) { j["sort_order"] = "soon"; }, false},
        {"snake-case more_count only",
         [](Json& j) {
             j.erase("moreCount");
             j["more_count"] = 1;
         },
         false},
        {"snake-case created_new only",
         [](Json& j) {
             j.erase("createdNew");
             j["created_new"] = true;
         },
         false},
        {"conversation deleted_at as a date text",
         [](Json& j) { j["deleted_at"] = "2024-05-01T10:00:00Z"; }, false},
        {"conversation image_url null", [](Json& j) { j["image_url"] = nullptr; }, true},
        {"collaborator image_url null",
         [](Json& j) {
             Json c = collaborator();
             c["image_url"] = nullptr;
             j["json_collaborators"] = Json::array({c});
         },
         false},
        {"collaborator complete",
         [](Json& j) { j["json_collaborators"] = Json::array({collaborator()}); }, true},
        {"span deleted_at as a number",
         [](Json& j) {
             Json s = span();
             s["deleted_at"] = 1714557600000;
             j["channel_spans"] = Json::array({s});
         },
         false},
        {"a settings value that is not an object",
         [](Json& j) { j["settings"] = Json::parse(R"({"can_post": true})"); }, false},
        {"a settings value without its value",
         [](Json& j) { j["settings"] = Json::parse(R"({"can_post": {"reason": "x"}})"); }, false},
        {"async_stats with channel_stats null",
         [](Json& j) {
             j["async_stats"] = Json::parse(R"({"channel_stats": null, "user_stats": []})");
         },
         false},
        {"async_stats without user_stats",
         [](Json& j) {
             j["async_stats"] = Json::parse(
                 R"({"channel_stats": {"total_duration_milliseconds": 1,
                     "total_heard_milliseconds": 1, "total_engaged_percentage": 1,
                     "total_messages_posted": 1, "total_users": 3}})");
         },
         true},
        {"async stats without total_users",
         [](Json& j) {
             j["async_stats"] = Json::parse(
                 R"({"channel_stats": {"total_duration_milliseconds": 1,
                     "total_heard_milliseconds": 1, "total_engaged_percentage": 1,
                     "total_messages_posted": 1}})");
         },
         false},
        {"avatars not an object", [](Json& j) { j["avatars"] = "grid"; }, false},
        {"a text list holding a number",
         [](Json& j) {
             j["images"] = Json::array({"a", 2});
         },
         false},
        {"a source without its value",
         [](Json& j) { j["sources"] = Json::parse(R"([{"type": "user_id"}])"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json json = minimalChannel();
        c.change(json);
        auto read = PersonalizedChannel::fromJson(json);
        EXPECT_EQ(read.has_value(), c.reads) << (read ? "" : read.error().toString().toStdString());
    }
}

TEST(PersonalizedChannel, EnumerationsMatchWithoutCaseAndWriteTheirOwnText)
{
    struct Case
    {
        const char* key;
        Json given;
        // The written value; null for `swaggerGeneratedUnknown`.
        Json written;
    };
    const Case cases[] = {
        {"is_favorite", "y", "Y"},
        {"is_favorite", true, nullptr},
        {"channel_kind", "DERIVED", "derived"},
        {"channel_kind", "sideways", nullptr},
        {"type", "DIRECTMESSAGE", "directMessage"},
        {"visibility", "Public", "public"},
        {"default_role", 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.given.dump());
        Json json = minimalChannel();
        json[c.key] = c.given;
        auto channel = PersonalizedChannel::fromJson(json);
        ASSERT_TRUE(channel);
        EXPECT_EQ((*channel->toJson())[c.key], c.written);
    }

    // Nested enumerations follow the same rule.
    Json json = minimalChannel();
    Json s = span();
    s["type"] = "mEeTiNg";
    Json c = collaborator();
    c["status"] = "USER_LEFT";
    c["permission"] = "Admin";
    json["channel_spans"] = Json::array({s});
    json["json_collaborators"] = Json::array({c});
    json["settings"] = Json::parse(R"({"x": {"value": true, "reason": "because"}})");
    auto channel = PersonalizedChannel::fromJson(json);
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->channelSpans().at(0).type(), PersonalizedChannelSpanType::meeting);
    EXPECT_EQ(channel->jsonCollaborators().at(0).status(), ChannelCollaboratorStatus::userLeft);
    const Json written = *channel->toJson();
    EXPECT_EQ(written["channel_spans"][0]["type"], "Meeting");
    EXPECT_EQ(written["json_collaborators"][0]["status"], "user_left");
    EXPECT_EQ(written["json_collaborators"][0]["permission"], "admin");
    EXPECT_TRUE(written["settings"]["x"]["reason"].is_null());

    EXPECT_EQ(transfer::textFormOf(PersonalizedChannelIsFavorite::y),
              u"PersonalizedChannelIsFavorite.y");
    EXPECT_EQ(transfer::textFormOf(PersonalizedChannelVisibility::private_),
              u"PersonalizedChannelVisibility.private");
}

TEST(PersonalizedChannel, EveryFieldCountsForEqualityAndSettingsOrderDoesNot)
{
    const Json source = Json::parse(kFullChannel);
    const PersonalizedChannel original = *PersonalizedChannel::fromJson(source);
    const std::function<void(Json&)> changes[] = {
        [](Json& j) { j["unread_cnt"] = 13; },
        [](Json& j) { j["is_favorite"] = "N"; },
        [](Json& j) { j["json_collaborators"][1]["first_name"] = "Bob"; },
        [](Json& j) { j["settings"]["can_post"]["value"] = false; },
        [](Json& j) { j["avatars"]["avatars"][0]["children"][0]["children"][0]["text"] = "A"; },
        [](Json& j) { j["async_stats"]["user_stats"][0]["total_unheard_messages"] = 2; },
        [](Json& j) { j["sources"][0]["value"] = "c-x"; },
        [](Json& j) { j["source_channel_ids"][1] = "c-01"; },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        Json json = source;
        changes[i](json);
        auto changed = PersonalizedChannel::fromJson(json);
        ASSERT_TRUE(changed);
        EXPECT_FALSE(*changed == original);
    }

    // The same settings in another order: equal, yet each record writes the order it read.
    Json reordered = source;
    reordered["settings"] = Json::object();
    reordered["settings"]["can_export"] = source["settings"]["can_export"];
    reordered["settings"]["can_post"] = source["settings"]["can_post"];
    auto other = PersonalizedChannel::fromJson(reordered);
    ASSERT_TRUE(other);
    EXPECT_EQ(*other, original);
    EXPECT_EQ(other->hash(), original.hash());
    EXPECT_EQ((*other->toJson())["settings"].begin().key(), "can_export");
}

TEST(PersonalizedChannel, AvatarTreesKeepTheirNestingButAHostileDepthFails)
{
    const Json grid = Json::parse(R"({"avatars": [{"type": "row", "children": [
        {"type": "image", "image_url": "a"}, {"type": "image", "image_url": "b"}]}],
        "numRows": 1, "numColumns": 2})");
    auto layout = AvatarLayout::fromJson(grid);
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->avatars().at(0).children().size(), 2);
    EXPECT_EQ(layout->toJson()->dump(),
              R"({"avatars":[{"children":[)"
              R"({"children":[],"type":"image","image_url":"a","text":null},)"
              R"({"children":[],"type":"image","image_url":"b","text":null}],)"
              R"("type":"row","image_url":null,"text":null}],"numRows":1.0,"numColumns":2.0})");

    // A broken cell anywhere fails the whole layout.
    Json broken = grid;
    broken["avatars"][0]["children"][1]["text"] = 5;
    EXPECT_FALSE(AvatarLayout::fromJson(broken));

    // Far deeper than any real grid: refused, not a stack overflow.
    Json deep = Json::parse(R"({"type": "image"})");
    for (int i = 0; i < 5000; ++i) {
        Json parent = Json::object();
        parent["children"] = Json::array();
        parent["children"].push_back(std::move(deep));
        deep = std::move(parent);
    }
    EXPECT_FALSE(AvatarGridItem::fromJson(deep));
}

TEST(PersonalizedChannel, ASettingValuesTextIsItsJson)
{
    auto value =
        SettingValue::fromJson(Json::parse(R"({"reason": "USER_PERMISSION", "value": true})"));
    ASSERT_TRUE(value);
    EXPECT_EQ(toString(*value), u"{\"value\":true,\"reason\":\"user_permission\"}");
}
