// The message, share-link and attachment operations of the first client against a recording
// transport: the request each one makes (verb, encoded path, query in order, body or form, the
// credential schemes and the receive time-out), then realistic answers and the failure paths.
#include "api_client/frame/unsafe_path_segments_fixture.h"
#include "api_client/src/api/attachments_api.h"
#include "api_client/src/api/attachments_messages_api.h"
#include "api_client/src/api/message_api.h"
#include "api_client/src/api/message_controller_v3_api.h"
#include "api_client/src/api/message_share_links_api.h"
#include "api_client/src/api/messages_api.h"
#include "api_client/src/api/messages_v6_api.h"
#include "api_client/src/api/open_graph_api.h"
#include "api_client/src/api/operation_test_fixture.h"

#include <memory>

using namespace ondrel;
using namespace ondrel::api_client;
using namespace ondrel::api_client::testing;

namespace {

using MessageOperationsTest = OperationTest;

FormPart take()
{
    FormPart file;
    file.fileName = u"audio_file.webm"_qs;
    file.contentType = u"audio/webm"_qs;
    file.bytes = QByteArray("OggS\0\0\0", 7);
    return file;
}

CompleteMessage completion()
{
    return built(CompleteMessage::make(
        [](CompleteMessageBuilder& b) { b.messageId("m-1").duration(wire::Number(1500.0)); }));
}

StartChannelMessage textStart()
{
    return built(StartChannelMessage::make([](StartChannelMessageBuilder& b) {
        b.channelId("c-1")
            .workspaceGuid("w-1")
            .transcript("Hello there")
            .isTextMessage(true)
            .uniqueClientId("local-1")
            .isStreaming(false);
        b.taggedUserIds().add("u-2");
    }));
}

// A version-6 message with what the service must send.
#define MESSAGE_V6                                                                                 \
    R"({"id":"m-2","type":"channel","kind":"audio","created_at":"2024-03-05T10:22:00.000Z",)"      \
    R"("updated_at":"2024-03-05T10:22:01.500Z","conversation_id":"c-1","workspace_id":"w-1",)"     \
    R"("creator_id":"u-8","status":"active","audio_delivery":"recording","thread_id":"m-2",)"      \
    R"("link":"https://app.example.test/m/m-2","tagged_user_ids":["u-2"]})"

#define SHARE_LINK                                                                                 \
    R"({"_id":"sl-1","created_by":"u-1","channel_id":"c-1","message_id":"m-1",)"                   \
    R"("created_at":1709633730123,"last_updated_at":1709633730123,"share_type":"link",)"           \
    R"("access_type":"specified","specified_access":[{"type":"user","ids":["u-1"]}],)"             \
    R"("reply_type":"private_only"})"

} // namespace

TEST_F(MessageOperationsTest, EachOperationSendsItsRowsRequest)
{
    const RequestRow rows[] = {
        {"messageControllerV3StartChannelMessageV3V3",
         [](const ApiFrame& f) {
             finish(MessagesApi(f).messageControllerV3StartChannelMessageV3V3(textStart()));
         },
         "POST /v3/messages/start", "application/json",
         R"({"transcript":"Hello there","is_text_message":true,"unique_client_id":"local-1",)"
         R"("is_streaming":false,"channel_id":"c-1","workspace_guid":"w-1",)"
         R"("tagged_user_ids":["u-2"]})"},
        {"messageControllerV3CompleteMessageV3 (usual receive time-out)",
         [](const ApiFrame& f) {
             finish(MessageControllerV3Api(f).messageControllerV3CompleteMessageV3(completion(),
                                                                                   take()));
         },
         "POST /v3/messages/complete", "multipart/form-data",
         R"(completeMessage={"message_id":"m-1","duration":1500.0,"transcript_timecodes":[],)"
         R"("attachments":[]} | audio_file<file(audio_file.webm, audio/webm, 7))"},
        {"getMessageByIdV6 without a language",
         [](const ApiFrame& f) { finish(MessagesV6Api(f).getMessageByIdV6(u"m 1/2"_qs)); },
         "GET /v6/messages/m%201%2F2?presigned_url=false&fresh=true", "", ""},
        {"getMessageByIdV6 with a language",
         [](const ApiFrame& f) { finish(MessagesV6Api(f).getMessageByIdV6(u"m-1"_qs, u"de"_qs)); },
         "GET /v6/messages/m-1?language=de&presigned_url=false&fresh=true", "", ""},
        {"createConversationAudioMessageV6",
         [](const ApiFrame& f) {
             finish(MessagesV6Api(f).createConversationAudioMessageV6(
                 built(CreateConversationAudioV5Payload::make(
                     [](CreateConversationAudioV5PayloadBuilder& b) {
                         b.idempotencyKey("local-2").conversationId("c-1").duration(
                             wire::Number(2500.0));
                     })),
                 take()));
         },
         "POST /v6/messages/audio", "multipart/form-data",
         R"(payload={"idempotency_key":"local-2","conversation_id":"c-1","duration":2500.0})"
         R"( | audio_file<file(audio_file.webm, audio/webm, 7))",
         true, 300'000},
        {"createVoicememoAudioMessageV6",
         [](const ApiFrame& f) {
             finish(MessagesV6Api(f).createVoicememoAudioMessageV6(
                 built(CreateVoicememoAudioV5Payload::make(
                     [](CreateVoicememoAudioV5PayloadBuilder& b) {
                         b.idempotencyKey("local-3")
                             .workspaceId("personal")
                             .duration(wire::Number(1500.0));
                     })),
                 take()));
         },
         "POST /v6/voicememos/audio", "multipart/form-data",
         R"(payload={"idempotency_key":"local-3","workspace_id":"personal","duration":1500.0})"
         R"( | audio_file<file(audio_file.webm, audio/webm, 7))",
         true, 300'000},
        {"saveMessageToVoiceMemoV6",
         [](const ApiFrame& f) {
             finish(MessagesV6Api(f).saveMessageToVoiceMemoV6(
                 u"m-1"_qs, built(SaveMessageToVoiceMemoPayload::make(
                                [](SaveMessageToVoiceMemoPayloadBuilder& b) {
                                    b.workspaceId("w-1").folderId("fo-1");
                                }))));
         },
         "POST /v6/messages/m-1/save-to-voicememo", "application/json",
         R"({"workspace_id":"w-1","folder_id":"fo-1"})"},
        {"getMessagesBySequenceV6",
         [](const ApiFrame& f) {
             finish(MessagesV6Api(f).getMessagesBySequenceV6(u"c-1"_qs, 10, 12));
         },
         "GET /v6/messages/by-sequence?conversation_id=c-1&sequence_from=10&sequence_to=12&"
         "notified=false&presigned_url=false",
         "", ""},
        {"getMessagesByIdsV6 (flags default to false)",
         [](const ApiFrame& f) {
             finish(MessagesV6Api(f).getMessagesByIdsV6(
                 built(GetMessagesByIdsV5Payload::make([](GetMessagesByIdsV5PayloadBuilder& b) {
                     b.conversationId("c-1").messageIds(wire::List<QString>{u"m-1"_qs, u"m-2"_qs});
                 }))));
         },
         "POST /v6/messages/by-ids", "application/json",
         R"({"conversation_id":"c-1","message_ids":["m-1","m-2"],"presigned_url":false,)"
         R"("fresh":false})"},
        {"getMessagesV6",
         [](const ApiFrame& f) {
             finish(MessagesV6Api(f).getMessagesV6(kMay1, Direction::newer, u"c-1"_qs));
         },
         "GET /v6/messages?date=2024-05-01T08%3A30%3A00.000Z&direction=newer&limit=200&"
         "conversation_id=c-1&presigned_url=false",
         "", ""},
        {"getMessageUpdatesV6 with no date, cursor or conversation",
         [](const ApiFrame& f) {
             finish(MessagesV6Api(f).getMessageUpdatesV6(std::nullopt, std::nullopt,
                                                         Direction::older, 30, std::nullopt));
         },
         "GET /v6/messages/updates?direction=older&limit=30&presigned_url=false&"
         "include_unchanged_content=true",
         "", ""},
        {"getMessageUpdatesV6 with all",
         [](const ApiFrame& f) {
             finish(MessagesV6Api(f).getMessageUpdatesV6(kMay1, u"cur/2"_qs, Direction::newer, 30,
                                                         u"c-1"_qs));
         },
         "GET /v6/messages/updates?date=2024-05-01T08%3A30%3A00.000Z&cursor=cur%2F2&"
         "direction=newer&limit=30&conversation_id=c-1&presigned_url=false&"
         "include_unchanged_content=true",
         "", ""},
        {"messageControllerSetTaggedUsers",
         [](const ApiFrame& f) {
             finish(MessageApi(f).messageControllerSetTaggedUsers(
                 u"m-1"_qs, built(SetTaggedUsersDto::make([](SetTaggedUsersDtoBuilder&) {}))));
         },
         "PUT /messages/m-1/tagged-users", "application/json", R"({"user_ids":[]})"},
        {"opengraphControllerGetMessageInfo",
         [](const ApiFrame& f) {
             finish(OpenGraphApi(f).opengraphControllerGetMessageInfo(u"m-1"_qs));
         },
         "GET /opengraph/message/m-1?a=a", "", "", false},
        {"messageShareLinkControllerCreate",
         [](const ApiFrame& f) {
             finish(MessageShareLinksApi(f).messageShareLinkControllerCreate(
                 built(CreateMessageShareLink::make([](CreateMessageShareLinkBuilder& b) {
                     b.sharedMessageId("m-1")
                         .shareType(CreateMessageShareLinkShareTypeEnum::link)
                         .accessType(CreateMessageShareLinkAccessTypeEnum::specified)
                         .replyType(CreateMessageShareLinkReplyTypeEnum::privateOnly);
                     b.specifiedAccess().add(
                         built(SpecifiedAccess::make([](SpecifiedAccessBuilder& s) {
                             s.type(SpecifiedAccessTypeEnum::user);
                             s.ids().add("u-1");
                         })));
                 }))));
         },
         "POST /message-sharelinks", "application/json",
         R"({"shared_message_id":"m-1","share_type":"link","access_type":"specified",)"
         R"("specified_access":[{"type":"user","ids":["u-1"]}],"reply_type":"private_only"})"},
        {"messageShareLinkControllerGetShareLinksBySharedMessage",
         [](const ApiFrame& f) {
             finish(MessageShareLinksApi(f).messageShareLinkControllerGetShareLinksBySharedMessage(
                 u"m-1"_qs));
         },
         "GET /message-sharelinks/shared-links/m-1?limit=50&direction=newer", "", ""},
        {"messageShareLinkControllerGetMessageShareLinkV3V3 (an id from an opened link)",
         [](const ApiFrame& f) {
             finish(MessageShareLinksApi(f).messageShareLinkControllerGetMessageShareLinkV3V3(
                 u"a/b?c"_qs));
         },
         "GET /v3/message-sharelinks/a%2Fb%3Fc", "", ""},
        {"messageShareLinkControllerUpdateAccess",
         [](const ApiFrame& f) {
             finish(MessageShareLinksApi(f).messageShareLinkControllerUpdateAccess(
                 u"../x#y"_qs, built(UpdateAccessPayload::make([](UpdateAccessPayloadBuilder& b) {
                     b.accessType(UpdateAccessPayloadAccessTypeEnum::public_);
                 }))));
         },
         "PUT /message-sharelinks/..%2Fx%23y/access", "application/json",
         R"({"access_type":"public"})"},
        {"sharelinkConversationControllerGetOrCreateReplyConversation (no body)",
         [](const ApiFrame& f) {
             finish(MessageShareLinksApi(f)
                        .sharelinkConversationControllerGetOrCreateReplyConversation(u"sl-1"_qs));
         },
         "POST /channels/sharelink/sl-1", "", ""},
        {"messageControllerUpdateAttachment",
         [](const ApiFrame& f) {
             finish(AttachmentsMessagesApi(f).messageControllerUpdateAttachment(
                 u"m-1"_qs, u"a-1"_qs,
                 built(RequestAttachment::make([](RequestAttachmentBuilder& b) {
                     b.link("https://files.example.test/a");
                 }))));
         },
         "PUT /messages/m-1/attachment/a-1", "application/json",
         R"({"type":null,"link":"https://files.example.test/a"})"},
        {"messageControllerAddAttachments",
         [](const ApiFrame& f) {
             finish(AttachmentsMessagesApi(f).messageControllerAddAttachments(
                 u"m-1"_qs, built(AddAttachments::make([](AddAttachmentsBuilder& b) {
                     b.attachments().add(
                         built(RequestAttachment::make([](RequestAttachmentBuilder& a) {
                             a.type(AttachmentType::link)
                                 .link("https://example.test")
                                 .clientId("l-1");
                         })));
                 }))));
         },
         "POST /messages/m-1/attachments", "application/json",
         R"({"attachments":[{"type":"link","link":"https://example.test","client_id":"l-1"}]})"},
        {"attachmentsControllerGetSignedUrlV5UploadV5",
         [](const ApiFrame& f) {
             finish(AttachmentsApi(f).attachmentsControllerGetSignedUrlV5UploadV5(
                 built(CreateAttachmentUrlsV5::make([](CreateAttachmentUrlsV5Builder& b) {
                     b.files().add(
                         built(SignedUrlParametersV5::make([](SignedUrlParametersV5Builder& p) {
                             p.filename("a-1").mimetype("image/png").idempotencyKey("k-1");
                         })));
                 }))));
         },
         "POST /v5/attachments/upload/signedurl", "application/json",
         R"({"files":[{"filename":"a-1","mimetype":"image/png","idempotency_key":"k-1"}]})"},
    };
    expectRequests(rows);
}

TEST_F(MessageOperationsTest, RealisticAnswersAreReadAsTheRowsAnswerType)
{
    answerJson("{\"message\":" MESSAGE_V6 "}");
    auto message = run(MessagesV6Api(frame).getMessageByIdV6(u"m-2"_qs));
    ASSERT_TRUE(message.has_value()) << message.error().toString().toStdString();
    EXPECT_EQ(message->data->message().id(), u"m-2"_qs);
    EXPECT_EQ(message->data->message().status(), MessageStatus::active);

    answerJson("[" MESSAGE_V6 "," MESSAGE_V6 "]");
    auto byIds = run(MessagesV6Api(frame).getMessagesByIdsV6(built(GetMessagesByIdsV5Payload::make(
        [](GetMessagesByIdsV5PayloadBuilder& b) { b.messageIds().add("m-2"); }))));
    ASSERT_TRUE(byIds.has_value()) << byIds.error().toString().toStdString();
    EXPECT_EQ(byIds->data->size(), 2);

    // A page of share links without its filters carries the values the client asked for.
    answerJson("{\"total_results\":1,\"results\":[" SHARE_LINK "]}");
    auto links =
        run(MessageShareLinksApi(frame).messageShareLinkControllerGetShareLinksBySharedMessage(
            u"m-1"_qs));
    ASSERT_TRUE(links.has_value()) << links.error().toString().toStdString();
    EXPECT_EQ(links->data->results().at(0).replyType(), MessageShareLinkReplyTypeEnum::privateOnly);
    EXPECT_EQ(links->data->filters().limit(), wire::Number(qint64{50}));
    EXPECT_EQ(links->data->filters().direction(),
              GetMessageShareLinksBySharedMessageFilterDirectionEnum::newer);

    answerJson(R"([{"url":"https://storage.example.test/a-1?X-Signature=abc","filename":"a-1",)"
               R"("mimetype":"image/png"}])");
    auto urls = run(AttachmentsApi(frame).attachmentsControllerGetSignedUrlV5UploadV5(
        built(CreateAttachmentUrlsV5::make([](CreateAttachmentUrlsV5Builder&) {}))));
    ASSERT_TRUE(urls.has_value()) << urls.error().toString().toStdString();
    EXPECT_EQ(urls->data->at(0).url(), u"https://storage.example.test/a-1?X-Signature=abc"_qs);
    EXPECT_FALSE(urls->data->at(0).idempotencyKey().has_value());

    answerJson(R"(["u-2","u-3"])");
    auto tagged = run(MessageApi(frame).messageControllerSetTaggedUsers(
        u"m-1"_qs, built(SetTaggedUsersDto::make(
                       [](SetTaggedUsersDtoBuilder& b) { b.userIds().add("u-2").add("u-3"); }))));
    ASSERT_TRUE(tagged.has_value());
    EXPECT_EQ(tagged->data->toVector(), (std::vector<QString>{u"u-2"_qs, u"u-3"_qs}));
}

TEST_F(MessageOperationsTest, EmptyAndTextAnswers)
{
    // No body is no failure: the value is absent and the answer's status is kept.
    transport->answer.body = std::monostate{};
    transport->answer.statusCode = 204;
    auto started = run(MessagesApi(frame).messageControllerV3StartChannelMessageV3V3(textStart()));
    ASSERT_TRUE(started.has_value());
    EXPECT_FALSE(started->data.has_value());
    EXPECT_EQ(started->raw.statusCode, 204);

    const RequestAttachment attachment = built(
        RequestAttachment::make([](RequestAttachmentBuilder& b) { b.link("https://x.test"); }));
    auto updatedEmpty = run(AttachmentsMessagesApi(frame).messageControllerUpdateAttachment(
        u"m-1"_qs, u"a-1"_qs, attachment));
    ASSERT_TRUE(updatedEmpty.has_value());
    EXPECT_FALSE(updatedEmpty->data.has_value());

    answerText(u"OK"_qs);
    auto updated = run(AttachmentsMessagesApi(frame).messageControllerUpdateAttachment(
        u"m-1"_qs, u"a-1"_qs, attachment));
    ASSERT_TRUE(updated.has_value());
    EXPECT_EQ(updated->data, u"OK"_qs);

    answerJson(R"({"status":"ok"})");
    auto decoded = run(AttachmentsMessagesApi(frame).messageControllerUpdateAttachment(
        u"m-1"_qs, u"a-1"_qs, attachment));
    ASSERT_FALSE(decoded.has_value());
    EXPECT_EQ(decoded.error().kind, RequestFailure::Kind::unknown);
    ASSERT_TRUE(decoded.error().response.has_value());
    EXPECT_EQ(decoded.error().response->statusCode, 200);
}

TEST_F(MessageOperationsTest, FailuresBeforeSendingAfterSendingAndOfTheTransport)
{
    // Nothing goes out for a path value that names another resource, a local time in the query,
    // or a form model that cannot be written.
    const DateTime local = DateTime::fromMicrosecondsSinceEpoch(1'714'552'200'000'000, false);
    for (const auto& [name, unsafe] : api_client::testing::unsafePathSegments()) {
        SCOPED_TRACE(name);
        auto badId = run(
            MessageShareLinksApi(frame).sharelinkConversationControllerGetOrCreateReplyConversation(
                unsafe));
        ASSERT_FALSE(badId.has_value());
        EXPECT_EQ(badId.error().kind, RequestFailure::Kind::unknown);
        EXPECT_FALSE(badId.error().response.has_value());
    }
    auto badDate = run(MessagesV6Api(frame).getMessagesV6(local, Direction::older, u"c-1"_qs));
    auto badForm = run(MessagesV6Api(frame).createVoicememoAudioMessageV6(
        built(CreateVoicememoAudioV5Payload::make([&](CreateVoicememoAudioV5PayloadBuilder& b) {
            b.attachments().add(
                built(V5RequestAttachmentPayload::make([&](V5RequestAttachmentPayloadBuilder& a) {
                    a.type(AttachmentType::file).link("f").createdAt(local);
                })));
        })),
        take()));
    for (const auto* refused : {&badDate.error(), &badForm.error()}) {
        EXPECT_EQ(refused->kind, RequestFailure::Kind::unknown);
        EXPECT_FALSE(refused->response.has_value());
    }
    EXPECT_EQ(badForm.error().requestOptions.path, u"/v6/voicememos/audio"_qs);
    EXPECT_TRUE(transport->sent.empty());

    // An answer that does not read as the row's type: the request stands, the failure carries
    // the answer and says why.
    answerJson(R"({"success":true})");
    auto unreadable = run(MessagesV6Api(frame).getMessageByIdV6(u"m-2"_qs));
    ASSERT_FALSE(unreadable.has_value());
    EXPECT_EQ(unreadable.error().kind, RequestFailure::Kind::unknown);
    EXPECT_TRUE(unreadable.error().response.has_value());
    EXPECT_TRUE(unreadable.error().cause->toString().startsWith(
        u"Deserializing to 'GetMessageResponseV6' failed due to: "_qs));
    EXPECT_EQ(transport->sent.size(), 1u);

    // The transport's own failure passes through unchanged, sent once.
    RequestFailure timeout;
    timeout.kind = RequestFailure::Kind::receiveTimeout;
    transport->failure = timeout;
    auto timedOut = run(
        MessageControllerV3Api(frame).messageControllerV3CompleteMessageV3(completion(), take()));
    ASSERT_FALSE(timedOut.has_value());
    EXPECT_EQ(timedOut.error().kind, RequestFailure::Kind::receiveTimeout);
    EXPECT_EQ(transport->sent.size(), 2u);
}

TEST_F(MessageOperationsTest, AnOperationOutlivesTheApiObjectAndTheClientItCameFrom)
{
    // The facade may hand a task on before it runs; nothing the task needs may belong to the
    // short-lived API object or client.
    transport->hold = true;
    answerJson("{\"message\":" MESSAGE_V6 "}");
    auto owner = std::make_unique<OndrelDioClient>(transport);
    auto api = std::make_unique<MessagesV6Api>(*owner);
    QCoro::Task<ApiResult<GetMessageResponseV6>> task = api->getMessageByIdV6(u"m-2"_qs);
    api.reset();
    owner.reset();
    ASSERT_EQ(transport->sent.size(), 1u);
    transport->release();
    auto answer = run(std::move(task));
    ASSERT_TRUE(answer.has_value()) << answer.error().toString().toStdString();
    EXPECT_EQ(answer->data->message().id(), u"m-2"_qs);
}
