// The facade's account, sign-in, contact and workspace calls on the scripted loopback server: the
// bodies and queries they build, the answers they fold, the credential a leave request carries,
// and the refusal without a second client. The second client is sent through the first client's
// chain here; what matters is what reaches the wire.
#include "api/facade/ondrel_api.h"
#include "api/resilience/network_circuit_breaker.h"
#include "api/testing/http_stack_fixture.h"
#include "api_client/frame/unsafe_path_segments_fixture.h"
#include "api_client/src/model/user_last_seen.h"
#include "second_api_client/models/add_users_response.h"
#include "second_api_client/models/contact.h"
#include "second_api_client/models/contact_info_response.h"
#include "second_api_client/models/public_contact_info.h"
#include "second_api_client/models/recent_workspaces_response.h"
#include "second_api_client/models/token.h"
#include "second_api_client/models/token_response.h"
#include "second_api_client/models/user_search_parameters.h"
#include "second_api_client/models/workspace_v2.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using ondrel::testing::bodyOf;
using ondrel::testing::HttpStackHarness;
using testkit::ScriptedResponse;
using Json = nlohmann::ordered_json;

namespace {

namespace sac = second_api_client;
namespace fac = api_client;

class AccountCalls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h.store->hvToken = u"hv-signed-in"_qs;
        h.server.setDefaultResponse(ScriptedResponse::json(200, "true"));
    }

    const testkit::RecordedRequest& last() const { return h.server.requests().last(); }

    HttpStackHarness h;
    std::shared_ptr<ondrel::testing::RecordingLogger> log =
        std::make_shared<ondrel::testing::RecordingLogger>();
    ondrel::testing::FacadeOverClient facade{*h.client, h.server.baseUrl().toString(), log};
    OndrelApi& api = facade.api;
};

} // namespace

TEST_F(AccountCalls, LastSeenSendsOneQueryValuePerUserInOrder)
{
    h.server.enqueue(
        ScriptedResponse::json(200, R"([{"id":"a","last_seen_at":"2024-05-01T10:00:00Z"}])"));
    auto seen = h.drive(api.getUsersLastSeen({u"a"_qs, u"b"_qs}));
    ASSERT_TRUE(seen) << seen.error().toString().toStdString();
    EXPECT_EQ(last().requestLine, "GET /v3/users/last-seen?user_ids=a&user_ids=b HTTP/1.1");
}

TEST_F(AccountCalls, PeopleAreAddedByIdThenAddressThenNumber)
{
    h.server.enqueue(ScriptedResponse::json(200, R"({"added_users":[],"failed_users":[]})"));
    auto added = h.drive(api.addPeopleToWorkspace({u"a@example.com"_qs, u"b@example.com"_qs},
                                                  {u"+15550100"_qs}, {u"u9"_qs}, u"w1"_qs));
    ASSERT_TRUE(added) << added.error().toString().toStdString();
    EXPECT_EQ(last().requestLine, "POST /workspaces/addusers HTTP/1.1");
    EXPECT_EQ(last().body, R"({"workspace_guid":"w1","users":[)"
                           R"({"user_guid":"u9","email":null,"phone":null},)"
                           R"({"user_guid":null,"email":"a@example.com","phone":null},)"
                           R"({"user_guid":null,"email":"b@example.com","phone":null},)"
                           R"({"user_guid":null,"email":null,"phone":"+15550100"}]})");
}

TEST_F(AccountCalls, ALeaveRequestCarriesExactlyTheGivenCredential)
{
    struct SignIn
    {
        const char* what;
        bool openIdConnect;
    };
    for (const SignIn& signIn : {SignIn{"service token", false}, SignIn{"OpenID Connect", true}}) {
        SCOPED_TRACE(signIn.what);
        h.store->keycloakSession = signIn.openIdConnect;
        h.session->token = signIn.openIdConnect ? std::optional(u"user-bearer"_qs) : std::nullopt;

        auto asOther = h.drive(api.leaveWorkspaceWithHvToken(u"w/1"_qs, u"hv-other"_qs));
        ASSERT_TRUE(asOther) << asOther.error().toString().toStdString();
        EXPECT_EQ(last().requestLine, "DELETE /workspaces/self/w%2F1 HTTP/1.1");
        EXPECT_EQ(last().header("hvtoken"), "hv-other");
        EXPECT_FALSE(last().hasHeader("Authorization"));
        EXPECT_EQ(asOther->body, true);

        ASSERT_TRUE(h.drive(api.leaveWorkspaceWithBearer(u"w1"_qs, u"other-bearer"_qs)));
        EXPECT_EQ(last().requestLine, "DELETE /workspaces/self/w1 HTTP/1.1");
        EXPECT_EQ(last().header("Authorization"), "Bearer other-bearer");
        EXPECT_FALSE(last().hasHeader("hvtoken"));

        // Without a credential of its own the request goes as the signed-in user.
        ASSERT_TRUE(h.drive(api.leaveWorkspace(u"w1"_qs)));
        if (signIn.openIdConnect) {
            EXPECT_EQ(last().header("Authorization"), "Bearer user-bearer");
        } else {
            EXPECT_EQ(last().header("hvtoken"), "hv-signed-in");
        }
    }

    // The answer is the service's boolean, a "no" included.
    h.server.enqueue(ScriptedResponse::json(200, "false"));
    auto refused = h.drive(api.leaveWorkspaceWithHvToken(u"w1"_qs, u"hv-other"_qs));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->body, false);

    const int sent = h.server.requestCount();
    for (const auto& [name, unsafe] : api_client::testing::unsafePathSegments()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(h.drive(api.leaveWorkspaceWithHvToken(unsafe, u"hv-other"_qs)));
    }
    EXPECT_EQ(h.server.requestCount(), sent);
}

TEST_F(AccountCalls, AnInvitationIsAcceptedOnlyWhenTheServiceSaysTrue)
{
    struct Case
    {
        ScriptedResponse answer;
        bool accepted;
    };
    const Case cases[] = {
        {ScriptedResponse::json(200, "true"), true},
        {ScriptedResponse::json(200, "false"), false},
        {ScriptedResponse::text(200, ""), false},
        {ScriptedResponse::json(410, R"({"message":"invitation gone"})"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.status);
        h.server.enqueue(c.answer);
        auto accepted = h.drive(api.acceptWorkspaceInvite(u"inv-1"_qs));
        ASSERT_TRUE(accepted) << accepted.error().toString().toStdString();
        EXPECT_EQ(*accepted, c.accepted);
        EXPECT_EQ(last().requestLine, "POST /workspace/invite/accept/inv-1 HTTP/1.1");
    }

    // A failure of the transfer is not a "no": it is handed on.
    h.server.setDefaultResponse(ScriptedResponse::closeConnection());
    EXPECT_FALSE(h.drive(api.acceptWorkspaceInvite(u"inv-1"_qs)));
}

TEST_F(AccountCalls, FoldedSignInAndPushTokenAnswers)
{
    // verifyUser: always "forMerge": true; a 2xx body, nothing otherwise.
    h.server.enqueue(ScriptedResponse::json(200, R"({"hvtoken":"hv-new","success":true})"));
    auto verified = h.drive(api.verifyUser(u"id-token"_qs));
    ASSERT_TRUE(verified);
    ASSERT_TRUE(verified->has_value());
    EXPECT_EQ((*verified)->hvtoken(), u"hv-new"_qs);
    EXPECT_EQ(last().requestLine, "POST /user/verify HTTP/1.1");
    EXPECT_EQ(bodyOf(last())["forMerge"], true);

    h.server.enqueue(ScriptedResponse::json(400, R"({"message":"bad token"})"));
    auto refused = h.drive(api.verifyUser(u"id-token"_qs));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->has_value());

    // updatePushNotificationToken: a success without a body is no success.
    h.server.enqueue(ScriptedResponse::text(200, ""));
    auto empty = h.drive(api.updatePushNotificationToken(u"push-1"_qs));
    ASSERT_TRUE(empty);
    EXPECT_FALSE(*empty);
    EXPECT_EQ(last().body, R"({"token":"push-1","is_web":false})");
    h.server.enqueue(ScriptedResponse::json(200, R"({"success":true})"));
    auto stored = h.drive(api.updatePushNotificationToken(u"push-1"_qs));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(*stored);

    h.server.setDefaultResponse(ScriptedResponse::closeConnection());
    EXPECT_FALSE(h.drive(api.verifyUser(u"id-token"_qs)));
    EXPECT_FALSE(h.drive(api.updatePushNotificationToken(u"push-1"_qs)));
}

TEST_F(AccountCalls, APublicContactIsNothingForAnyFailure)
{
    h.server.enqueue(ScriptedResponse::json(200, R"({"first_name":"Ada","last_name":"L"})"));
    auto card = h.drive(api.getPublicContact(u"u1"_qs));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->firstName(), u"Ada"_qs);

    h.server.enqueue(ScriptedResponse::json(404, R"({"message":"no such user"})"));
    EXPECT_FALSE(h.drive(api.getPublicContact(u"u1"_qs)));
    h.server.enqueue(ScriptedResponse::json(200, R"({"first_name":"Ada"})"));
    EXPECT_FALSE(h.drive(api.getPublicContact(u"u1"_qs)));
    h.server.setDefaultResponse(ScriptedResponse::closeConnection());
    EXPECT_FALSE(h.drive(api.getPublicContact(u"u1"_qs)));
}

TEST_F(AccountCalls, FixedPathsAndBodiesOfTheUserCalls)
{
    struct Case
    {
        const char* what;
        std::function<QCoro::Task<bool>(OndrelApi&)> call;
        QByteArray requestLine;
        QByteArray body;
    };
    auto ok = [](auto task) -> QCoro::Task<bool> {
        auto answer = co_await std::move(task);
        co_return answer.has_value();
    };
    const Case cases[] = {
        {"female voice", [&](OndrelApi& a) { return ok(a.updateVoiceGenderSettings(false)); },
         "PUT /user/voice/gender/f HTTP/1.1", ""},
        {"male voice", [&](OndrelApi& a) { return ok(a.updateVoiceGenderSettings(true)); },
         "PUT /user/voice/gender/m HTTP/1.1", ""},
        {"email time", [&](OndrelApi& a) { return ok(a.setUserPreference(u"570"_qs)); },
         "POST /user/setting HTTP/1.1", R"({"name":"pref-email-time","value":"570"})"},
        {"merge", [&](OndrelApi& a) { return ok(a.mergeAccounts(u"hv-a"_qs, u"hv-b"_qs)); },
         "POST /sessions/merge HTTP/1.1", R"({"hvtoken1":"hv-a","hvtoken2":"hv-b"})"},
        {"identity", [&](OndrelApi& a) { return ok(a.createIdentity(u"hv-a"_qs, u"hv-b"_qs)); },
         "POST /user/newidentity HTTP/1.1", R"({"hvtoken1":"hv-a","hvtoken2":"hv-b"})"},
        {"voice modes",
         [&](OndrelApi& a) {
             return ok(
                 a.updateGlobalVoiceSettings(sac::UpdateGlobalVoiceSettingsTranslationMode::dubbing,
                                             sac::UpdateGlobalVoiceSettingsTtsMode::clonedVoice));
         },
         "PUT /user/global-voice HTTP/1.1",
         R"({"tts_mode":"cloned_voice","translation_mode":"dubbing",)"
         R"("preserve_senders_voice":null})"},
        {"lifecycle",
         [&](OndrelApi& a) {
             return ok(a.completeLifeCycleEvent(sac::UsersLifecycleTypePostType::setphoto));
         },
         "POST /users/lifecycle/SetPhoto HTTP/1.1", ""},
        {"phone identity", [&](OndrelApi& a) { return ok(a.deletePhoneIdentity(u"+15550100"_qs)); },
         "DELETE /user/identity/phone/%2B15550100 HTTP/1.1", ""},
        {"collaborator",
         [&](OndrelApi& a) { return ok(a.deleteWorkspaceCollaborator(u"u2"_qs, u"w1"_qs)); },
         "DELETE /workspaces/user HTTP/1.1", R"({"workspace_guid":"w1","user_guid":"u2"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(h.drive(c.call(api)));
        EXPECT_EQ(last().requestLine, c.requestLine);
        EXPECT_EQ(last().body, c.body);
    }

    // The magic-link answer is text, not a truth value.
    h.server.enqueue(ScriptedResponse::json(200, R"("sent")"));
    ASSERT_TRUE(h.drive(api.postMagicLink(true, u"phone"_qs, u"+15550100"_qs, u"Ada"_qs)));
    EXPECT_EQ(last().requestLine, "POST /magiclink HTTP/1.1");
    EXPECT_EQ(last().body,
              R"({"method":"phone","value":"+15550100","name":"Ada","formerge":true})");

    h.server.setDefaultResponse(ScriptedResponse::text(200, "voice-7"));
    auto voice = h.drive(api.cloneMyVoice(u"m1"_qs, u"u1"_qs));
    ASSERT_TRUE(voice);
    EXPECT_EQ(last().requestLine, "PUT /v3/user/u1/voice/elevenlabs/train?message_id=m1 HTTP/1.1");
    EXPECT_EQ(voice->body, u"voice-7"_qs);
}

TEST_F(AccountCalls, WorkspaceUpdatesInvitesAndContacts)
{
    h.server.enqueue(ScriptedResponse::json(200, "{}"));
    auto updates = h.drive(api.getWorkspaceUpdates(*DateTime::utc(2024, 5, 1, 10, 0, 0, 123, 456)));
    ASSERT_TRUE(updates) << updates.error().toString().toStdString();
    EXPECT_EQ(last().requestLine,
              "GET /workspaces/recent?direction=newer&date=1714557600123.0 HTTP/1.1");

    h.server.enqueue(ScriptedResponse::json(
        200, R"({"token_guid":"inv-1","token_type":"invite","token_data":0,"created_ts":1,)"
             R"("expires_ts":2,"user_guid":"u1"})"));
    auto invite = h.drive(api.createInviteToWorkspace(3600, 5, u"w1"_qs));
    ASSERT_TRUE(invite) << invite.error().toString().toStdString();
    EXPECT_EQ(last().body,
              R"({"workspace_guid":"w1","use_count":5.0,"expires_in_seconds":3600.0})");
    EXPECT_EQ(invite->body->tokenGuid(), u"inv-1"_qs);

    h.server.enqueue(ScriptedResponse::json(200, "[]"));
    const auto search = *sac::UserSearchParameters::make(
        [](sac::UserSearchParametersBuilder& b) { b.userGuids().add(u"u2"_qs).add(u"u3"_qs); });
    ASSERT_TRUE(h.drive(api.getContacts(search)));
    EXPECT_EQ(last().requestLine, "POST /contacts HTTP/1.1");
    EXPECT_TRUE(log->messages('d').contains(u"Getting contacts called with: 2"_qs))
        << log->allText().toStdString();

    h.server.enqueue(ScriptedResponse::json(200, R"({"contacts":[]})"));
    ASSERT_TRUE(h.drive(api.postContactsInfo({u"h1"_qs})));
    EXPECT_EQ(last().body, R"({"hashed_values":["h1"]})");

    h.server.enqueue(ScriptedResponse::json(200, R"({"_id":"w1","name":"Acme","type":"standard",)"
                                                 R"("created_at":"2024-05-01T10:00:00Z",)"
                                                 R"("last_updated_at":"2024-05-02T10:00:00Z",)"
                                                 R"("conversation_default":false})"));
    auto updated = h.drive(api.updateWorkspace(std::nullopt, u"Acme"_qs, u"acme"_qs, u"w1"_qs,
                                               sac::UpsertWorkspaceDtoInvitationMode::anyMember));
    ASSERT_TRUE(updated) << updated.error().toString().toStdString();
    const Json body = bodyOf(last());
    EXPECT_EQ(body["invitation_mode"], "any-member");
    EXPECT_EQ(body["who_can_change_conversation_retention"].dump(), "[]");
    EXPECT_TRUE(body["domain_referral_title"].is_null());
    EXPECT_TRUE(body["domain_referral_mode"].is_null());
}

TEST(AccountCallsWithoutSecondClient, SecondClientCallsFailBeforeSending)
{
    HttpStackHarness h;
    OndrelApi api{*h.client};
    auto leave = h.drive(api.leaveWorkspaceWithHvToken(u"w1"_qs, u"hv"_qs));
    ASSERT_FALSE(leave);
    EXPECT_EQ(leave.error().kind, fac::RequestFailure::Kind::unknown);
    EXPECT_FALSE(h.drive(api.acceptWorkspaceInvite(u"inv"_qs)));
    EXPECT_FALSE(h.drive(api.getWorkspace(u"w1"_qs)));
    EXPECT_FALSE(h.drive(api.getPublicContact(u"u1"_qs)));
    EXPECT_EQ(h.server.requestCount(), 0);
}
