#include "api/netlog/network_log_dio_interceptor.h"
#include "api/netlog/network_log_masking.h"
#include "api/netlog/network_log_store.h"
#include "api/testing/http_stack_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::testing;
using testkit::ScriptedResponse;

namespace {

const QString kMask = QStringLiteral("\u2022\u2022\u2022\u2022");

class NetworkLog : public ::testing::Test
{
protected:
    NetworkLog()
    {
        store->setCapturing(true);
        h.store->hvToken = QStringLiteral("hv-secret");
    }
    static HttpStackHarness::Options capturingInto(std::shared_ptr<NetworkLogStore> store)
    {
        HttpStackHarness::Options options;
        options.networkLog = std::move(store);
        return options;
    }

    std::shared_ptr<NetworkLogStore> store = std::make_shared<NetworkLogStore>();
    HttpStackHarness h{capturingInto(store)};
};

TEST_F(NetworkLog, RecordsTheExchangeWithEveryCredentialMasked)
{
    h.server.setDefaultResponse(ScriptedResponse::json(200, R"({"id":"m1"})"));
    HttpRequest request = h.request(QStringLiteral("POST"), QStringLiteral("/v1/things"));
    request->headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer at-secret"));
    request->headers.set(QStringLiteral("X-Stream-Key"), QStringLiteral("sk-secret"));
    request->body = HttpBody::fromJson(nlohmann::ordered_json::parse(
        R"({"password":"pw-secret","token":42,"pat":"pat-secret","magicKey":"mk-secret",)"
        R"("signature":"kept"})"));
    ASSERT_TRUE(h.run(request).has_value());

    ASSERT_EQ(store->entries().size(), 1);
    const NetworkLogEntry& entry = store->entries().front();
    EXPECT_EQ(entry.id, 1);
    EXPECT_EQ(entry.method, QStringLiteral("POST"));
    EXPECT_EQ(entry.statusCode, 200);
    EXPECT_FALSE(entry.failed);
    EXPECT_EQ(entry.durationMs, 0);
    EXPECT_EQ(entry.requestHeaders.value(QStringLiteral("authorization")), kMask);
    EXPECT_EQ(entry.requestHeaders.value(QStringLiteral("hvtoken")), std::nullopt); // a bearer
    EXPECT_EQ(entry.requestHeaders.value(QStringLiteral("x-stream-key")), kMask);
    EXPECT_EQ(entry.requestHeaders.value(QStringLiteral("platform")), QStringLiteral("Windows"));
    EXPECT_EQ(entry.requestBodyPreview,
              QStringLiteral(R"({"password":"••••","token":42,"pat":"••••","magicKey":"••••",)"
                             R"("signature":"kept"})"));
    EXPECT_EQ(entry.responseBodyPreview, QStringLiteral(R"({"id":"m1"})"));

    ASSERT_TRUE(h.run(h.get(QStringLiteral("/v1/plain"))).has_value());
    EXPECT_EQ(store->entries().front().requestHeaders.value(QStringLiteral("hvtoken")), kMask);
}

TEST_F(NetworkLog, MasksSecretQueryValuesOnly)
{
    struct Case
    {
        QString url;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("https://api.example/v1/a?access_token=abc&page=2"),
         QStringLiteral("https://api.example/v1/a?access_token=••••&page=2")},
        {QStringLiteral("https://api.example/v1/a?page=2&sort=new"),
         QStringLiteral("https://api.example/v1/a?page=2&sort=new")},
        {QStringLiteral("https://files.example/f.ogg?Signature=xyz&Expires=1"),
         QStringLiteral("https://files.example/f.ogg?Signature=••••&Expires=1")},
        {QStringLiteral("https://api.example/v1/a?id=1&token=t1&id=2&token=t2"),
         QStringLiteral("https://api.example/v1/a?id=1&id=2&token=••••&token=••••")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NetworkLogMasking::maskUrl(QUrl(c.url)), c.expected) << c.url.toStdString();
    }
}

TEST_F(NetworkLog, Previews)
{
    nlohmann::ordered_json big = nlohmann::ordered_json::object();
    big["blob"] = std::string(9000, 'b');
    struct Case
    {
        HttpBody body;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {HttpBody(), std::nullopt},
        {HttpBody::fromText(QString()), std::nullopt},
        {HttpBody::fromBytes(QByteArray(12, 'x')), QStringLiteral("<12 bytes>")},
        {HttpBody::fromJson(big), QStringLiteral("<body too large to preview>")},
        {HttpBody::fromText(QString(3000, QLatin1Char('t'))),
         QString(2000, QLatin1Char('t')) + QStringLiteral("… (truncated)")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NetworkLogMasking::preview(c.body), c.expected);
    }
}

TEST_F(NetworkLog, EachAttemptIsAnExchangeOfItsOwn)
{
    h.server.enqueue(ScriptedResponse::json(503, "{}"));
    h.server.enqueue(ScriptedResponse::json(200, "{}"));
    ASSERT_TRUE(h.run(h.get(QStringLiteral("/v1/a"))).has_value());
    ASSERT_EQ(store->entries().size(), 2);
    EXPECT_EQ(store->entries()[0].statusCode, 200); // newest first
    EXPECT_EQ(store->entries()[1].statusCode, 503);
    EXPECT_TRUE(store->entries()[1].failed);
    EXPECT_EQ(store->entries()[1].responseBytes, 2);
}

TEST_F(NetworkLog, CaptureSwitchedOnMidFlightRecordsNoDuration)
{
    store->setCapturing(false);
    h.server.setDefaultResponse(ScriptedResponse::json(200, "{}"));
    auto task = h.client->fetch(h.get(QStringLiteral("/v1/a")));
    store->setCapturing(true);
    ASSERT_TRUE(h.drive(std::move(task)).has_value());
    ASSERT_EQ(store->entries().size(), 1);
    EXPECT_FALSE(store->entries().front().durationMs.has_value());
}

TEST_F(NetworkLog, ATimeOutIsAFailureWithoutStatus)
{
    h.server.setDefaultResponse(
        ScriptedResponse::json(200, "{}").withDelay(std::chrono::seconds(30)));
    HttpRequest request = h.get(QStringLiteral("/v1/slow"));
    request->extra.receiveTimeoutOverride = std::chrono::milliseconds(500);
    auto task = h.client->fetch(request);
    ASSERT_TRUE(h.server.waitForRequests(1));
    h.clock.virtualClock.advance(std::chrono::milliseconds(500));
    const HttpResult result = h.drive(std::move(task));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind, HttpFailureKind::receiveTimeout);
    ASSERT_EQ(store->entries().size(), 1);
    const NetworkLogEntry& entry = store->entries().front();
    EXPECT_TRUE(entry.failed);
    EXPECT_FALSE(entry.statusCode.has_value());
    EXPECT_FALSE(entry.responseBytes.has_value());
    EXPECT_TRUE(entry.errorMessage->contains(QStringLiteral("timed out after 500 ms")));
}

TEST_F(NetworkLog, CaptureOffRecordsNothingAndTheStoreKeeps250)
{
    store->setCapturing(false);
    h.server.setDefaultResponse(ScriptedResponse::json(200, "{}"));
    ASSERT_TRUE(h.run(h.get(QStringLiteral("/v1/a"))).has_value());
    EXPECT_TRUE(store->entries().isEmpty());

    store->setCapturing(true);
    for (int i = 0; i < 260; ++i) {
        NetworkLogEntry entry;
        entry.id = store->nextId();
        store->record(entry);
    }
    EXPECT_EQ(store->entries().size(), 250);
    EXPECT_EQ(store->entries().front().id, 260);
}

} // namespace
