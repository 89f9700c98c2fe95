#include "app/core/websocket/get_socket_is_connected_impl.h"
#include "app/core/websocket/web_socket_provider_fixture.h"

#include <QTcpServer>

namespace ondrel {
namespace {

using json = nlohmann::ordered_json;
using namespace std::chrono_literals;
using testing::FakeCredentialStore;
using testing::FakeExpiryHandler;
using testing::FakeSessionManager;
using testing::RecordingLogger;
using testing::start;
using testing::status;
using testing::WebSocketProviderTest;
using testkit::StandInService;
using testkit::waitUntil;

TEST_F(WebSocketProviderTest, SignsInWithTheStoredTokenOrTheBearerWhichWins)
{
    registerCredentials(json{{"stored-token", "u-token"}, {"oidc-access", "u-bearer"}});
    ASSERT_TRUE(testkit::runTask(repository->saveHvToken(QStringLiteral("stored-token"))));
    makeProvider();

    EXPECT_EQ(connect(), SocketConnectionResult::success);
    EXPECT_TRUE(provider->isConnected());
    EXPECT_EQ(signedInUsers(), std::vector<std::string>{"u-token"});
    EXPECT_EQ(log->count('d', QStringLiteral("Attempting to connect socket with hvtoken")), 1);

    // An OpenID Connect session's bearer wins over the stored token.
    credentialStore->keycloakSession = true;
    sessions->token = QStringLiteral("oidc-access");
    provider->close();
    EXPECT_EQ(provider->status(), status(false, DisconnectReason::clientDisconnect));
    EXPECT_EQ(connect(), SocketConnectionResult::success);
    ASSERT_TRUE(waitUntil([&] { return signedInUsers() == std::vector<std::string>{"u-bearer"}; }));
    EXPECT_EQ(log->count('d', QStringLiteral("Attempting to connect socket with authorization")),
              1);

    const QString logged = log->allText();
    EXPECT_FALSE(logged.contains(QStringLiteral("stored-token")));
    EXPECT_FALSE(logged.contains(QStringLiteral("oidc-access")));
}

TEST_F(WebSocketProviderTest, ARefusedCredentialIsNotAuthenticated)
{
    registerCredentials(json{{"someone-else", "u-other"}});
    ASSERT_TRUE(testkit::runTask(repository->saveHvToken(QStringLiteral("unknown-token"))));
    makeProvider();

    EXPECT_EQ(connect(), SocketConnectionResult::notAuthenticated);
    EXPECT_FALSE(provider->isConnected());
    ASSERT_TRUE(waitUntil([&] { return !seen.empty(); }));
    testkit::settle(clock);
    EXPECT_NE(
        std::find(seen.begin(), seen.end(), status(false, DisconnectReason::notAuthenticated)),
        seen.end());
    EXPECT_EQ(log->count('w', QStringLiteral("[WS] Socket disconnected: not authenticated "
                                             "(reason: DisconnectReason.notAuthenticated)")),
              1);
}

TEST_F(WebSocketProviderTest, WithoutACredentialNoSocketIsMadeAndAnExpiredSessionIsEnded)
{
    withResolver = false;
    makeProvider();
    EXPECT_EQ(testkit::runTask(provider->assertConnected()),
              SocketConnectionResult::notAuthenticated);
    EXPECT_EQ(provider->status(), status(false));

    // An empty stored token still counts as one.
    ASSERT_TRUE(testkit::runTask(repository->saveHvToken(QString())));
    registerCredentials(json::object());
    EXPECT_EQ(connect(), SocketConnectionResult::success);
    provider->close();

    withResolver = true;
    credentialStore->keycloakSession = true;
    sessions->token = QStringLiteral("expiring");
    sessions->expiring = true; // and the refresh finds no user
    EXPECT_EQ(testkit::runTask(provider->assertConnected()),
              SocketConnectionResult::notAuthenticated);
    testkit::settle(clock);
    EXPECT_EQ(expiry->calls, 1);
    EXPECT_TRUE(signedInUsers().empty());
}

TEST_F(WebSocketProviderTest, EveryInboundEventReachesItsStreamInOrderAndMalformedOnesAreDropped)
{
    ASSERT_TRUE(testkit::runTask(repository->saveHvToken(QStringLiteral("t"))));
    makeProvider();
    std::vector<std::string> received;
    const auto note = [&received](std::string line) { received.push_back(std::move(line)); };
    std::vector<Subscription> subscriptions;
    subscriptions.push_back(provider->messageEvents().listen([&](const MessageEvent& e) {
        note("message " + socketEventTypeText(e.type()).toStdString() + " " +
             e.id().value_or(QString()).toStdString());
    }));
    subscriptions.push_back(provider->folderEvents().listen([&](const FolderEvent& e) {
        note("folder " + socketEventTypeText(e.type).toStdString() + " " +
             e.data.value()["id"].dump());
    }));
    subscriptions.push_back(
        provider->inboxNotificationEvents().listen([&](const InboxNotificationEvent& e) {
            note("inbox " + e.data.value()["_id"].get<std::string>());
        }));
    subscriptions.push_back(provider->userLifecycleEvents().listen(
        [&](const UserLifecycleEvent& e) { note("lifecycle " + e.event.toStdString()); }));
    subscriptions.push_back(provider->actionItemEvents().listen([&](const ActionItemEvent& e) {
        note("action-item " + socketEventTypeText(e.type).toStdString() + " " +
             e.data.value().dump());
    }));
    subscriptions.push_back(provider->dataEvents().listen([&](const DataEvent& e) {
        note("data " + e.type().value_or(QStringLiteral("null")).toStdString() + "/" +
             e.objectType().value_or(QStringLiteral("null")).toStdString());
    }));
    subscriptions.push_back(
        provider->conversationSignals().listen([&](const ConversationSignal& s) {
            note("signal " + s.conversationId.toStdString() + " " +
                 enumToText(kConversationSignalTypeWire, s.signalType).toStdString());
        }));
    subscriptions.push_back(provider->askUpdatedEvents().listen(
        [&](const AskUpdatedEvent& e) { note(e.toString().toStdString()); }));
    subscriptions.push_back(
        provider->serverReadySignals().listen([&](std::monostate) { note("ready"); }));

    ASSERT_EQ(connect(), SocketConnectionResult::success);
    ASSERT_TRUE(waitUntil([&] { return received.size() == 1; }));

    struct Push
    {
        const char* event;
        json payload;
        const char* expected; // nullptr: dropped
    };
    const std::vector<Push> pushes = {
        {"message:started", json{{"_id", "m1"}}, "message MessageEventType.started m1"},
        {"message:finished", json{{"_id", "m2"}}, "message MessageEventType.finished m2"},
        {"message:paused", json{{"_id", "m3"}}, "message MessageEventType.paused m3"},
        {"message:resumed", json{{"_id", "m4"}}, "message MessageEventType.resumed m4"},
        {"message:offline", json{{"_id", "m5"}}, "message MessageEventType.offline m5"},
        {"message:created", json{{"_id", "m6"}}, "message MessageEventType.created m6"},
        {"message:progress", json{{"_id", "m7"}, {"progress_ms", 15.5}},
         "message MessageEventType.progress m7"},
        {"message:canceled", json{{"_id", "m8"}}, "message MessageEventType.canceled m8"},
        {"message:deleted", json{{"id", "m9"}}, nullptr}, // "_id" is what counts
        {"message:deleted", json{{"_id", "m9"}}, "message MessageEventType.deleted m9"},
        {"message:listeners", json{{"_id", "m10"}}, "message MessageEventType.listeners m10"},
        {"message:attachment-added", json{{"_id", "m11"}},
         "message MessageEventType.attachmentAdded m11"},
        {"message:attachment-updated", json{{"_id", "m12"}},
         "message MessageEventType.attachmentUpdated m12"},
        {"message:attachment-removed", json{{"_id", "m13"}},
         "message MessageEventType.attachmentRemoved m13"},
        {"message:updated:users_caught_up", json{{"_id", "m14"}},
         "message MessageEventType.caughtUpStatusChanged m14"},
        {"forward:updated:access_revoked", json{{"_id", "m15"}},
         "message MessageEventType.forwardRevoked m15"},
        {"message:updated", json{{"_id", "m16"}}, "message MessageEventType.updated m16"},
        {"message:created", json("a bare text"), nullptr},
        {"message:created", json{{"_id", nullptr}}, nullptr},
        {"folder.created", json{{"id", "f1"}}, R"(folder FolderEventType.created "f1")"},
        {"folder.deleted", json{{"id", 2}}, "folder FolderEventType.deleted 2"},
        {"folder.updated", json{{"_id", "f3"}}, nullptr}, // folders name theirs "id"
        {"folder.updated", json{{"id", "f3"}}, R"(folder FolderEventType.updated "f3")"},
        {"inbox-notification.created", json{{"id", "n1"}}, nullptr},
        {"inbox-notification.created", json{{"_id", "n1"}}, "inbox n1"},
        {"user.lifecycle.added", json{{"event", "createdWorkspace"}}, "lifecycle createdWorkspace"},
        {"user.lifecycle.added", json{{"name", "createdWorkspace"}}, nullptr},
        {"action-item.created", json{{"a", 1}},
         R"(action-item ActionItemEventType.created {"a":1})"},
        {"action-item.updated", json::array(), "action-item ActionItemEventType.updated []"},
        {"action-item.deleted", json{{"a", 3}},
         R"(action-item ActionItemEventType.deleted {"a":3})"},
        {"action-item.status.changed", json{{"a", 4}},
         R"(action-item ActionItemEventType.statusChanged {"a":4})"},
        {"data-event", json{{"type", "updated"}, {"object_type", "channel"}},
         "data updated/channel"},
        {"data-event", json("not an object"), "data null/null"},
        {"conversation:signal",
         json{{"conversation_id", "c1"}, {"user_id", "u1"}, {"signal_type", "tool_call"}},
         "signal c1 tool_call"},
        {"conversation:signal", json{{"conversation_id", "c1"}, {"signal_type", "typing"}},
         nullptr},
        {"conversation:signal", json("typing"), nullptr},
        {"ask.updated", json{{"id", "a1"}, {"status", "answered"}},
         "AskUpdatedEvent(askId: a1, status: answered)"},
        {"ask.updated", json{{"id", ""}, {"status", "answered"}}, nullptr},
        {"ask.updated", json{{"id", "a2"}, {"status", 3}},
         "AskUpdatedEvent(askId: a2, status: null)"},
        {"exception", json{{"cause", json{{"pattern", "message:pause"}}}}, nullptr},
    };
    std::vector<std::string> expected = {"ready"};
    for (const Push& push : pushes) {
        emitFromServer(push.event, push.payload);
        if (push.expected) {
            expected.emplace_back(push.expected);
        }
    }
    ASSERT_TRUE(waitUntil([&] { return received.size() == expected.size(); }));
    testkit::drainEvents();
    EXPECT_EQ(received, expected);
    EXPECT_EQ(log->count('d', QStringLiteral("skipping event MessageEventType.deleted with null "
                                             "_id {id}")),
              1);
    EXPECT_EQ(provider->inboundEvents().size(), 29);
}

TEST_F(WebSocketProviderTest, ADroppedTransportReconnectsAndALaterHandshakeResolvesTheCredential)
{
    registerCredentials(json{{"token-1", "u1"}, {"token-2", "u2"}});
    ASSERT_TRUE(testkit::runTask(repository->saveHvToken(QStringLiteral("token-1"))));
    makeProvider();
    int ready = 0;
    auto readiness = provider->serverReadySignals().listen([&ready](std::monostate) { ++ready; });
    ASSERT_EQ(connect(), SocketConnectionResult::success);
    ASSERT_TRUE(waitUntil([&] { return ready == 1; }));

    // Past the window in which the first credential is reused, the token changes.
    clock.advance(20s);
    ASSERT_TRUE(testkit::runTask(repository->saveHvToken(QStringLiteral("token-2"))));
    http("POST", QStringLiteral("/__control/drop-transport"));
    ASSERT_TRUE(waitUntil([&] { return !provider->isConnected(); }));
    EXPECT_EQ(provider->status(), status(false, DisconnectReason::transportClose));

    clock.advance(1s); // the client socket reconnects by itself
    ASSERT_TRUE(waitUntil([&] { return ready == 2; }));
    EXPECT_EQ(signedInUsers(), std::vector<std::string>{"u2"});
    clock.advance(1s); // the provider's own check finds the socket connected
    testkit::settle(clock);
    EXPECT_FALSE(provider->isReconnecting());
    EXPECT_EQ(seen, (std::vector<SocketStatus>{status(false), status(true),
                                               status(false, DisconnectReason::transportClose),
                                               status(true)}));
}

TEST_F(WebSocketProviderTest, FiveFailedAttemptsWaitOneTwoFourEightAndSixteenSeconds)
{
    withResolver = false; // and no stored token: every attempt is refused at once
    makeProvider();
    clock.advance(30s); // the first health check starts a run
    EXPECT_TRUE(provider->isReconnecting());
    EXPECT_EQ(provider->reconnectionAttempts(), 1);
    const std::pair<std::chrono::seconds, qint64> steps[] = {{1s, 2}, {2s, 3}, {4s, 4}, {8s, 5}};
    for (const auto& [wait, attempts] : steps) {
        clock.advance(wait - 1ms);
        EXPECT_EQ(provider->reconnectionAttempts(), attempts - 1);
        clock.advance(1ms);
        EXPECT_EQ(provider->reconnectionAttempts(), attempts);
    }
    clock.advance(16s); // the fifth attempt fails at 61 s: the run ends, the count stays
    EXPECT_FALSE(provider->isReconnecting());
    EXPECT_EQ(provider->reconnectionAttempts(), 5);
    EXPECT_EQ(log->count('w', QStringLiteral("[Reconnect] Failed on attempt 5: "
                                             "SocketConnectionResult.notAuthenticated")),
              1);

    clock.advance(29s); // the check at 90 s only resets the count
    EXPECT_EQ(provider->reconnectionAttempts(), 0);
    EXPECT_EQ(log->count('w', QStringLiteral("[Reconnect] Max reconnection attempts reached (5)")),
              1);
    clock.advance(30s); // the next one starts a new run
    EXPECT_EQ(provider->reconnectionAttempts(), 1);

    // Closing stops the run at its next step, and the health checks with it.
    provider->close();
    clock.advance(1s);
    EXPECT_FALSE(provider->isReconnecting());
    EXPECT_EQ(provider->reconnectionAttempts(), 0);
    EXPECT_EQ(log->count('d', QStringLiteral("[Reconnect] Socket was closed by the app, not "
                                             "reconnecting")),
              1);
    clock.advance(5min);
    EXPECT_EQ(provider->reconnectionAttempts(), 0);
}

TEST_F(WebSocketProviderTest, TheServersReadinessResetsTheAttemptsOfAnEndedRun)
{
    withResolver = false;
    makeProvider();
    clock.advance(61s); // five failed attempts, the count left at 5
    ASSERT_FALSE(provider->isReconnecting());
    ASSERT_EQ(provider->reconnectionAttempts(), 5);

    ASSERT_TRUE(testkit::runTask(repository->saveHvToken(QStringLiteral("t"))));
    EXPECT_EQ(connect(), SocketConnectionResult::success);
    ASSERT_TRUE(waitUntil([&] { return provider->reconnectionAttempts() == 0; }));
    EXPECT_EQ(log->count('d', QStringLiteral("[WS] server reported ready")), 1);
}

TEST_F(WebSocketProviderTest, AnAttemptThatNeverConnectsTimesOutAndCloseFailsTheWaitingCaller)
{
    QTcpServer silent; // takes connections and never answers the WebSocket handshake
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    ASSERT_TRUE(testkit::runTask(repository->saveHvToken(QStringLiteral("t"))));
    makeProvider(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));

    auto first = start(provider->assertConnected());
    testkit::settle(clock);
    clock.advance(14999ms);
    EXPECT_FALSE(first->has_value());
    clock.advance(1ms);
    testkit::settle(clock);
    ASSERT_TRUE(first->has_value());
    EXPECT_EQ(**first, SocketConnectionResult::timeout);
    EXPECT_EQ(provider->status(), status(false, DisconnectReason::timeout));

    auto holding = start(provider->assertConnected());
    auto waiting = start(provider->assertConnected());
    testkit::settle(clock);
    clock.advance(500ms);
    EXPECT_FALSE(holding->has_value());
    provider->close();
    testkit::settle(clock);
    ASSERT_TRUE(holding->has_value() && waiting->has_value());
    EXPECT_EQ(**holding, SocketConnectionResult::failed);
    EXPECT_EQ(**waiting, SocketConnectionResult::failed);
    EXPECT_EQ(provider->status(), status(false));
}

TEST_F(WebSocketProviderTest, ListeningReportsGoOutOnlyWhileConnected)
{
    ASSERT_TRUE(testkit::runTask(repository->saveHvToken(QStringLiteral("t"))));
    makeProvider();
    provider->listenToMessage(QStringLiteral("early"), 1s); // not connected: dropped
    ASSERT_EQ(connect(), SocketConnectionResult::success);

    provider->listenToMessage(QStringLiteral("m1"), std::chrono::milliseconds(1999));
    circuitOpen = true;
    provider->listenToMessage(QStringLiteral("offline"), 1s);
    provider->stopListeningToMessage(QStringLiteral("m1"), 2500ms);
    const auto events = [this] {
        std::vector<std::string> seenEvents;
        for (const auto& e : http("GET", QStringLiteral("/__control/events"))) {
            seenEvents.push_back(e["event"].get<std::string>() + " " + e["args"][0].dump());
        }
        return seenEvents;
    };
    const std::vector<std::string> expected = {
        R"(message:listen {"messageId":"m1","progress_ms":1999})",
        R"(message:stop-listening {"messageId":"m1","progress_ms":2500})"};
    ASSERT_TRUE(waitUntil([&] {
        testkit::settle(clock);
        return events().size() >= 2;
    }));
    EXPECT_EQ(events(), expected);
}

TEST_F(WebSocketProviderTest, TheStatusUseCasesFollowTheProviderOrStayDisconnected)
{
    GetSocketIsConnectedBackground background;
    std::vector<SocketStatus> values;
    bool done = false;
    auto once = background.call().listen([&](const SocketStatus& s) { values.push_back(s); },
                                         [&] { done = true; });
    testkit::drainEvents();
    EXPECT_EQ(values, std::vector<SocketStatus>{status(false)});
    EXPECT_TRUE(done);

    ASSERT_TRUE(testkit::runTask(repository->saveHvToken(QStringLiteral("t"))));
    makeProvider();
    auto shared = std::shared_ptr<WebSocketProviderImpl>(provider.get(), [](auto*) {});
    GetSocketIsConnectedImpl useCase(shared);
    std::vector<SocketStatus> followed;
    auto following = useCase.call().listen([&](const SocketStatus& s) { followed.push_back(s); });
    ASSERT_EQ(connect(), SocketConnectionResult::success);
    EXPECT_TRUE(useCase.current());
    provider->close();
    testkit::drainEvents();
    EXPECT_EQ(followed,
              (std::vector<SocketStatus>{status(false), status(true),
                                         status(false, DisconnectReason::clientDisconnect)}));
}

} // namespace
} // namespace ondrel
