// Request bodies about conversations (creating, posting, changing), and the folder, invitation and
// inbox records: what each writes, member for member, and where it refuses to build or read.
#include "api_client/src/model/add_collaborators.h"
#include "api_client/src/model/convert_dm_into_named_conversation_dto.h"
#include "api_client/src/model/create_conversation_attachment_v5_payload.h"
#include "api_client/src/model/create_conversation_audio_v5_payload.h"
#include "api_client/src/model/create_conversation_text_v5_payload.h"
#include "api_client/src/model/create_derived_conversation.h"
#include "api_client/src/model/create_derived_conversation_v2.h"
#include "api_client/src/model/create_folder_payload.h"
#include "api_client/src/model/create_inbox_notification.h"
#include "api_client/src/model/create_named_conversation.h"
#include "api_client/src/model/create_workspace_invite_request.h"
#include "api_client/src/model/export_conversations_payload.h"
#include "api_client/src/model/folder.h"
#include "api_client/src/model/inbox_notification_response.h"
#include "api_client/src/model/invite_detail_response.h"
#include "api_client/src/model/invite_user_dto.h"
#include "api_client/src/model/joinable_workspace.h"
#include "api_client/src/model/list_count_folders_grouped_by_workspace.h"
#include "api_client/src/model/list_folders_response.h"
#include "api_client/src/model/send_conversation_signal_payload.h"
#include "api_client/src/model/set_channel_visibility_dto.h"
#include "api_client/src/model/update_channel_parameters.h"
#include "api_client/src/model/update_channel_retention_time.h"
#include "api_client/src/model/workspace_invite_response.h"
#include "api_client/wire/tests/wire_test_support.h"

#include <functional>
#include <string>
#include <vector>

using namespace ondrel;
using namespace ondrel::api_client;
using namespace ondrel::wire::testing;

namespace {

// The JSON written, or the failure's text.
template <class T> std::string written(const wire::WireResult<T>& value)
{
    if (!value) {
        return value.error().toString().toStdString();
    }
    auto json = wire::toJson(*value);
    return json ? json->dump() : json.error().toString().toStdString();
}

template <class T> std::string reread(const std::string& text)
{
    return written(wire::fromJson<T>(json(text.c_str())));
}

std::string missing(const char* record, const char* field)
{
    return nullFieldError(record, field).toStdString();
}

std::string reading(const char* type, const std::string& cause)
{
    return "Deserializing to '" + std::string(type) + "' failed due to: " + cause;
}

std::string nested(const char* record, const char* field, const std::string& cause)
{
    return "Tried to build class \"" + std::string(record) + "\" but nested builder for field \"" +
           field + "\" threw: " + cause;
}

struct Case
{
    const char* what;
    std::function<std::string()> run;
    std::string expected;
};

void check(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        EXPECT_EQ(c.run(), c.expected) << c.what;
    }
}

// The AI chat body as the facade makes it: message sources feed the response request.
wire::WireResult<CreateDerivedConversationV2>
aiChat(std::optional<QString> promptId, const std::vector<DerviedConversationSource>& sources)
{
    return CreateDerivedConversationV2::make([&](CreateDerivedConversationV2Builder& b) {
        b.workspaceGuid("ws-1").description("AI Chat");
        b.sources(wire::List<DerviedConversationSource>(sources));
        std::vector<QString> ids;
        for (const auto& source : sources) {
            if (source.type() == DerviedConversationSourceType::messageId) {
                ids.push_back(source.value());
            }
        }
        if (promptId && !ids.empty()) {
            b.aiResponse().promptId(*promptId).messageIds(wire::List<QString>(ids)).language("de");
        }
    });
}

DerviedConversationSource source(DerviedConversationSourceType type, const char* value)
{
    return *DerviedConversationSource::make(
        [&](DerviedConversationSourceBuilder& b) { b.type(type).value(value); });
}

const char* const kUser = R"({"user_guid":"u-1","uuid":"9f1c","first_name":"Ana",)"
                          R"("image_url":"https://img.example/u1.png","created_ts":1,)"
                          R"("last_updated_ts":2,"last_seen_ts":3,"timezone_offset_minutes":60,)"
                          R"("is_verified":"Y","workspace_guids":[],"identities":[],)"
                          R"("settings":{},"entries":[],"environments":[],"languages":[],)"
                          R"("has_fcm_token":false,"tts_mode":"standard",)"
                          R"("translation_mode":"none","preserve_senders_voice":false,)"
                          R"("lifecycle_events":[],"user_type":"user","is_agent":false,)"
                          R"("owner_id":null})";
const char* const kWorkspace = R"({"workspace_guid":"ws-1","workspace_name":"Acme",)"
                               R"("owner_guid":"u-1","created_by":"u-1","created_ts":1,)"
                               R"("last_updated_ts":2,"creator_first_name":"Ana",)"
                               R"("creator_last_name":"Lopez","role_cd":"owner","channels":[],)"
                               R"("availableChannelCount":0,"collaborators":[],"settings":{},)"
                               R"("phones":[],"background_color":null,)"
                               R"("watermark_image_url":null,"conversation_default":false,)"
                               R"("invitation_mode":null,"sso_email_domain":null,)"
                               R"("scim_provider":null,"scim_connection_name":null})";

} // namespace

TEST(ConversationBodies, CreatingChangingAndPostingWriteExactlyWhatIsSet)
{
    const auto channelSource = source(DerviedConversationSourceType::channelId, "ch-0");
    const auto messageSource = source(DerviedConversationSourceType::messageId, "m-9");
    check({
        {"conversation update as the facade makes it",
         [] {
             return written(UpdateChannelParameters::make([](UpdateChannelParametersBuilder& b) {
                 b.channelGuid("ch-1").channelName("Launch").channelDescription("Plans");
                 b.visibility(ChannelVisibility::workspace);
             }));
         },
         R"({"channel_guid":"ch-1","channel_name":"Launch","channel_description":"Plans",)"
         R"("visibility":"workspace"})"},
        {"conversation update without description",
         [] {
             return written(UpdateChannelParameters::make([](UpdateChannelParametersBuilder& b) {
                 b.channelGuid("ch-1").channelName("Launch").visibility(ChannelVisibility::public_);
             }));
         },
         R"({"channel_guid":"ch-1","channel_name":"Launch","visibility":"public"})"},
        {"visibility as plain text",
         [] { return reread<SetChannelVisibilityDto>(R"({"id":"c","visibility":"hidden"})"); },
         R"({"id":"c","visibility":"hidden"})"},
        {"retention unset",
         [] { return reread<UpdateChannelRetentionTime>(R"({"retention_days":null})"); }, "{}"},
        {"members to add, none given",
         [] {
             return written(AddCollaborators::make(
                 [](AddCollaboratorsBuilder& b) { b.workspaceGuid("ws-1").channelGuid("ch-1"); }));
         },
         R"({"workspace_guid":"ws-1","channel_guid":"ch-1","users":[]})"},
        {"members to add, no conversation",
         [] {
             return written(AddCollaborators::make(
                 [](AddCollaboratorsBuilder& b) { b.workspaceGuid("ws-1"); }));
         },
         missing("AddCollaborators", "channelGuid")},
        {"members to add, a person with a role",
         [] {
             return written(AddCollaborators::make([](AddCollaboratorsBuilder& b) {
                 b.workspaceGuid("ws-1").channelGuid("ch-1");
                 b.users().add(*RoleAssignment::make([](RoleAssignmentBuilder& r) {
                     r.valueType(UniqueValueType::emailAddress).uniqueValue("ana@example.com");
                     r.role(Role::member).requiredForActiveSpan(true);
                 }));
             }));
         },
         R"({"workspace_guid":"ws-1","channel_guid":"ch-1","users":[{"value_type":"emailAddress",)"
         R"("unique_value":"ana@example.com","role":"member","required_for_active_span":true}]})"},
        {"named conversation, required only",
         [] {
             return written(CreateNamedConversation::make([](CreateNamedConversationBuilder& b) {
                 b.nameValue("Launch").type(ChannelType::namedConversation).workspaceGuid("ws-1");
             }));
         },
         R"({"workspace_guid":"ws-1","users":[],"type":"namedConversation","name":"Launch"})"},
        {"named conversation with its access rules",
         [] {
             return written(CreateNamedConversation::make([](CreateNamedConversationBuilder& b) {
                 b.nameValue("Launch").type(ChannelType::namedConversation).workspaceGuid("ws-1");
                 b.defaultRole(CreateNamedConversationDefaultRoleEnum::guest).isPrivate(false);
                 b.visibility(CreateNamedConversationVisibilityEnum::workspace);
             }));
         },
         R"({"workspace_guid":"ws-1","users":[],"type":"namedConversation","name":"Launch",)"
         R"("is_private":false,"visibility":"workspace","default_role":"guest"})"},
        {"named conversation, unknown visibility",
         [] {
             return reread<CreateNamedConversation>(
                 R"({"workspace_guid":"w","type":"namedConversation","name":"n","visibility":"hidden"})");
         },
         R"({"workspace_guid":"w","users":[],"type":"namedConversation","name":"n",)"
         R"("visibility":"unknown_default_open_api"})"},
        {"named conversation without name",
         [] {
             return reread<CreateNamedConversation>(
                 R"({"workspace_guid":"w","type":"namedConversation"})");
         },
         reading("CreateNamedConversation", missing("CreateNamedConversation", "nameValue"))},
        {"AI chat with a prompt over a message",
         [&] {
             return written(aiChat(QStringLiteral("p-1"), {channelSource, messageSource}));
         },
         R"({"workspace_guid":"ws-1","description":"AI Chat","sources":[{"type":"channel_id",)"
         R"("value":"ch-0"},{"type":"message_id","value":"m-9"}],"ai_response":{"prompt_id":"p-1",)"
         R"("message_ids":["m-9"],"language":"de"}})"},
        {"AI chat without a prompt",
         [&] {
             return written(aiChat(std::nullopt, {channelSource, messageSource}));
         },
         R"({"workspace_guid":"ws-1","description":"AI Chat","sources":[{"type":"channel_id",)"
         R"("value":"ch-0"},{"type":"message_id","value":"m-9"}]})"},
        {"AI chat with a prompt over conversations only",
         [&] { return written(aiChat(QStringLiteral("p-1"), {channelSource})); },
         R"({"workspace_guid":"ws-1","description":"AI Chat","sources":[{"type":"channel_id",)"
         R"("value":"ch-0"}]})"},
        {"AI chat whose response lacks its prompt",
         [&] {
             auto body = aiChat(QStringLiteral("p-1"), {messageSource})->toBuilder();
             body.aiResponse().promptId(std::nullopt);
             return written(body.build());
         },
         nested("CreateDerivedConversationV2", "aiResponse",
                missing("CreateAIResponse", "promptId"))},
        {"derived conversation read bare",
         [] { return reread<CreateDerivedConversation>(R"({"workspace_guid":"w"})"); },
         R"({"workspace_guid":"w","source_channel_ids":[]})"},
        {"direct message renamed",
         [] {
             return written(
                 ConvertDmIntoNamedConversationDto::make([](auto& b) { b.nameValue("Launch"); }));
         },
         R"({"name":"Launch"})"},
        {"audio post replying to a message",
         [] {
             return written(CreateConversationAudioV5Payload::make([](auto& b) {
                 b.conversationId("ch-1").idempotencyKey("c-77").replyToMessageId("m-3");
                 b.duration(12.0);
             }));
         },
         R"({"idempotency_key":"c-77","conversation_id":"ch-1","reply_to_message_id":"m-3",)"
         R"("duration":12.0})"},
        {"audio post without a conversation, tags given empty",
         [] {
             return written(CreateConversationAudioV5Payload::make([](auto& b) {
                 b.conversationId("").idempotencyKey("c-78").duration(4.5);
                 b.taggedUserIds();
             }));
         },
         R"({"idempotency_key":"c-78","conversation_id":"","tagged_user_ids":[],"duration":4.5})"},
        {"audio post read without lists",
         [] {
             return reread<CreateConversationAudioV5Payload>(
                 R"({"conversation_id":"c","attachments":null})");
         },
         R"({"conversation_id":"c"})"},
        {"attachment post, conversation only",
         [] {
             return written(CreateConversationAttachmentV5Payload::make(
                 [](auto& b) { b.conversationId("c"); }));
         },
         R"({"conversation_id":"c","attachments":[]})"},
        {"text post",
         [] {
             return reread<CreateConversationTextV5Payload>(
                 R"({"transcript":"hi","conversation_id":"c"})");
         },
         R"({"conversation_id":"c","transcript":"hi"})"},
        {"text post without its text",
         [] { return reread<CreateConversationTextV5Payload>(R"({"conversation_id":"c"})"); },
         reading("CreateConversationTextV5Payload",
                 missing("CreateConversationTextV5Payload", "transcript"))},
        {"post with a forward, an attachment and campaign data",
         [] {
             return reread<CreateConversationTextV5Payload>(
                 R"({"conversation_id":"c","transcript":"t","forward":{"forwarded_message_id":"m-1",)"
                 R"("end_access_at":"2024-03-01T10:00:00Z"},"attachments":[{"type":"link",)"
                 R"("link":"https://example.com","status":"Uploading"}]})");
         },
         R"({"conversation_id":"c","forward":{"forwarded_message_id":"m-1",)"
         R"("end_access_at":"2024-03-01T10:00:00.000Z"},"transcript":"t","attachments":[)"
         R"({"type":"link","link":"https://example.com","status":"Uploading"}]})"},
        {"export with a UTC start",
         [] {
             return written(ExportConversationsPayload::make([](auto& b) {
                 b.workspaceId("ws-1").startDate(DateTime::fromMillisecondsSinceEpoch(0, true));
             }));
         },
         R"({"workspace_id":"ws-1","conversation_ids":[],"start_date":"1970-01-01T00:00:00.000Z"})"},
        {"export with a local end",
         [] {
             return written(ExportConversationsPayload::make([](auto& b) {
                 b.workspaceId("ws-1").endDate(DateTime::fromMillisecondsSinceEpoch(0, false));
             }));
         },
         "Invalid argument (dateTime): Must be in utc for serialization."},
        {"signal, names and numbers as received",
         [] {
             return reread<SendConversationSignalPayload>(
                 R"({"signal_type":"toolCall","ttl_ms":4000})");
         },
         R"({"signal_type":"tool_call","ttl_ms":4000})"},
        {"signal, unknown kind and a real lifetime",
         [] {
             return reread<SendConversationSignalPayload>(
                 R"({"signal_type":"listening","ttl_ms":2500.5})");
         },
         R"({"signal_type":"unknown_default_open_api","ttl_ms":2500.5})"},
    });
}

TEST(ConversationBodies, FoldersInvitesAndInboxReadAndWriteBack)
{
    const std::string folder =
        R"({"id":"f-1","name":"Ideas","creator_id":"u-1","type":"voicememo",)"
        R"("workspace_id":"ws-1","created_at":"2024-03-01T10:00:00Z",)"
        R"("last_updated_at":"2024-03-01T10:00:00Z")";
    const std::string folderOut =
        R"({"id":"f-1","name":"Ideas","creator_id":"u-1",)"
        R"("total_nested_folders_count":0,"total_nested_messages_count":0,)"
        R"("type":"voicememo","workspace_id":"ws-1",)"
        R"("created_at":"2024-03-01T10:00:00.000Z",)"
        R"("last_updated_at":"2024-03-01T10:00:00.000Z")";
    const std::string notification =
        R"({"_id":"n-1","user_id":"u-1","type":"ond.user.joined","workspace_id":null,)"
        R"("message":"Ben joined","created_at":"2024-03-01T10:00:00.000Z",)"
        R"("last_updated_at":"2024-03-01T10:00:00.000Z","category":"ondrel")";
    const std::string notificationOut =
        R"({"_id":"n-1","user_id":"u-1","type":"ond.user.joined","message":"Ben joined",)"
        R"("created_at":"2024-03-01T10:00:00.000Z","last_updated_at":"2024-03-01T10:00:00.000Z",)"
        R"("category":"ondrel")";
    check({
        {"folder without counts or lists", [&] { return reread<Folder>(folder + "}"); },
         folderOut + "}"},
        {"folder with empty lists and a subfolder",
         [&] {
             return reread<Folder>(folder + R"(,"path":[],"subfolders":[)" + folder +
                                   R"(,"subfolders":[]}]})");
         },
         R"({"id":"f-1","name":"Ideas","creator_id":"u-1","path":[],"total_nested_folders_count":0,)"
         R"("total_nested_messages_count":0,"type":"voicememo","workspace_id":"ws-1",)"
         R"("created_at":"2024-03-01T10:00:00.000Z","last_updated_at":"2024-03-01T10:00:00.000Z",)"
         R"("subfolders":[)" +
             folderOut + "}]}"},
        {"folder of an unknown kind",
         [&] {
             Json f = json((folder + "}").c_str());
             f["type"] = "album";
             return reread<Folder>(f.dump());
         },
         R"({"id":"f-1","name":"Ideas","creator_id":"u-1","total_nested_folders_count":0,)"
         R"("total_nested_messages_count":0,"type":"unknown_default_open_api","workspace_id":"ws-1",)"
         R"("created_at":"2024-03-01T10:00:00.000Z","last_updated_at":"2024-03-01T10:00:00.000Z"})"},
        {"listing with its defaults",
         [] {
             return reread<ListFoldersResponse>(R"({"type":"voicememo","include_all_tree":null})");
         },
         R"({"type":"voicememo","include_all_tree":false,"sort_direction":"ASC","sort_by":"name"})"},
        {"listing sorted by a value name",
         [] {
             return reread<ListFoldersResponse>(
                 R"({"type":"prerecorded","sort_by":"nameValue","sort_direction":"DESC"})");
         },
         R"({"type":"prerecorded","include_all_tree":false,"sort_direction":"DESC","sort_by":"name"})"},
        {"listing sorted by something else",
         [] { return reread<ListFoldersResponse>(R"({"type":"voicememo","sort_by":"size"})"); },
         R"({"type":"voicememo","include_all_tree":false,"sort_direction":"ASC","sort_by":"unknown_default_open_api"})"},
        {"listing without type", [] { return reread<ListFoldersResponse>("{}"); },
         reading("ListFoldersResponse", missing("ListFoldersResponse", "type"))},
        {"counts without time",
         [] {
             return reread<ListCountFoldersGroupedByWorkspace>(
                 R"({"workspace_id":"w","total_folders":1,"total_messages":2})");
         },
         reading("ListCountFoldersGroupedByWorkspace",
                 missing("ListCountFoldersGroupedByWorkspace", "lastUpdatedAt"))},
        {"new folder without parent",
         [] {
             return reread<CreateFolderPayload>(
                 R"({"workspace_id":"w","type":"voicememo","name":"n"})");
         },
         R"({"name":"n","type":"voicememo","workspace_id":"w"})"},
        {"invitation details",
         [] {
             return reread<InviteDetailResponse>(
                 std::string(R"({"collaboratorCount":12,"inviter":)") + kUser + R"(,"workspace":)" +
                 kWorkspace + "}");
         },
         std::string(R"({"inviter":)") + kUser + R"(,"workspace":)" + kWorkspace +
             R"(,"collaboratorCount":12,"exampleCollaborators":[]})"},
        {"invitation details, count in snake case",
         [] {
             return reread<InviteDetailResponse>(std::string(R"({"inviter":)") + kUser +
                                                 R"(,"workspace":)" + kWorkspace +
                                                 R"(,"collaborator_count":12})");
         },
         reading("InviteDetailResponse", missing("InviteDetailResponse", "collaboratorCount"))},
        {"invitation details without inviter",
         [] {
             return reread<InviteDetailResponse>(std::string(R"({"workspace":)") + kWorkspace +
                                                 R"(,"collaboratorCount":1})");
         },
         reading("InviteDetailResponse",
                 nested("InviteDetailResponse", "inviter", missing("UserDto", "userGuid")))},
        {"invitees, nothing known",
         [] { return reread<InviteUsersInfo>(R"({"invited_email":null})"); }, "{}"},
        {"invitees of all kinds",
         [] { return reread<InviteUsersInfo>(R"({"invite_type":"all","total_invited":3})"); },
         R"({"invite_type":"all","total_invited":3})"},
        {"invite by e-mail",
         [] { return reread<InviteUserDto>(R"({"email":"a@example.com","workspace_guid":"w"})"); },
         R"({"workspace_guid":"w","email":"a@example.com"})"},
        {"new invitation, numbers as given",
         [] {
             return reread<CreateWorkspaceInviteRequest>(
                 R"({"expires_in_seconds":86400.5,"use_count":5,"workspace_guid":"w"})");
         },
         R"({"workspace_guid":"w","use_count":5,"expires_in_seconds":86400.5})"},
        {"invitation preview",
         [] {
             return reread<WorkspaceInviteResponse>(
                 R"({"data":{"title":"t","url":"u"},"success":true})");
         },
         R"({"success":true,"data":{"url":"u","title":"t"}})"},
        {"invitation preview without data or success",
         [] { return reread<WorkspaceInviteResponse>("{}"); },
         reading("WorkspaceInviteResponse", nested("WorkspaceInviteResponse", "data",
                                                   missing("OpenGraphWorkspaceInvite", "url")))},
        {"invitation preview without title",
         [] { return reread<WorkspaceInviteResponse>(R"({"success":true,"data":{"url":"u"}})"); },
         reading("WorkspaceInviteResponse", reading("OpenGraphWorkspaceInvite",
                                                    missing("OpenGraphWorkspaceInvite", "title")))},
        {"joinable workspace without domains",
         [] {
             return reread<JoinableWorkspace>(
                 R"({"id":"w","name":"Acme","users":3,"channels":4,"domain_referral_mode":"do-not-inform"})");
         },
         R"({"id":"w","name":"Acme","domains":[],"users":3,"channels":4,"domain_referral_mode":"do-not-inform"})"},
        {"joinable workspace without referral mode",
         [] {
             return reread<JoinableWorkspace>(R"({"id":"w","name":"Acme","users":3,"channels":4})");
         },
         reading("JoinableWorkspace", missing("JoinableWorkspace", "domainReferralMode"))},
        {"notification, dotted type and null workspace",
         [&] { return reread<InboxNotification>(notification + "}"); }, notificationOut + "}"},
        {"notification with a value name and an unknown category",
         [&] {
             Json n = json((notification + "}").c_str());
             n["type"] = "channelPeriodDeleted";
             n["category"] = "billing";
             return reread<InboxNotification>(n.dump());
         },
         R"({"_id":"n-1","user_id":"u-1","type":"channel.deleted","message":"Ben joined",)"
         R"("created_at":"2024-03-01T10:00:00.000Z","last_updated_at":"2024-03-01T10:00:00.000Z",)"
         R"("category":"unknown_default_open_api"})"},
        {"notification with invitees and a changed name",
         [&] {
             return reread<InboxNotification>(
                 notification +
                 R"(,"is_read":false,"invite_users_info":{"invite_type":"email",)"
                 R"("invited_email":"a@example.com"},"data_changed_info":{)"
                 R"("data_changed_type":"name","entity_type":"channel","to_value":"New"}})");
         },
         notificationOut +
             R"(,"is_read":false,"invite_users_info":{"invite_type":"email",)"
             R"("invited_email":"a@example.com"},"data_changed_info":{)"
             R"("data_changed_type":"name","entity_type":"channel","to_value":"New"}})"},
        {"notification without category",
         [&] {
             Json n = json((notification + "}").c_str());
             n.erase("category");
             return reread<InboxNotification>(n.dump());
         },
         reading("InboxNotification", missing("InboxNotification", "category"))},
        {"inbox page without filters or results",
         [] {
             return reread<InboxNotificationResponse>(R"({"total_results":0,"total_unread":0})");
         },
         R"({"filters":{"skip":0,"limit":50,"direction":"newer"},"total_results":0,"total_unread":0,"results":[]})"},
        {"inbox page, filter with only a date",
         [] {
             return reread<InboxNotificationResponse>(
                 R"({"filters":{"date":1709287200000,"limit":null},"total_results":0,"total_unread":0})");
         },
         R"({"filters":{"skip":0,"limit":50,"direction":"newer","date":1709287200000},"total_results":0,"total_unread":0,"results":[]})"},
        {"inbox page without unread count",
         [] { return reread<InboxNotificationResponse>(R"({"total_results":0})"); },
         reading("InboxNotificationResponse", missing("InboxNotificationResponse", "totalUnread"))},
        {"new notification, required only",
         [] {
             return written(CreateInboxNotification::make([](CreateInboxNotificationBuilder& b) {
                 b.type(CreateInboxNotificationTypeEnum::generalPeriodNewPeriodUpdate).message("m");
                 b.actionUrl("https://example.com/news")
                     .audienceType(CreateInboxNotificationAudienceTypeEnum::allUsers);
             }));
         },
         R"({"audience_type":"all_users","action_url":"https://example.com/news","message":"m",)"
         R"("type":"general.new.update","send_push_notification":false})"},
        {"new notification of a kind it cannot carry",
         [] {
             return reread<CreateInboxNotification>(
                 R"({"audience_type":"user","action_url":"a","message":"m","type":"general.user.tagged"})");
         },
         R"({"audience_type":"user","action_url":"a","message":"m","type":"unknown_default_open_api","send_push_notification":false})"},
    });
}
