// The message-extras records that only the registry reaches: playlists and preserving,
// prerecorded and welcome starts, asks, forward requests, names and topics, deletion and
// verification, translation, statistics, the administrators' list, suggestions and export. Per
// record family: realistic values read and written back in schema order, what absent, null and
// unknown members become, and the failures that name the record and field.
#include "api_client/src/model/admin_message_list_response.h"
#include "api_client/src/model/answer_ask_payload.h"
#include "api_client/src/model/answer_model.h"
#include "api_client/src/model/ask_response.h"
#include "api_client/src/model/create_forward_message.h"
#include "api_client/src/model/create_playlist.h"
#include "api_client/src/model/create_prerecorded_message.h"
#include "api_client/src/model/create_stream_message_v6_response.h"
#include "api_client/src/model/create_suggestions_from_messages_payload.h"
#include "api_client/src/model/daily_message_statistics.h"
#include "api_client/src/model/delete_messages_by_id_payload.h"
#include "api_client/src/model/delete_messages_by_id_response.h"
#include "api_client/src/model/exported_message.h"
#include "api_client/src/model/get_forwards_by_forwarded_message.h"
#include "api_client/src/model/get_message_user_counts_response.h"
#include "api_client/src/model/model_cases_fixture.h"
#include "api_client/src/model/notified_message_statistic.h"
#include "api_client/src/model/open_graph_message.h"
#include "api_client/src/model/playlist.h"
#include "api_client/src/model/preserve_messages_payload.h"
#include "api_client/src/model/revoke_access_to_forward.h"
#include "api_client/src/model/set_message_name.h"
#include "api_client/src/model/start_prerecorded_message.h"
#include "api_client/src/model/start_welcome_message.h"
#include "api_client/src/model/stream_key_response.h"
#include "api_client/src/model/translate_messages.h"
#include "api_client/src/model/translate_messages_v6_payload.h"
#include "api_client/src/model/unverified_messages_v6_response.h"
#include "api_client/src/model/update_message_summary.h"
#include "api_client/src/model/update_message_topic.h"
#include "api_client/src/model/user_message_statistic_model.h"
#include "api_client/src/model/user_message_statistics_v6_response.h"
#include "api_client/src/model/v5_forward_payload.h"

using namespace ondrel;
using namespace ondrel::api_client;
using namespace ondrel::api_client::model_cases;
using namespace ondrel::wire::testing;

// Playlist criteria with only the heard filter, as read and as written (every key, null while
// unset).
#define EXTRA_CRITERIA_IN R"({"heardStatus":"unheard"})"
#define EXTRA_CRITERIA_OUT                                                                         \
    R"({"label_guids":null,"user_guids":null,"tagged_user_guids":null,"channel_guids":null,)"      \
    R"("begin_date":null,"end_date":null,"heardStatus":"unheard","limit":null})"
// The smallest user record that reads, and how it is written back.
#define EXTRA_USER_HEAD                                                                            \
    R"({"user_guid":"u-1","uuid":"5f0c2a1e-8d4b-4c1a-9a57-2f1d6c3b7e90",)"                         \
    R"("image_url":"https://img.example.test/u-1.png","created_ts":1709633730000,)"                \
    R"("last_updated_ts":1709633731000,"last_seen_ts":1709640000000,)"                             \
    R"("timezone_offset_minutes":60,"is_verified":"N")"
#define EXTRA_USER_TAIL                                                                            \
    R"("has_fcm_token":false,"tts_mode":"standard","translation_mode":"not_specified",)"           \
    R"("preserve_senders_voice":true)"
#define EXTRA_USER_IN EXTRA_USER_HEAD "," EXTRA_USER_TAIL R"(,"user_type":"user","is_agent":false})"
#define EXTRA_USER_OUT                                                                             \
    EXTRA_USER_HEAD                                                                                \
    R"(,"workspace_guids":[],"identities":[],"settings":{},"entries":[],)"                         \
    R"("environments":[],"languages":[],)" EXTRA_USER_TAIL                                         \
    R"(,"lifecycle_events":[],"user_type":"user","is_agent":false,"owner_id":null})"

// The smallest version-6 message that reads.
#define EXTRA_V6_MESSAGE                                                                           \
    R"({"id":"m-2","type":"voicememo","kind":"audio","created_at":"2024-03-05T10:22:00.000Z",)"    \
    R"("updated_at":"2024-03-05T10:22:00.000Z","workspace_id":"w-1","creator_id":"u-8",)"          \
    R"("status":"active","audio_delivery":"streaming","thread_id":"m-2",)"                         \
    R"("link":"https://app.example.test/m/m-2","tagged_user_ids":[]})"

TEST(MessageExtrasRegistryModels, PlaylistsAndPreserveBodies)
{
    const ReadWriteCase trips[] = {
        {"a playlist with its image", &roundTrip<Playlist>,
         R"({"_id":"p-1","name":"Unheard from Ana","user_guid":"u-1",)"
         R"("search_parameters":{"label_guids":["l-1"],"user_guids":["u-2"],)"
         R"("tagged_user_guids":null,"channel_guids":["c-1","c-2"],)"
         R"("begin_date":"2024-03-01T00:00:00.000Z","end_date":null,"heardStatus":"unheard",)"
         R"("limit":25},"image_url":"https://img.example.test/p-1.png"})"},
        {"a playlist without an image writes a null image last", &roundTrip<Playlist>,
         "{\"image_url\":null,\"_id\":\"p-1\",\"name\":\"N\",\"user_guid\":\"u-1\","
         "\"search_parameters\":" EXTRA_CRITERIA_IN "}",
         "{\"_id\":\"p-1\",\"name\":\"N\",\"user_guid\":\"u-1\","
         "\"search_parameters\":" EXTRA_CRITERIA_OUT ",\"image_url\":null}"},
        {"a create body puts the criteria first", &roundTrip<CreatePlaylist>,
         "{\"name\":\"N\",\"automatic_label_id\":true,\"search_parameters\":" EXTRA_CRITERIA_IN "}",
         "{\"search_parameters\":" EXTRA_CRITERIA_OUT
         ",\"name\":\"N\",\"automatic_label_id\":true}"},
        {"a create body without the flag", &roundTrip<CreatePlaylist>,
         "{\"name\":\"N\",\"automatic_label_id\":null,\"search_parameters\":" EXTRA_CRITERIA_IN "}",
         "{\"search_parameters\":" EXTRA_CRITERIA_OUT ",\"name\":\"N\"}"},
        {"a preserve body", &roundTrip<PreserveMessagesPayload>,
         R"({"channel_id":"c-1","is_preserved":true,"message_ids":["m-1","m-2"]})"},
        {"a preserve body without ids", &roundTrip<PreserveMessagesPayload>,
         R"({"channel_id":"c-1","is_preserved":false})",
         R"({"channel_id":"c-1","is_preserved":false,"message_ids":[]})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"a text where the flag belongs", &readError<CreatePlaylist>,
         "{\"automatic_label_id\":\"l-1\",\"name\":\"N\",\"search_parameters\":" EXTRA_CRITERIA_IN
         "}",
         readLayers({"CreatePlaylist", "bool"}, u"expected a boolean but got a string"_qs)},
        {"a playlist without criteria", &readError<Playlist>,
         R"({"_id":"p-1","name":"N","user_guid":"u-1"})",
         readLayers({"Playlist"}, nestedThrew("Playlist", "searchParameters",
                                              nullFieldError("SearchParameters", "heardStatus")))},
        {"a playlist without its user", &readError<Playlist>,
         "{\"_id\":\"p-1\",\"name\":\"N\",\"search_parameters\":" EXTRA_CRITERIA_IN "}",
         missingIn("Playlist", "userGuid")},
        {"a preserve body without the flag", &readError<PreserveMessagesPayload>,
         R"({"channel_id":"c-1","message_ids":[]})",
         missingIn("PreserveMessagesPayload", "isPreserved")},
    };
    expectRefusals(refusals);
}

TEST(MessageExtrasRegistryModels, PrerecordedAndWelcomeStarts)
{
    const ReadWriteCase trips[] = {
        {"a prerecorded start, every member", &roundTrip<StartPrerecordedMessage>,
         R"({"transcript":"Welcome aboard","is_text_message":false,"unique_client_id":"local-3",)"
         R"("release_date":"2024-03-05T10:15:30.000Z","utm_data":{"utm_source":"mail"},)"
         R"("is_streaming":true,"announce_user":true,"voice":"alloy","kind":"audio",)"
         R"("name":"Greeting","folder_id":"fo-1","workspace_id":"w-1"})"},
        {"a prerecorded start, required keys only and no workspace",
         &roundTrip<StartPrerecordedMessage>,
         R"({"name":"Greeting","is_streaming":false,"unique_client_id":"l","release_date":null,)"
         R"("is_text_message":true,"nameValue":"ignored"})",
         R"({"is_text_message":true,"unique_client_id":"l","is_streaming":false,"name":"Greeting"})"},
        {"a welcome start, required keys only", &roundTrip<StartWelcomeMessage>,
         R"({"is_voicemail":false,"workspace_id":"w-1","is_streaming":false,)"
         R"("unique_client_id":"l","is_text_message":true,"name":"ignored","folder_id":"fo"})",
         R"({"is_text_message":true,"unique_client_id":"l","is_streaming":false,)"
         R"("workspace_id":"w-1","is_voicemail":false})"},
        {"an unknown kind reads as the fallback", &roundTrip<StartWelcomeMessage>,
         R"({"is_text_message":true,"unique_client_id":"l","is_streaming":false,"kind":"hologram",)"
         R"("workspace_id":"w-1","is_voicemail":true})",
         R"({"is_text_message":true,"unique_client_id":"l","is_streaming":false,)"
         R"("kind":"unknown_default_open_api","workspace_id":"w-1","is_voicemail":true})"},
        {"a create body without attachments", &roundTrip<CreatePrerecordedMessage>,
         R"({"message_id":"m-1","name":"Greeting"})",
         R"({"message_id":"m-1","name":"Greeting","attachments":[]})"},
        {"a create body with an attachment", &roundTrip<CreatePrerecordedMessage>,
         R"({"message_id":"m-1","attachments":[{"type":"link","link":"https://x.test"}]})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"a welcome start without its workspace", &readError<StartWelcomeMessage>,
         R"({"is_text_message":true,"unique_client_id":"l","is_streaming":false,)"
         R"("is_voicemail":false})",
         missingIn("StartWelcomeMessage", "workspaceId")},
        {"a null client id", &readError<StartPrerecordedMessage>,
         R"({"is_text_message":true,"unique_client_id":null,"is_streaming":false,"name":"N"})",
         missingIn("StartPrerecordedMessage", "uniqueClientId")},
        {"a prerecorded start without its name", &readError<StartPrerecordedMessage>,
         R"({"is_text_message":true,"unique_client_id":"l","is_streaming":false})",
         missingIn("StartPrerecordedMessage", "nameValue")},
        {"a create body without its message", &readError<CreatePrerecordedMessage>,
         R"({"attachments":[]})", missingIn("CreatePrerecordedMessage", "messageId")},
    };
    expectRefusals(refusals);
}

TEST(MessageExtrasRegistryModels, AsksTheirEnumerationsAndAnswers)
{
    const ReadWriteCase trips[] = {
        {"an answered ask, nulls inside the payload and answer kept", &roundTrip<AskResponse>,
         R"({"id":"a-1","conversation_id":"c-1","message_id":"m-1","creator_id":"ag-1",)"
         R"("creator_kind":"agent","type":"single_choice","payload":{"question":"Ship it?",)"
         R"("options":[{"id":"o-1","label":"Yes"},{"id":"o-2","label":"No"}],"hint":null},)"
         R"("audience":{"kind":"channel"},"responders":{"users":["u-1","u-2"]},)"
         R"("response_mode":"per_user","status":"answered",)"
         R"("expires_at":"2024-03-06T10:00:00.000Z","answered_by":"u-1",)"
         R"("answer":{"user_id":"u-1","action_id":null,"values":{"option_ids":["o-1"]}},)"
         R"("resolved_at":"2024-03-05T11:00:00.000Z","created_at":"2024-03-05T10:00:00.000Z"})"},
        {"an ask without payload or answer; names and misspellings", &roundTrip<AskResponse>,
         R"({"id":"a-2","conversation_id":"c-1","message_id":"m-2","creator_id":"u-3",)"
         R"("creator_kind":"user","type":7,"audience":[],"responders":"everyone",)"
         R"("response_mode":"perUser","status":"cancelled","expires_at":null,)"
         R"("created_at":"2024-03-05T10:00:00.000Z"})",
         R"({"id":"a-2","conversation_id":"c-1","message_id":"m-2","creator_id":"u-3",)"
         R"("creator_kind":"user","type":"unknown_default_open_api","payload":{},"audience":[],)"
         R"("responders":"everyone","response_mode":"per_user",)"
         R"("status":"unknown_default_open_api","created_at":"2024-03-05T10:00:00.000Z"})"},
        {"an answer body with nothing set", &roundTrip<AnswerAskPayload>, "{}"},
        {"an answer body", &roundTrip<AnswerAskPayload>,
         R"({"action_id":"approve","values":{"option_ids":["o-1"],"note":null}})"},
        {"an answer text without lists", &roundTrip<AnswerModel>,
         R"({"workspace_id":"w-1","text":"Tuesday"})",
         R"({"text":"Tuesday","message_ids":[],"channel_ids":[],"workspace_id":"w-1"})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"a null audience", &readError<AskResponse>,
         R"({"id":"a","conversation_id":"c","message_id":"m","creator_id":"u",)"
         R"("creator_kind":"user","type":"form","audience":null,"responders":{},)"
         R"("response_mode":"single","status":"pending","created_at":"2024-03-05T10:00:00.000Z"})",
         missingIn("AskResponse", "audience")},
        {"an ask without its creation time", &readError<AskResponse>,
         R"({"id":"a","conversation_id":"c","message_id":"m","creator_id":"u",)"
         R"("creator_kind":"user","type":"form","audience":{},"responders":{},)"
         R"("response_mode":"single","status":"pending"})",
         missingIn("AskResponse", "createdAt")},
        {"an answer text without its workspace", &readError<AnswerModel>, R"({"text":"t"})",
         missingIn("AnswerModel", "workspaceId")},
    };
    expectRefusals(refusals);

    const EnumValueRead reads[] = {
        {&enumValueRead<AskType>, R"("connect_account")", "connectAccount"},
        {&enumValueRead<AskType>, R"("singleChoice")", "singleChoice"},
        {&enumValueRead<AskType>, "2", "unknownDefaultOpenApi"},
        {&enumValueRead<AskStatus>, R"("canceled")", "canceled"},
        {&enumValueRead<AskStatus>, R"("cancelled")", "unknownDefaultOpenApi"},
        {&enumValueRead<AskResponseMode>, R"("per_user")", "perUser"},
        {&enumValueRead<AskResponseMode>, R"("all")", "unknownDefaultOpenApi"},
        {&enumValueRead<AskCreatorKind>, R"("agent")", "agent"},
        {&enumValueRead<AskCreatorKind>, R"("Agent")", "unknownDefaultOpenApi"},
    };
    expectEnumValueReads(reads);
}

TEST(MessageExtrasRegistryModels, ForwardRequestsAndPagesOfForwards)
{
    const ReadWriteCase trips[] = {
        {"a forward request, every member", &roundTrip<CreateForwardMessage>,
         R"({"forwarded_message_id":"m-1","message_id":"m-2","visibility":"public",)"
         R"("end_access_at":"2024-04-01T00:00:00.000Z"})"},
        {"a forward request, required keys only", &roundTrip<CreateForwardMessage>,
         R"({"visibility":"channel","forwarded_message_id":"m-1","end_access_at":null})",
         R"({"forwarded_message_id":"m-1","visibility":"channel"})"},
        {"an unknown visibility", &roundTrip<CreateForwardMessage>,
         R"({"forwarded_message_id":"m-1","visibility":"team"})",
         R"({"forwarded_message_id":"m-1","visibility":"unknown_default_open_api"})"},
        {"the forward part of a creation body", &roundTrip<V5ForwardPayload>,
         R"({"forwarded_message_id":"m-1"})"},
        {"a revocation naming nothing", &roundTrip<RevokeAccessToForward>, "{}"},
        {"a revocation", &roundTrip<RevokeAccessToForward>,
         R"({"forward_id":"f-1","forwarded_message_id":"m-1"})"},
        {"a filter read from nothing holds the defaults",
         &roundTrip<GetForwardsByForwardedMessageFilter>, "{}",
         R"({"skip":0,"limit":50,"direction":"newer"})"},
        {"a filter with nulls and an unknown direction",
         &roundTrip<GetForwardsByForwardedMessageFilter>,
         R"({"limit":null,"skip":20,"direction":"sideways"})",
         R"({"skip":20,"limit":50,"direction":"unknown_default_open_api"})"},
        {"a page without filters or results", &roundTrip<GetForwardsByForwardedMessage>,
         R"({"total_results":0})",
         R"({"filters":{"skip":0,"limit":50,"direction":"newer"},"total_results":0,"results":[]})"},
        {"a page of one forward", &roundTrip<GetForwardsByForwardedMessage>,
         R"({"filters":{"skip":0,"limit":10,"direction":"older"},"total_results":11,)"
         R"("results":[{"_id":"f-1","forwarded_by":"u-1","visibility":"channel",)"
         R"("channel_id":"c-1","created_at":1709633730000,"last_updated_at":1709633730000.5}]})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"a page without its total", &readError<GetForwardsByForwardedMessage>, R"({"results":[]})",
         missingIn("GetForwardsByForwardedMessage", "totalResults")},
        {"a forward request without visibility", &readError<CreateForwardMessage>,
         R"({"forwarded_message_id":"m-1"})", missingIn("CreateForwardMessage", "visibility")},
    };
    expectRefusals(refusals);

    // A cleared member of the filter is left out; the others keep their defaults.
    auto filter = GetForwardsByForwardedMessageFilter::make(
        [](GetForwardsByForwardedMessageFilterBuilder& b) { b.limit(std::nullopt); });
    ASSERT_TRUE(filter.has_value());
    EXPECT_EQ(wire::toJson(*filter)->dump(), R"({"skip":0,"direction":"newer"})");
    // Turned back into a builder, its own values win over the defaults.
    auto moved = filter->toBuilder().skip(wire::Number(qint64(100))).build();
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(wire::toJson(*moved)->dump(), R"({"skip":100,"direction":"newer"})");
}

TEST(MessageExtrasRegistryModels, NamesSummariesAndTopics)
{
    const ReadWriteCase trips[] = {
        {"a name", &roundTrip<SetMessageName>, R"({"message_id":"m-1","name":"Standup"})"},
        {"no name", &roundTrip<SetMessageName>,
         R"({"message_id":"m-1","name":null,"nameValue":"ignored"})", R"({"message_id":"m-1"})"},
        {"a summary", &roundTrip<UpdateMessageSummary>,
         R"({"message_guid":"m-1","workspace_guid":"w-1","text":"Ship on Friday"})"},
        {"a topic in key order", &roundTrip<UpdateMessageTopic>,
         R"({"text":"Release","message_id":"m-1"})", R"({"message_id":"m-1","text":"Release"})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"a summary without its workspace", &readError<UpdateMessageSummary>,
         R"({"message_guid":"m-1","text":"t"})",
         missingIn("UpdateMessageSummary", "workspaceGuid")},
        {"a topic without text", &readError<UpdateMessageTopic>, R"({"message_id":"m-1"})",
         missingIn("UpdateMessageTopic", "text")},
        {"a name without its message", &readError<SetMessageName>, R"({"name":"n"})",
         missingIn("SetMessageName", "messageId")},
    };
    expectRefusals(refusals);
}

TEST(MessageExtrasRegistryModels, DeletionVerificationAndUserCounts)
{
    const ReadWriteCase trips[] = {
        {"a deletion body without ids", &roundTrip<DeleteMessagesByIdPayload>, "{}",
         R"({"message_ids":[]})"},
        {"a deletion answer with nothing", &roundTrip<DeleteMessagesByIdResponse>, "{}"},
        {"a deletion answer with an empty success list", &roundTrip<DeleteMessagesByIdResponse>,
         R"({"success":[]})"},
        {"a deletion answer with both lists", &roundTrip<DeleteMessagesByIdResponse>,
         R"({"success":["m-1"],"failed":[{"message_id":"m-2","reason":"not the creator"}]})"},
        {"an unverified answer writes its lists", &roundTrip<UnverifiedMessagesV6Response>,
         "{\"success\":true,\"user\":" EXTRA_USER_IN "}",
         "{\"success\":true,\"user\":" EXTRA_USER_OUT
         ",\"identities\":[],\"potential_identities\":[],\"potential_messages\":[]}"},
        {"an integer total", &roundTrip<GetMessageUserCountsResponse>,
         R"({"total_messages":12,"filters":{},"results":[{"user_id":"u-1","total_messages":12}]})"},
        {"a real total and no filters", &roundTrip<GetMessageUserCountsResponse>,
         R"({"total_messages":12.5})", R"({"total_messages":12.5,"filters":{},"results":[]})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"a refusal without its reason", &readError<DeleteMessagesByIdResponse>,
         R"({"failed":[{"message_id":"m-2"}]})",
         readLayers({"DeleteMessagesByIdResponse", "List<Failed>", "Failed"},
                    nullFieldError("Failed", "reason"))},
        {"an unverified answer without success", &readError<UnverifiedMessagesV6Response>,
         "{\"user\":" EXTRA_USER_IN "}", missingIn("UnverifiedMessagesV6Response", "success")},
        {"an unverified answer without success or user reports the user",
         &readError<UnverifiedMessagesV6Response>, R"({"identities":[]})",
         readLayers({"UnverifiedMessagesV6Response"},
                    nestedThrew("UnverifiedMessagesV6Response", "user",
                                nullFieldError("UserDto", "userGuid")))},
        {"counts without a total", &readError<GetMessageUserCountsResponse>, R"({"results":[]})",
         missingIn("GetMessageUserCountsResponse", "totalMessages")},
    };
    expectRefusals(refusals);

    // An absent list equals only an absent list.
    auto read = [](const char* text) {
        return *wire::fromJson<DeleteMessagesByIdResponse>(json(text));
    };
    EXPECT_EQ(read("{}"), read(R"({"success":null})"));
    EXPECT_NE(read("{}"), read(R"({"success":[]})"));
    EXPECT_NE(read(R"({"failed":[]})"), read(R"({"success":[]})"));
}

TEST(MessageExtrasRegistryModels, TranslationRequests)
{
    const ReadWriteCase trips[] = {
        {"no ids", &roundTrip<TranslateMessages>, R"({"language":"es"})",
         R"({"message_ids":[],"language":"es"})"},
        {"the version-6 list key is not read by the older body", &roundTrip<TranslateMessages>,
         R"({"ids":["m-1"],"language":"es"})", R"({"message_ids":[],"language":"es"})"},
        {"version-6 ids", &roundTrip<TranslateMessagesV6Payload>,
         R"({"ids":["m-1","m-2"],"language":"de"})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"a null language", &readError<TranslateMessages>,
         R"({"message_ids":["m-1"],"language":null})", missingIn("TranslateMessages", "language")},
        {"no language", &readError<TranslateMessagesV6Payload>, R"({"ids":[]})",
         missingIn("TranslateMessagesV6Payload", "language")},
    };
    expectRefusals(refusals);
}

TEST(MessageExtrasRegistryModels, MessageStatistics)
{
    const ReadWriteCase trips[] = {
        {"a day of figures", &roundTrip<DailyMessageStatistics>,
         R"({"id":"d-1","date":"2024-03-05T00:00:00.000Z","messages":{"sent":12,"heard":7.5}})"},
        {"a day without figures", &roundTrip<DailyMessageStatistics>,
         R"({"id":"d-1","date":"2024-03-05T00:00:00.000Z"})",
         R"({"id":"d-1","date":"2024-03-05T00:00:00.000Z","messages":{}})"},
        {"notified figures keep their irregular order", &roundTrip<NotifiedMessageStatistic>,
         R"({"channel_id":"c-1","max_channel_sequence":90,"total":40,"total_notified":3,)"
         R"("last_message_created_at":"2024-03-05T10:00:00.000Z","last_channel_sequence":88,)"
         R"("last_message_id":"m-88","first_message_created_at":"2024-03-01T10:00:00.000Z",)"
         R"("first_message_id":"m-50","first_channel_sequence":50})",
         R"({"first_channel_sequence":50,"first_message_id":"m-50",)"
         R"("first_message_created_at":"2024-03-01T10:00:00.000Z","last_message_id":"m-88",)"
         R"("last_channel_sequence":88,"last_message_created_at":"2024-03-05T10:00:00.000Z",)"
         R"("total_notified":3,"total":40,"max_channel_sequence":90,"channel_id":"c-1"})"},
        {"weekly counts keep integers and reals", &roundTrip<UserMessageStatisticModel>,
         R"({"_id":"u-1","dmMessagesPerWeek":[3,2.5],"nonDmMessagesPerWeek":[]})"},
        {"an answer without data", &roundTrip<UserMessageStatisticsV6Response>, "{}",
         R"({"data":[]})"},
        {"an answer with one user", &roundTrip<UserMessageStatisticsV6Response>,
         R"({"data":[{"user_id":"u-1","dm_messages_per_week":[1],"non_dm_messages_per_week":[4]}]})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"the snake-case form read as the camel-case one", &readError<UserMessageStatisticModel>,
         R"({"user_id":"u-1","dm_messages_per_week":[1],"non_dm_messages_per_week":[4]})",
         missingIn("UserMessageStatisticModel", "id")},
        {"notified figures with a null count", &readError<NotifiedMessageStatistic>,
         R"({"first_channel_sequence":50,"first_message_id":"m-50",)"
         R"("first_message_created_at":"2024-03-01T10:00:00.000Z","last_message_id":"m-88",)"
         R"("last_channel_sequence":88,"last_message_created_at":"2024-03-05T10:00:00.000Z",)"
         R"("total_notified":null,"total":40,"max_channel_sequence":90,"channel_id":"c-1"})",
         missingIn("NotifiedMessageStatistic", "totalNotified")},
        {"a day without its date", &readError<DailyMessageStatistics>, R"({"id":"d-1"})",
         missingIn("DailyMessageStatistics", "date")},
    };
    expectRefusals(refusals);
}

TEST(MessageExtrasRegistryModels, AdminMessageList)
{
    const ReadWriteCase trips[] = {
        {"a page with one full item", &roundTrip<AdminMessageListResponse>,
         R"({"results":[{"_id":"m-1","workspace_ids":["w-1"],"channel_ids":["c-1"],)"
         R"("creator_id":"u-1","parent_message_id":"m-0","channel_sequence":41,)"
         R"("users_caught_up":"u-2,u-3","status":"active","is_deleted_by_data_retention":false,)"
         R"("is_text_to_speech":true,"audio_delivery":"streaming","duration_ms":1520.5,)"
         R"("transcription":"Hello","created_at":"2024-03-05T10:00:00.000Z","type":"voicememo"}],)"
         R"("pagination":{"limit":1,"next_cursor":"cur-2","has_more":true}})"},
        {"an item with only its required keys, nulls as absent",
         &roundTrip<AdminMessageListResponse>,
         R"({"pagination":{"has_more":false,"limit":50},"results":[{"status":"deleted",)"
         R"("created_at":"2024-03-05T10:00:00.000Z","parent_message_id":null,"duration_ms":null,)"
         R"("creator_id":"u-1","_id":"m-1"}]})",
         R"({"results":[{"_id":"m-1","workspace_ids":[],"channel_ids":[],"creator_id":"u-1",)"
         R"("status":"deleted","created_at":"2024-03-05T10:00:00.000Z"}],)"
         R"("pagination":{"limit":50,"next_cursor":null,"has_more":false}})"},
        {"a page without results", &roundTrip<AdminMessageListResponse>,
         R"({"pagination":{"limit":50,"next_cursor":null,"has_more":false}})",
         R"({"results":[],"pagination":{"limit":50,"next_cursor":null,"has_more":false}})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"a page without pagination", &readError<AdminMessageListResponse>, R"({"results":[]})",
         readLayers({"AdminMessageListResponse"},
                    nestedThrew("AdminMessageListResponse", "pagination",
                                nullFieldError("AdminMessageListPagination", "limit")))},
        {"an item with a null creator", &readError<AdminMessageListItem>,
         R"({"_id":"m-1","creator_id":null,"status":"active",)"
         R"("created_at":"2024-03-05T10:00:00.000Z"})",
         missingIn("AdminMessageListItem", "creatorId")},
        {"a pagination without its flag", &readError<AdminMessageListPagination>, R"({"limit":50})",
         missingIn("AdminMessageListPagination", "hasMore")},
    };
    expectRefusals(refusals);
}

TEST(MessageExtrasRegistryModels, SuggestionsAndExport)
{
    const ReadWriteCase trips[] = {
        {"no ids", &roundTrip<CreateSuggestionsFromMessagesPayload>, "{}", R"({"message_ids":[]})"},
        {"ids keep order and duplicates", &roundTrip<CreateSuggestionsFromMessagesPayload>,
         R"({"message_ids":["m-2","m-1","m-2"]})"},
        {"an exported message", &roundTrip<ExportedMessage>,
         R"({"id":"m-1","creator_id":"u-1","creator_first_name":"Ana","creator_last_name":"Ruiz",)"
         R"("created_at":"2024-03-05T10:00:00.000Z","transcription":"Hello","summary":"Greeting",)"
         R"("parent_id":"m-0"})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"an export with a null parent", &readError<ExportedMessage>,
         R"({"id":"m-1","creator_id":"u-1","creator_first_name":"Ana","creator_last_name":"Ruiz",)"
         R"("created_at":"2024-03-05T10:00:00.000Z","transcription":"Hello","summary":"S",)"
         R"("parent_id":null})",
         missingIn("ExportedMessage", "parentId")},
        {"an export without its summary", &readError<ExportedMessage>,
         R"({"id":"m-1","creator_id":"u-1","creator_first_name":"Ana","creator_last_name":"Ruiz",)"
         R"("created_at":"2024-03-05T10:00:00.000Z","transcription":"Hello","parent_id":"m-0"})",
         missingIn("ExportedMessage", "summary")},
    };
    expectRefusals(refusals);
}

TEST(MessageExtrasRegistryModels, OpenGraphPreviewKeepsItsExactKeysAndNumbers)
{
    const ReadWriteCase trips[] = {
        {"only the site key of its own spelling", &roundTrip<OpenGraphMessage>,
         R"({"url":"https://app.example.test/m/m-1","title":"Ana","site_name":"x","siteName":"y",)"
         R"("sitename":"Ondrel","image_width":1200,"image_height":630.5,"is_playable":true,)"
         R"("channel_total_users":7.9,"created_at":null})",
         R"({"url":"https://app.example.test/m/m-1","title":"Ana","sitename":"Ondrel",)"
         R"("image_width":1200,"image_height":630.5,"is_playable":true,)"
         R"("channel_total_users":7.9,"created_at":null})"},
    };
    expectRoundTrips(trips);
}

// Every record and enumeration of the message extras is reachable by its name.
TEST(MessageExtrasRegistryModels, EveryMessageExtrasNameResolvesInTheRegistry)
{
    const wire::Serializers& registry = wire::Serializers::instance();
    for (const char* name : {"AddMessageToFolderPayload",
                             "AdminMessageListItem",
                             "AdminMessageListPagination",
                             "AdminMessageListResponse",
                             "AnswerAskPayload",
                             "AnswerModel",
                             "AskResponse",
                             "CompleteMessage",
                             "CompleteMessageV6Payload",
                             "CreateConversationStreamV5Payload",
                             "CreateDirectMessage",
                             "CreateForwardMessage",
                             "CreateMessageShareLink",
                             "CreatePlaylist",
                             "CreatePrerecordedMessage",
                             "CreateStreamMessageV6Response",
                             "CreateSuggestionsFromMessagesPayload",
                             "CreateVoicememoAttachmentV5Payload",
                             "CreateVoicememoAudioV5Payload",
                             "CreateVoicememoStreamV5Payload",
                             "CreateVoicememoTextV5Payload",
                             "DailyMessageStatistics",
                             "DeleteMessagesByIdPayload",
                             "DeleteMessagesByIdResponse",
                             "ExportedMessage",
                             "FolderWithMessagesV6",
                             "Forward",
                             "ForwardedMessage",
                             "GetForwardsByForwardedMessage",
                             "GetForwardsByForwardedMessageFilter",
                             "GetListOfMessagesById",
                             "GetListOfSharelinksByMessageIds",
                             "GetMessageIdsResponse",
                             "GetMessageResponseV6",
                             "GetMessageShareLinksBySharedMessageFilter",
                             "GetMessageShareLinksBySharedMessageResponse",
                             "GetMessageUserCountsResponse",
                             "GetMessagesByIdPayload",
                             "GetMessagesByIdsV5Payload",
                             "NotifiedMessageStatistic",
                             "OpenGraphMessage",
                             "OriginalMessageInfo",
                             "Playlist",
                             "PreserveMessagesPayload",
                             "PreserveMessagesResponse",
                             "RevokeAccessToForward",
                             "SaveMessageToVoiceMemoPayload",
                             "SetMessageName",
                             "SharedMessage",
                             "SharelinksByMessageIdResponse",
                             "StartChannelMessage",
                             "StartMessage",
                             "StartMessageWithForward",
                             "StartPrerecordedMessage",
                             "StartWelcomeMessage",
                             "StreamCallResponse",
                             "StreamChunkAck",
                             "StreamChunkUpload",
                             "StreamChunksUploadRequest",
                             "StreamChunksUploadResponse",
                             "StreamKeyResponse",
                             "TranslateMessages",
                             "TranslateMessagesV6Payload",
                             "UnverifiedMessagesV6Response",
                             "UpdateMessageSummary",
                             "UpdateMessageTopic",
                             "UserMessageStatisticModel",
                             "UserMessageStatisticV6",
                             "UserMessageStatisticsV6Response",
                             "V5ForwardPayload"}) {
        EXPECT_NE(registry.recordNamed(QString::fromLatin1(name)), nullptr) << name;
    }
    for (const char* name :
         {"AskCreatorKind", "AskResponseMode", "AskStatus", "AskType",
          "CreateForwardMessageVisibilityEnum", "CreateMessageShareLinkAccessTypeEnum",
          "CreateMessageShareLinkReplyTypeEnum", "CreateMessageShareLinkShareTypeEnum",
          "ForwardVisibilityEnum", "GetForwardsByForwardedMessageFilterDirectionEnum",
          "GetMessageShareLinksBySharedMessageFilterDirectionEnum", "HeardStatus"}) {
        EXPECT_NE(registry.enumNamed(QString::fromLatin1(name)), nullptr) << name;
    }
}

// Stream keys authorise chunk uploads: the text form never shows one, while the JSON still
// carries it to the service.
TEST(MessageExtrasRegistryModels, TheTextFormOfStreamAnswersHidesTheStreamKey)
{
    auto key = wire::fromJson<StreamKeyResponse>(
        json(R"({"stream_key":"sk-do-not-print","message_id":"m-1",)"
             R"("message_status":"inprogress","unique_client_id":"local-1"})"));
    auto created = wire::fromJson<CreateStreamMessageV6Response>(
        json("{\"message\":" EXTRA_V6_MESSAGE ",\"stream_key\":\"sk-do-not-print\"}"));
    ASSERT_TRUE(key && created);
    for (const QString& text : {key->toString(), created->toString()}) {
        EXPECT_FALSE(text.contains(u"sk-do-not-print"_qs)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"streamKey=<hidden>"_qs)) << text.toStdString();
    }
    EXPECT_TRUE(created->toString().contains(u"m-2"_qs));
    EXPECT_NE(wire::toJson(*created)->dump().find("sk-do-not-print"), std::string::npos);

    // Every record that carries a stream key marks it.
    for (const char* name : {"MessageV2", "StreamKeyResponse", "CreateStreamMessageV6Response"}) {
        const wire::RecordSchema* schema =
            wire::Serializers::instance().recordNamed(QString::fromLatin1(name));
        ASSERT_NE(schema, nullptr) << name;
        const int index = schema->indexOfKey("stream_key", 0);
        ASSERT_GE(index, 0) << name;
        EXPECT_TRUE(schema->field(index).secret) << name;
    }
}

#undef EXTRA_CRITERIA_IN
#undef EXTRA_CRITERIA_OUT
#undef EXTRA_USER_HEAD
#undef EXTRA_USER_TAIL
#undef EXTRA_USER_IN
#undef EXTRA_USER_OUT
#undef EXTRA_V6_MESSAGE
