// The user records of the second client: the full profile, the same record without memberships,
// and their nested parts, read from realistic answers and written back; and the readings that
// must fail the whole profile.
#include "api_client/wire/tests/wire_test_support.h"
#include "second_api_client/models/notify_by.h"
#include "second_api_client/models/user_dto.h"
#include "second_api_client/models/user_profile.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using Json = nlohmann::ordered_json;
using ondrel::wire::testing::keysOf;

namespace {

// GET /user/profile/{id} as the service answers it.
const char* kProfile = R"({
  "user_guid": "u-1", "uuid": "0b6f6c1e", "first_name": "Ada", "last_name": "Lovelace",
  "image_url": "https://cdn.example/u-1.png", "created_by": null, "role": "user",
  "created_ts": 1714557600000, "last_updated_ts": 1714644000000.5, "last_seen_ts": 1714644000000,
  "timezone_offset_minutes": -120, "is_verified": "true", "phone_txt": "+15550100",
  "email_txt": "ada@example.com", "workspace_guids": ["w-1", "w-2"],
  "identities": [{"user_guid": "u-1", "provider": "email", "provider_email": "ada@example.com",
                  "is_verified": "true"}],
  "settings": {"pref-email-time": "570", "b-last": "x", "a-first": "y"},
  "entries": [{"entry_guid": "e-1", "group_cd": "callme", "type_cd": "phone",
               "label_txt": "Mobile", "value_txt": "+15550100", "also_supports_mask": 3}],
  "last_seen_on": "2024-05-02T11:30:00Z",
  "notification_settings": {"notify_by": {"MSG_NEW": {"push": true}},
                            "primary_notification_email": "ada@example.com",
                            "conversation_settings": []},
  "environments": [{"name": "staging", "apiUrl": "https://api.staging.example",
                    "wsUrl": "wss://ws.staging.example"}],
  "languages": ["en", "fr"], "voice_gender": "f", "voice_id": null, "has_fcm_token": false,
  "tts_mode": "cloned_voice", "translation_mode": "dubbing", "preserve_senders_voice": true,
  "lifecycle_events": [{"type": "identityaddded", "times": 2}, {"type": "NoSuchStep", "times": 1}],
  "user_type": "user", "unverifiedIdentities": [], "workspaces": [], "personalLinks": [],
  "channels": []
})";

// A personal link page as a profile lists it: a workspace of the older shape.
const char* kPersonalLink = R"({
  "workspace_guid": "w-9", "workspace_name": "ada", "owner_guid": "u-1",
  "type_cd": "personallink", "created_by": "u-1", "created_ts": 1714557600000,
  "last_updated_ts": 1714557600000, "creator_first_name": "Ada", "creator_last_name": "Lovelace",
  "role_cd": "owner", "channels": [], "availableChannelCount": 0, "collaborators": [],
  "conversation_default": false
})";

} // namespace

TEST(UserProfile, RealisticAnswerReadsAndWritesBackInTableOrder)
{
    Json answer = wire::testing::json(kProfile);
    answer["personalLinks"].push_back(wire::testing::json(kPersonalLink));
    auto profile = UserProfile::fromJson(answer);
    ASSERT_TRUE(profile) << profile.error().toString().toStdString();
    EXPECT_EQ(profile->userGuid(), u"u-1"_qs);
    EXPECT_EQ(profile->isVerified(), u"true"_qs);
    EXPECT_EQ(profile->voiceGender(), UserProfileVoiceGender::f);
    EXPECT_EQ(profile->ttsMode(), UserProfileTtsMode::clonedVoice);
    EXPECT_EQ(profile->translationMode(), UserProfileTranslationMode::dubbing);
    ASSERT_EQ(profile->lifecycleEvents().size(), 2);
    EXPECT_EQ(profile->lifecycleEvents()[0].type(), LifecycleEventType::identityaddded);
    EXPECT_EQ(profile->lifecycleEvents()[0].times(), 2.0);
    EXPECT_EQ(profile->lifecycleEvents()[1].type(), LifecycleEventType::swaggerGeneratedUnknown);
    EXPECT_EQ(profile->entries()[0].groupCd(), UserEntryDtoGroupCd::callme);
    EXPECT_EQ(profile->personalLinks()[0].workspaceGuid(), u"w-9"_qs);
    EXPECT_FALSE(profile->createdBy());

    const Json written = *profile->toJson();
    EXPECT_EQ(keysOf(written), (std::vector<std::string>{"user_guid",
                                                         "uuid",
                                                         "first_name",
                                                         "last_name",
                                                         "image_url",
                                                         "created_by",
                                                         "role",
                                                         "created_ts",
                                                         "last_updated_ts",
                                                         "last_seen_ts",
                                                         "timezone_offset_minutes",
                                                         "is_verified",
                                                         "phone_txt",
                                                         "email_txt",
                                                         "workspace_guids",
                                                         "identities",
                                                         "settings",
                                                         "entries",
                                                         "last_seen_on",
                                                         "notification_settings",
                                                         "environments",
                                                         "languages",
                                                         "voice_gender",
                                                         "voice_id",
                                                         "has_fcm_token",
                                                         "tts_mode",
                                                         "translation_mode",
                                                         "preserve_senders_voice",
                                                         "lifecycle_events",
                                                         "user_type",
                                                         "unverifiedIdentities",
                                                         "workspaces",
                                                         "personalLinks",
                                                         "channels"}));
    // The preference texts keep their order: the service's, not sorted.
    EXPECT_EQ(written["settings"].dump(),
              R"({"pref-email-time":"570","b-last":"x","a-first":"y"})");
    EXPECT_EQ(written["voice_gender"], "F");
    EXPECT_EQ(written["created_ts"].dump(), "1714557600000.0");
    EXPECT_EQ(written["entries"][0]["also_supports_mask"].dump(), "3.0");
    EXPECT_EQ(written["entries"][0]["group_cd"], "CALLME");
    EXPECT_EQ(written["lifecycle_events"][0].dump(), R"({"type":"IdentityAddded","times":2.0})");
    EXPECT_TRUE(written["lifecycle_events"][1]["type"].is_null());
    EXPECT_EQ(written["last_seen_on"], "2024-05-02T11:30:00.000Z");

    auto again = UserProfile::fromJson(written);
    ASSERT_TRUE(again) << again.error().toString().toStdString();
    EXPECT_EQ(again->toJson()->dump(), written.dump());
}

TEST(UserProfile, ReadingsThatFailTheWholeProfile)
{
    struct Case
    {
        const char* what;
        std::function<void(Json&)> change;
    };
    const Case cases[] = {
        {"no uuid", [](Json& j) { j.erase("uuid"); }},
        {"a null image address", [](Json& j) { j["image_url"] = nullptr; }},
        {"no push-token flag", [](Json& j) { j.erase("has_fcm_token"); }},
        {"no voice-preserving flag", [](Json& j) { j.erase("preserve_senders_voice"); }},
        {"is_verified as a boolean", [](Json& j) { j["is_verified"] = true; }},
        {"an identity's is_verified as a boolean",
         [](Json& j) { j["identities"][0]["is_verified"] = false; }},
        {"notification settings without notify_by",
         [](Json& j) { j["notification_settings"].erase("notify_by"); }},
        {"a notification kind that is no object",
         [](Json& j) { j["notification_settings"]["notify_by"]["MSG_NEW"] = true; }},
        {"a preference that is a number", [](Json& j) { j["settings"]["pref-email-time"] = 570; }},
        {"settings as a list", [](Json& j) { j["settings"] = Json::array({"570"}); }},
        {"a lifecycle count as text", [](Json& j) { j["lifecycle_events"][0]["times"] = "2"; }},
        {"an entry without its id", [](Json& j) { j["entries"][0].erase("entry_guid"); }},
        {"a personal link without its creator's first name",
         [](Json& j) {
             Json link = Json::parse(kPersonalLink);
             link.erase("creator_first_name");
             j["personalLinks"].push_back(link);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json json = wire::testing::json(kProfile);
        c.change(json);
        EXPECT_FALSE(UserProfile::fromJson(json));
    }
}

TEST(UserProfile, AbsentListsWriteEmptyAndAbsentObjectsWriteNull)
{
    Json minimal = wire::testing::json(kProfile);
    for (const char* key :
         {"first_name", "entries", "notification_settings", "settings", "workspaces",
          "personalLinks", "channels", "lifecycle_events", "voice_gender"}) {
        minimal.erase(key);
    }
    minimal["languages"] = nullptr;
    auto profile = UserProfile::fromJson(minimal);
    ASSERT_TRUE(profile) << profile.error().toString().toStdString();
    const Json written = *profile->toJson();
    EXPECT_TRUE(written["first_name"].is_null());
    EXPECT_TRUE(written["notification_settings"].is_null());
    EXPECT_TRUE(written["voice_gender"].is_null());
    EXPECT_EQ(written["entries"].dump(), "[]");
    EXPECT_EQ(written["languages"].dump(), "[]");
    EXPECT_EQ(written["personalLinks"].dump(), "[]");
    EXPECT_EQ(written["settings"].dump(), "{}");
}

TEST(NotifyBy, OneKindReadsAloneAndAllElevenAreWritten)
{
    auto notifyBy = NotifyBy::fromJson(Json{{"MSG_NEW", {{"push", true}}}, {"WS_JOINED", nullptr}});
    ASSERT_TRUE(notifyBy);
    ASSERT_TRUE(notifyBy->msgNew());
    EXPECT_EQ(notifyBy->msgNew()->push(), true);
    EXPECT_FALSE(notifyBy->msgNew()->email());
    EXPECT_FALSE(notifyBy->wsJoined());
    EXPECT_FALSE(notifyBy->dailyDigest());

    const Json written = *notifyBy->toJson();
    EXPECT_EQ(keysOf(written), (std::vector<std::string>{
                                   "DAILY_DIGEST", "CONV_ADDED_NAMED", "MSG_NEW", "EMOTICON_RSP",
                                   "MEET_NEW", "MEET_UPDATE_CREATOR", "MEET_UPDATE_MEMBER",
                                   "MEET_ENDED", "MEET_JOINED", "WS_INVITE", "WS_JOINED"}));
    int nulls = 0;
    for (const auto& [key, value] : written.items()) {
        nulls += value.is_null() ? 1 : 0;
    }
    EXPECT_EQ(nulls, 10);
    EXPECT_EQ(written["MSG_NEW"].dump(), R"({"email":null,"sms":null,"push":true})");
}

TEST(UserDto, ReadsAFullProfileWithoutItsMemberships)
{
    Json answer = wire::testing::json(kProfile);
    answer["personalLinks"].push_back(wire::testing::json(kPersonalLink));
    auto user = UserDto::fromJson(answer);
    ASSERT_TRUE(user) << user.error().toString().toStdString();
    EXPECT_EQ(user->voiceGender(), UserDtoVoiceGender::f);
    const Json written = *user->toJson();
    EXPECT_EQ(written.size(), 30u);
    for (const char* key : {"unverifiedIdentities", "workspaces", "personalLinks", "channels"}) {
        EXPECT_FALSE(written.contains(key)) << key;
    }
    EXPECT_EQ(keysOf(written).back(), "user_type");
}
