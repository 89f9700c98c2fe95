// The facade's library calls on the first client's whole chain and the scripted loopback server,
// with the second client sent through the same chain: the request each call makes, the mended AI
// response read, the bodies it builds, and a document on another host fetched without the
// user's credential.
#include "api/facade/ondrel_api.h"
#include "api/testing/http_stack_fixture.h"
#include "api_client/frame/unsafe_path_segments_fixture.h"
#include "api_client/src/model/channel_updates_response.h"
#include "api_client/src/model/created_agent_token.h"
#include "api_client/src/model/list_memberships_response.h"
#include "api_client/src/model/list_trigger_action_response.h"
#include "api_client/src/model/message_share_link.h"
#include "api_client/src/model/signed_url_response_v5.h"
#include "api_client/src/model/trigger_action.h"
#include "api_client/src/model/updates_response_v4.h"
#include "second_api_client/models/ai_prompt.h"
#include "second_api_client/models/ai_response.h"
#include "second_api_client/models/folder.h"
#include "second_api_client/models/inbox_notification_mark_all_as_read_unread_response.h"
#include "second_api_client/models/inbox_notification_response.h"
#include "second_api_client/models/label.h"
#include "second_api_client/models/list_action_items_response.h"
#include "second_api_client/models/list_folders_response.h"
#include "second_api_client/models/message_v2.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using ondrel::testing::bodyOf;
using ondrel::testing::HttpStackHarness;
using testkit::ScriptedResponse;
using Json = nlohmann::ordered_json;

namespace {

const QByteArray kResponse =
    R"({"id":"%1","creator_id":"u1","prompt_id":"p1","created_at":"2024-05-01T10:00:00Z",)"
    R"("last_updated_at":"2024-05-01T10:00:00Z","responses":%2})";

QByteArray response(const char* id, const char* responses)
{
    return QString::fromLatin1(kResponse).arg(QLatin1String(id), QLatin1String(responses)).toUtf8();
}

class LibraryCalls : public ::testing::Test
{
protected:
    void SetUp() override { h.store->hvToken = u"hv-1"_qs; }

    template <class T> T run(QCoro::Task<T> task) { return h.drive(std::move(task)); }
    const testkit::RecordedRequest& last() const { return h.server.requests().last(); }

    HttpStackHarness h;
    std::shared_ptr<ondrel::testing::RecordingLogger> log =
        std::make_shared<ondrel::testing::RecordingLogger>();
    ondrel::testing::FacadeOverClient facade{*h.client, h.server.baseUrl().toString(), log};
    OndrelApi& api = facade.api;
};

} // namespace

TEST_F(LibraryCalls, AiResponsesDropNullEntriesWithACountedWarning)
{
    h.server.enqueue(ScriptedResponse::json(
        200, "[" + response("r1", R"([{"language":"en","text":"a"},null,{"language":"de"}])") +
                 "," + response("r2", "[null]") + "]"));
    auto answer = run(api.getAiResponses(u"c 1"_qs, std::nullopt, u"m1"_qs, false));
    ASSERT_TRUE(answer) << answer.error().toString().toStdString();
    ASSERT_EQ(answer->body->size(), 2);
    EXPECT_EQ(answer->body->at(0).responses().size(), 2);
    EXPECT_EQ(answer->body->at(0).responses().at(1).language(), u"de"_qs);
    EXPECT_TRUE(answer->body->at(1).responses().isEmpty());
    EXPECT_EQ(log->count('w', u"GET /responses: dropped 2 null entries inside `responses`"_qs), 1);
    EXPECT_EQ(last().target, "/responses?message_id=m1&channel_id=c%201&limit=50&direction=older");
    EXPECT_EQ(last().header("hvtoken"), "hv-1") << "sent through the chain like any call";

    // Newer entries from a date kept as the caller holds it; nothing dropped, nothing logged.
    h.server.enqueue(ScriptedResponse::json(200, "[" + response("r3", "[]") + "]"));
    ASSERT_TRUE(run(api.getAiResponses(u"c1"_qs, DateTime::utc(2024, 5, 1, 10), u"m1"_qs, true)));
    EXPECT_EQ(last().target, "/responses?message_id=m1&channel_id=c1&limit=50&direction=newer"
                             "&date=2024-05-01T10%3A00%3A00.000Z");
    EXPECT_EQ(log->countContaining('w', u"dropped"_qs), 1);

    // A null answer element is dropped by the second client's decoder, as in every list answer,
    // before the facade reads the elements: it is neither read nor counted.
    h.server.enqueue(ScriptedResponse::json(200, "[" + response("r4", "[]") + ",null]"));
    auto withNull = run(api.getAiResponses(u"c1"_qs, std::nullopt, u"m1"_qs, true));
    ASSERT_TRUE(withNull) << withNull.error().toString().toStdString();
    ASSERT_EQ(withNull->body->size(), 1);
    EXPECT_EQ(withNull->body->at(0).id(), u"r4"_qs);
    EXPECT_EQ(log->countContaining('w', u"dropped"_qs), 1);

    // Anything else that does not read fails the whole call.
    const QByteArray broken[] = {
        "[" + response("r1", "[]") + R"(,"r2"])",
        "[" + response("r1", "[]") + ",[]]",
        "[" + response("r1", R"([{"language":"en","json":{"k":null}}])") + "]",
        R"({"results":[]})",
    };
    for (const QByteArray& body : broken) {
        SCOPED_TRACE(body.toStdString());
        h.server.enqueue(ScriptedResponse::json(200, body));
        auto failed = run(api.getAiResponses(u"c1"_qs, std::nullopt, u"m1"_qs, true));
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.error().kind, api_client::RequestFailure::Kind::unknown);
        ASSERT_TRUE(failed.error().response);
        EXPECT_EQ(failed.error().response->statusCode, 200);
    }
    // An error status is an answer without a body.
    h.server.enqueue(ScriptedResponse::json(500, R"({"message":"broken"})"));
    auto busy = run(api.getAiResponses(u"c1"_qs, std::nullopt, u"m1"_qs, true));
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->statusCode(), 500);
    EXPECT_FALSE(busy->body);
}

TEST_F(LibraryCalls, MarkdownOnAnotherHostGoesWithoutTheUsersCredential)
{
    h.store->keycloakSession = true;
    h.session->token = u"user-bearer"_qs;
    h.session->restorable = u"user-bearer"_qs;
    testkit::ScriptedHttpServer elsewhere;
    elsewhere.enqueue(ScriptedResponse::text(200, "# Guide\n"));
    elsewhere.enqueue(ScriptedResponse::json(401, R"({"message":"who are you"})"));
    elsewhere.enqueue(ScriptedResponse::json(403, R"({"force_logout":true})"));

    auto guide = run(api.getMarkdown(elsewhere.url(u"/docs/guide.md"_qs).toString()));
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->body.text(), u"# Guide\n"_qs);

    // Its 401 neither renews the session nor replays the request with the bearer, and its 403
    // signs nobody out: they are plain failures.
    auto unauthorised = run(api.getMarkdown(elsewhere.url(u"/docs/private.md"_qs).toString()));
    ASSERT_FALSE(unauthorised);
    EXPECT_EQ(unauthorised.error().statusCode(), 401);
    auto forbidden = run(api.getMarkdown(elsewhere.url(u"/docs/secret.md"_qs).toString()));
    ASSERT_FALSE(forbidden);
    EXPECT_EQ(forbidden.error().statusCode(), 403);
    h.pass(std::chrono::seconds(1));

    ASSERT_EQ(elsewhere.requestCount(), 3);
    for (const testkit::RecordedRequest& request : elsewhere.requests()) {
        SCOPED_TRACE(request.requestLine.toStdString());
        EXPECT_FALSE(request.hasHeader("Authorization"));
        EXPECT_FALSE(request.hasHeader("hvtoken"));
    }
    EXPECT_EQ(h.session->restoreCalls, 0);
    EXPECT_EQ(h.session->refreshCalls, 0);
    EXPECT_EQ(h.expiry->calls, 0);
    EXPECT_TRUE(h.sessionExpiry->requests.isEmpty());

    // A path under the service's own base carries the credential as usual.
    h.server.enqueue(ScriptedResponse::text(200, "# Own\n"));
    auto own = run(api.getMarkdown(u"/docs/own.md"_qs));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->body.text(), u"# Own\n"_qs);
    EXPECT_EQ(last().header("Authorization"), "Bearer user-bearer");
}

TEST_F(LibraryCalls, AgentVoiceEncodesTheIdAndSendsAnExplicitNull)
{
    h.server.setDefaultResponse(ScriptedResponse::json(200, R"({"voice_id":null})"));
    ASSERT_TRUE(run(api.setAgentVoice(u"team/bot"_qs, std::nullopt)));
    EXPECT_EQ(last().requestLine, "PATCH /agents/team%2Fbot/voice HTTP/1.1");
    EXPECT_EQ(last().body, R"({"voice_id":null})");
    ASSERT_TRUE(run(api.setAgentVoice(u"bot"_qs, u"v 7"_qs)));
    EXPECT_EQ(last().body, R"({"voice_id":"v 7"})");
    ASSERT_TRUE(run(api.getAgentVoice(u"a?b"_qs)));
    EXPECT_EQ(last().requestLine, "GET /agents/a%3Fb/voice HTTP/1.1");

    const int before = h.server.requestCount();
    for (const auto& [name, unsafe] : api_client::testing::unsafePathSegments()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(run(api.getAgentVoice(unsafe)));
        EXPECT_FALSE(run(api.getAttachmentsSignedurl(unsafe)));
        EXPECT_FALSE(run(api.getAsk(unsafe)));
    }
    EXPECT_EQ(h.server.requestCount(), before);
}

TEST_F(LibraryCalls, AgentTokensAskForTheStandardHour)
{
    h.server.enqueue(ScriptedResponse::json(
        200, R"({"token":"agt-1","expires_in_seconds":3600,"expires_at":"2024-05-01T11:00:00Z"})"));
    auto token = run(api.createAgentToken(u"team/bot"_qs));
    ASSERT_TRUE(token) << token.error().toString().toStdString();
    EXPECT_EQ(last().requestLine, "POST /agents/team%2Fbot/tokens HTTP/1.1");
    EXPECT_EQ(last().body, R"({"expires_in_seconds":3600})");
}

TEST_F(LibraryCalls, RemindersLeaveSendAsBotToTheServiceOnCreateAndSendFalseOnUpdate)
{
    const QByteArray trigger =
        R"({"created_at":"2024-05-01T10:00:00Z","updated_at":"2024-05-01T10:00:00Z","id":"t1",)"
        R"("client_id":"app-1","user_id":"u1","trigger":"schedule","actions":[],)"
        R"("rrule":"FREQ=DAILY"})";
    h.server.setDefaultResponse(ScriptedResponse::json(200, trigger));
    auto created = run(api.createConversationReminder(u"c1"_qs, u"Standup!"_qs, u"FREQ=DAILY"_qs));
    ASSERT_TRUE(created) << created.error().toString().toStdString();
    EXPECT_EQ(last().requestLine, "POST /trigger-actions HTTP/1.1");
    const Json create = bodyOf(last());
    EXPECT_EQ(create["trigger"], "schedule");
    EXPECT_EQ(create["rrule"], "FREQ=DAILY");
    EXPECT_FALSE(create.contains("run_on_short_message"));
    ASSERT_EQ(create["actions"].size(), 1u);
    EXPECT_EQ(create["actions"][0]["action_id"], "send_channel_message_reminder");
    EXPECT_EQ(create["actions"][0]["entity_type"], "channel_reminder");
    EXPECT_EQ(create["actions"][0]["metadata"]["conversation_id"], "c1");
    EXPECT_EQ(create["actions"][0]["metadata"]["message"], "Standup!");
    EXPECT_FALSE(create["actions"][0]["metadata"].contains("send_as_bot"));

    ASSERT_TRUE(run(
        api.updateConversationReminder(u"c1"_qs, u"Standup!"_qs, u"FREQ=WEEKLY"_qs, u"t 1"_qs)));
    EXPECT_EQ(last().requestLine, "PUT /trigger-actions/t%201 HTTP/1.1");
    const Json update = bodyOf(last());
    EXPECT_EQ(update["actions"][0]["metadata"]["send_as_bot"], false);
    EXPECT_FALSE(update.contains("run_on_short_message"));
    EXPECT_EQ(update["rrule"], "FREQ=WEEKLY");
}

TEST_F(LibraryCalls, InboxPagesAreFiftyAndNeverFilteredByCategory)
{
    h.server.setDefaultResponse(
        ScriptedResponse::json(200, R"({"filters":{},"total_results":0,"total_unread":0})"));
    auto page = run(api.getInboxNotifications(1714557600000, InboxNotificationsGetDirection::older,
                                              20, InboxNotificationsGetType::channelUsersAdded));
    ASSERT_TRUE(page) << page.error().toString().toStdString();
    EXPECT_EQ(last().target, "/inbox-notifications?skip=20&limit=50&direction=older"
                             "&type=channel.users.added&date=1714557600000");
    EXPECT_EQ(page->body->filters().direction(), InboxNotificationFilterDirection::newer);
    ASSERT_TRUE(
        run(api.getInboxNotifications(0, InboxNotificationsGetDirection::newer, 0, std::nullopt)));
    EXPECT_EQ(last().target, "/inbox-notifications?skip=0&limit=50&direction=newer&date=0");

    h.server.enqueue(ScriptedResponse::json(200, R"({"updated":4})"));
    ASSERT_TRUE(run(api.clearAllInboxNotifications()));
    EXPECT_EQ(last().requestLine, "PATCH /inbox-notifications/read-unread-all HTTP/1.1");
    EXPECT_EQ(last().body, R"({"is_read":true})");
}

TEST_F(LibraryCalls, FolderAndVoiceMemoReads)
{
    h.server.setDefaultResponse(ScriptedResponse::json(200, "{}"));
    ASSERT_TRUE(run(api.getRootFoldersByWorkspace(FoldersGetType::voicememo)));
    EXPECT_EQ(last().target, "/folders?type=voicememo");

    const QByteArray folder =
        R"({"id":"f1","name":"Ideas","creator_id":"u1","total_nested_folders_count":0,)"
        R"("total_nested_messages_count":0,"workspace_id":"w1",)"
        R"("created_at":"2024-05-01T10:00:00Z","last_updated_at":"2024-05-01T10:00:00Z"})";
    h.server.setDefaultResponse(ScriptedResponse::json(200, folder));
    ASSERT_TRUE(run(api.fetchFolderById(u"f1"_qs)));
    EXPECT_EQ(last().target, "/folders/f1?include_first_level_tree=false&direction=older");
    // A local time is sent as the same instant in UTC.
    const DateTime local = DateTime::utc(2024, 5, 1, 10)->toLocal();
    ASSERT_TRUE(run(api.fetchFolderById(u"f1"_qs, true, local)));
    EXPECT_EQ(last().target, "/folders/f1?include_first_level_tree=true&direction=newer"
                             "&date=2024-05-01T10%3A00%3A00.000Z");

    // Moves fill one of folder and workspace: a folder wins.
    ASSERT_TRUE(run(api.moveFolderToAnotherFolder(u"f1"_qs, u"f2"_qs, u"w1"_qs)));
    EXPECT_EQ(last().requestLine, "PATCH /folders/f1/move HTTP/1.1");
    EXPECT_EQ(last().body, R"({"workspace_id":null,"folder_id":"f2"})");
    ASSERT_TRUE(run(api.moveFolderToAnotherFolder(u"f1"_qs, std::nullopt, u"w1"_qs)));
    EXPECT_EQ(last().body, R"({"workspace_id":"w1","folder_id":null})");

    h.server.setDefaultResponse(ScriptedResponse::json(200, "[]"));
    ASSERT_TRUE(run(api.getVoiceMemos(std::nullopt, V4MessagesVoicememoGetDirection::older)));
    EXPECT_EQ(last().target, "/v4/messages/voicememo") << "no date: a bare GET";
    ASSERT_TRUE(run(api.getVoiceMemosV4(u"f1"_qs, std::nullopt, u"w1"_qs)));
    EXPECT_EQ(last().target, "/v4/messages/voicememo?direction=older&workspace_id=w1&folder_id=f1");
}

TEST_F(LibraryCalls, ActionItemsOfAConversationAreTheNewerHundred)
{
    h.server.setDefaultResponse(ScriptedResponse::json(200, "{}"));
    ASSERT_TRUE(run(api.actionItemsByContianerGet(
        u"C"_qs, ActionItemsContainerTypeContainerIdGetStatus::done)));
    EXPECT_EQ(last().target, "/action-items/channel/C?direction=newer&limit=100.0&status=done");
    ASSERT_TRUE(run(api.actionItemsByContianerGet(u"C"_qs, std::nullopt)));
    EXPECT_EQ(last().target, "/action-items/channel/C?direction=newer&limit=100.0");
    ASSERT_TRUE(run(api.actionItemsMineGet(std::nullopt, ActionItemsMineGetDirection::older,
                                           std::nullopt, std::nullopt)));
    EXPECT_EQ(last().target, "/action-items/mine?direction=older");
}

TEST_F(LibraryCalls, HandWrittenBodiesAndHeaders)
{
    h.server.setDefaultResponse(ScriptedResponse::json(200, "{}"));
    ASSERT_TRUE(run(api.answerAsk(u"k1"_qs, std::nullopt, std::nullopt)));
    EXPECT_EQ(last().requestLine, "POST /v5/asks/k1/answer HTTP/1.1");
    EXPECT_EQ(last().body, "{}");
    ASSERT_TRUE(run(api.answerAsk(u"k1"_qs, u"approve"_qs, QStringList{u"o1"_qs, u"o2"_qs})));
    EXPECT_EQ(last().body, R"({"action_id":"approve","values":{"option_ids":["o1","o2"]}})");

    ASSERT_TRUE(run(api.updateLiveSettings(Json::parse(R"({"auto_play":true})"), u"dev-1"_qs)));
    EXPECT_EQ(last().requestLine, "PATCH /v5/live/settings HTTP/1.1");
    EXPECT_EQ(last().header("X-Device-Id"), "dev-1");
    EXPECT_EQ(last().body, R"({"auto_play":true})");

    auto apps = run(api.getMyAppsList());
    ASSERT_TRUE(apps);
    EXPECT_EQ(apps->body.json(), Json::array()) << "an object body gives an empty list";
    h.server.enqueue(ScriptedResponse::json(200, R"([{"client_id":"a1"}])"));
    EXPECT_EQ(run(api.getMyAppsList())->body.json()[0]["client_id"], "a1");

    h.server.enqueue(ScriptedResponse::text(200, "https://files.test/a?X-Signature=s"));
    auto signed_ = run(api.getAttachmentsSignedurl(u"att/1"_qs));
    ASSERT_TRUE(signed_);
    EXPECT_EQ(last().target, "/attachments/signedurl/att%2F1");
    EXPECT_EQ(signed_->body.text(), u"https://files.test/a?X-Signature=s"_qs);

    h.server.enqueue(ScriptedResponse::json(200, "[]"));
    ASSERT_TRUE(run(api.postAttachmentsSignedurlV5(u"att-1"_qs, u"key-1"_qs, u"image/png"_qs)));
    EXPECT_EQ(
        last().body,
        R"({"files":[{"filename":"att-1","mimetype":"image/png","idempotency_key":"key-1"}]})");

    h.server.enqueue(ScriptedResponse::json(
        200, R"({"id":"s1","access_type":"specified","share_type":"shared"})"));
    run(api.updateAccessToShareLink(false, api_client::UpdateAccessPayloadReplyTypeEnum::shared,
                                    u"s1"_qs, std::nullopt));
    EXPECT_EQ(last().requestLine, "PUT /message-sharelinks/s1/access HTTP/1.1");
    EXPECT_EQ(bodyOf(last())["access_type"], "specified");
}

TEST_F(LibraryCalls, SyncFeedsPutEachArgumentUnderItsOwnKey)
{
    h.server.setDefaultResponse(ScriptedResponse::json(200, "{}"));
    const DateTime since = *DateTime::utc(2024, 5, 1, 10);
    run(api.getUpdatesV4(u"u 1"_qs, since));
    EXPECT_EQ(last().target, "/v4/updates?since=2024-05-01T10%3A00%3A00.000Z&limit=100&id=u%201");
    run(api.getChannelUpdatesV4(u"c1"_qs, since));
    EXPECT_EQ(last().target,
              "/v4/channel-updates?since=2024-05-01T10%3A00%3A00.000Z&channel_id=c1&limit=100");
    run(api.getMemberships(u"c1"_qs, u"m1"_qs, api_client::MembershipTypeFilter::channel, since,
                           u"w1"_qs));
    EXPECT_EQ(last().target, "/memberships?updated_since=2024-05-01T10%3A00%3A00.000Z"
                             "&membership_id=m1&limit=100&workspace_id=w1&channel_id=c1"
                             "&type=channel");
    run(api.getMemberships(std::nullopt, std::nullopt, api_client::MembershipTypeFilter::both,
                           since, std::nullopt));
    EXPECT_EQ(last().target,
              "/memberships?updated_since=2024-05-01T10%3A00%3A00.000Z&limit=100&type=both");
}

TEST_F(LibraryCalls, PromptsAndTheCallsThatSendNothing)
{
    h.server.enqueue(ScriptedResponse::json(
        200, R"({"id":"p1","created_at":"2024-05-01T10:00:00Z","last_updated_at":)"
             R"("2024-05-01T10:00:00Z","creator_id":"u1","prompt":"List","name":"Decisions"})"));
    ASSERT_TRUE(run(api.createPrompt(u"List"_qs, u"Decisions"_qs)));
    EXPECT_EQ(last().body, R"({"workspace_id":null,"prompt":"List","name":"Decisions",)"
                           R"("description":null,"format_instructions":null,)"
                           R"("response_format":"text","owner_type":"user"})");

    const int before = h.server.requestCount();
    auto refused = run(api.updatePrompt(u"p1"_qs, u"List"_qs, u"Decisions"_qs));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().cause->toString(),
              u"Update prompt endpoint not yet available from backend"_qs);

    OndrelApi firstOnly{*h.client, {.logger = log}};
    auto noSecond = run(firstOnly.getLabels());
    ASSERT_FALSE(noSecond);
    EXPECT_EQ(noSecond.error().kind, api_client::RequestFailure::Kind::unknown);
    EXPECT_FALSE(run(firstOnly.getAiResponses(u"c1"_qs, std::nullopt, u"m1"_qs, true)));
    EXPECT_EQ(h.server.requestCount(), before);
}
