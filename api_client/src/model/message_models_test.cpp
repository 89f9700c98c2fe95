// The message records of the first client against realistic answers and bodies: each fixture is
// written in schema order, so reading it and writing it back must give the very same text; then
// what absent, null and defaulted members become on the way back; then building nested lists and
// maps through the builders.
#include "api_client/src/model/add_emoji_reaction.h"
#include "api_client/src/model/message_forward.h"
#include "api_client/src/model/message_heard_status.h"
#include "api_client/src/model/message_id_search_results.h"
#include "api_client/src/model/message_ids_filters.h"
#include "api_client/src/model/message_interactions_v6_response.h"
#include "api_client/src/model/message_preserved.h"
#include "api_client/src/model/message_response.h"
#include "api_client/src/model/message_share_link.h"
#include "api_client/src/model/message_share_link_with_message.h"
#include "api_client/src/model/message_share_link_with_message_v6.h"
#include "api_client/src/model/message_share_link_with_shared_message.h"
#include "api_client/src/model/message_transcript.h"
#include "api_client/src/model/message_user_count_result.h"
#include "api_client/src/model/message_user_counts_filters.h"
#include "api_client/src/model/messages_by_id_response.h"
#include "api_client/src/model/messages_by_sequence_v6_response.h"
#include "api_client/src/model/messages_index_response.h"
#include "api_client/src/model/messages_response_v6.h"
#include "api_client/src/model/reaction.h"
#include "api_client/src/model/transcript_search_request.h"
#include "api_client/src/model/transcript_search_response.h"
#include "api_client/src/model/update_message_transcript_v6_payload.h"
#include "api_client/src/model/v5_transcript_time_code_payload.h"
#include "api_client/src/model/v5_utm_data_payload.h"
#include "api_client/wire/tests/wire_test_support.h"

#include <string>

using namespace ondrel;
using namespace ondrel::api_client;
using namespace ondrel::wire::testing;

namespace {

using RoundTrip = std::string (*)(const char*);

// The answer of starting a message, with every member set (reals, UTF-8, nested lists and maps).
#define MESSAGE_V2_FULL                                                                            \
    R"({"message_id":"m-1001","creator_id":"u-7","created_at":"2024-03-05T10:15:30.123Z",)"        \
    R"("deleted_at":"2024-03-06T08:00:00.000Z","last_updated_at":"2024-03-05T10:15:31.000Z",)"     \
    R"("workspace_ids":["w-1"],"channel_ids":["c-1","c-2"],"parent_message_id":"m-1000",)"         \
    R"("heard_ms":1520.5,"utm_data":{"utm_source":"newsletter","utm_medium":"email",)"             \
    R"("utm_campaign":"spring","utm_term":"voice","utm_content":"hero"},)"                         \
    R"("attachments":[{"_id":"a-1","client_id":"local-1","creator_id":"u-7",)"                     \
    R"("created_at":"2024-03-05T10:15:29.500Z","type":"location","link":"geo:52.52,13.405",)"      \
    R"("active_begin":"2024-03-05T00:00:00.000Z","active_end":"2024-03-06T00:00:00.000Z",)"        \
    R"("filename":"pin.txt","mime_type":"text/plain","length_in_bytes":12,)"                       \
    R"("location":{"latitude":52.52,"longitude":13.405},"status":"Uploaded",)"                     \
    R"("percent_complete":100}],"notes":"","notify":true,)"                                        \
    R"("last_heard_update":"2024-03-05T10:16:00.000Z",)"                                           \
    R"("reaction_summary":{"reaction_counts":{"thumbs_up":2,"heart":2.0},)"                        \
    R"("top_user_reactions":[{"user_id":"u-8","reaction_id":"thumbs_up"}],)"                       \
    R"("top_user_emojis":[{"reaction":"🎉","count":1,"user_ids":["u-9"]}]},)"                    \
    R"("name":"Stand-up – Montag","is_text_message":false,"status":"account-deleted",)"          \
    R"("label_ids":["l-1"],"audio_models":[{"_id":"au-1",)"                                        \
    R"("url":"https://media.example.test/au-1.ogg","extension":"ogg","streaming":false,)"          \
    R"("language":"en","duration_ms":48210,"waveform_percentages":[0.1,0.52,1],)"                  \
    R"("is_original_audio":true}],"text_models":[{"type":"transcript_with_timecode",)"             \
    R"("audio_id":"au-1","language_id":"en","value":"Morning all",)"                               \
    R"("timecodes":[{"t":"Morning","s":0,"e":410.5},{"t":"all","s":410.5,"e":800}]}],)"            \
    R"("source_message_id":"m-900","cache_key":"ck-77","audio_delivery":"streaming",)"             \
    R"("users_not_allowed_to_receive_notifications":[{"user_id":"u-3","phone":"+15550100"}],)"     \
    R"("users_not_allowed_to_receive_notifications_v2":[{"user_id":"u-3","phone":"+15550100",)"    \
    R"("email":"u3@example.test"},{"user_id":"u-4"}],"duration_ms":48210,)"                        \
    R"("total_heard_ms":96420,"notified_users":3,"users_caught_up":"some","forward_id":"f-1",)"    \
    R"("share_link_id":"s-1","stream_key":"sk-1","socket_disconnects_while_streaming":1,)"         \
    R"("type":"channel","channel_sequence":57,"last_heard_at":"2024-03-05T10:16:00.000Z",)"        \
    R"("folder_id":"fo-1","tagged_user_ids":["u-8"]})"

// The same message with only what the service must send; written back in its canonical form.
#define MESSAGE_V2_MINIMAL                                                                         \
    R"({"message_id":"m-1","creator_id":"u-1","created_at":"2024-03-05T10:15:30.000Z",)"           \
    R"("last_updated_at":"2024-03-05T10:15:30.000Z","workspace_ids":["w-1"],"channel_ids":[],)"    \
    R"("attachments":[],"notes":"","notify":false,)"                                               \
    R"("last_heard_update":"2024-03-05T10:15:30.000Z",)"                                           \
    R"("reaction_summary":{"reaction_counts":{},"top_user_reactions":[]},)"                        \
    R"("is_text_message":true,"status":"active","label_ids":[],"audio_models":[],)"                \
    R"("text_models":[],"source_message_id":null,"cache_key":"ck",)"                               \
    R"("audio_delivery":"recording","duration_ms":0,"total_heard_ms":0,"notified_users":0,)"       \
    R"("users_caught_up":"none","socket_disconnects_while_streaming":0,"type":null,)"              \
    R"("channel_sequence":3,"last_heard_at":"2024-03-05T10:15:30.000Z","tagged_user_ids":[]})"

#define MESSAGE_V6_FULL                                                                            \
    R"({"id":"m-2001","type":"channel","kind":"audio","name":"Design sync",)"                      \
    R"("created_at":"2024-03-05T10:15:30.123456Z","updated_at":"2024-03-05T10:20:00.000Z",)"       \
    R"("deleted_at":"2024-03-07T00:00:00.000Z","conversation_id":"c-1","workspace_id":"w-1",)"     \
    R"("creator_id":"u-7","status":"processing","audio_delivery":"recording",)"                    \
    R"("thread_id":"m-2000","idempotency_key":"idem-1",)"                                          \
    R"("attachments":[{"presigned_url":"https://files.example.test/a",)"                           \
    R"("presigned_url_expiration_date":"2024-03-05T11:00:00.000Z","id":"a-2",)"                    \
    R"("idempotency_key":"idem-a","creator_id":"u-7","created_at":"2024-03-05T10:15:00.000Z",)"    \
    R"("type":"file","url":"https://files.example.test/a","filename":"plan.pdf",)"                 \
    R"("mime_type":"application/pdf","length_in_bytes":20480,"status":"Uploading",)"               \
    R"("percent_complete":42.5,"latitude":48.8566,"longitude":2.3522}],)"                          \
    R"("available_languages":["en","de"],"original_language":"en",)"                               \
    R"("ai_response_ids":[{"id":"r-1","prompt_id":"p-1"}],"share_link_id":"s-2",)"                 \
    R"("link":"https://app.example.test/m/m-2001","folder_id":"fo-2",)"                            \
    R"("utm_data":{"utm_source":"ads","utm_medium":"cpc","utm_campaign":"q1",)"                    \
    R"("utm_content":"v2","utm_term":"memo"},"conversation_sequence":58,)"                         \
    R"("source_message_id":"m-1999",)"                                                             \
    R"("content":{"presigned_url":"https://media.example.test/x",)"                                \
    R"("presigned_url_expiration_date":"2024-03-05T11:00:00.000Z","id":"ct-1",)"                   \
    R"("ai_summary":"Plan agreed","transcript":"We agreed the plan",)"                             \
    R"("time_codes":[{"t":"We agreed","s":0,"e":620.25},{"t":"the plan","s":620.25,)"              \
    R"("e":1400}],"is_original_language":true,"language":"en",)"                                   \
    R"("url":"https://media.example.test/x.ogg",)"                                                 \
    R"("streaming_url":"https://media.example.test/x.m3u8","duration_ms":1400,)"                   \
    R"("waveform_percentage":"0.1,0.4,0.9"},"users_caught_up":"all",)"                             \
    R"("reaction_summary":{"reaction_counts":{"heart":1},)"                                        \
    R"("top_user_reactions":[{"user_id":"u-8","reaction_id":"heart"}],)"                           \
    R"("top_user_emojis":[{"reaction":"heart","count":1,"user_ids":["u-8"]}]},)"                   \
    R"("users_not_allowed_to_receive_notifications":[{"user_id":"u-3",)"                           \
    R"("email":"u3@example.test"}],"source":"email_ingestion",)"                                   \
    R"("source_value":"inbox@example.test","tagged_user_ids":["u-8","u-9"],"heard_ms":700,)"       \
    R"("label_ids":[],"notify":false,"notes":"see doc",)"                                          \
    R"("last_heard_update":"2024-03-05T10:21:00.000Z"})"

#define MESSAGE_V6_MINIMAL                                                                         \
    R"({"id":"m-2002","type":"voicememo","kind":"text",)"                                          \
    R"("created_at":"2024-03-05T10:22:00.000Z","updated_at":"2024-03-05T10:22:00.000Z",)"          \
    R"("workspace_id":"w-1","creator_id":"u-8","status":"active",)"                                \
    R"("audio_delivery":"recording","thread_id":"m-2002",)"                                        \
    R"("link":"https://app.example.test/m/m-2002","tagged_user_ids":[]})"

#define SHARE_LINK_COMMON                                                                          \
    R"("_id":"sl-1","created_by":"u-1","channel_id":"c-1","message_id":"m-1",)"                    \
    R"("created_at":1709633730123,"last_updated_at":1709633730123.5,)"                             \
    R"("end_access_at":1712225730000,"revoked_at":1712000000000,"revoked_by":"u-2",)"              \
    R"("share_type":"link","access_type":"specified",)"                                            \
    R"("specified_access":[{"type":"workspace_group","ids":["g-1"]},{"type":"user",)"              \
    R"("ids":[]}],"reply_type":"private_only","reply_conversation_id":"c-9")"

#define SHARED_COPY                                                                                \
    R"({"attachments":[],"name":"Hello","is_text_message":false,)"                                 \
    R"("audio_models":[{"_id":"au-9","url":"https://media.example.test/au-9.ogg",)"                \
    R"("extension":null,"streaming":true,"language":"de","duration_ms":5000,)"                     \
    R"("waveform_percentages":[],"is_original_audio":false}],"text_models":[],)"                   \
    R"("duration_ms":5000,"creator_id":"u-1","original_message_info":{"message_id":"m-1",)"        \
    R"("workspace_id":"w-1"},"created_at":1709633730123,"last_updated_at":1709633730123})"

struct Fixture
{
    const char* label;
    RoundTrip roundTrip;
    const char* json;
};

struct Rewrite
{
    const char* label;
    RoundTrip roundTrip;
    const char* input;
    const char* written;
};

} // namespace

TEST(MessageModels, RealisticPayloadsReadAndWriteBackUnchangedInSchemaOrder)
{
    const Fixture fixtures[] = {
        {"start answer, every member", &roundTrip<MessageV2>, MESSAGE_V2_FULL},
        {"start answer, required only", &roundTrip<MessageV2>, MESSAGE_V2_MINIMAL},
        {"v6 page", &roundTrip<MessagesResponseV6>,
         "{\"data\":[" MESSAGE_V6_FULL "," MESSAGE_V6_MINIMAL
         "],\"has_more\":true,\"next_cursor\":\"cur-2\"}"},
        {"v6 sequence range", &roundTrip<MessagesBySequenceV6Response>,
         "{\"data\":[" MESSAGE_V6_MINIMAL "]}"},
        {"v6 messages by ids (a bare array)", &roundTrip<wire::List<MessageV6>>,
         "[" MESSAGE_V6_FULL "," MESSAGE_V6_MINIMAL "]"},
        {"v2 messages by id", &roundTrip<MessagesByIdResponse>,
         "{\"channel_id\":\"c-1\",\"messages\":[" MESSAGE_V2_FULL "," MESSAGE_V2_MINIMAL "]}"},
        {"interactions", &roundTrip<MessageInteractionsV6Response>,
         "{\"message\":" MESSAGE_V6_MINIMAL R"(,"interactions":[{"user_id":"u-8","heard_ms":1400,)"
         R"("is_notified":true,"reaction_ids":["heart"]},{"user_id":"u-9","heard_ms":0.5,)"
         R"("is_notified":false,"reaction_ids":[]}]})"},
        {"share link read by id", &roundTrip<MessageShareLinkWithMessage>,
         "{" SHARE_LINK_COMMON ",\"shared_message\":" MESSAGE_V2_MINIMAL
         ",\"has_channel_access\":true}"},
        {"share link, v6 message", &roundTrip<MessageShareLinkWithMessageV6>,
         "{" SHARE_LINK_COMMON ",\"shared_message\":" MESSAGE_V6_MINIMAL
         ",\"has_channel_access\":false}"},
        {"share link just made", &roundTrip<MessageShareLinkWithSharedMessage>,
         "{" SHARE_LINK_COMMON ",\"shared_message\":" SHARED_COPY "}"},
        {"share link alone", &roundTrip<MessageShareLink>, "{" SHARE_LINK_COMMON "}"},
        {"forward", &roundTrip<MessageForward>,
         R"({"_id":"fw-1","forwarded_by":"u-2","visibility":"public","channel_id":"c-3",)"
         R"("message_id":"m-5","created_at":1709633730000,"last_updated_at":1709633731000,)"
         R"("end_access_at":1712225730000,"revoked_at":1709700000000.25,"revoked_by":"u-2",)"
         R"("forwarded_message":{"attachments":[],"name":"Fwd","is_text_message":true,)"
         R"("audio_models":[],"text_models":[{"type":"summary","audio_id":null,"language_id":"en",)"
         R"("value":"Short","timecodes":[]}],"duration_ms":0,"creator_id":"u-1",)"
         R"("original_message_info":{"message_id":"m-1","channel_id":"c-1","workspace_id":"w-1"},)"
         R"("created_at":1709633730000,"last_updated_at":1709633730000}})"},
        {"message index page", &roundTrip<MessagesIndexResponse>,
         R"({"skip":20,"limit":10,"direction":"older","start_date":1709000000000,)"
         R"("end_date":1709633730000.5,"channel_id":"c-1","total_results":31,"results":[)"
         R"({"message_id":"m-1","parent_message_id":"m-0","status":"deleted",)"
         R"("created_at":1709000000000,"last_updated_at":1709000001000,)"
         R"("deleted_at":1709000002000},)"
         R"({"message_id":"m-2","status":"active","created_at":1709000003000,)"
         R"("last_updated_at":1709000003000}]})"},
        {"message id page", &roundTrip<MessageIdSearchResults>,
         R"({"ids":[{"id":"m-1","last_updated_at":"2024-03-05T10:16:00.000Z"}],"has_more":true,)"
         R"("next_cursor":"c2"})"},
        {"message id filters", &roundTrip<MessageIdsFilters>,
         R"({"user_ids":["u-1"],"status":["deleted","account-deleted"],)"
         R"("date":"2024-03-05T00:00:00.000Z","direction":"newer"})"},
        {"user count filters", &roundTrip<MessageUserCountsFilters>,
         R"({"date":"2024-03-05T00:00:00.000Z","user_ids":["u-1","u-2"],"status":["active"]})"},
        {"user count", &roundTrip<MessageUserCountResult>,
         R"({"user_id":"u-1","total_messages":0})"},
        {"heard status", &roundTrip<MessageHeardStatus>,
         R"({"message_id":"m-1","caught_up":"all","channel_sequence":57,)"
         R"("last_heard_at":"2024-03-05T10:16:00.000Z","notified":true,"heard_ms":48210})"},
        {"preserved flag", &roundTrip<MessagePreserved>,
         R"({"is_preserved":true,"message_id":"m-1"})"},
        {"preview", &roundTrip<MessageResponse>,
         R"({"success":true,"data":{"url":"https://app.example.test/m/m-1","title":"Design sync",)"
         R"("description":"A voice message","type":"channel","sitename":"Ondrel",)"
         R"("image_width":1200.5,"image_height":630,"is_playable":true,)"
         R"("message_card_content":"We agreed","channel_total_users":7.9,"created_at":null,)"
         R"("total_replies":2}})"},
        {"transcript", &roundTrip<MessageTranscript>,
         R"({"message_guid":"m-1","words":[{"words":"Hi","startMs":0,"endMs":300},)"
         R"({"words":"there"}],"tts_voice":"alloy"})"},
        {"transcript update body", &roundTrip<UpdateMessageTranscriptV6Payload>,
         R"({"message_id":"m-1","content_id":"ct-1","words":[{"words":"Hi","startMs":0,)"
         R"("endMs":300.5}]})"},
        {"v5 time code", &roundTrip<V5TranscriptTimeCodePayload>,
         R"({"words":"Hi","startMs":0,"endMs":300})"},
        {"transcript search", &roundTrip<TranscriptSearchRequest>,
         R"({"query":"plan","workspace_id":"w-1","conversation_ids":["c-1"],"creator_ids":[],)"
         R"("exclude_message_ids":["m-9"],"start_date":"2024-03-01T00:00:00.000Z",)"
         R"("end_date":"2024-03-05T00:00:00.000Z","limit":5})"},
        {"transcript hits", &roundTrip<TranscriptSearchResponse>,
         R"({"results":[{"message_id":"m-1","conversation_id":"c-1","conversation_name":"Design",)"
         R"("workspace_id":"w-1","creator_id":"u-1","creator_name":"Ana",)"
         R"("created_at":"2024-03-05T10:15:30.000Z","parent_message_id":null,"score":0.87,)"
         R"("matched_chunk":"the plan"}],"scope_capped":false})"},
        {"reaction", &roundTrip<Reaction>,
         R"({"id":"r-1","name":"Heart","image_url":"https://cdn.example.test/heart.png",)"
         R"("code":"heart","reaction_tts":"loves this"})"},
        {"add reaction body", &roundTrip<AddEmojiReaction>, R"({"reaction":"👍"})"},
        {"v5 campaign body", &roundTrip<V5UtmDataPayload>,
         R"({"utm_source":"a","utm_medium":"b",)"
         R"("utm_campaign":"c","utm_term":"d","utm_content":"e"})"},
    };
    for (const Fixture& f : fixtures) {
        EXPECT_EQ(f.roundTrip(f.json), json(f.json).dump()) << f.label;
    }
}

TEST(MessageModels, AbsentNullAndDefaultedMembersAreWrittenBackByTheirPresence)
{
    const Rewrite cases[] = {
        // Lists of a version-2 message come back empty, the summary empty, the disconnect count 0,
        // "source_message_id" and "type" as null; the optional lists stay away.
        {"v2 with required keys only", &roundTrip<MessageV2>,
         R"({"type":null,"message_id":"m-1","creator_id":"u-1",)"
         R"("created_at":"2024-03-05T10:15:30Z",)"
         R"("last_updated_at":"2024-03-05T12:15:30+02:00","workspace_ids":["w-1"],"notes":"",)"
         R"("notify":false,"last_heard_update":"2024-03-05T10:15:30.000Z","reaction_summary":null,)"
         R"("is_text_message":true,"status":"active",)"
         R"("cache_key":"ck","audio_delivery":"recording",)"
         R"("duration_ms":0,"total_heard_ms":0,"notified_users":0,"users_caught_up":"none",)"
         R"("channel_sequence":3,"last_heard_at":"2024-03-05T10:15:30.000Z","extra":{"a":[1]}})",
         MESSAGE_V2_MINIMAL},
        {"v2 exclusion list given empty", &roundTrip<MessagesByIdResponse>,
         R"({"channel_id":"c","messages":[{"message_id":"m-1","creator_id":"u-1",)"
         R"("created_at":"2024-03-05T10:15:30.000Z","last_updated_at":"2024-03-05T10:15:30.000Z",)"
         R"("notes":"","notify":false,"last_heard_update":"2024-03-05T10:15:30.000Z",)"
         R"("is_text_message":true,"status":"paused","cache_key":"ck","audio_delivery":"x",)"
         R"("duration_ms":0,"total_heard_ms":0,"notified_users":0,"users_caught_up":"y",)"
         R"("users_not_allowed_to_receive_notifications":[],"channel_sequence":3,)"
         R"("last_heard_at":"2024-03-05T10:15:30.000Z"}]})",
         R"({"channel_id":"c","messages":[{"message_id":"m-1","creator_id":"u-1",)"
         R"("created_at":"2024-03-05T10:15:30.000Z","last_updated_at":"2024-03-05T10:15:30.000Z",)"
         R"("workspace_ids":[],"channel_ids":[],"attachments":[],"notes":"","notify":false,)"
         R"("last_heard_update":"2024-03-05T10:15:30.000Z","reaction_summary":)"
         R"({"reaction_counts":{},"top_user_reactions":[]},)"
         R"("is_text_message":true,"status":"paused",)"
         R"("label_ids":[],"audio_models":[],"text_models":[],"source_message_id":null,)"
         R"("cache_key":"ck","audio_delivery":"unknown_default_open_api",)"
         R"("users_not_allowed_to_receive_notifications":[],"duration_ms":0,"total_heard_ms":0,)"
         R"("notified_users":0,"users_caught_up":"unknown_default_open_api",)"
         R"("socket_disconnects_while_streaming":0,"type":null,"channel_sequence":3,)"
         R"("last_heard_at":"2024-03-05T10:15:30.000Z","tagged_user_ids":[]}]})"},
        {"v6 with nulls and a late source", &roundTrip<MessageV6>,
         R"({"content":null,"label_ids":null,"id":"m-2002","type":"voicememo","kind":"text",)"
         R"("created_at":"2024-03-05T10:22:00.000Z","updated_at":"2024-03-05T10:22:00.000Z",)"
         R"("workspace_id":"w-1","creator_id":"u-8",)"
         R"("status":"active","audio_delivery":"recording",)"
         R"("thread_id":"m-2002","link":"https://app.example.test/m/m-2002","source":"slack",)"
         R"("users_caught_up":"some","utm_data":{"utm_term":"t","utm_source":null}})",
         R"({"id":"m-2002","type":"voicememo","kind":"text",)"
         R"("created_at":"2024-03-05T10:22:00.000Z",)"
         R"("updated_at":"2024-03-05T10:22:00.000Z","workspace_id":"w-1","creator_id":"u-8",)"
         R"("status":"active","audio_delivery":"recording","thread_id":"m-2002",)"
         R"("link":"https://app.example.test/m/m-2002","utm_data":{"utm_term":"t"},)"
         R"("users_caught_up":"some","source":"unknown_default_open_api","tagged_user_ids":[]})"},
        {"v6 page without messages or cursor", &roundTrip<MessagesResponseV6>,
         R"({"has_more":false,"next_cursor":null})", R"({"data":[],"has_more":false})"},
        {"empty sequence range", &roundTrip<MessagesBySequenceV6Response>, "{}", R"({"data":[]})"},
        {"empty content", &roundTrip<MessageContentV6>, R"({"transcript":null})", "{}"},
        {"summary from top reactions only", &roundTrip<ReactionSummary>,
         R"({"top_user_reactions":[{"reaction_id":"r","user_id":"u"}]})",
         R"({"reaction_counts":{},"top_user_reactions":[{"user_id":"u","reaction_id":"r"}]})"},
        {"v6 summary with an empty emoji list", &roundTrip<ReactionSummaryV6>,
         R"({"top_user_emojis":[]})",
         R"({"reaction_counts":{},"top_user_reactions":[],"top_user_emojis":[]})"},
        {"emoji without people", &roundTrip<TopUserEmoji>, R"({"count":3.5,"reaction":"x"})",
         R"({"reaction":"x","count":3.5,"user_ids":[]})"},
        {"campaign with one key", &roundTrip<UtmData>,
         R"({"utm_campaign":"spring","utm_term":null})", R"({"utm_campaign":"spring"})"},
        {"v6 campaign keeps content before term", &roundTrip<UtmDataV5>,
         R"({"utm_term":"t","utm_content":"c","utm_source":"s"})",
         R"({"utm_source":"s","utm_content":"c","utm_term":"t"})"},
        {"index page from paging-free answer", &roundTrip<MessagesIndexResponse>,
         R"({"total_results":0,"channel_id":"c-1"})",
         R"({"skip":0,"limit":100,"direction":"newer","channel_id":"c-1","total_results":0,)"
         R"("results":[]})"},
        {"index page with null paging", &roundTrip<MessagesIndexResponse>,
         R"({"skip":null,"limit":null,"direction":null,"channel_id":"c-1","total_results":0})",
         R"({"skip":0,"limit":100,"direction":"newer","channel_id":"c-1","total_results":0,)"
         R"("results":[]})"},
        {"index page with an unknown direction", &roundTrip<MessagesIndexResponse>,
         R"({"direction":"sideways","channel_id":"c-1","total_results":0})",
         R"({"skip":0,"limit":100,"direction":"unknown_default_open_api","channel_id":"c-1",)"
         R"("total_results":0,"results":[]})"},
        {"deleted index entry with null time", &roundTrip<MessageIndex>,
         R"({"message_id":"m","status":"deleted","created_at":1,"last_updated_at":2,)"
         R"("deleted_at":null,"parent_message_id":null})",
         R"({"message_id":"m","status":"deleted","created_at":1,"last_updated_at":2})"},
        {"id page without ids", &roundTrip<MessageIdSearchResults>, R"({"has_more":false})",
         R"({"ids":[],"has_more":false})"},
        {"empty id filters", &roundTrip<MessageIdsFilters>, "{}", "{}"},
        {"count filters: empty list kept, offset held in UTC", &roundTrip<MessageUserCountsFilters>,
         R"({"user_ids":[],"date":"2024-03-05T10:00:00+02:00","status":null})",
         R"({"date":"2024-03-05T08:00:00.000Z","user_ids":[]})"},
        {"transcript without words", &roundTrip<MessageTranscript>, R"({"message_guid":"m"})",
         R"({"message_guid":"m","words":[]})"},
        {"time code with a null start", &roundTrip<WordsWithTimeCode>,
         R"({"words":"w","startMs":null,"start_ms":3})", R"({"words":"w"})"},
        {"time code keeps a real start", &roundTrip<MessageTimeCode>,
         R"({"e":480,"s":120.7,"t":"hi"})", R"({"t":"hi","s":120.7,"e":480})"},
        {"search with query and workspace", &roundTrip<TranscriptSearchRequest>,
         R"({"workspace_id":"w","query":"q"})", R"({"query":"q","workspace_id":"w","limit":30})"},
        {"search with an empty creator list", &roundTrip<TranscriptSearchRequest>,
         R"({"creator_ids":[],"query":"q","workspace_id":"w","limit":null})",
         R"({"query":"q","workspace_id":"w","creator_ids":[],"limit":30})"},
        {"search hit with required keys only", &roundTrip<TranscriptSearchResult>,
         R"({"score":1,"matched_chunk":"m","message_id":"m-1","workspace_id":"w",)"
         R"("creator_id":"u","created_at":"2024-03-05T10:00:00Z"})",
         R"({"message_id":"m-1","conversation_id":null,"conversation_name":null,)"
         R"("workspace_id":"w","creator_id":"u","creator_name":null,)"
         R"("created_at":"2024-03-05T10:00:00.000Z","parent_message_id":null,"score":1,)"
         R"("matched_chunk":"m"})"},
        {"interaction without reactions", &roundTrip<MessageInteraction>,
         R"({"user_id":"u","heard_ms":1,"is_notified":false})",
         R"({"user_id":"u","heard_ms":1,"is_notified":false,"reaction_ids":[]})"},
        {"share link with the seven required keys", &roundTrip<MessageShareLink>,
         R"({"reply_type":"privateOnly","access_type":"forward","share_type":"forward",)"
         R"("last_updated_at":2,"created_at":1,"created_by":"u","_id":"s","revoked_at":null,)"
         R"("end_access_at":null,"revoked_by":null,"has_channel_access":true})",
         R"({"_id":"s","created_by":"u","created_at":1,"last_updated_at":2,"share_type":"forward",)"
         R"("access_type":"forward","reply_type":"private_only"})"},
        {"share link with an empty access list", &roundTrip<MessageShareLink>,
         R"({"_id":"s","created_by":"u","created_at":1,"last_updated_at":2,"share_type":"link",)"
         R"("access_type":"everyone","reply_type":"shared","specified_access":[]})",
         R"({"_id":"s","created_by":"u","created_at":1,"last_updated_at":2,"share_type":"link",)"
         R"("access_type":"unknown_default_open_api",)"
         R"("specified_access":[],"reply_type":"shared"})"},
        {"new share link ignores the access flag", &roundTrip<MessageShareLinkWithSharedMessage>,
         R"({"_id":"s","created_by":"u","created_at":1,"last_updated_at":2,"share_type":"link",)"
         R"("access_type":"public","reply_type":"shared","has_channel_access":true,)"
         R"("shared_message":{"is_text_message":true,"duration_ms":0,"creator_id":"u",)"
         R"("created_at":1,"last_updated_at":1}})",
         R"({"_id":"s","created_by":"u","created_at":1,"last_updated_at":2,"share_type":"link",)"
         R"("access_type":"public","reply_type":"shared","shared_message":{"attachments":[],)"
         R"("is_text_message":true,"audio_models":[],"text_models":[],"duration_ms":0,)"
         R"("creator_id":"u","created_at":1,"last_updated_at":1}})"},
        {"forward with required keys only", &roundTrip<MessageForward>,
         R"({"_id":"f","forwarded_by":"u","visibility":"conversation","created_at":1,)"
         R"("last_updated_at":2,"end_access_at":null,"forwarded_message":{"is_text_message":false,)"
         R"("duration_ms":1,"creator_id":"u","created_at":1,"last_updated_at":1,"nameValue":"x"}})",
         R"({"_id":"f","forwarded_by":"u","visibility":"unknown_default_open_api","created_at":1,)"
         R"("last_updated_at":2,"forwarded_message":{"attachments":[],"is_text_message":false,)"
         R"("audio_models":[],"text_models":[],"duration_ms":1,"creator_id":"u","created_at":1,)"
         R"("last_updated_at":1}})"},
        {"preview with required keys only", &roundTrip<OpenGraphMessage>,
         R"({"is_playable":false,"title":"t","url":"u","site_name":"x","type":"podcast"})",
         R"({"url":"u","title":"t","type":"unknown_default_open_api","is_playable":false,)"
         R"("created_at":null})"},
        {"audio rendition without an extension", &roundTrip<AudioModelV2>,
         R"({"_id":"a","url":"u","streaming":true,"language":"en","duration_ms":1,)"
         R"("is_original_audio":true})",
         R"({"_id":"a","url":"u","extension":null,"streaming":true,"language":"en",)"
         R"("duration_ms":1,"waveform_percentages":[],"is_original_audio":true})"},
        {"exclusion, second form, id only", &roundTrip<UsersNotAllowedReceiveNotificationsV2>,
         R"({"phone":null,"user_id":"u"})", R"({"user_id":"u"})"},
    };
    for (const Rewrite& c : cases) {
        EXPECT_EQ(c.roundTrip(c.input), json(c.written).dump()) << c.label;
    }
}

TEST(MessageModels, NestedListsAndMapsAreBuiltThroughTheirBuildersAndCopiedOnlyWhenTouched)
{
    auto read = wire::fromJson<MessageV2>(json(MESSAGE_V2_FULL));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->toBuilder().build()->isSameInstance(*read));

    // Add a reaction through the nested summary builder: only the summary changes.
    MessageV2Builder builder = read->toBuilder();
    builder.reactionSummary().reactionCounts().put(u"heart"_qs, 3);
    builder.reactionSummary().topUserReactions().add(*UserReaction::make(
        [](UserReactionBuilder& b) { b.userId(u"u-10"_qs).reactionId(u"heart"_qs); }));
    builder.channelIds().removeAt(0);
    auto changed = builder.build();
    ASSERT_TRUE(changed);
    const auto counts = changed->reactionSummary().reactionCounts();
    EXPECT_EQ(counts.keys(), QStringList({u"thumbs_up"_qs, u"heart"_qs})); // a put keeps its place
    EXPECT_EQ(counts.value(u"heart"_qs), wire::Number(3));
    EXPECT_EQ(changed->reactionSummary().topUserReactions().size(), 2);
    EXPECT_EQ(changed->channelIds().toVector(), std::vector<QString>{u"c-2"_qs});
    EXPECT_TRUE(changed->attachments() == read->attachments());
    // The record read is untouched.
    EXPECT_EQ(read->reactionSummary().reactionCounts().value(u"heart"_qs), wire::Number(2.0));
    EXPECT_EQ(read->channelIds().size(), 2);
    EXPECT_NE(*changed, *read);

    // Setting the same values again gives a new but equal record with the same hash.
    auto again = read->toBuilder().notes(u""_qs).status(MessageStatus::accountDeleted).build();
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->isSameInstance(*read));
    EXPECT_EQ(*again, *read);
    EXPECT_EQ(again->hash(), read->hash());
}

TEST(MessageModels, CountMapsCompareByEntriesAndNumbersByValue)
{
    auto a = wire::fromJson<ReactionSummary>(
        json(R"({"reaction_counts":{"a":1,"b":2},"top_user_reactions":[]})"));
    auto b = wire::fromJson<ReactionSummary>(json(R"({"reaction_counts":{"b":2.0,"a":1}})"));
    auto c = wire::fromJson<ReactionSummary>(json(R"({"reaction_counts":{"a":1,"b":3}})"));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(a->hash(), b->hash());
    EXPECT_NE(*a, *c);
    // The order and the forms received are still the ones written back.
    EXPECT_EQ(wire::toJson(*b)->dump(),
              R"({"reaction_counts":{"b":2.0,"a":1},"top_user_reactions":[]})");

    // An emoji list given empty is set, unlike an absent one.
    auto withEmpty = wire::fromJson<ReactionSummary>(json(R"({"top_user_emojis":[]})"));
    auto without = wire::fromJson<ReactionSummary>(json("{}"));
    ASSERT_TRUE(withEmpty && without);
    EXPECT_TRUE(withEmpty->topUserEmojis().has_value());
    EXPECT_FALSE(without->topUserEmojis().has_value());
    EXPECT_NE(*withEmpty, *without);
}

TEST(MessageModels, BuildersStartFromTheRecordDefaultsAndClearingOneLeavesItOut)
{
    auto index = MessagesIndexResponse::make([](MessagesIndexResponseBuilder& b) {
        b.channelId(u"c-1"_qs).totalResults(0);
        b.limit(std::nullopt);
    });
    ASSERT_TRUE(index);
    EXPECT_EQ(
        wire::toJson(*index)->dump(),
        R"({"skip":0,"direction":"newer","channel_id":"c-1","total_results":0,"results":[]})");

    auto request = TranscriptSearchRequest::make([](TranscriptSearchRequestBuilder& b) {
        b.query(u"plan"_qs).workspaceId(u"w"_qs);
        b.excludeMessageIds().add(u"m-9"_qs); // touching a list makes it present
    });
    ASSERT_TRUE(request);
    EXPECT_EQ(request->limit(), 30);
    EXPECT_EQ(wire::toJson(*request)->dump(),
              R"({"query":"plan","workspace_id":"w","exclude_message_ids":["m-9"],"limit":30})");

    // A fresh message builder, like the one a read fills, counts no disconnects.
    MessageV2Builder fresh;
    EXPECT_EQ(fresh.socketDisconnectsWhileStreaming(), wire::Number(0));

    // A window bound held in local time cannot be sent.
    auto local = request->toBuilder()
                     .startDate(DateTime::fromMillisecondsSinceEpoch(1'709'000'000'000, false))
                     .build();
    ASSERT_TRUE(local);
    auto written = wire::toJson(*local);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().toString(),
              u"Invalid argument (dateTime): Must be in utc for serialization."_qs);
}
