// The store's queue, memory, reads, watches and priming, on a real file, with a second
// connection standing in for another process.
#include "data/messages/store/local_message_store_fixture.h"

using namespace ondrel;
using namespace ondrel::message_store_testing;

namespace {

using namespace std::chrono_literals;

class LocalMessageReadsTest : public LocalMessageStoreTest
{
protected:
    // Writes the message's row and labels through another connection.
    void writeFromOutside(const Message& message)
    {
        settle();
        sqlite::testing::RawConnection raw(driftStorePath(folder.path(), DriftStore::messages));
        const MessageRow row = *MessageRowMapper::toDataRow(message);
        auto statement = sqlite::insertStatement(messages_db::messages(), row.toCompanion(),
                                                 sqlite::InsertMode::Upsert);
        ASSERT_TRUE(statement.has_value());
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(raw.handle(), statement->sql.toUtf8().constData(), -1, &stmt,
                                     nullptr),
                  SQLITE_OK);
        for (int i = 0; i < int(statement->values.size()); ++i) {
            const sqlite::SqlValue& value = statement->values[std::size_t(i)];
            if (auto text = value.toText()) {
                const QByteArray bytes = text->toUtf8();
                sqlite3_bind_text(stmt, i + 1, bytes.constData(), int(bytes.size()),
                                  SQLITE_TRANSIENT);
            } else if (auto number = value.toInteger()) {
                sqlite3_bind_int64(stmt, i + 1, *number);
            } else {
                sqlite3_bind_null(stmt, i + 1);
            }
        }
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
        sqlite3_finalize(stmt);
    }
};

TEST_F(LocalMessageReadsTest, TheQueueGoesOnAfterAFailedWrite)
{
    Message unstorable = messageOf(QStringLiteral("bad"));
    unstorable.lastUpdatedAt.reset(); // the stored document cannot be made
    auto first = store->bulkUpsert({unstorable});
    auto second = store->bulkUpsert({messageOf(QStringLiteral("good"))});
    EXPECT_TRUE(run(std::move(first)).has_value());
    EXPECT_FALSE(run(std::move(second)).has_value());
    EXPECT_EQ(stored(QStringLiteral("good")).messageId, QStringLiteral("good"));
    EXPECT_EQ(*run(store->length()), 1);
}

TEST_F(LocalMessageReadsTest, TheRecordCacheKeepsTheNewest600)
{
    QList<Message> messages;
    for (int i = 0; i < 601; ++i) {
        messages.append(messageOf(QStringLiteral("m%1").arg(i, 4, 10, QLatin1Char('0'))));
    }
    int indexEvents = 0;
    auto index = store->indexChanges().listen([&](const auto&) { ++indexEvents; });
    write(messages);
    settle();
    EXPECT_EQ(indexEvents, 1);                                      // one write-through, one event
    EXPECT_FALSE(store->peek(QStringLiteral("m0000")).has_value()); // the oldest went
    EXPECT_TRUE(store->peek(QStringLiteral("m0001")).has_value());
    EXPECT_EQ(store->getPeekCacheSize(), 600 + 601);

    // A held message is not replaced by a read, only by a write.
    auto held = store->peek(QStringLiteral("m0002"));
    writeFromOutside(messageOf(QStringLiteral("m0002")).copyWith({.notes = QStringLiteral("x")}));
    auto read = run(store->readByIds({QStringLiteral("m0002")}));
    ASSERT_TRUE(read && read->size() == 1);
    EXPECT_EQ(read->front().notes, QStringLiteral("x"));
    EXPECT_EQ(store->peek(QStringLiteral("m0002"))->notes, std::nullopt);
}

TEST_F(LocalMessageReadsTest, ReadsByIdKeepTheOrderSkipMissingAndRepeat)
{
    QList<Message> messages;
    QStringList ids;
    for (int i = 0; i < 1200; ++i) {
        messages.append(messageOf(QStringLiteral("i%1").arg(i)));
        ids.append(QStringLiteral("i%1").arg(i));
    }
    write(messages);
    store->clearPeekCache();
    ids.prepend(QStringLiteral("missing"));
    ids.append(QStringLiteral("i5"));
    BoundValueProbe probe(db);
    auto read = run(store->readByIds(ids));
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 1201);
    EXPECT_EQ(read->front().messageId, QStringLiteral("i0"));
    EXPECT_EQ(read->back().messageId, QStringLiteral("i5"));
    EXPECT_EQ(probe.most(), 500);
    EXPECT_EQ(run(store->readByIds({}))->size(), 0);
    auto all = run(store->readAll(std::nullopt));
    ASSERT_TRUE(all && all->size() == 1200);
    EXPECT_EQ(all->front().messageId, QStringLiteral("i0"));
    EXPECT_EQ(all->at(1).messageId, QStringLiteral("i1")); // by id: "i1" < "i10"
}

TEST_F(LocalMessageReadsTest, AConversationReadsInTheFilesOrderOfIds)
{
    // SQLite orders texts by code point: U+FF21 before U+1F600, whose UTF-16 form (a surrogate
    // pair) sorts first by code unit.
    const QStringList ids{QStringLiteral("m-\U0001F600"), QStringLiteral("m-\uFF21"),
                          QStringLiteral("m-b"), QStringLiteral("m-a")};
    QList<Message> messages;
    for (const QString& id : ids) {
        messages.append(messageOf(id, QStringLiteral("c-order")));
    }
    write(messages);
    auto read = run(store->readAll(QStringLiteral("c-order")));
    ASSERT_TRUE(read.has_value());
    QStringList order;
    for (const Message& message : *read) {
        order.append(message.messageId);
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("m-a"), QStringLiteral("m-b"),
                                  QStringLiteral("m-\uFF21"), QStringLiteral("m-\U0001F600")}));
}

TEST_F(LocalMessageReadsTest, AReadStartedBeforeAWriteNeverLeavesTheOlderCopyInMemory)
{
    write({messageOf(QStringLiteral("w1"))});
    store->clearPeekCache();
    // Hold the worker so the read queues behind it, then write while the read is in flight.
    std::binary_semaphore gate(0);
    auto holding = db->run<int>([&gate](sqlite::Connection&) -> sqlite::SqlResult<int> {
        gate.acquire();
        return 0;
    });
    auto reading = store->readByIds({QStringLiteral("w1")});
    auto writing = store->bulkUpsert(
        {messageOf(QStringLiteral("w1"), QStringLiteral("c1"), 1, 1'700'000'000'500)
             .copyWith({.notes = QStringLiteral("newer")})});
    testkit::drainEvents();
    gate.release();
    run(std::move(holding));
    auto read = run(std::move(reading));
    ASSERT_FALSE(run(std::move(writing)).has_value());
    ASSERT_TRUE(read.has_value());
    // Whatever the read saw, memory holds the written copy.
    EXPECT_EQ(store->peek(QStringLiteral("w1"))->notes, QStringLiteral("newer"));
}

TEST_F(LocalMessageReadsTest, AConversationWatchReusesUnchangedRowsAndHearsOtherConnections)
{
    QList<Message> messages;
    for (int i = 0; i < 5000; ++i) {
        messages.append(messageOf(QStringLiteral("m%1").arg(i), QStringLiteral("big"), i + 1));
    }
    write(messages);
    std::vector<QList<MessagePtr>> seen;
    auto watching = store->watchMessages(MessageFilter::inConversation(QStringLiteral("big")))
                        .listen([&](const Result<QList<MessagePtr>>& r) {
                            ASSERT_TRUE(r.has_value());
                            seen.push_back(*r);
                        });
    settle();
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(seen[0].size(), 5000);

    write({messageOf(QStringLiteral("m7"), QStringLiteral("big"), 8, 1'700'000'000'001)
               .copyWith({.notes = QStringLiteral("changed")})});
    settle();
    ASSERT_EQ(seen.size(), 2u);
    int same = 0;
    for (int i = 0; i < 5000; ++i) {
        same += seen[1][i] == seen[0][i] ? 1 : 0;
    }
    EXPECT_EQ(same, 4999);
    EXPECT_EQ(seen[1][7]->notes, QStringLiteral("changed"));

    // An equal reload (a write elsewhere) passes nothing on.
    write({messageOf(QStringLiteral("elsewhere"), QStringLiteral("other"))});
    settle();
    EXPECT_EQ(seen.size(), 2u);

    // Another connection adds a row; offering the same content writes nothing here, yet the
    // watch re-runs and shows it.
    const Message outside = messageOf(QStringLiteral("outside"), QStringLiteral("big"), 6000);
    writeFromOutside(outside);
    int tableWrites = 0;
    auto writes = db->tableUpdates({}, false).listen(
        [&](const sqlite::TableUpdates& u) { tableWrites += u.front().isAnyTable() ? 0 : 1; });
    write({outside});
    settle();
    EXPECT_EQ(tableWrites, 0);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].size(), 5001);
    // Once caught up, the next unchanged write signals nothing more.
    write({outside});
    settle();
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(LocalMessageReadsTest, ARepairedIndexAfterAnotherConnectionWrote)
{
    write({messageOf(QStringLiteral("p1"), QStringLiteral("c9"), 3)});
    ASSERT_FALSE(run(store->primeConversationIndex(QStringLiteral("c9"))).has_value());
    // Another connection moves the message to sequence 4 and adds one the index has never seen.
    Message moved = messageOf(QStringLiteral("p1"), QStringLiteral("c9"), 4);
    Message added = messageOf(QStringLiteral("p2"), QStringLiteral("c9"), 5);
    writeFromOutside(moved);
    writeFromOutside(added);
    int indexEvents = 0;
    auto index = store->indexChanges().listen([&](const auto&) { ++indexEvents; });
    write({moved, added}); // not newer: nothing written, the index is repaired
    settle();
    EXPECT_EQ(indexEvents, 1);
    EXPECT_EQ(store->index().resolveSlotId(QStringLiteral("c9"), 4), QStringLiteral("p1"));
    EXPECT_EQ(store->index().resolveSlotId(QStringLiteral("c9"), 5), QStringLiteral("p2"));
    EXPECT_EQ(store->index().resolveSlotId(QStringLiteral("c9"), 3), std::nullopt);
}

TEST_F(LocalMessageReadsTest, AConversationsWatchSpreadsItsIdsAndKeepsTheNewestAcrossChunks)
{
    QList<Message> messages;
    QStringList conversations;
    for (int i = 0; i < 1200; ++i) {
        conversations.append(QStringLiteral("conv-%1").arg(i));
        messages.append(messageOf(QStringLiteral("m%1").arg(i), conversations.back(), i + 1));
    }
    write(messages);
    // Four values of its own and a limit: at most 495 conversation ids per statement.
    const MessageFilter filter{.where = QStringLiteral("status NOT IN (?, ?, ?, ?)"),
                               .values = {QStringLiteral("deleted"), QStringLiteral("canceled"),
                                          QStringLiteral("failed"), QStringLiteral("offline")},
                               .orderBy = QStringLiteral("message_ts DESC"),
                               .limit = 10};
    const auto newestFirst = [](const MessageRow& a, const MessageRow& b) {
        return a.messageTs > b.messageTs;
    };
    BoundValueProbe probe(db);
    std::vector<MessageBundle> seen;
    auto watching = store->watchInConversations(conversations, filter, newestFirst)
                        .listen([&](const Result<MessageBundle>& r) {
                            ASSERT_TRUE(r.has_value());
                            seen.push_back(*r);
                        });
    settle();
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(seen[0].rows.size(), 10u);
    EXPECT_EQ(seen[0].rows.front().id, QStringLiteral("m1199"));
    EXPECT_EQ(seen[0].rows.back().id, QStringLiteral("m1190"));
    EXPECT_EQ(probe.most(), 500);
}

TEST_F(LocalMessageReadsTest, WatchByIdAnswersNoneThenTheMessageThenItsLabels)
{
    std::vector<std::optional<Message>> seen;
    auto watching =
        store->watchById(QStringLiteral("x1")).listen([&](const Result<std::optional<Message>>& r) {
            ASSERT_TRUE(r.has_value());
            seen.push_back(*r);
        });
    settle();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].has_value());
    write({messageOf(QStringLiteral("x1"))});
    settle();
    ASSERT_EQ(seen.size(), 2u);
    ASSERT_TRUE(seen[1].has_value());
    EXPECT_EQ(store->peek(QStringLiteral("x1"))->messageId, QStringLiteral("x1"));
    ASSERT_TRUE(
        run(store->update(QStringLiteral("x1"), {.labelIds = QStringList{QStringLiteral("l")}})));
    settle();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2]->labelIds, QStringList{QStringLiteral("l")});
    write({messageOf(QStringLiteral("unrelated"))});
    settle();
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(LocalMessageReadsTest, PrimingIsSharedAndRestartsAfterAClear)
{
    write({messageOf(QStringLiteral("a"), QStringLiteral("c1"), 1),
           messageOf(QStringLiteral("b"), QStringLiteral("c1"), 2)});
    store->clearPeekCache();
    std::vector<qint64> first;
    std::vector<qint64> second;
    const auto slots_ = [](const MessageProjectionIndex& index) {
        return index.slotCount(QStringLiteral("c1"));
    };
    auto one = store->watchPrimedIndex<qint64>(QStringLiteral("c1"), slots_).listen([&](qint64 n) {
        first.push_back(n);
    });
    auto two = store->watchPrimedIndex<qint64>(QStringLiteral("c1"), slots_).listen([&](qint64 n) {
        second.push_back(n);
    });
    settle();
    EXPECT_EQ(first.back(), 2);
    EXPECT_EQ(second.back(), 2);
    EXPECT_TRUE(store->index().isPrimed(QStringLiteral("c1")));

    // Cleared while a load is under way: its result is dropped and a new load primes again.
    store->clearPeekCache();
    auto priming = store->primeConversationIndex(QStringLiteral("c1"));
    store->clearPeekCache();
    EXPECT_EQ(store->getPeekCacheSize(), 0);
    EXPECT_FALSE(run(std::move(priming)).has_value());
    EXPECT_TRUE(store->index().isPrimed(QStringLiteral("c1")));
    EXPECT_EQ(store->index().slotCount(QStringLiteral("c1")), 2);
}

TEST_F(LocalMessageReadsTest, ADeleteThatEmptiesTheTableEmptiesMemory)
{
    write({messageOf(QStringLiteral("a")), messageOf(QStringLiteral("b"))});
    ASSERT_FALSE(run(store->bulkRemove({QStringLiteral("a")})).has_value());
    settle();
    EXPECT_TRUE(store->peek(QStringLiteral("b")).has_value());
    // Another path deletes the last row through this connection: memory follows.
    int indexEvents = 0;
    auto index = store->indexChanges().listen([&](const auto&) { ++indexEvents; });
    ASSERT_TRUE(run(
        db->execute(QStringLiteral("DELETE FROM messages"), {},
                    sqlite::writesTo(messages_db::messagesTable(), sqlite::UpdateKind::Delete))));
    settle();
    EXPECT_EQ(store->getPeekCacheSize(), 0);
    EXPECT_EQ(indexEvents, 1);
}

TEST_F(LocalMessageReadsTest, DisposeWaitsForQueuedWrites)
{
    QList<Message> messages;
    for (int i = 0; i < 300; ++i) {
        messages.append(messageOf(QStringLiteral("q%1").arg(i)));
    }
    auto first = store->bulkUpsert(messages.mid(0, 150));
    auto second = store->bulkUpsert(messages.mid(150));
    // Exit: the store is disposed, then the database closed; nothing queued is lost.
    run(store->dispose());
    run(db->close());
    EXPECT_FALSE(run(std::move(first)).has_value());
    EXPECT_FALSE(run(std::move(second)).has_value());
    db.reset();
    store.reset();
    sqlite::testing::RawConnection raw(driftStorePath(folder.path(), DriftStore::messages));
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM messages"), 300);
}

} // namespace
