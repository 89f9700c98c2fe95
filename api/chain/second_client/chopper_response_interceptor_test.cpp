// The response interceptor: the credential it sends, the common headers, the traffic count, the
// response line and the access-denied event.
#include "api/chain/second_client/second_client_fixture.h"
#include "second_api_client/models/success.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::second_api_client;
using namespace ondrel::second_api_client::testing;
using testkit::ScriptedResponse;

// Which credential a request gets is the shared step's table (api/auth/service_credential_test);
// here, that this client sends what the step chooses and keeps what the caller set.
TEST(ChopperResponseInterceptor, SendsTheStepsCredentialAndKeepsTheCallers)
{
    SecondClientHarness h({.withResolver = true});
    h.store->hvToken = u"stored"_qs;
    h.store->keycloakSession = true;
    h.session->token = u"access"_qs;
    h.server->setDefaultResponse(ScriptedResponse::json(200, "true"));

    auto request = *h.swagger->buildRequest({"GET", u"/folders"_qs}, AnswerType::of<bool>());
    ASSERT_TRUE(testkit::runTask(h.client->send(request)));
    EXPECT_EQ(h.lastRequest().header("authorization"), "Bearer access");
    EXPECT_FALSE(h.lastRequest().hasHeader("hvtoken"));

    request.options.setHeader("hvtoken", "caller");
    ASSERT_TRUE(testkit::runTask(h.client->send(request)));
    EXPECT_EQ(h.lastRequest().header("hvtoken"), "caller");
    EXPECT_FALSE(h.lastRequest().hasHeader("authorization"));
}

TEST(ChopperResponseInterceptor, TheCredentialGoesOnlyToTheServicesOwnOrigin)
{
    SecondClientHarness h({.withResolver = true});
    h.store->hvToken = u"stored"_qs;
    h.server->setDefaultResponse(ScriptedResponse::json(200, "true"));
    // The same server under another host name is another origin.
    QUrl foreign = h.server->url(u"/media/file"_qs);
    foreign.setHost(u"localhost"_qs);
    ASSERT_TRUE(h.call<bool>({"GET", foreign.toString()}));
    EXPECT_FALSE(h.lastRequest().hasHeader("hvtoken"));
    EXPECT_FALSE(h.lastRequest().hasHeader("authorization"));
    EXPECT_EQ(h.lastRequest().header("platform"), "iOS");
}

TEST(ChopperResponseInterceptor, CommonHeadersAreAddedUnlessPresentAndStartTimeAlwaysSet)
{
    SecondClientHarness h;
    h.server->setDefaultResponse(ScriptedResponse::json(200, "true"));
    auto request = *h.swagger->buildRequest({"GET", u"/x"_qs}, AnswerType::of<bool>());
    ASSERT_TRUE(testkit::runTask(h.client->send(request)));
    const qint64 nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(h.clock.now().time_since_epoch())
            .count();
    EXPECT_EQ(h.lastRequest().header("platform"), "iOS");
    EXPECT_EQ(h.lastRequest().header("mobile-app-version"), "1.2.3 (45)");
    EXPECT_EQ(h.lastRequest().header("timezone-offset"), "60");
    EXPECT_EQ(h.lastRequest().header("start-time"), QByteArray::number(nowMs));

    request.options.setHeader("Platform", "Windows");
    request.options.setHeader("start-time", "1");
    ASSERT_TRUE(testkit::runTask(h.client->send(request)));
    EXPECT_EQ(h.lastRequest().header("platform"), "Windows");
    EXPECT_EQ(h.lastRequest().header("start-time"), QByteArray::number(nowMs));
}

TEST(ChopperResponseInterceptor, LogsEveryAnswerAndReportsAccessDeniedForASignedInUser)
{
    struct Case
    {
        int status;
        QString userId;
        bool errorLine;
        bool accessDenied;
    };
    const Case cases[] = {
        {200, u"u1"_qs, false, false},
        {404, u"u1"_qs, true, false},
        {403, u"u1"_qs, true, true},
        {403, u""_qs, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        SecondClientHarness h;
        h.userId = c.userId;
        h.server->enqueue(ScriptedResponse::json(c.status, R"({"success":true})"));
        auto body = Success::make([](SuccessBuilder& b) { b.success(false); });
        auto answer =
            h.call<Success>({"POST", u"/labels/Inbox/message"_qs, {}, {}, TransferBody::of(*body)});
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->statusCode(), c.status);

        const QString url = h.server->url(u"/api/labels/Inbox/message"_qs).toString();
        EXPECT_EQ(
            h.log->debug.filter(u"RESPONSE:"_qs),
            QStringList{
                u"RESPONSE: POST - %1 - StatusCode: %2 Duration: 0 ms"_qs.arg(url).arg(c.status)});
        EXPECT_EQ(h.log->debug.contains(u"Error %1 StatusCode:%2"_qs.arg(url).arg(c.status)),
                  c.errorLine);
        const auto events = h.analytics->events();
        EXPECT_EQ(events.size(), c.accessDenied ? 1 : 0);
        if (c.accessDenied) {
            EXPECT_EQ(events.first().name, u"Access Denied");
            EXPECT_EQ(events.first().property(u"url"_qs), url);
        }

        // Uploaded: the body's JSON text; downloaded: the answer's bytes.
        ASSERT_EQ(h.traffic->calls.size(), 1);
        EXPECT_EQ(h.traffic->calls.first().channel, NetworkTrafficChannel::api);
        EXPECT_EQ(h.traffic->calls.first().uploaded, qint64(sizeof(R"({"success":false})") - 1));
        EXPECT_EQ(h.traffic->calls.first().downloaded, qint64(sizeof(R"({"success":true})") - 1));
    }
}
