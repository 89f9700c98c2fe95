// The meeting, sync and sign-in records: live scan settings, audio renditions, the updates feed,
// the start-up and home bundles with the contacts and notifications they carry, the generic
// answers, the search filter and the identity records. Per family: realistic values read and
// written back in schema order, what absent, null and unknown members become, and the failures
// that name the record and field.
#include "api_client/src/model/audio_model_v2.h"
#include "api_client/src/model/caught_up_status.h"
#include "api_client/src/model/contact.h"
#include "api_client/src/model/data_changed_info.h"
#include "api_client/src/model/error_response.h"
#include "api_client/src/model/failed.h"
#include "api_client/src/model/get_last_seen_by_id.h"
#include "api_client/src/model/grant_type.h"
#include "api_client/src/model/home_response.h"
#include "api_client/src/model/id_response.h"
#include "api_client/src/model/idp_discovery_request.h"
#include "api_client/src/model/idp_discovery_response.h"
#include "api_client/src/model/lifecycle_event.h"
#include "api_client/src/model/list_memberships_response.h"
#include "api_client/src/model/live_platform.h"
#include "api_client/src/model/live_scan_response.h"
#include "api_client/src/model/membership_type_filter.h"
#include "api_client/src/model/meta.h"
#include "api_client/src/model/model_cases_fixture.h"
#include "api_client/src/model/notification.h"
#include "api_client/src/model/quality.h"
#include "api_client/src/model/search_parameters.h"
#include "api_client/src/model/search_results_v6.h"
#include "api_client/src/model/session_merge.h"
#include "api_client/src/model/startup_response.h"
#include "api_client/src/model/success.h"
#include "api_client/src/model/unique_value_type.h"
#include "api_client/src/model/update_live_scan_payload.h"
#include "api_client/src/model/updates_response.h"
#include "api_client/src/model/updates_response_v4.h"
#include "api_client/src/model/who_am_i_response.h"

#include <string>

using namespace ondrel;
using namespace ondrel::api_client;
using namespace ondrel::api_client::model_cases;
using namespace ondrel::wire::testing;

#define SYNC_V6_MESSAGE                                                                            \
    R"({"id":"m-2","type":"channel","kind":"audio","created_at":"2024-03-05T10:22:00.000Z",)"      \
    R"("updated_at":"2024-03-05T10:22:00.000Z","workspace_id":"w-1","creator_id":"u-8",)"          \
    R"("status":"active","audio_delivery":"recording","thread_id":"m-2",)"                         \
    R"("link":"https://app.example.test/m/m-2","tagged_user_ids":[]})"
#define SYNC_CONTACT_REQUIRED                                                                      \
    R"({"user_guid":"u-2","first_name":"Ben","last_name":"Ode","voice_gender":"M",)"               \
    R"("created_at":"2024-03-01T09:00:00.000Z","is_allowed_to_receive_notification":true,)"        \
    R"("user_type":"user","is_agent":false})"
#define SYNC_CONTACT_WRITTEN                                                                       \
    R"({"user_guid":"u-2","image_url":null,"first_name":"Ben","last_name":"Ode","languages":[],)"  \
    R"("voice_gender":"M","created_by":null,"created_at":"2024-03-01T09:00:00.000Z",)"             \
    R"("last_updated_at":null,"workspace_guids":[],"workspace_roles":[],)"                         \
    R"("is_allowed_to_receive_notification":true,"user_type":"user","is_agent":false,)"            \
    R"("owner_id":null})"
#define SYNC_NOTIFICATION                                                                          \
    R"({"_id":"n-1","user_id":"u-1","type":"tag","workspace_id":"w-1","channel_id":"c-1",)"        \
    R"("parent_message_id":"m-0","message_id":"m-1","message":"Ben tagged you",)"                  \
    R"("created_on":"2024-03-05T10:00:00.000Z","created_at":"2024-03-05T10:00:01.000Z",)"          \
    R"("from_user_id":"u-2","pushInfo":{"title":"Ben","subtitle":"Design","body":"tagged you",)"   \
    R"("data":{"message_id":"m-1","path":[1,{"a":true}]},"badgeCounter":3,"category":"TAG"}})"
#define SYNC_SETTINGS                                                                              \
    R"({"sharefeedback_workspace":"w-9","member_count":4,"admin_count":1,"owner_count":1})"

TEST(SyncModels, LiveScanSettingsWriteTheirListByPresence)
{
    const ReadWriteCase trips[] = {
        {"watched conversations", &roundTrip<LiveScanResponse>,
         R"({"mode":"selected","include_direct_messages":true,"conversation_ids":["c-1","c-2"]})"},
        {"every conversation, no list", &roundTrip<LiveScanResponse>,
         R"({"include_direct_messages":false,"mode":"all"})",
         R"({"mode":"all","include_direct_messages":false,"conversation_ids":[]})"},
        {"an upper-case mode", &roundTrip<LiveScanResponse>,
         R"({"mode":"ALL","include_direct_messages":false,"conversation_ids":[]})",
         R"({"mode":"unknown_default_open_api","include_direct_messages":false,)"
         R"("conversation_ids":[]})"},
        {"a change of mode only", &roundTrip<UpdateLiveScanPayload>, R"({"mode":"selected"})"},
        {"no change", &roundTrip<UpdateLiveScanPayload>, R"({"conversation_ids":null})", "{}"},
        {"an emptied list", &roundTrip<UpdateLiveScanPayload>, R"({"conversation_ids":[]})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"without a mode", &readError<LiveScanResponse>, R"({"include_direct_messages":true})",
         missingIn("LiveScanResponse", "mode")},
        {"without the direct-message choice", &readError<LiveScanResponse>, R"({"mode":"all"})",
         missingIn("LiveScanResponse", "includeDirectMessages")},
    };
    expectRefusals(refusals);

    EXPECT_EQ(enumValueRead<LivePlatform>(R"("windows")"), "windows");
    EXPECT_EQ(enumValueRead<LivePlatform>(R"("linux")"), "unknownDefaultOpenApi");
    EXPECT_EQ(enumValueRead<CaughtUpStatus>(R"("most")"), "unknownDefaultOpenApi");
}

TEST(SyncModels, AudioRenditionsAlwaysWriteTheirExtensionAndWaveform)
{
    const ReadWriteCase trips[] = {
        {"a rendition", &roundTrip<AudioModelV2>,
         R"({"_id":"a-1","url":"https://media.example.test/a-1.ogg","extension":"ogg",)"
         R"("streaming":false,"language":"en","duration_ms":1500.5,)"
         R"("waveform_percentages":[0,0.375,1],"is_original_audio":true})"},
        {"no extension, no waveform", &roundTrip<AudioModelV2>,
         R"({"_id":"a-1","url":"u","extension":null,"streaming":true,"language":"de",)"
         R"("duration_ms":0,"is_original_audio":false})",
         R"({"_id":"a-1","url":"u","extension":null,"streaming":true,"language":"de",)"
         R"("duration_ms":0,"waveform_percentages":[],"is_original_audio":false})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"the id under \"id\"", &readError<AudioModelV2>,
         R"({"id":"a-1","url":"u","streaming":true,"language":"de","duration_ms":0,)"
         R"("is_original_audio":false})",
         missingIn("AudioModelV2", "id")},
        {"without the original flag", &readError<AudioModelV2>,
         R"({"_id":"a","url":"u","streaming":true,"language":"de","duration_ms":0})",
         missingIn("AudioModelV2", "isOriginalAudio")},
    };
    expectRefusals(refusals);

    EXPECT_EQ(enumValueRead<AudioDelivery>(R"("recording")"), "recording");
    EXPECT_EQ(enumValueRead<AudioDelivery>(R"("live")"), "unknownDefaultOpenApi");
    EXPECT_EQ(enumValueRead<Quality>(R"("medium")"), "medium");
    EXPECT_EQ(enumValueRead<Quality>(R"("studio")"), "unknownDefaultOpenApi");
}

TEST(SyncModels, UpdatesFeedPagesReadWithoutTheirOptionalCursors)
{
    const ReadWriteCase trips[] = {
        {"a page", &roundTrip<UpdatesResponseV4>,
         R"({"updates":[{"id":"ev-7","date":"2024-03-05T10:22:00.000Z","workspace_id":"w-1",)"
         R"("channel_id":"c-1","resource":"channel_membership","action":"added",)"
         R"("object_id":"u-1","caused_by_user_id":"u-8"}],"number_of_updates":1,)"
         R"("has_more":true,"oldest_event_id":"ev-7","newest_event_id":"ev-7",)"
         R"("newest_event_date":"2024-03-05T10:22:00.000Z"})"},
        {"a page without events or cursors", &roundTrip<UpdatesResponseV4>,
         R"({"number_of_updates":0,"has_more":true})",
         R"({"updates":[],"number_of_updates":0,"has_more":true})"},
        {"an event by resource name, null scope", &roundTrip<Update>,
         R"({"id":"ev-1","date":"2024-03-05T10:22:00.000Z","workspace_id":null,)"
         R"("resource":"workspaceMembership","action":"removed","object_id":"u-1",)"
         R"("caused_by_user_id":null})",
         R"({"id":"ev-1","date":"2024-03-05T10:22:00.000Z","resource":"workspace_membership",)"
         R"("action":"removed","object_id":"u-1"})"},
        {"an event of an unknown resource", &roundTrip<Update>,
         R"({"id":"ev-2","date":"2024-03-05T10:22:00.000Z","resource":"team",)"
         R"("action":"archived","object_id":"t-1"})",
         R"({"id":"ev-2","date":"2024-03-05T10:22:00.000Z","resource":"unknown_default_open_api",)"
         R"("action":"unknown_default_open_api","object_id":"t-1"})"},
        {"a page with conversation changes", &roundTrip<UpdatesResponse>,
         R"({"updates":[],"channel_updates":[{"channel_id":"c-1","seen_seq":4,)"
         R"("date":"2024-03-05T10:22:00.000Z","channel_sort_order":"2024-03-05T10:22:00.000Z",)"
         R"("notified":0,"max_sequence_number":9}],"number_of_updates":0,)"
         R"("oldest_event_id":"ev-1","newest_event_id":"ev-2"})"},
        {"a page with conversation changes, lists absent", &roundTrip<UpdatesResponse>,
         R"({"number_of_updates":3})",
         R"({"updates":[],"channel_updates":[],"number_of_updates":3})"},
        {"a renamed attribute", &roundTrip<DataChangedInfo>,
         R"({"data_changed_type":"name","entity_type":"workspace","entity_id":"w-1",)"
         R"("from_value":"Old","to_value":"New"})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"a page without has_more", &readError<UpdatesResponseV4>, R"({"number_of_updates":0})",
         missingIn("UpdatesResponseV4", "hasMore")},
        {"a page with an event without its object", &readError<UpdatesResponseV4>,
         R"({"updates":[{"id":"e","date":"2024-03-05T10:22:00.000Z","resource":"user",)"
         R"("action":"updated"}],"number_of_updates":1,"has_more":false})",
         readLayers({"UpdatesResponseV4", "List<Update>", "Update"},
                    nullFieldError("Update", "objectId"))},
        {"a conversation page without its count", &readError<UpdatesResponse>, "{}",
         missingIn("UpdatesResponse", "numberOfUpdates")},
    };
    expectRefusals(refusals);
}

TEST(SyncModels, StartUpAndHomeBundlesCarryNotificationsContactsAndMemberships)
{
    const ReadWriteCase trips[] = {
        {"an empty start-up bundle", &roundTrip<StartupResponse>, "{}",
         R"({"notifications":[],"workspaces":[],"channels":[],"contacts":[]})"},
        {"a start-up bundle with a notification and a contact", &roundTrip<StartupResponse>,
         "{\"notifications\":[" SYNC_NOTIFICATION "],\"contacts\":[" SYNC_CONTACT_REQUIRED "]}",
         "{\"notifications\":[" SYNC_NOTIFICATION
         "],\"workspaces\":[],\"channels\":[],\"contacts\":[" SYNC_CONTACT_WRITTEN "]}"},
        {"a contact in every workspace role", &roundTrip<Contact>,
         R"({"user_guid":"u-2","image_url":"https://img.example.test/u-2.png",)"
         R"("first_name":"Ben","last_name":"Ode","languages":["en"],"voice_gender":"X",)"
         R"("created_by":"u-1","created_at":"2024-03-01T09:00:00.000Z",)"
         R"("last_updated_at":"2024-03-02T09:00:00.000Z","workspace_guids":["w-1","w-2"],)"
         R"("workspace_roles":[{"workspace_id":"w-1","role":"owner",)"
         R"("joined_at":"2024-03-01T09:00:00.000Z","sort_order":1},)"
         R"({"workspace_id":"w-2","role":"guest"}],"is_allowed_to_receive_notification":false,)"
         R"("user_type":"agent","is_agent":true,"owner_id":"u-1"})",
         R"({"user_guid":"u-2","image_url":"https://img.example.test/u-2.png",)"
         R"("first_name":"Ben","last_name":"Ode","languages":["en"],)"
         R"("voice_gender":"unknown_default_open_api","created_by":"u-1",)"
         R"("created_at":"2024-03-01T09:00:00.000Z","last_updated_at":"2024-03-02T09:00:00.000Z",)"
         R"("workspace_guids":["w-1","w-2"],"workspace_roles":[{"workspace_id":"w-1",)"
         R"("role":"owner","joined_at":"2024-03-01T09:00:00.000Z","sort_order":1},)"
         R"({"workspace_id":"w-2","role":"guest"}],"is_allowed_to_receive_notification":false,)"
         R"("user_type":"agent","is_agent":true,"owner_id":"u-1"})"},
        {"a notification with its required members only", &roundTrip<Notification>,
         R"({"_id":"n","user_id":"u","type":"newUser","message":"m",)"
         R"("created_on":"2024-03-05T10:00:00.000Z","created_at":"2024-03-05T10:00:00.000Z",)"
         R"("push_info":{"title":"ignored"}})",
         R"({"_id":"n","user_id":"u","type":"newUser","workspace_id":null,"channel_id":null,)"
         R"("message_id":null,"message":"m","created_on":"2024-03-05T10:00:00.000Z",)"
         R"("created_at":"2024-03-05T10:00:00.000Z"})"},
        {"a home answer", &roundTrip<HomeResponse>, R"({"usedAccessToken":false,"success":true})",
         R"({"success":true,"workspaces":[],"usedAccessToken":false})"},
        {"a membership page", &roundTrip<ListMembershipsResponse>,
         R"({"total_results":0,"workspace_results":0,"channel_results":0,)"
         R"("pagination":{"limit":100,"direction":null}})",
         R"({"total_results":0,"workspace_results":0,"channel_results":0,)"
         R"("pagination":{"limit":100},"workspace_memberships":[],"channel_memberships":[]})"},
        {"lifecycle events by wire text and by name", &roundTrip<wire::List<LifecycleEvent>>,
         R"([{"type":"IdentityAddded","times":1},{"type":"login","times":2},)"
         R"({"type":"identityAdded","times":3},{"type":"AIResponseGenerated","times":4}])",
         R"([{"type":"IdentityAddded","times":1},{"type":"Login","times":2},)"
         R"({"type":"unknown_default_open_api","times":3},)"
         R"({"type":"AIResponseGenerated","times":4}])"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"a contact without a voice gender", &readError<Contact>,
         R"({"user_guid":"u","first_name":"f","last_name":"l","created_at":"2024-03-01T09:00:00Z",)"
         R"("is_allowed_to_receive_notification":true,"user_type":"user","is_agent":false})",
         missingIn("Contact", "voiceGender")},
        {"a contact without first name or agent flag", &readError<Contact>,
         R"({"user_guid":"u","last_name":"l","voice_gender":"F",)"
         R"("created_at":"2024-03-01T09:00:00Z","is_allowed_to_receive_notification":true,)"
         R"("user_type":"user"})",
         missingIn("Contact", "firstName")},
        {"a contact with a null kind", &readError<Contact>,
         R"({"user_guid":"u","first_name":"f","last_name":"l","voice_gender":"F",)"
         R"("created_at":"2024-03-01T09:00:00Z","is_allowed_to_receive_notification":true,)"
         R"("user_type":null,"is_agent":false})",
         missingIn("Contact", "userType")},
        {"a notification without its second time", &readError<Notification>,
         R"({"_id":"n","user_id":"u","type":"tag","message":"m",)"
         R"("created_on":"2024-03-05T10:00:00.000Z"})",
         missingIn("Notification", "createdAt")},
        {"push content without a badge counter", &readError<PushInfo>,
         R"({"title":"t","subtitle":"s","body":"b","data":{}})",
         missingIn("PushInfo", "badgeCounter")},
        {"a home answer without the token flag", &readError<HomeResponse>, R"({"success":true})",
         missingIn("HomeResponse", "usedAccessToken")},
        {"a membership page without pagination", &readError<ListMembershipsResponse>,
         R"({"total_results":0,"workspace_results":0,"channel_results":0})",
         readLayers({"ListMembershipsResponse"},
                    nestedThrew("ListMembershipsResponse", "pagination",
                                nullFieldError("ListMembershipsPagination", "limit")))},
    };
    expectRefusals(refusals);

    // A push content opened in the builder but left empty fails the notification.
    auto notification = Notification::make([](NotificationBuilder& b) {
        b.id("n").userId("u").type(NotificationTypeEnum::tag).message("m");
        b.createdOn(DateTime::fromMicrosecondsSinceEpoch(0, true));
        b.createdAt(DateTime::fromMicrosecondsSinceEpoch(0, true));
        b.pushInfo();
    });
    ASSERT_FALSE(notification.has_value());
    EXPECT_EQ(notification.error().toString(),
              nestedThrew("Notification", "pushInfo", nullFieldError("PushInfo", "title")));

    EXPECT_EQ(enumValueRead<NotificationTypeEnum>(R"("new_user")"), "unknownDefaultOpenApi");
    EXPECT_EQ(wire::wireTextOf(MembershipTypeFilter::both), u"both"_qs);
}

TEST(SyncModels, GenericAnswersKeepTheirShapes)
{
    const ReadWriteCase trips[] = {
        {"a SCIM error", &roundTrip<ErrorResponse>,
         R"({"schemas":["urn:ietf:params:scim:api:messages:2.0:Error"],)"
         R"("detail":"User not found","status":404})"},
        {"an error without schemas", &roundTrip<ErrorResponse>, R"({"detail":"d","status":500})",
         R"({"schemas":[],"detail":"d","status":500})"},
        {"a failed deletion", &roundTrip<Failed>,
         R"({"message_id":"m-1","reason":"not the creator"})"},
        {"no flag", &roundTrip<Success>, R"({"success":null})", "{}"},
        {"a flag", &roundTrip<Success>, R"({"success":true})"},
        {"resource metadata, read out of order", &roundTrip<Meta>,
         R"({"location":"https://api.example.test/scim/v2/Users/u-1",)"
         R"("lastModified":"2024-03-05T10:00:00.000Z","created":"2024-03-01T09:00:00.000Z",)"
         R"("resourceType":"User"})",
         R"({"resourceType":"User","created":"2024-03-01T09:00:00.000Z",)"
         R"("lastModified":"2024-03-05T10:00:00.000Z",)"
         R"("location":"https://api.example.test/scim/v2/Users/u-1"})"},
        {"an id with a change stamp that is no date", &roundTrip<IdResponse>,
         R"({"id":"ai-1","updated_at":"yesterday"})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"an error without a status", &readError<ErrorResponse>, R"({"detail":"d"})",
         missingIn("ErrorResponse", "status")},
        {"a failure without a reason", &readError<Failed>, R"({"message_id":"m"})",
         missingIn("Failed", "reason")},
        {"metadata without a location", &readError<Meta>,
         R"({"resourceType":"User","created":"2024-03-01T09:00:00.000Z",)"
         R"("lastModified":"2024-03-05T10:00:00.000Z"})",
         missingIn("Meta", "location")},
        {"an id without its stamp", &readError<IdResponse>, R"({"id":"x"})",
         missingIn("IdResponse", "updatedAt")},
    };
    expectRefusals(refusals);
}

TEST(SyncModels, SearchFiltersWriteEveryKeyAndTellEmptyListsFromUnsetOnes)
{
    const ReadWriteCase trips[] = {
        {"only the heard filter", &roundTrip<SearchParameters>, R"({"heardStatus":"any"})",
         R"({"label_guids":null,"user_guids":null,"tagged_user_guids":null,)"
         R"("channel_guids":null,"begin_date":null,"end_date":null,"heardStatus":"any",)"
         R"("limit":null})"},
        {"an empty label list and an unset one", &roundTrip<SearchParameters>,
         R"({"label_guids":[],"user_guids":null,"heardStatus":"unheard"})",
         R"({"label_guids":[],"user_guids":null,"tagged_user_guids":null,)"
         R"("channel_guids":null,"begin_date":null,"end_date":null,"heardStatus":"unheard",)"
         R"("limit":null})"},
        {"every member", &roundTrip<SearchParameters>,
         R"({"label_guids":["l-1"],"user_guids":["u-1"],"tagged_user_guids":["u-2"],)"
         R"("channel_guids":["c-1"],"begin_date":"2024-03-01T00:00:00.000Z",)"
         R"("end_date":"2024-03-05T00:00:00.000Z","heardStatus":"heard","limit":50})"},
        {"a results page", &roundTrip<SearchResultsV6>,
         "{\"messages\":[" SYNC_V6_MESSAGE R"(],"success":true,)"
         R"("unheard_counts_by_channel":{"c-1":3,"c-2":0}})"},
        {"a results page without counts", &roundTrip<SearchResultsV6>, R"({"success":false})",
         R"({"messages":[],"success":false,"unheard_counts_by_channel":{}})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"a filter without the heard filter", &readError<SearchParameters>, R"({"limit":5})",
         missingIn("SearchParameters", "heardStatus")},
        {"a filter with a null heard filter", &readError<SearchParameters>,
         R"({"heardStatus":null})", missingIn("SearchParameters", "heardStatus")},
        {"a results page without success", &readError<SearchResultsV6>, R"({"messages":[]})",
         missingIn("SearchResultsV6", "success")},
    };
    expectRefusals(refusals);

    EXPECT_EQ(enumValueRead<UniqueValueType>(R"("phoneNumber")"), "phoneNumber");
    EXPECT_EQ(enumValueRead<UniqueValueType>(R"("phone_number")"), "unknownDefaultOpenApi");
}

TEST(SyncModels, IdentityRecordsReadTokensAndProvidersByPresence)
{
    const ReadWriteCase trips[] = {
        {"who-am-I without a token", &roundTrip<WhoAmIResponse>,
         "{\"success\":true,\"settings\":" SYNC_SETTINGS ",\"user\":{\"user_guid\":\"u-1\","
         R"("uuid":"x","image_url":"i","created_ts":1,"last_updated_ts":2,"last_seen_ts":3,)"
         R"("timezone_offset_minutes":0,"is_verified":"Y","has_fcm_token":false,)"
         R"("tts_mode":"standard","translation_mode":"none","preserve_senders_voice":false,)"
         R"("user_type":"user","is_agent":false},"hvtoken":null})",
         "{\"success\":true,\"settings\":" SYNC_SETTINGS ",\"user\":{\"user_guid\":\"u-1\","
         R"("uuid":"x","image_url":"i","created_ts":1,"last_updated_ts":2,"last_seen_ts":3,)"
         R"("timezone_offset_minutes":0,"is_verified":"Y","workspace_guids":[],)"
         R"("identities":[],"settings":{},"entries":[],"environments":[],"languages":[],)"
         R"("has_fcm_token":false,"tts_mode":"standard","translation_mode":"none",)"
         R"("preserve_senders_voice":false,"lifecycle_events":[],"user_type":"user",)"
         R"("is_agent":false,"owner_id":null},"hvtoken":null})"},
        {"a discovery question", &roundTrip<IdpDiscoveryRequest>,
         R"({"email":"ana@corp.example.test"})"},
        {"a discovery answer by domain", &roundTrip<IdpDiscoveryResponse>,
         R"({"match":"domain","providers":[{"workspace_id":"w-1","workspace_name":"Corp",)"
         R"("authentication_provider_id":"okta-1","keycloak_idp_alias":"corp-okta"},)"
         R"({"workspace_id":"w-2","workspace_name":"Lab","authentication_provider_id":"az-1",)"
         R"("keycloak_idp_alias":null}]})",
         R"({"match":"domain","providers":[{"workspace_id":"w-1","workspace_name":"Corp",)"
         R"("authentication_provider_id":"okta-1","keycloak_idp_alias":"corp-okta"},)"
         R"({"workspace_id":"w-2","workspace_name":"Lab","authentication_provider_id":"az-1"}]})"},
        {"a discovery answer without providers", &roundTrip<IdpDiscoveryResponse>,
         R"({"match":"none"})", R"({"match":"none","providers":[]})"},
        {"a session merge", &roundTrip<SessionMerge>,
         R"({"hvtoken2":"token-b","hvtoken1":"token-a"})",
         R"({"hvtoken1":"token-a","hvtoken2":"token-b"})"},
        {"last seen of nobody", &roundTrip<GetLastSeenById>, "{}", R"({"user_ids":[]})"},
        {"last seen of two", &roundTrip<GetLastSeenById>, R"({"user_ids":["u-1","u-2"]})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"who-am-I without settings", &readError<WhoAmIResponse>, R"({"success":true})",
         readLayers({"WhoAmIResponse"},
                    nestedThrew("WhoAmIResponse", "settings",
                                nullFieldError("WhoAmISettings", "sharefeedbackWorkspace")))},
        {"a discovery question without the address", &readError<IdpDiscoveryRequest>, "{}",
         missingIn("IdpDiscoveryRequest", "email")},
        {"a provider without its workspace name", &readError<IdpDiscoveryResponse>,
         R"({"match":"identity","providers":[{"workspace_id":"w",)"
         R"("authentication_provider_id":"p"}]})",
         readLayers({"IdpDiscoveryResponse", "List<AuthenticationRequirement>",
                     "AuthenticationRequirement"},
                    nullFieldError("AuthenticationRequirement", "workspaceName"))},
        {"a merge with one token", &readError<SessionMerge>, R"({"hvtoken1":"a"})",
         missingIn("SessionMerge", "hvtoken2")},
    };
    expectRefusals(refusals);

    const EnumValueRead reads[] = {
        {&enumValueRead<GrantType>, R"("refresh_token")", "refreshToken"},
        {&enumValueRead<GrantType>, R"("refreshToken")", "refreshToken"},
        {&enumValueRead<GrantType>, R"("client_credentials")", "unknownDefaultOpenApi"},
        {&enumValueRead<IdpMatch>, R"("identity")", "identity"},
        {&enumValueRead<IdpMatch>, R"("partial")", "unknownDefaultOpenApi"},
    };
    expectEnumValueReads(reads);
    EXPECT_EQ(wire::wireTextOf(GrantType::authorizationCode), u"authorization_code"_qs);
}

TEST(SyncModels, EverySyncAndSignInRecordIsRegisteredUnderItsName)
{
    const auto& registry = wire::Serializers::instance();
    for (const char* name : {"AuthenticationRequirement",
                             "Contact",
                             "ErrorResponse",
                             "Failed",
                             "GetLastSeenById",
                             "HomeResponse",
                             "IdResponse",
                             "IdpDiscoveryRequest",
                             "IdpDiscoveryResponse",
                             "LiveScanResponse",
                             "Meta",
                             "Notification",
                             "PushInfo",
                             "SearchParameters",
                             "SearchResultsV6",
                             "SessionMerge",
                             "StartupResponse",
                             "Success",
                             "UpdateLiveScanPayload",
                             "UpdatesResponse",
                             "WorkspaceRole"}) {
        const wire::RecordSchema* schema = registry.recordNamed(QString::fromLatin1(name));
        ASSERT_NE(schema, nullptr) << name;
        EXPECT_EQ(schema->className(), QLatin1String(name));
    }
    for (const char* name :
         {"GrantType", "IdpMatch", "LivePlatform", "LiveScanMode", "NotificationTypeEnum"}) {
        EXPECT_NE(registry.enumNamed(QString::fromLatin1(name)), nullptr) << name;
    }
}

#undef SYNC_V6_MESSAGE
#undef SYNC_CONTACT_REQUIRED
#undef SYNC_CONTACT_WRITTEN
#undef SYNC_NOTIFICATION
#undef SYNC_SETTINGS
