#include "platform/socketio/socket_io_client.h"
#include "platform/testkit/test_support.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

using json = nlohmann::ordered_json;
using testkit::waitUntil;
using Reason = SocketIoClient::DisconnectReason;

// The server end of one connection, speaking the protocol by hand so each frame is visible.
class ScriptedPeer
{
public:
    ScriptedPeer() : m_server(QStringLiteral("peer"), QWebSocketServer::NonSecureMode)
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_server, &QWebSocketServer::newConnection, [this] {
            m_socket.reset(m_server.nextPendingConnection());
            QObject::connect(m_socket.get(), &QWebSocket::textMessageReceived,
                             [this](const QString& text) { m_received.append(text); });
        });
    }

    QUrl url() const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
    }
    QWebSocket* socket() const { return m_socket.get(); }
    void send(const QString& frame) { m_socket->sendTextMessage(frame); }
    const QStringList& received() const { return m_received; }

    bool waitForConnection()
    {
        return waitUntil([this] { return m_socket != nullptr; });
    }
    bool waitForFrames(int count)
    {
        return waitUntil([this, count] { return m_received.size() >= count; });
    }
    // Runs the Engine.IO and Socket.IO handshakes; the client's CONNECT is received()[0].
    bool acceptClient(SocketIoClient& client)
    {
        if (!waitForConnection()) {
            return false;
        }
        send(QStringLiteral(
            R"(0{"sid":"e1","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})"));
        if (!waitForFrames(1)) {
            return false;
        }
        send(QStringLiteral(R"(40{"sid":"s1"})"));
        return waitUntil([&client] { return client.isConnected(); });
    }

private:
    QWebSocketServer m_server;
    std::unique_ptr<QWebSocket> m_socket;
    QStringList m_received;
};

class SocketIoClientTest : public ::testing::Test
{
protected:
    void connectClient(const json& auth = json())
    {
        client.connectToServer(peer.url(), auth);
        ASSERT_TRUE(peer.acceptClient(client));
    }

    ScriptedPeer peer;
    // Time-outs are tested on clocks of their own; here they never fall due.
    VirtualClock idle;
    SocketIoClient client{idle};
    QSignalSpy connectedSpy{&client, &SocketIoClient::connected};
    QSignalSpy disconnectedSpy{&client, &SocketIoClient::disconnected};
    QSignalSpy errorSpy{&client, &SocketIoClient::error};
};

Reason lastReason(const QSignalSpy& spy)
{
    return spy.last().at(0).value<Reason>();
}

TEST_F(SocketIoClientTest, HandshakesWithTheWebSocketTransportAndSendsAuth)
{
    SocketIoClient::Options options;
    options.headers = {{"X-Test-Scope", "abc"}};
    SocketIoClient withOptions(idle, options);
    withOptions.connectToServer(QUrl(peer.url().toString() + QStringLiteral("/ignored?app=ondrel")),
                                json{{"token", "secret"}, {"v", 2}});
    ASSERT_TRUE(peer.waitForConnection());

    const QUrl requested = peer.socket()->requestUrl();
    EXPECT_EQ(requested.path(), QStringLiteral("/socket.io/"));
    EXPECT_EQ(requested.query(), QStringLiteral("app=ondrel&EIO=4&transport=websocket"));
    EXPECT_EQ(peer.socket()->request().rawHeader("X-Test-Scope"), "abc");
    EXPECT_EQ(withOptions.state(), SocketIoClient::State::connecting);

    ASSERT_TRUE(peer.acceptClient(withOptions));
    EXPECT_EQ(peer.received().front(), QStringLiteral(R"(40{"token":"secret","v":2})"));
    EXPECT_EQ(withOptions.socketId(), QStringLiteral("s1"));
}

TEST_F(SocketIoClientTest, ConnectsWithoutAuthAndAnswersPings)
{
    connectClient();
    EXPECT_EQ(peer.received().front(), QStringLiteral("40"));
    EXPECT_EQ(connectedSpy.count(), 1);

    peer.send(QStringLiteral("2"));
    peer.send(QStringLiteral("2probe"));
    ASSERT_TRUE(peer.waitForFrames(3));
    EXPECT_EQ(peer.received()[1], QStringLiteral("3"));
    EXPECT_EQ(peer.received()[2], QStringLiteral("3probe"));
    EXPECT_TRUE(client.isConnected());
}

TEST_F(SocketIoClientTest, MatchesAcknowledgementsToTheirEmitsByIdInAnyOrder)
{
    connectClient();
    std::optional<json> first;
    std::optional<json> second;
    client.emitWithAck(QStringLiteral("a"), json::array({1, "x"}),
                       [&](std::optional<json> args) { first = std::move(args); });
    client.emitWithAck(QStringLiteral("b"), json{{"k", true}},
                       [&](std::optional<json> args) { second = std::move(args); });
    EXPECT_TRUE(client.emitEvent(QStringLiteral("c"), json()));
    ASSERT_TRUE(peer.waitForFrames(4));
    EXPECT_EQ(peer.received()[1], QStringLiteral(R"(420["a",1,"x"])"));
    EXPECT_EQ(peer.received()[2], QStringLiteral(R"(421["b",{"k":true}])"));
    EXPECT_EQ(peer.received()[3], QStringLiteral(R"(42["c"])"));

    peer.send(QStringLiteral(R"(431["second",2])"));
    peer.send(QStringLiteral(R"(430[{"ok":1}])"));
    peer.send(QStringLiteral(R"(430["again"])")); // a repeated id is not delivered twice
    ASSERT_TRUE(waitUntil([&] { return first && second; }));
    EXPECT_EQ(*first, json::array({json{{"ok", 1}}}));
    EXPECT_EQ(*second, json::array({"second", 2}));
}

TEST_F(SocketIoClientTest, AwaitsAnAcknowledgementInACoroutine)
{
    connectClient();
    auto task = client.emitWithAck(QStringLiteral("ask"), json::array({"q"}));
    ASSERT_TRUE(peer.waitForFrames(2));
    EXPECT_EQ(peer.received()[1], QStringLiteral(R"(420["ask","q"])"));
    peer.send(QStringLiteral(R"(430["answer"])"));
    const std::optional<json> ack = testkit::runTask(std::move(task));
    ASSERT_TRUE(ack);
    EXPECT_EQ(*ack, json::array({"answer"}));
}

TEST_F(SocketIoClientTest, DeliversEventsToHandlersInOrderAndAcknowledgesOnce)
{
    connectClient();
    std::vector<std::string> calls;
    client.on(QStringLiteral("news"),
              [&](const json& args) { calls.push_back("first " + args.dump()); });
    client.onWithAck(QStringLiteral("news"), [&](const json& args, SocketIoClient::Ack ack) {
        calls.push_back(std::string("second ") + (ack.requested() ? "ack" : "no-ack"));
        ack(json::array({"got", args.size()}));
        ack(json::array({"twice"}));
    });
    client.on(QStringLiteral("other"), [&](const json&) { calls.push_back("other"); });

    peer.send(QStringLiteral(R"(42["news",{"a":1},2])"));
    peer.send(QStringLiteral(R"(425["news"])"));
    ASSERT_TRUE(waitUntil([&] { return calls.size() == 4; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"first [{\"a\":1},2]", "second no-ack", "first []",
                                               "second ack"}));
    // Frames arrive in order: once the marker is in, a second ack would be too.
    client.emitEvent(QStringLiteral("marker"), json());
    ASSERT_TRUE(peer.waitForFrames(3));
    EXPECT_EQ(peer.received()[1], QStringLiteral(R"(435["got",0])"));
    EXPECT_EQ(peer.received()[2], QStringLiteral(R"(42["marker"])"));
}

TEST_F(SocketIoClientTest, AHandlerRemovedOrDisconnectedDuringDeliveryGetsNothingMore)
{
    connectClient();
    std::vector<std::string> calls;
    SocketIoClient::HandlerId second = 0;
    client.on(QStringLiteral("e"), [&](const json&) {
        calls.push_back("first");
        client.off(second);
    });
    second = client.on(QStringLiteral("e"), [&](const json&) { calls.push_back("second"); });
    client.on(QStringLiteral("e"), [&](const json&) {
        calls.push_back("third");
        client.disconnectFromServer();
    });
    client.on(QStringLiteral("e"), [&](const json&) { calls.push_back("fourth"); });

    peer.send(QStringLiteral(R"(42["e"])"));
    peer.send(QStringLiteral(R"(42["e"])"));
    ASSERT_TRUE(waitUntil([&] { return disconnectedSpy.count() == 1; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(lastReason(disconnectedSpy), Reason::clientDisconnect);
}

TEST_F(SocketIoClientTest, ARefusedConnectIsAnErrorWithTheServersMessage)
{
    client.connectToServer(peer.url(), json{{"token", "bad"}});
    ASSERT_TRUE(peer.waitForConnection());
    peer.send(QStringLiteral(R"(0{"sid":"e1","pingInterval":25000,"pingTimeout":20000})"));
    ASSERT_TRUE(peer.waitForFrames(1));
    peer.send(QStringLiteral(R"(44{"message":"Not authorized","data":{"code":401}})"));

    ASSERT_TRUE(waitUntil([&] { return disconnectedSpy.count() == 1; }));
    EXPECT_EQ(lastReason(disconnectedSpy), Reason::connectError);
    ASSERT_EQ(errorSpy.count(), 1);
    EXPECT_EQ(errorSpy.first().at(0).toString(), QStringLiteral("Not authorized"));
    EXPECT_EQ(connectedSpy.count(), 0);
    EXPECT_EQ(client.state(), SocketIoClient::State::disconnected);
}

TEST_F(SocketIoClientTest, PendingAcknowledgementsEndEmptyWhenTheConnectionEnds)
{
    struct Case
    {
        const char* name;
        std::function<void(ScriptedPeer&, SocketIoClient&)> end;
        Reason reason;
    };
    const std::vector<Case> cases = {
        {"server DISCONNECT",
         [](ScriptedPeer& p, SocketIoClient&) { p.send(QStringLiteral("41")); },
         Reason::serverDisconnect},
        {"Engine.IO close", [](ScriptedPeer& p, SocketIoClient&) { p.send(QStringLiteral("1")); },
         Reason::transportClose},
        {"socket closed", [](ScriptedPeer& p, SocketIoClient&) { p.socket()->close(); },
         Reason::transportClose},
        {"malformed packet",
         [](ScriptedPeer& p, SocketIoClient&) { p.send(QStringLiteral("42[1]")); },
         Reason::protocolError},
        {"client disconnect", [](ScriptedPeer&, SocketIoClient& c) { c.disconnectFromServer(); },
         Reason::clientDisconnect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPeer server;
        SocketIoClient socket(idle);
        QSignalSpy disconnected(&socket, &SocketIoClient::disconnected);
        socket.connectToServer(server.url());
        ASSERT_TRUE(server.acceptClient(socket));

        int calls = 0;
        std::optional<json> result = json("untouched");
        socket.emitWithAck(QStringLiteral("q"), json(), [&](std::optional<json> args) {
            ++calls;
            result = std::move(args);
        });
        c.end(server, socket);
        EXPECT_EQ(calls, 0) << "never inside the call that ended the connection";
        ASSERT_TRUE(waitUntil([&] { return calls == 1 && disconnected.count() == 1; }));
        EXPECT_FALSE(result);
        EXPECT_EQ(lastReason(disconnected), c.reason);
        EXPECT_FALSE(socket.emitEvent(QStringLiteral("late"), json()));
    }
}

TEST_F(SocketIoClientTest, AnUnreachableServerEndsTheAttemptWithATransportError)
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    client.connectToServer(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort)));

    ASSERT_TRUE(waitUntil([&] { return disconnectedSpy.count() == 1; }));
    EXPECT_EQ(lastReason(disconnectedSpy), Reason::transportError);
    EXPECT_GE(errorSpy.count(), 1);
    EXPECT_EQ(client.state(), SocketIoClient::State::disconnected);
}

TEST_F(SocketIoClientTest, NothingIsSentWhileNotConnected)
{
    EXPECT_FALSE(client.emitEvent(QStringLiteral("e"), json()));
    const std::optional<json> ack =
        testkit::runTask(client.emitWithAck(QStringLiteral("e"), json::array()));
    EXPECT_FALSE(ack);

    client.connectToServer(peer.url(), json::array({"not an object"}));
    EXPECT_EQ(client.state(), SocketIoClient::State::disconnected);
    EXPECT_EQ(errorSpy.count(), 1);
}

TEST_F(SocketIoClientTest, AnAckForAnEndedConnectionIsNotSentOnTheNextOne)
{
    connectClient();
    SocketIoClient::Ack kept;
    client.onWithAck(QStringLiteral("ask"),
                     [&](const json&, SocketIoClient::Ack ack) { kept = ack; });
    peer.send(QStringLiteral(R"(423["ask"])"));
    ASSERT_TRUE(waitUntil([&] { return kept.requested(); }));

    client.disconnectFromServer();
    ScriptedPeer next;
    client.connectToServer(next.url());
    ASSERT_TRUE(next.acceptClient(client));
    kept(json::array({"stale"}));
    client.emitEvent(QStringLiteral("marker"), json());
    ASSERT_TRUE(next.waitForFrames(2));
    EXPECT_EQ(next.received()[1], QStringLiteral(R"(42["marker"])"));
}

TEST_F(SocketIoClientTest, ASilentServerIsDroppedAfterPingIntervalPlusPingTimeout)
{
    using namespace std::chrono_literals;
    VirtualClock clock;
    SocketIoClient timed(clock);
    QSignalSpy disconnected(&timed, &SocketIoClient::disconnected);
    timed.connectToServer(peer.url());
    ASSERT_TRUE(peer.acceptClient(timed)); // pingInterval 25 s + pingTimeout 20 s

    clock.advance(44s);
    peer.send(QStringLiteral("2"));
    ASSERT_TRUE(peer.waitForFrames(2)); // the pong: the ping was taken in at 44 s
    clock.advance(44s);
    EXPECT_TRUE(timed.isConnected());
    EXPECT_EQ(disconnected.count(), 0);

    clock.advance(1s);
    ASSERT_EQ(disconnected.count(), 1);
    EXPECT_EQ(lastReason(disconnected), Reason::pingTimeout);
    EXPECT_FALSE(timed.isConnected());
}

TEST_F(SocketIoClientTest, AConnectThatNeverCompletesTimesOut)
{
    using namespace std::chrono_literals;
    VirtualClock clock;
    SocketIoClient::Options options;
    options.connectTimeout = 20s;
    SocketIoClient timed(clock, options);
    QSignalSpy disconnected(&timed, &SocketIoClient::disconnected);
    QSignalSpy errors(&timed, &SocketIoClient::error);
    timed.connectToServer(peer.url());
    ASSERT_TRUE(peer.waitForConnection()); // the peer never sends the open packet

    clock.advance(19s);
    EXPECT_EQ(timed.state(), SocketIoClient::State::connecting);
    clock.advance(1s);
    ASSERT_EQ(disconnected.count(), 1);
    EXPECT_EQ(lastReason(disconnected), Reason::connectError);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.first().at(0).toString(), QStringLiteral("connecting timed out"));
}

} // namespace
} // namespace ondrel
