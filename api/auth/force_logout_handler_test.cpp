#include "api/auth/force_logout_handler.h"
#include "api/testing/http_stack_fixture.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::testing;
using testkit::ScriptedResponse;

namespace {

struct BodyCase
{
    const char* name;
    QByteArray body;
    bool logsOut;
    bool warns;
    std::optional<QString> workspaceId;
};

class ForbiddenBodies : public ::testing::TestWithParam<BodyCase>
{
};

TEST_P(ForbiddenBodies, OnlyAReadableForceLogoutBodySignsOut)
{
    const BodyCase& c = GetParam();
    HttpStackHarness h;
    h.store->hvToken = QStringLiteral("old-hv");
    h.server.setDefaultResponse(ScriptedResponse::json(403, c.body));
    const HttpResult result = h.run(h.get(QStringLiteral("/v1/workspaces")));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().statusCode(), 403);
    h.pass(std::chrono::seconds(2)); // the sign-out waits a second on its own

    EXPECT_EQ(h.sessionExpiry->requests.size(), c.logsOut ? 1 : 0) << c.name;
    EXPECT_EQ(h.store->removeAllTokensCalls, c.logsOut ? 1 : 0) << c.name;
    EXPECT_EQ(h.logoutLog->count('w', QStringLiteral("Could not parse a 403 body as TraceError")),
              c.warns ? 1 : 0)
        << c.name;
    if (c.logsOut) {
        const SingleSignOnRequest& request = h.sessionExpiry->requests.front();
        EXPECT_EQ(request.workspaceId, c.workspaceId);
        EXPECT_EQ(request.leaveWorkspaceToken, QStringLiteral("old-hv"));
        EXPECT_EQ(h.sessionExpiry->dismissals, 1);
    }
    if (!c.logsOut && !c.warns) {
        EXPECT_TRUE(h.logoutLog->records.isEmpty()) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, ForbiddenBodies,
    ::testing::Values(
        BodyCase{"full body",
                 R"({"success":false,"traceId":{"traceId":"t","spanId":"s",)"
                 R"("traceFlags":1},"errmsg":"sso","force_logout":true,)"
                 R"("auth_requirement":{"workspace_id":"w1",)"
                 R"("authentication_provider_id":"okta"}})",
                 true, false, QStringLiteral("w1")},
        BodyCase{"force_logout only", R"({"force_logout":true})", true, false, std::nullopt},
        BodyCase{"force_logout false", R"({"force_logout":false})", false, false, std::nullopt},
        BodyCase{"force_logout as text", R"({"force_logout":"true"})", false, true, std::nullopt},
        BodyCase{"traceId without spanId",
                 R"({"force_logout":true,"traceId":{"traceId":"t","traceFlags":1}})", false, true,
                 std::nullopt},
        BodyCase{"empty body", "", false, false, std::nullopt},
        BodyCase{"an array", "[1,2]", false, false, std::nullopt}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ForceLogout, TheNullRequirementIsNamedInTheLogLine)
{
    HttpStackHarness h;
    h.server.setDefaultResponse(ScriptedResponse::json(403, R"({"force_logout":true})"));
    h.run(h.get(QStringLiteral("/v1/a")));
    h.pass(std::chrono::seconds(2));
    EXPECT_EQ(h.logoutLog->count('d', QStringLiteral("Handling force logout error. Must use null "
                                                     "for workspace null")),
              1);
    EXPECT_EQ(h.logoutLog->count('d', QStringLiteral("Panel: null")), 1);
}

TEST(ForceLogout, TwoConcurrentForbiddenAnswersSignOutOnce)
{
    HttpStackHarness h;
    h.store->hvToken = QStringLiteral("old-hv");
    h.server.setDefaultResponse(ScriptedResponse::json(
        403, R"({"force_logout":true,"auth_requirement":{"workspace_id":"w1"}})"));
    auto first = h.client->fetch(h.get(QStringLiteral("/v1/a")));
    auto second = h.client->fetch(h.get(QStringLiteral("/v1/b")));
    EXPECT_FALSE(h.drive(std::move(first)).has_value());
    EXPECT_FALSE(h.drive(std::move(second)).has_value());
    ASSERT_EQ(h.server.requestCount(), 2);
    h.pass(std::chrono::seconds(2));
    EXPECT_EQ(h.store->removeAllTokensCalls, 1);
    EXPECT_EQ(h.sessionExpiry->requests.size(), 1);
    EXPECT_EQ(h.sessionExpiry->dismissals, 1);

    // One that arrives afterwards runs the whole sequence again.
    EXPECT_FALSE(h.run(h.get(QStringLiteral("/v1/c"))).has_value());
    h.pass(std::chrono::seconds(2));
    EXPECT_EQ(h.store->removeAllTokensCalls, 2);
}

TEST(ForceLogout, ExemptUrlsAndBackgroundProcessesNeverSignOut)
{
    for (const char* url : {"https://x/v3/login", "https://x/loginsso", "https://x/v1/user/verify",
                            "https://x/v2/log/debug"}) {
        EXPECT_TRUE(ForceLogoutHandler::isExempt(QString::fromLatin1(url))) << url;
    }
    EXPECT_FALSE(ForceLogoutHandler::isExempt(QStringLiteral("https://x/v1/workspaces")));

    HttpStackHarness h;
    h.sessionExpiry.reset(); // a process without screens
    h.server.setDefaultResponse(ScriptedResponse::json(403, R"({"force_logout":true})"));
    h.run(h.get(QStringLiteral("/v1/a")));
    h.pass(std::chrono::seconds(2));
    EXPECT_EQ(h.store->removeAllTokensCalls, 0);
    EXPECT_EQ(h.logoutLog->count('d', QStringLiteral("Skipping force logout: no UI in this "
                                                     "isolate.")),
              1);
}

TEST(ForceLogout, AsksOnlyWhenTheUserIsNotAlreadyAskedForSingleSignOn)
{
    struct Case
    {
        bool alreadyAsking;
        int expectedRequests;
    };
    for (const Case& c : {Case{true, 0}, Case{false, 1}}) {
        HttpStackHarness h;
        h.sessionExpiry->asking = c.alreadyAsking;
        h.server.setDefaultResponse(ScriptedResponse::json(403, R"({"force_logout":true})"));
        h.run(h.get(QStringLiteral("/v1/a")));
        h.pass(std::chrono::seconds(2));
        EXPECT_EQ(h.sessionExpiry->requests.size(), c.expectedRequests);
        EXPECT_EQ(h.sessionExpiry->dismissals, 1);
        EXPECT_EQ(h.store->removeAllTokensCalls, 1);
    }
}

} // namespace
