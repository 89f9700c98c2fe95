#include "api/auth/auth_credential_resolver.h"
#include "api/auth/dio_auth_interceptor.h"
#include "api/testing/http_stack_fixture.h"
#include "platform/testkit/scripted_http_server.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::testing;
using testkit::ScriptedResponse;

namespace {

class SessionRefresh : public ::testing::Test
{
protected:
    SessionRefresh()
    {
        h.store->keycloakSession = true;
        h.store->hvToken = QStringLiteral("stored-hv");
        h.session->token = QStringLiteral("old");
    }
    QString url(const char* path) const
    {
        return h.server.url(QString::fromLatin1(path)).toString();
    }

    HttpStackHarness h;
};

TEST_F(SessionRefresh, A401WithTheUserBearerRefreshesOnceAndReplays)
{
    h.session->refreshOutcomes.push_back(KeycloakRefreshOutcome::user(QStringLiteral("new")));
    h.server.enqueue(ScriptedResponse::json(401, "{}"));
    h.server.enqueue(ScriptedResponse::json(200, R"({"ok":1})"));

    const HttpResult result = h.run(h.get(QStringLiteral("/v1/me")));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->statusCode, 200);
    EXPECT_TRUE(result->request->extra.retriedAfterKeycloakRefresh);
    EXPECT_EQ(h.session->refreshCalls, 1);
    ASSERT_EQ(h.server.requestCount(), 2);
    EXPECT_EQ(h.server.requests()[0].header("Authorization"), "Bearer old");
    EXPECT_EQ(h.server.requests()[1].header("Authorization"), "Bearer new");
    EXPECT_EQ(h.authLog->count('d', QStringLiteral("Replay after refresh succeeded for ") +
                                        url("/v1/me")),
              1);
}

TEST_F(SessionRefresh, A401AfterTheReplayGivesUp)
{
    h.session->refreshOutcomes.push_back(KeycloakRefreshOutcome::user(QStringLiteral("new")));
    h.server.setDefaultResponse(ScriptedResponse::json(401, "{}"));

    const HttpResult result = h.run(h.get(QStringLiteral("/v1/me")));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().statusCode(), 401);
    EXPECT_EQ(h.session->refreshCalls, 1);
    EXPECT_EQ(h.server.requestCount(), 2);
    EXPECT_EQ(h.authLog->count('d', QStringLiteral("401 again after a refresh for ") +
                                        url("/v1/me") + QStringLiteral(" — giving up")),
              1);
    EXPECT_EQ(h.expiry->calls, 0);
}

TEST_F(SessionRefresh, AnAgentsBearerIsNotOursToRefresh)
{
    h.server.setDefaultResponse(ScriptedResponse::json(401, "{}"));
    const HttpResult result =
        h.run(h.get(QStringLiteral("/v1/agents/run"), CallContext::forAgent("agent-at")));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(h.server.requestCount(), 1);
    EXPECT_EQ(h.session->refreshCalls, 0);
}

TEST_F(SessionRefresh, AStaleBearerIsReplayedWithTheCurrentOneWithoutARefresh)
{
    h.server.enqueue(ScriptedResponse::json(401, "{}"));
    h.server.enqueue(ScriptedResponse::json(200, "{}"));
    HttpRequest request = h.get(QStringLiteral("/v1/me"));
    // Sent with "old"; a refresh elsewhere made "new" current, and "old" was rotated out.
    h.session->refreshOutcomes.push_back(KeycloakRefreshOutcome::user(QStringLiteral("new")));
    testkit::runTask(h.resolver->refreshUserBearer());
    request->headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer old"));

    ASSERT_TRUE(h.run(request).has_value());
    EXPECT_EQ(h.session->refreshCalls, 1); // only the one above
    EXPECT_EQ(h.server.requests()[1].header("Authorization"), "Bearer new");
}

TEST_F(SessionRefresh, AnExpiredSessionEndsAndMarksTheFailure)
{
    h.session->refreshOutcomes.push_back(
        KeycloakRefreshOutcome::failed({true, QStringLiteral("invalid_grant"), "rejected"}));
    h.server.setDefaultResponse(ScriptedResponse::json(401, "{}"));
    const HttpResult result = h.run(h.get(QStringLiteral("/v1/me")));
    ASSERT_FALSE(result.has_value());
    EXPECT_TRUE(result.error().request->extra.sessionEnded);
    EXPECT_EQ(h.expiry->calls, 1);
    EXPECT_EQ(h.authLog->count('w', QStringLiteral("Keycloak session is expired; propagating the "
                                                   "401 for ") +
                                        url("/v1/me")),
              1);
}

TEST_F(SessionRefresh, ARefreshThatDidNotCompleteLeavesTheSessionAlone)
{
    h.session->refreshOutcomes.push_back(
        KeycloakRefreshOutcome::failed({true, std::nullopt, "no network"}));
    h.server.setDefaultResponse(ScriptedResponse::json(401, "{}"));
    const HttpResult result = h.run(h.get(QStringLiteral("/v1/me")));
    ASSERT_FALSE(result.has_value());
    EXPECT_FALSE(result.error().request->extra.sessionEnded);
    EXPECT_EQ(h.expiry->calls, 0);
    EXPECT_EQ(h.authLog->countContaining('w', QStringLiteral("Keycloak refresh did not complete")),
              1);
}

TEST_F(SessionRefresh, ABearerLess401RestoresTheSessionAndReplays)
{
    h.session->token.reset();
    h.session->restorable.reset(); // the first restore (while sending) finds nothing
    h.server.enqueue(ScriptedResponse::json(401, "{}"));
    h.server.enqueue(ScriptedResponse::json(200, "{}"));
    HttpRequest request = h.get(QStringLiteral("/v1/me"));
    auto task = h.client->fetch(request);
    // By the time the 401 is handled a restore can bring the session back.
    h.session->restorable = QStringLiteral("restored");
    const HttpResult result = h.drive(std::move(task));
    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(h.server.requestCount(), 2);
    EXPECT_EQ(h.server.requests()[0].header("hvtoken"), "stored-hv");
    EXPECT_EQ(h.server.requests()[1].header("Authorization"), "Bearer restored");
    EXPECT_FALSE(h.server.requests()[1].hasHeader("hvtoken"));
}

TEST_F(SessionRefresh, ALostSessionIsEnded)
{
    h.session->token.reset();
    h.server.setDefaultResponse(ScriptedResponse::json(401, "{}"));
    const HttpResult result = h.run(h.get(QStringLiteral("/v1/me")));
    ASSERT_FALSE(result.has_value());
    EXPECT_TRUE(result.error().request->extra.sessionEnded);
    EXPECT_EQ(h.expiry->calls, 1);
    EXPECT_EQ(h.server.requestCount(), 1);
}

TEST_F(SessionRefresh, ARequestWithItsOwnTokenOrForAnotherOriginIsNeverReplayedAsTheUser)
{
    h.session->token.reset();
    h.session->restorable = QStringLiteral("restored");
    h.server.setDefaultResponse(ScriptedResponse::json(401, "{}"));
    // Sent with another account's token: its 401 is that account's.
    HttpRequest leaving =
        h.request(QStringLiteral("DELETE"), QStringLiteral("/workspace/w1/leave"));
    leaving->headers.set(QStringLiteral("hvtoken"), QStringLiteral("other-account"));
    ASSERT_FALSE(h.run(leaving).has_value());
    ASSERT_EQ(h.server.requestCount(), 1);
    EXPECT_EQ(h.server.requests()[0].header("hvtoken"), "other-account");
    EXPECT_FALSE(h.server.requests()[0].hasHeader("Authorization"));

    // A file on another host gets no credential, and its 401 brings none.
    testkit::ScriptedHttpServer media;
    media.setDefaultResponse(ScriptedResponse::json(401, "{}"));
    HttpRequest file = h.get(media.url(QStringLiteral("/a.ogg")).toString());
    ASSERT_FALSE(h.run(file).has_value());
    ASSERT_EQ(media.requestCount(), 1);
    EXPECT_FALSE(media.requests()[0].hasHeader("hvtoken"));
    EXPECT_FALSE(media.requests()[0].hasHeader("Authorization"));
    EXPECT_EQ(h.server.requestCount(), 1);
    EXPECT_EQ(h.expiry->calls, 0);
}

TEST_F(SessionRefresh, SignInPathsArePassedOnWithoutARestore)
{
    h.session->token.reset();
    h.server.setDefaultResponse(ScriptedResponse::json(401, "{}"));
    ASSERT_FALSE(h.run(h.request(QStringLiteral("POST"), QStringLiteral("/v3/login"))).has_value());
    ASSERT_FALSE(h.run(h.get(QStringLiteral("/v1/user/verify"))).has_value());
    EXPECT_EQ(h.session->restoreCalls, 0);
    EXPECT_EQ(h.expiry->calls, 0);
    EXPECT_EQ(h.server.requestCount(), 2);
}

} // namespace
