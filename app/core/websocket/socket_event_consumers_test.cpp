// The socket's event consumers over the real provider, the stand-in's Socket.IO server and the
// real message repository on real store files, on a virtual clock.
#include "app/core/global_cubits/global_feed_items_cubit.h"
#include "app/core/websocket/conversation_web_socket.h"
#include "app/core/websocket/message_web_socket.h"
#include "app/core/websocket/resource_updates_web_socket.h"
#include "app/core/websocket/web_socket_provider_impl.h"
#include "data/messages/repository/message_repository_fixture.h"

#include <gtest/gtest.h>

namespace ondrel::consumers_testing {

using namespace std::chrono_literals;
using message_repository_testing::Json;
using message_store_testing::messageOf;
using ondrel::testing::RecordingLogger;

class RecordingRefresher final : public UserProfileRefresher
{
public:
    int calls = 0;
    QCoro::Task<void> getWhoAmI() override
    {
        ++calls;
        co_return;
    }
};

class RecordingInbox final : public InboxNotificationSink
{
public:
    std::vector<Json> stored;
    bool failNext = false;
    QCoro::Task<VoidResult> upsertSocketNotification(json::Json payload) override
    {
        if (failNext) {
            failNext = false;
            throw std::runtime_error("mapper refused the payload");
        }
        stored.push_back(payload);
        co_return std::nullopt;
    }
};

class RecordingAttachmentFetch final : public FetchAttachmentData
{
public:
    std::vector<std::pair<QStringList, bool>> calls;
    QCoro::Task<void> call(QList<Attachment> attachments, bool force) override
    {
        QStringList ids;
        for (const Attachment& a : attachments) {
            ids << a.guid;
        }
        calls.emplace_back(ids, force);
        co_return;
    }
};

class SocketConsumersTest : public message_repository_testing::MessageRepositoryTest
{
protected:
    void SetUp() override
    {
        MessageRepositoryTest::SetUp();
        preferences.signIn(QStringLiteral("me"));
        auto credentials =
            std::make_shared<SocketHandshakeCredential>(SocketHandshakeCredential::Deps{
                .resolver = {}, .localRepository = preferences.repository, .logger = log});
        SocketIoClient::Options options;
        options.headers = {{testkit::StandInService::scopeHeader, scope}};
        options.random = [] { return 0.5; };
        const QString url = baseUrl();
        provider = std::make_unique<WebSocketProviderImpl>(
            WebSocketProviderImpl::Deps{.credentials = credentials,
                                        .websocketBaseUrl = [url] { return url; },
                                        .socketOptions = options,
                                        .logger = log},
            clock);
        instrumented = std::make_shared<InstrumentedMessageRepository>(repository, registry);
    }
    void TearDown() override
    {
        messages.reset();
        rooms.reset();
        provider.reset();
        testkit::drainEvents();
        MessageRepositoryTest::TearDown();
    }

    void connect()
    {
        auto result = std::make_shared<std::optional<SocketConnectionResult>>();
        runDetached(
            [](WebSocketProviderImpl* p,
               std::shared_ptr<std::optional<SocketConnectionResult>> out) -> QCoro::Task<void> {
                *out = co_await p->assertConnected();
            }(provider.get(), result),
            QStringLiteral("connect"));
        testkit::settle(clock);
        clock.advance(500ms);
        ASSERT_TRUE(testkit::waitUntil([&] { return result->has_value(); }));
        ASSERT_EQ(**result, SocketConnectionResult::success);
    }

    void makeMessageConsumer()
    {
        messages = std::make_unique<MessageWebSocket>(
            *provider, MessageWebSocket::Deps{
                           .messages = instrumented,
                           .trigger = [this](RequestType type) { triggered.push_back(type); },
                           .forwards = nullptr,
                           .fetchAttachments = fetches,
                           .logger = log});
        messages->init();
        published = messages->messageFromEvent().listen(
            [this](const std::optional<Message>& m) { fromEvents.push_back(m); });
    }

    void emitFromServer(const std::string& event, const Json& payload)
    {
        call(QStringLiteral("POST"), QStringLiteral("/__control/emit"),
             Json{{"event", event}, {"args", Json::array({payload})}});
    }

    // The conversation rooms the scope's one socket is in.
    QStringList joinedRooms()
    {
        QStringList out;
        for (const auto& socket :
             call(QStringLiteral("GET"), QStringLiteral("/__control/sockets"))) {
            for (const auto& room : socket["channels"]) {
                out << QString::fromStdString(room.get<std::string>());
            }
        }
        return out;
    }

    void run(QCoro::Task<void> task)
    {
        auto done = std::make_shared<bool>(false);
        runDetached(
            [](QCoro::Task<void> t, std::shared_ptr<bool> d) -> QCoro::Task<void> {
                co_await std::move(t);
                *d = true;
            }(std::move(task), done),
            QStringLiteral("room"));
        ASSERT_TRUE(testkit::waitUntil([&] {
            testkit::settle(clock);
            return *done;
        }));
    }

    std::optional<Message> stored(const QString& id) { return settled(repository->readOne(id)); }

    std::shared_ptr<RecordingLogger> log = std::make_shared<RecordingLogger>();
    std::unique_ptr<WebSocketProviderImpl> provider;
    std::shared_ptr<InstrumentedMessageRepository> instrumented;
    std::shared_ptr<RecordingAttachmentFetch> fetches =
        std::make_shared<RecordingAttachmentFetch>();
    std::unique_ptr<MessageWebSocket> messages;
    std::unique_ptr<ConversationWebSocket> rooms;
    std::vector<RequestType> triggered;
    std::vector<std::optional<Message>> fromEvents;
    Subscription published;
};

TEST_F(SocketConsumersTest, MessageEventsUpdateTheStoreOneAfterAnotherAndPublishTheStoredMessage)
{
    Message first = messageOf(QStringLiteral("m1"));
    first.status = MessageStatus::inprogress;
    first.durationMs = 1000;
    Message second = messageOf(QStringLiteral("m2"), QStringLiteral("c1"), 2);
    ASSERT_FALSE(settled(repository->store(first)));
    ASSERT_FALSE(settled(repository->store(second)));
    connect();
    makeMessageConsumer();

    // The progress's own duration first, then the payload's fields; the caught-up text in any
    // case; "initializing" is in progress.
    emitFromServer("message:progress", Json{{"_id", "m1"},
                                            {"progress_ms", 2500.5},
                                            {"status", "initializing"},
                                            {"duration_ms", 3000.9},
                                            {"users_caught_up", "SOME"}});
    // A caught-up text that names no status fails this event only.
    emitFromServer("message:updated:users_caught_up",
                   Json{{"_id", "m2"}, {"users_caught_up", "nobody"}, {"status", "paused"}});
    // A status the second client does not know is stored as active.
    emitFromServer("message:finished", Json{{"_id", "m2"}, {"status", "exploded"}});
    // Not stored: the two syncs, nothing published.
    emitFromServer("message:created", Json{{"_id", "m9"}});
    emitFromServer("message:deleted", Json{{"_id", "m1"}});
    ASSERT_TRUE(testkit::waitUntil([&] {
        clock.advance(50ms);
        return fromEvents.size() == 3 && triggered.size() == 3;
    }));

    ASSERT_TRUE(fromEvents[0].has_value());
    EXPECT_EQ(fromEvents[0]->messageId, QStringLiteral("m1"));
    EXPECT_EQ(fromEvents[0]->durationMs, 3000);
    EXPECT_EQ(fromEvents[0]->status, MessageStatus::inprogress);
    EXPECT_EQ(fromEvents[0]->caughtUpStatus, CaughtUpStatus::some);
    ASSERT_TRUE(fromEvents[1].has_value());
    EXPECT_EQ(fromEvents[1]->messageId, QStringLiteral("m2"));
    EXPECT_EQ(fromEvents[1]->status, MessageStatus::active);
    // The local copy is tombstoned.
    EXPECT_TRUE(!fromEvents[2] || fromEvents[2]->status == MessageStatus::deleted);
    EXPECT_EQ(triggered, (std::vector<RequestType>{RequestType::processAppUpdates,
                                                   RequestType::loadRecentMessages,
                                                   RequestType::processAppUpdates}));
    EXPECT_EQ(log->count('e', QStringLiteral("Error reading message from json")), 1);
    const std::optional<Message> deleted = stored(QStringLiteral("m1"));
    EXPECT_TRUE(!deleted || deleted->status == MessageStatus::deleted);
    EXPECT_EQ(stored(QStringLiteral("m2"))->status, MessageStatus::active);
}

TEST_F(SocketConsumersTest, ServerEventsReachTheStoreAndThenTheSharedFeedNumbersInOrder)
{
    ASSERT_FALSE(
        settled(repository->store(messageOf(QStringLiteral("m1"), QStringLiteral("c1"), 3))));
    ASSERT_FALSE(
        settled(repository->store(messageOf(QStringLiteral("m2"), QStringLiteral("c1"), 5))));
    connect();
    makeMessageConsumer();
    GlobalFeedItemsCubit feed(
        {.maxLoadedSequence =
             [this](QString id) { return instrumented->watchMaxLoadedSequence(id); },
         .maxLiveSequence = [this](QString id) { return instrumented->watchMaxLiveSequence(id); },
         .profiles = [this] { return preferences.repository->myProfileStream(); }},
        clock);
    std::vector<std::pair<qint64, qint64>> numbers;
    Subscription states = feed.stream().listen([&](const GlobalFeedItemsState& s) {
        const std::pair<qint64, qint64> now{s.loadedMaxSequenceFor(QStringLiteral("c1")),
                                            s.maxLiveSequenceFor(QStringLiteral("c1"))};
        if (numbers.empty() || numbers.back() != now) {
            numbers.push_back(now);
        }
    });
    feed.acquire(QStringLiteral("c1"));
    ASSERT_TRUE(testkit::waitUntil([&] {
        clock.advance(50ms);
        return !numbers.empty() && numbers.back() == std::pair<qint64, qint64>{5, 5};
    }));

    emitFromServer("message:deleted", Json{{"_id", "m2"}});
    ASSERT_TRUE(testkit::waitUntil([&] {
        clock.advance(50ms);
        return numbers.back() == std::pair<qint64, qint64>{5, 3};
    }));
    emitFromServer("message:canceled", Json{{"_id", "m1"}});
    ASSERT_TRUE(testkit::waitUntil([&] {
        clock.advance(50ms);
        return numbers.back() == std::pair<qint64, qint64>{5, 0};
    }));
    // The tombstones keep the loaded number; the live one falls event by event.
    const std::vector<std::pair<qint64, qint64>> tail(numbers.end() - 3, numbers.end());
    EXPECT_EQ(tail, (std::vector<std::pair<qint64, qint64>>{{5, 5}, {5, 3}, {5, 0}}));
    EXPECT_TRUE(testkit::waitUntil([&] {
        clock.advance(50ms);
        return fromEvents.size() == 2;
    }));
}

TEST_F(SocketConsumersTest, AnUpdatedAttachmentFetchesTheReadyAndTheOtherAttachmentsApart)
{
    Message message = messageOf(QStringLiteral("m1"));
    message.attachments = QList<Attachment>{
        Attachment{.guid = QStringLiteral("a1"), .serverStatus = ServerAttachmentStatus::complete},
        Attachment{.guid = QStringLiteral("a2"), .serverStatus = ServerAttachmentStatus::uploading},
        Attachment{.guid = QStringLiteral("a3"), .serverStatus = ServerAttachmentStatus::uploaded}};
    ASSERT_FALSE(settled(repository->store(message)));
    connect();
    makeMessageConsumer();
    messages->init(); // a second init does not double the handling

    emitFromServer("message:attachment-updated", Json{{"_id", "m1"}});
    ASSERT_TRUE(testkit::waitUntil([&] {
        clock.advance(50ms);
        return fromEvents.size() == 1;
    }));
    ASSERT_EQ(fetches->calls.size(), 2u);
    EXPECT_EQ(fetches->calls[0].first, (QStringList{QStringLiteral("a1"), QStringLiteral("a3")}));
    EXPECT_TRUE(fetches->calls[0].second);
    EXPECT_EQ(fetches->calls[1].first, QStringList{QStringLiteral("a2")});
    EXPECT_FALSE(fetches->calls[1].second);
    EXPECT_EQ(triggered.size(), 2u);
}

TEST_F(SocketConsumersTest, RoomsAreCountedLeftWhenAnotherOpensAndJoinedAgainAfterServerReady)
{
    connect();
    rooms = std::make_unique<ConversationWebSocket>(*provider, clock, log);
    rooms->init();
    const QString a = QStringLiteral("conv-a");
    for (int i = 0; i < 3; ++i) {
        run(rooms->subscribe(a));
    }
    run(rooms->unsubscribe(a));
    run(rooms->unsubscribe(a));
    EXPECT_EQ(rooms->openCount(), 1);
    EXPECT_EQ(joinedRooms(), QStringList{a});
    run(rooms->unsubscribe(QStringLiteral("not-current")));
    run(rooms->unsubscribe(a));
    EXPECT_EQ(rooms->currentConversationId(), std::nullopt);
    EXPECT_TRUE(joinedRooms().isEmpty());

    // Opening another conversation leaves the room of the one that was current.
    run(rooms->subscribe(a));
    run(rooms->subscribe(QStringLiteral("conv-b")));
    EXPECT_EQ(joinedRooms(), QStringList{QStringLiteral("conv-b")});

    // A lost transport: the client reconnects after 1 s, the server reports ready, the room is
    // joined again on the new connection.
    call(QStringLiteral("POST"), QStringLiteral("/__control/drop-transport"));
    ASSERT_TRUE(testkit::waitUntil([&] { return !provider->isConnected(); }));
    ASSERT_TRUE(testkit::waitUntil([&] {
        clock.advance(1s);
        return joinedRooms() == QStringList{QStringLiteral("conv-b")};
    }));
    EXPECT_EQ(
        log->count('d', QStringLiteral("Re-subscribed to conversation conv-b after reconnect")), 1);

    // An acknowledgement that never comes: 10 s, a warning, and the state as if it had worked.
    call(QStringLiteral("POST"), QStringLiteral("/__control/streams"), Json{{"ack", false}});
    auto leaving = std::make_shared<bool>(false);
    runDetached(
        [](ConversationWebSocket* r, std::shared_ptr<bool> d) -> QCoro::Task<void> {
            co_await r->unsubscribe(QStringLiteral("conv-b"));
            *d = true;
        }(rooms.get(), leaving),
        QStringLiteral("leave"));
    testkit::settle(clock);
    EXPECT_FALSE(*leaving);
    clock.advance(10s);
    ASSERT_TRUE(testkit::waitUntil([&] { return *leaving; }));
    EXPECT_EQ(log->count('w', QStringLiteral("unsubscribe:channel for conv-b timed out; room "
                                             "membership stays stale until the next reconnect")),
              1);
    EXPECT_EQ(rooms->currentConversationId(), std::nullopt);
}

TEST_F(SocketConsumersTest, DataLifecycleAndInboxEventsReachTheirTargetsAndSurviveBadPayloads)
{
    testkit::runTask(preferences.repository->saveUserProfile(MyProfile{
        .id = QStringLiteral("me"),
        .lifecycleEvents = {LifecycleEvent{.type = LifecycleEventType::createdWorkspace}}}));
    connect();
    std::vector<SocketStatus> firstSeen, secondSeen;
    Subscription one =
        provider->socketStatus().listen([&](const SocketStatus& s) { firstSeen.push_back(s); });
    Subscription two =
        provider->socketStatus().listen([&](const SocketStatus& s) { secondSeen.push_back(s); });
    auto refresher = std::make_shared<RecordingRefresher>();
    auto inbox = std::make_shared<RecordingInbox>();
    ResourceUpdatesWebSocket updates(
        *provider, [this](RequestType type) { triggered.push_back(type); }, log);
    UserLifecycleWebSocket lifecycle(*provider, refresher, preferences.repository, log);
    InboxWebSocket notifications(*provider, inbox, log);
    for (int i = 0; i < 2; ++i) { // a second init does not double anything
        updates.init();
        lifecycle.init();
        notifications.init();
    }

    emitFromServer("data-event", Json{{"type", "updated"}, {"object_type", "workspace"}});
    emitFromServer("user.lifecycle.added", Json{{"event", "CREATEDWORKSPACE"}});
    emitFromServer("user.lifecycle.added", Json{{"event", "createdPlaylist"}});
    inbox->failNext = true;
    emitFromServer("inbox-notification.created", Json{{"_id", "n1"}});
    emitFromServer("inbox-notification.created", Json::array({1, 2}));
    emitFromServer("inbox-notification.created", Json{{"_id", "n2"}});
    ASSERT_TRUE(testkit::waitUntil([&] {
        testkit::settle(clock);
        return inbox->stored.size() == 1 && refresher->calls == 1 && triggered.size() == 1;
    })) << inbox->stored.size()
        << " " << refresher->calls << " " << triggered.size();
    EXPECT_EQ(inbox->stored[0]["_id"], "n2");
    EXPECT_EQ(triggered[0], RequestType::processAppUpdates);
    EXPECT_EQ(log->count('d', QStringLiteral("data-event updated/workspace \u2014 scheduling "
                                             "updates sync")),
              1);

    // Every listener of the status sees the connection, and its loss.
    ASSERT_FALSE(firstSeen.empty());
    EXPECT_TRUE(firstSeen.back().isConnected);
    EXPECT_EQ(firstSeen, secondSeen);
    provider->close();
    ASSERT_TRUE(testkit::waitUntil([&] {
        testkit::settle(clock);
        return !firstSeen.back().isConnected && !secondSeen.back().isConnected;
    }));
}

} // namespace ondrel::consumers_testing
