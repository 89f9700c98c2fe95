// The message repository on the real local message store against the stand-in service: the
// storing rules, the audio prefetch decision, reads and watches that fetch what is missing, the
// recents feed landing in the store, reads while offline, and the updates sync removing the
// messages of a deleted conversation through the real repository.
#include "api/facade/ondrel_api.h"
#include "data/messages/repository/message_repository_fixture.h"
#include "data/messages/repository/message_repository_wiring.h"
#include "data/sync/feed/api_updates_remote_source.h"
#include "data/sync/feed/updates_repository_impl.h"
#include "data/sync/sync/updates_sync_manager.h"
#include "platform/locator/locator.h"

using namespace ondrel;
using namespace ondrel::message_repository_testing;
using ondrel::message_store_testing::run;
using namespace std::chrono_literals;

namespace {

const qint64 kDay = 24LL * 60 * 60 * 1000;

class MessageRepositoryOnTheStandIn : public MessageRepositoryTest
{
protected:
    // A complete message of conversation c1, updated at `updatedMs`.
    Message message(const QString& id, qint64 updatedMs, qint64 sequence = 1)
    {
        return Message{.messageId = id,
                       .creatorId = QStringLiteral("someone"),
                       .messageTs = updatedMs,
                       .lastUpdatedAt = DateTime::fromMillisecondsSinceEpoch(updatedMs, true),
                       .durationMs = 30'000,
                       .workspaceGuid = QStringLiteral("w-1"),
                       .conversationId = QStringLiteral("c1"),
                       .notify = true,
                       .status = MessageStatus::active,
                       .lastHeardAt = DateTime::fromMillisecondsSinceEpoch(0, true),
                       .channelSequence = sequence,
                       .clientUpdatedAt = DateTime::fromMillisecondsSinceEpoch(0, true)};
    }
    Message storedOrEmpty(const QString& id)
    {
        auto read = run(store->read(id));
        return read && *read ? **read : Message{};
    }
    qint64 now() const { return clock.epochMilliseconds(); }
};

TEST_F(MessageRepositoryOnTheStandIn, IncomingMessagesKeepTheUsersOwnStateAndNeverGoBack)
{
    preferences.signIn(QStringLiteral("me"));
    settle();
    const qint64 t = now() - kDay;
    Message stored = message(QStringLiteral("m1"), t);
    stored.notify = true;
    stored.labelIds = {QStringLiteral("L")};
    stored.notes = QStringLiteral("N");
    stored.serverHeardMs = 5000;
    stored.clientHeardMs = 6000;
    stored.lastHeardAt = DateTime::fromMillisecondsSinceEpoch(t, true);
    stored.audioDelivery = AudioDelivery::streaming;
    write({stored});

    struct Case
    {
        const char* name;
        bool hasUserState;
        bool notify;
        QStringList labels;
        std::optional<QString> notes;
        qint64 serverHeard;
        qint64 clientHeard;
    };
    const Case cases[] = {
        {"an answer without the user's state",
         false,
         true,
         {QStringLiteral("L")},
         QStringLiteral("N"),
         5000,
         6000},
        // The store itself never lets heard positions go back.
        {"an answer with it", true, false, {}, std::nullopt, 5000, 6000},
    };
    qint64 updated = t;
    for (const Case& c : cases) {
        Message incoming = message(QStringLiteral("m1"), ++updated);
        incoming.hasUserState = c.hasUserState;
        incoming.notify = false;
        incoming.lastHeardAt = DateTime::fromMillisecondsSinceEpoch(t - 1000, true);
        auto prepared = run(repository->storeList({incoming}));
        ASSERT_TRUE(prepared.has_value()) << c.name;
        const Message m = storedOrEmpty(QStringLiteral("m1"));
        EXPECT_EQ(m.notify, c.notify) << c.name;
        EXPECT_EQ(m.labelIds, c.labels) << c.name;
        EXPECT_EQ(m.notes, c.notes) << c.name;
        EXPECT_EQ(m.serverHeardMs, c.serverHeard) << c.name;
        EXPECT_EQ(m.clientHeardMs, c.clientHeard) << c.name;
        EXPECT_EQ(m.lastHeardAt, stored.lastHeardAt) << c.name << ": the last heard time stays";
        EXPECT_EQ(m.audioDelivery, AudioDelivery::streaming) << c.name << ": no audio arrived";
    }

    // The user's own message counts as heard to its end; another's does not.
    Message own = message(QStringLiteral("own"), t, 2);
    own.creatorId = QStringLiteral("me");
    Message theirs = message(QStringLiteral("theirs"), t, 3);
    auto prepared = run(repository->storeList({own, theirs}));
    ASSERT_TRUE(prepared.has_value());
    EXPECT_EQ(storedOrEmpty(QStringLiteral("own")).clientHeardMs, 30'000);
    EXPECT_EQ(storedOrEmpty(QStringLiteral("own")).serverHeardMs, 30'000);
    EXPECT_EQ(storedOrEmpty(QStringLiteral("theirs")).clientHeardMs, 0);

    logs.clear();
    EXPECT_TRUE(run(repository->storeList({}))->isEmpty());
    EXPECT_EQ(logs.containing(QStringLiteral("ATTEMPTING TO STORE 0 messages")).size(), 1u);
    EXPECT_FALSE(run(repository->store(Message{})).has_value());
    EXPECT_EQ(
        logs.containing(QStringLiteral("Attempt to store message without messageGuid")).size(), 1u);
}

TEST_F(MessageRepositoryOnTheStandIn, AudioIsPrefetchedForRecentNotifiedFinishedMessagesOnce)
{
    const qint64 t = now();
    auto finished = [&](qint64 ageMs) {
        Message m = message(QStringLiteral("m"), t - ageMs);
        m.audio = MessageAudio{.url = QStringLiteral("https://cdn.example/a.ogg")};
        return m;
    };
    Message streaming = finished(0);
    streaming.audio = MessageAudio{.streamingUrl = QStringLiteral("https://cdn.example/live")};
    Message quiet = finished(0);
    quiet.notify = false;
    struct Case
    {
        const char* name;
        std::optional<Message> stored;
        Message incoming;
        bool prefetch;
    };
    const Case cases[] = {
        {"30 days old, never stored", std::nullopt, finished(30 * kDay), true},
        {"30 days 23 hours", std::nullopt, finished(30 * kDay + 23 * 3'600'000), true},
        {"31 days old", std::nullopt, finished(31 * kDay), false},
        {"stored finished before", finished(0), finished(0), false},
        {"stored streaming before", streaming, finished(0), true},
        {"not notified", std::nullopt, quiet, false},
        {"still streaming", std::nullopt, streaming, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageRepositoryImpl::shouldPrefetch(c.stored, c.incoming, t), c.prefetch)
            << c.name;
    }
    // Through the storing path: cached once, not again once stored as finished audio.
    ASSERT_TRUE(run(repository->storeList({finished(kDay)})).has_value());
    Message newer = finished(kDay);
    newer.lastUpdatedAt = DateTime::fromMillisecondsSinceEpoch(t, true);
    ASSERT_TRUE(run(repository->storeList({newer})).has_value());
    EXPECT_EQ(audioCache->cached, QStringList{QStringLiteral("m")});
}

TEST_F(MessageRepositoryOnTheStandIn, LoadsAskTheServiceAndReportBadRequests)
{
    auto empty = run(repository->loadMessage(QString()));
    ASSERT_FALSE(empty.has_value());
    EXPECT_EQ(empty.error().type, OndrelErrorType::custom);
    EXPECT_EQ(empty.error().message, QStringLiteral("an_error_occurred"));
    EXPECT_EQ(empty.error().code, 0);

    // Two unknown ids at once: one call by ids, which answers neither.
    auto x = repository->loadMessage(QStringLiteral("x"));
    auto y = repository->loadMessage(QStringLiteral("y"));
    clock.advance(1s);
    for (auto* task : {&x, &y}) {
        auto missing = testkit::runTask(std::move(*task));
        ASSERT_FALSE(missing.has_value());
        EXPECT_EQ(missing.error().type, OndrelErrorType::apiError);
        EXPECT_EQ(missing.error().message, QStringLiteral("Api error."));
        EXPECT_EQ(missing.error().code, 0);
    }
    EXPECT_EQ(received("/v6/messages/by-ids").size(), 1u);

    script("GET", "/v6/messages/bad", {{"status", 400}, {"body", {{"error", "bad id"}}}});
    auto bad = testkit::runTask(repository->refreshMessage(QStringLiteral("bad")));
    ASSERT_FALSE(bad.has_value());
    EXPECT_EQ(bad.error().code, 400);
    EXPECT_EQ(logs.containing(QStringLiteral("Message Fetch Bad Request")).size(), 1u);
    const auto events = analyticsClient->events();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].name, QStringLiteral("Message Fetch Bad Request"));
    EXPECT_EQ(events[0].property(QStringLiteral("reason")),
              QStringLiteral("refreshMessage id=bad"));

    // A refresh stores the service's copy even when its time equals the stored one.
    seed(Json::array({message_remote_testing::MessageStandInTest::messageAt(
        QStringLiteral("r1"), QStringLiteral("c1"), 4)}));
    auto refreshed = testkit::runTask(repository->refreshMessage(QStringLiteral("r1")));
    ASSERT_TRUE(refreshed.has_value());
    EXPECT_EQ(storedOrEmpty(QStringLiteral("r1")).channelSequence, 4);
    EXPECT_EQ(run(repository->getOrLoadMessage(QStringLiteral("r1")))->messageId,
              QStringLiteral("r1"));
}

TEST_F(MessageRepositoryOnTheStandIn, AWatchOfAMissingMessageFetchesItOncePerMiss)
{
    std::vector<Result<std::optional<Message>>> empties;
    Subscription none =
        repository->watchById(QString()).listen([&](const auto& v) { empties.push_back(v); },
                                                [&] { empties.push_back(failure(OndrelError{})); });
    settle();
    clock.advance(0ms);
    ASSERT_TRUE(testkit::waitUntil([&] { return empties.size() == 2; }));
    EXPECT_TRUE(empties[0].has_value() && !empties[0]->has_value()) << "one none";
    EXPECT_FALSE(empties[1].has_value()) << "then the end";

    seed(Json::array({message_remote_testing::MessageStandInTest::messageAt(
        QStringLiteral("w1"), QStringLiteral("c1"), 7)}));
    std::vector<std::optional<Message>> seen;
    Subscription watch = repository->watchById(QStringLiteral("w1"))
                             .listen([&](const Result<std::optional<Message>>& v) {
                                 if (v) {
                                     seen.push_back(*v);
                                 }
                             });
    ASSERT_TRUE(testkit::waitUntil([&] { return !seen.empty(); }));
    EXPECT_FALSE(seen[0].has_value());
    clock.advance(1s);
    ASSERT_TRUE(testkit::waitUntil([&] { return seen.size() >= 2; }));
    EXPECT_EQ(seen.back()->channelSequence, 7);
    EXPECT_EQ(received("/v6/messages/w1").size(), 1u) << "one fetch for the one none";
}

TEST_F(MessageRepositoryOnTheStandIn, ADiscussionIsItsRootThenItsRepliesAndEmptyForAnUnknownRoot)
{
    Message root = message(QStringLiteral("root"), now(), 1);
    Message reply = message(QStringLiteral("reply"), now(), 2);
    reply.parentMessageId = QStringLiteral("root");
    write({root, reply});

    std::vector<MessageRepositoryImpl::Discussion> maps;
    Subscription known =
        repository->streamDiscussion(QStringLiteral("root")).listen([&](const auto& map) {
            maps.push_back(map);
        });
    ASSERT_TRUE(testkit::waitUntil([&] { return !maps.empty(); }));
    ASSERT_EQ(maps[0].size(), 2);
    EXPECT_EQ(maps[0][0].first, QStringLiteral("root"));
    EXPECT_EQ(maps[0][1].first, QStringLiteral("reply"));

    std::vector<MessageRepositoryImpl::Discussion> unknown;
    auto stream = repository->streamDiscussion(QStringLiteral("nobody-knows"));
    Subscription none = stream.listen([&](const auto& map) { unknown.push_back(map); });
    EXPECT_TRUE(settled(repository->getOrLoadMessage(QStringLiteral("nobody-knows"))) ==
                std::nullopt);
    ASSERT_TRUE(testkit::waitUntil([&] { return !unknown.empty(); }));
    EXPECT_TRUE(unknown[0].isEmpty());
}

TEST_F(MessageRepositoryOnTheStandIn, AConversationIsWarmedOncePerGeneration)
{
    Json messages = Json::array();
    for (int s = 1; s <= 30; ++s) {
        messages.push_back(message_remote_testing::MessageStandInTest::messageAt(
            QStringLiteral("s%1").arg(s), QStringLiteral("c1"), s));
    }
    seed(messages);
    write({message(QStringLiteral("s10"), now(), 10)});
    auto first = repository->warmConversationMessages(QStringLiteral("c1"), 10, 15);
    auto second = repository->warmConversationMessages(QStringLiteral("c1"), 12, 30);
    testkit::runTask(std::move(first));
    testkit::runTask(std::move(second));
    auto fetched = [&] { return *run(store->length()); };
    clock.advance(1s);
    // Eight to fifteen but the stored ten: one gap call for the range.
    ASSERT_TRUE(testkit::waitUntil([&] { return fetched() == 8; }));
    EXPECT_EQ(received("/v6/messages/by-sequence").size(), 1u);

    testkit::runTask(repository->warmConversationMessages(QStringLiteral("c1"), 20, 30));
    clock.advance(5s);
    EXPECT_EQ(received("/v6/messages/by-sequence").size(), 1u) << "warmed already";

    repository->clearPeekCache();
    testkit::runTask(repository->warmConversationMessages(QStringLiteral("c1"), 20, 30));
    clock.advance(1s);
    ASSERT_TRUE(testkit::waitUntil([&] { return fetched() == 21; }));
    EXPECT_EQ(received("/v6/messages/by-sequence").size(), 2u);
}

TEST_F(MessageRepositoryOnTheStandIn, APageOfTheRecentsFeedLandsInTheStoreAndAWatchSeesItOnce)
{
    Json messages = Json::array();
    for (int s = 1; s <= 5; ++s) {
        messages.push_back(message_remote_testing::MessageStandInTest::messageAt(
            QStringLiteral("p%1").arg(s), QStringLiteral("c1"), s));
    }
    seed(messages);
    std::vector<qsizetype> sizes;
    Subscription watch = store->watchConversationMessageList(QStringLiteral("c1"))
                             .listen([&](const Result<QList<MessageListEntry>>& list) {
                                 if (list) {
                                     sizes.push_back(list->size());
                                 }
                             });
    ASSERT_TRUE(testkit::waitUntil([&] { return !sizes.empty(); }));

    // The stand-in's times are real; the first run back-fills from an hour past now.
    clock.setNow(
        std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()));
    NetworkOutcome outcome = testkit::runTask(repository->refreshRecentMessages(CallContext{}));
    EXPECT_TRUE(outcome.isSuccess()) << outcome.toString().toStdString();
    ASSERT_TRUE(testkit::waitUntil([&] { return sizes.back() == 5; }));
    settle();
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), 5), 1) << "one write, one change";
    EXPECT_EQ(*run(store->length()), 5);
    const auto position = run(cursorStore->getRequestTimeInfo(QStringLiteral("all-messages"),
                                                              RequestTimeInfoType::recentMessages));
    ASSERT_TRUE(position.has_value() && position->has_value());
    EXPECT_GE((*position)->lastRequestTime.value_or(0), 1);
}

TEST_F(MessageRepositoryOnTheStandIn, OfflineReadsComeFromTheStoreAndNothingWaits)
{
    write({message(QStringLiteral("kept"), now())});
    HttpClient offlineClient{HttpClientOptions{.baseUrl = QStringLiteral("http://127.0.0.1:9")},
                             clock};
    ondrel::testing::FacadeOverClient offlineFacade{offlineClient,
                                                    QStringLiteral("http://127.0.0.1:9")};
    auto offline =
        makeRepository(std::make_shared<SwaggerRemoteMessageDataSource>(offlineFacade.api));

    auto kept = testkit::runTask(offline->getOrLoadMessage(QStringLiteral("kept")));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->messageId, QStringLiteral("kept"));
    EXPECT_TRUE(testkit::runTask(offline->isMessageStored(QStringLiteral("kept"))));

    EXPECT_FALSE(settled(offline->getOrLoadMessage(QStringLiteral("gone"))).has_value());
    auto failed = testkit::runTask(offline->refreshMessage(QStringLiteral("gone")));
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error().code, 0);
}

TEST_F(MessageRepositoryOnTheStandIn,
       PendingCopiesNeedAProfileAndClearEmptiesEvenWhenAPositionFails)
{
    PendingMessage row{.workspaceGuid = QStringLiteral("w-1"),
                       .channelGuid = QStringLiteral("c1"),
                       .uniqueMessageId = QStringLiteral("client-1")};
    EXPECT_FALSE(run(repository->createPendingMessage(row)).has_value());
    ASSERT_EQ(logs.containing(QStringLiteral("createPendingMessage without a profile")).size(), 1u);
    EXPECT_FALSE(run(store->read(QStringLiteral("client-1")))->has_value());

    preferences.signIn(QStringLiteral("me"));
    ASSERT_TRUE(
        testkit::waitUntil([&] { return run(repository->createPendingMessage(row)).has_value(); }));
    const Message pending = storedOrEmpty(QStringLiteral("client-1"));
    EXPECT_EQ(pending.status, MessageStatus::queued);
    EXPECT_EQ(pending.creatorId, QStringLiteral("me"));
    EXPECT_EQ(pending.clientId, QStringLiteral("client-1"));

    cursorStore->failWrites = true;
    VoidResult cleared = run(repository->clearAll());
    ASSERT_TRUE(cleared.has_value()) << "the position's failure is passed on";
    EXPECT_EQ(*run(store->length()), 0) << "the store is emptied all the same";
}

TEST_F(MessageRepositoryOnTheStandIn, TheUpdatesSyncRemovesTheMessagesOfADeletedConversation)
{
    preferences.signIn(QStringLiteral("me"));
    write(
        {message(QStringLiteral("gone-1"), now(), 1), message(QStringLiteral("gone-2"), now(), 2)});
    Message other = message(QStringLiteral("stays"), now(), 1);
    other.conversationId = QStringLiteral("c2");
    write({other});

    const DateTime start = *DateTime::tryParse(QStringLiteral("2024-03-01T00:00:00Z"));
    sync_testing::CursorStore syncCursors(folder.path() + QStringLiteral("/sync"));
    syncCursors.write({.id = QStringLiteral("me"),
                       .type = RequestTimeInfoType::appUpdates,
                       .lastRequestTime = start.millisecondsSinceEpoch(),
                       .cursor = std::nullopt});
    script("GET", "/v4/updates",
           {{"status", 200},
            {"body",
             {{"updates",
               {{{"id", "u1"},
                 {"date", "2024-03-01T00:00:01.000Z"},
                 {"resource", "channel"},
                 {"action", "deleted"},
                 {"object_id", "c1"},
                 {"channel_id", "c1"}}}},
              {"number_of_updates", 1},
              {"has_more", false}}}});
    script("GET", "/v4/channel-updates",
           {{"status", 200},
            {"body",
             {{"channel_updates", Json::array()},
              {"number_of_channel_updates", 0},
              {"has_more", false}}}});

    InstrumentedMessageRepository messages(repository, registry);
    auto sharedMessages = std::shared_ptr<MessageRepository>(std::shared_ptr<void>(), &messages);
    UpdatesSyncManager manager(UpdatesSyncManager::Dependencies{
        .updates = std::make_shared<UpdatesRepositoryImpl>(
            std::make_shared<ApiUpdatesRemoteSource>(facade.api)),
        .cursors = syncCursors.repository,
        .localRepository = preferences.repository,
        .conversations = std::make_shared<sync_testing::RecordingConversations>(),
        .workspaces = std::make_shared<sync_testing::RecordingWorkspaces>(),
        .messages = sharedMessages,
        .labels = std::make_shared<sync_testing::RecordingLabels>(),
        .ai = std::make_shared<sync_testing::RecordingAi>(),
        .live = std::make_shared<sync_testing::RecordingLive>(),
        .clock = &clock});
    NetworkOutcome outcome = testkit::runTask(manager.processUpdates());
    EXPECT_TRUE(outcome.isSuccess()) << outcome.toString().toStdString();

    EXPECT_FALSE(run(store->read(QStringLiteral("gone-1")))->has_value());
    EXPECT_FALSE(run(store->read(QStringLiteral("gone-2")))->has_value());
    EXPECT_TRUE(run(store->read(QStringLiteral("stays")))->has_value());
}

} // namespace

namespace {

template <class T> std::shared_ptr<T> unowned(T& value)
{
    return std::shared_ptr<T>(std::shared_ptr<void>(), &value);
}

TEST_F(MessageRepositoryOnTheStandIn, TheLocatorHandsOutTheWrapperAroundTheOneImplementation)
{
    Locator locator;
    locator.registerSingleton<OndrelApi>(unowned(facade.api));
    locator.registerSingleton<InstrumentationRegistry>(unowned(registry));
    locator.registerSingleton<LocalMessageDataSourceImpl>(store);
    locator.registerSingleton<docstore::DocumentDatabase>(unowned(document));
    locator.registerSingleton<LocalRepository>(preferences.repository);
    locator.registerSingleton<RequestTimeInfoRepository>(cursorStore);
    registerMessageRepository(locator, clock);

    auto impl = locator.get<MessageRepositoryImpl>(QString::fromLatin1(kMessageRepositoryImplName));
    auto wrapper =
        std::dynamic_pointer_cast<InstrumentedMessageRepository>(locator.get<MessageRepository>());
    ASSERT_TRUE(wrapper);
    EXPECT_TRUE(std::dynamic_pointer_cast<InstrumentedLocalMessageDataSource>(
        locator.get<LocalMessageDataSource>()));
    EXPECT_EQ(std::dynamic_pointer_cast<InstrumentedMessageRepository>(
                  locator.get<OndrelRepository>(QStringLiteral("MessageRepository"))),
              wrapper);
    EXPECT_TRUE(std::dynamic_pointer_cast<InstrumentedRemoteMessageDataSource>(
        locator.get<RemoteMessageDataSource>()));

    // The wrapper runs the call unchanged and records nothing.
    write({message(QStringLiteral("w1"), now())});
    auto read = run(wrapper->getOrLoadMessage(QStringLiteral("w1")));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->messageId, QStringLiteral("w1"));
    // The wrapper's repository is the registered one: its peek cache holds what the wrapper read.
    EXPECT_TRUE(impl->peekMessage(QStringLiteral("w1")).has_value());
    EXPECT_TRUE(registry.allStats().isEmpty());
    locator.reset();
}

} // namespace
