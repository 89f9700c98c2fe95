#include "platform/socketio/socket_io_client.h"
#include "platform/testkit/stand_in_service.h"
#include "platform/testkit/test_support.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

using json = nlohmann::ordered_json;
using testkit::StandInService;
using testkit::waitUntil;

// Talks to the stand-in service over HTTP and Socket.IO. Each test works in a scope of its own.
class SocketIoStandInTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { service = std::make_unique<StandInService>(); }
    static void TearDownTestSuite() { service.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(service->isRunning()) << service->errorString().toStdString();
    }

    struct Answer
    {
        int status = 0;
        QByteArray body;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
    };

    Answer http(const QByteArray& method, const QString& path, const json& body = json())
    {
        QNetworkRequest request(service->url(path));
        request.setRawHeader(StandInService::scopeHeader, scope);
        QByteArray payload;
        if (!body.is_null()) {
            request.setHeader(QNetworkRequest::ContentTypeHeader,
                              QByteArrayLiteral("application/json"));
            payload = QByteArray::fromStdString(body.dump());
        }
        std::unique_ptr<QNetworkReply> reply(network.sendCustomRequest(request, method, payload));
        EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }));
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                reply->readAll(), reply->error()};
    }

    std::unique_ptr<SocketIoClient> connectedClient(const json& auth)
    {
        SocketIoClient::Options options;
        options.headers = {{StandInService::scopeHeader, scope}};
        auto client = std::make_unique<SocketIoClient>(clock, options);
        QSignalSpy connected(client.get(), &SocketIoClient::connected);
        client->connectToServer(service->baseUrl(), auth);
        EXPECT_TRUE(waitUntil([&] { return connected.count() == 1; }));
        return client;
    }

    static inline std::unique_ptr<StandInService> service;
    SystemClock clock;
    QByteArray scope = StandInService::newScope();
    QNetworkAccessManager network;
};

TEST_F(SocketIoStandInTest, AnswersHealthOverHttp)
{
    const Answer answer = http("GET", QStringLiteral("/health"));
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(json::parse(answer.body.toStdString()), (json{{"status", "ok"}}));
}

TEST_F(SocketIoStandInTest, AcknowledgesAnEmitOverSocketIo)
{
    const auto client = connectedClient(json{{"token", "t-1"}});
    ASSERT_TRUE(client->isConnected());
    EXPECT_FALSE(client->socketId().isEmpty());

    const json args = json::array({1, "two", json{{"three", 3.5}, {"a", nullptr}}});
    const std::optional<json> ack =
        testkit::runTask(client->emitWithAck(QStringLiteral("hello"), args));
    ASSERT_TRUE(ack);
    EXPECT_EQ(*ack, json::array({json{{"ok", true}, {"event", "hello"}, {"args", args}}}));

    const std::optional<json> whoami =
        testkit::runTask(client->emitWithAck(QStringLiteral("whoami"), json()));
    ASSERT_TRUE(whoami);
    EXPECT_EQ((*whoami)[0]["auth"], (json{{"token", "t-1"}}));
    EXPECT_EQ((*whoami)[0]["id"].get<std::string>(), client->socketId().toStdString());
}

TEST_F(SocketIoStandInTest, ReceivesEventsFromTheServer)
{
    const auto client = connectedClient(json());
    std::vector<json> echoes;
    std::vector<json> notices;
    client->on(QStringLiteral("echo"), [&](const json& args) { echoes.push_back(args); });
    client->on(QStringLiteral("notice"), [&](const json& args) { notices.push_back(args); });

    EXPECT_TRUE(client->emitEvent(QStringLiteral("echo"), json::array({"ping", 7})));
    ASSERT_TRUE(waitUntil([&] { return echoes.size() == 1; }));
    EXPECT_EQ(echoes[0], json::array({"ping", 7}));

    const Answer pushed = http("POST", QStringLiteral("/__control/emit"),
                               json{{"event", "notice"}, {"args", json::array({json{{"n", 1}}})}});
    EXPECT_EQ(pushed.status, 204);
    ASSERT_TRUE(waitUntil([&] { return notices.size() == 1; }));
    EXPECT_EQ(notices[0], json::array({json{{"n", 1}}}));
}

TEST_F(SocketIoStandInTest, AServerDisconnectEndsThePendingAcknowledgement)
{
    const auto client = connectedClient(json());
    QSignalSpy disconnected(client.get(), &SocketIoClient::disconnected);

    const std::optional<json> ack =
        testkit::runTask(client->emitWithAck(QStringLiteral("__disconnect"), json()));

    EXPECT_FALSE(ack);
    ASSERT_EQ(disconnected.count(), 1);
    EXPECT_EQ(disconnected.first().at(0).value<SocketIoClient::DisconnectReason>(),
              SocketIoClient::DisconnectReason::serverDisconnect);
}

TEST_F(SocketIoStandInTest, AScriptedRefusalReachesTheClientAsAConnectError)
{
    EXPECT_EQ(http("POST", QStringLiteral("/__control/reject-connect"),
                   json{{"message", "Not authorized"}})
                  .status,
              204);

    SocketIoClient::Options options;
    options.headers = {{StandInService::scopeHeader, scope}};
    SocketIoClient client(clock, options);
    QSignalSpy disconnected(&client, &SocketIoClient::disconnected);
    QSignalSpy errors(&client, &SocketIoClient::error);
    client.connectToServer(service->baseUrl(), json{{"token", "t"}});

    ASSERT_TRUE(waitUntil([&] { return disconnected.count() == 1; }));
    EXPECT_EQ(disconnected.first().at(0).value<SocketIoClient::DisconnectReason>(),
              SocketIoClient::DisconnectReason::connectError);
    ASSERT_GE(errors.count(), 1);
    EXPECT_EQ(errors.first().at(0).toString(), QStringLiteral("Not authorized"));
}

TEST_F(SocketIoStandInTest, ScriptedHttpAnswersWinOverRoutesAndRequestsAreRecorded)
{
    EXPECT_EQ(http("POST", QStringLiteral("/__control/script"),
                   json{{"method", "GET"},
                        {"path", "/health"},
                        {"status", 503},
                        {"body", json{{"status", "down"}}}})
                  .status,
              204);

    const Answer scripted = http("GET", QStringLiteral("/health?probe=1"));
    EXPECT_EQ(scripted.status, 503);
    EXPECT_EQ(json::parse(scripted.body.toStdString()), (json{{"status", "down"}}));
    EXPECT_EQ(http("GET", QStringLiteral("/health")).status, 200); // the script was used up

    const Answer recorded = http("GET", QStringLiteral("/__control/requests"));
    const json requests = json::parse(recorded.body.toStdString());
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["path"], "/health");
    EXPECT_EQ(requests[0]["query"], "probe=1");
}

} // namespace
} // namespace ondrel
