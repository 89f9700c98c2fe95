// The people and settings records: profiles, SCIM users, the settings of every level, user
// preferences, contacts and look-ups, languages and voices, new users, workspace people,
// identities and phones, notifications, live devices and personal notes. Per family: realistic
// documents read and written back (through the tree and straight from and to text), the key-case
// rules, what absent, null and unknown members become, the failures that name the record and
// field, and the enumerations' wire texts.
#include "api_client/src/model/add_user_payload.h"
#include "api_client/src/model/add_users_response.h"
#include "api_client/src/model/agent_voice_setting.h"
#include "api_client/src/model/cleaned_user.h"
#include "api_client/src/model/contact.h"
#include "api_client/src/model/contact_info_response.h"
#include "api_client/src/model/create_agent_account.h"
#include "api_client/src/model/create_anonymous_user_response.h"
#include "api_client/src/model/create_contact_info.h"
#include "api_client/src/model/create_phone_response.h"
#include "api_client/src/model/create_test_user.h"
#include "api_client/src/model/create_unverified_user.h"
#include "api_client/src/model/create_user_response.h"
#include "api_client/src/model/create_user_scim_payload.h"
#include "api_client/src/model/created_agent_token.h"
#include "api_client/src/model/export_users_payload.h"
#include "api_client/src/model/get_user_ids_by_reverse_lookup.h"
#include "api_client/src/model/get_user_ids_by_reverse_lookup_response.h"
#include "api_client/src/model/get_web_contact_parameters.h"
#include "api_client/src/model/language.h"
#include "api_client/src/model/leveled_settings.h"
#include "api_client/src/model/list_agent_accounts_response.h"
#include "api_client/src/model/list_live_devices_response.h"
#include "api_client/src/model/live_settings_response.h"
#include "api_client/src/model/merge_users_dto.h"
#include "api_client/src/model/model_cases_fixture.h"
#include "api_client/src/model/new_identity.h"
#include "api_client/src/model/notification.h"
#include "api_client/src/model/notified_status.h"
#include "api_client/src/model/personal_notes_response.h"
#include "api_client/src/model/phone_type.h"
#include "api_client/src/model/public_contact_info.h"
#include "api_client/src/model/put_live_device_payload.h"
#include "api_client/src/model/recent_user.h"
#include "api_client/src/model/response_by_language.h"
#include "api_client/src/model/session_merge.h"
#include "api_client/src/model/set_tagged_users_dto.h"
#include "api_client/src/model/settings.h"
#include "api_client/src/model/token_request.h"
#include "api_client/src/model/update_global_voice_settings.h"
#include "api_client/src/model/update_language_parameters.h"
#include "api_client/src/model/update_live_settings_payload.h"
#include "api_client/src/model/user_engagement_summary.h"
#include "api_client/src/model/user_preference_service_model.h"
#include "api_client/src/model/user_profile.h"
#include "api_client/src/model/user_profile_v3.h"
#include "api_client/src/model/user_scim_list_response.h"
#include "api_client/src/model/user_stats.h"
#include "api_client/src/model/voice_mail_phone_number.h"
#include "api_client/src/model/voicemail_phone.h"
#include "api_client/src/model/web_contact_response.h"
#include "api_client/src/model/who_am_i_fixture.h"
#include "api_client/src/model/who_am_i_response.h"

#include <string>
#include <vector>

using namespace ondrel;
using namespace ondrel::api_client;
using namespace ondrel::api_client::model_cases;
using namespace ondrel::wire::testing;

namespace {

// An object of one complete setting per key, in the given order.
std::string peopleSettingsObject(const std::vector<const char*>& keys)
{
    std::string text = "{";
    for (const char* key : keys) {
        if (text.size() > 1) {
            text += ',';
        }
        text += std::string("\"") + key + R"(":{"id":"s-)" + key + R"(","name":")" + key +
                R"(","applied_to":"workspace","description":null})";
    }
    return text + "}";
}

const std::vector<const char*> kPeopleLeveledKeys = {
    "addMembers",      "removeMembers",         "addOwners",          "editName",
    "viewAdmins",      "viewMembers",           "viewOwners",         "viewGuests",
    "editDescription", "viewDescription",       "editImage",          "canLeave",
    "canDelete",       "canDeleteSentMessages", "canForwardMessages", "recordPreRecordedMessages"};

std::vector<const char*> peopleKeysWith(std::vector<const char*> keys,
                                        const std::vector<const char*>& more)
{
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

std::vector<const char*> peopleKeysWithout(std::vector<const char*> keys, const char* dropped)
{
    std::erase_if(keys, [dropped](const char* key) { return std::string(key) == dropped; });
    return keys;
}

// value name "showCreateAFolderTooltip" -> "show_create_a_folder_tooltip"
QString peopleSnakeCase(const QString& valueName)
{
    QString snake;
    for (QChar c : valueName) {
        if (c.isUpper()) {
            snake += QLatin1Char('_');
        }
        snake += c.toLower();
    }
    return snake;
}

} // namespace

// The required members of a user record, then its always-written lists as a required-only read
// writes them.
#define PM_USER_REQUIRED                                                                           \
    R"("user_guid":"u-1","uuid":"9f1c","image_url":"https://img.example/u1.png",)"                 \
    R"("created_ts":1714550400000,"last_updated_ts":1714550400000.5,)"                             \
    R"("last_seen_ts":1714552200000,"timezone_offset_minutes":-300,"is_verified":"Y")"
#define PM_USER_TAIL                                                                               \
    R"("has_fcm_token":false,"tts_mode":"standard","translation_mode":"not_specified",)"           \
    R"("preserve_senders_voice":true)"
#define PM_USER_WRITTEN                                                                            \
    "{" PM_USER_REQUIRED R"(,"workspace_guids":[],"identities":[],"settings":{},"entries":[],)"    \
    R"("environments":[],"languages":[],)" PM_USER_TAIL                                            \
    R"(,"lifecycle_events":[],"user_type":"user","is_agent":false,)"                               \
    R"("owner_id":null)"
#define PM_IDENTITY R"({"user_guid":"u-1","provider":"apple","is_verified":"N"})"
#define PM_WORKSPACE                                                                               \
    R"({"workspace_guid":"ws-1","workspace_name":"Acme","owner_guid":"u-0","created_by":"u-0",)"   \
    R"("created_ts":1704182400000,"last_updated_ts":1709287200000,"creator_first_name":"Ana",)"    \
    R"("creator_last_name":"Lopez","role_cd":"owner","availableChannelCount":3,)"                  \
    R"("conversation_default":true})"
#define PM_CHANNEL                                                                                 \
    R"({"workspace_guid":"ws-1","channel_guid":"ch-1","channel_name":"Launch",)"                   \
    R"("channel_kind":"derived","channel_settings":"default","is_private":"N",)"                   \
    R"("last_updated_ts":1709287200000,"sort_order":"2024-03-01T10:00:00.000Z",)"                  \
    R"("created_ts":1704182400000,"owner_name":"Ana Lopez","is_favorite":"Y",)"                    \
    R"("workspace_name":"Acme","type":"namedConversation","moreCount":0,"unread_cnt":3,)"          \
    R"("createdNew":false,"visibility":"workspace","total_messages":42,)"                          \
    R"("total_duration_milliseconds":1234567.5,"is_async":false,"max_sequence_number":42,)"        \
    R"("default_role":"member"})"
#define PM_SUMMARY(user, heard)                                                                    \
    R"({"user_id":")" user R"(","messages_by_other_users_count":12,)"                              \
    R"("messages_by_other_users_duration_ms":93000,"messages_by_other_users_heard_ms":)" heard     \
    R"(,"voice_messages_sent_count":3,"voice_messages_sent_duration_ms":41000.5,)"                 \
    R"("text_messages_sent_count":1,"attachment_only_messages_sent_count":0,)"                     \
    R"("messages_by_other_users_caught_up_count":9})"

TEST(PeopleModels, ProfilesCarryTheUserRecordThenTheirCamelCaseLists)
{
    const ReadWriteCase trips[] = {
        {"profile, required members and the four lists", &roundTrip<UserProfile>,
         "{" PM_USER_REQUIRED "," PM_USER_TAIL
         R"(,"user_type":"user","is_agent":false,"unverifiedIdentities":[)" PM_IDENTITY
         R"(],"personalLinks":[],"first_name":null})",
         PM_USER_WRITTEN R"(,"unverifiedIdentities":[)" PM_IDENTITY
                         R"(],"workspaces":[],"personalLinks":[],"channels":[]})"},
        {"profile whose camel-case lists come in snake case", &roundTrip<UserProfile>,
         "{" PM_USER_REQUIRED "," PM_USER_TAIL
         R"(,"user_type":"user","is_agent":false,"unverified_identities":[)" PM_IDENTITY
         R"(],"personal_links":[)" PM_WORKSPACE R"(],"Channels":[]})",
         PM_USER_WRITTEN R"(,"unverifiedIdentities":[],"workspaces":[],"personalLinks":[],)"
                         R"("channels":[]})"},
        {"short profile", &roundTrip<UserProfileV3>, R"({"ondrel_links":null,"user_id":"u-1"})",
         R"({"user_id":"u-1","entries":[],"ondrel_links":[]})"},
        {"engagement summaries as a bare list, in order",
         &roundTrip<wire::List<UserEngagementSummary>>,
         "[" PM_SUMMARY("u-2", "60000") "," PM_SUMMARY("u-1", "87.5") "]"},
        {"no summaries", &roundTrip<wire::List<UserEngagementSummary>>, "[]"},
        {"meeting statistics", &roundTrip<UserStats>,
         R"({"user_id":"u-1","total_messages_posted":12,"total_sent_milliseconds":41000,)"
         R"("total_heard_milliseconds":93000,"total_engaged_percentage":87.5,)"
         R"("total_heard_messages":9,"total_unheard_messages":3})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"profile without its id", &readError<UserProfile>, R"({"uuid":"x"})",
         missingIn("UserProfile", "userGuid")},
        {"profile without uuid and image", &readError<UserProfile>, R"({"user_guid":"u"})",
         missingIn("UserProfile", "uuid")},
        {"profile verified as a boolean", &readError<UserProfile>,
         R"({"user_guid":"u","is_verified":true})",
         readLayers({"UserProfile", "String"}, u"expected a string but got a boolean"_qs)},
        {"short profile without its id", &readError<UserProfileV3>, R"({"entries":[]})",
         missingIn("UserProfileV3", "userId")},
        {"summary with a counter as text", &readError<UserEngagementSummary>,
         R"({"user_id":"u","text_messages_sent_count":"3"})",
         readLayers({"UserEngagementSummary", "num"}, u"expected a number but got a string"_qs)},
        {"summary without the caught-up count", &readError<UserEngagementSummary>,
         R"({"user_id":"u-1","messages_by_other_users_count":12,)"
         R"("messages_by_other_users_duration_ms":93000,"messages_by_other_users_heard_ms":1,)"
         R"("voice_messages_sent_count":3,"voice_messages_sent_duration_ms":41000.5,)"
         R"("text_messages_sent_count":1,"attachment_only_messages_sent_count":0})",
         missingIn("UserEngagementSummary", "messagesByOtherUsersCaughtUpCount")},
        {"statistics without the unheard count", &readError<UserStats>,
         R"({"user_id":"u-1","total_messages_posted":12,"total_sent_milliseconds":41000,)"
         R"("total_heard_milliseconds":93000,"total_engaged_percentage":87.5,)"
         R"("total_heard_messages":9})",
         missingIn("UserStats", "totalUnheardMessages")},
    };
    expectRefusals(refusals);

    // A profile with workspaces, links and conversations: the four lists close the object, in
    // their order, and what is written reads back as the same profile.
    auto full = wire::fromJsonText<UserProfile>(std::string_view(
        "{" PM_USER_REQUIRED "," PM_USER_TAIL
        R"(,"user_type":"user","is_agent":false,"owner_id":"u-0","workspaces":[)" PM_WORKSPACE
        R"(],"personalLinks":[)" PM_WORKSPACE R"(],"channels":[)" PM_CHANNEL "]}"));
    ASSERT_TRUE(full.has_value()) << full.error().toString().toStdString();
    const Json written = *wire::toJson(*full);
    std::vector<std::string> keys = keysOf(written);
    ASSERT_GE(keys.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(keys.end() - 5, keys.end()),
              (std::vector<std::string>{"owner_id", "unverifiedIdentities", "workspaces",
                                        "personalLinks", "channels"}));
    EXPECT_EQ(full->personalLinks().at(0).workspaceName(), u"Acme"_qs);
    EXPECT_EQ(full->channels().at(0).totalDurationMilliseconds(), wire::Number(1234567.5));
    auto again = wire::fromJson<UserProfile>(written);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *full);
}

TEST(PeopleModels, SettingsOfEveryLevelNameTheMissingSettingAndKeepTheMessageLevelAsReceived)
{
    const std::vector<const char*> workspaceKeys = peopleKeysWith(
        kPeopleLeveledKeys, {"addChannels", "canSetWhoChangeConversationRetentionSettings",
                             "canSetWhoMarkMessageToBePreserved", "canManageDomains"});
    const std::vector<const char*> channelKeys = peopleKeysWith(
        kPeopleLeveledKeys,
        {"addMessages", "viewIsPrivate", "viewVisibility", "editVisibility", "changeMemberRole",
         "editSpans", "canChangeConversationRetention", "canPreserveMessages", "canSendMessages"});
    const std::string leveled = peopleSettingsObject(kPeopleLeveledKeys);
    const std::string levels = R"({"OrganizationSettings":)" + leveled +
                               R"(,"WorkspaceSettings":)" + peopleSettingsObject(workspaceKeys) +
                               R"(,"ChannelSettings":)" + peopleSettingsObject(channelKeys);
    const std::string withArray = levels + R"(,"MessageSettings":[1,"two",{"three":null}]})";
    const std::string withText = levels + R"(,"MessageSettings":"inherit"})";
    const std::string withObject = levels + R"(,"MessageSettings":{"b":2,"a":[]}})";
    const std::string lowerCaseToo = levels + R"(,"organizationSettings":{},"MessageSettings":7})";
    const std::string lowerCaseDropped = levels + R"(,"MessageSettings":7})";
    const std::string withoutMessages = levels + "}";
    const std::string nullMessages = levels + R"(,"MessageSettings":null})";
    const std::string withoutEditImage =
        peopleSettingsObject(peopleKeysWithout(kPeopleLeveledKeys, "editImage"));
    const std::string pluralKey19 = peopleSettingsObject(
        peopleKeysWith(peopleKeysWithout(workspaceKeys, "canSetWhoMarkMessageToBePreserved"),
                       {"canSetWhoMarkMessagesToBePreserved"}));
    const std::string noLevel = R"({"addMembers":{"id":"s","name":"n"}})";
    const std::string camelCaseOnly =
        R"({"organizationSettings":)" + leveled + R"(,"MessageSettings":{}})";

    const ReadWriteCase trips[] = {
        {"sixteen settings of one level", &roundTrip<LeveledSettings>, leveled.c_str()},
        {"every level, the message level an array", &roundTrip<Settings>, withArray.c_str()},
        {"every level, the message level text", &roundTrip<Settings>, withText.c_str()},
        {"every level, the message level an object in its own order", &roundTrip<Settings>,
         withObject.c_str()},
        {"a camel-case level key is no key", &roundTrip<Settings>, lowerCaseToo.c_str(),
         lowerCaseDropped.c_str()},
        {"who-am-I settings, a fraction kept", &roundTrip<WhoAmISettings>,
         R"({"sharefeedback_workspace":"ws-9","member_count":3,"admin_count":2.5,)"
         R"("owner_count":1,"seats":40})",
         R"({"sharefeedback_workspace":"ws-9","member_count":3,"admin_count":2.5,)"
         R"("owner_count":1})"},
    };
    expectRoundTrips(trips);

    const QString noId = nullFieldError("Setting", "id");
    const RefusedRead refusals[] = {
        {"one level without editImage", &readError<LeveledSettings>, withoutEditImage.c_str(),
         readLayers({"LeveledSettings"}, nestedThrew("LeveledSettings", "editImage", noId))},
        {"a setting without its level", &readError<LeveledSettings>, noLevel.c_str(),
         readLayers({"LeveledSettings", "Setting"}, nullFieldError("Setting", "appliedTo"))},
        {"the workspace level with key 19 in the plural", &readError<WorkspaceSettings>,
         pluralKey19.c_str(),
         readLayers({"WorkspaceSettings"},
                    nestedThrew("WorkspaceSettings", "canSetWhoMarkMessageToBePreserved", noId))},
        {"every level without the message level", &readError<Settings>, withoutMessages.c_str(),
         missingIn("Settings", "messageSettings")},
        {"a null message level", &readError<Settings>, nullMessages.c_str(),
         missingIn("Settings", "messageSettings")},
        {"the organization level only in camel case", &readError<Settings>, camelCaseOnly.c_str(),
         readLayers({"Settings"}, nestedThrew("Settings", "organizationSettings",
                                              nestedThrew("LeveledSettings", "addMembers", noId)))},
        {"who-am-I settings without the owners", &readError<WhoAmISettings>,
         R"({"sharefeedback_workspace":"ws-9","member_count":3,"admin_count":1})",
         missingIn("WhoAmISettings", "ownerCount")},
        {"who-am-I settings counting in text", &readError<WhoAmISettings>,
         R"({"sharefeedback_workspace":"ws-9","member_count":"3"})",
         readLayers({"WhoAmISettings", "num"}, u"expected a number but got a string"_qs)},
    };
    expectRefusals(refusals);
}

TEST(PeopleModels, PreferencesKeepTheirValuesAsReadAndTheTextListOnlyWhenSet)
{
    const ReadWriteCase trips[] = {
        {"a fraction", &roundTrip<NumberUserPreferenceModel>,
         R"({"category":"playback","name":"speed","value":1.25})"},
        {"an integer, the name given by its value name", &roundTrip<NumberUserPreferenceModel>,
         R"({"value":2,"name":"messageCompressionLineLimit","category":"messageCard"})",
         R"({"category":"message_card","name":"message_compression_line_limit","value":2})"},
        {"a name the service added later", &roundTrip<BooleanUserPreferenceModel>,
         R"({"category":"tooltips","name":"show_ai_summaries","value":false})",
         R"({"category":"tooltips","name":"unknown_default_open_api","value":false})"},
        {"a text", &roundTrip<StringUserPreferenceModel>,
         R"({"category":"home","name":"voice_memo_link_prefix","value":"https://v.example/"})"},
        {"no preferences: no text list", &roundTrip<UserPreferenceServiceModel>, "{}",
         R"({"boolean_preferences":[],"number_preferences":[]})"},
        {"null lists", &roundTrip<UserPreferenceServiceModel>,
         R"({"boolean_preferences":null,"number_preferences":null,"string_preferences":null})",
         R"({"boolean_preferences":[],"number_preferences":[]})"},
        {"an empty text list is kept", &roundTrip<UserPreferenceServiceModel>,
         R"({"string_preferences":[]})",
         R"({"boolean_preferences":[],"number_preferences":[],"string_preferences":[]})"},
        {"every kind, in order", &roundTrip<UserPreferenceServiceModel>,
         R"({"boolean_preferences":[{"category":"message_card","name":"show_ai_summary",)"
         R"("value":true},{"category":"onboarding","name":"identity_complete","value":false}],)"
         R"("number_preferences":[{"category":"playback","name":"speed","value":1.5}],)"
         R"("string_preferences":[{"category":"label","name":"pinned_cards","value":"a,b"}]})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"a boolean given as text", &readError<BooleanUserPreferenceModel>,
         R"({"category":"home","name":"streaming","value":"true"})",
         readLayers({"BooleanUserPreferenceModel", "bool"},
                    u"expected a boolean but got a string"_qs)},
        {"a text given as a number", &readError<StringUserPreferenceModel>,
         R"({"category":"home","name":"streaming","value":3})",
         readLayers({"StringUserPreferenceModel", "String"},
                    u"expected a string but got an integer"_qs)},
        {"no category", &readError<BooleanUserPreferenceModel>,
         R"({"name":"streaming","value":true})",
         missingIn("BooleanUserPreferenceModel", "category")},
        {"no name", &readError<NumberUserPreferenceModel>, R"({"category":"home","value":1})",
         missingIn("NumberUserPreferenceModel", "nameValue")},
        {"one bad element fails the whole answer", &readError<UserPreferenceServiceModel>,
         R"({"boolean_preferences":[{"category":"home","name":"streaming","value":true},)"
         R"({"category":"home","name":"waiting_room","value":"no"}]})",
         readLayers({"UserPreferenceServiceModel", "List<BooleanUserPreferenceModel>",
                     "BooleanUserPreferenceModel", "bool"},
                    u"expected a boolean but got a string"_qs)},
    };
    expectRefusals(refusals);

    // An unset text list and an empty one are different preferences.
    auto unset = wire::fromJsonText<UserPreferenceServiceModel>(std::string_view("{}"));
    auto empty = wire::fromJsonText<UserPreferenceServiceModel>(
        std::string_view(R"({"string_preferences":[]})"));
    ASSERT_TRUE(unset && empty);
    EXPECT_NE(*unset, *empty);
    EXPECT_FALSE(unset->stringPreferences().has_value());

    // Asking the builder for the text list is what makes it present.
    auto untouched = UserPreferenceServiceModel::make([](UserPreferenceServiceModelBuilder&) {});
    auto touched = UserPreferenceServiceModel::make(
        [](UserPreferenceServiceModelBuilder& b) { b.stringPreferences(); });
    ASSERT_TRUE(untouched && touched);
    EXPECT_EQ(*untouched, *unset);
    EXPECT_EQ(*touched, *empty);

    // Names go by their value names; wire texts are no names.
    EXPECT_EQ(wire::valueOf<UserPreferenceName>(u"defaultId"), UserPreferenceName::defaultId);
    EXPECT_EQ(wire::valueOf<UserPreferenceName>(u"default_id"),
              UserPreferenceName::unknownDefaultOpenApi);
}

TEST(PeopleModels, ContactsAndLookUpsWriteTheirNullsInPlace)
{
    const ReadWriteCase trips[] = {
        {"contact, required members only", &roundTrip<Contact>,
         R"({"user_guid":"u-2","first_name":"Ben","last_name":"Ng","voice_gender":"M",)"
         R"("created_at":"2024-03-01T10:00:00.000Z","is_allowed_to_receive_notification":true,)"
         R"("user_type":"user","is_agent":false,"owner_id":null,"languages":null})",
         R"({"user_guid":"u-2","image_url":null,"first_name":"Ben","last_name":"Ng",)"
         R"("languages":[],"voice_gender":"M","created_by":null,)"
         R"("created_at":"2024-03-01T10:00:00.000Z","last_updated_at":null,"workspace_guids":[],)"
         R"("workspace_roles":[],"is_allowed_to_receive_notification":true,"user_type":"user",)"
         R"("is_agent":false,"owner_id":null})"},
        {"contact with an unknown gender and two roles in order", &roundTrip<Contact>,
         R"({"user_guid":"u-3","image_url":"https://img.example/u3.png","first_name":"Cy",)"
         R"("last_name":"Oh","languages":["ko"],"voice_gender":"X","created_by":"u-1",)"
         R"("created_at":"2024-03-01T10:00:00.000Z","last_updated_at":"2024-03-02T10:00:00.000Z",)"
         R"("workspace_guids":["ws-2","ws-1"],"workspace_roles":[{"workspace_id":"ws-2",)"
         R"("role":"member"},{"workspace_id":"ws-1","role":"admin","sort_order":2}],)"
         R"("is_allowed_to_receive_notification":false,"user_type":"agent","is_agent":true,)"
         R"("owner_id":"u-1"})",
         R"({"user_guid":"u-3","image_url":"https://img.example/u3.png","first_name":"Cy",)"
         R"("last_name":"Oh","languages":["ko"],"voice_gender":"unknown_default_open_api",)"
         R"("created_by":"u-1","created_at":"2024-03-01T10:00:00.000Z",)"
         R"("last_updated_at":"2024-03-02T10:00:00.000Z","workspace_guids":["ws-2","ws-1"],)"
         R"("workspace_roles":[{"workspace_id":"ws-2","role":"member"},{"workspace_id":"ws-1",)"
         R"("role":"admin","sort_order":2}],"is_allowed_to_receive_notification":false,)"
         R"("user_type":"agent","is_agent":true,"owner_id":"u-1"})"},
        {"look-up of nobody", &roundTrip<ContactLookupInfo>,
         R"({"registered_for_notifications":false,"existing_user_id":null,"hashed_value":"h1"})",
         R"({"hashed_value":"h1","existing_user_id":null,"registered_for_notifications":false})"},
        {"no look-up answers", &roundTrip<ContactInfoResponse>, "{}", R"({"contacts":[]})"},
        {"no hashed values", &roundTrip<CreateContactInfo>, "{}", R"({"hashed_values":[]})"},
        {"public part without a picture", &roundTrip<PublicContactInfo>,
         R"({"image_url":null,"last_name":"Ng","first_name":"Ben"})",
         R"({"first_name":"Ben","last_name":"Ng"})"},
        {"public part, picture last", &roundTrip<PublicContactInfo>,
         R"({"first_name":"Ben","last_name":"Ng","image_url":"https://img.example/u2.png"})"},
        {"web contact without a post workspace", &roundTrip<GetWebContactParameters>,
         R"({"channel_name":"Sales","workspace_guid":"ws-1","post_workspace_guid":null})",
         R"({"workspace_guid":"ws-1","channel_name":"Sales"})"},
        {"look-up by phone", &roundTrip<GetUserIdsByReverseLookup>,
         R"({"type":"phone","phones":["+15550100","+15550101"]})"},
        {"look-up by names, none given", &roundTrip<GetUserIdsByReverseLookup>,
         R"({"type":"nameValue","names":[]})", R"({"type":"name","names":[]})"},
        {"look-up answer of mixed entries", &roundTrip<GetUserIdsByReverseLookupResponse>,
         R"({"type":"ondrel_link","total_lookup_count":2.5,"total_found_count":2,)"
         R"("reverse_lookup":[{"value":"ana","user_id":"u-1"},"u-2",3,[true]]})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"contact without first name and agent flag", &readError<Contact>,
         R"({"user_guid":"u-2","last_name":"Ng","voice_gender":"M",)"
         R"("created_at":"2024-03-01T10:00:00.000Z","is_allowed_to_receive_notification":true,)"
         R"("user_type":"user"})",
         missingIn("Contact", "firstName")},
        {"contact with a null kind", &readError<Contact>,
         R"({"user_guid":"u-2","first_name":"Ben","last_name":"Ng","voice_gender":"M",)"
         R"("created_at":"2024-03-01T10:00:00.000Z","is_allowed_to_receive_notification":true,)"
         R"("user_type":null,"is_agent":false})",
         missingIn("Contact", "userType")},
        {"look-up without the notification flag", &readError<ContactLookupInfo>,
         R"({"hashed_value":"h1"})", missingIn("ContactLookupInfo", "registeredForNotifications")},
        {"web contact without the conversation name", &readError<GetWebContactParameters>,
         R"({"workspace_guid":"ws-1"})", missingIn("GetWebContactParameters", "channelName")},
        {"web contact answer without its workspace", &readError<WebContactResponse>,
         "{\"channel\":" PM_CHANNEL "}",
         readLayers({"WebContactResponse"},
                    nestedThrew("WebContactResponse", "workspace",
                                nullFieldError("Workspace", "workspaceGuid")))},
        {"look-up answer without the found count", &readError<GetUserIdsByReverseLookupResponse>,
         R"({"type":"email","total_lookup_count":1})",
         missingIn("GetUserIdsByReverseLookupResponse", "totalFoundCount")},
    };
    expectRefusals(refusals);

    // The web-contact answer keeps "post_workspace": null between its two workspaces' places.
    auto webContact = wire::fromJsonText<WebContactResponse>(std::string_view(
        "{\"channel\":" PM_CHANNEL ",\"post_workspace\":null,\"workspace\":" PM_WORKSPACE "}"));
    ASSERT_TRUE(webContact.has_value()) << webContact.error().toString().toStdString();
    EXPECT_FALSE(webContact->postWorkspace().has_value());
    const Json written = *wire::toJson(*webContact);
    EXPECT_EQ(keysOf(written),
              (std::vector<std::string>{"workspace", "post_workspace", "channel"}));
    EXPECT_TRUE(written["post_workspace"].is_null());
    auto back = wire::fromJsonText<WebContactResponse>(*wire::toJsonText(*webContact));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, *webContact);
}

TEST(PeopleModels, LanguagesVoicesAgentsAndSmallBodiesWriteExactlyTheirKeys)
{
    const ReadWriteCase trips[] = {
        {"a language without voices", &roundTrip<Language>,
         R"({"id":"l-en","name":"English","code":"en","isoCode6393":"eng","supported":true})",
         R"({"id":"l-en","name":"English","code":"en","isoCode6393":"eng","supported":true,)"
         R"("voices":[]})"},
        {"no languages understood", &roundTrip<UpdateLanguageParameters>, "{}",
         R"({"languages":[]})"},
        {"voice settings without the sender's voice", &roundTrip<UpdateGlobalVoiceSettings>,
         R"({"tts_mode":"premium","translation_mode":"dubbing","preserve_senders_voice":null})",
         R"({"tts_mode":"premium","translation_mode":"dubbing"})"},
        {"an agent without a voice", &roundTrip<AgentVoiceSetting>, "{}", R"({"voice_id":null})"},
        {"an agent's voice", &roundTrip<AgentVoiceSetting>, R"({"voice_id":"v-3"})"},
        {"a new agent", &roundTrip<CreateAgentAccount>, R"({"name":"Scribe","kind":"bot"})",
         R"({"name":"Scribe"})"},
        {"a page of agents without results", &roundTrip<ListAgentAccountsResponse>,
         R"({"pagination":{"skip":0,"limit":50.5,"direction":"sideways",)"
         R"("date":"2024-03-01T10:00:00.000Z"},"total_results":50})",
         R"({"pagination":{"skip":0,"limit":50.5,"direction":"unknown_default_open_api",)"
         R"("date":"2024-03-01T10:00:00.000Z"},"total_results":50,"results":[]})"},
        {"paging without direction and date", &roundTrip<ListAgentAccountsPagination>,
         R"({"limit":50,"skip":0,"direction":null})", R"({"skip":0,"limit":50})"},
        {"nobody tagged", &roundTrip<SetTaggedUsersDto>, R"({"user_ids":null})",
         R"({"user_ids":[]})"},
        {"a merge", &roundTrip<MergeUsersDto>, R"({"into_user_guid":"u-1","from_user_guid":"u-9"})",
         R"({"from_user_guid":"u-9","into_user_guid":"u-1"})"},
        {"an export of a whole workspace", &roundTrip<ExportUsersPayload>,
         R"({"workspace_id":"ws-1","start_date":null})",
         R"({"workspace_id":"ws-1","user_ids":[]})"},
        {"an export over a period", &roundTrip<ExportUsersPayload>,
         R"({"workspace_id":"ws-1","user_ids":["u-1"],"start_date":"2024-01-01T00:00:00.000Z",)"
         R"("end_date":"2024-02-01T00:00:00.000Z"})"},
        {"an unverified user", &roundTrip<CreateUnverifiedUser>,
         R"({"email":"ana@example.com","name":"Ana"})",
         R"({"name":"Ana","email":"ana@example.com"})"},
        {"a test user by name only", &roundTrip<CreateTestUser>,
         R"({"last_name":"Ng","first_name":"Ben"})",
         R"({"first_name":"Ben","last_name":"Ng","email":null,"phone":null})"},
        {"a created user of any shape", &roundTrip<CreateUserResponse>,
         R"({"hvtoken":"hv-new","user":{"z":1,"a":[null,{"deep":true}]}})"},
        {"an anonymous user that failed", &roundTrip<CreateAnonymousUserResponse>,
         R"({"success":false,"hvtoken":"hv-anon"})"},
        {"a response in one language only", &roundTrip<ResponseByLanguage>,
         R"({"json":null,"text":null,"language":"es"})", R"({"language":"es"})"},
        {"a response in every form, written in order", &roundTrip<wire::List<ResponseByLanguage>>,
         R"([{"markdown":"**Sí**","html":"<b>Sí</b>","text":"Sí","language":"es",)"
         R"("json":{"actions":["llamar","escribir"],"none":[]}},{"language":"en","json":{}}])",
         R"([{"language":"es","json":{"actions":["llamar","escribir"],"none":[]},"text":"Sí",)"
         R"("html":"<b>Sí</b>","markdown":"**Sí**"},{"language":"en","json":{}}])"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"a language with its ISO key in snake case", &readError<Language>,
         R"({"id":"l","name":"n","code":"c","iso_code_6393":"eng","supported":true})",
         missingIn("Language", "isoCode6393")},
        {"a language with a null support flag", &readError<Language>,
         R"({"id":"l","name":"n","code":"c","isoCode6393":"eng","supported":null})",
         missingIn("Language", "supported")},
        {"voice settings without the speech mode", &readError<UpdateGlobalVoiceSettings>,
         R"({"translation_mode":"dubbing"})", missingIn("UpdateGlobalVoiceSettings", "ttsMode")},
        {"a new agent without a name", &readError<CreateAgentAccount>, "{}",
         missingIn("CreateAgentAccount", "nameValue")},
        {"a page of agents without paging", &readError<ListAgentAccountsResponse>,
         R"({"total_results":1,"results":[]})",
         readLayers({"ListAgentAccountsResponse"},
                    nestedThrew("ListAgentAccountsResponse", "pagination",
                                nullFieldError("ListAgentAccountsPagination", "skip")))},
        {"paging without its size", &readError<ListAgentAccountsResponse>,
         R"({"pagination":{"skip":0},"total_results":1})",
         readLayers({"ListAgentAccountsResponse", "ListAgentAccountsPagination"},
                    nullFieldError("ListAgentAccountsPagination", "limit"))},
        {"a page of agents without the total", &readError<ListAgentAccountsResponse>,
         R"({"pagination":{"skip":0,"limit":50}})",
         missingIn("ListAgentAccountsResponse", "totalResults")},
        {"a merge into nobody", &readError<MergeUsersDto>, R"({"from_user_guid":"u-9"})",
         missingIn("MergeUsersDto", "intoUserGuid")},
        {"a test user without a last name", &readError<CreateTestUser>, R"({"first_name":"Ben"})",
         missingIn("CreateTestUser", "lastName")},
        {"an unverified user without an address", &readError<CreateUnverifiedUser>,
         R"({"name":"Ana"})", missingIn("CreateUnverifiedUser", "email")},
        {"a created user without the user", &readError<CreateUserResponse>, R"({"hvtoken":"hv"})",
         missingIn("CreateUserResponse", "user")},
        {"an anonymous user without the flag", &readError<CreateAnonymousUserResponse>,
         R"({"hvtoken":"hv"})", missingIn("CreateAnonymousUserResponse", "success")},
        {"a response without its language", &readError<ResponseByLanguage>, R"({"text":"hi"})",
         missingIn("ResponseByLanguage", "language")},
        {"a structured entry that is text", &readError<ResponseByLanguage>,
         R"({"language":"es","json":{"actions":"llamar"}})",
         readLayers({"ResponseByLanguage", "Map<String, List<String>>", "List<String>"},
                    u"expected an array but got a string"_qs)},
    };
    expectRefusals(refusals);

    // The body that creates an agent is exactly its one key.
    auto agent =
        CreateAgentAccount::make([](CreateAgentAccountBuilder& b) { b.nameValue("Iris"); });
    ASSERT_TRUE(agent.has_value());
    EXPECT_EQ(wire::toJsonText(*agent)->toStdString(), R"({"name":"Iris"})");

    // Two created users with one token are the same answer only when their users are.
    auto first = wire::fromJsonText<CreateUserResponse>(
        std::string_view(R"({"hvtoken":"hv","user":{"id":1}})"));
    auto same = wire::fromJsonText<CreateUserResponse>(
        std::string_view(R"({"hvtoken":"hv","user":{"id":1.0}})"));
    auto other = wire::fromJsonText<CreateUserResponse>(
        std::string_view(R"({"hvtoken":"hv","user":{"id":2}})"));
    ASSERT_TRUE(first && same && other);
    EXPECT_EQ(*first, *same);
    EXPECT_NE(*first, *other);
}

TEST(PeopleModels, WorkspacePeopleAndScimUsersKeepOptionalMembersApart)
{
    const ReadWriteCase trips[] = {
        {"an outcome with neither list", &roundTrip<AddUsersResponse>, "{}"},
        {"an outcome with an empty list", &roundTrip<AddUsersResponse>,
         R"({"added_users":[],"failed_users":null})", R"({"added_users":[]})"},
        {"an outcome of each kind", &roundTrip<AddUsersResponse>,
         R"({"added_users":[{"user_guid":"u-2","success":true}],"failed_users":[)"
         R"({"email":"x@example.com","success":false,"message":"unknown address"}]})"},
        {"a failure with nothing else", &roundTrip<AddedUser>, R"({"success":false})"},
        {"users to add, none", &roundTrip<AddUserPayload>, R"({"workspace_guid":"ws-1"})",
         R"({"workspace_guid":"ws-1","users":[]})"},
        {"users to add", &roundTrip<AddUserPayload>,
         R"({"workspace_guid":"ws-1","users":[{"email":"ana@example.com"},{"phone":"+1555"}]})"},
        {"a recent user by value name", &roundTrip<RecentUser>,
         R"({"user_id":"u-1","last_updated_ts":1709287200000.5,"status":"removedFromWorkspace",)"
         R"("status_changed_ts":1709287200000})",
         R"({"user_id":"u-1","last_updated_ts":1709287200000.5,)"
         R"("status":"removed_from_workspace","status_changed_ts":1709287200000})"},
        {"a SCIM user without a name", &roundTrip<UserSCIM>,
         R"({"schemas":["urn:ietf:params:scim:schemas:core:2.0:User"],"id":"sc-1",)"
         R"("externalId":"ext-1","active":true,"userName":"ana@example.com",)"
         R"("meta":{"resourceType":"User","created":"2024-03-01T10:00:00.000Z",)"
         R"("lastModified":"2024-03-02T10:00:00.000Z","location":"https://scim.example/Users/sc-1"},)"
         R"("emails":[{"primary":true,"value":"ana@example.com"},)"
         R"({"primary":false,"value":"a@home.example"}]})"},
        {"a SCIM user with an empty name", &roundTrip<UserSCIM>,
         R"({"id":"sc-1","active":false,"userName":"ana","name":{},"meta":{"resourceType":"User",)"
         R"("created":"2024-03-01T10:00:00.000Z","lastModified":"2024-03-01T10:00:00.000Z",)"
         R"("location":"l"}})",
         R"({"schemas":[],"id":"sc-1","active":false,"userName":"ana","name":{},)"
         R"("meta":{"resourceType":"User","created":"2024-03-01T10:00:00.000Z",)"
         R"("lastModified":"2024-03-01T10:00:00.000Z","location":"l"},"emails":[]})"},
        {"members under a lower-case key are no members", &roundTrip<UserSCIMListResponse>,
         R"({"totalResults":1,"startIndex":1,"itemsPerPage":50.5,"resources":[{"id":"x"}]})",
         R"({"schemas":[],"totalResults":1,"startIndex":1,"itemsPerPage":50.5,"Resources":[]})"},
        {"members under Resources", &roundTrip<UserSCIMListResponse>,
         R"({"schemas":["urn:ietf:params:scim:api:messages:2.0:ListResponse"],"totalResults":1,)"
         R"("startIndex":1,"itemsPerPage":50,"Resources":[{"schemas":[],"id":"sc-1",)"
         R"("active":true,"userName":"ana","name":{"givenName":"Ana","familyName":"Lopez"},)"
         R"("meta":{"resourceType":"User","created":"2024-03-01T10:00:00.000Z",)"
         R"("lastModified":"2024-03-01T10:00:00.000Z","location":"l"},"emails":[]}]})"},
        {"a SCIM user to create, least form", &roundTrip<CreateUserSCIMPayload>,
         R"({"active":true,"userName":"ana"})",
         R"({"schemas":[],"userName":"ana","name":{},"emails":[],"active":true,"photos":[]})"},
        {"a name with a key it does not have", &roundTrip<Name>,
         R"({"givenName":"Ana","middleName":"M","familyName":"Lopez"})",
         R"({"givenName":"Ana","familyName":"Lopez"})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"a failed user without its flag", &readError<AddUsersResponse>,
         R"({"failed_users":[{"email":"x@example.com"}]})",
         readLayers({"AddUsersResponse", "List<AddedUser>"}, missingIn("AddedUser", "success"))},
        {"a recent user without a status", &readError<RecentUser>,
         R"({"user_id":"u","last_updated_ts":1,"status_changed_ts":2})",
         missingIn("RecentUser", "status")},
        {"a SCIM user without metadata", &readError<UserSCIM>,
         R"({"id":"sc-1","active":true,"userName":"ana"})",
         readLayers({"UserSCIM"},
                    nestedThrew("UserSCIM", "meta", nullFieldError("Meta", "resourceType")))},
        {"a SCIM user without an id", &readError<UserSCIM>,
         R"({"active":true,"userName":"ana","meta":{"resourceType":"User",)"
         R"("created":"2024-03-01T10:00:00.000Z","lastModified":"2024-03-01T10:00:00.000Z",)"
         R"("location":"l"}})",
         missingIn("UserSCIM", "id")},
        {"a page without its size", &readError<UserSCIMListResponse>,
         R"({"totalResults":1,"startIndex":1})", missingIn("UserSCIMListResponse", "itemsPerPage")},
        {"a photo without its kind", &readError<CreateUserSCIMPayload>,
         R"({"userName":"ana","active":true,"photos":[{"value":"https://img.example/a.png"}]})",
         readLayers({"CreateUserSCIMPayload", "List<Photo>"}, missingIn("Photo", "type"))},
    };
    expectRefusals(refusals);

    // Both lists absent is another outcome than both lists empty.
    auto neither = wire::fromJsonText<AddUsersResponse>(std::string_view("{}"));
    auto bothEmpty = wire::fromJsonText<AddUsersResponse>(
        std::string_view(R"({"added_users":[],"failed_users":[]})"));
    ASSERT_TRUE(neither && bothEmpty);
    EXPECT_NE(*neither, *bothEmpty);
}

TEST(PeopleModels, IdentitiesPhonesAndNotificationsKeepTheirKeysAsTheServiceSpellsThem)
{
    const ReadWriteCase trips[] = {
        {"a voicemail line, least form", &roundTrip<VoicemailPhone>,
         R"({"workspace_guid":"ws-1","phone_number":"+15550100","label":null})",
         R"({"phone_number":"+15550100","workspace_guid":"ws-1"})"},
        {"a number for a line", &roundTrip<wire::List<VoiceMailPhoneNumber>>,
         R"([{"friendlyName":"(555) 010-0100","phoneNumber":"+15550100","isoCountry":"US"}])"},
        {"a created line", &roundTrip<CreatePhoneResponse>,
         R"({"workspace_guid":"ws-1","phone_number":"+15550100","phone_sid":"PN01"})"},
        {"a second address", &roundTrip<Email>, R"({"primary":false,"value":"a@home.example"})"},
        {"two tokens", &roundTrip<NewIdentity>, R"({"hvtoken1":"hv-a","hvtoken2":"hv-b"})"},
        {"a notification, required members only", &roundTrip<Notification>,
         R"({"_id":"n-1","user_id":"u-1","type":"tag","message":"Ben tagged you",)"
         R"("created_on":"2024-03-05T10:00:00.000Z","created_at":"2024-03-05T10:00:01.000Z",)"
         R"("push_info":{"title":"t"},"parent_message_id":null})",
         R"({"_id":"n-1","user_id":"u-1","type":"tag","workspace_id":null,"channel_id":null,)"
         R"("message_id":null,"message":"Ben tagged you","created_on":"2024-03-05T10:00:00.000Z",)"
         R"("created_at":"2024-03-05T10:00:01.000Z"})"},
        {"a notification with its push content", &roundTrip<wire::List<Notification>>,
         R"([{"_id":"n-2","user_id":"u-1","type":"newUser","workspace_id":"ws-1",)"
         R"("channel_id":"ch-1","parent_message_id":"m-0","message_id":"m-1","message":"Hi",)"
         R"("created_on":"2024-03-05T10:00:00.000Z","created_at":"2024-03-05T10:00:01.000Z",)"
         R"("from_user_id":"u-2","pushInfo":{"title":"Ben","subtitle":"Acme","body":"joined",)"
         R"("data":["any",{"json":1}],"badgeCounter":2.5}}])"},
        {"a notification of an unknown kind", &roundTrip<Notification>,
         R"({"_id":"n-1","user_id":"u-1","type":"new_user","workspace_id":null,"channel_id":null,)"
         R"("message_id":null,"message":"m","created_on":"2024-03-05T10:00:00.000Z",)"
         R"("created_at":"2024-03-05T10:00:00.000Z"})",
         R"({"_id":"n-1","user_id":"u-1","type":"unknown_default_open_api","workspace_id":null,)"
         R"("channel_id":null,"message_id":null,"message":"m",)"
         R"("created_on":"2024-03-05T10:00:00.000Z","created_at":"2024-03-05T10:00:00.000Z"})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"a number with snake-case keys", &readError<VoiceMailPhoneNumber>,
         R"({"friendly_name":"f","phone_number":"+1555","iso_country":"US"})",
         missingIn("VoiceMailPhoneNumber", "friendlyName")},
        {"an address without its flag", &readError<Email>, R"({"value":"a@example.com"})",
         missingIn("Email", "primary")},
        {"one token", &readError<NewIdentity>, R"({"hvtoken1":"hv-a"})",
         missingIn("NewIdentity", "hvtoken2")},
        {"a created line without its id", &readError<CreatePhoneResponse>,
         R"({"workspace_guid":"ws-1","phone_number":"+15550100"})",
         missingIn("CreatePhoneResponse", "phoneSid")},
        {"a notification without its second time", &readError<Notification>,
         R"({"_id":"n","user_id":"u","type":"tag","message":"m",)"
         R"("created_on":"2024-03-05T10:00:00.000Z"})",
         missingIn("Notification", "createdAt")},
        {"push content without its counter", &readError<PushInfo>,
         R"({"title":"t","subtitle":"s","body":"b","data":{}})",
         missingIn("PushInfo", "badgeCounter")},
    };
    expectRefusals(refusals);

    // Asking for the push content and leaving it empty fails on its first member.
    auto touched = Notification::make([](NotificationBuilder& b) {
        b.id("n-1").userId("u-1").type(NotificationTypeEnum::tag).message("m");
        b.createdOn(DateTime::fromMicrosecondsSinceEpoch(0, true));
        b.createdAt(DateTime::fromMicrosecondsSinceEpoch(0, true));
        b.pushInfo();
    });
    ASSERT_FALSE(touched.has_value());
    EXPECT_EQ(touched.error().toString(),
              nestedThrew("Notification", "pushInfo", nullFieldError("PushInfo", "title")));
}

TEST(PeopleModels, LiveDevicesSettingsAndNotesWriteTheirNullsAndNoMore)
{
    const ReadWriteCase trips[] = {
        {"a device, platform only", &roundTrip<PutLiveDevicePayload>,
         R"({"platform":"ios","bundle_id":null})", R"({"platform":"ios"})"},
        {"a device of an unknown environment and build", &roundTrip<PutLiveDevicePayload>,
         R"({"platform":"android","app_version":"4.2.0","ptt_channel_id":"pc-1",)"
         R"("fcm_token":"fcm-1","bundle_id":"com.example.other","apns_environment":"development"})",
         R"({"platform":"android","app_version":"4.2.0","ptt_channel_id":"pc-1",)"
         R"("fcm_token":"fcm-1","bundle_id":"unknown_default_open_api",)"
         R"("apns_environment":"unknown_default_open_api"})"},
        {"a device answer, required members only", &roundTrip<LiveDeviceResponse>,
         R"({"device_id":"d-1","platform":"windows","is_live":false,"receives_ptt_push":false})",
         R"({"device_id":"d-1","platform":"windows","bundle_id":null,"is_live":false,)"
         R"("live_since":null,"last_seen_at":null,"expires_at":null,"receives_ptt_push":false})"},
        {"a device answer with a build of its own", &roundTrip<ListLiveDevicesResponse>,
         R"({"devices":[{"device_id":"d-2","platform":"ios","bundle_id":"com.example.other",)"
         R"("is_live":true,"live_since":"2024-03-05T10:00:00.000Z",)"
         R"("last_seen_at":"2024-03-05T10:05:00.000Z","expires_at":"2024-03-05T11:00:00.000Z",)"
         R"("receives_ptt_push":true}]})"},
        {"no devices", &roundTrip<ListLiveDevicesResponse>, "{}", R"({"devices":[]})"},
        {"live settings without a default", &roundTrip<LiveSettingsResponse>,
         R"({"scan":{"mode":"all","include_direct_messages":true},"default_conversation_id":null})",
         R"({"default_conversation_id":null,"scan":{"mode":"all","include_direct_messages":true,)"
         R"("conversation_ids":[]},"updated_at":null,"updated_by_device_id":null})"},
        {"no change", &roundTrip<UpdateLiveSettingsPayload>, R"({"default_conversation_id":null})",
         "{}"},
        {"a change of the watched conversations only", &roundTrip<UpdateLiveSettingsPayload>,
         R"({"scan":{"conversation_ids":["ch-1"]}})"},
        {"a note without its lists", &roundTrip<PersonalNote>,
         R"({"message_id":"m-1","text":"call back","last_updated":"2024-03-05T10:00:00.000Z",)"
         R"("message_created_at":"2024-03-04T10:00:00.000Z","message_created_by":"u-2"})",
         R"({"message_id":"m-1","text":"call back","last_updated":"2024-03-05T10:00:00.000Z",)"
         R"("message_created_at":"2024-03-04T10:00:00.000Z","message_created_by":"u-2",)"
         R"("message_workspace_ids":[],"message_channel_ids":[]})"},
        {"a failed answer for notes", &roundTrip<PersonalNotesResponse>,
         R"({"success":false,"error_message":"not allowed"})",
         R"({"notes":[],"users":[],"success":false,"error_message":"not allowed"})"},
        {"an answer for notes without an error", &roundTrip<PersonalNotesResponse>,
         R"({"notes":[],"users":[],"success":true})",
         R"({"notes":[],"users":[],"success":true,"error_message":null})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"a device without a platform", &readError<PutLiveDevicePayload>,
         R"({"app_version":"4.2.0"})", missingIn("PutLiveDevicePayload", "platform")},
        {"a device answer without its id", &readError<LiveDeviceResponse>,
         R"({"platform":"ios","is_live":true,"receives_ptt_push":true})",
         missingIn("LiveDeviceResponse", "deviceId")},
        {"a device answer without its push flag", &readError<LiveDeviceResponse>,
         R"({"device_id":"d","platform":"ios","is_live":true})",
         missingIn("LiveDeviceResponse", "receivesPttPush")},
        {"live settings without what is watched", &readError<LiveSettingsResponse>,
         R"({"default_conversation_id":"ch-1"})",
         readLayers({"LiveSettingsResponse"},
                    nestedThrew("LiveSettingsResponse", "scan",
                                nullFieldError("LiveScanResponse", "mode")))},
        {"a note without the message's author", &readError<PersonalNote>,
         R"({"message_id":"m-1","text":"t","last_updated":"2024-03-05T10:00:00.000Z",)"
         R"("message_created_at":"2024-03-04T10:00:00.000Z"})",
         missingIn("PersonalNote", "messageCreatedBy")},
        {"a note without its time", &readError<PersonalNote>,
         R"({"message_id":"m-1","text":"t","message_created_at":"2024-03-04T10:00:00.000Z",)"
         R"("message_created_by":"u-2"})",
         missingIn("PersonalNote", "lastUpdated")},
        {"an answer for notes without its flag", &readError<PersonalNotesResponse>, "{}",
         missingIn("PersonalNotesResponse", "success")},
    };
    expectRefusals(refusals);

    // The two builds' bundle ids are the deployment's, the testers' with "-qa"; both read back.
    const std::string production = liveAppBundleId();
    ASSERT_FALSE(production.empty());
    EXPECT_EQ(std::string(liveQaAppBundleId()), production + "-qa");
    auto qa = PutLiveDevicePayload::make([](PutLiveDevicePayloadBuilder& b) {
        b.platform(LivePlatform::ios).bundleId(PutLiveDevicePayloadBundleIdEnum::qaApp);
    });
    ASSERT_TRUE(qa.has_value());
    const std::string qaBody = R"({"platform":"ios","bundle_id":")" + production + R"(-qa"})";
    EXPECT_EQ(wire::toJsonText(*qa)->toStdString(), qaBody);
    auto read = wire::fromJsonText<PutLiveDevicePayload>(std::string_view(qaBody));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, *qa);
    EXPECT_EQ(enumValueRead<PutLiveDevicePayloadBundleIdEnum>(("\"" + production + "\"").c_str()),
              "productionApp");

    // The change body cannot say "no default conversation": unset is simply not written.
    auto cleared = UpdateLiveSettingsPayload::make(
        [](UpdateLiveSettingsPayloadBuilder& b) { b.defaultConversationId(std::nullopt); });
    ASSERT_TRUE(cleared.has_value());
    EXPECT_EQ(wire::toJsonText(*cleared)->toStdString(), "{}");
}

TEST(PeopleModels, EnumerationsReadWireTextsThenValueNamesThenFallBack)
{
    const EnumValueRead reads[] = {
        {&enumValueRead<UserPreferenceName>, R"("show_ai_summary")", "showAiSummary"},
        {&enumValueRead<UserPreferenceName>, R"("showAiSummary")", "showAiSummary"},
        {&enumValueRead<UserPreferenceName>, R"("show_ai_summaries")", "unknownDefaultOpenApi"},
        {&enumValueRead<UserPreferenceName>, R"("keyboard_shortcuts_education_complete")",
         "unknownDefaultOpenApi"},
        {&enumValueRead<UserPreferenceCategory>, R"("conversation_feed")", "conversationFeed"},
        {&enumValueRead<UserPreferenceCategory>, R"("conversationFeed")", "conversationFeed"},
        {&enumValueRead<UserPreferenceCategory>, "4", "unknownDefaultOpenApi"},
        {&enumValueRead<RecentUserStatusEnum>, R"("user_left")", "userLeft"},
        {&enumValueRead<RecentUserStatusEnum>, R"("userLeft")", "userLeft"},
        {&enumValueRead<RecentUserStatusEnum>, R"("paused")", "unknownDefaultOpenApi"},
        {&enumValueRead<RecentUserStatusEnum>, "true", "unknownDefaultOpenApi"},
        {&enumValueRead<GetUserIdsByReverseLookupTypeEnum>, R"("ondrel_link")", "ondrelLink"},
        {&enumValueRead<GetUserIdsByReverseLookupTypeEnum>, R"("name")", "nameValue"},
        {&enumValueRead<GetUserIdsByReverseLookupTypeEnum>, R"("nameValue")", "nameValue"},
        {&enumValueRead<GetUserIdsByReverseLookupTypeEnum>, R"("Name")", "unknownDefaultOpenApi"},
        {&enumValueRead<GetUserIdsByReverseLookupResponseTypeEnum>, R"("email")", "email"},
        {&enumValueRead<NotifiedStatus>, R"("not_notified")", "notNotified"},
        {&enumValueRead<NotifiedStatus>, R"("notNotified")", "notNotified"},
        {&enumValueRead<NotifiedStatus>, R"("Notified")", "unknownDefaultOpenApi"},
        {&enumValueRead<NotificationTypeEnum>, R"("newUser")", "newUser"},
        {&enumValueRead<NotificationTypeEnum>, R"("new_user")", "unknownDefaultOpenApi"},
        {&enumValueRead<ApnsEnvironment>, R"("sandbox")", "sandbox"},
        {&enumValueRead<ApnsEnvironment>, R"("development")", "unknownDefaultOpenApi"},
        {&enumValueRead<PhoneType>, R"("voicemail")", "voicemail"},
        {&enumValueRead<PhoneType>, R"("landline")", "unknownDefaultOpenApi"},
        {&enumValueRead<PutLiveDevicePayloadBundleIdEnum>, R"("qaApp")", "qaApp"},
        {&enumValueRead<PutLiveDevicePayloadBundleIdEnum>, R"("com.example.other")",
         "unknownDefaultOpenApi"},
    };
    expectEnumValueReads(reads);

    // Written: the wire text. Preference names and categories are their value names in snake
    // case, which is also what the preference paths carry.
    EXPECT_EQ(wire::wireTextOf(RecentUserStatusEnum::removedFromChannel),
              u"removed_from_channel"_qs);
    EXPECT_EQ(wire::wireTextOf(GetUserIdsByReverseLookupTypeEnum::nameValue), u"name"_qs);
    EXPECT_EQ(wire::wireTextOf(NotifiedStatus::unknownDefaultOpenApi),
              u"unknown_default_open_api"_qs);
    for (const wire::EnumSchema* schema : {&wire::enumSchemaOf<UserPreferenceName>(),
                                           &wire::enumSchemaOf<UserPreferenceCategory>()}) {
        for (int ordinal = 0; ordinal < schema->count(); ++ordinal) {
            EXPECT_EQ(schema->wireText(ordinal), peopleSnakeCase(schema->valueName(ordinal)))
                << schema->name().toStdString();
        }
    }
    EXPECT_EQ(wire::enumSchemaOf<UserPreferenceName>().count(), 42);
    EXPECT_EQ(wire::enumSchemaOf<UserPreferenceCategory>().count(), 9);
}

TEST(PeopleModels, SecretsNeverReachTheTextForm)
{
    const HiddenSecrets cases[] = {
        {"new identity",
         &printedRecord<NewIdentity>,
         R"({"hvtoken1":"hv-first-secret","hvtoken2":"hv-second-secret"})",
         {"hv-first-secret", "hv-second-secret"}},
        {"created user",
         &printedRecord<CreateUserResponse>,
         R"({"hvtoken":"hv-created-secret","user":{"id":"u-1"}})",
         {"hv-created-secret"}},
        {"anonymous user",
         &printedRecord<CreateAnonymousUserResponse>,
         R"({"success":true,"hvtoken":"hv-anon-secret"})",
         {"hv-anon-secret"}},
        {"cleaned user",
         &printedRecord<CleanedUser>,
         R"({"user_guid":"u-1","email_txt":"e","phone_txt":"p","image_url":"i",)"
         R"("first_name":"Ana","last_name":"Lopez","magicKey":"mk-secret"})",
         {"mk-secret"}},
        {"live device",
         &printedRecord<PutLiveDevicePayload>,
         R"({"platform":"ios","ptt_push_token":"ptt-secret","fcm_token":"fcm-secret"})",
         {"ptt-secret", "fcm-secret"}},
        {"merged sessions",
         &printedRecord<SessionMerge>,
         R"({"hvtoken1":"merge-first-secret","hvtoken2":"merge-second-secret"})",
         {"merge-first-secret", "merge-second-secret"}},
        {"service login",
         &printedRecord<TokenRequest>,
         R"({"idToken":"id-secret","refreshToken":"refresh-secret","forMerge":false})",
         {"id-secret", "refresh-secret"}},
        {"agent credential",
         &printedRecord<CreatedAgentToken>,
         R"({"token":"agent-secret","expires_in_seconds":60,"expires_at":"2026-01-01T00:00:00Z"})",
         {"agent-secret"}},
    };
    expectSecretsHidden(cases);

    // The login answer carries the service token beside the user record.
    nlohmann::ordered_json login = api_client::testing::whoAmIFixture();
    login["hvtoken"] = "hv-login-secret";
    auto answer = wire::fromJsonText<WhoAmIResponse>(login.dump());
    ASSERT_TRUE(answer.has_value()) << answer.error().toString().toStdString();
    EXPECT_EQ(answer->hvtoken(), u"hv-login-secret"_qs);
    EXPECT_FALSE(answer->toString().contains(u"hv-login-secret"_qs));
}

TEST(PeopleModels, TheStandInWhoAmIAnswerReadsWhole)
{
    const QByteArray text = api_client::testing::whoAmIFixtureText();
    ASSERT_FALSE(text.isEmpty());
    auto answer = wire::fromJsonText<WhoAmIResponse>(text);
    ASSERT_TRUE(answer.has_value()) << answer.error().toString().toStdString();
    auto fromTree = wire::fromJson<WhoAmIResponse>(api_client::testing::whoAmIFixture());
    ASSERT_TRUE(fromTree.has_value());
    EXPECT_EQ(*answer, *fromTree);
    EXPECT_EQ(answer->settings().ownerCount(), wire::Number(1));
    EXPECT_EQ(answer->user().entries().size(), 1);
    EXPECT_EQ(answer->user().isVerified(), u"Y"_qs);
    EXPECT_FALSE(answer->hvtoken().has_value());

    // What the client writes of it reads back as the same answer.
    auto again = wire::fromJsonText<WhoAmIResponse>(*wire::toJsonText(*answer));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *answer);
}

TEST(PeopleModels, EveryPeopleAndSettingsModelIsRegisteredUnderItsName)
{
    const char* records[] = {"AddUserPayload",
                             "AddUsersResponse",
                             "AddedUser",
                             "AgentVoiceSetting",
                             "ContactInfoResponse",
                             "ContactLookupInfo",
                             "CreateAnonymousUserResponse",
                             "CreateContactInfo",
                             "CreatePhoneResponse",
                             "CreateTestUser",
                             "CreateUnverifiedUser",
                             "CreateUserResponse",
                             "CreateUserSCIMPayload",
                             "Email",
                             "ExportUsersPayload",
                             "GetUserIdsByReverseLookup",
                             "GetUserIdsByReverseLookupResponse",
                             "LeveledSettings",
                             "ListLiveDevicesResponse",
                             "LiveDeviceResponse",
                             "LiveSettingsResponse",
                             "MergeUsersDto",
                             "Name",
                             "NewIdentity",
                             "PersonalNote",
                             "PersonalNotesResponse",
                             "Photo",
                             "PublicContactInfo",
                             "PutLiveDevicePayload",
                             "RecentUser",
                             "ResponseByLanguage",
                             "Settings",
                             "UpdateGlobalVoiceSettings",
                             "UpdateLiveSettingsPayload",
                             "UserEngagementSummary",
                             "UserProfile",
                             "UserProfileV3",
                             "UserSCIM",
                             "UserSCIMListResponse",
                             "VoiceMailPhoneNumber",
                             "VoicemailPhone",
                             "WorkspaceSettings"};
    for (const char* name : records) {
        const wire::RecordSchema* schema =
            wire::Serializers::instance().recordNamed(QString::fromLatin1(name));
        ASSERT_NE(schema, nullptr) << name;
        EXPECT_EQ(schema->className(), QLatin1String(name));
    }
    const char* enums[] = {"ApnsEnvironment",
                           "GetUserIdsByReverseLookupResponseTypeEnum",
                           "GetUserIdsByReverseLookupTypeEnum",
                           "NotifiedStatus",
                           "PutLiveDevicePayloadBundleIdEnum",
                           "RecentUserStatusEnum"};
    for (const char* name : enums) {
        EXPECT_NE(wire::Serializers::instance().enumNamed(QString::fromLatin1(name)), nullptr)
            << name;
    }
}

#undef PM_USER_REQUIRED
#undef PM_USER_TAIL
#undef PM_USER_WRITTEN
#undef PM_IDENTITY
#undef PM_WORKSPACE
#undef PM_CHANNEL
#undef PM_SUMMARY
