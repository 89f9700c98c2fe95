// The conversation operations on the wire: request lines and bodies as the scripted loopback
// server records them, and what each makes of the answer.
#include "api/chain/second_client/second_client_fixture.h"
#include "api_client/frame/unsafe_path_segments_fixture.h"
#include "second_api_client/models/channel_users_not_allowed_receive_notifications.h"
#include "second_api_client/models/conversation_summary.h"
#include "second_api_client/models/create_named_conversation.h"
#include "second_api_client/models/personalized_channel.h"
#include "second_api_client/operations/conversation_operations.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using namespace ondrel::second_api_client::testing;
using testkit::ScriptedResponse;

namespace {

using ConversationBoolCall =
    std::function<QCoro::Task<SwaggerResult<bool>>(const ConversationOperations&)>;

const QByteArray kChannel =
    R"({"workspace_guid":"w 1","channel_guid":"c-new","channel_name":"Launch",)"
    R"("channel_settings":"","is_private":"false","last_updated_ts":1,)"
    R"("sort_order":"2024-05-01T10:00:00Z","created_ts":1,"owner_name":"Ada",)"
    R"("workspace_name":"Acme","moreCount":0,"unread_cnt":0,"createdNew":true,)"
    R"("total_messages":0,"total_duration_milliseconds":0,"is_async":false,)"
    R"("max_sequence_number":0})";

CreateNamedConversation namedConversation()
{
    return *CreateNamedConversation::make([](CreateNamedConversationBuilder& b) {
        b.workspaceGuid(u"w 1"_qs).name(u"Launch"_qs).description(u"Plans"_qs);
        b.visibility(CreateNamedConversationVisibility::workspace);
        b.defaultRole(CreateNamedConversationDefaultRole::guest);
        b.users().add(*RoleAssignment::make([](RoleAssignmentBuilder& r) {
            r.valueType(RoleAssignmentValueType::phonenumber)
                .uniqueValue(u"+15550100"_qs)
                .role(RoleAssignmentRole::member);
        }));
    });
}

} // namespace

TEST(ConversationOperations, EachBooleanOperationSendsItsVerbAndPathWithOneSegmentPerValue)
{
    SecondClientHarness h;
    h.server->setDefaultResponse(ScriptedResponse::json(200, "true"));
    const ConversationOperations ops(h.swagger);
    struct Case
    {
        ConversationBoolCall call;
        QByteArray requestLine;
    };
    const Case cases[] = {
        {[](auto& o) { return o.channelChannelGuidJoinPut(u"c/1"_qs); },
         "PUT /api/channel/c%2F1/join HTTP/1.1"},
        {[](auto& o) { return o.channelsJoinrequestIdPut(u"invite?x=1"_qs); },
         "PUT /api/channels/joinrequest/invite%3Fx%3D1 HTTP/1.1"},
        {[](auto& o) { return o.channelChannelIdAccessPut(u"c1"_qs); },
         "PUT /api/channel/c1/access HTTP/1.1"},
        {[](auto& o) {
             return o.channelChannelIdUserUserIdRoleRolePut(u"c1"_qs, u"u 2"_qs, u"guest"_qs);
         },
         "PUT /api/channel/c1/user/u%202/role/guest HTTP/1.1"},
        // Removing a member is under /channel/, deleting an attachment under /channels/.
        {[](auto& o) { return o.channelChannelGuidUserUserGuidDelete(u"c1"_qs, u"u2"_qs); },
         "DELETE /api/channel/c1/user/u2 HTTP/1.1"},
        {[](auto& o) {
             return o.channelsChannelguidAttachmentAttachmentguidDelete(u"c1"_qs, u"a1"_qs);
         },
         "DELETE /api/channels/c1/attachment/a1 HTTP/1.1"},
        // Leaving and deleting put the workspace before the conversation.
        {[](auto& o) { return o.channelLeaveWorkspaceGuidChannelGuidPost(u"w"_qs, u"c"_qs); },
         "POST /api/channel/leave/w/c HTTP/1.1"},
        {[](auto& o) { return o.channelWorkspaceGuidChannelGuidDelete(u"w"_qs, u"c"_qs); },
         "DELETE /api/channel/w/c HTTP/1.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requestLine.toStdString());
        SwaggerResult<bool> answer = testkit::runTask(c.call(ops));
        ASSERT_TRUE(answer) << answer.error().toString().toStdString();
        EXPECT_EQ(h.lastRequest().requestLine, c.requestLine);
        EXPECT_TRUE(h.lastRequest().body.isEmpty());
        EXPECT_FALSE(h.lastRequest().hasHeader("content-type"));
        EXPECT_EQ(answer->body, true);
    }

    // A value that would name another path never leaves.
    const int sent = h.server->requestCount();
    for (const auto& [name, unsafe] : api_client::testing::unsafePathSegments()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(testkit::runTask(ops.channelWorkspaceGuidChannelGuidDelete(unsafe, u"c"_qs)));
        EXPECT_FALSE(testkit::runTask(ops.channelChannelGuidJoinPut(unsafe)));
    }
    EXPECT_EQ(h.server->requestCount(), sent);
}

TEST(ConversationOperations, BooleanAnswersArriveAsTheServiceGaveThem)
{
    SecondClientHarness h;
    const ConversationOperations ops(h.swagger);
    // "No" with a success status is handed over as false, not as a bare success.
    h.server->enqueue(ScriptedResponse::json(200, "false"));
    auto refused = testkit::runTask(ops.channelChannelGuidJoinPut(u"c1"_qs));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->isSuccessful());
    EXPECT_EQ(refused->body, false);

    h.server->enqueue(ScriptedResponse::json(403, R"({"message":"not a member"})"));
    auto forbidden =
        testkit::runTask(ops.channelLeaveWorkspaceGuidChannelGuidPost(u"w"_qs, u"c"_qs));
    ASSERT_TRUE(forbidden);
    EXPECT_EQ(forbidden->statusCode(), 403);
    EXPECT_FALSE(forbidden->body);
    EXPECT_EQ(forbidden->error, u"{\"message\":\"not a member\"}");
}

TEST(ConversationOperations, CreatingANamedConversationSendsItsBodyAndReadsTheConversation)
{
    SecondClientHarness h;
    const ConversationOperations ops(h.swagger);
    h.server->setDefaultResponse(ScriptedResponse::json(201, kChannel));

    auto created = testkit::runTask(ops.channelsNamedConversationPost(namedConversation()));
    ASSERT_TRUE(created) << created.error().toString().toStdString();
    ASSERT_TRUE(created->body);
    EXPECT_EQ(created->body->channelGuid(), u"c-new");
    EXPECT_EQ(h.lastRequest().requestLine, "POST /api/channels/namedConversation HTTP/1.1");
    EXPECT_EQ(h.lastRequest().header("content-type"), "application/json");
    EXPECT_EQ(h.lastRequest().body,
              R"({"workspace_guid":"w 1","users":[{"value_type":"phoneNumber",)"
              R"("unique_value":"+15550100","role":"member","required_for_active_span":true}],)"
              R"("description":"Plans","background_color":null,"text_color":null,)"
              R"("image_url":null,"post_rule":null,"type":"namedConversation",)"
              R"("sms_phone":null,"name":"Launch","is_private":null,"visibility":"workspace",)"
              R"("default_role":"guest"})");

    // The reading routine is put in once; a second creation leaves the entry as it was.
    const TransferReader reader = h.mapping.find(PersonalizedChannel::schema());
    ASSERT_NE(reader, nullptr);
    const std::size_t entries = h.mapping.size();
    ASSERT_TRUE(testkit::runTask(ops.channelsNamedConversationPost(namedConversation())));
    EXPECT_EQ(h.mapping.find(PersonalizedChannel::schema()), reader);
    EXPECT_EQ(h.mapping.size(), entries);

    // A conversation that does not read fails the call; it is not handed over half-made.
    h.server->enqueue(ScriptedResponse::json(201, R"({"channel_guid":"c-new"})"));
    EXPECT_FALSE(testkit::runTask(ops.channelsNamedConversationPost(namedConversation())));
}

TEST(ConversationOperations, TheSummaryAndTheNotNotifiedMembersAreReadFromTheirAnswers)
{
    SecondClientHarness h;
    const ConversationOperations ops(h.swagger);

    h.server->enqueue(ScriptedResponse::json(
        200, R"({"channel_id":"c1","span_id":null,)"
             R"("items":[{"user_id":"u1","text":"Ship it","type":"TASK"}]})"));
    auto summary = testkit::runTask(ops.channelsChannelIdSummaryGet(u"c1"_qs, u"s 1&x"_qs));
    ASSERT_TRUE(summary) << summary.error().toString().toStdString();
    EXPECT_EQ(h.lastRequest().requestLine,
              "GET /api/channels/c1/summary?span_id=s%201%26x HTTP/1.1");
    ASSERT_TRUE(summary->body);
    EXPECT_FALSE(summary->body->spanId());
    EXPECT_EQ(summary->body->items().at(0).type(), ConversationSummaryItemType::task);

    h.server->enqueue(ScriptedResponse::json(
        200, R"({"creator_id":"u1","creator_name":"Ada","channel_id":"c1","channel_name":"L",)"
             R"("workspace_id":"w1","users":[{"user_id":"u2","phone":"+1555"}]})"));
    auto users = testkit::runTask(
        ops.publicChannelChannelIdUsersNotAllowedToReceiveNotificationsGet(u"c1"_qs));
    ASSERT_TRUE(users) << users.error().toString().toStdString();
    EXPECT_EQ(h.lastRequest().requestLine,
              "GET /api/public/channel/c1/users/not-allowed-to-receive-notifications HTTP/1.1");
    ASSERT_TRUE(users->body);
    EXPECT_EQ(users->body->users().at(0).phone(), u"+1555");
    EXPECT_TRUE(users->body->usersV2().isEmpty());

    // A refusal is an answer with its status and error text, not a failure.
    h.server->enqueue(ScriptedResponse::json(403, R"({"message":"forbidden"})"));
    auto forbidden = testkit::runTask(
        ops.publicChannelChannelIdUsersNotAllowedToReceiveNotificationsGet(u"c1"_qs));
    ASSERT_TRUE(forbidden);
    EXPECT_EQ(forbidden->statusCode(), 403);
    EXPECT_FALSE(forbidden->body);
}
