// The workspace, single sign-on, business-link and sync-feed operations against a recording
// transport: the request each sends, how realistic answers read, and what fails.
#include "api_client/frame/unsafe_path_segments_fixture.h"
#include "api_client/src/api/memberships_api.h"
#include "api_client/src/api/ondrel_link_api.h"
#include "api_client/src/api/operation_test_fixture.h"
#include "api_client/src/api/updates_api.h"
#include "api_client/src/api/workspace_sso_api.h"
#include "api_client/src/api/workspaces_api.h"

#include <nlohmann/json.hpp>
#include <string>

using namespace ondrel;
using namespace ondrel::api_client;
using namespace ondrel::api_client::testing;

namespace {

using WorkspaceApiTest = OperationTest;

// 2024-05-01 08:30 UTC.
FormPart logo()
{
    FormPart file;
    file.fileName = u"logo.png"_qs;
    file.contentType = u"image/png"_qs;
    file.bytes = QByteArray("\x89PNG", 4);
    return file;
}

CreateBusinessOndrellink businessLink()
{
    return built(CreateBusinessOndrellink::make([](CreateBusinessOndrellinkBuilder& b) {
        b.nameValue("Acme Dental").vanityName("acme-dental");
    }));
}

// A workspace after a logo upload, in the order the writer writes it.
const char* const kWorkspaceV2 =
    R"({"_id":"ws-1","vanity_name":"acme","name":"Acme","image_url":"https://img.example/ws1.png",)"
    R"("type":"standard","created_at":"2024-05-01T08:30:00.000Z",)"
    R"("last_updated_at":"2024-05-02T09:00:00.250Z",)"
    R"("users":[{"user_id":"u-1","role":"owner","status_changed_at":"2024-05-01T08:30:00.000Z",)"
    R"("status":"active"}],)"
    R"("settings":{"add-members-workspace":{"value":true,"reason":"user_permission"}},)"
    R"("phones":[{"_id":"p-1","number":"+15550100","type":"voicemail","label":"Front desk"}],)"
    R"("background_color":"#1A2B3C","watermark_image_url":null,"conversation_default":true,)"
    R"("invitation_mode":"admin-only","sso_email_domain":null,"scim_provider":null,)"
    R"("scim_connection_name":null,"is_retention_enabled":true,"retention_days":30,)"
    R"("who_can_change_conversation_retention":["admin","owner"],)"
    R"("retention_days_async_meeting":7.5,"domain_referral_mode":"request",)"
    R"("domains":["acme.example"]})";

} // namespace

TEST_F(WorkspaceApiTest, EachOperationSendsExactlyItsRow)
{
    const AddSsoRequiredRole addAdmin =
        built(AddSsoRequiredRole::make([](AddSsoRequiredRoleBuilder& b) { b.role(Role::admin); }));
    const RequestRow rows[] = {
        {"logo as the file field workspace_image",
         [](const ApiFrame& f) {
             finish(WorkspacesApi(f).workspaceControllerV3AddWorkspaceLogoV3(u"ws/1"_qs, logo()));
         },
         "POST /v3/workspace/ws%2F1/image", "multipart/form-data",
         "workspace_image<file(logo.png, image/png, 4)"},
        {"single sign-on providers, first page",
         [](const ApiFrame& f) {
             finish(WorkspaceSSOApi(f).listWorkspaceSsoProviders(u"ws-1"_qs));
         },
         "GET /workspaces/ws-1/sso-providers?skip=0&limit=100&direction=newer", "", ""},
        {"required roles, first page",
         [](const ApiFrame& f) {
             finish(WorkspaceSSOApi(f).listWorkspaceSsoRequiredRoles(u"ws-1"_qs));
         },
         "GET /workspaces/ws-1/sso-required-roles?skip=0&limit=100&direction=newer", "", ""},
        {"required role added",
         [&](const ApiFrame& f) {
             finish(WorkspaceSSOApi(f).addWorkspaceSsoRequiredRole(u"ws-1"_qs, addAdmin));
         },
         "POST /workspaces/ws-1/sso-required-roles", "application/json", R"({"role":"admin"})"},
        {"required role removed: its wire text in the path",
         [](const ApiFrame& f) {
             finish(WorkspaceSSOApi(f).removeWorkspaceSsoRequiredRole(u"ws-1"_qs, Role::guest));
         },
         "DELETE /workspaces/ws-1/sso-required-roles/guest", "", ""},
        {"business link without a logo: the body field alone",
         [](const ApiFrame& f) {
             finish(OndrelLinkApi(f).ondrelLinkControllerCreateOndrelLink(businessLink(),
                                                                          std::nullopt));
         },
         "POST /ondrellink/create", "multipart/form-data",
         R"(body={"name":"Acme Dental","emails":[],"vanity_name":"acme-dental"})"},
        {"business link with a logo: the file follows the body",
         [](const ApiFrame& f) {
             finish(OndrelLinkApi(f).ondrelLinkControllerCreateOndrelLink(businessLink(), logo()));
         },
         "POST /ondrellink/create", "multipart/form-data",
         R"(body={"name":"Acme Dental","emails":[],"vanity_name":"acme-dental"} | )"
         R"(workspace_image<file(logo.png, image/png, 4))"},
        {"memberships, only what is required",
         [](const ApiFrame& f) {
             finish(MembershipsApi(f).listMemberships(kMay1, std::nullopt, std::nullopt,
                                                      std::nullopt, MembershipTypeFilter::both));
         },
         "GET /memberships?updated_since=2024-05-01T08%3A30%3A00.000Z&limit=100&type=both", "", ""},
        {"memberships, every parameter in order",
         [](const ApiFrame& f) {
             finish(MembershipsApi(f).listMemberships(kMay1, u"m 1"_qs, u"ws-1"_qs, u"c-1"_qs,
                                                      MembershipTypeFilter::channel));
         },
         "GET /memberships?updated_since=2024-05-01T08%3A30%3A00.000Z&membership_id=m%201&"
         "limit=100&workspace_id=ws-1&channel_id=c-1&type=channel",
         "", ""},
        {"conversation updates: channel_id before limit",
         [](const ApiFrame& f) { finish(UpdatesApi(f).getChannelUpdatesV4(kMay1, u"c"_qs)); },
         "GET /v4/channel-updates?since=2024-05-01T08%3A30%3A00.000Z&channel_id=c&limit=100", "",
         ""},
        {"conversation updates without a conversation",
         [](const ApiFrame& f) { finish(UpdatesApi(f).getChannelUpdatesV4(kMay1, std::nullopt)); },
         "GET /v4/channel-updates?since=2024-05-01T08%3A30%3A00.000Z&limit=100", "", ""},
        {"updates feed: id after limit",
         [](const ApiFrame& f) { finish(UpdatesApi(f).getUpdatesV4(kMay1, u"x"_qs)); },
         "GET /v4/updates?since=2024-05-01T08%3A30%3A00.000Z&limit=100&id=x", "", ""},
        {"updates feed without an id",
         [](const ApiFrame& f) { finish(UpdatesApi(f).getUpdatesV4(kMay1, std::nullopt)); },
         "GET /v4/updates?since=2024-05-01T08%3A30%3A00.000Z&limit=100", "", ""},
    };
    expectRequests(rows);
    for (const RequestOptions& sent : transport->sent) {
        EXPECT_TRUE(sent.headers.isEmpty());
        EXPECT_EQ(sent.extra.keys(), QStringList{u"secure"_qs});
    }
}

TEST_F(WorkspaceApiTest, LocalTimesAndUnsafeIdsAreRefusedBeforeAnythingIsSent)
{
    const DateTime local = DateTime::fromMicrosecondsSinceEpoch(1'714'552'200'000'000, false);
    using Call = std::function<std::optional<RequestFailure>()>;
    auto failureOf = [](const auto& result) -> std::optional<RequestFailure> {
        return result ? std::nullopt : std::optional<RequestFailure>(result.error());
    };
    std::vector<std::pair<std::string, Call>> calls = {
        {"memberships since a local time",
         [&] {
             return failureOf(run(MembershipsApi(client).listMemberships(
                 local, std::nullopt, std::nullopt, std::nullopt, MembershipTypeFilter::both)));
         }},
        {"conversation updates since a local time",
         [&] { return failureOf(run(UpdatesApi(client).getChannelUpdatesV4(local, u"c"_qs))); }},
        {"updates feed since a local time",
         [&] { return failureOf(run(UpdatesApi(client).getUpdatesV4(local, std::nullopt))); }},
    };
    for (const api_client::testing::UnsafePathSegment& id :
         api_client::testing::unsafePathSegments()) {
        calls.emplace_back(std::string("an SSO role for a workspace id: ") + id.name, [&, id] {
            return failureOf(
                run(WorkspaceSSOApi(client).removeWorkspaceSsoRequiredRole(id.value, Role::admin)));
        });
        calls.emplace_back(std::string("a logo for a workspace id: ") + id.name, [&, id] {
            return failureOf(run(
                WorkspacesApi(client).workspaceControllerV3AddWorkspaceLogoV3(id.value, logo())));
        });
    }
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        std::optional<RequestFailure> failure = call();
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind, RequestFailure::Kind::unknown);
        EXPECT_FALSE(failure->response.has_value());
    }
    EXPECT_TRUE(transport->sent.empty());
}

TEST_F(WorkspaceApiTest, WorkspaceAnswersReadWholeAndWriteBackUnchanged)
{
    answerJson(kWorkspaceV2);
    auto afterLogo =
        run(WorkspacesApi(client).workspaceControllerV3AddWorkspaceLogoV3(u"ws-1"_qs, logo()));
    ASSERT_TRUE(afterLogo) << afterLogo.error().toString().toStdString();
    const WorkspaceV2& ws = *afterLogo->data;
    EXPECT_EQ(ws.users().at(0).role(), Role::owner);
    EXPECT_EQ(ws.settings().value(u"add-members-workspace"_qs)->reason(),
              SettingReason::userPermission);
    EXPECT_EQ(ws.invitationMode(), InvitationMode::adminOnly);
    EXPECT_EQ(ws.domainReferralMode(), DomainReferralMode::request);
    EXPECT_FALSE(ws.whoCanMarkMessagesAsPreserved().has_value()); // absent, not empty
    EXPECT_EQ(wire::toJson(ws)->dump(), compactJson(kWorkspaceV2));

    // The business link answers the older shape; an unknown invitation mode stays readable.
    answerJson(R"({"workspace_guid":"ws-2","workspace_name":"Acme Dental","owner_guid":"u-1",
        "type_cd":"webcontact","created_by":"u-1","created_ts":1714552200000,
        "last_updated_ts":1714552200000.0,"creator_first_name":"Ana","creator_last_name":"Lopez",
        "role_cd":"owner","availableChannelCount":0,"conversation_default":false,
        "invitation_mode":"everyone","is_retention_enabled":null,
        "collaborators":[{"user_guid":"u-1","image_url":"","first_name":"Ana","last_name":"Lopez",
                          "permission":"owner","first_accessed_at":null,"last_viewed_at":null}]})");
    auto link = run(
        OndrelLinkApi(client).ondrelLinkControllerCreateOndrelLink(businessLink(), std::nullopt));
    ASSERT_TRUE(link) << link.error().toString().toStdString();
    EXPECT_EQ(link->data->typeCd(), u"webcontact"_qs);
    EXPECT_EQ(link->data->invitationMode(), InvitationMode::unknownDefaultOpenApi);
    EXPECT_FALSE(link->data->isRetentionEnabled().has_value());
    EXPECT_EQ(link->data->collaborators().at(0).permission(), Role::owner);
    const nlohmann::ordered_json written = *wire::toJson(*link->data);
    EXPECT_EQ(written["phones"].dump(), "[]");
    EXPECT_EQ(written["background_color"], nullptr);
    EXPECT_EQ(written["last_updated_ts"].dump(), "1714552200000.0");

    // A missing count fails the whole answer, naming the field.
    answerJson(R"({"workspace_guid":"ws-2","workspace_name":"n","owner_guid":"u","created_by":"u",
        "created_ts":1,"last_updated_ts":1,"creator_first_name":"a","creator_last_name":"b",
        "role_cd":"owner","available_channel_count":0,"conversation_default":false})");
    auto broken = run(
        OndrelLinkApi(client).ondrelLinkControllerCreateOndrelLink(businessLink(), std::nullopt));
    ASSERT_FALSE(broken);
    EXPECT_TRUE(broken.error().cause->toString().endsWith(
        u"with null for non-nullable field \"availableChannelCount\"."_qs));
    EXPECT_TRUE(broken.error().response.has_value());
}

TEST_F(WorkspaceApiTest, SingleSignOnAnswersKeepUnknownRolesAndNeedTheirPaging)
{
    const WorkspaceSSOApi sso(client);
    answerJson(R"({"total_results":4,"pagination":{"skip":0,"limit":100,"direction":"sideways"},
                   "results":["admin","ADMIN","owner",5]})");
    auto roles = run(sso.listWorkspaceSsoRequiredRoles(u"ws-1"_qs));
    ASSERT_TRUE(roles);
    // Role texts are compared exactly: a capitalised one is as unknown as a number.
    EXPECT_EQ(roles->data->results().toVector(),
              (std::vector<Role>{Role::admin, Role::unknownDefaultOpenApi, Role::owner,
                                 Role::unknownDefaultOpenApi}));
    EXPECT_EQ(roles->data->pagination().direction(),
              SsoListPaginationDirectionEnum::unknownDefaultOpenApi);

    answerJson(R"({"total_results":1,"results":[{"id":"p","email_domain":"acme.example"}]})");
    auto noPaging = run(sso.listWorkspaceSsoProviders(u"ws-1"_qs));
    ASSERT_FALSE(noPaging);
    EXPECT_TRUE(noPaging.error().cause->toString().contains(
        u"Tried to build class \"ListSsoProvidersResponse\" but nested builder for field "
        "\"pagination\" threw: Tried to construct class \"SsoListPagination\" with null for "
        "non-nullable field \"skip\"."_qs));

    answerJson(R"({"total_results":1,"pagination":{"skip":0,"limit":100},
                   "results":[{"id":"p","email_domain":"acme.example","provider_id":null}]})");
    auto providers = run(sso.listWorkspaceSsoProviders(u"ws-1"_qs));
    ASSERT_TRUE(providers);
    EXPECT_EQ(wire::toJson(providers->data->results().at(0))->dump(),
              R"({"id":"p","email_domain":"acme.example"})");

    // The removal answers nothing: whatever body comes back is handed over unread.
    answerText(u"<html>gone</html>"_qs, 204);
    auto removed = run(sso.removeWorkspaceSsoRequiredRole(u"ws-1"_qs, Role::admin));
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->statusCode, 204);
    EXPECT_EQ(std::get<QString>(removed->body), u"<html>gone</html>"_qs);
}

TEST_F(WorkspaceApiTest, SyncPagesReadWithTheirCursorsAndFailWhole)
{
    answerJson(R"({"total_results":2,"workspace_results":1,"channel_results":1,
      "pagination":{"limit":100,"direction":"newer","date":"2024-05-01T10:30:00+02:00"},
      "workspace_memberships":[{"id":"wm-1","user_id":"u-1","workspace_id":"ws-1","role":"admin",
        "status":"removed_from_workspace","last_updated_at":"2024-05-01T08:30:00Z",
        "status_changed_at":null}],
      "channel_memberships":[{"id":"cm-1","user_id":"u-1","workspace_id":"ws-1",
        "channel_id":"c-1","role":"member","status":"userLeft",
        "last_updated_at":"2024-05-01T08:30:00Z"}]})");
    auto page = run(MembershipsApi(client).listMemberships(
        kMay1, std::nullopt, u"ws-1"_qs, std::nullopt, MembershipTypeFilter::workspace));
    ASSERT_TRUE(page) << page.error().toString().toStdString();
    EXPECT_EQ(page->data->pagination().date(), kMay1);
    EXPECT_EQ(page->data->workspaceMemberships().at(0).status(),
              UserMembershipStatus::removedFromWorkspace);
    EXPECT_FALSE(page->data->workspaceMemberships().at(0).statusChangedAt().has_value());
    EXPECT_EQ(page->data->channelMemberships().at(0).status(), UserMembershipStatus::userLeft);

    answerJson(R"({"total_results":0,"workspace_results":0,"channel_results":0,
                   "pagination":{"direction":"newer"}})");
    auto noLimit = run(MembershipsApi(client).listMemberships(
        kMay1, std::nullopt, std::nullopt, std::nullopt, MembershipTypeFilter::both));
    ASSERT_FALSE(noLimit);
    EXPECT_TRUE(noLimit.error().cause->toString().endsWith(
        u"Tried to construct class \"ListMembershipsPagination\" with null for non-nullable "
        "field \"limit\"."_qs));

    answerJson(R"({"updates":[
        {"id":"e-1","date":"2024-05-01T08:30:00Z","workspace_id":"ws-1",
         "resource":"workspace_membership","action":"removed","object_id":"u-1",
         "caused_by_user_id":null},
        {"id":"e-2","date":"2024-05-01T08:31:00Z","channel_id":"c-1","resource":"team",
         "action":"created","object_id":"x"}],
      "number_of_updates":2,"has_more":true,"newest_event_id":"e-2",
      "newest_event_date":"2024-05-01T08:31:00Z"})");
    auto feed = run(UpdatesApi(client).getUpdatesV4(kMay1, std::nullopt));
    ASSERT_TRUE(feed) << feed.error().toString().toStdString();
    EXPECT_TRUE(feed->data->hasMore());
    EXPECT_EQ(feed->data->newestEventId(), u"e-2"_qs);
    EXPECT_EQ(feed->data->updates().at(0).resource(), UpdateResource::workspaceMembership);
    EXPECT_EQ(feed->data->updates().at(1).resource(), UpdateResource::unknownDefaultOpenApi);
    EXPECT_EQ(wire::toJson(feed->data->updates().at(0))->dump(),
              R"({"id":"e-1","date":"2024-05-01T08:30:00.000Z","workspace_id":"ws-1",)"
              R"("resource":"workspace_membership","action":"removed","object_id":"u-1"})");

    answerJson(R"({"updates":[{"id":"e-1","date":"2024-05-01T08:30:00Z","resource":"user",
                               "action":"updated"}],"number_of_updates":1,"has_more":false})");
    auto itemWithoutObject = run(UpdatesApi(client).getUpdatesV4(kMay1, u"e-0"_qs));
    ASSERT_FALSE(itemWithoutObject);
    EXPECT_TRUE(itemWithoutObject.error().cause->toString().endsWith(
        u"Tried to construct class \"Update\" with null for non-nullable field \"objectId\"."_qs));

    answerJson(R"({"channel_updates":[{"channel_id":"c-1","seen_seq":4,
        "date":"2024-05-01T08:30:00Z","channel_sort_order":"2024-05-01T08:30:00Z","notified":0,
        "max_sequence_number":9}],"number_of_channel_updates":1,"has_more":false})");
    auto channels = run(UpdatesApi(client).getChannelUpdatesV4(kMay1, std::nullopt));
    ASSERT_TRUE(channels);
    EXPECT_EQ(channels->data->channelUpdates().at(0).maxSequenceNumber(), wire::Number(9));
}
