// The user and people records: the user record and what it nests (identities, environments,
// profile entries, notification settings, lifecycle events), the small user look-ups, the
// people and settings bodies and the avatar layout. Per family: realistic values read and
// written back in schema order, what absent, null and unknown members become, and the failures
// that name the record and field.
#include "api_client/src/model/add_profile.h"
#include "api_client/src/model/avatar_layout.h"
#include "api_client/src/model/cleaned_user.h"
#include "api_client/src/model/model_cases_fixture.h"
#include "api_client/src/model/notification_settings.h"
#include "api_client/src/model/setting.h"
#include "api_client/src/model/setting_value.h"
#include "api_client/src/model/top_user_emoji.h"
#include "api_client/src/model/top_user_emoji_v6.h"
#include "api_client/src/model/update_profile.h"
#include "api_client/src/model/update_user.h"
#include "api_client/src/model/update_user_role_parameters.h"
#include "api_client/src/model/update_user_setting.h"
#include "api_client/src/model/user_dto.h"
#include "api_client/src/model/user_entry_update_response.h"
#include "api_client/src/model/user_index.h"
#include "api_client/src/model/user_info.h"
#include "api_client/src/model/user_last_seen.h"
#include "api_client/src/model/user_membership_status.h"
#include "api_client/src/model/user_merge.h"
#include "api_client/src/model/user_not_allowed_receive_notification.h"
#include "api_client/src/model/user_search_parameters.h"
#include "api_client/src/model/users_not_allowed_receive_notifications.h"
#include "api_client/src/model/users_not_allowed_receive_notifications_v2.h"
#include "api_client/src/model/vanity_name_check_response.h"

#include <string>

using namespace ondrel;
using namespace ondrel::api_client;
using namespace ondrel::api_client::model_cases;
using namespace ondrel::wire::testing;

// The required members of a user record, in schema order around the always-written ones.
#define PEOPLE_USER_HEAD                                                                           \
    R"({"user_guid":"u-1","uuid":"5f0c2a1e-8d4b-4c1a-9a57-2f1d6c3b7e90",)"                         \
    R"("image_url":"https://img.example.test/u-1.png",)" PEOPLE_USER_TIMES
#define PEOPLE_USER_TIMES                                                                          \
    R"("created_ts":1709633730000,"last_updated_ts":1709633731000.5,)"                             \
    R"("last_seen_ts":1709640000000,"timezone_offset_minutes":-300,"is_verified":"Y")"
#define PEOPLE_USER_TAIL                                                                           \
    R"("has_fcm_token":false,"tts_mode":"standard","translation_mode":"not_specified",)"           \
    R"("preserve_senders_voice":true)"
#define PEOPLE_ENTRY                                                                               \
    R"({"entry_guid":"e-1","group_cd":"CALLME","type_cd":"mobile","label_txt":"Mobile",)"          \
    R"("value_txt":"+15550100","also_supports_mask":5})"

TEST(UserModels, TheUserRecordWritesEveryListAndTheOwnerEvenWhenEmpty)
{
    const ReadWriteCase trips[] = {
        {"every member", &roundTrip<UserDto>,
         R"({"user_guid":"u-1","uuid":"5f0c2a1e-8d4b-4c1a-9a57-2f1d6c3b7e90",)"
         R"("first_name":"Ana","last_name":"Ruiz","image_url":"https://img.example.test/u-1.png",)"
         R"("created_by":"u-0","role":"member",)" PEOPLE_USER_TIMES
         R"(,"phone_txt":"+15550100","email_txt":"ana@example.test",)"
         R"("workspace_guids":["w-1","w-2"],"identities":[{"user_guid":"u-1",)"
         R"("provider_email":"ana@example.test","provider":"google","is_verified":"Y"}],)"
         R"("settings":{"theme":"dark"},"entries":[)" PEOPLE_ENTRY R"(],)"
         R"("last_seen_on":"2024-03-05T12:00:00.000Z",)"
         R"("notification_settings":{"notify_by":{"MSG_NEW":{"push":true}}},)"
         R"("environments":[{"name":"eu","apiUrl":"https://api.eu.example.test",)"
         R"("wsUrl":"wss://ws.eu.example.test"}],"languages":["en","es"],)"
         R"("voice_gender":"F","voice_id":"v-3",)" PEOPLE_USER_TAIL
         R"(,"lifecycle_events":[{"type":"Login","times":12}],"user_type":"user",)"
         R"("is_agent":false,"owner_id":"u-0"})"},
        {"required members only, profile-only keys ignored", &roundTrip<UserDto>,
         PEOPLE_USER_HEAD
         "," PEOPLE_USER_TAIL
         R"(,"user_type":"bot","is_agent":true,"unverifiedIdentities":[],"workspaces":[],)"
         R"("personalLinks":[],"channels":[],"first_name":null,"owner_id":null})",
         PEOPLE_USER_HEAD
         R"(,"workspace_guids":[],"identities":[],"settings":{},"entries":[],)"
         R"("environments":[],"languages":[],)" PEOPLE_USER_TAIL
         R"(,"lifecycle_events":[],"user_type":"bot","is_agent":true,"owner_id":null})"},
        {"an unknown translation mode", &roundTrip<UserDto>,
         PEOPLE_USER_HEAD
         R"(,"has_fcm_token":false,"tts_mode":"standard","translation_mode":"subtitles",)"
         R"("preserve_senders_voice":true,"user_type":"user","is_agent":false})",
         PEOPLE_USER_HEAD
         R"(,"workspace_guids":[],"identities":[],"settings":{},"entries":[],)"
         R"("environments":[],"languages":[],"has_fcm_token":false,"tts_mode":"standard",)"
         R"("translation_mode":"unknown_default_open_api","preserve_senders_voice":true,)"
         R"("lifecycle_events":[],"user_type":"user","is_agent":false,"owner_id":null})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"no image", &readError<UserDto>, R"({"user_guid":"u","uuid":"x"})",
         missingIn("UserDto", "imageUrl")},
        {"neither id nor verification", &readError<UserDto>, R"({"image_url":"i"})",
         missingIn("UserDto", "userGuid")},
        {"verification as a boolean", &readError<UserDto>,
         R"({"user_guid":"u","is_verified":false})",
         readLayers({"UserDto", "String"}, u"expected a string but got a boolean"_qs)},
        {"a number among the languages", &readError<UserDto>,
         R"({"user_guid":"u","languages":["en",3]})",
         readLayers({"UserDto", "List<String>", "String"},
                    u"expected a string but got an integer"_qs)},
        {"a number among the settings", &readError<UserDto>,
         R"({"user_guid":"u","settings":{"theme":1}})",
         readLayers({"UserDto", "Map<String, String>", "String"},
                    u"expected a string but got an integer"_qs)},
    };
    expectRefusals(refusals);

    // Written without an owner, read back: the same record.
    auto written = wire::fromJson<UserDto>(
        json(PEOPLE_USER_HEAD "," PEOPLE_USER_TAIL R"(,"user_type":"user","is_agent":false})"));
    ASSERT_TRUE(written.has_value());
    EXPECT_FALSE(written->ownerId().has_value());
    auto again = wire::fromJson<UserDto>(*wire::toJson(*written));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *written);
    EXPECT_EQ(again->hash(), written->hash());
}

TEST(UserModels, IdentitiesAndEnvironmentsKeepTheirTextFlagsAndCamelCaseKeys)
{
    const ReadWriteCase trips[] = {
        {"identity, every member", &roundTrip<UserIdentity>,
         R"({"user_guid":"u-1","provider_email":"ana@example.test","provider":"apple",)"
         R"("provider_uid":"001234.abcd","image_url":"https://img.example.test/a.png",)"
         R"("first_name":"Ana","last_name":"Ruiz","is_verified":"Y","provider_phone":"+1555"})"},
        {"identity with a null e-mail", &roundTrip<UserIdentity>,
         R"({"is_verified":"N","provider_email":null,"user_guid":"u-1"})",
         R"({"user_guid":"u-1","is_verified":"N"})"},
        {"environment", &roundTrip<UserEnvironment>,
         R"({"wsUrl":"wss://ws.example.test","apiUrl":"https://api.example.test","name":"us"})",
         R"({"name":"us","apiUrl":"https://api.example.test","wsUrl":"wss://ws.example.test"})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"identity without verification", &readError<UserIdentity>, R"({"user_guid":"u"})",
         missingIn("UserIdentity", "isVerified")},
        {"identity with null verification", &readError<UserIdentity>,
         R"({"user_guid":"u","is_verified":null})", missingIn("UserIdentity", "isVerified")},
        {"identity without its user", &readError<UserIdentity>, R"({"is_verified":"Y"})",
         missingIn("UserIdentity", "userGuid")},
        {"identity verified as a boolean", &readError<UserIdentity>,
         R"({"user_guid":"u","is_verified":true})",
         readLayers({"UserIdentity", "String"}, u"expected a string but got a boolean"_qs)},
        {"environment in snake case", &readError<UserEnvironment>,
         R"({"name":"us","api_url":"a","ws_url":"w"})", missingIn("UserEnvironment", "apiUrl")},
    };
    expectRefusals(refusals);
}

TEST(UserModels, ProfileEntriesAndTheirUpdateAnswerRequireEveryMember)
{
    const ReadWriteCase trips[] = {
        {"entry", &roundTrip<UserEntryDto>, PEOPLE_ENTRY},
        {"entry with an unknown group", &roundTrip<UserEntryDto>,
         R"({"entry_guid":"e","group_cd":"FAXME","type_cd":"t","label_txt":"l","value_txt":"v",)"
         R"("also_supports_mask":0})",
         R"({"entry_guid":"e","group_cd":"unknown_default_open_api","type_cd":"t",)"
         R"("label_txt":"l","value_txt":"v","also_supports_mask":0})"},
        {"update answer", &roundTrip<UserEntryUpdateResponse>,
         R"({"entry_guid":"e-1","group_cd":"PAYME","type_cd":"iban","label_txt":"Bank",)"
         R"("value_txt":"DE00","also_supports_mask":1.5,"user_guid":"u-1"})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"entry without its mask", &readError<UserEntryDto>,
         R"({"entry_guid":"e","group_cd":"CALLME","type_cd":"t","label_txt":"l","value_txt":"v"})",
         missingIn("UserEntryDto", "alsoSupportsMask")},
        {"entry with a text mask", &readError<UserEntryDto>,
         R"({"entry_guid":"e","also_supports_mask":"5"})",
         readLayers({"UserEntryDto", "num"}, u"expected a number but got a string"_qs)},
        {"entry with a null label", &readError<UserEntryDto>,
         R"({"entry_guid":"e","group_cd":"CALLME","type_cd":"t","label_txt":null,)"
         R"("value_txt":"v","also_supports_mask":1})",
         missingIn("UserEntryDto", "labelTxt")},
        {"an entry is no update answer", &readError<UserEntryUpdateResponse>, PEOPLE_ENTRY,
         missingIn("UserEntryUpdateResponse", "userGuid")},
    };
    expectRefusals(refusals);
}

TEST(UserModels, LookUpsOfUsersKeepNullsWhereTheyAreAlwaysWritten)
{
    const ReadWriteCase trips[] = {
        {"last seen, every member", &roundTrip<wire::List<UserLastSeen>>,
         R"([{"id":"u-1","last_seen_at":"2024-03-05T12:00:00.000Z","timezone_offset_minutes":-300},)"
         R"({"id":"u-2"}])"},
        {"last seen with a null time", &roundTrip<UserLastSeen>,
         R"({"id":"u-1","last_seen_at":null})", R"({"id":"u-1"})"},
        {"no last seen", &roundTrip<wire::List<UserLastSeen>>, "[]"},
        {"index lines", &roundTrip<wire::List<UserIndex>>,
         R"([{"id":"u-1","last_updated_at":"2024-03-05T12:00:00.000Z"}])"},
        {"a person by e-mail", &roundTrip<UserInfo>, R"({"email":"ana@example.test"})"},
        {"a person with nothing set", &roundTrip<UserInfo>, R"({"email":null})", "{}"},
        {"a merge of nobody", &roundTrip<UserMerge>, "{}", R"({"user_guids":[]})"},
        {"a merge", &roundTrip<UserMerge>, R"({"user_guids":["u-1","u-2"]})"},
        {"a search with nothing set", &roundTrip<UserSearchParameters>, "{}",
         R"({"query":null,"user_guids":null,"last_updated":null})"},
        {"a search with an empty id list", &roundTrip<UserSearchParameters>,
         R"({"user_guids":[],"query":"ana"})",
         R"({"query":"ana","user_guids":[],"last_updated":null})"},
        {"a search by time", &roundTrip<UserSearchParameters>,
         R"({"query":null,"user_guids":null,"last_updated":"2024-03-05T12:00:00.000Z"})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"last seen without an id", &readError<UserLastSeen>, R"({"timezone_offset_minutes":60})",
         missingIn("UserLastSeen", "id")},
        {"index line without its time", &readError<UserIndex>, R"({"id":"u"})",
         missingIn("UserIndex", "lastUpdatedAt")},
    };
    expectRefusals(refusals);

    // All three search members null: read back, the same value as the one written.
    auto search = UserSearchParameters::make([](UserSearchParametersBuilder&) {});
    ASSERT_TRUE(search.has_value());
    auto back = wire::fromJson<UserSearchParameters>(*wire::toJson(*search));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, *search);

    const EnumValueRead reads[] = {
        {&enumValueRead<UserType>, R"("bot")", "bot"},
        {&enumValueRead<UserType>, R"("robot")", "unknownDefaultOpenApi"},
        {&enumValueRead<UserType>, "3", "unknownDefaultOpenApi"},
        {&enumValueRead<UserMembershipStatus>, R"("removed_from_workspace")",
         "removedFromWorkspace"},
        {&enumValueRead<UserMembershipStatus>, R"("removedFromWorkspace")", "removedFromWorkspace"},
        {&enumValueRead<UserMembershipStatus>, R"("user_left")", "userLeft"},
        {&enumValueRead<UserMembershipStatus>, R"("left")", "unknownDefaultOpenApi"},
    };
    expectEnumValueReads(reads);
    EXPECT_EQ(wire::wireTextOf(UserMembershipStatus::removedFromWorkspace),
              u"removed_from_workspace"_qs);
}

TEST(UserModels, NotificationExclusionsAreThreeDistinctForms)
{
    const ReadWriteCase trips[] = {
        {"first form", &roundTrip<UsersNotAllowedReceiveNotifications>,
         R"({"phone":"+15550100","user_id":"u-1"})", R"({"user_id":"u-1","phone":"+15550100"})"},
        {"second form, id only", &roundTrip<UsersNotAllowedReceiveNotificationsV2>,
         R"({"user_id":"u-1","phone":null,"email":null})", R"({"user_id":"u-1"})"},
        {"second form, every member", &roundTrip<UsersNotAllowedReceiveNotificationsV2>,
         R"({"email":"a@example.test","user_id":"u-1","phone":"+1555"})",
         R"({"user_id":"u-1","phone":"+1555","email":"a@example.test"})"},
        {"newer form, every member", &roundTrip<UserNotAllowedReceiveNotification>,
         R"({"email":"a@example.test","user_id":"u-1","phone":"+1555"})",
         R"({"user_id":"u-1","phone":"+1555","email":"a@example.test"})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"first form without a phone", &readError<UsersNotAllowedReceiveNotifications>,
         R"({"user_id":"u","phone":null})",
         missingIn("UsersNotAllowedReceiveNotifications", "phone")},
        {"second form without a user", &readError<UsersNotAllowedReceiveNotificationsV2>,
         R"({"phone":"p"})", missingIn("UsersNotAllowedReceiveNotificationsV2", "userId")},
        {"newer form without a user", &readError<UserNotAllowedReceiveNotification>,
         R"({"email":"e"})", missingIn("UserNotAllowedReceiveNotification", "userId")},
    };
    expectRefusals(refusals);
}

TEST(UserModels, VanityNamesCleanedUsersAndTopEmojiNameTheirFirstMissingMember)
{
    const ReadWriteCase trips[] = {
        {"vanity name without a reason", &roundTrip<VanityNameCheckResponse>,
         R"({"available":true,"name":"ana"})", R"({"name":"ana","available":true,"reason":null})"},
        {"vanity name taken", &roundTrip<VanityNameCheckResponse>,
         R"({"name":"ana","available":false,"reason":"taken"})"},
        {"cleaned user", &roundTrip<CleanedUser>,
         R"({"user_guid":"u-1","email_txt":"ana@example.test","phone_txt":"",)"
         R"("image_url":"https://img.example.test/u-1.png","first_name":"Ana",)"
         R"("last_name":"Ruiz","magicKey":"mk-redacted"})"},
        {"top emoji without users", &roundTrip<TopUserEmoji>, R"({"reaction":"👍","count":3})",
         R"({"reaction":"👍","count":3,"user_ids":[]})"},
        {"top emoji with a fractional count", &roundTrip<TopUserEmojiV6>,
         R"({"reaction":"🎉","count":3.5,"user_ids":["u-1"]})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"vanity name without the name", &readError<VanityNameCheckResponse>,
         R"({"available":true})", missingIn("VanityNameCheckResponse", "nameValue")},
        {"vanity name with a null answer", &readError<VanityNameCheckResponse>,
         R"({"name":"ana","available":null})", missingIn("VanityNameCheckResponse", "available")},
        {"cleaned user with a snake-case key", &readError<CleanedUser>,
         R"({"user_guid":"u","email_txt":"e","phone_txt":"p","image_url":"i","first_name":"f",)"
         R"("last_name":"l","magic_key":"k"})",
         missingIn("CleanedUser", "magicKey")},
        {"cleaned user with a null image", &readError<CleanedUser>,
         R"({"user_guid":"u","email_txt":"e","phone_txt":"p","image_url":null})",
         missingIn("CleanedUser", "imageUrl")},
        {"top emoji without a count", &readError<TopUserEmoji>, R"({"reaction":"👍"})",
         missingIn("TopUserEmoji", "count")},
    };
    expectRefusals(refusals);
}

TEST(UserModels, NotificationSettingsAlwaysCarryTheirEventTable)
{
    const ReadWriteCase trips[] = {
        {"nothing set", &roundTrip<NotificationSettings>, "{}", R"({"notify_by":{}})"},
        {"one event kind", &roundTrip<NotificationSettings>,
         R"({"notify_by":{"MSG_NEW":{"push":true,"sms":false},"TEAM_NEWS":{"email":true}}})",
         R"({"notify_by":{"MSG_NEW":{"sms":false,"push":true}}})"},
        {"every event kind, read out of order", &roundTrip<NotifyBy>,
         R"({"CHANNEL_REMINDER":{},"DAILY_DIGEST":{"email":true},"ACTION_ITEM_DONE":{},)"
         R"("ACTION_ITEM_ASSIGNED_TO_ME":{},"WS_ADDED":{},"WS_JOINED":{},"WS_INVITE":{},)"
         R"("MEET_JOINED":{},"MEET_ENDED":{},"MEET_UPDATE_MEMBER":{},"MEET_UPDATE_CREATOR":{},)"
         R"("MEET_NEW":{},"EMOTICON_RSP":{},"MSG_NEW":{},"CONV_ADDED_NAMED":{}})",
         R"({"DAILY_DIGEST":{"email":true},"CONV_ADDED_NAMED":{},"MSG_NEW":{},)"
         R"("EMOTICON_RSP":{},"MEET_NEW":{},"MEET_UPDATE_CREATOR":{},"MEET_UPDATE_MEMBER":{},)"
         R"("MEET_ENDED":{},"MEET_JOINED":{},"WS_INVITE":{},"WS_JOINED":{},"WS_ADDED":{},)"
         R"("ACTION_ITEM_ASSIGNED_TO_ME":{},"ACTION_ITEM_DONE":{},"CHANNEL_REMINDER":{}})"},
        {"addresses and an empty conversation list", &roundTrip<NotificationSettings>,
         R"({"notify_by":{},"primary_notification_email":"ana@example.test",)"
         R"("primary_notification_phone":"+1555","product_notification_email":"p@example.test",)"
         R"("conversation_settings":[]})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"a flag as text", &readError<NotifyByMethods>, R"({"push":"yes"})",
         readLayers({"NotifyByMethods", "bool"}, u"expected a boolean but got a string"_qs)},
    };
    expectRefusals(refusals);

    // An unset flag is not a false one.
    auto unset = NotifyByMethods::make([](NotifyByMethodsBuilder& b) { b.push(true); });
    auto off = NotifyByMethods::make([](NotifyByMethodsBuilder& b) { b.push(true).sms(false); });
    ASSERT_TRUE(unset && off);
    EXPECT_NE(*unset, *off);
    EXPECT_EQ(wire::toJson(*unset)->dump(), R"({"push":true})");
}

TEST(UserModels, SettingsDescribeTheirLevelAndReason)
{
    const ReadWriteCase trips[] = {
        {"setting without a description", &roundTrip<Setting>,
         R"({"id":"s-1","name":"allow_guests","applied_to":"workspace"})",
         R"({"id":"s-1","name":"allow_guests","applied_to":"workspace","description":null})"},
        {"setting at an unknown level", &roundTrip<Setting>,
         R"({"id":"s","name":"n","applied_to":"team","description":"d"})",
         R"({"id":"s","name":"n","applied_to":"unknown_default_open_api","description":"d"})"},
        {"value whose reason is spelled by its name", &roundTrip<SettingValue>,
         R"({"value":false,"reason":"userPermission"})",
         R"({"value":false,"reason":"user_permission"})"},
        {"value with an unknown reason", &roundTrip<SettingValue>,
         R"({"value":true,"reason":"beta"})",
         R"({"value":true,"reason":"unknown_default_open_api"})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"setting without a level", &readError<Setting>, R"({"id":"s","name":"n"})",
         missingIn("Setting", "appliedTo")},
        {"setting without a name", &readError<Setting>, R"({"id":"s","applied_to":"channel"})",
         missingIn("Setting", "nameValue")},
        {"value as text", &readError<SettingValue>, R"({"value":"true","reason":"quota_exceeded"})",
         readLayers({"SettingValue", "bool"}, u"expected a boolean but got a string"_qs)},
        {"value without a reason", &readError<SettingValue>, R"({"value":true})",
         missingIn("SettingValue", "reason")},
    };
    expectRefusals(refusals);
}

TEST(UserModels, UserAndProfileUpdatesWriteOnlyWhatWasSet)
{
    const ReadWriteCase trips[] = {
        {"names only", &roundTrip<UpdateUser>, R"({"last_name":"Ruiz","first_name":"Ana"})",
         R"({"first_name":"Ana","last_name":"Ruiz"})"},
        {"nothing", &roundTrip<UpdateUser>,
         R"({"notification_settings":null,"settings":null,"image_url":null})", "{}"},
        {"every member", &roundTrip<UpdateUser>,
         R"({"first_name":"Ana","last_name":"Ruiz","image_url":"https://img.example.test/a.png",)"
         R"("is_verified":true,"last_seen_ts":1709640000000,"timezone_offset_minutes":60,)"
         R"("settings":{},"notification_settings":{"notify_by":{"WS_INVITE":{"email":false}}}})"},
        {"new entry with a lower-case group", &roundTrip<AddProfile>,
         R"({"group_cd":"payme","type_cd":"iban","label_txt":"Bank","value_txt":"DE00",)"
         R"("also_supports_mask":0})"},
        {"changed entry without its id", &roundTrip<UpdateProfile>,
         R"({"group_cd":"CALLME","type_cd":"t","label_txt":"l","value_txt":"v",)"
         R"("also_supports_mask":1,"entry_guid":null})",
         R"({"group_cd":"CALLME","type_cd":"t","label_txt":"l","value_txt":"v",)"
         R"("also_supports_mask":1})"},
        {"changed entry, id last", &roundTrip<UpdateProfile>,
         R"({"entry_guid":"e-1","group_cd":"CALLME","type_cd":"t","label_txt":"l",)"
         R"("value_txt":"v","also_supports_mask":1})",
         R"({"group_cd":"CALLME","type_cd":"t","label_txt":"l","value_txt":"v",)"
         R"("also_supports_mask":1,"entry_guid":"e-1"})"},
        {"a setting", &roundTrip<UpdateUserSetting>, R"({"name":"theme","value":"dark"})"},
        {"a role nobody knows", &roundTrip<UpdateUserRoleParameters>,
         R"({"workspace_id":"w-1","user_id":"u-2","role":"superuser"})",
         R"({"workspace_id":"w-1","user_id":"u-2","role":"unknown_default_open_api"})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"new entry without its mask", &readError<AddProfile>,
         R"({"group_cd":"CALLME","type_cd":"t","label_txt":"l","value_txt":"v"})",
         missingIn("AddProfile", "alsoSupportsMask")},
        {"setting without a value", &readError<UpdateUserSetting>, R"({"name":"theme"})",
         missingIn("UpdateUserSetting", "value")},
        {"role change without a role", &readError<UpdateUserRoleParameters>,
         R"({"workspace_id":"w","user_id":"u"})", missingIn("UpdateUserRoleParameters", "role")},
    };
    expectRefusals(refusals);

    // The group of a stored entry is the enumeration: only the exact capital text reads.
    EXPECT_EQ(enumValueRead<ProfileEntryGroup>(R"("payme")"), "unknownDefaultOpenApi");
    EXPECT_EQ(enumValueRead<ProfileEntryGroup>(R"("PAYME")"), "PAYME");

    // What the user update sends: the two names, then the notification settings last.
    auto update = UpdateUser::make([](UpdateUserBuilder& b) {
        b.firstName("Ana").lastName("Ruiz");
        b.notificationSettings().notifyBy().MSG_NEW().push(true);
    });
    ASSERT_TRUE(update.has_value());
    EXPECT_EQ(wire::toJson(*update)->dump(),
              R"({"first_name":"Ana","last_name":"Ruiz",)"
              R"("notification_settings":{"notify_by":{"MSG_NEW":{"push":true}}}})");
}

TEST(UserModels, AvatarLayoutsNestToAnyReasonableDepthAndRefuseAHostileOne)
{
    const ReadWriteCase trips[] = {
        {"three levels", &roundTrip<AvatarLayout>,
         R"({"avatars":[{"children":[{"children":[{"children":[],"type":"image",)"
         R"("image_url":"https://img.example.test/a.png"},{"children":[],"type":"text",)"
         R"("text":"AR"}],"type":"column"}],"type":"row"}],"numRows":2.5,"numColumns":2})"},
        {"an item with neither image nor text", &roundTrip<AvatarGridItem>,
         R"({"type":"row","image_url":null})", R"({"children":[],"type":"row"})"},
        {"an unknown item kind", &roundTrip<AvatarGridItem>, R"({"type":"grid"})",
         R"({"children":[],"type":"unknown_default_open_api"})"},
    };
    expectRoundTrips(trips);

    const RefusedRead refusals[] = {
        {"item without a kind", &readError<AvatarGridItem>, R"({"children":[]})",
         missingIn("AvatarGridItem", "type")},
        {"layout without columns", &readError<AvatarLayout>, R"({"avatars":[],"numRows":1})",
         missingIn("AvatarLayout", "numColumns")},
    };
    expectRefusals(refusals);

    // A layout nested far deeper than any picture needs is refused with an error; reading it
    // must not run the stack out.
    const int levels = 20000;
    std::string deep = R"({"numRows":1,"numColumns":1,"avatars":[)";
    deep.reserve(deep.size() + levels * 40);
    for (int level = 0; level < levels; ++level) {
        deep += R"({"type":"row","children":[)";
    }
    deep += R"({"type":"image"})";
    for (int level = 0; level < levels; ++level) {
        deep += "]}";
    }
    deep += "]}";
    auto hostile = wire::fromJson<AvatarLayout>(json(deep.c_str()));
    ASSERT_FALSE(hostile.has_value());
    EXPECT_TRUE(hostile.error().toString().contains(u"JSON nested too deeply"_qs));
}

TEST(UserModels, EveryPeopleRecordIsRegisteredUnderItsName)
{
    const char* records[] = {"AddProfile",
                             "CleanedUser",
                             "UpdateProfile",
                             "UpdateUserRoleParameters",
                             "UpdateUserSetting",
                             "UserEntryUpdateResponse",
                             "UserIndex",
                             "UserInfo",
                             "UserMerge",
                             "UserSearchParameters",
                             "VanityNameCheckResponse"};
    for (const char* name : records) {
        const wire::RecordSchema* schema =
            wire::Serializers::instance().recordNamed(QString::fromLatin1(name));
        ASSERT_NE(schema, nullptr) << name;
        EXPECT_EQ(schema->className(), QLatin1String(name));
    }
}

#undef PEOPLE_USER_HEAD
#undef PEOPLE_USER_TIMES
#undef PEOPLE_USER_TAIL
#undef PEOPLE_ENTRY
