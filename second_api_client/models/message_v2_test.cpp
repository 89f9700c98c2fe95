// The second client's message record on realistic answers: read, written back in table order,
// and refused whole when one required part is broken.
#include "second_api_client/models/message_v2.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using Json = nlohmann::ordered_json;

namespace {

// A started take as the service answers it, already in the written form: every key in table
// order, reals with a fraction, UTC times with milliseconds.
const char* const kStartedTake = R"({
  "message_id": "m-7f3a", "creator_id": "u-11", "created_at": "2024-05-01T10:00:00.000Z",
  "deleted_at": null, "last_updated_at": "2024-05-01T10:00:02.250Z",
  "workspace_ids": ["w-1"], "channel_ids": ["c-1", "c-2"], "parent_message_id": null,
  "heard_ms": null,
  "utm_data": {"utm_source": "desktop", "utm_medium": null, "utm_campaign": "spring",
               "utm_term": null, "utm_content": null},
  "attachments": [{"_id": "a-1", "client_id": null, "creator_id": "u-11",
                   "created_at": "2024-05-01T10:00:01.000Z", "type": "link",
                   "link": "https://example.com/doc", "active_begin": null, "active_end": null,
                   "filename": null, "mime_type": null, "length_in_bytes": null,
                   "location": null}],
  "notes": "", "notify": true, "last_heard_update": "2024-05-01T10:00:00.000Z",
  "reaction_summary": {"reaction_counts": {"thumbs_up": 2.0, "heart": 1.0},
                       "top_user_reactions": [{"user_id": "u-2", "reaction_id": "thumbs_up"}]},
  "name": "Weekly update", "is_text_message": false, "status": "inprogress",
  "label_ids": ["l-1"],
  "audio_models": [{"_id": "au-1", "url": "https://cdn.example.com/m-7f3a.ogg",
                    "extension": "ogg", "streaming": true, "language": "en",
                    "duration_ms": 3200.0, "waveform_percentages": [0.1, 0.55, 1.0],
                    "is_original_audio": true}],
  "text_models": [{"type": "transcript", "audio_id": "au-1", "language_id": "en",
                   "value": "hello team", "timecodes": [{"t": "hello", "s": 0.0, "e": 400.0}]}],
  "source_message_id": null, "cache_key": "ck-91", "audio_delivery": "streaming",
  "users_not_allowed_to_receive_notifications": [{"user_id": "u-9", "phone": "+15550100"}],
  "users_not_allowed_to_receive_notifications_v2": [{"user_id": "u-9", "phone": null,
                                                     "email": "x@example.com"}],
  "duration_ms": 3200.0, "total_heard_ms": 0.0, "notified_users": 3.0,
  "users_caught_up": "none", "forward_id": null, "share_link_id": null,
  "stream_key": "sk-secret", "socket_disconnects_while_streaming": 0.0, "type": "channel",
  "channel_sequence": 42.0, "last_heard_at": "2024-05-01T10:00:00.000Z", "folder_id": null
})";

Json startedTake()
{
    return Json::parse(kStartedTake);
}

} // namespace

TEST(MessageV2, ARealisticAnswerReadsAndIsWrittenBackInTableOrder)
{
    const Json json = startedTake();
    auto message = MessageV2::fromJson(json);
    ASSERT_TRUE(message) << message.error().toString().toStdString();
    EXPECT_EQ(message->messageId(), u"m-7f3a");
    EXPECT_EQ(message->channelIds().size(), 2);
    EXPECT_EQ(message->status(), MessageV2Status::inprogress);
    EXPECT_EQ(message->audioDelivery(), MessageV2AudioDelivery::streaming);
    EXPECT_EQ(message->usersCaughtUp(), MessageV2UsersCaughtUp::none);
    EXPECT_EQ(message->type(), MessageV2Type::channel);
    EXPECT_EQ(message->reactionSummary().reactionCounts().value(u"thumbs_up"_qs), 2.0);
    EXPECT_EQ(message->audioModels().at(0).waveformPercentages().at(1), 0.55);
    EXPECT_EQ(message->textModels().at(0).timecodes().at(0).e(), 400.0);
    EXPECT_EQ(message->usersNotAllowedToReceiveNotificationsV2().at(0).email(), u"x@example.com");
    EXPECT_EQ(message->channelSequence(), 42.0);
    EXPECT_FALSE(message->heardMs());
    EXPECT_EQ(message->toJson()->dump(), json.dump());
    EXPECT_EQ(message->schema().fieldCount(), 38);

    auto again = MessageV2::fromJson(json);
    EXPECT_EQ(*message, *again);
    EXPECT_EQ(message->hash(), again->hash());
}

TEST(MessageV2, LooseFormsReadAsTheirValuesAndMissingListsAsEmpty)
{
    Json json = startedTake();
    for (const char* list : {"workspace_ids", "attachments", "label_ids", "audio_models",
                             "text_models", "users_not_allowed_to_receive_notifications"}) {
        json.erase(list);
    }
    json.erase("heard_ms");
    json.erase("utm_data");
    json["duration_ms"] = 1500;
    json["channel_sequence"] = 7;
    json["status"] = "ACCOUNT-Deleted";
    json["users_caught_up"] = 5;
    json["type"] = "archived";
    json["created_at"] = "2024-05-01T12:00:00+02:00";
    json["last_heard_at"] = "2024-05-01T10:00:00";

    auto message = MessageV2::fromJson(json);
    ASSERT_TRUE(message) << message.error().toString().toStdString();
    EXPECT_TRUE(message->workspaceIds().isEmpty());
    EXPECT_TRUE(message->attachments().isEmpty());
    EXPECT_EQ(message->status(), MessageV2Status::accountDeleted);
    EXPECT_EQ(message->usersCaughtUp(), MessageV2UsersCaughtUp::swaggerGeneratedUnknown);
    EXPECT_EQ(message->type(), MessageV2Type::swaggerGeneratedUnknown);
    EXPECT_TRUE(message->createdAt().isUtc());
    EXPECT_FALSE(message->lastHeardAt().isUtc());

    const Json written = *message->toJson();
    EXPECT_EQ(written["workspace_ids"].dump(), "[]");
    EXPECT_EQ(written["attachments"].dump(), "[]");
    EXPECT_EQ(written["text_models"].dump(), "[]");
    EXPECT_TRUE(written["heard_ms"].is_null());
    EXPECT_TRUE(written["utm_data"].is_null());
    EXPECT_EQ(written["duration_ms"].dump(), "1500.0");
    EXPECT_EQ(written["status"], "account-deleted");
    // Values the client does not know go back as null, not as the text they came in.
    EXPECT_TRUE(written["users_caught_up"].is_null());
    EXPECT_TRUE(written["type"].is_null());
    EXPECT_EQ(written["created_at"], "2024-05-01T10:00:00.000Z");
    EXPECT_EQ(written["last_heard_at"], "2024-05-01T10:00:00.000");
    EXPECT_EQ(written.size(), 38u);
}

// One broken part fails the whole message: no half-read record reaches the data layer.
TEST(MessageV2, ABrokenRequiredPartFailsTheWholeMessage)
{
    struct Case
    {
        const char* what;
        void (*breakIt)(Json&);
    };
    const Case cases[] = {
        {"notes missing", [](Json& j) { j.erase("notes"); }},
        {"notes null", [](Json& j) { j["notes"] = nullptr; }},
        {"cache_key missing", [](Json& j) { j.erase("cache_key"); }},
        {"reaction_summary missing", [](Json& j) { j.erase("reaction_summary"); }},
        {"reaction_summary a list", [](Json& j) { j["reaction_summary"] = Json::array(); }},
        {"last_heard_update missing", [](Json& j) { j.erase("last_heard_update"); }},
        {"last_heard_at missing", [](Json& j) { j.erase("last_heard_at"); }},
        {"null inside channel_ids", [](Json& j) { j["channel_ids"].push_back(nullptr); }},
        {"text reaction count",
         [](Json& j) { j["reaction_summary"]["reaction_counts"]["heart"] = "1"; }},
        {"duration as text", [](Json& j) { j["duration_ms"] = "3200"; }},
        {"created_at not a date", [](Json& j) { j["created_at"] = "yesterday"; }},
        {"attachment without link", [](Json& j) { j["attachments"][0].erase("link"); }},
        {"audio model not an object", [](Json& j) { j["audio_models"][0] = "au-1"; }},
        {"time code without start",
         [](Json& j) { j["text_models"][0]["timecodes"][0].erase("s"); }},
        {"refused user without phone",
         [](Json& j) { j["users_not_allowed_to_receive_notifications"][0].erase("phone"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json json = startedTake();
        c.breakIt(json);
        EXPECT_FALSE(MessageV2::fromJson(json));
    }
    // An empty workspace list is a message like any other.
    Json noWorkspace = startedTake();
    noWorkspace["workspace_ids"] = Json::array();
    EXPECT_TRUE(MessageV2::fromJson(noWorkspace));
}

TEST(MessageV2, ListOrderCountsAndTheNestedPartsReadTheirOwnRules)
{
    Json json = startedTake();
    Json swapped = json;
    swapped["label_ids"] = Json::array({"l-2", "l-1"});
    json["label_ids"] = Json::array({"l-1", "l-2"});
    EXPECT_NE(*MessageV2::fromJson(json), *MessageV2::fromJson(swapped));

    // An empty summary reads as an empty map and list; the second form of a refused user needs
    // neither contact.
    auto summary = ReactionSummary::fromJson(Json::object());
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->reactionCounts().isEmpty());
    EXPECT_TRUE(summary->topUserReactions().isEmpty());
    auto refused = UsersNotAllowedReceiveNotificationsV2::fromJson(Json{{"user_id", "u"}});
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->phone());
    EXPECT_FALSE(refused->email());

    auto audio = AudioModelV2::fromJson(Json::parse(
        R"({"_id":"a","url":"u","streaming":false,"language":"en","duration_ms":10,"is_original_audio":false})"));
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->toJson()->dump(),
              R"({"_id":"a","url":"u","extension":null,"streaming":false,"language":"en",)"
              R"("duration_ms":10.0,"waveform_percentages":[],"is_original_audio":false})");
    EXPECT_EQ(transfer::textFormOf(MessageV2AudioDelivery::recording),
              u"MessageV2AudioDelivery.recording");
}
