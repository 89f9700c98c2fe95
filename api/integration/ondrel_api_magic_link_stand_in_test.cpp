// Sign-in by magic link against the stand-in service: the key sent back, the code read from the
// outbox and checked, the service token handed out; a wrong code, a used key and a link redeemed
// by its token.
#include "api/facade/ondrel_api.h"
#include "api/http/http_client.h"
#include "api/http/http_interceptor.h"
#include "api/integration/stand_in_scope.h"
#include "api/testing/http_stack_fixture.h"
#include "platform/async/clock.h"
#include "platform/testkit/stand_in_service.h"
#include "platform/testkit/test_support.h"
#include "second_api_client/models/magic_token.h"
#include "second_api_client/models/magic_token_response.h"
#include "second_api_client/models/send_magic_link_response.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using Json = nlohmann::ordered_json;

namespace {

using testkit::ScopeHeader;

class MagicLinkAgainstStandIn : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { service = std::make_unique<testkit::StandInService>(); }
    static void TearDownTestSuite() { service.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(service->isRunning()) << service->errorString().toStdString();
        client.addInterceptor(std::make_shared<ScopeHeader>(scope));
    }

    // What the service "sent" to the user, oldest first.
    Json outbox()
    {
        HttpRequest request =
            client.newRequest(QStringLiteral("GET"), QStringLiteral("/__control/magic-links"));
        HttpResult result = testkit::runTask(client.fetch(request));
        EXPECT_TRUE(result.has_value());
        if (!result || result->body.kind() != HttpBody::Kind::json) {
            return Json::array();
        }
        return result->body.json();
    }

    template <class T> T run(QCoro::Task<T> task) { return testkit::runTask(std::move(task)); }

    static inline std::unique_ptr<testkit::StandInService> service;
    QByteArray scope = testkit::StandInService::newScope();
    VirtualClock clock;
    HttpClient client{HttpClientOptions{.baseUrl = service->baseUrl().toString()}, clock};
    ondrel::testing::FacadeOverClient facade{client, service->baseUrl().toString()};
    OndrelApi& api = facade.api;
};

} // namespace

TEST_F(MagicLinkAgainstStandIn, SendCheckTheCodeAndGetTheServiceToken)
{
    auto sent = run(api.postMagicLink(false, u"email"_qs, u"ada@example.com"_qs, u"Ada"_qs));
    ASSERT_TRUE(sent) << sent.error().toString().toStdString();
    ASSERT_EQ(sent->statusCode(), 200);
    ASSERT_TRUE(sent->body);
    const QString magicKey = *sent->body;
    EXPECT_FALSE(magicKey.isEmpty());

    const Json mail = outbox();
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_EQ(mail[0]["value"], "ada@example.com");
    EXPECT_EQ(QString::fromStdString(mail[0]["magic_key"].get<std::string>()), magicKey);
    const QString code = QString::fromStdString(mail[0]["code"].get<std::string>());

    // A wrong code costs an attempt and brings no token.
    auto wrong = run(api.confirmMagicLinkCode(magicKey, u"wrong"_qs));
    ASSERT_TRUE(wrong) << wrong.error().toString().toStdString();
    EXPECT_EQ(wrong->statusCode(), 401);
    EXPECT_FALSE(wrong->body);

    auto checked = run(api.confirmMagicLinkCode(magicKey, code));
    ASSERT_TRUE(checked) << checked.error().toString().toStdString();
    ASSERT_EQ(checked->statusCode(), 200);
    ASSERT_TRUE(checked->body);
    EXPECT_TRUE(checked->body->hvtoken().startsWith(u"hv-"_qs));
    EXPECT_EQ(checked->body->data().code(), code);
    EXPECT_EQ(checked->body->data().attemptsLeft(), 2.0);

    // The key is spent: checking again is the not-found answer of an expired key.
    auto again = run(api.confirmMagicLinkCode(magicKey, code));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->statusCode(), 404);
    EXPECT_FALSE(again->body);
}

TEST_F(MagicLinkAgainstStandIn, ALinkSentToAKnownUserIsRedeemedByItsToken)
{
    auto sent = run(api.postMagicLinkForUserId(false, u"u1"_qs));
    ASSERT_TRUE(sent) << sent.error().toString().toStdString();
    ASSERT_TRUE(sent->body);
    EXPECT_EQ(sent->body->obfuscatedValue(), u"u***@users.example"_qs);

    const Json mail = outbox();
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_EQ(QString::fromStdString(mail[0]["magic_key"].get<std::string>()),
              sent->body->magicKey());
    const QString magicToken = QString::fromStdString(mail[0]["magic_token"].get<std::string>());

    auto redeemed = run(api.redeemMagicLinkToken(magicToken));
    ASSERT_TRUE(redeemed) << redeemed.error().toString().toStdString();
    ASSERT_EQ(redeemed->statusCode(), 200);
    ASSERT_TRUE(redeemed->body);
    EXPECT_TRUE(redeemed->body->startsWith(u"hv-"_qs));

    auto spent = run(api.redeemMagicLinkToken(magicToken));
    ASSERT_TRUE(spent);
    EXPECT_EQ(spent->statusCode(), 404);
}
