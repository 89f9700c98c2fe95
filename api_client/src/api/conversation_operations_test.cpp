// The conversation operations of the first client against a recording transport: the request each
// one makes (verb, encoded path, query in order, body, credential schemes), then what comes back.
#include "api_client/frame/unsafe_path_segments_fixture.h"
#include "api_client/src/api/channels_api.h"
#include "api_client/src/api/conversations_v5_api.h"
#include "api_client/src/api/operation_test_fixture.h"
#include "api_client/src/api/public_api.h"

using namespace ondrel;
using namespace ondrel::api_client;
using namespace ondrel::api_client::testing;

namespace {

using ConversationOperationsTest = OperationTest;

RoleAssignment member(const char* userId)
{
    return built(RoleAssignment::make([&](RoleAssignmentBuilder& b) {
        b.valueType(UniqueValueType::userGuid)
            .uniqueValue(QString::fromLatin1(userId))
            .role(Role::member)
            .requiredForActiveSpan(true);
    }));
}

} // namespace

TEST_F(ConversationOperationsTest, EachOperationSendsItsRowsRequest)
{
    const RequestRow rows[] = {
        {"channelControllerGetChannelV2",
         [](const ApiFrame& f) {
             finish(ChannelsApi(f).channelControllerGetChannelV2(u"a/b c"_qs));
         },
         "GET /v2/channel/a%2Fb%20c", "", ""},
        {"channelControllerUpdateChannelSeenSeqV4V4",
         [](const ApiFrame& f) {
             finish(ChannelsApi(f).channelControllerUpdateChannelSeenSeqV4V4(u"c-1"_qs, 37, false));
         },
         "PUT /v4/channel/c-1/seen-seq/37?force=false", "", ""},
        {"channelControllerGetRecentDerivedChannels",
         [](const ApiFrame& f) {
             finish(ChannelsApi(f).channelControllerGetRecentDerivedChannels(
                 u"c-1"_qs, Direction::older, kMay1));
         },
         "GET /channels/recent/derived/c-1?limit=50&direction=older&"
         "date=2024-05-01T08%3A30%3A00.000Z&includeDeleted=false",
         "", ""},
        {"channelControllerCreateDerivedConversationV2V3",
         [](const ApiFrame& f) {
             finish(ChannelsApi(f).channelControllerCreateDerivedConversationV2V3(
                 built(CreateDerivedConversationV2::make([](CreateDerivedConversationV2Builder& b) {
                     b.workspaceGuid("w-1").description("AI Chat");
                     b.sources().add(built(
                         DerviedConversationSource::make([](DerviedConversationSourceBuilder& s) {
                             s.type(DerviedConversationSourceType::messageId).value("m-1");
                         })));
                 }))));
         },
         "POST /v3/channels/derived", "application/json",
         R"({"workspace_guid":"w-1","description":"AI Chat",)"
         R"("sources":[{"type":"message_id","value":"m-1"}]})"},
        {"convertDmIntoNamedConversation",
         [](const ApiFrame& f) {
             finish(ChannelsApi(f).convertDmIntoNamedConversation(
                 u"c-1"_qs,
                 built(ConvertDmIntoNamedConversationDto::make(
                     [](ConvertDmIntoNamedConversationDtoBuilder& b) { b.nameValue("Launch"); }))));
         },
         "PUT /channel/c-1/convert", "application/json", R"({"name":"Launch"})"},
        {"channelControllerGetWebContact",
         [](const ApiFrame& f) {
             finish(ChannelsApi(f).channelControllerGetWebContact(
                 built(GetWebContactParameters::make([](GetWebContactParametersBuilder& b) {
                     b.workspaceGuid("w-1").channelName("Ana");
                 }))));
         },
         "POST /webcontact/channel", "application/json",
         R"({"workspace_guid":"w-1","channel_name":"Ana"})"},
        {"getRecentChannelsV4 with neither date nor cursor",
         [](const ApiFrame& f) {
             finish(ChannelsApi(f).getRecentChannelsV4(Direction::newer, std::nullopt, std::nullopt,
                                                       20));
         },
         "GET /v4/channels/recent?direction=newer&limit=20&include_deleted=true", "", ""},
        {"getRecentChannelsV4 with both",
         [](const ApiFrame& f) {
             finish(ChannelsApi(f).getRecentChannelsV4(Direction::older, kMay1, u"cur/2"_qs, 20));
         },
         "GET /v4/channels/recent?direction=older&date=2024-05-01T08%3A30%3A00.000Z&"
         "cursor=cur%2F2&limit=20&include_deleted=true",
         "", ""},
        {"channelControllerGetRecentChannels",
         [](const ApiFrame& f) {
             finish(
                 ChannelsApi(f).channelControllerGetRecentChannels(built(RecentChannelsFilter::make(
                     [](RecentChannelsFilterBuilder& b) { b.limit(200).includeDeleted(true); }))));
         },
         "POST /channels/recent", "application/json", R"({"limit":200,"includeDeleted":true})"},
        {"channelControllerAddCollaborators",
         [](const ApiFrame& f) {
             finish(ChannelsApi(f).channelControllerAddCollaborators(
                 built(AddCollaborators::make([](AddCollaboratorsBuilder& b) {
                     b.workspaceGuid("w-1").channelGuid("c-1");
                     b.users().add(member("u-2"));
                 }))));
         },
         "POST /channels/collaborators", "application/json",
         R"({"workspace_guid":"w-1","channel_guid":"c-1","users":[{"value_type":"userGuid",)"
         R"("unique_value":"u-2","role":"member","required_for_active_span":true}]})"},
        {"channelControllerUpdateChannel",
         [](const ApiFrame& f) {
             finish(ChannelsApi(f).channelControllerUpdateChannel(
                 built(UpdateChannelParameters::make([](UpdateChannelParametersBuilder& b) {
                     b.channelGuid("c-1").channelName("Launch").visibility(
                         ChannelVisibility::private_);
                 }))));
         },
         "PUT /channel", "application/json",
         R"({"channel_guid":"c-1","channel_name":"Launch","visibility":"private"})"},
        {"channelControllerSetFavorite false",
         [](const ApiFrame& f) {
             finish(ChannelsApi(f).channelControllerSetFavorite(u"c-1"_qs, false));
         },
         "PUT /channel/c-1/favorite/false", "", ""},
        {"channelControllerGetAvailableChannels",
         [](const ApiFrame& f) {
             finish(ChannelsApi(f).channelControllerGetAvailableChannels(u"w-1"_qs));
         },
         "GET /channels/w-1/available", "", ""},
        {"channelControllerUpdateChannelImage",
         [](const ApiFrame& f) {
             FormPart image;
             image.fileName = u"avatar.png"_qs;
             image.contentType = u"image/png"_qs;
             image.bytes = QByteArray("\x89PNG", 4);
             finish(ChannelsApi(f).channelControllerUpdateChannelImage(u"c-1"_qs, image));
         },
         "PUT /channel/c-1/image", "multipart/form-data",
         "channel_image<file(avatar.png, image/png, 4)"},
        {"channelControllerCreateDirectMessage",
         [](const ApiFrame& f) {
             finish(ChannelsApi(f).channelControllerCreateDirectMessage(
                 built(CreateDirectMessage::make([](CreateDirectMessageBuilder& b) {
                     b.workspaceGuid("w-1").type(ChannelType::directMessage);
                 }))));
         },
         "POST /channels/directMessage", "application/json",
         R"({"workspace_guid":"w-1","users":[],"type":"directMessage"})"},
        {"channelControllerCreateAsyncMeeting",
         [](const ApiFrame& f) {
             finish(ChannelsApi(f).channelControllerCreateAsyncMeeting(
                 built(CreateAsyncMeetingRequest::make([](CreateAsyncMeetingRequestBuilder& b) {
                     b.nameValue("Q3 plan")
                         .end(kMay1)
                         .type(ChannelType::asyncMeeting)
                         .workspaceGuid("w-1")
                         .messageId("m-1")
                         .visibility(CreateAsyncMeetingRequestVisibilityEnum::workspace);
                     b.users().add(member("u-2"));
                 }))));
         },
         "POST /channels/meeting", "application/json",
         R"({"workspace_guid":"w-1","users":[{"value_type":"userGuid","unique_value":"u-2",)"
         R"("role":"member","required_for_active_span":true}],"type":"asyncMeeting",)"
         R"("name":"Q3 plan","visibility":"workspace","end":"2024-05-01T08:30:00.000Z",)"
         R"("message_id":"m-1"})"},
        {"channelControllerUpdateAsyncMeeting",
         [](const ApiFrame& f) {
             finish(ChannelsApi(f).channelControllerUpdateAsyncMeeting(
                 built(UpdateAsyncMeetingRequest::make([](UpdateAsyncMeetingRequestBuilder& b) {
                     b.channelGuid("c-1")
                         .spanId("s-1")
                         .visibility(ChannelVisibility::public_)
                         .spanEndDate(kMay1);
                 }))));
         },
         "PUT /channels/meeting", "application/json",
         R"({"channel_guid":"c-1","visibility":"public","span_id":"s-1",)"
         R"("span_end_date":"2024-05-01T08:30:00.000Z"})"},
        {"channelControllerUpdateDefaultChannelRole",
         [](const ApiFrame& f) {
             finish(
                 ChannelsApi(f).channelControllerUpdateDefaultChannelRole(u"c-1"_qs, u"guest"_qs));
         },
         "PUT /channels/c-1/role/guest", "", ""},
        {"channelControllerGetChannels",
         [](const ApiFrame& f) { finish(ChannelsApi(f).channelControllerGetChannels(u"w 1"_qs)); },
         "GET /channels/w%201", "", ""},
        {"moveConversationV5",
         [](const ApiFrame& f) {
             finish(ConversationsV5Api(f).moveConversationV5(
                 u"c-1"_qs, built(MoveConversationPayload::make(
                                [](MoveConversationPayloadBuilder& b) { b.workspaceId("w-2"); }))));
         },
         "POST /v5/conversations/c-1/move", "application/json", R"({"workspace_id":"w-2"})"},
        {"publicControllerGetChannel",
         [](const ApiFrame& f) { finish(PublicApi(f).publicControllerGetChannel(u"c-1"_qs)); },
         "GET /public/channel/c-1", "", "", false},
    };
    expectRequests(rows);
}

TEST_F(ConversationOperationsTest, AnswersAreReadAsTheRowsAnswerType)
{
    // The seen position answers with notification counts by conversation.
    answerJson(R"({"c-1":3,"c-2":0.5})");
    auto counts =
        run(ChannelsApi(frame).channelControllerUpdateChannelSeenSeqV4V4(u"c-1"_qs, 37, true));
    ASSERT_TRUE(counts.has_value()) << counts.error().toString().toStdString();
    ASSERT_TRUE(counts->data.has_value());
    EXPECT_EQ(counts->data->value(u"c-1"_qs), wire::Number(qint64{3}));
    EXPECT_EQ(counts->data->value(u"c-2"_qs), wire::Number(0.5));

    // A list of conversations, with the answer's status kept beside it.
    answerJson(R"([{"workspace_guid":"w-1","channel_guid":"c-9","channel_name":"Ana, Ben",)"
               R"("channel_kind":"standard","channel_settings":"default","is_private":"Y",)"
               R"("last_updated_ts":1,"sort_order":"2024-03-01T10:00:00.000Z","created_ts":1,)"
               R"("owner_name":"Ana","is_favorite":"N","workspace_name":"Acme",)"
               R"("type":"directMessage","moreCount":0,"unread_cnt":0,"createdNew":true,)"
               R"("visibility":"private","total_messages":0,"total_duration_milliseconds":0,)"
               R"("is_async":false,"max_sequence_number":0,"default_role":"admin"}])",
               201);
    auto channels = run(ChannelsApi(frame).channelControllerGetChannels(u"w-1"_qs));
    ASSERT_TRUE(channels.has_value()) << channels.error().toString().toStdString();
    ASSERT_EQ(channels->data->size(), 1);
    EXPECT_EQ(channels->data->at(0).channelGuid(), u"c-9"_qs);
    EXPECT_EQ(channels->raw.statusCode, 201);

    // Moving a conversation hands back the answer undecoded; an empty body is no failure.
    transport->answer.body = std::monostate{};
    transport->answer.statusCode = 204;
    auto moved = run(ConversationsV5Api(frame).moveConversationV5(
        u"c-1"_qs, built(MoveConversationPayload::make(
                       [](MoveConversationPayloadBuilder& b) { b.workspaceId("w-2"); }))));
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->statusCode, 204);
    EXPECT_EQ(moved->requestOptions.path, u"/v5/conversations/c-1/move"_qs);

    // The image answer is text; a JSON answer there is a failure of kind unknown with the answer.
    FormPart image;
    image.fileName = u"a.png"_qs;
    answerText(u"https://img.example.test/c-1.png"_qs);
    auto url = run(ChannelsApi(frame).channelControllerUpdateChannelImage(u"c-1"_qs, image));
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->data, u"https://img.example.test/c-1.png"_qs);
    answerJson(R"({"url":"https://img.example.test/c-1.png"})");
    auto notText = run(ChannelsApi(frame).channelControllerUpdateChannelImage(u"c-1"_qs, image));
    ASSERT_FALSE(notText.has_value());
    EXPECT_EQ(notText.error().kind, RequestFailure::Kind::unknown);
    ASSERT_TRUE(notText.error().response.has_value());
    EXPECT_EQ(notText.error().response->requestOptions.path, u"/channel/c-1/image"_qs);
}

TEST_F(ConversationOperationsTest, RefusedArgumentsSendNothing)
{
    // A path value that would name another resource, and a local time where UTC is required in
    // the query and in a body.
    const DateTime local = DateTime::fromMicrosecondsSinceEpoch(1'714'552'200'000'000, false);
    std::vector<std::pair<const char*, RequestFailure>> refusals;
    for (const auto& [name, unsafe] : api_client::testing::unsafePathSegments()) {
        auto answer = run(ChannelsApi(frame).channelControllerSetFavorite(unsafe, true));
        ASSERT_FALSE(answer.has_value()) << name;
        refusals.emplace_back(name, answer.error());
    }
    auto query = run(ChannelsApi(frame).channelControllerGetRecentDerivedChannels(
        u"c-1"_qs, Direction::newer, local));
    ASSERT_FALSE(query.has_value());
    EXPECT_EQ(query.error().cause->toString(),
              u"Invalid argument (dateTime): Must be in utc for serialization."_qs);
    refusals.emplace_back("query", query.error());
    auto body = run(ChannelsApi(frame).channelControllerCreateAsyncMeeting(
        built(CreateAsyncMeetingRequest::make([&](CreateAsyncMeetingRequestBuilder& b) {
            b.nameValue("Q3").end(local).type(ChannelType::asyncMeeting).workspaceGuid("w-1");
            b.messageId("m-1");
        }))));
    ASSERT_FALSE(body.has_value());
    refusals.emplace_back("body", body.error());

    for (const auto& [where, failure] : refusals) {
        EXPECT_EQ(failure.kind, RequestFailure::Kind::unknown) << where;
        EXPECT_FALSE(failure.response.has_value()) << where;
    }
    EXPECT_TRUE(transport->sent.empty());
}
