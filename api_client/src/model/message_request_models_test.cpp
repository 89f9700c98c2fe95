// The request and answer bodies of the message, share-link, attachment and conversation
// operations: realistic values read and written back unchanged in schema order, what absent, null
// and defaulted members become on the way back, and the required-field failures.
#include "api_client/src/model/add_attachments.h"
#include "api_client/src/model/complete_message.h"
#include "api_client/src/model/create_async_meeting_request.h"
#include "api_client/src/model/create_attachment_urls_v5.h"
#include "api_client/src/model/create_direct_message.h"
#include "api_client/src/model/create_message_share_link.h"
#include "api_client/src/model/create_voicememo_audio_v5_payload.h"
#include "api_client/src/model/forward.h"
#include "api_client/src/model/get_list_of_sharelinks_by_message_ids.h"
#include "api_client/src/model/get_message_ids_response.h"
#include "api_client/src/model/get_message_response_v6.h"
#include "api_client/src/model/get_message_share_links_by_shared_message_response.h"
#include "api_client/src/model/get_message_user_counts_response.h"
#include "api_client/src/model/get_messages_by_ids_v5_payload.h"
#include "api_client/src/model/get_web_contact_parameters.h"
#include "api_client/src/model/preserve_messages_response.h"
#include "api_client/src/model/save_message_to_voice_memo_payload.h"
#include "api_client/src/model/set_tagged_users_dto.h"
#include "api_client/src/model/sharelinks_by_message_id_response.h"
#include "api_client/src/model/signed_url_response_v5.h"
#include "api_client/src/model/start_channel_message.h"
#include "api_client/src/model/update_access_payload.h"
#include "api_client/src/model/update_async_meeting_request.h"
#include "api_client/wire/tests/wire_test_support.h"

#include <string>

using namespace ondrel;
using namespace ondrel::api_client;
using namespace ondrel::wire::testing;

namespace {

using RoundTrip = std::string (*)(const char*);
using ReadError = QString (*)(const char*);

struct ModelFixture
{
    const char* label;
    RoundTrip roundTrip;
    const char* json;
};

struct ModelRewrite
{
    const char* label;
    RoundTrip roundTrip;
    const char* input;
    const char* written;
};

struct ModelFailure
{
    const char* label;
    ReadError read;
    const char* input;
    QString error;
};

#define SHARE_LINK                                                                                 \
    R"({"_id":"sl-1","created_by":"u-1","channel_id":"c-1","message_id":"m-1",)"                   \
    R"("created_at":1709633730123,"last_updated_at":1709633730123.5,"share_type":"link",)"         \
    R"("access_type":"public","reply_type":"shared"})"

#define ROLE_ASSIGNMENT                                                                            \
    R"({"value_type":"emailAddress","unique_value":"ana@example.test","role":"guest",)"            \
    R"("required_for_active_span":false})"

QString missingAtTop(const char* record, const char* field)
{
    return QStringLiteral("Deserializing to '%1' failed due to: ").arg(QLatin1String(record)) +
           nullFieldError(record, field);
}

} // namespace

TEST(MessageRequestModels, RealisticValuesReadAndWriteBackUnchangedInSchemaOrder)
{
    const ModelFixture fixtures[] = {
        {"start body, every member", &roundTrip<StartChannelMessage>,
         R"({"transcript":"Grüße","is_text_message":true,"unique_client_id":"local-1",)"
         R"("release_date":"2024-03-05T10:15:30.123456Z","utm_data":{"utm_source":"mail"},)"
         R"("is_streaming":false,"announce_user":true,"voice":"alloy","kind":"action-item",)"
         R"("channel_id":"c-1","workspace_guid":"w-1","reply_to_message_id":"m-0",)"
         R"("createForward":{"forwarded_message_id":"m-9",)"
         R"("end_access_at":"2024-04-01T00:00:00.000Z"},"tagged_user_ids":["u-2","u-3"]})"},
        {"completion with time codes and an attachment", &roundTrip<CompleteMessage>,
         R"({"message_id":"m-1","duration":1500.0,"transcript_timecodes":[{"words":"Hi",)"
         R"("startMs":0,"endMs":410.5}],"attachments":[{"type":"location","link":"geo:1,2",)"
         R"("client_id":"l-1","created_at":"2024-03-05T10:15:29.500Z","filename":"pin.txt",)"
         R"("mime_type":"text/plain","length_in_bytes":12,"latitude":52.52,)"
         R"("longitude":13.405,"status":"Uploaded","percent_complete":100}]})"},
        {"attachments added", &roundTrip<AddAttachments>,
         R"({"attachments":[{"type":"link","link":"https://example.test"},)"
         R"({"type":null,"link":""}]})"},
        {"one message read", &roundTrip<GetMessageResponseV6>,
         R"({"message":{"id":"m-2","type":"channel","kind":"audio",)"
         R"("created_at":"2024-03-05T10:22:00.000Z","updated_at":"2024-03-05T10:22:00.000Z",)"
         R"("workspace_id":"w-1","creator_id":"u-8","status":"active",)"
         R"("audio_delivery":"recording","thread_id":"m-2",)"
         R"("link":"https://app.example.test/m/m-2","tagged_user_ids":[]}})"},
        {"look-up by ids", &roundTrip<GetMessagesByIdsV5Payload>,
         R"({"conversation_id":"c-1","message_ids":["m-1"],"language":"de",)"
         R"("presigned_url":true,"fresh":true})"},
        {"voice memo payload, every member", &roundTrip<CreateVoicememoAudioV5Payload>,
         R"({"idempotency_key":"local-3","workspace_id":"personal","folder_id":"fo-1",)"
         R"("duration":1500.0,"transcript_timecodes":[{"words":"Hi","startMs":0,"endMs":300}],)"
         R"("attachments":[{"type":"file","link":"https://files.example.test/f",)"
         R"("created_at":"2024-03-05T10:00:00.000Z"}]})"},
        {"save to voice memos", &roundTrip<SaveMessageToVoiceMemoPayload>,
         R"({"workspace_id":"w-1","folder_id":"fo-1"})"},
        {"tagged users", &roundTrip<SetTaggedUsersDto>, R"({"user_ids":["u-2"]})"},
        {"message id page", &roundTrip<GetMessageIdsResponse>,
         R"({"next_cursor":"cur-2","has_more":true,"total":41,"filters":{"user_ids":["u-1"],)"
         R"("status":["active"],"date":"2024-03-05T00:00:00.000Z","direction":"older"},)"
         R"("results":["m-1","m-2"]})"},
        {"counts per user", &roundTrip<GetMessageUserCountsResponse>,
         R"({"total_messages":12.5,"filters":{"user_ids":["u-1"]},)"
         R"("results":[{"user_id":"u-1","total_messages":12}]})"},
        {"preserved messages", &roundTrip<PreserveMessagesResponse>,
         R"({"channel_id":"c-1","messages":[{"is_preserved":true,"message_id":"m-1"}]})"},
        {"forward", &roundTrip<Forward>,
         R"({"_id":"fw-1","forwarded_by":"u-2","visibility":"channel","channel_id":"c-3",)"
         R"("message_id":"m-5","created_at":1709633730000,"last_updated_at":1709633731000.5,)"
         R"("end_access_at":1712225730000,"revoked_at":1709700000000,"revoked_by":"u-2"})"},
        {"share link request, every member", &roundTrip<CreateMessageShareLink>,
         R"({"shared_message_id":"m-1","share_type":"link","message_id":"m-2",)"
         R"("access_type":"specified","specified_access":[{"type":"workspace_group",)"
         R"("ids":["g-1"]}],"end_access_at":"2024-04-01T00:00:00.000Z",)"
         R"("reply_type":"private_only"})"},
        {"share links of a message", &roundTrip<GetMessageShareLinksBySharedMessageResponse>,
         "{\"filters\":{\"skip\":50,\"limit\":50,\"direction\":\"older\"},\"total_results\":51,"
         "\"results\":[" SHARE_LINK "]}"},
        {"share links of several messages", &roundTrip<GetListOfSharelinksByMessageIds>,
         R"({"message_ids":["m-1"],"start_date":"2024-03-01T00:00:00.000Z",)"
         R"("end_date":"2024-03-05T00:00:00.000Z"})"},
        {"share links by message", &roundTrip<SharelinksByMessageIdResponse>,
         "{\"message_id\":\"m-1\",\"is_public_shared\":true,\"sharelinks\":[" SHARE_LINK "]}"},
        {"access change", &roundTrip<UpdateAccessPayload>,
         R"({"access_type":"specified","specified_access":[],)"
         R"("end_access_at":"2024-04-01T00:00:00.000Z","reply_type":"private_only"})"},
        {"signed URL request", &roundTrip<CreateAttachmentUrlsV5>,
         R"({"files":[{"filename":"a-1","mimetype":"image/png","idempotency_key":"k-1"},)"
         R"({"filename":"a-2","mimetype":"audio/ogg"}]})"},
        {"signed URL", &roundTrip<SignedUrlResponseV5>,
         R"({"url":"https://storage.example.test/a-1?sig=x","filename":"a-1",)"
         R"("mimetype":"image/png","idempotency_key":"k-1"})"},
        {"web contact request", &roundTrip<GetWebContactParameters>,
         R"({"workspace_guid":"w-1","channel_name":"Ana","post_workspace_guid":"w-2"})"},
        {"direct message, every member", &roundTrip<CreateDirectMessage>,
         "{\"workspace_guid\":\"w-1\",\"users\":[" ROLE_ASSIGNMENT "],"
         R"("description":"d","background_color":"1f2937","text_color":"f9fafb",)"
         R"("image_url":"https://img.example.test/c.png","post_rule":"members",)"
         R"("type":"directMessage","sms_phone":"+15550100"})"},
        {"async meeting, every member", &roundTrip<CreateAsyncMeetingRequest>,
         "{\"workspace_guid\":\"w-1\",\"users\":[" ROLE_ASSIGNMENT "],"
         R"("description":"d","background_color":"b","text_color":"t","image_url":"i",)"
         R"("post_rule":"p","type":"asyncMeeting","sms_phone":"s","name":"Q3 plan",)"
         R"("is_private":false,"visibility":"private","default_role":"guest",)"
         R"("end":"2024-05-01T08:30:00.000Z","message_id":"m-1"})"},
        {"async meeting change, every member", &roundTrip<UpdateAsyncMeetingRequest>,
         "{\"channel_guid\":\"c-1\",\"channel_name\":\"n\",\"channel_description\":\"d\","
         "\"visibility\":\"workspace\",\"image_url\":\"i\",\"post_rule\":\"p\","
         "\"is_favorite\":true,\"sms_phone\":\"s\",\"span_id\":\"s-1\",\"users\":[" ROLE_ASSIGNMENT
         R"(],"span_end_date":"2024-05-01T08:30:00.000Z",)"
         R"("span_begin_date":"2024-04-01T08:30:00.000Z"})"},
    };
    for (const ModelFixture& f : fixtures) {
        EXPECT_EQ(f.roundTrip(f.json), json(f.json).dump()) << f.label;
    }
}

TEST(MessageRequestModels, AbsentNullAndDefaultedMembersAreWrittenBackByTheirPresence)
{
    const ModelRewrite cases[] = {
        {"start body: any order, nulls and unknown keys", &roundTrip<StartChannelMessage>,
         R"({"channel_id":"c-1","is_streaming":true,"release_date":null,"extra":1,)"
         R"("unique_client_id":"l","is_text_message":false,"createForward":)"
         R"({"forwarded_message_id":"m-9","end_access_at":null}})",
         R"({"is_text_message":false,"unique_client_id":"l","is_streaming":true,)"
         R"("channel_id":"c-1","createForward":{"forwarded_message_id":"m-9"}})"},
        {"completion without lists", &roundTrip<CompleteMessage>,
         R"({"duration":0,"message_id":"m-1"})",
         R"({"message_id":"m-1","duration":0,"transcript_timecodes":[],"attachments":[]})"},
        {"attachment without a type, null client id", &roundTrip<AddAttachments>,
         R"({"attachments":[{"link":"","client_id":null}]})",
         R"({"attachments":[{"type":null,"link":""}]})"},
        {"no attachments", &roundTrip<AddAttachments>, "{}", R"({"attachments":[]})"},
        {"look-up flags default to false", &roundTrip<GetMessagesByIdsV5Payload>,
         R"({"message_ids":["a"]})",
         R"({"message_ids":["a"],"presigned_url":false,"fresh":false})"},
        {"look-up keeps a flag that was sent", &roundTrip<GetMessagesByIdsV5Payload>,
         R"({"presigned_url":true,"message_ids":["a"],"languag":"x"})",
         R"({"message_ids":["a"],"presigned_url":true,"fresh":false})"},
        {"tagged users null", &roundTrip<SetTaggedUsersDto>, R"({"user_ids":null})",
         R"({"user_ids":[]})"},
        {"id page with nulls", &roundTrip<GetMessageIdsResponse>,
         R"({"has_more":false,"next_cursor":null,"total":null})",
         R"({"has_more":false,"filters":{},"results":[]})"},
        {"counts without filters or rows", &roundTrip<GetMessageUserCountsResponse>,
         R"({"total_messages":0})", R"({"total_messages":0,"filters":{},"results":[]})"},
        {"preserved without messages", &roundTrip<PreserveMessagesResponse>,
         R"({"channel_id":"c-1"})", R"({"channel_id":"c-1","messages":[]})"},
        {"forward with an unknown visibility and required keys only", &roundTrip<Forward>,
         R"({"_id":"f","forwarded_by":"u","visibility":"secret","created_at":1,)"
         R"("last_updated_at":2,"revoked_by":null})",
         R"({"_id":"f","forwarded_by":"u","visibility":"unknown_default_open_api",)"
         R"("created_at":1,"last_updated_at":2})"},
        {"share link request: reply type by its name", &roundTrip<CreateMessageShareLink>,
         R"({"shared_message_id":"m","share_type":"link","access_type":"public",)"
         R"("reply_type":"privateOnly"})",
         R"({"shared_message_id":"m","share_type":"link","access_type":"public",)"
         R"("reply_type":"private_only"})"},
        {"share link page without filters or results",
         &roundTrip<GetMessageShareLinksBySharedMessageResponse>, R"({"total_results":0})",
         R"({"filters":{"skip":0,"limit":50,"direction":"newer"},"total_results":0,)"
         R"("results":[]})"},
        {"share link page: one filter given, null direction",
         &roundTrip<GetMessageShareLinksBySharedMessageResponse>,
         R"({"filters":{"limit":10,"direction":null},"total_results":0,"results":[]})",
         R"({"filters":{"skip":0,"limit":10,"direction":"newer"},"total_results":0,)"
         R"("results":[]})"},
        {"share link page: unknown direction",
         &roundTrip<GetMessageShareLinksBySharedMessageFilter>, R"({"direction":"sideways"})",
         R"({"skip":0,"limit":50,"direction":"unknown_default_open_api"})"},
        {"share links by message, message only", &roundTrip<SharelinksByMessageIdResponse>,
         R"({"message_id":"m"})", R"({"message_id":"m"})"},
        {"access change to public", &roundTrip<UpdateAccessPayload>,
         R"({"access_type":"public","end_access_at":null,"reply_type":null})",
         R"({"access_type":"public"})"},
        {"web contact without a post workspace", &roundTrip<GetWebContactParameters>,
         R"({"channel_name":"Ana","workspace_guid":"w","post_workspace_guid":null})",
         R"({"workspace_guid":"w","channel_name":"Ana"})"},
        {"direct message without people", &roundTrip<CreateDirectMessage>,
         R"({"type":"groupChat","workspace_guid":"w"})",
         R"({"workspace_guid":"w","users":[],"type":"unknown_default_open_api"})"},
        {"async meeting change without members", &roundTrip<UpdateAsyncMeetingRequest>,
         R"({"channel_guid":"c","users":null,"span_id":"s"})",
         R"({"channel_guid":"c","span_id":"s"})"},
    };
    for (const ModelRewrite& c : cases) {
        EXPECT_EQ(c.roundTrip(c.input), json(c.written).dump()) << c.label;
    }
}

TEST(MessageRequestModels, MissingRequiredMembersFailNamingTheRecordAndField)
{
    const ModelFailure cases[] = {
        {"start without a conversation", &readError<StartChannelMessage>,
         R"({"is_text_message":true,"unique_client_id":"l","is_streaming":false})",
         missingAtTop("StartChannelMessage", "channelId")},
        {"completion without a duration", &readError<CompleteMessage>, R"({"message_id":"m"})",
         missingAtTop("CompleteMessage", "duration")},
        {"id page with a null has_more", &readError<GetMessageIdsResponse>,
         R"({"has_more":null,"results":[]})", missingAtTop("GetMessageIdsResponse", "hasMore")},
        {"counts without a total", &readError<GetMessageUserCountsResponse>, "{}",
         missingAtTop("GetMessageUserCountsResponse", "totalMessages")},
        {"share link page without a total", &readError<GetMessageShareLinksBySharedMessageResponse>,
         R"({"results":[]})",
         missingAtTop("GetMessageShareLinksBySharedMessageResponse", "totalResults")},
        {"signed URL without the URL", &readError<SignedUrlResponseV5>,
         R"({"filename":"a","mimetype":"b"})", missingAtTop("SignedUrlResponseV5", "url")},
        {"async meeting without an end", &readError<CreateAsyncMeetingRequest>,
         R"({"workspace_guid":"w","type":"asyncMeeting","name":"n","message_id":"m"})",
         missingAtTop("CreateAsyncMeetingRequest", "end")},
        {"one message read without the message", &readError<GetMessageResponseV6>, "{}",
         QStringLiteral("Deserializing to 'GetMessageResponseV6' failed due to: Tried to build "
                        "class \"GetMessageResponseV6\" but nested builder for field \"message\" "
                        "threw: Tried to construct class \"MessageV6\" with null for non-nullable "
                        "field \"id\".")},
    };
    for (const ModelFailure& c : cases) {
        EXPECT_EQ(c.read(c.input), c.error) << c.label;
    }
}

TEST(MessageRequestModels, BuildersStartWithTheirDefaultsAndWriteOnlyUtcTimes)
{
    // The paging filter starts with what the client asks for; a cleared member is left out.
    auto filter = GetMessageShareLinksBySharedMessageFilter::make(
        [](GetMessageShareLinksBySharedMessageFilterBuilder& b) { b.limit(std::nullopt); });
    ASSERT_TRUE(filter.has_value());
    EXPECT_EQ(wire::toJson(*filter)->dump(), R"({"skip":0,"direction":"newer"})");

    // An optional list touched stays in the body even when empty; one never touched stays out.
    auto link = CreateMessageShareLink::make([](CreateMessageShareLinkBuilder& b) {
        b.sharedMessageId("m")
            .shareType(CreateMessageShareLinkShareTypeEnum::link)
            .accessType(CreateMessageShareLinkAccessTypeEnum::public_);
    });
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(wire::toJson(*link)->dump(),
              R"({"shared_message_id":"m","share_type":"link","access_type":"public"})");
    auto specified = link->toBuilder().specifiedAccess(wire::List<SpecifiedAccess>{}).build();
    ASSERT_TRUE(specified.has_value());
    EXPECT_EQ(wire::toJson(*specified)->dump(),
              R"({"shared_message_id":"m","share_type":"link","access_type":"public",)"
              R"("specified_access":[]})");

    // A local end time cannot be written: the operation sending it fails before anything goes out.
    auto meeting = CreateAsyncMeetingRequest::make([](CreateAsyncMeetingRequestBuilder& b) {
        b.workspaceGuid("w")
            .type(ChannelType::asyncMeeting)
            .nameValue("n")
            .messageId("m")
            .end(DateTime::fromMicrosecondsSinceEpoch(0, false));
    });
    ASSERT_TRUE(meeting.has_value());
    auto written = wire::toJson(*meeting);
    ASSERT_FALSE(written.has_value());
    EXPECT_TRUE(written.error().toString().contains(u"Must be in utc for serialization."_qs));
}
