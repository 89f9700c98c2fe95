// The message-extras records: start and completion bodies, the heard filter, the HTTP stream
// shapes, voice-memo and folder payloads and the id look-ups. Per record family: realistic
// values read and written back in schema order, what absent, null and unknown members become,
// and the failures that name the record and field.
#include "api_client/src/model/add_message_to_folder_payload.h"
#include "api_client/src/model/complete_message.h"
#include "api_client/src/model/complete_message_v6_payload.h"
#include "api_client/src/model/create_conversation_stream_v5_payload.h"
#include "api_client/src/model/create_stream_message_v6_response.h"
#include "api_client/src/model/create_voicememo_attachment_v5_payload.h"
#include "api_client/src/model/create_voicememo_audio_v5_payload.h"
#include "api_client/src/model/create_voicememo_stream_v5_payload.h"
#include "api_client/src/model/create_voicememo_text_v5_payload.h"
#include "api_client/src/model/folder_with_messages_v6.h"
#include "api_client/src/model/get_list_of_messages_by_id.h"
#include "api_client/src/model/get_messages_by_id_payload.h"
#include "api_client/src/model/heard_status.h"
#include "api_client/src/model/model_cases_fixture.h"
#include "api_client/src/model/save_message_to_voice_memo_payload.h"
#include "api_client/src/model/start_channel_message.h"
#include "api_client/src/model/start_message.h"
#include "api_client/src/model/stream_call_response.h"
#include "api_client/src/model/stream_chunk_ack.h"
#include "api_client/src/model/stream_chunk_upload.h"
#include "api_client/src/model/stream_chunks_upload_request.h"
#include "api_client/src/model/stream_chunks_upload_response.h"
#include "api_client/src/model/stream_key_response.h"

using namespace ondrel;
using namespace ondrel::api_client;
using namespace ondrel::api_client::model_cases;
using namespace ondrel::wire::testing;

// The smallest version-6 message and folder that read.
#define EXTRAS_V6_MESSAGE                                                                          \
    R"({"id":"m-2","type":"voicememo","kind":"audio","created_at":"2024-03-05T10:22:00.000Z",)"    \
    R"("updated_at":"2024-03-05T10:22:00.000Z","workspace_id":"w-1","creator_id":"u-8",)"          \
    R"("status":"active","audio_delivery":"streaming","thread_id":"m-2",)"                         \
    R"("link":"https://app.example.test/m/m-2","tagged_user_ids":[]})"
#define EXTRAS_FOLDER                                                                              \
    R"({"id":"fo-1","name":"Ideas","creator_id":"u-8","total_nested_folders_count":0,)"            \
    R"("total_nested_messages_count":2,"type":"voicememo","workspace_id":"w-1",)"                  \
    R"("created_at":"2024-03-01T09:00:00.000Z","last_updated_at":"2024-03-05T10:22:00.000Z"})"

TEST(MessageExtrasModels, StartRequestsKeepTheirKeysAndRefuseAMissingRequiredField)
{
    const ReadWriteCase trips[] = {
        {"start without a conversation, every member", &roundTrip<StartMessage>,
         R"({"transcript":"Hallo","is_text_message":true,"unique_client_id":"local-7",)"
         R"("release_date":"2024-03-05T10:15:30.000Z","utm_data":{"utm_source":"mail",)"
         R"("utm_campaign":"spring"},"is_streaming":false,"announce_user":false,)"
         R"("voice":"alloy","kind":"text"})"},
        {"start without a conversation drops the conversation keys", &roundTrip<StartMessage>,
         R"({"channel_id":"c-1","is_streaming":true,"createForward":{"forwarded_message_id":"m"},)"
         R"("unique_client_id":"l","is_text_message":false,"tagged_user_ids":["u"],"kind":null})",
         R"({"is_text_message":false,"unique_client_id":"l","is_streaming":true})"},
        {"campaign data without any field is an empty object", &roundTrip<StartChannelMessage>,
         R"({"is_text_message":false,"unique_client_id":"l","utm_data":{},"is_streaming":true,)"
         R"("channel_id":"c-1"})"},
        {"a forward with a null end of access", &roundTrip<StartMessageWithForward>,
         R"({"end_access_at":null,"forwarded_message_id":"m-9"})",
         R"({"forwarded_message_id":"m-9"})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"start without the streaming flag", &readError<StartMessage>,
         R"({"is_text_message":true,"unique_client_id":"l"})",
         missingIn("StartMessage", "isStreaming")},
        {"start without the client id", &readError<StartMessage>,
         R"({"is_text_message":true,"is_streaming":false})",
         missingIn("StartMessage", "uniqueClientId")},
        {"conversation start whose forward names no message", &readError<StartChannelMessage>,
         R"({"is_text_message":false,"unique_client_id":"l","is_streaming":true,)"
         R"("channel_id":"c-1","createForward":{}})",
         readLayers({"StartChannelMessage", "StartMessageWithForward"},
                    nullFieldError("StartMessageWithForward", "forwardedMessageId"))},
        {"campaign data that is not an object", &readError<StartMessage>,
         R"({"is_text_message":false,"unique_client_id":"l","is_streaming":true,"utm_data":"x"})",
         readLayers({"StartMessage", "UtmData"}, u"expected an object but got a string"_qs)},
    };
    expectRefusals(refusals);

    // Equal tag lists in the same order make equal values with equal hashes; another order does
    // not.
    auto start = [](wire::List<QString> tags) {
        return StartChannelMessage::make([&tags](StartChannelMessageBuilder& b) {
            b.isTextMessage(false).uniqueClientId("l").isStreaming(true).channelId("c-1");
            b.taggedUserIds(std::move(tags));
        });
    };
    auto first = start({u"u-1"_qs, u"u-2"_qs});
    auto same = start({u"u-1"_qs, u"u-2"_qs});
    auto swapped = start({u"u-2"_qs, u"u-1"_qs});
    ASSERT_TRUE(first && same && swapped);
    EXPECT_EQ(*first, *same);
    EXPECT_EQ(first->hash(), same->hash());
    EXPECT_NE(*first, *swapped);

    // A conversation start without its conversation does not build, so nothing can be sent.
    auto orphan = StartChannelMessage::make([](StartChannelMessageBuilder& b) {
        b.isTextMessage(true).uniqueClientId("l").isStreaming(false).transcript("Hi");
    });
    ASSERT_FALSE(orphan.has_value());
    EXPECT_EQ(orphan.error().toString(), nullFieldError("StartChannelMessage", "channelId"));
}

TEST(MessageExtrasModels, CompletionBodiesWriteTheirListsByPresence)
{
    const ReadWriteCase trips[] = {
        {"version-6 completion with an attachment", &roundTrip<CompleteMessageV6Payload>,
         R"({"message_id":"m-1","attachments":[{"type":"file",)"
         R"("link":"https://files.example.test/a.pdf","filename":"a.pdf",)"
         R"("mime_type":"application/pdf","length_in_bytes":20480,"status":"Uploaded"}]})"},
        {"version-6 completion without attachments", &roundTrip<CompleteMessageV6Payload>,
         R"({"message_id":"m-1","attachments":null})", R"({"message_id":"m-1"})"},
        {"version-6 completion with an empty list keeps it", &roundTrip<CompleteMessageV6Payload>,
         R"({"attachments":[],"message_id":"m-1"})", R"({"message_id":"m-1","attachments":[]})"},
        {"completion read without lists", &roundTrip<CompleteMessage>,
         R"({"message_id":"m-1","duration":1500.0,"extra":true})",
         R"({"message_id":"m-1","duration":1500.0,"transcript_timecodes":[],"attachments":[]})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"version-6 completion without its message", &readError<CompleteMessageV6Payload>,
         R"({"attachments":[]})", missingIn("CompleteMessageV6Payload", "messageId")},
        // The version-6 list holds version-5 attachments: their type is required.
        {"version-6 attachment without a type", &readError<CompleteMessageV6Payload>,
         R"({"message_id":"m","attachments":[{"link":"l"}]})",
         readLayers({"CompleteMessageV6Payload", "List<V5RequestAttachmentPayload>",
                     "V5RequestAttachmentPayload"},
                    nullFieldError("V5RequestAttachmentPayload", "type"))},
        {"completion without its message", &readError<CompleteMessage>, R"({"duration":0})",
         missingIn("CompleteMessage", "messageId")},
    };
    expectRefusals(refusals);

    // What the completion call builds: the id and a real duration, both lists empty.
    auto complete = CompleteMessage::make(
        [](CompleteMessageBuilder& b) { b.messageId("m-1").duration(wire::Number(1500.0)); });
    ASSERT_TRUE(complete.has_value());
    EXPECT_EQ(
        wire::toJson(*complete)->dump(),
        R"({"message_id":"m-1","duration":1500.0,"transcript_timecodes":[],"attachments":[]})");
}

TEST(MessageExtrasModels, TheHeardFilterReadsItsThreeTextsAndFallsBackOnAnythingElse)
{
    const struct
    {
        const char* json;
        const char* valueName;
    } reads[] = {
        {R"("heard")", "heard"},
        {R"("unheard")", "unheard"},
        {R"("any")", "any"},
        {R"("all")", "unknownDefaultOpenApi"},
        {R"("Any")", "unknownDefaultOpenApi"},
        {R"("")", "unknownDefaultOpenApi"},
        {"3", "unknownDefaultOpenApi"},
        {"true", "unknownDefaultOpenApi"},
        {R"("unknown_default_open_api")", "unknownDefaultOpenApi"},
    };
    for (const auto& r : reads) {
        EXPECT_EQ(enumValueRead<HeardStatus>(r.json), r.valueName) << r.json;
    }
    EXPECT_EQ(wire::toJson(HeardStatus::any)->dump(), R"("any")");
    EXPECT_EQ(wire::toJson(HeardStatus::unknownDefaultOpenApi)->dump(),
              R"("unknown_default_open_api")");
    EXPECT_NE(wire::Serializers::instance().enumNamed(u"HeardStatus"), nullptr);
}

TEST(MessageExtrasModels, StreamShapesReadTheChunkFinishAndCancelAnswers)
{
    const ReadWriteCase trips[] = {
        {"a chunk upload, sequence before data", &roundTrip<StreamChunksUploadRequest>,
         R"({"chunks":[{"sequenceNumber":0,"data":"T2dnUwACAAAAAAAAAAA="},)"
         R"({"sequenceNumber":1,"data":"T2dnUwAAAAAAAAAAAAA="}]})"},
        {"an upload answer with one delivered and one refused chunk",
         &roundTrip<StreamChunksUploadResponse>,
         R"({"acks":[{"sequenceNumber":0,"ack":"m-1"},)"
         R"({"sequenceNumber":1,"ack":"stream finished"}]})"},
        {"an upload answer without acks", &roundTrip<StreamChunksUploadResponse>, "{}",
         R"({"acks":[]})"},
        {"an upload answer with null acks and unknown keys", &roundTrip<StreamChunksUploadResponse>,
         R"({"acks":null,"retry_after":3})", R"({"acks":[]})"},
        {"an ack keeps its key order whatever the input order", &roundTrip<StreamChunkAck>,
         R"({"ack":"m-1","sequenceNumber":7})", R"({"sequenceNumber":7,"ack":"m-1"})"},
        {"a finish or cancel answer", &roundTrip<StreamCallResponse>,
         R"({"ack":"m-1","status":"finished"})", R"({"ack":"m-1"})"},
        {"a stream key answer", &roundTrip<StreamKeyResponse>,
         R"({"stream_key":"sk-1","message_id":"m-1","message_status":"inprogress",)"
         R"("unique_client_id":"local-1"})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"an ack without its text", &readError<StreamChunksUploadResponse>,
         R"({"acks":[{"sequenceNumber":3}]})",
         readLayers({"StreamChunksUploadResponse", "List<StreamChunkAck>", "StreamChunkAck"},
                    nullFieldError("StreamChunkAck", "ack"))},
        {"an ack with a null text", &readError<StreamChunkAck>,
         R"({"sequenceNumber":3,"ack":null})", missingIn("StreamChunkAck", "ack")},
        {"an ack without its sequence", &readError<StreamChunkAck>, R"({"ack":"m-1"})",
         missingIn("StreamChunkAck", "sequenceNumber")},
        {"a finish answer without an ack", &readError<StreamCallResponse>, "{}",
         missingIn("StreamCallResponse", "ack")},
        {"a chunk without data", &readError<StreamChunkUpload>, R"({"sequenceNumber":0})",
         missingIn("StreamChunkUpload", "data")},
        {"a stream key answer without the client id", &readError<StreamKeyResponse>,
         R"({"stream_key":"sk","message_id":"m","message_status":"active"})",
         missingIn("StreamKeyResponse", "uniqueClientId")},
    };
    expectRefusals(refusals);

    // Sequence numbers are numbers as given: a real stays a real.
    auto ack = wire::fromJson<StreamChunkAck>(json(R"({"sequenceNumber":2.0,"ack":"m"})"));
    ASSERT_TRUE(ack.has_value());
    EXPECT_EQ(wire::toJson(*ack)->dump(), R"({"sequenceNumber":2.0,"ack":"m"})");
}

TEST(MessageExtrasModels, StreamCreationBodiesWriteOnlyWhatWasGiven)
{
    const ReadWriteCase trips[] = {
        {"every member", &roundTrip<CreateConversationStreamV5Payload>,
         R"({"idempotency_key":"local-1","conversation_id":"c-1","utm_data":{"utm_term":"t"},)"
         R"("reply_to_message_id":"m-0","forward":{"forwarded_message_id":"m-9"},)"
         R"("tagged_user_ids":["u-2"],"attachments":[{"type":"link","link":"https://x.test"}]})"},
        {"the conversation alone", &roundTrip<CreateConversationStreamV5Payload>,
         R"({"conversation_id":"c-1","tagged_user_ids":null})", R"({"conversation_id":"c-1"})"},
        {"an empty tag list stays", &roundTrip<CreateConversationStreamV5Payload>,
         R"({"tagged_user_ids":[],"conversation_id":"c-1"})",
         R"({"conversation_id":"c-1","tagged_user_ids":[]})"},
        {"the created message and its key", &roundTrip<CreateStreamMessageV6Response>,
         "{\"message\":" EXTRAS_V6_MESSAGE ",\"stream_key\":\"sk-1\"}"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"a body without its conversation", &readError<CreateConversationStreamV5Payload>,
         R"({"idempotency_key":"k"})",
         missingIn("CreateConversationStreamV5Payload", "conversationId")},
        {"a forward without its message", &readError<CreateConversationStreamV5Payload>,
         R"({"conversation_id":"c","forward":{"end_access_at":"2024-04-01T00:00:00.000Z"}})",
         readLayers({"CreateConversationStreamV5Payload", "V5ForwardPayload"},
                    nullFieldError("V5ForwardPayload", "forwardedMessageId"))},
        {"an answer without a stream key", &readError<CreateStreamMessageV6Response>,
         "{\"message\":" EXTRAS_V6_MESSAGE "}",
         missingIn("CreateStreamMessageV6Response", "streamKey")},
        {"an answer without a message", &readError<CreateStreamMessageV6Response>,
         R"({"stream_key":"sk"})",
         readLayers({"CreateStreamMessageV6Response"},
                    nestedThrew("CreateStreamMessageV6Response", "message",
                                nullFieldError("MessageV6", "id")))},
    };
    expectRefusals(refusals);
}

TEST(MessageExtrasModels, VoiceMemoPayloadsRequireOnlyTheirOwnMembers)
{
    const ReadWriteCase trips[] = {
        {"text memo, every member", &roundTrip<CreateVoicememoTextV5Payload>,
         R"({"idempotency_key":"local-4","workspace_id":"w-1","folder_id":"fo-1",)"
         R"("transcript":"Buy milk","attachments":[]})"},
        {"text memo with an empty text", &roundTrip<CreateVoicememoTextV5Payload>,
         R"({"transcript":""})"},
        {"stream memo with nothing set", &roundTrip<CreateVoicememoStreamV5Payload>, "{}"},
        {"stream memo ignores camel-case keys", &roundTrip<CreateVoicememoStreamV5Payload>,
         R"({"idempotencyKey":"k","folderId":"f","workspace_id":"w"})", R"({"workspace_id":"w"})"},
        {"attachment memo without attachments", &roundTrip<CreateVoicememoAttachmentV5Payload>,
         R"({"workspace_id":"personal"})", R"({"workspace_id":"personal","attachments":[]})"},
        {"attachment memo with one", &roundTrip<CreateVoicememoAttachmentV5Payload>,
         R"({"idempotency_key":"k","attachments":[{"type":"file",)"
         R"("link":"https://files.example.test/p.png","percent_complete":40.5}]})"},
        {"audio memo as the upload sends it", &roundTrip<CreateVoicememoAudioV5Payload>,
         R"({"idempotency_key":"local-3","workspace_id":"personal","duration":1500.0})"},
        {"audio memo keeps an integer duration", &roundTrip<CreateVoicememoAudioV5Payload>,
         R"({"duration":1500})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"text memo without its text", &readError<CreateVoicememoTextV5Payload>,
         R"({"workspace_id":"w"})", missingIn("CreateVoicememoTextV5Payload", "transcript")},
        {"text memo with a null text", &readError<CreateVoicememoTextV5Payload>,
         R"({"transcript":null})", missingIn("CreateVoicememoTextV5Payload", "transcript")},
        {"audio memo time code without its words", &readError<CreateVoicememoAudioV5Payload>,
         R"({"transcript_timecodes":[{"startMs":0,"endMs":1}]})",
         readLayers({"CreateVoicememoAudioV5Payload", "List<V5TranscriptTimeCodePayload>",
                     "V5TranscriptTimeCodePayload"},
                    nullFieldError("V5TranscriptTimeCodePayload", "words"))},
        {"attachment memo whose attachment has no link",
         &readError<CreateVoicememoAttachmentV5Payload>, R"({"attachments":[{"type":"file"}]})",
         readLayers({"CreateVoicememoAttachmentV5Payload", "List<V5RequestAttachmentPayload>",
                     "V5RequestAttachmentPayload"},
                    nullFieldError("V5RequestAttachmentPayload", "link"))},
    };
    expectRefusals(refusals);

    // What the single-request upload builds for a memo without a folder: three keys, no lists.
    auto audio = CreateVoicememoAudioV5Payload::make([](CreateVoicememoAudioV5PayloadBuilder& b) {
        b.idempotencyKey("local-3").workspaceId("personal").folderId(std::nullopt);
        b.duration(wire::Number(1500.0));
    });
    ASSERT_TRUE(audio.has_value());
    EXPECT_EQ(wire::toJson(*audio)->dump(),
              R"({"idempotency_key":"local-3","workspace_id":"personal","duration":1500.0})");
}

TEST(MessageExtrasModels, FolderPayloadsFileMessagesAndCarryWholeFolders)
{
    const ReadWriteCase trips[] = {
        {"filing a message", &roundTrip<AddMessageToFolderPayload>,
         R"({"message_id":"m-1","workspace_id":"w-1","folder_id":"fo-1"})"},
        {"filing a message at the root", &roundTrip<AddMessageToFolderPayload>,
         R"({"folder_id":null,"message_id":"m-1"})", R"({"message_id":"m-1"})"},
        {"a folder with its messages", &roundTrip<FolderWithMessagesV6>,
         "{\"folder\":" EXTRAS_FOLDER ",\"messages\":[" EXTRAS_V6_MESSAGE "]}"},
        {"a folder without messages", &roundTrip<FolderWithMessagesV6>,
         "{\"folder\":" EXTRAS_FOLDER "}", "{\"folder\":" EXTRAS_FOLDER ",\"messages\":[]}"},
        {"saving without a folder", &roundTrip<SaveMessageToVoiceMemoPayload>, "{}"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"filing without the message", &readError<AddMessageToFolderPayload>,
         R"({"workspace_id":"w"})", missingIn("AddMessageToFolderPayload", "messageId")},
        {"a folder answer without the folder", &readError<FolderWithMessagesV6>,
         R"({"messages":[]})",
         readLayers({"FolderWithMessagesV6"},
                    nestedThrew("FolderWithMessagesV6", "folder", nullFieldError("Folder", "id")))},
        {"a folder answer with an incomplete message", &readError<FolderWithMessagesV6>,
         "{\"folder\":" EXTRAS_FOLDER ",\"messages\":[{\"id\":\"m\"}]}",
         readLayers({"FolderWithMessagesV6", "List<MessageV6>", "MessageV6"},
                    nullFieldError("MessageV6", "type"))},
    };
    expectRefusals(refusals);

    // A new builder's folder already holds the folder defaults, so only the rest is needed.
    auto folder = FolderWithMessagesV6::make([](FolderWithMessagesV6Builder& b) {
        b.folder()
            .id("fo-1")
            .nameValue("Ideas")
            .creatorId("u-8")
            .type(FolderTypeEnum::voicememo)
            .workspaceId("w-1")
            .createdAt(DateTime::fromMicrosecondsSinceEpoch(0, true))
            .lastUpdatedAt(DateTime::fromMicrosecondsSinceEpoch(0, true));
    });
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->folder().totalNestedFoldersCount(), wire::Number(qint64{0}));
    EXPECT_TRUE(folder->messages().isEmpty());

    // Equal only with equal folders and the same messages in the same order.
    auto messages = wire::fromJson<wire::List<MessageV6>>(
        json("[" EXTRAS_V6_MESSAGE "," EXTRAS_V6_MESSAGE "]"));
    ASSERT_TRUE(messages.has_value());
    auto withTwo = folder->toBuilder().messages(*messages).build();
    auto withOne = folder->toBuilder().messages(wire::List<MessageV6>{messages->at(0)}).build();
    ASSERT_TRUE(withTwo && withOne);
    EXPECT_NE(*withTwo, *withOne);
    EXPECT_EQ(*withTwo, *folder->toBuilder().messages(*messages).build());
}

TEST(MessageExtrasModels, IdListLookUpsShareOneFormAndStayDistinctRecords)
{
    const ReadWriteCase trips[] = {
        {"ids", &roundTrip<GetMessagesByIdPayload>, R"({"message_ids":["m-1","m-2"]})"},
        {"no ids", &roundTrip<GetMessagesByIdPayload>, R"({"message_ids":null})",
         R"({"message_ids":[]})"},
        {"ids, the other record", &roundTrip<GetListOfMessagesById>,
         R"({"message_ids":["m-1","m-2"]})"},
        {"no ids, the other record", &roundTrip<GetListOfMessagesById>, "{}",
         R"({"message_ids":[]})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"a null id", &readError<GetListOfMessagesById>, R"({"message_ids":["m",null]})",
         readLayers({"GetListOfMessagesById", "List<String>"},
                    u"null item in a list whose items may not be null"_qs)},
    };
    expectRefusals(refusals);

    const auto& registry = wire::Serializers::instance();
    EXPECT_NE(registry.recordNamed(u"GetMessagesByIdPayload"),
              registry.recordNamed(u"GetListOfMessagesById"));
}

TEST(MessageExtrasModels, EveryMessageExtrasRecordIsRegisteredUnderItsName)
{
    const char* records[] = {"AddMessageToFolderPayload",
                             "CompleteMessageV6Payload",
                             "CreateConversationStreamV5Payload",
                             "CreateStreamMessageV6Response",
                             "CreateVoicememoAttachmentV5Payload",
                             "CreateVoicememoStreamV5Payload",
                             "CreateVoicememoTextV5Payload",
                             "FolderWithMessagesV6",
                             "GetListOfMessagesById",
                             "GetMessagesByIdPayload",
                             "StartMessage",
                             "StreamCallResponse",
                             "StreamChunkAck",
                             "StreamChunkUpload",
                             "StreamChunksUploadRequest",
                             "StreamChunksUploadResponse",
                             "StreamKeyResponse"};
    for (const char* name : records) {
        const wire::RecordSchema* schema =
            wire::Serializers::instance().recordNamed(QString::fromLatin1(name));
        ASSERT_NE(schema, nullptr) << name;
        EXPECT_EQ(schema->className(), QLatin1String(name));
    }
}

#undef EXTRAS_V6_MESSAGE
#undef EXTRAS_FOLDER
