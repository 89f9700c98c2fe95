// The workspace operations on the wire: request lines, queries and bodies as the scripted loopback
// server records them, and what each makes of the answer.
#include "api/chain/second_client/second_client_fixture.h"
#include "api_client/frame/unsafe_path_segments_fixture.h"
#include "second_api_client/models/add_user_payload.h"
#include "second_api_client/models/add_users_response.h"
#include "second_api_client/models/create_workspace_invite_request.h"
#include "second_api_client/models/invite_detail_response.h"
#include "second_api_client/models/recent_workspaces_response.h"
#include "second_api_client/models/remove_workspace_user_dto.h"
#include "second_api_client/models/token.h"
#include "second_api_client/models/update_user_role_parameters.h"
#include "second_api_client/models/upsert_workspace_dto.h"
#include "second_api_client/models/vanity_name_check_response.h"
#include "second_api_client/models/workspace.h"
#include "second_api_client/models/workspace_v2.h"
#include "second_api_client/operations/workspace_operations.h"

#include <functional>
#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::second_api_client;
using namespace ondrel::second_api_client::testing;
using testkit::ScriptedResponse;

namespace {

using WorkspaceBoolCall =
    std::function<QCoro::Task<SwaggerResult<bool>>(const WorkspaceOperations&)>;

const QByteArray kWorkspaceV2 =
    R"({"_id":"w1","name":"Acme","type":"standard",)"
    R"("created_at":"2024-05-01T10:00:00Z","last_updated_at":"2024-05-02T10:00:00Z",)"
    R"("conversation_default":false,"users":[]})";

const char* kUser = R"({"user_guid":"u1","uuid":"x","image_url":"https://cdn.example/u1.png",
  "created_ts":1,"last_updated_ts":1,"last_seen_ts":1,"timezone_offset_minutes":0,
  "is_verified":"true","has_fcm_token":false,"preserve_senders_voice":false})";

const char* kWorkspace = R"({"workspace_guid":"w1","workspace_name":"Acme","owner_guid":"u1",
  "type_cd":"standard","created_by":"u1","created_ts":1,"last_updated_ts":1,
  "creator_first_name":"Ada","creator_last_name":"L","role_cd":"member","channels":[],
  "availableChannelCount":0,"collaborators":[],"conversation_default":false})";

} // namespace

TEST(WorkspaceOperations, EachBooleanOperationSendsItsVerbAndPathWithOneSegmentPerValue)
{
    SecondClientHarness h;
    h.server->setDefaultResponse(ScriptedResponse::json(200, "true"));
    const WorkspaceOperations ops(h.swagger);
    struct Case
    {
        WorkspaceBoolCall call;
        QByteArray requestLine;
    };
    const Case cases[] = {
        {[](auto& o) { return o.workspaceGuidDelete(u"w/1"_qs); },
         "DELETE /api/workspace/w%2F1 HTTP/1.1"},
        {[](auto& o) { return o.workspacesSelfWorkspaceGuidDelete(u"w1"_qs); },
         "DELETE /api/workspaces/self/w1 HTTP/1.1"},
        {[](auto& o) { return o.workspaceJoinrequestIdGet(u"w1"_qs); },
         "GET /api/workspace/joinrequest/w1 HTTP/1.1"},
        {[](auto& o) { return o.workspaceInviteAcceptCodePost(u"inv?1"_qs); },
         "POST /api/workspace/invite/accept/inv%3F1 HTTP/1.1"},
        {[](auto& o) { return o.workspaceWorkspaceguidWelcomeMessageDelete(u"w1"_qs); },
         "DELETE /api/workspace/w1/welcome-message HTTP/1.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requestLine.toStdString());
        SwaggerResult<bool> answer = testkit::runTask(c.call(ops));
        ASSERT_TRUE(answer) << answer.error().toString().toStdString();
        EXPECT_EQ(h.lastRequest().requestLine, c.requestLine);
        EXPECT_TRUE(h.lastRequest().body.isEmpty());
        EXPECT_FALSE(h.lastRequest().hasHeader("content-type"));
        EXPECT_EQ(answer->body, true);
    }

    // A gone invitation is an answer without a boolean, not a failure.
    h.server->enqueue(ScriptedResponse::json(410, R"({"message":"expired"})"));
    auto gone = testkit::runTask(ops.workspaceInviteAcceptCodePost(u"inv"_qs));
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->statusCode(), 410);
    EXPECT_FALSE(gone->body);

    const int sent = h.server->requestCount();
    for (const auto& [name, unsafe] : api_client::testing::unsafePathSegments()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(testkit::runTask(ops.workspacesSelfWorkspaceGuidDelete(unsafe)));
        EXPECT_FALSE(
            testkit::runTask(ops.v3WorkspaceWorkspaceGuidDomainDomainPut(u"w1"_qs, unsafe)));
    }
    EXPECT_EQ(h.server->requestCount(), sent);
}

TEST(WorkspaceOperations, QueriesAreSentOnlyWithValuesAndInOrder)
{
    SecondClientHarness h;
    const WorkspaceOperations ops(h.swagger);
    h.server->setDefaultResponse(
        ScriptedResponse::json(200, R"({"name":"my name","available":false,"reason":"taken"})"));
    auto check = testkit::runTask(ops.workspaceVanitynameCheckGet(u"my name"_qs));
    ASSERT_TRUE(check) << check.error().toString().toStdString();
    EXPECT_EQ(h.lastRequest().requestLine,
              "GET /api/workspace/vanityname/check?name=my%20name HTTP/1.1");
    EXPECT_EQ(check->body->reason(), u"taken"_qs);
    ASSERT_TRUE(testkit::runTask(ops.workspaceVanitynameCheckGet(std::nullopt)));
    EXPECT_EQ(h.lastRequest().requestLine, "GET /api/workspace/vanityname/check HTTP/1.1");

    h.server->setDefaultResponse(ScriptedResponse::json(200, "[]"));
    ASSERT_TRUE(testkit::runTask(ops.v3WorkspacesGet(std::nullopt)));
    EXPECT_EQ(h.lastRequest().requestLine, "GET /api/v3/workspaces HTTP/1.1");

    h.server->setDefaultResponse(ScriptedResponse::json(200, "{}"));
    ASSERT_TRUE(testkit::runTask(ops.workspacesRecentGet(
        std::nullopt, WorkspacesRecentGetDirection::newer, 1714557600000.0)));
    EXPECT_EQ(h.lastRequest().requestLine,
              "GET /api/workspaces/recent?direction=newer&date=1714557600000.0 HTTP/1.1");
}

TEST(WorkspaceOperations, MembersInvitationsAndRoles)
{
    SecondClientHarness h;
    const WorkspaceOperations ops(h.swagger);

    // An answer of no users reads as two empty lists.
    h.server->enqueue(ScriptedResponse::json(200, "{}"));
    const auto people = *AddUserPayload::make([](AddUserPayloadBuilder& b) {
        b.workspaceGuid(u"w1"_qs);
        b.users().add(*UserInfo::make([](UserInfoBuilder& u) { u.email(u"a@example.com"_qs); }));
    });
    auto added = testkit::runTask(ops.workspacesAddusersPost(people));
    ASSERT_TRUE(added) << added.error().toString().toStdString();
    EXPECT_EQ(h.lastRequest().body,
              R"({"workspace_guid":"w1","users":[{"user_guid":null,"email":"a@example.com",)"
              R"("phone":null}]})");
    EXPECT_EQ(added->body->addedUsers().size(), 0);
    EXPECT_EQ(added->body->failedUsers().size(), 0);

    h.server->enqueue(ScriptedResponse::json(
        200, R"({"token_guid":"inv-1","token_type":"invite","token_data":"w1","created_ts":1,)"
             R"("expires_ts":2,"user_guid":"u1"})"));
    const auto invite =
        *CreateWorkspaceInviteRequest::make([](CreateWorkspaceInviteRequestBuilder& b) {
            b.workspaceGuid(u"w1"_qs).useCount(1).expiresInSeconds(604800);
        });
    auto token = testkit::runTask(ops.workspaceInviteCreatePost(invite));
    ASSERT_TRUE(token) << token.error().toString().toStdString();
    EXPECT_EQ(h.lastRequest().body,
              R"({"workspace_guid":"w1","use_count":1.0,"expires_in_seconds":604800.0})");
    EXPECT_EQ(token->body->tokenGuid(), u"inv-1"_qs);

    // A DELETE that carries its JSON body.
    h.server->enqueue(ScriptedResponse::json(200, "true"));
    const auto removal = *RemoveWorkspaceUserDto::make(
        [](RemoveWorkspaceUserDtoBuilder& b) { b.workspaceGuid(u"w1"_qs).userGuid(u"u2"_qs); });
    ASSERT_TRUE(testkit::runTask(ops.workspacesUserDelete(removal)));
    EXPECT_EQ(h.lastRequest().requestLine, "DELETE /api/workspaces/user HTTP/1.1");
    EXPECT_EQ(h.lastRequest().body, R"({"workspace_guid":"w1","user_guid":"u2"})");
    EXPECT_TRUE(h.lastRequest().header("content-type").startsWith("application/json"));

    // The workspace in the third segment, the domain in the fifth.
    h.server->enqueue(ScriptedResponse::json(200, kWorkspaceV2));
    auto domain =
        testkit::runTask(ops.v3WorkspaceWorkspaceGuidDomainDomainPut(u"w1"_qs, u"acme.example"_qs));
    ASSERT_TRUE(domain) << domain.error().toString().toStdString();
    EXPECT_EQ(h.lastRequest().requestLine, "PUT /api/v3/workspace/w1/domain/acme.example HTTP/1.1");
    EXPECT_EQ(domain->body->id(), u"w1"_qs);

    // No workspace in a 204: the caller sees an answer without one.
    h.server->enqueue(ScriptedResponse::text(204, ""));
    const auto role = *UpdateUserRoleParameters::make([](UpdateUserRoleParametersBuilder& b) {
        b.workspaceId(u"w1"_qs).userId(u"u2"_qs).role(UpdateUserRoleParametersRole::admin);
    });
    auto changed = testkit::runTask(ops.v3WorkspaceRolePut(role));
    ASSERT_TRUE(changed);
    EXPECT_EQ(h.lastRequest().body, R"({"workspace_id":"w1","user_id":"u2","role":"admin"})");
    EXPECT_FALSE(changed->body);

    // The invitation's details bring their workspace and people along.
    const std::string detail = std::string(R"({"inviter":)") + kUser + R"(,"workspace":)" +
                               kWorkspace + R"(,"collaboratorCount":3,"exampleCollaborators":[)" +
                               kUser + "]}";
    h.server->enqueue(ScriptedResponse::json(200, QByteArray::fromStdString(detail)));
    auto details = testkit::runTask(ops.tokenInviteDetailTokenguidGet(u"inv-1"_qs));
    ASSERT_TRUE(details) << details.error().toString().toStdString();
    EXPECT_EQ(h.lastRequest().requestLine, "GET /api/token/invite/detail/inv-1 HTTP/1.1");
    EXPECT_EQ(details->body->workspace().workspaceName(), u"Acme"_qs);
    EXPECT_EQ(details->body->exampleCollaborators()[0].userGuid(), u"u1"_qs);
    EXPECT_EQ(details->body->collaboratorCount(), 3.0);

    // Invitation codes stay out of the stack's log.
    const QString logged = h.log->debug.join(u'\n');
    EXPECT_FALSE(logged.contains(u"inv-1"_qs)) << logged.toStdString();
}

TEST(WorkspaceOperations, AnUpdateGivenOnlyAnIdAndANameWritesTheRestEmpty)
{
    SecondClientHarness h;
    const WorkspaceOperations ops(h.swagger);
    h.server->enqueue(ScriptedResponse::json(200, kWorkspaceV2));
    const auto update = *UpsertWorkspaceDto::make(
        [](UpsertWorkspaceDtoBuilder& b) { b.workspaceGuid(u"w1"_qs).name(u"Acme"_qs); });
    ASSERT_TRUE(testkit::runTask(ops.v3WorkspacePut(update)));
    EXPECT_EQ(h.lastRequest().requestLine, "PUT /api/v3/workspace HTTP/1.1");
    EXPECT_EQ(h.lastRequest().body,
              R"({"workspace_guid":"w1","name":"Acme","description":null,"vanity_name":null,)"
              R"("invitation_mode":null,"who_can_change_conversation_retention":[],)"
              R"("who_can_mark_messages_as_preserved":[],"domain_referral_mode":null,)"
              R"("domain_referral_message":null,"domain_referral_title":null})");
}
