// The store's writes: what an upsert keeps of the stored row, field updates, heard records,
// removal and the wipe, on a real file.
#include "data/messages/store/local_message_store_fixture.h"

using namespace ondrel;
using namespace ondrel::message_store_testing;

namespace {

using namespace std::chrono_literals;

class LocalMessageWritesTest : public LocalMessageStoreTest
{
};

TEST_F(LocalMessageWritesTest, FiveThousandNewMessagesThenTheSameAgainWritesAndEmitsNothing)
{
    QList<Message> messages;
    for (int i = 0; i < 5000; ++i) {
        Message m = messageOf(QStringLiteral("m%1").arg(i), QStringLiteral("c1"), i + 1);
        m.labelIds = {QStringLiteral("l%1").arg(i % 3)};
        messages.append(m);
    }
    BoundValueProbe probe(db);
    write(messages);
    EXPECT_EQ(scalar("SELECT count(*) FROM messages"), 5000);
    EXPECT_EQ(scalar("SELECT count(*) FROM message_labels"), 5000);

    int tableEvents = 0;
    int indexEvents = 0;
    auto tables = db->tableUpdates({}, false).listen([&](const auto&) { ++tableEvents; });
    auto index = store->indexChanges().listen([&](const auto&) { ++indexEvents; });
    const quint64 before = db->statementCount();
    const qint64 changesBefore = scalar("SELECT total_changes()");
    write(messages);
    settle();
    EXPECT_EQ(tableEvents, 0);
    EXPECT_EQ(indexEvents, 0);
    EXPECT_EQ(scalar("SELECT total_changes()"), changesBefore);
    // Ten reads of the fourteen stored facts (500 ids each) in one read transaction, and the
    // data-version look.
    EXPECT_LE(db->statementCount() - before, 13u);
    EXPECT_LE(probe.most(), 500);
    EXPECT_GE(probe.most(), 500);
}

TEST_F(LocalMessageWritesTest, FreshnessTombstonesHeardPositionsAndSequences)
{
    struct Case
    {
        const char* name;
        std::function<void(Message&)> storedIs;
        std::function<void(Message&)> incomingIs;
        bool force;
        std::function<void(const Message&)> check;
    };
    const qint64 t = 1'700'000'000'000;
    const Case cases[] = {
        {"later copy is written",
         {},
         [&](Message& m) {
             m.lastUpdatedAt = utcMs(t + 1);
             m.notes = QStringLiteral("new");
         },
         false,
         [](const Message& m) { EXPECT_EQ(m.notes, QStringLiteral("new")); }},
        {"earlier copy is not",
         {},
         [&](Message& m) {
             m.lastUpdatedAt = utcMs(t - 1);
             m.notes = QStringLiteral("old");
         },
         false,
         [](const Message& m) { EXPECT_EQ(m.notes, std::nullopt); }},
        {"equal time is not",
         {},
         [](Message& m) { m.notes = QStringLiteral("same"); },
         false,
         [](const Message& m) { EXPECT_EQ(m.notes, std::nullopt); }},
        {"equal time forced is",
         {},
         [](Message& m) { m.notes = QStringLiteral("forced"); },
         true,
         [](const Message& m) { EXPECT_EQ(m.notes, QStringLiteral("forced")); }},
        {"equal time filling a missing type is",
         {},
         [](Message& m) { m.type = MessageType::voicememo; },
         false,
         [](const Message& m) { EXPECT_EQ(m.type, MessageType::voicememo); }},
        {"deleted stays deleted", [](Message& m) { m.status = MessageStatus::deleted; },
         [&](Message& m) {
             m.lastUpdatedAt = utcMs(t + 5);
             m.status = MessageStatus::active;
         },
         false, [](const Message& m) { EXPECT_EQ(m.status, MessageStatus::deleted); }},
        {"canceled stays canceled", [](Message& m) { m.status = MessageStatus::canceled; },
         [&](Message& m) {
             m.lastUpdatedAt = utcMs(t + 5);
             m.status = MessageStatus::deleted;
         },
         false, [](const Message& m) { EXPECT_EQ(m.status, MessageStatus::canceled); }},
        {"heard positions never move back",
         [](Message& m) {
             m.clientHeardMs = 4000;
             m.serverHeardMs = 9000;
         },
         [&](Message& m) {
             m.lastUpdatedAt = utcMs(t + 5);
             m.clientHeardMs = 6000;
             m.serverHeardMs = 5000;
         },
         false,
         [](const Message& m) {
             EXPECT_EQ(m.clientHeardMs, 6000);
             EXPECT_EQ(m.serverHeardMs, 9000);
         }},
        {"a missing sequence keeps the stored one", [](Message& m) { m.channelSequence = 57; },
         [&](Message& m) {
             m.lastUpdatedAt = utcMs(t + 5);
             m.channelSequence = 0;
         },
         false, [](const Message& m) { EXPECT_EQ(m.channelSequence, 57); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QStringLiteral("f%1").arg(n++);
        Message first = messageOf(id, QStringLiteral("c1"), 1, t);
        if (c.storedIs) {
            c.storedIs(first);
        }
        write({first});
        Message next = messageOf(id, QStringLiteral("c1"), 1, t);
        c.incomingIs(next);
        auto failed = run(c.force ? store->forceUpsert({next}) : store->bulkUpsert({next}));
        ASSERT_FALSE(failed.has_value());
        c.check(stored(id));
    }
}

TEST_F(LocalMessageWritesTest, AnEqualCopyWithOtherHeardDataGoesToTheHeardPath)
{
    const qint64 t = 1'700'000'000'000;
    write({messageOf(QStringLiteral("h1"), QStringLiteral("c1"), 3, t)});
    Message heard = messageOf(QStringLiteral("h1"), QStringLiteral("c1"), 3, t);
    heard.lastHeardAt = utcMs(t + 500);
    heard.clientHeardMs = 700;
    heard.notify = true;
    write({heard});
    const Message after = stored(QStringLiteral("h1"));
    EXPECT_EQ(after.lastHeardAt, utcMs(t + 500));
    EXPECT_EQ(after.serverHeardMs, 700);
    EXPECT_EQ(after.notify, true);
    EXPECT_EQ(after.lastUpdatedAt, utcMs(t)); // the message itself was not rewritten

    // Forced with the same time: written, the device clock moves, the stored notify flag stays
    // when the stored heard time is not older.
    clock.advance(10s);
    Message forced = messageOf(QStringLiteral("h1"), QStringLiteral("c1"), 3, t);
    forced.notes = QStringLiteral("refreshed");
    forced.notify = false;
    ASSERT_FALSE(run(store->forceUpsert({forced})).has_value());
    const Message refreshed = stored(QStringLiteral("h1"));
    EXPECT_EQ(refreshed.notes, QStringLiteral("refreshed"));
    EXPECT_EQ(refreshed.notify, true);
    EXPECT_EQ(refreshed.clientUpdatedAt, DateTime::now(clock).toUtc());
}

TEST_F(LocalMessageWritesTest, OptimisticRowsBecomeTombstonesWhenTheServiceCopyArrives)
{
    Message optimistic = messageOf(QStringLiteral("client-1"), QStringLiteral("c1"), 0);
    optimistic.status = MessageStatus::queued;
    Message alreadyGone = messageOf(QStringLiteral("client-2"), QStringLiteral("c1"), 0);
    alreadyGone.status = MessageStatus::deleted;
    write({optimistic, alreadyGone});
    logs.clear();

    Message server1 = messageOf(QStringLiteral("s-1"), QStringLiteral("c1"), 10);
    server1.clientId = QStringLiteral("client-1");
    Message server2 = messageOf(QStringLiteral("s-2"), QStringLiteral("c1"), 11);
    server2.clientId = QStringLiteral("client-2");
    Message self = messageOf(QStringLiteral("s-3"), QStringLiteral("c1"), 12);
    self.clientId = QStringLiteral("s-3"); // its own id: tombstones nothing
    write({server1, server2, self});

    const Message tombstone = stored(QStringLiteral("client-1"));
    EXPECT_EQ(tombstone.status, MessageStatus::deleted);
    EXPECT_EQ(tombstone.notify, false);
    EXPECT_EQ(stored(QStringLiteral("s-1")).clientId, QStringLiteral("client-1"));
    EXPECT_EQ(logs.containing(QStringLiteral("Reconciling optimistic message")).size(), 1u);
}

TEST_F(LocalMessageWritesTest, LabelsAloneDuplicatesAndTheDeviceClockAlone)
{
    Message m = messageOf(QStringLiteral("l1"));
    m.labelIds = {QStringLiteral("a"), QStringLiteral("b")};
    write({m});
    // Another label order: the label rows change, the message row does not.
    std::vector<sqlite::TableUpdates> announced;
    auto listening = db->tableUpdates({}, false).listen(
        [&](const sqlite::TableUpdates& u) { announced.push_back(u); });
    auto reordered = run(store->update(
        QStringLiteral("l1"),
        {.labelIds = QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b")}}));
    ASSERT_TRUE(reordered && *reordered);
    settle();
    ASSERT_EQ(announced.size(), 1u);
    for (const sqlite::TableUpdate& update : announced.front()) {
        EXPECT_EQ(update.table, messages_db::labelsTable());
    }
    listening.cancel();
    EXPECT_EQ(stored(QStringLiteral("l1")).labelIds,
              (QStringList{QStringLiteral("b"), QStringLiteral("a")}));

    // Two copies of one id in one call: the later one is written, once.
    Message early = messageOf(QStringLiteral("d1"));
    early.notes = QStringLiteral("first");
    Message late = early;
    late.notes = QStringLiteral("second");
    write({early, late});
    EXPECT_EQ(stored(QStringLiteral("d1")).notes, QStringLiteral("second"));

    // A copy that differs only in the device's change clock writes nothing.
    int tableEvents = 0;
    auto tables = db->tableUpdates({}, false).listen([&](const auto&) { ++tableEvents; });
    Message later = stored(QStringLiteral("d1"));
    later.clientUpdatedAt = utcMs(1'800'000'000'000);
    ASSERT_FALSE(run(store->forceUpsert({later})).has_value());
    settle();
    EXPECT_EQ(tableEvents, 0);
}

TEST_F(LocalMessageWritesTest, FieldUpdates)
{
    const qint64 t = 1'700'000'000'000;
    Message m = messageOf(QStringLiteral("u1"), QStringLiteral("c1"), 1, t);
    m.clientHeardMs = 500;
    m.durationMs = 2000;
    m.folderId = QStringLiteral("folder");
    write({m});

    // An older guard time changes nothing; the same millisecond goes on.
    auto older = run(store->update(QStringLiteral("u1"),
                                   {.lastUpdatedAt = t - 1, .notes = QStringLiteral("x")}));
    ASSERT_TRUE(older && *older);
    EXPECT_EQ((*older)->notes, std::nullopt);
    auto same = run(
        store->update(QStringLiteral("u1"), {.lastUpdatedAt = t, .notes = QStringLiteral("y")}));
    ASSERT_TRUE(same && *same);
    EXPECT_EQ(stored(QStringLiteral("u1")).notes, QStringLiteral("y"));

    // Lower heard position and duration stay as stored; an empty folder leaves the folder.
    ASSERT_TRUE(run(store->update(
        QStringLiteral("u1"), {.clientHeardMs = 100, .durationMs = 10, .folderId = QString()})));
    const Message after = stored(QStringLiteral("u1"));
    EXPECT_EQ(after.clientHeardMs, 500);
    EXPECT_EQ(after.durationMs, 2000);
    EXPECT_EQ(after.folderId, std::nullopt);

    // A deleted message does not come back to active, but may become canceled.
    ASSERT_FALSE(run(store->remove(QStringLiteral("u1"))).has_value());
    ASSERT_TRUE(run(store->update(QStringLiteral("u1"), {.status = MessageStatus::active})));
    EXPECT_EQ(stored(QStringLiteral("u1")).status, MessageStatus::deleted);
    ASSERT_TRUE(run(store->update(QStringLiteral("u1"), {.status = MessageStatus::canceled})));
    EXPECT_EQ(stored(QStringLiteral("u1")).status, MessageStatus::canceled);

    // Values equal to the stored ones: the stored message, no write, no index event.
    int indexEvents = 0;
    int tableEvents = 0;
    auto index = store->indexChanges().listen([&](const auto&) { ++indexEvents; });
    auto tables = db->tableUpdates({}, false).listen([&](const auto&) { ++tableEvents; });
    auto unchanged = run(store->update(QStringLiteral("u1"), {.notes = QStringLiteral("y")}));
    ASSERT_TRUE(unchanged && *unchanged);
    settle();
    EXPECT_EQ(indexEvents, 0);
    EXPECT_EQ(tableEvents, 0);

    auto missing = run(store->update(QStringLiteral("nope"), {.notes = QStringLiteral("z")}));
    ASSERT_TRUE(missing.has_value());
    EXPECT_FALSE(missing->has_value());
}

TEST_F(LocalMessageWritesTest, HeardRecordsAndASoftDeleteThatSurvivesLaterUpserts)
{
    const qint64 t = 1'700'000'000'000;
    write({messageOf(QStringLiteral("a"), QStringLiteral("c1"), 1, t),
           messageOf(QStringLiteral("b"), QStringLiteral("c1"), 2, t)});
    auto answer = run(store->updateHeardStatus(
        {MessageHeardStatus{.messageId = QStringLiteral("ghost"), .lastHeardAt = utcMs(t + 1)},
         MessageHeardStatus{.messageId = QStringLiteral("a"),
                            .caughtUpStatus = CaughtUpStatus::all,
                            .lastHeardAt = utcMs(t + 10),
                            .notify = true,
                            .heardMs = 800},
         // Not newer than the stored heard time: nothing changes, whatever its positions.
         MessageHeardStatus{
             .messageId = QStringLiteral("b"), .lastHeardAt = utcMs(t), .heardMs = 999}}));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, QStringList{QStringLiteral("ghost")});
    const Message a = stored(QStringLiteral("a"));
    EXPECT_EQ(a.serverHeardMs, 800);
    EXPECT_EQ(a.clientHeardMs, 800);
    EXPECT_EQ(a.caughtUpStatus, CaughtUpStatus::all);
    EXPECT_EQ(stored(QStringLiteral("b")).serverHeardMs, 0);

    ASSERT_FALSE(run(store->remove(QStringLiteral("a"))).has_value());
    const Message removed = stored(QStringLiteral("a"));
    EXPECT_EQ(removed.status, MessageStatus::deleted);
    EXPECT_EQ(removed.notify, false);
    Message serviceCopy = messageOf(QStringLiteral("a"), QStringLiteral("c1"), 1, t + 60'000);
    serviceCopy.notify = true;
    write({serviceCopy});
    EXPECT_EQ(stored(QStringLiteral("a")).status, MessageStatus::deleted);
    EXPECT_EQ(stored(QStringLiteral("a")).lastUpdatedAt, utcMs(t + 60'000));
}

TEST_F(LocalMessageWritesTest, BulkRemoveAndCleanEmptyFileAndMemory)
{
    QList<Message> messages;
    QStringList ids;
    for (int i = 0; i < 1100; ++i) {
        messages.append(messageOf(QStringLiteral("r%1").arg(i), QStringLiteral("c1"), i + 1));
        ids.append(QStringLiteral("r%1").arg(i));
    }
    messages.front().labelIds = {QStringLiteral("label")};
    write(messages);
    EXPECT_GT(store->getPeekCacheSize(), 0);
    BoundValueProbe probe(db);
    ASSERT_FALSE(run(store->bulkRemove(ids.mid(0, 1099))).has_value());
    EXPECT_EQ(probe.most(), 500);
    EXPECT_EQ(scalar("SELECT count(*) FROM messages"), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM message_labels"), 0);
    EXPECT_FALSE(store->peek(QStringLiteral("r0")).has_value());
    EXPECT_FALSE(store->index().projectionOf(QStringLiteral("r0")).has_value());
    EXPECT_TRUE(store->peek(QStringLiteral("r1099")).has_value());

    ASSERT_FALSE(run(cursors->upsert(RequestTimeInfo{.id = QStringLiteral("x"),
                                                     .type = RequestTimeInfoType::foldersUpdates,
                                                     .lastRequestTime = 5,
                                                     .cursor = {}})));
    auto chain = buildRequestTimeInfoChain(
        {.messages = db, .conversations = nullptr, .contacts = nullptr, .documentStore = cursors});
    ASSERT_FALSE(run(chain->upsert(RequestTimeInfo{.id = QStringLiteral("u"),
                                                   .type = RequestTimeInfoType::recentMessages,
                                                   .lastRequestTime = 7,
                                                   .cursor = QStringLiteral("next")})));
    ASSERT_FALSE(run(store->clean()).has_value());
    EXPECT_EQ(scalar("SELECT count(*) FROM messages"), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM message_sync_cursors"), 0);
    EXPECT_EQ(store->getPeekCacheSize(), 0);
    auto read = run(store->read(QStringLiteral("r1099")));
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->has_value());
    // Wiping the messages forgets their positions, not the document store's.
    auto position = run(chain->read(QStringLiteral("u"), RequestTimeInfoType::recentMessages));
    ASSERT_TRUE(position.has_value());
    EXPECT_FALSE(position->has_value());
    auto kept = run(chain->read(QStringLiteral("x"), RequestTimeInfoType::foldersUpdates));
    ASSERT_TRUE(kept && *kept);
    EXPECT_EQ((*kept)->lastRequestTime, 5);
}

} // namespace
