// The facade's workspace look-ups against the stand-in service, as the service records them: a
// sign-in domain as typed and workspace ids from links each travel as one encoded path segment,
// the memberships page asks for 100, and the single sign-on listings for the first 100, newer.
#include "api/facade/ondrel_api.h"
#include "api/http/http_client.h"
#include "api/integration/stand_in_scope.h"
#include "api/testing/http_stack_fixture.h"
#include "api_client/src/model/list_memberships_response.h"
#include "api_client/src/model/list_sso_providers_response.h"
#include "api_client/src/model/list_sso_required_roles_response.h"
#include "platform/async/clock.h"
#include "platform/testkit/stand_in_service.h"
#include "platform/testkit/test_support.h"
#include "second_api_client/models/workspace_auth_info.h"
#include "second_api_client/models/workspace_v2.h"

#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

using namespace ondrel;

namespace {

using Json = nlohmann::ordered_json;

class WorkspaceCallsOnTheStandIn : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { service = std::make_unique<testkit::StandInService>(); }
    static void TearDownTestSuite() { service.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(service->isRunning()) << service->errorString().toStdString();
        client.addInterceptor(std::make_shared<testkit::ScopeHeader>(scope));
    }

    Json control(const char* method, const char* path, const Json& body = nullptr)
    {
        HttpRequest request =
            client.newRequest(QString::fromLatin1(method), QString::fromLatin1(path));
        if (!body.is_null()) {
            request->body = HttpBody::fromJson(body);
        }
        HttpResult result = testkit::runTask(client.fetch(request));
        EXPECT_TRUE(result.has_value()) << path;
        if (!result || result->body.kind() != HttpBody::Kind::json) {
            return Json();
        }
        return result->body.json();
    }

    // The next request of any path gets this answer.
    void answerNext(const Json& body)
    {
        control("POST", "/__control/script", Json{{"path", "*"}, {"status", 200}, {"body", body}});
    }

    // The last request the service received, as it recorded it.
    Json lastRequest()
    {
        const Json received = control("GET", "/__control/requests");
        EXPECT_FALSE(received.empty());
        return received.empty() ? Json() : received.back();
    }

    static inline std::unique_ptr<testkit::StandInService> service;
    QByteArray scope = testkit::StandInService::newScope();
    VirtualClock clock;
    HttpClient client{HttpClientOptions{.baseUrl = service->baseUrl().toString()}, clock};
    ondrel::testing::FacadeOverClient facade{client, service->baseUrl().toString()};
    OndrelApi& api = facade.api;
};

// The one segment between `prefix` and `suffix` of a recorded path, decoded; empty when the path
// has another shape.
QString segmentBetween(const std::string& path, const std::string& prefix,
                       const std::string& suffix)
{
    if (path.size() < prefix.size() + suffix.size() || !path.starts_with(prefix) ||
        !path.ends_with(suffix)) {
        return {};
    }
    const std::string segment =
        path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
    if (segment.find('/') != std::string::npos) {
        return {};
    }
    return QUrl::fromPercentEncoding(QByteArray::fromStdString(segment));
}

} // namespace

TEST_F(WorkspaceCallsOnTheStandIn, ASignInDomainAsTypedStaysOneSegment)
{
    const struct
    {
        const char* typed;
        const char* path;
    } cases[] = {
        {"acme.example", "/workspace/acme.example/auth_info"},
        {"acme.example/../admin", "/workspace/acme.example%2F..%2Fadmin/auth_info"},
        {"acme.example?sso=off", "/workspace/acme.example%3Fsso%3Doff/auth_info"},
        {"..acme", "/workspace/..acme/auth_info"},
        {"acme#x y", "/workspace/acme%23x%20y/auth_info"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        answerNext(Json{{"provider_id", "magiclink"}, {"name", "Acme"}, {"workspace_id", "ws-1"}});
        auto info = testkit::runTask(api.getWorkspaceAuthInfo(QString::fromUtf8(c.typed)));
        ASSERT_TRUE(info.has_value()) << info.error().toString().toStdString();
        ASSERT_EQ(info->statusCode(), 200);
        ASSERT_TRUE(info->body.has_value());
        EXPECT_EQ(info->body->workspaceId(), u"ws-1"_qs);

        const Json sent = lastRequest();
        EXPECT_EQ(sent["method"], "GET");
        EXPECT_EQ(sent["path"], c.path);
        EXPECT_EQ(sent["query"], "");
        EXPECT_EQ(segmentBetween(sent["path"], "/workspace/", "/auth_info"),
                  QString::fromUtf8(c.typed));
    }
}

TEST_F(WorkspaceCallsOnTheStandIn, WorkspaceIdsFromLinksStayOneSegment)
{
    const Json workspace = {{"_id", "ws-1"},
                            {"name", "Acme"},
                            {"created_at", "2024-05-01T08:30:00.000Z"},
                            {"last_updated_at", "2024-05-01T08:30:00.000Z"},
                            {"conversation_default", true},
                            {"domain_referral_mode", "request"}};
    for (const char* id : {"ws-1", "ws/../1", "ws?join=all", "ws 1#x"}) {
        SCOPED_TRACE(id);
        answerNext(workspace);
        auto fetched = testkit::runTask(api.getWorkspace(QString::fromUtf8(id)));
        ASSERT_TRUE(fetched.has_value()) << fetched.error().toString().toStdString();
        EXPECT_EQ(fetched->statusCode(), 200);
        Json sent = lastRequest();
        EXPECT_EQ(sent["method"], "GET");
        EXPECT_EQ(segmentBetween(sent["path"], "/v3/workspaces/", ""), QString::fromUtf8(id));
        EXPECT_EQ(sent["query"], "");

        answerNext(workspace);
        auto joined = testkit::runTask(api.joinWorkspace(QString::fromUtf8(id)));
        ASSERT_TRUE(joined.has_value()) << joined.error().toString().toStdString();
        EXPECT_EQ(joined->statusCode(), 200);
        sent = lastRequest();
        EXPECT_EQ(sent["method"], "POST");
        EXPECT_EQ(segmentBetween(sent["path"], "/v3/workspace/", "/join"), QString::fromUtf8(id));
        EXPECT_EQ(sent["query"], "");
    }
}

TEST_F(WorkspaceCallsOnTheStandIn, ListingsAskForTheirFixedPages)
{
    answerNext(Json{{"total_results", 0},
                    {"workspace_results", 0},
                    {"channel_results", 0},
                    {"pagination", {{"limit", 100}, {"direction", "newer"}}}});
    auto memberships = testkit::runTask(
        api.getMemberships(std::nullopt, std::nullopt, api_client::MembershipTypeFilter::workspace,
                           *DateTime::utc(2024, 5, 1, 8, 30), u"ws-1"_qs));
    ASSERT_TRUE(memberships.has_value()) << memberships.error().toString().toStdString();
    Json sent = lastRequest();
    EXPECT_EQ(sent["method"], "GET");
    EXPECT_EQ(sent["path"], "/memberships");
    EXPECT_EQ(
        sent["query"],
        "updated_since=2024-05-01T08%3A30%3A00.000Z&limit=100&workspace_id=ws-1&type=workspace");

    const Json page = {{"total_results", 1},
                       {"pagination", {{"skip", 0}, {"limit", 100}, {"direction", "newer"}}},
                       {"results", Json::array()}};
    answerNext(page);
    auto providers = testkit::runTask(api.listWorkspaceSsoProviders(u"ws-1"_qs));
    ASSERT_TRUE(providers.has_value()) << providers.error().toString().toStdString();
    EXPECT_TRUE(providers->data->results().isEmpty());
    sent = lastRequest();
    EXPECT_EQ(sent["path"], "/workspaces/ws-1/sso-providers");
    EXPECT_EQ(sent["query"], "skip=0&limit=100&direction=newer");

    answerNext(page);
    auto roles = testkit::runTask(api.listWorkspaceSsoRequiredRoles(u"ws-1"_qs));
    ASSERT_TRUE(roles.has_value()) << roles.error().toString().toStdString();
    EXPECT_EQ(roles->data->totalResults(), wire::Number(1));
    sent = lastRequest();
    EXPECT_EQ(sent["path"], "/workspaces/ws-1/sso-required-roles");
    EXPECT_EQ(sent["query"], "skip=0&limit=100&direction=newer");
}
