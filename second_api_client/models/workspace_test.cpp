// The two workspace records of the second client, their members and phones, and the role lists:
// realistic answers read and written back in table order, and the readings that must fail.
#include "api_client/wire/tests/wire_test_support.h"
#include "second_api_client/models/role_list.h"
#include "second_api_client/models/workspace.h"
#include "second_api_client/models/workspace_role.h"
#include "second_api_client/models/workspace_v2.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using Json = nlohmann::ordered_json;
using ondrel::wire::testing::keysOf;

namespace {

// GET /v3/workspaces/{id} as the service answers it (members, settings, a phone, role lists).
const char* kWorkspaceV2 = R"({
  "_id": "w-1", "vanity_name": "acme", "name": "Acme", "description": "Voice notes",
  "image_url": "https://cdn.example/w-1.png", "type": "standard",
  "created_at": "2024-05-01T10:00:00Z", "last_updated_at": "2024-05-02T11:30:00.250Z",
  "users": [
    {"user_id": "u-1", "role": "owner", "status_changed_at": "2024-05-01T10:00:00Z",
     "status": "active"},
    {"user_id": "u-2", "role": "Member", "status_changed_at": "2024-05-03T09:00:00Z",
     "status": "user_left"}
  ],
  "settings": {"allow_guests": {"value": true, "reason": "user_permission"},
               "allow_export": {"value": false}},
  "phones": [{"_id": "p-1", "number": "+15550100", "type": "voicemail", "label": "Front desk"}],
  "background_color": "#12AB34", "watermark_image_url": null, "conversation_default": true,
  "invitation_mode": "ADMIN-ONLY", "sso_email_domain": "acme.example", "scim_provider": null,
  "is_retention_enabled": true, "retention_days": 30,
  "who_can_change_conversation_retention": ["admin", "Owner"],
  "who_can_mark_messages_as_preserved": ["ADMIN"],
  "retention_days_async_meeting": 7, "domain_referral_mode": "Do-Not-Inform",
  "domain_referral_message": "Welcome", "domains": ["acme.example", "acme.test"],
  "unknown_key": {"ignored": true}
})";

// An element of a profile's "workspaces" (the older shape), with a conversation and a member.
const char* kWorkspace = R"({
  "workspace_guid": "w-1", "workspace_name": "Acme", "owner_guid": "u-1", "type_cd": "standard",
  "created_by": "u-1", "created_ts": 1714557600000, "last_updated_ts": 1714644000000.5,
  "creator_first_name": "Ada", "creator_last_name": "Lovelace", "role_cd": "admin",
  "channels": [{"workspace_guid": "w-1", "channel_guid": "c-1", "channel_name": "General",
                "channel_settings": "", "is_private": "false", "last_updated_ts": 1,
                "sort_order": "2024-05-01T10:00:00Z", "created_ts": 1, "owner_name": "Ada",
                "workspace_name": "Acme", "moreCount": 0, "unread_cnt": 2, "createdNew": false,
                "total_messages": 10, "total_duration_milliseconds": 60000, "is_async": false,
                "max_sequence_number": 10}],
  "availableChannelCount": 3,
  "collaborators": [{"user_guid": "u-2", "image_url": "https://cdn.example/u-2.png",
                     "first_name": "Grace", "last_name": "Hopper"}],
  "conversation_default": false, "invitation_mode": "any-member",
  "who_can_mark_messages_as_preserved": ["guest", 5, true, null]
})";

} // namespace

TEST(WorkspaceV2, RealisticAnswerReadsAndWritesBackInTableOrder)
{
    auto workspace = WorkspaceV2::fromJson(wire::testing::json(kWorkspaceV2));
    ASSERT_TRUE(workspace) << workspace.error().toString().toStdString();
    EXPECT_EQ(workspace->id(), u"w-1"_qs);
    EXPECT_EQ(workspace->type(), WorkspaceV2Type::standard);
    EXPECT_EQ(workspace->createdAt().toIso8601String(), u"2024-05-01T10:00:00.000Z"_qs);
    ASSERT_EQ(workspace->users().size(), 2);
    EXPECT_EQ(workspace->users()[1].role(), WorkspaceUserRole::member);
    EXPECT_EQ(workspace->users()[1].status(), WorkspaceUserStatus::userLeft);
    EXPECT_TRUE(workspace->settings().value(u"allow_guests"_qs)->value());
    EXPECT_EQ(workspace->phones()[0].type(), WorkspacePhoneType::voicemail);
    EXPECT_EQ(workspace->invitationMode(), WorkspaceV2InvitationMode::adminOnly);
    EXPECT_EQ(workspace->domainReferralMode(), WorkspaceV2DomainReferralMode::doNotInform);
    EXPECT_EQ(workspace->whoCanChangeConversationRetention().toVector(),
              (std::vector<Role>{Role::admin, Role::owner}));
    EXPECT_FALSE(workspace->scimConnectionName());

    const Json written = *workspace->toJson();
    EXPECT_EQ(keysOf(written), (std::vector<std::string>{"_id",
                                                         "vanity_name",
                                                         "name",
                                                         "description",
                                                         "image_url",
                                                         "type",
                                                         "created_at",
                                                         "last_updated_at",
                                                         "users",
                                                         "settings",
                                                         "phones",
                                                         "background_color",
                                                         "watermark_image_url",
                                                         "conversation_default",
                                                         "invitation_mode",
                                                         "sso_email_domain",
                                                         "scim_provider",
                                                         "scim_connection_name",
                                                         "is_retention_enabled",
                                                         "retention_days",
                                                         "who_can_change_conversation_retention",
                                                         "who_can_mark_messages_as_preserved",
                                                         "retention_days_async_meeting",
                                                         "domain_referral_mode",
                                                         "domain_referral_message",
                                                         "domain_referral_title",
                                                         "domains"}));
    EXPECT_EQ(written["invitation_mode"], "admin-only");
    EXPECT_EQ(written["domain_referral_mode"], "do-not-inform");
    EXPECT_EQ(written["users"][1]["role"], "member");
    EXPECT_EQ(written["last_updated_at"], "2024-05-02T11:30:00.250Z");
    EXPECT_EQ(written["retention_days"].dump(), "30.0");
    EXPECT_EQ(written["who_can_mark_messages_as_preserved"].dump(), R"(["admin"])");
    EXPECT_TRUE(written["settings"]["allow_export"]["reason"].is_null());

    auto again = WorkspaceV2::fromJson(written);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *workspace);
    EXPECT_EQ(again->hash(), workspace->hash());
    Json changed = written;
    changed["who_can_mark_messages_as_preserved"] = Json::array({"owner"});
    EXPECT_NE(*WorkspaceV2::fromJson(changed), *workspace);
}

TEST(WorkspaceV2, MissingCollectionsReadEmptyAndUnknownTextsNeverFail)
{
    Json minimal = {{"_id", "w-2"},
                    {"name", "Bare"},
                    {"created_at", "2024-05-01T10:00:00Z"},
                    {"last_updated_at", "2024-05-01T10:00:00Z"},
                    {"conversation_default", false},
                    {"users", nullptr},
                    {"invitation_mode", 3},
                    {"domain_referral_mode", "sometimes"}};
    auto workspace = WorkspaceV2::fromJson(minimal);
    ASSERT_TRUE(workspace) << workspace.error().toString().toStdString();
    EXPECT_TRUE(workspace->users().isEmpty() && workspace->settings().isEmpty() &&
                workspace->phones().isEmpty() && workspace->domains().isEmpty() &&
                workspace->whoCanChangeConversationRetention().isEmpty());
    EXPECT_EQ(workspace->invitationMode(), WorkspaceV2InvitationMode::swaggerGeneratedUnknown);
    EXPECT_EQ(workspace->type(), WorkspaceV2Type::swaggerGeneratedUnknown);

    const Json written = *workspace->toJson();
    EXPECT_EQ(written["users"], Json::array());
    EXPECT_EQ(written["settings"], Json::object());
    EXPECT_EQ(written["who_can_mark_messages_as_preserved"], Json::array());
    EXPECT_TRUE(written["invitation_mode"].is_null());
    EXPECT_TRUE(written["domain_referral_mode"].is_null());
    EXPECT_TRUE(written["type"].is_null());
}

TEST(Workspace, OlderShapeReadsNestedConversationsAndWritesMillisecondsAsReals)
{
    auto workspace = Workspace::fromJson(wire::testing::json(kWorkspace));
    ASSERT_TRUE(workspace) << workspace.error().toString().toStdString();
    EXPECT_EQ(workspace->channels()[0].channelGuid(), u"c-1"_qs);
    EXPECT_EQ(workspace->collaborators()[0].firstName(), u"Grace"_qs);
    EXPECT_EQ(workspace->createdTs(), 1714557600000.0);
    EXPECT_FALSE(workspace->vanityName());
    EXPECT_EQ(workspace->invitationMode(), WorkspaceInvitationMode::anyMember);
    // Each element of a role list becomes one role: a number, a boolean or null too.
    EXPECT_EQ(workspace->whoCanMarkMessagesAsPreserved().toVector(),
              (std::vector<Role>{Role::guest, Role::swaggerGeneratedUnknown,
                                 Role::swaggerGeneratedUnknown, Role::swaggerGeneratedUnknown}));

    // A role the service sent but this client does not know has no wire text: writing it back
    // is refused rather than sending something the service never said.
    EXPECT_FALSE(workspace->toJson());
    auto known = Workspace::fromJson([] {
        Json json = wire::testing::json(kWorkspace);
        json["who_can_mark_messages_as_preserved"] = Json::array({"guest"});
        return json;
    }());
    ASSERT_TRUE(known);
    const Json written = *known->toJson();
    EXPECT_EQ(written.size(), 30u);
    EXPECT_EQ(written["created_ts"].dump(), "1714557600000.0");
    EXPECT_EQ(written["last_updated_ts"].dump(), "1714644000000.5");
    EXPECT_EQ(written["availableChannelCount"].dump(), "3.0");
    EXPECT_EQ(written["channels"][0]["channel_guid"], "c-1");
    EXPECT_EQ(keysOf(written)[26], "retention_days_async_meeting");
    EXPECT_EQ(keysOf(written)[27], "retention_days");
    EXPECT_EQ(*Workspace::fromJson(written), *known);
}

TEST(Workspace, ReadingsThatFailTheWholeRecord)
{
    struct Case
    {
        const char* what;
        std::function<void(Json&)> change;
    };
    const Case older[] = {
        {"no creator first name", [](Json& j) { j.erase("creator_first_name"); }},
        {"created_ts as a date text", [](Json& j) { j["created_ts"] = "2024-05-01T10:00:00Z"; }},
        {"a role list that is no list",
         [](Json& j) { j["who_can_mark_messages_as_preserved"] = "admin"; }},
        {"a conversation missing a key", [](Json& j) { j["channels"][0].erase("channel_name"); }},
        {"a collaborator that is no object", [](Json& j) { j["collaborators"][0] = "u-2"; }},
    };
    for (const Case& c : older) {
        SCOPED_TRACE(c.what);
        Json json = wire::testing::json(kWorkspace);
        c.change(json);
        EXPECT_FALSE(Workspace::fromJson(json));
    }
    const Case current[] = {
        {"created_at as a number", [](Json& j) { j["created_at"] = 1714557600000; }},
        {"created_at that is no date", [](Json& j) { j["created_at"] = "yesterday"; }},
        {"a phone without label", [](Json& j) { j["phones"][0].erase("label"); }},
        {"a member without status time", [](Json& j) { j["users"][0].erase("status_changed_at"); }},
        {"a settings value that is no object",
         [](Json& j) { j["settings"]["allow_guests"] = true; }},
        {"a domain that is no text", [](Json& j) { j["domains"][0] = 1; }},
        {"users as an object", [](Json& j) { j["users"] = Json::object(); }},
    };
    for (const Case& c : current) {
        SCOPED_TRACE(c.what);
        Json json = wire::testing::json(kWorkspaceV2);
        c.change(json);
        EXPECT_FALSE(WorkspaceV2::fromJson(json));
    }
}

TEST(RoleList, ReadsEveryElementAsARoleAndWritesKnownOnes)
{
    struct Case
    {
        const char* json;
        std::vector<Role> roles;
    };
    const Case cases[] = {
        {"null", {}},
        {"[]", {}},
        {R"(["ADMIN", "no-such-role"])", {Role::admin, Role::swaggerGeneratedUnknown}},
        {"[5]", {Role::swaggerGeneratedUnknown}},
        {R"(["admin", "Owner", 7])", {Role::admin, Role::owner, Role::swaggerGeneratedUnknown}},
        {R"([{"role": "admin"}, ["guest"]])",
         {Role::swaggerGeneratedUnknown, Role::swaggerGeneratedUnknown}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto roles = roleListFromJson(Json::parse(c.json));
        ASSERT_TRUE(roles);
        EXPECT_EQ(roles->toVector(), c.roles);
    }
    EXPECT_FALSE(roleListFromJson(Json("admin")));
    EXPECT_FALSE(roleListFromJson(Json::object()));

    EXPECT_EQ(roleFromJson(u"Creator"_qs), Role::creator);
    EXPECT_EQ(roleFromJson(u"owner "_qs), Role::swaggerGeneratedUnknown);
    EXPECT_EQ(roleListToJson({Role::member, Role::guest})->dump(), R"(["member","guest"])");
    EXPECT_EQ(roleListToJson({})->dump(), "[]");
    EXPECT_FALSE(roleListToJson({Role::admin, Role::swaggerGeneratedUnknown}));
}

TEST(WorkspaceRole, JoinTimeMayBeNullAndStaysNull)
{
    auto role = WorkspaceRole::fromJson(
        Json{{"workspace_id", "w-1"}, {"role", "GUEST"}, {"joined_at", nullptr}});
    ASSERT_TRUE(role);
    EXPECT_EQ(role->role(), WorkspaceRoleRole::guest);
    EXPECT_FALSE(role->joinedAt());
    EXPECT_EQ(role->toJson()->dump(),
              R"({"workspace_id":"w-1","role":"guest","joined_at":null,"sort_order":null})");
    EXPECT_FALSE(WorkspaceRole::fromJson(Json{{"role", "guest"}}));
}
