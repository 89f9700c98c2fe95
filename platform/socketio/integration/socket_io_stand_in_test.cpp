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

TEST_F(SocketIoStandInTest, ADroppedTransportReconnectsWithAFreshlyAskedCredential)
{
    using namespace std::chrono_literals;
    EXPECT_EQ(http("POST", QStringLiteral("/__control/socket-credentials"),
                   json{{"credentials", json{{"first", "u1"}, {"second", "u2"}}}})
                  .status,
              204);
    VirtualClock virtualClock;
    SocketIoClient::Options options;
    options.headers = {{StandInService::scopeHeader, scope}};
    options.random = [] { return 0.5; };
    SocketIoClient client(virtualClock, options);
    QSignalSpy connected(&client, &SocketIoClient::connected);
    QSignalSpy disconnected(&client, &SocketIoClient::disconnected);
    int ready = 0;
    client.on(QStringLiteral("connected"), [&ready](const json&) { ++ready; });
    QString token = QStringLiteral("first");
    client.connectToServer(service->baseUrl(), [&token](SocketIoClient::AuthAnswer answer) {
        answer(json{{"hvtoken", token.toStdString()}});
    });
    ASSERT_TRUE(waitUntil([&] { return ready == 1; }));
    const auto user = [&client] {
        const auto ack = testkit::runTask(client.emitWithAck(QStringLiteral("whoami"), json()));
        return ack ? (*ack)[0]["user"] : json();
    };
    EXPECT_EQ(user(), "u1");

    token = QStringLiteral("second");
    const Answer dropped = http("POST", QStringLiteral("/__control/drop-transport"));
    EXPECT_EQ(json::parse(dropped.body.toStdString()), (json{{"dropped", 1}}));
    ASSERT_TRUE(waitUntil([&] { return disconnected.count() == 1; }));
    EXPECT_EQ(disconnected.last().at(1).toString(), QStringLiteral("transport close"));

    virtualClock.advance(1s);
    ASSERT_TRUE(waitUntil([&] { return ready == 2; }));
    EXPECT_EQ(connected.count(), 2);
    EXPECT_EQ(user(), "u2");

    // An unknown credential is refused with the service's own text, and not retried.
    token = QStringLiteral("unknown");
    http("POST", QStringLiteral("/__control/drop-transport"));
    ASSERT_TRUE(waitUntil([&] { return disconnected.count() == 2; }));
    virtualClock.advance(1s);
    ASSERT_TRUE(waitUntil([&] { return disconnected.count() == 3; }));
    EXPECT_EQ(disconnected.last().at(0).value<SocketIoClient::DisconnectReason>(),
              SocketIoClient::DisconnectReason::connectError);
    EXPECT_EQ(disconnected.last().at(1).toString(), QStringLiteral("not authenticated"));
    EXPECT_FALSE(client.isReconnecting());
}

TEST_F(SocketIoStandInTest, AnEmitTheServerNeverAcknowledgesTimesOutAndIsForgotten)
{
    using namespace std::chrono_literals;
    VirtualClock virtualClock;
    SocketIoClient::Options options;
    options.headers = {{StandInService::scopeHeader, scope}};
    SocketIoClient client(virtualClock, options);
    QSignalSpy connected(&client, &SocketIoClient::connected);
    client.connectToServer(service->baseUrl(), json());
    ASSERT_TRUE(waitUntil([&] { return connected.count() == 1; }));

    auto silent = client.emitWithAck(QStringLiteral("__silent"), json::array({1}), 3s);
    // The server has taken the emit in once it answers a later one.
    ASSERT_TRUE(testkit::runTask(client.emitWithAck(QStringLiteral("whoami"), json())));
    EXPECT_EQ(client.pendingAcks(), 1u);
    virtualClock.advance(3s);
    EXPECT_FALSE(testkit::runTask(std::move(silent)));
    EXPECT_EQ(client.pendingAcks(), 0u);
    EXPECT_TRUE(client.isConnected());

    const json events =
        json::parse(http("GET", QStringLiteral("/__control/events")).body.toStdString());
    ASSERT_GE(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "__silent");
    EXPECT_EQ(events[0]["ack"], true);
}

} // namespace
} // namespace ondrel
