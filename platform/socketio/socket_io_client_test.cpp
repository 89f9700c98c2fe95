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
            // Frames are those of the latest connection.
            m_socket.reset(m_server.nextPendingConnection());
            m_received.clear();
            ++m_connections;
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

    int connections() const { return m_connections; }
    // Stops taking connections: a client's next attempt is refused.
    void stopListening() { m_server.close(); }

    bool waitForConnection(int count = 1)
    {
        return waitUntil([this, count] { return m_connections >= count; });
    }
    bool waitForFrames(int count)
    {
        return waitUntil([this, count] { return m_received.size() >= count; });
    }
    // Runs the Engine.IO and Socket.IO handshakes; the client's CONNECT is received()[0].
    bool acceptClient(SocketIoClient& client, int connection = 1)
    {
        if (!waitForConnection(connection)) {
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
    int m_connections = 0;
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
    EXPECT_EQ(errors.first().at(0).toString(), QStringLiteral("timeout"));
    EXPECT_EQ(disconnected.first().at(1).toString(), QStringLiteral("timeout"));
}

// Reconnection on a virtual clock with the jitter pinned, so the delays are known.
SocketIoClient::Options reconnecting(std::function<double()> random = [] { return 0.5; })
{
    SocketIoClient::Options options;
    options.random = std::move(random);
    return options;
}

TEST_F(SocketIoClientTest, ALostTransportReconnectsAskingTheAuthProviderAgain)
{
    using namespace std::chrono_literals;
    VirtualClock clock;
    SocketIoClient timed(clock, reconnecting());
    QSignalSpy connected(&timed, &SocketIoClient::connected);
    QSignalSpy disconnected(&timed, &SocketIoClient::disconnected);
    int asked = 0;
    timed.connectToServer(peer.url(), [&asked](SocketIoClient::AuthAnswer answer) {
        answer(json{{"handshake", ++asked}});
    });
    ASSERT_TRUE(peer.acceptClient(timed));
    EXPECT_EQ(peer.received().front(), QStringLiteral(R"(40{"handshake":1})"));

    peer.socket()->close();
    ASSERT_TRUE(waitUntil([&] { return disconnected.count() == 1; }));
    EXPECT_EQ(lastReason(disconnected), Reason::transportClose);
    EXPECT_EQ(disconnected.last().at(1).toString(), QStringLiteral("transport close"));
    EXPECT_TRUE(timed.isReconnecting());

    clock.advance(999ms);
    EXPECT_EQ(peer.connections(), 1);
    clock.advance(1ms);
    ASSERT_TRUE(peer.acceptClient(timed, 2));
    EXPECT_EQ(peer.received().front(), QStringLiteral(R"(40{"handshake":2})"));
    EXPECT_EQ(connected.count(), 2);
    EXPECT_EQ(disconnected.count(), 1);
    EXPECT_FALSE(timed.isReconnecting());
}

TEST_F(SocketIoClientTest, ReconnectionWaitsJitteredGrowingDelaysUntilTheAttemptsRunOut)
{
    using namespace std::chrono_literals;
    VirtualClock clock;
    // The jitter moves each delay by up to half of it: r = 0 is the shortest, r = 1 the longest.
    std::vector<double> draws = {0.0, 1.0, 0.5, 1.0};
    std::size_t next = 0;
    SocketIoClient::Options options = reconnecting([&] { return draws.at(next++); });
    options.reconnectionAttempts = 4;
    SocketIoClient timed(clock, options);
    QSignalSpy attempts(&timed, &SocketIoClient::reconnecting);
    QSignalSpy failed(&timed, &SocketIoClient::reconnectFailed);
    QSignalSpy disconnected(&timed, &SocketIoClient::disconnected);
    QSignalSpy errors(&timed, &SocketIoClient::error);
    timed.connectToServer(peer.url());
    ASSERT_TRUE(peer.acceptClient(timed));
    peer.stopListening();
    peer.socket()->close();
    ASSERT_TRUE(waitUntil([&] { return disconnected.count() == 1; }));

    // 1 s - 50 %, 2 s + 50 %, 4 s, 8 s + 50 % capped at 5 s.
    const std::chrono::milliseconds delays[] = {500ms, 3000ms, 4000ms, 5000ms};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        const int errorsBefore = static_cast<int>(errors.count());
        clock.advance(delays[i] - 1ms);
        EXPECT_EQ(attempts.count(), i);
        clock.advance(1ms);
        ASSERT_EQ(attempts.count(), i + 1);
        EXPECT_EQ(attempts.last().at(0).toInt(), i + 1);
        // The refused connection is a failed attempt: an error, not another disconnect.
        ASSERT_TRUE(waitUntil([&] { return errors.count() > errorsBefore; }));
    }
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(disconnected.count(), 1);
    EXPECT_FALSE(timed.isReconnecting());
    clock.advance(60s);
    EXPECT_EQ(attempts.count(), 4);
}

TEST_F(SocketIoClientTest, OnlyALossOfTheTransportReconnects)
{
    using namespace std::chrono_literals;
    struct Case
    {
        const char* name;
        std::function<void(ScriptedPeer&, SocketIoClient&, VirtualClock&)> end;
        Reason reason;
        const char* text;
        bool reconnects;
    };
    const std::vector<Case> cases = {
        {"server DISCONNECT", [](ScriptedPeer& p, auto&, auto&) { p.send(QStringLiteral("41")); },
         Reason::serverDisconnect, "io server disconnect", false},
        {"client disconnect", [](auto&, SocketIoClient& c, auto&) { c.disconnectFromServer(); },
         Reason::clientDisconnect, "io client disconnect", false},
        {"Engine.IO close", [](ScriptedPeer& p, auto&, auto&) { p.send(QStringLiteral("1")); },
         Reason::transportClose, "transport close", true},
        {"ping timeout", [](auto&, auto&, VirtualClock& clock) { clock.advance(45s); },
         Reason::pingTimeout, "ping timeout", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPeer server;
        VirtualClock clock;
        SocketIoClient socket(clock, reconnecting());
        QSignalSpy disconnected(&socket, &SocketIoClient::disconnected);
        socket.connectToServer(server.url());
        ASSERT_TRUE(server.acceptClient(socket));

        c.end(server, socket, clock);
        ASSERT_TRUE(waitUntil([&] { return disconnected.count() == 1; }));
        EXPECT_EQ(lastReason(disconnected), c.reason);
        EXPECT_EQ(disconnected.last().at(1).toString(), QString::fromLatin1(c.text));
        clock.advance(1s);
        if (c.reconnects) {
            EXPECT_TRUE(server.acceptClient(socket, 2));
        } else {
            EXPECT_FALSE(socket.isReconnecting());
            EXPECT_EQ(server.connections(), 1);
        }
    }
}

TEST_F(SocketIoClientTest, ARefusedReconnectionEndsWithTheServersMessage)
{
    using namespace std::chrono_literals;
    VirtualClock clock;
    SocketIoClient timed(clock, reconnecting());
    QSignalSpy disconnected(&timed, &SocketIoClient::disconnected);
    timed.connectToServer(peer.url());
    ASSERT_TRUE(peer.acceptClient(timed));
    peer.socket()->close();
    ASSERT_TRUE(waitUntil([&] { return disconnected.count() == 1; }));

    clock.advance(1s);
    ASSERT_TRUE(peer.waitForConnection(2));
    peer.send(QStringLiteral(R"(0{"sid":"e2","pingInterval":25000,"pingTimeout":20000})"));
    ASSERT_TRUE(peer.waitForFrames(1));
    peer.send(QStringLiteral(R"(44{"message":"not authenticated"})"));
    ASSERT_TRUE(waitUntil([&] { return disconnected.count() == 2; }));
    EXPECT_EQ(lastReason(disconnected), Reason::connectError);
    EXPECT_EQ(disconnected.last().at(1).toString(), QStringLiteral("not authenticated"));
    EXPECT_FALSE(timed.isReconnecting());
    clock.advance(60s);
    EXPECT_EQ(peer.connections(), 2);
}

TEST_F(SocketIoClientTest, AnAuthAnswerCountsOnlyOnceAndOnlyForItsOwnHandshake)
{
    using namespace std::chrono_literals;
    VirtualClock clock;
    SocketIoClient timed(clock);
    QSignalSpy disconnected(&timed, &SocketIoClient::disconnected);
    std::vector<SocketIoClient::AuthAnswer> answers;
    const auto holding = [&answers](SocketIoClient::AuthAnswer answer) {
        answers.push_back(answer);
    };

    // Never answered: the handshake waits until the connect time-out ends it.
    timed.connectToServer(peer.url(), holding);
    ASSERT_TRUE(peer.waitForConnection());
    peer.send(QStringLiteral(R"(0{"sid":"e1","pingInterval":25000,"pingTimeout":20000})"));
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 1; }));
    clock.advance(20s);
    ASSERT_EQ(disconnected.count(), 1);
    EXPECT_EQ(disconnected.last().at(1).toString(), QStringLiteral("timeout"));
    EXPECT_TRUE(peer.received().isEmpty());

    timed.connectToServer(peer.url(), holding);
    ASSERT_TRUE(peer.waitForConnection(2));
    peer.send(QStringLiteral(R"(0{"sid":"e2","pingInterval":25000,"pingTimeout":20000})"));
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 2; }));
    answers[0](json{{"stale", true}});
    answers[1](json{{"fresh", true}});
    answers[1](json{{"again", true}});
    ASSERT_TRUE(peer.waitForFrames(1));
    peer.send(QStringLiteral(R"(40{"sid":"s2"})"));
    ASSERT_TRUE(waitUntil([&] { return timed.isConnected(); }));
    timed.emitEvent(QStringLiteral("marker"), json());
    ASSERT_TRUE(peer.waitForFrames(2));
    EXPECT_EQ(peer.received(), (QStringList{QStringLiteral(R"(40{"fresh":true})"),
                                            QStringLiteral(R"(42["marker"])")}));
}

TEST_F(SocketIoClientTest, AnAcknowledgementNotReceivedInTimeIsGivenUp)
{
    using namespace std::chrono_literals;
    VirtualClock clock;
    SocketIoClient timed(clock);
    timed.connectToServer(peer.url());
    ASSERT_TRUE(peer.acceptClient(timed));

    int calls = 0;
    std::optional<json> answered = json("untouched");
    timed.emitWithAck(QStringLiteral("slow"), json(), 3s, [&](std::optional<json> args) {
        ++calls;
        answered = std::move(args);
    });
    auto awaited = timed.emitWithAck(QStringLiteral("fast"), json(), 3s);
    ASSERT_TRUE(peer.waitForFrames(3));
    EXPECT_EQ(timed.pendingAcks(), 2u);

    peer.send(QStringLiteral(R"(431["in time"])"));
    const std::optional<json> fast = testkit::runTask(std::move(awaited));
    ASSERT_TRUE(fast);
    EXPECT_EQ(*fast, json::array({"in time"}));
    EXPECT_EQ(timed.pendingAcks(), 1u);

    clock.advance(2999ms);
    EXPECT_EQ(calls, 0);
    clock.advance(1ms);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(answered);
    EXPECT_EQ(timed.pendingAcks(), 0u);

    // A late acknowledgement finds nothing to answer.
    peer.send(QStringLiteral(R"(430["late"])"));
    timed.emitEvent(QStringLiteral("marker"), json());
    ASSERT_TRUE(peer.waitForFrames(4));
    testkit::drainEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(timed.isConnected());
}

} // namespace
} // namespace ondrel
