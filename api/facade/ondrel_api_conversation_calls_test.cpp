// The facade's conversation calls on the scripted loopback server: the bodies they build, the
// answers they fold, and the hand-written requests. The second client is sent through the first
// client's chain here, every status handed back as an answer as the second client's own transfer
// does; what matters is what reaches the wire and what comes back.
#include "api/facade/ondrel_api.h"
#include "api/resilience/network_circuit_breaker.h"
#include "api/testing/http_stack_fixture.h"
#include "api_client/frame/unsafe_path_segments_fixture.h"
#include "api_client/src/model/dervied_conversation_source.h"
#include "api_client/src/model/personalized_channel.h"
#include "api_client/src/model/role_assignment.h"
#include "second_api_client/models/channel_users_not_allowed_receive_notifications.h"
#include "second_api_client/models/conversation_summary.h"
#include "second_api_client/models/create_named_conversation.h"
#include "second_api_client/models/personalized_channel.h"
#include "second_api_client/models/user_engagement_summary.h"

#include <QUrlQuery>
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

fac::DerviedConversationSource source(fac::DerviedConversationSourceType type, const char* value)
{
    return *fac::DerviedConversationSource::make([&](fac::DerviedConversationSourceBuilder& b) {
        b.type(type).value(QString::fromLatin1(value));
    });
}

fac::RoleAssignment member(const char* userId)
{
    return *fac::RoleAssignment::make([&](fac::RoleAssignmentBuilder& b) {
        b.valueType(fac::UniqueValueType::userGuid)
            .uniqueValue(QString::fromLatin1(userId))
            .role(fac::Role::member);
    });
}

DateTime utc(int hour, int millisecond = 0, int microsecond = 0)
{
    return *DateTime::utc(2024, 5, 1, hour, 0, 0, millisecond, microsecond);
}

class ConversationCalls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h.store->hvToken = u"hv-1"_qs;
        // The service answers a bare success unless a test says otherwise.
        h.server.setDefaultResponse(ScriptedResponse::json(200, "true"));
    }

    const testkit::RecordedRequest& last() const { return h.server.requests().last(); }

    HttpStackHarness h;
    ondrel::testing::FacadeOverClient facade{*h.client, h.server.baseUrl().toString(),
                                             std::make_shared<ondrel::testing::RecordingLogger>()};
    OndrelApi& api = facade.api;
};

} // namespace

TEST_F(ConversationCalls, UpdatingAConversationNeverSendsTheFieldsItCannotChange)
{
    h.server.setDefaultResponse(ScriptedResponse::json(400, R"({"message":"no"})"));
    h.drive(api.updateConversation(u"Plans"_qs, u"c1"_qs, u"Launch"_qs,
                                   fac::ChannelVisibility::workspace));
    EXPECT_EQ(last().requestLine, "PUT /channel HTTP/1.1");
    EXPECT_EQ(last().body, R"({"channel_guid":"c1","channel_name":"Launch",)"
                           R"("channel_description":"Plans","visibility":"workspace"})");

    // Without a description only the name and visibility change.
    h.drive(api.updateConversation(std::nullopt, u"c1"_qs, u"Launch"_qs,
                                   fac::ChannelVisibility::private_));
    EXPECT_EQ(last().body,
              R"({"channel_guid":"c1","channel_name":"Launch","visibility":"private"})");
}

TEST_F(ConversationCalls, AJoinRequestIsTakenOnlyWhenTheServiceSaysSo)
{
    struct Case
    {
        ScriptedResponse answer;
        bool taken;
    };
    const Case cases[] = {
        {ScriptedResponse::json(200, "true"), true},
        {ScriptedResponse::text(204, ""), true},
        {ScriptedResponse::json(200, "false"), false},
        {ScriptedResponse::json(404, R"({"message":"no such conversation"})"), false},
        {ScriptedResponse::json(409, R"({"message":"already asked"})"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.status);
        h.server.enqueue(c.answer);
        auto taken = h.drive(api.requestJoinConversation(u"invite/1"_qs));
        ASSERT_TRUE(taken) << taken.error().toString().toStdString();
        EXPECT_EQ(*taken, c.taken);
        EXPECT_EQ(last().requestLine, "PUT /channels/joinrequest/invite%2F1 HTTP/1.1");
    }

    // A failure of the transfer is not a "no": it is handed on.
    h.server.setDefaultResponse(ScriptedResponse::closeConnection());
    auto failed = h.drive(api.requestJoinConversation(u"c1"_qs));
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.error().kind, fac::RequestFailure::Kind::unknown);
}

TEST_F(ConversationCalls, AnAiChatAsksForAResponseOnlyWithAPromptAndMessages)
{
    using T = fac::DerviedConversationSourceType;
    const wire::List<fac::DerviedConversationSource> withMessages{
        source(T::channelId, "c1"), source(T::messageId, "m1"), source(T::userId, "u1"),
        source(T::messageId, "m2")};
    const wire::List<fac::DerviedConversationSource> withoutMessages{source(T::channelId, "c1")};
    const char* const sourcesWritten =
        R"([{"type":"channel_id","value":"c1"},{"type":"message_id","value":"m1"},)"
        R"({"type":"user_id","value":"u1"},{"type":"message_id","value":"m2"}])";
    struct Case
    {
        const char* what;
        std::optional<QString> promptId;
        wire::List<fac::DerviedConversationSource> sources;
        // The "ai_response" written, or none.
        const char* aiResponse;
    };
    const Case cases[] = {
        {"prompt and messages", u"p1"_qs, withMessages,
         R"({"prompt_id":"p1","message_ids":["m1","m2"],"language":"de"})"},
        {"prompt without messages", u"p1"_qs, withoutMessages, nullptr},
        {"messages without prompt", std::nullopt, withMessages, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.drive(api.createAiChat(u"de"_qs, c.promptId, c.sources, u"w1"_qs));
        EXPECT_EQ(last().requestLine, "POST /v3/channels/derived HTTP/1.1");
        const Json body = bodyOf(last());
        EXPECT_EQ(body["workspace_guid"], "w1");
        EXPECT_EQ(body["description"], "AI Chat");
        EXPECT_EQ(body["sources"].size(), static_cast<size_t>(c.sources.size()));
        if (c.aiResponse) {
            EXPECT_EQ(body["sources"].dump(), sourcesWritten);
            EXPECT_EQ(body["ai_response"].dump(), c.aiResponse);
        } else {
            EXPECT_FALSE(body.contains("ai_response"));
        }
    }
}

TEST_F(ConversationCalls, MeetingAndRecentBodiesCarryOnlyWhatIsGivenWithDatesInUtc)
{
    h.drive(api.updateAsyncMeeting(u"c1"_qs, std::nullopt, u"s1"_qs, std::nullopt,
                                   fac::ChannelVisibility::workspace));
    EXPECT_EQ(last().requestLine, "PUT /channels/meeting HTTP/1.1");
    EXPECT_EQ(last().body, R"({"channel_guid":"c1","visibility":"workspace","span_id":"s1"})");

    const DateTime end = utc(12, 500).toLocal();
    h.drive(api.updateAsyncMeeting(u"c1"_qs, end.toUtc(), u"s1"_qs,
                                   wire::List<fac::RoleAssignment>{member("u2")},
                                   fac::ChannelVisibility::workspace));
    const Json updated = bodyOf(last());
    EXPECT_EQ(updated["span_end_date"], "2024-05-01T12:00:00.500Z");
    EXPECT_EQ(updated["users"][0]["unique_value"], "u2");

    h.drive(api.startAsyncMeeting(utc(12), u"m1"_qs, u"Standup"_qs, {},
                                  fac::CreateAsyncMeetingRequestVisibilityEnum::private_,
                                  u"w1"_qs));
    EXPECT_EQ(last().requestLine, "POST /channels/meeting HTTP/1.1");
    EXPECT_EQ(last().body,
              R"({"workspace_guid":"w1","users":[],"type":"asyncMeeting","name":"Standup",)"
              R"("visibility":"private","end":"2024-05-01T12:00:00.000Z","message_id":"m1"})");

    // A local date is sent as the same instant in UTC.
    h.server.enqueue(ScriptedResponse::json(200, "[]"));
    auto recent = h.drive(api.getRecentChannels(fac::Direction::older, utc(9).toLocal()));
    ASSERT_TRUE(recent) << recent.error().toString().toStdString();
    EXPECT_EQ(last().requestLine, "POST /channels/recent HTTP/1.1");
    EXPECT_EQ(last().body, R"({"limit":200,"direction":"older","date":"2024-05-01T09:00:00.000Z",)"
                           R"("includeDeleted":true})");

    h.server.enqueue(ScriptedResponse::json(200, "[]"));
    h.drive(api.getRecentAiChats(u"c 1"_qs, utc(9).toLocal(), fac::Direction::newer));
    EXPECT_EQ(last().target, "/channels/recent/derived/c%201?limit=50&direction=newer"
                             "&date=2024-05-01T09%3A00%3A00.000Z&includeDeleted=false");
}

TEST_F(ConversationCalls, TheTypingSignalIsOneFixedBodyUnderOneEncodedSegment)
{
    h.drive(api.sendConversationSignal(u"c/1"_qs, std::nullopt));
    EXPECT_EQ(last().requestLine, "POST /v5/conversations/c%2F1/signal HTTP/1.1");
    EXPECT_EQ(last().body, R"({"signal_type":"typing","ttl_ms":4000})");

    h.drive(api.sendConversationSignal(u"c1"_qs, u"m1"_qs));
    EXPECT_EQ(last().body, R"({"signal_type":"typing","ttl_ms":4000,"message_id":"m1"})");

    const int sent = h.server.requestCount();
    for (const auto& [name, unsafe] : api_client::testing::unsafePathSegments()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(h.drive(api.sendConversationSignal(unsafe, std::nullopt)));
    }
    EXPECT_EQ(h.server.requestCount(), sent);

    // Every available conversation: a bare GET, the answer handed on as it came.
    h.server.enqueue(ScriptedResponse::json(200, R"([{"channel_guid":"c1"}])"));
    auto available = h.drive(api.getAllAvailableConversations());
    ASSERT_TRUE(available);
    EXPECT_EQ(last().target, "/channels/available");
}

TEST_F(ConversationCalls, EngagementDatesGoInTheirPlainTextFormNotConvertedToUtc)
{
    EXPECT_EQ(OndrelApiConversationCalls::engagementDateText(utc(10)), u"2024-05-01 10:00:00.000Z");
    EXPECT_EQ(OndrelApiConversationCalls::engagementDateText(utc(10, 5, 7)),
              u"2024-05-01 10:00:00.005007Z");
    const DateTime local = *DateTime::local(2024, 5, 2, 8, 30);
    EXPECT_EQ(OndrelApiConversationCalls::engagementDateText(local), u"2024-05-02 08:30:00.000");

    h.server.enqueue(ScriptedResponse::json(200, "[]"));
    auto stats = h.drive(api.getUsersEngagementStatsByConversationId(u"c1"_qs, utc(10), local));
    ASSERT_TRUE(stats) << stats.error().toString().toStdString();
    EXPECT_EQ(last().path, "/message-metadata/engagement-summary/c1");
    const QUrlQuery query(QString::fromUtf8(last().query));
    EXPECT_EQ(query.queryItemValue(u"start"_qs, QUrl::FullyDecoded), u"2024-05-01 10:00:00.000Z");
    EXPECT_EQ(query.queryItemValue(u"end"_qs, QUrl::FullyDecoded), u"2024-05-02 08:30:00.000");
}

TEST_F(ConversationCalls, SecondClientCallsForwardToTheirOperations)
{
    struct Case
    {
        std::function<QCoro::Task<sac::SwaggerResult<bool>>(OndrelApi&)> call;
        QByteArray requestLine;
    };
    const Case cases[] = {
        {[](OndrelApi& a) { return a.joinConversation(u"c1"_qs); },
         "PUT /channel/c1/join HTTP/1.1"},
        {[](OndrelApi& a) { return a.accessAsyncConversation(u"c1"_qs); },
         "PUT /channel/c1/access HTTP/1.1"},
        {[](OndrelApi& a) { return a.leaveConversation(u"c"_qs, u"w"_qs); },
         "POST /channel/leave/w/c HTTP/1.1"},
        {[](OndrelApi& a) { return a.deleteConversation(u"c"_qs, u"w"_qs); },
         "DELETE /channel/w/c HTTP/1.1"},
        {[](OndrelApi& a) { return a.deleteConversationUser(u"c"_qs, u"u"_qs); },
         "DELETE /channel/c/user/u HTTP/1.1"},
        {[](OndrelApi& a) {
             return a.updateConversationCollaboratorRole(u"c"_qs, u"admin"_qs, u"u"_qs);
         },
         "PUT /channel/c/user/u/role/admin HTTP/1.1"},
        {[](OndrelApi& a) { return a.deleteConversationAttachments(u"c"_qs, u"a"_qs); },
         "DELETE /channels/c/attachment/a HTTP/1.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requestLine.toStdString());
        auto answer = h.drive(c.call(api));
        ASSERT_TRUE(answer) << answer.error().toString().toStdString();
        EXPECT_EQ(answer->body, true);
        EXPECT_EQ(last().requestLine, c.requestLine);
        // The service's own origin: the credential goes with it.
        EXPECT_EQ(last().header("hvtoken"), "hv-1");
    }

    h.server.enqueue(
        ScriptedResponse::json(200, R"({"channel_id":"c1","span_id":"s1","items":[]})"));
    auto summary = h.drive(api.getMeetingSummary(u"c1"_qs, u"s1"_qs));
    ASSERT_TRUE(summary && summary->body);
    EXPECT_EQ(summary->body->spanId(), u"s1");
    EXPECT_EQ(last().target, "/channels/c1/summary?span_id=s1");

    // A refusal is an answer with its status: the caller runs its own forbidden handling.
    h.server.enqueue(ScriptedResponse::json(403, R"({"message":"forbidden"})"));
    auto notNotified = h.drive(api.getNotNotifiedUsersForConversation(u"c1"_qs));
    ASSERT_TRUE(notNotified) << notNotified.error().toString().toStdString();
    EXPECT_EQ(notNotified->statusCode(), 403);
    EXPECT_FALSE(notNotified->body);
    EXPECT_EQ(last().target, "/public/channel/c1/users/not-allowed-to-receive-notifications");

    // The creation's body goes as the caller built it; the new conversation's id comes back.
    auto body = sac::CreateNamedConversation::make([](sac::CreateNamedConversationBuilder& b) {
        b.workspaceGuid(u"w1"_qs).name(u"Launch"_qs);
        b.visibility(sac::CreateNamedConversationVisibility::public_);
    });
    ASSERT_TRUE(body);
    h.server.enqueue(ScriptedResponse::json(
        201, R"({"workspace_guid":"w1","channel_guid":"c-new","channel_name":"Launch",)"
             R"("channel_settings":"","is_private":"false","last_updated_ts":1,)"
             R"("sort_order":"2024-05-01T10:00:00Z","created_ts":1,"owner_name":"Ada",)"
             R"("workspace_name":"Acme","moreCount":0,"unread_cnt":0,"createdNew":true,)"
             R"("total_messages":0,"total_duration_milliseconds":0,"is_async":false,)"
             R"("max_sequence_number":0})"));
    auto created = h.drive(api.createNamedConversation(*body));
    ASSERT_TRUE(created && created->body);
    EXPECT_EQ(created->body->channelGuid(), u"c-new");
    EXPECT_EQ(last().requestLine, "POST /channels/namedConversation HTTP/1.1");
    EXPECT_EQ(bodyOf(last()), *body->toJson());

    // Without a second client nothing is sent and the call fails at once.
    OndrelApi firstOnly{*h.client,
                        {.logger = std::make_shared<ondrel::testing::RecordingLogger>()}};
    const int sent = h.server.requestCount();
    auto refused = h.drive(firstOnly.joinConversation(u"c1"_qs));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, fac::RequestFailure::Kind::unknown);
    EXPECT_FALSE(h.drive(firstOnly.requestJoinConversation(u"c1"_qs)));
    EXPECT_EQ(h.server.requestCount(), sent);
}
