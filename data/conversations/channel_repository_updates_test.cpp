// The conversation repository's input from the updates sync and the seen sequence, on real stores
// against the stand-in: the feeds applied through the real updates sync, the counters and
// membership rules, an offline seen position kept across a restart, and an account switch.
#include "api/auth/auth_credential_resolver.h"
#include "data/conversations/channel_repository_fixture.h"
#include "data/sync/feed/api_updates_remote_source.h"
#include "data/sync/feed/updates_repository_impl.h"
#include "data/sync/offline/api_request_queue_impl.h"
#include "data/sync/offline/sembast_local_api_request_queue_data_source.h"
#include "data/sync/sync/updates_sync_manager.h"

using namespace ondrel;
using namespace ondrel::conversation_store_testing;
using conversation_answers_testing::channelAnswer;
using namespace std::chrono_literals;

namespace {

using Json = nlohmann::ordered_json;

std::string iso(const DateTime& time)
{
    return time.toUtc().toIso8601String().toStdString();
}

class ChannelRepositoryUpdates : public ChannelRepositoryTest
{
protected:
    std::unique_ptr<UpdatesSyncManager> sync()
    {
        return std::make_unique<UpdatesSyncManager>(UpdatesSyncManager::Dependencies{
            .updates = feed,
            .cursors = cursors,
            .localRepository = preferences.repository,
            .conversations = repository,
            .workspaces = std::make_shared<sync_testing::RecordingWorkspaces>(),
            .messages = std::make_shared<sync_testing::RecordingMessages>(),
            .labels = std::make_shared<sync_testing::RecordingLabels>(),
            .ai = std::make_shared<sync_testing::RecordingAi>(),
            .live = std::make_shared<sync_testing::RecordingLive>(),
            .clock = &clock});
    }
    void change(const QString& id, const DateTime& at, const Json& changes,
                const Json& update = nullptr)
    {
        Json body = {{"date", iso(at)}, {"changes", changes}};
        if (!update.is_null()) {
            body["update"] = update;
        }
        call(QStringLiteral("POST"), QStringLiteral("/__control/conversations/%1/change").arg(id),
             body);
    }
    // The queue of offline calls on its own file, replaying through a plain client.
    std::shared_ptr<ApiRequestQueueImpl> openQueue()
    {
        if (!plainScoped) {
            plain.addInterceptor(std::make_shared<testkit::ScopeHeader>(scope));
            plainScoped = true;
        }
        auto db = run(docstore::DocumentDatabase::open(folder.file(QStringLiteral("queue.db"))));
        EXPECT_TRUE(db.has_value());
        queueDatabase = *db;
        auto queue = std::make_shared<ApiRequestQueueImpl>(ApiRequestQueueImpl::Dependencies{
            .local = std::make_shared<SembastLocalApiRequestQueueDataSource>(queueDatabase),
            .connectivity = connectivity,
            .credentials = std::make_shared<AuthCredentialResolver>(
                std::make_shared<sync_testing::NoSession>(),
                std::make_shared<sync_testing::ServiceToken>(), clock),
            .http = &plain,
            .baseUrl = [] { return service->baseUrl().toString(); },
            .currentUserId = [] { return std::optional<QString>(QStringLiteral("me")); },
            .clock = &clock});
        return queue;
    }
    void TearDown() override
    {
        offlineQueue.reset();
        if (!queueDatabase.isNull()) {
            run(queueDatabase.close());
        }
        ChannelRepositoryTest::TearDown();
    }

    std::shared_ptr<UpdatesRepositoryImpl> feed = std::make_shared<UpdatesRepositoryImpl>(
        std::make_shared<ApiUpdatesRemoteSource>(facade.api));
    HttpClient plain{HttpClientOptions{}, clock};
    bool plainScoped = false;
    std::shared_ptr<sync_testing::FakeConnectivity> connectivity =
        std::make_shared<sync_testing::FakeConnectivity>();
    docstore::DocumentDatabase queueDatabase;
};

TEST_F(ChannelRepositoryUpdates, TheFeedsThroughTheRealSyncMoveTheListAndTheSeenLine)
{
    serve(Json::array({channelAnswer(QStringLiteral("c1")), channelAnswer(QStringLiteral("c2")),
                       channelAnswer(QStringLiteral("c3"))}));
    ASSERT_FALSE(run(repository->refreshConversations()).has_value());
    const DateTime start = *run(repository->getLastConversationRefresh());
    ASSERT_FALSE(
        run(cursors->updateRequestTimeInfo({.id = QStringLiteral("me"),
                                            .type = RequestTimeInfoType::appUpdates,
                                            .lastRequestTime = start.millisecondsSinceEpoch(),
                                            .cursor = std::nullopt})));
    auto list = collect(store->watchConversationList());
    ASSERT_TRUE(until([&] { return !list->events.empty(); }));

    // c1 renamed (a change record), c2's counters moved (the counters feed only), c3 deleted.
    change(QStringLiteral("c1"), start.add(1s),
           {{"channel_name", "Renamed"}, {"seen_seq", 3}, {"last_updated_ts", 1700000100000}},
           {{"resource", "channel"}, {"action", "updated"}});
    change(QStringLiteral("c2"), start.add(2s),
           {{"seen_seq", 7},
            {"unread_cnt", 3},
            {"max_sequence_number", 20},
            {"sort_order", "2025-01-01T00:00:00.000Z"}});
    call(QStringLiteral("DELETE"), QStringLiteral("/__control/conversations/c3"));
    call(QStringLiteral("POST"), QStringLiteral("/__control/updates"),
         {{"updates", Json::array({{{"id", "d3"},
                                    {"date", iso(start.add(3s))},
                                    {"workspace_id", "w1"},
                                    {"channel_id", "c3"},
                                    {"resource", "channel"},
                                    {"action", "deleted"},
                                    {"object_id", "c3"}}})}});
    clock.advance(1min);
    EXPECT_TRUE(run(sync()->processUpdates()).isSuccess());

    EXPECT_EQ(stored(QStringLiteral("c1"))->channelName, QStringLiteral("Renamed"));
    EXPECT_EQ(stored(QStringLiteral("c1"))->seenSeq, 3);
    const Channel c2 = *stored(QStringLiteral("c2"));
    EXPECT_EQ(c2.seenSeq, 7);
    EXPECT_EQ(c2.unreadCnt, 3);
    EXPECT_EQ(c2.maxSequenceNumber, 20);
    EXPECT_TRUE(c2.sortOrder->isAtSameMomentAs(*DateTime::utc(2025, 1, 1)));
    EXPECT_FALSE(stored(QStringLiteral("c3")).has_value());
    EXPECT_EQ(removedEvents(), (std::vector<Removal>{{QStringLiteral("c3"), false}}));
    ASSERT_TRUE(until([&] {
        const auto& last = list->events.back();
        return last && last->size() == 2 && last->at(0)->id == QStringLiteral("c2");
    })) << "the list follows: c2 sorted first, c3 gone";
}

TEST_F(ChannelRepositoryUpdates, CountersAndMembershipsFollowTheirRules)
{
    Channel one = channelOf(QStringLiteral("c1"));
    Channel two = channelOf(QStringLiteral("c2"));
    Channel three = channelOf(QStringLiteral("c3"));
    upsertAll({one, two, three});
    const DateTime sort = *DateTime::utc(2025, 2, 1);
    clock.advance(std::chrono::minutes(1));

    // The last update of a conversation wins; the line may go down, the maximum never does;
    // conversations that are not stored are ignored.
    ASSERT_FALSE(run(repository->handleChannelUpdates(
        {{.channelId = QStringLiteral("c1"),
          .seenSeq = 8,
          .channelSortOrder = sort,
          .notified = 1,
          .maxSequenceNumber = 30},
         {.channelId = QStringLiteral("c1"),
          .seenSeq = 2,
          .channelSortOrder = sort,
          .notified = 5,
          .maxSequenceNumber = 4},
         {.channelId = QStringLiteral("nowhere"), .seenSeq = 1, .channelSortOrder = sort}})));
    const Channel c1 = *stored(QStringLiteral("c1"));
    EXPECT_EQ(c1.seenSeq, 2);
    EXPECT_EQ(c1.unreadCnt, 5);
    EXPECT_EQ(c1.maxSequenceNumber, 10);
    EXPECT_FALSE(stored(QStringLiteral("nowhere")).has_value());

    // Memberships: mine inactive removes silently, mine active answers the id, active and
    // removed together remove; others are merged into the stored members.
    const auto membership = [](const char* user, const char* conversation,
                               CollaboratorStatus status,
                               CollaboratorRole role = CollaboratorRole::member) {
        return ChannelMembership{.userId = QString::fromLatin1(user),
                                 .channelId = QString::fromLatin1(conversation),
                                 .role = role,
                                 .status = status};
    };
    auto joined = run(repository->applyChannelMemberships(
        {membership("me", "c1", CollaboratorStatus::userLeft),
         membership("me", "c9", CollaboratorStatus::active),
         membership("me", "c2", CollaboratorStatus::active),
         membership("me", "c2", CollaboratorStatus::removedFromChannel),
         membership("u2", "c3", CollaboratorStatus::removedFromChannel, CollaboratorRole::admin),
         membership("u7", "c3", CollaboratorStatus::active, CollaboratorRole::guest),
         membership("u8", "c8", CollaboratorStatus::active)},
        QStringLiteral("me")));
    ASSERT_TRUE(joined.has_value());
    EXPECT_EQ(*joined, QStringList{QStringLiteral("c9")});
    EXPECT_FALSE(stored(QStringLiteral("c1")).has_value());
    EXPECT_FALSE(stored(QStringLiteral("c2")).has_value());
    EXPECT_FALSE(stored(QStringLiteral("c8")).has_value());
    const QList<Collaborator> members = stored(QStringLiteral("c3"))->collaborators;
    ASSERT_EQ(members.size(), 3);
    EXPECT_EQ(members[0].userGuid, QStringLiteral("me"));
    EXPECT_EQ(members[1].userGuid, QStringLiteral("u2"));
    EXPECT_EQ(members[1].status, CollaboratorStatus::removedFromChannel);
    EXPECT_EQ(members[1].roleCd, CollaboratorRole::admin);
    EXPECT_EQ(members[2].userGuid, QStringLiteral("u7"));
    EXPECT_EQ(members[2].roleCd, CollaboratorRole::guest);
    EXPECT_TRUE(removedEvents().empty());

    // My removal from a workspace removes its conversations; another user's does nothing.
    upsertAll({channelOf(QStringLiteral("w1a"))});
    ASSERT_FALSE(run(repository->handleUpdate({.id = QStringLiteral("x"),
                                               .workspaceId = QStringLiteral("w1"),
                                               .resource = UpdateResource::workspaceMembership,
                                               .action = UpdateAction::removed,
                                               .objectId = QStringLiteral("someone")},
                                              QStringLiteral("me"))));
    EXPECT_TRUE(stored(QStringLiteral("w1a")).has_value());
    ASSERT_FALSE(run(repository->handleUpdate({.id = QStringLiteral("y"),
                                               .workspaceId = QStringLiteral("w1"),
                                               .resource = UpdateResource::workspaceMembership,
                                               .action = UpdateAction::removed,
                                               .objectId = QStringLiteral("me")},
                                              QStringLiteral("me"))));
    EXPECT_EQ(*run(store->countAll()), 0);
}

TEST_F(ChannelRepositoryUpdates, SeenWritesRunInOrderAndAnOfflinePositionReachesTheServiceLater)
{
    serve(Json::array({channelAnswer(QStringLiteral("c1"), {{"unread_cnt", 4}})}));
    ASSERT_TRUE(run(repository->getConversation(QStringLiteral("c1"), false)).has_value());

    // Two writes: both local at once, then the service's count after each.
    ASSERT_FALSE(run(repository->updateSeenSeq(QStringLiteral("c1"), 5, false)));
    ASSERT_FALSE(run(repository->updateSeenSeq(QStringLiteral("c1"), 6, false)));
    EXPECT_EQ(stored(QStringLiteral("c1"))->seenSeq, 6);
    run(repository->seenSeqWritesSettled(QStringLiteral("c1")));
    const auto writes =
        received("/v4/channel/c1/seen-seq/5").size() + received("/v4/channel/c1/seen-seq/6").size();
    EXPECT_EQ(writes, 2u);
    EXPECT_EQ(stored(QStringLiteral("c1"))->unreadCnt, 4);
    EXPECT_EQ(served(QStringLiteral("c1")).value()["seen_seq"], 6);

    // Offline: the write fails, the position is kept and queued with the account.
    offlineQueue = openQueue();
    build();
    script("PUT", "/v4/channel/c1/seen-seq/9", {{"drop", true}, {"times", 5}});
    ASSERT_FALSE(run(repository->updateSeenSeq(QStringLiteral("c1"), 9, true)));
    run(repository->seenSeqWritesSettled(QStringLiteral("c1")));
    EXPECT_EQ(served(QStringLiteral("c1")).value()["seen_seq"], 6);
    // The service as it was, without the connection failures still scripted.
    call(QStringLiteral("POST"), QStringLiteral("/__control/reset"));
    serve(Json::array({channelAnswer(QStringLiteral("c1"), {{"seen_seq", 6}})}));

    // After a restart the queue still holds it and sends it once the connection is back.
    offlineQueue.reset();
    run(queueDatabase.close());
    queueDatabase = {};
    restart();
    EXPECT_EQ(stored(QStringLiteral("c1"))->seenSeq, 9);
    auto queue = openQueue();
    run(queue->loadQueue());
    ASSERT_EQ(queue->queuedRequests().size(), 1);
    queue->startProcessing();
    connectivity->current.add(InternetStatus::connectedEthernet);
    testkit::drainEvents();
    ASSERT_TRUE(until([&] { return queue->queuedRequests().isEmpty() && !queue->isProcessing(); }));
    const auto replayed = received("/v4/channel/c1/seen-seq/9");
    ASSERT_FALSE(replayed.empty());
    EXPECT_EQ(replayed.back().queryItemValue(QStringLiteral("force")), QStringLiteral("true"));
    EXPECT_EQ(served(QStringLiteral("c1")).value()["seen_seq"], 9);
    queue.reset();
}

TEST_F(ChannelRepositoryUpdates, AfterSignOutAndSignInAsAnotherAccountNothingOfTheFirstIsSeen)
{
    serve(Json::array(
        {channelAnswer(QStringLiteral("mine1")), channelAnswer(QStringLiteral("mine2"))}));
    ASSERT_FALSE(run(repository->refreshConversations()).has_value());
    EXPECT_TRUE(repository->peekConversation(QStringLiteral("mine1")).has_value() ||
                run(repository->readOne(QStringLiteral("mine1")))->has_value());
    auto watched = collect(repository->watchAllConversations());
    ASSERT_TRUE(
        until([&] { return !watched->events.empty() && watched->events.back()->size() == 2; }));
    // A seen write of the first account is still on its way at sign-out.
    ASSERT_FALSE(run(repository->updateSeenSeq(QStringLiteral("mine1"), 3, false)));

    run(repository->clear());
    preferences.signIn(QStringLiteral("you"));
    repository->setMyMemberId(QStringLiteral("you"));
    EXPECT_FALSE(run(repository->getLastConversationRefresh()).has_value());
    EXPECT_EQ(repository->getPeekCacheSize(), 0);
    ASSERT_TRUE(until([&] { return watched->events.back() && watched->events.back()->isEmpty(); }));

    // The second account's full refresh: its own conversations only.
    for (const char* id : {"mine1", "mine2"}) {
        call(QStringLiteral("DELETE"),
             QStringLiteral("/__control/conversations/") + QString::fromLatin1(id));
    }
    Json yours = channelAnswer(QStringLiteral("yours"));
    yours["json_collaborators"][0]["user_guid"] = "you";
    serve(Json::array({yours}));
    ASSERT_TRUE(until([&] { return !received("/v4/channel/mine1/seen-seq/3").empty(); }));
    testkit::settle(clock);
    ASSERT_FALSE(run(repository->refreshConversations()).has_value());
    const auto pages = received("/v4/channels/recent");
    EXPECT_FALSE(pages.back().hasQueryItem(QStringLiteral("date"))) << "a full refresh again";
    auto all = run(repository->readAllConversations());
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 1);
    EXPECT_EQ(all->at(0).channelGuid, QStringLiteral("yours"));
    EXPECT_FALSE(repository->peekConversation(QStringLiteral("mine1")).has_value());
}

// The change log's entries of one chunk, as the sync reads them: a conversation's rename is
// applied whatever entries of that conversation come before it, and the conversation is still
// fetched once however many of its entries the chunk holds.
TEST_F(ChannelRepositoryUpdates, ARenameIsAppliedWhateverEntriesOfItsConversationComeFirst)
{
    struct Entry
    {
        const char* resource;
        const char* action;
    };
    struct Case
    {
        const char* name;
        std::vector<Entry> entries;
    };
    const std::vector<Case> cases = {
        {"the rename alone", {{"channel", "updated"}}},
        {"a message entry first", {{"message", "created"}, {"channel", "updated"}}},
        {"a folder entry first", {{"folder", "updated"}, {"channel", "updated"}}},
        {"an unknown entry first", {{"reaction", "added"}, {"channel", "updated"}}},
        {"a message entry after", {{"channel", "updated"}, {"message", "created"}}},
        {"several changes", {{"message", "created"}, {"user", "updated"}, {"channel", "updated"}}},
    };
    ASSERT_FALSE(run(cursors->updateRequestTimeInfo(
        {.id = QStringLiteral("me"),
         .type = RequestTimeInfoType::appUpdates,
         .lastRequestTime = DateTime::now(clock).millisecondsSinceEpoch(),
         .cursor = std::nullopt})));
    int caseNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QStringLiteral("r%1").arg(++caseNumber);
        serve(Json::array({channelAnswer(id)}));
        ASSERT_TRUE(run(repository->getConversation(id, false)).has_value());
        const std::string path = "/v2/channel/" + id.toStdString();
        const std::size_t fetchesBefore = received(path).size();

        DateTime at = DateTime::now(clock).add(1s);
        change(id, at, {{"channel_name", "Renamed"}, {"last_updated_ts", 1700000200000}});
        Json entries = Json::array();
        for (const Entry& entry : c.entries) {
            at = at.add(1s);
            entries.push_back(
                {{"id", QStringLiteral("%1-%2").arg(id).arg(entries.size()).toStdString()},
                 {"date", iso(at)},
                 {"workspace_id", "w1"},
                 {"channel_id", id.toStdString()},
                 {"resource", entry.resource},
                 {"action", entry.action},
                 {"object_id", std::string(entry.resource) == "channel" ? id.toStdString()
                                                                        : std::string("other")}});
        }
        call(QStringLiteral("POST"), QStringLiteral("/__control/updates"), {{"updates", entries}});
        clock.advance(1min);
        EXPECT_TRUE(run(sync()->processUpdates()).isSuccess());

        EXPECT_EQ(stored(id)->channelName, QStringLiteral("Renamed"));
        EXPECT_EQ(received(path).size() - fetchesBefore, 1u);
    }
}

} // namespace
