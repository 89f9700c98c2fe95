// The user operations on the wire: request lines and bodies as the scripted loopback server records
// them, and what each makes of the answer.
#include "api/chain/second_client/second_client_fixture.h"
#include "api_client/frame/unsafe_path_segments_fixture.h"
#include "second_api_client/models/add_profile.h"
#include "second_api_client/models/update_global_voice_settings.h"
#include "second_api_client/models/update_profile.h"
#include "second_api_client/models/user_entry_update_response.h"
#include "second_api_client/models/user_profile.h"
#include "second_api_client/models/user_profile_v3.h"
#include "second_api_client/operations/user_operations.h"

#include <functional>
#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::second_api_client;
using namespace ondrel::second_api_client::testing;
using testkit::ScriptedResponse;

namespace {

using UserBoolCall = std::function<QCoro::Task<SwaggerResult<bool>>(const UserOperations&)>;

const QByteArray kEntry = R"({"entry_guid":"e-1","group_cd":"CALLME","type_cd":"phone",)"
                          R"("label_txt":"Mobile","value_txt":"+15550100",)"
                          R"("also_supports_mask":3,"user_guid":"u1"})";

} // namespace

TEST(UserOperations, EachBooleanOperationSendsItsVerbAndPathWithNoBody)
{
    SecondClientHarness h;
    h.server->setDefaultResponse(ScriptedResponse::json(200, "true"));
    const UserOperations ops(h.swagger);
    struct Case
    {
        UserBoolCall call;
        QByteArray requestLine;
    };
    const Case cases[] = {
        {[](auto& o) { return o.userAccountDelete(); }, "DELETE /api/user/account HTTP/1.1"},
        {[](auto& o) { return o.userVoiceVoiceIdDelete(u"v/1"_qs); },
         "DELETE /api/user/voice/v%2F1 HTTP/1.1"},
        {[](auto& o) {
             return o.usersLifecycleTypePost(UsersLifecycleTypePostType::createdpersonalondrellink);
         },
         "POST /api/users/lifecycle/CreatedPersonalOndrelLink HTTP/1.1"},
        {[](auto& o) { return o.userProfileentryEntryGuidDelete(u"e-1"_qs); },
         "DELETE /api/user/profileentry/e-1 HTTP/1.1"},
        {[](auto& o) { return o.userVoiceGenderVoiceGenderPut(u"m"_qs); },
         "PUT /api/user/voice/gender/m HTTP/1.1"},
        {[](auto& o) { return o.userIdentityPhonePhoneDelete(u"+1 555/0100"_qs); },
         "DELETE /api/user/identity/phone/%2B1%20555%2F0100 HTTP/1.1"},
        {[](auto& o) { return o.userIdentityEmailEmailDelete(u"ada@example.com"_qs); },
         "DELETE /api/user/identity/email/ada%40example.com HTTP/1.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requestLine.toStdString());
        SwaggerResult<bool> answer = testkit::runTask(c.call(ops));
        ASSERT_TRUE(answer) << answer.error().toString().toStdString();
        EXPECT_EQ(h.lastRequest().requestLine, c.requestLine);
        EXPECT_TRUE(h.lastRequest().body.isEmpty());
        EXPECT_EQ(answer->body, true);
    }

    // A step with no name, and values that would name another path, never leave.
    const int sent = h.server->requestCount();
    EXPECT_FALSE(testkit::runTask(
        ops.usersLifecycleTypePost(UsersLifecycleTypePostType::swaggerGeneratedUnknown)));
    for (const auto& [name, unsafe] : api_client::testing::unsafePathSegments()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(testkit::runTask(ops.userIdentityEmailEmailDelete(unsafe)));
        EXPECT_FALSE(testkit::runTask(ops.userProfileentryEntryGuidDelete(unsafe)));
    }
    EXPECT_EQ(h.server->requestCount(), sent);

    // An empty 204 is still the success its callers look for; there is just no boolean.
    h.server->enqueue(ScriptedResponse::text(204, ""));
    auto empty = testkit::runTask(ops.userAccountDelete());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isSuccessful());
    EXPECT_FALSE(empty->body);
}

TEST(UserOperations, VoiceTrainingSendsTheMessageOnlyWhenGiven)
{
    SecondClientHarness h;
    h.server->setDefaultResponse(ScriptedResponse::text(200, "voice-7"));
    const UserOperations ops(h.swagger);
    auto trained = testkit::runTask(
        ops.v3UserUserIdVoiceVoiceTypeTrainPut(u"u1"_qs, u"elevenlabs"_qs, u"m 1"_qs));
    ASSERT_TRUE(trained);
    EXPECT_EQ(h.lastRequest().requestLine,
              "PUT /api/v3/user/u1/voice/elevenlabs/train?message_id=m%201 HTTP/1.1");
    EXPECT_TRUE(h.lastRequest().body.isEmpty());
    EXPECT_EQ(trained->body, u"voice-7"_qs);

    ASSERT_TRUE(testkit::runTask(
        ops.v3UserUserIdVoiceVoiceTypeTrainPut(u"u1"_qs, u"elevenlabs"_qs, std::nullopt)));
    EXPECT_EQ(h.lastRequest().requestLine, "PUT /api/v3/user/u1/voice/elevenlabs/train HTTP/1.1");
}

TEST(UserOperations, ProfileEntriesShareOnePathAndDifferInVerbAndBody)
{
    SecondClientHarness h;
    h.server->setDefaultResponse(ScriptedResponse::json(200, kEntry));
    const UserOperations ops(h.swagger);
    const auto added = *AddProfile::make([](AddProfileBuilder& b) {
        b.groupCd(u"CALLME"_qs).typeCd(u"phone"_qs).labelTxt(u"Mobile"_qs);
        b.valueTxt(u"+15550100"_qs).alsoSupportsMask(3);
    });
    auto created = testkit::runTask(ops.userProfilePost(added));
    ASSERT_TRUE(created) << created.error().toString().toStdString();
    EXPECT_EQ(h.lastRequest().requestLine, "POST /api/user/profile HTTP/1.1");
    EXPECT_EQ(h.lastRequest().body,
              R"({"group_cd":"CALLME","type_cd":"phone","label_txt":"Mobile",)"
              R"("value_txt":"+15550100","also_supports_mask":3.0})");
    ASSERT_TRUE(created->body);
    EXPECT_EQ(created->body->entryGuid(), u"e-1"_qs);
    EXPECT_EQ(created->body->groupCd(), UserEntryUpdateResponseGroupCd::callme);

    const auto changed = *UpdateProfile::make([](UpdateProfileBuilder& b) {
        b.groupCd(u"CALLME"_qs).typeCd(u"phone"_qs).labelTxt(u"Work"_qs);
        b.valueTxt(u"+15550199"_qs).alsoSupportsMask(0).entryGuid(u"e-1"_qs);
    });
    ASSERT_TRUE(testkit::runTask(ops.userProfilePut(changed)));
    EXPECT_EQ(h.lastRequest().requestLine, "PUT /api/user/profile HTTP/1.1");
    EXPECT_TRUE(h.lastRequest().body.endsWith(R"("entry_guid":"e-1"})"));
}

TEST(UserOperations, ProfilesAndVoiceSettings)
{
    SecondClientHarness h;
    const UserOperations ops(h.swagger);
    h.server->enqueue(ScriptedResponse::json(
        200, R"({"user_id":"u 2","entries":[],"ondrel_links":["ada","ada-work"]})"));
    auto profile = testkit::runTask(ops.v3UserProfileUserIdGet(u"u 2"_qs));
    ASSERT_TRUE(profile) << profile.error().toString().toStdString();
    EXPECT_EQ(h.lastRequest().requestLine, "GET /api/v3/user/profile/u%202 HTTP/1.1");
    ASSERT_TRUE(profile->body);
    EXPECT_EQ(profile->body->ondrelLinks().toVector(),
              (std::vector<QString>{u"ada"_qs, u"ada-work"_qs}));

    // A profile that does not read is a failure, not an empty answer.
    h.server->enqueue(ScriptedResponse::json(200, R"({"user_guid":"u1"})"));
    EXPECT_FALSE(testkit::runTask(ops.userProfileIdGet(u"u1"_qs)));
    EXPECT_EQ(h.lastRequest().requestLine, "GET /api/user/profile/u1 HTTP/1.1");

    h.server->enqueue(ScriptedResponse::json(200, "true"));
    const auto voice = *UpdateGlobalVoiceSettings::make([](UpdateGlobalVoiceSettingsBuilder& b) {
        b.ttsMode(UpdateGlobalVoiceSettingsTtsMode::premium)
            .translationMode(UpdateGlobalVoiceSettingsTranslationMode::tts);
    });
    ASSERT_TRUE(testkit::runTask(ops.userGlobalVoicePut(voice)));
    EXPECT_EQ(h.lastRequest().requestLine, "PUT /api/user/global-voice HTTP/1.1");
    EXPECT_EQ(h.lastRequest().body,
              R"({"tts_mode":"premium","translation_mode":"tts","preserve_senders_voice":null})");
}
