#include "platform/async/completer.h"
#include "platform/sqlite/companion.h"
#include "platform/sqlite/drift_peek_fill_guard.h"
#include "platform/sqlite/drift_watch_by_id_registry.h"
#include "platform/sqlite/sqlite_test_fixture.h"

#include <atomic>
#include <future>
#include <mutex>

using namespace ondrel;
using namespace ondrel::sqlite;
using namespace ondrel::sqlite::testing;

namespace {

using Registry = DriftWatchByIdRegistry<Row, QString>;
using Event = Registry::Event;

// What one listener has received, in order.
struct Received
{
    std::vector<Event> events;
    Subscription subscription;

    std::optional<QString> lastValue() const
    {
        return events.empty() || !events.back() ? std::nullopt : *events.back();
    }
};

// Every behaviour holds for every way of reading: a coroutine on the loop (`ReadMany`),
// statements run and compared on the worker (`RowQuery`), and the same with slices of many ids
// read by a walk along the ids (`RowQuery::range`).
enum class ReadMode { onLoop, onWorker, onWorkerByRange };

// Sizes of the slices looked up, noted on the worker or the loop.
class SliceSizes
{
public:
    void push_back(int size)
    {
        std::lock_guard lock(m_mutex);
        m_sizes.push_back(size);
    }
    std::vector<int> get() const
    {
        std::lock_guard lock(m_mutex);
        return m_sizes;
    }
    std::size_t size() const { return get().size(); }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_sizes.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<int> m_sizes;
};

class RowWatchTest : public ::testing::TestWithParam<ReadMode>
{
protected:
    void SetUp() override
    {
        DatabaseOptions options{.clock = clock};
        options.name = QStringLiteral("rows_db");
        options.path = folder.file(QStringLiteral("rows_db.sqlite"));
        options.schema.version = 1;
        options.schema.entities.push_back(
            TableDecl{QStringLiteral("rows"),
                      {{QStringLiteral("id"), QStringLiteral("TEXT NOT NULL PRIMARY KEY")},
                       {QStringLiteral("value"), QStringLiteral("TEXT")}},
                      {},
                      false});
        db = Database::create(options);
        registry = makeRegistry();
    }

    bool onWorker() const { return GetParam() != ReadMode::onLoop; }

    std::shared_ptr<Registry> makeRegistry(Registry::Options opts = {})
    {
        auto readMany = [this](QStringList ids) { return read(this, ids); };
        auto statement = [this](const QStringList& ids) {
            sliceSizes.push_back(int(ids.size()));
            const QString table =
                failReads ? QStringLiteral("missing_table") : QStringLiteral("rows");
            return BoundStatement{QStringLiteral("SELECT id, value FROM ") + table +
                                      QStringLiteral(" WHERE id IN (") +
                                      placeholderList(ids.size()) + QLatin1Char(')'),
                                  std::vector<SqlValue>(ids.begin(), ids.end())};
        };
        auto range = [this](const QString& first, const QString& last) {
            ++rangeReads;
            const QString table =
                failReads ? QStringLiteral("missing_table") : QStringLiteral("rows");
            return BoundStatement{QStringLiteral("SELECT id, value FROM ") + table +
                                      QStringLiteral(" WHERE id >= ? AND id <= ? ORDER BY id"),
                                  {first, last}};
        };
        auto mapper = [this](const Row& row) -> SqlResult<QString> {
            const QString value = row.text(u"value").value_or(QString());
            if (value == failingValue) {
                return std::unexpected(SqliteError::mapping(QStringLiteral("cannot map ") + value));
            }
            return value;
        };
        if (onWorker()) {
            Registry::RowQuery query{.statement = statement};
            if (GetParam() == ReadMode::onWorkerByRange) {
                query.range = range;
            }
            return Registry::create(db, mapper, std::move(query), {QStringLiteral("rows")},
                                    std::move(opts));
        }
        return Registry::create(db, mapper, readMany, {QStringLiteral("rows")}, std::move(opts));
    }

    // The code of a failed read: a disk error on the loop, the missing table on the worker.
    int failureCode() const { return onWorker() ? 1 : 10; }

    // Holds the reads until `releaseReads`: the loop's read awaits a gate; the worker is kept
    // busy by a job queued before the pass.
    void holdReads()
    {
        if (!onWorker()) {
            gate.emplace();
            return;
        }
        auto released = m_release.get_future().share();
        auto blocker = db->run<void>([released](Connection&) -> SqlResult<void> {
            released.wait();
            return {};
        });
        runDetached(std::move(blocker), QStringLiteral("hold the worker"));
    }
    void releaseReads()
    {
        if (!onWorker()) {
            auto held = *gate;
            gate.reset();
            held.complete();
            return;
        }
        m_release.set_value();
    }
    std::promise<void> m_release;

    static QCoro::Task<SqlResult<QHash<QString, Row>>> read(RowWatchTest* test, QStringList ids)
    {
        test->sliceSizes.push_back(int(ids.size()));
        if (test->gate) {
            auto gate = *test->gate;
            co_await gate.future();
        }
        if (test->failReads) {
            co_return std::unexpected(
                SqliteError::fromSqlite(10, QStringLiteral("disk I/O error")));
        }
        std::vector<SqlValue> params(ids.begin(), ids.end());
        auto rows =
            co_await test->db->select(QStringLiteral("SELECT id, value FROM rows WHERE id IN (") +
                                          placeholderList(ids.size()) + QLatin1Char(')'),
                                      std::move(params));
        if (!rows) {
            co_return std::unexpected(rows.error());
        }
        QHash<QString, Row> byId;
        for (auto& row : *rows) {
            byId.insert(row.text(u"id").value_or(QString()), row);
        }
        co_return byId;
    }

    void put(const QString& id, const QString& value)
    {
        auto done = run(db->execute(
            QStringLiteral(
                "INSERT INTO rows (id, value) VALUES (?, ?) ON CONFLICT(id) DO UPDATE SET "
                "value = excluded.value"),
            {id, value}, writesTo(QStringLiteral("rows"))));
        ASSERT_TRUE(done);
    }

    void listen(Received& received, const QString& id)
    {
        received.subscription = registry->watch(id).listen(
            [&received](const Event& event) { received.events.push_back(event); });
    }

    testkit::TempFolder folder;
    VirtualClock clock;
    std::shared_ptr<Database> db;
    std::shared_ptr<Registry> registry;
    SliceSizes sliceSizes;
    std::atomic<int> rangeReads = 0;
    std::optional<Completer<void>> gate;
    std::atomic<bool> failReads = false;
    QString failingValue = QStringLiteral("<unmappable>");
};

TEST_P(RowWatchTest, ListenersOfOneIdShareOneReadAndHearOnlyRealChanges)
{
    put(QStringLiteral("a"), QStringLiteral("1"));
    Received first, second;
    listen(first, QStringLiteral("a"));
    listen(second, QStringLiteral("a"));
    ASSERT_TRUE(
        testkit::waitUntil([&] { return first.events.size() == 1 && second.events.size() == 1; }));
    EXPECT_EQ(sliceSizes.get(), std::vector<int>{1});
    EXPECT_EQ(first.lastValue(), QStringLiteral("1"));

    // An upsert that leaves the row as it was: a pass runs, nobody hears of it.
    put(QStringLiteral("a"), QStringLiteral("1"));
    ASSERT_TRUE(testkit::waitUntil([&] { return sliceSizes.size() == 2; }));
    settle(db);
    EXPECT_EQ(first.events.size(), 1u);
    EXPECT_EQ(second.events.size(), 1u);

    put(QStringLiteral("a"), QStringLiteral("2"));
    ASSERT_TRUE(
        testkit::waitUntil([&] { return first.events.size() == 2 && second.events.size() == 2; }));
    EXPECT_EQ(second.lastValue(), QStringLiteral("2"));

    // A deleted row is answered with none.
    ASSERT_TRUE(
        run(db->execute(QStringLiteral("DELETE FROM rows WHERE id = ?"), {QStringLiteral("a")},
                        writesTo(QStringLiteral("rows"), UpdateKind::Delete))));
    ASSERT_TRUE(testkit::waitUntil([&] { return first.events.size() == 3; }));
    ASSERT_TRUE(first.events.back().has_value());
    EXPECT_EQ(*first.events.back(), std::nullopt);
}

TEST_P(RowWatchTest, ThousandTwoHundredWatchedIdsCostThreeQueries)
{
    ASSERT_TRUE(run(db->transaction<void>([](Connection& c) -> SqlResult<void> {
        for (int i = 0; i < 1200; ++i) {
            auto done = c.execute(QStringLiteral("INSERT INTO rows (id, value) VALUES (?, ?)"),
                                  {QStringLiteral("id%1").arg(i), QString::number(i)});
            if (!done) {
                return std::unexpected(done.error());
            }
        }
        return {};
    })));
    std::vector<Received> listeners(1200);
    for (int i = 0; i < 1200; ++i) {
        listen(listeners[std::size_t(i)], QStringLiteral("id%1").arg(i));
    }
    auto allAnswered = [&](std::size_t n) {
        return std::all_of(listeners.begin(), listeners.end(),
                           [n](const Received& r) { return r.events.size() == n; });
    };
    // Walked, the slices are read by three ranges instead.
    const bool walked = GetParam() == ReadMode::onWorkerByRange;
    const std::vector<int> lookedUp = walked ? std::vector<int>{} : std::vector<int>{500, 500, 200};
    ASSERT_TRUE(testkit::waitUntil([&] { return allAnswered(1); }));
    EXPECT_EQ(sliceSizes.get(), lookedUp);
    EXPECT_EQ(rangeReads, walked ? 3 : 0);

    // A change of one row: every watched id is read again, in three queries, and only the
    // changed row's listener hears of it.
    sliceSizes.clear();
    rangeReads = 0;
    const quint64 statementsBefore = db->statementCount();
    put(QStringLiteral("id7"), QStringLiteral("changed"));
    ASSERT_TRUE(testkit::waitUntil([&] { return listeners[7].events.size() == 2; }));
    settle(db);
    EXPECT_EQ(sliceSizes.get(), lookedUp);
    EXPECT_EQ(rangeReads, walked ? 3 : 0);
    // The upsert, the three reads, and the settling round trips (which run no statement); on
    // the worker the three reads share one read transaction (BEGIN and COMMIT).
    EXPECT_EQ(db->statementCount() - statementsBefore, onWorker() ? 6u : 4u);
    EXPECT_EQ(listeners[7].lastValue(), QStringLiteral("changed"));
    EXPECT_EQ(std::count_if(listeners.begin(), listeners.end(),
                            [](const Received& r) { return r.events.size() == 1; }),
              1199);
}

TEST_P(RowWatchTest, ListenerJoiningDuringAPassIsAnsweredByTheNextOne)
{
    put(QStringLiteral("a"), QStringLiteral("1"));
    holdReads();
    Received early, late;
    listen(early, QStringLiteral("a"));
    ASSERT_TRUE(testkit::waitUntil([&] { return registry->passCount() == 1; })); // pass 1 reads
    listen(late, QStringLiteral("a"));
    testkit::drainEvents();
    releaseReads();
    ASSERT_TRUE(testkit::waitUntil([&] { return late.events.size() == 1; }));
    settle(db);
    EXPECT_EQ(sliceSizes.size(), 2u);
    EXPECT_EQ(early.events.size(), 1u); // no duplicate for the listener that had its value
    EXPECT_EQ(late.lastValue(), QStringLiteral("1"));
}

TEST_P(RowWatchTest, LastCancelEndsTheTableSubscription)
{
    Received one;
    listen(one, QStringLiteral("a"));
    ASSERT_TRUE(testkit::waitUntil([&] { return one.events.size() == 1; }));
    EXPECT_TRUE(registry->isSubscribedToTables());
    one.subscription.cancel();
    EXPECT_FALSE(registry->isSubscribedToTables());
    EXPECT_EQ(registry->watchedIdCount(), 0);
    put(QStringLiteral("a"), QStringLiteral("1"));
    settle(db);
    EXPECT_EQ(sliceSizes.size(), 1u);
}

TEST_P(RowWatchTest, ReadAndMappingFailuresAreDeliveredAndTheWatchGoesOn)
{
    put(QStringLiteral("a"), QStringLiteral("1"));
    failReads = true;
    Received a;
    listen(a, QStringLiteral("a"));
    ASSERT_TRUE(testkit::waitUntil([&] { return a.events.size() == 1; }));
    ASSERT_FALSE(a.events[0]);
    EXPECT_EQ(a.events[0].error().primaryCode(), failureCode());

    // Still awaiting its first value: the next good pass answers it.
    failReads = false;
    put(QStringLiteral("a"), QStringLiteral("1"));
    ASSERT_TRUE(testkit::waitUntil([&] { return a.events.size() == 2; }));
    EXPECT_EQ(a.lastValue(), QStringLiteral("1"));

    // A failed table-change pass reaches a listener that had a value; the next good pass gives
    // the value again although it did not change.
    failReads = true;
    put(QStringLiteral("a"), QStringLiteral("1"));
    ASSERT_TRUE(testkit::waitUntil([&] { return a.events.size() == 3; }));
    EXPECT_FALSE(a.events[2]);
    failReads = false;
    put(QStringLiteral("a"), QStringLiteral("1"));
    ASSERT_TRUE(testkit::waitUntil([&] { return a.events.size() == 4; }));
    EXPECT_EQ(a.lastValue(), QStringLiteral("1"));

    // A row that cannot be mapped: the error goes to the listeners and to later joiners.
    put(QStringLiteral("a"), failingValue);
    ASSERT_TRUE(testkit::waitUntil([&] { return a.events.size() == 5; }));
    EXPECT_EQ(a.events[4].error().kind, SqliteError::Kind::Mapping);
    Received joiner;
    listen(joiner, QStringLiteral("a"));
    ASSERT_TRUE(testkit::waitUntil([&] { return joiner.events.size() == 1; }));
    EXPECT_EQ(joiner.events[0].error().kind, SqliteError::Kind::Mapping);
    put(QStringLiteral("a"), QStringLiteral("3"));
    ASSERT_TRUE(
        testkit::waitUntil([&] { return joiner.events.size() == 2 && a.events.size() == 6; }));
    EXPECT_EQ(joiner.lastValue(), QStringLiteral("3"));
}

TEST_P(RowWatchTest, FirstAnswersAreReportedOnceAndPassesAreBracketed)
{
    std::vector<QString> answered;
    int started = 0, finished = 0;
    Registry::Options opts;
    opts.onAnswered = [&](const QString& id, const QString& value) -> std::optional<SqliteError> {
        answered.push_back(id + QLatin1Char('=') + value);
        if (id == QStringLiteral("bad")) {
            return SqliteError::state(QStringLiteral("cache refused"));
        }
        return std::nullopt;
    };
    opts.onPassStarted = [&] { ++started; };
    opts.onPassFinished = [&] { ++finished; };
    registry = makeRegistry(opts);
    put(QStringLiteral("a"), QStringLiteral("1"));
    put(QStringLiteral("bad"), QStringLiteral("x"));
    Received a, missing, bad;
    listen(a, QStringLiteral("a"));
    listen(missing, QStringLiteral("missing"));
    listen(bad, QStringLiteral("bad"));
    ASSERT_TRUE(testkit::waitUntil([&] { return bad.events.size() == 2; }));
    put(QStringLiteral("a"), QStringLiteral("2")); // a later change is not a first answer
    ASSERT_TRUE(testkit::waitUntil([&] { return a.events.size() == 2; }));
    settle(db);
    EXPECT_EQ(answered, (std::vector<QString>{QStringLiteral("a=1"), QStringLiteral("bad=x")}));
    EXPECT_EQ(bad.events[1].error().message, QStringLiteral("cache refused"));
    EXPECT_EQ(started, 2);
    EXPECT_EQ(finished, 2);
}

// A walk keeps to the watched ids among rows nobody watches, in the order SQLite keeps the ids
// (code points: "\uFFFD" before an emoji, which UTF-16 puts first), answers none for a watched
// id without a row, and gives up for lookups where unwatched rows outnumber the watched ids.
TEST_P(RowWatchTest, WalkSkipsUnwatchedRowsAndLooksUpWhereTheyAreMany)
{
    if (GetParam() != ReadMode::onWorkerByRange) {
        GTEST_SKIP() << "walks only";
    }
    const auto insertAll = [&](const std::vector<std::pair<QString, QString>>& rows) {
        ASSERT_TRUE(run(db->transaction<void>([&rows](Connection& c) -> SqlResult<void> {
            for (const auto& [id, value] : rows) {
                auto done = c.execute(QStringLiteral("INSERT INTO rows (id, value) VALUES (?, ?)"),
                                      {id, value});
                if (!done) {
                    return std::unexpected(done.error());
                }
            }
            return {};
        })));
    };
    std::vector<QString> watched;
    std::vector<std::pair<QString, QString>> rows;
    for (int i = 0; i < 200; ++i) {
        const QString id = QStringLiteral("m%1").arg(i, 3, 10, QLatin1Char('0'));
        rows.emplace_back(id, QString::number(i));
        if (i % 2 == 0) {
            watched.push_back(id);
        }
    }
    for (const QString& id :
         {QStringLiteral("\u00e91"), QStringLiteral("\uFFFDx"), QStringLiteral("\U0001F600x")}) {
        rows.emplace_back(id, id);
        watched.push_back(id);
    }
    rows.emplace_back(QStringLiteral("\uFFFDw"), QStringLiteral("unwatched"));
    insertAll(rows);
    watched.push_back(QStringLiteral("m0505")); // no row, between rows
    std::vector<Received> listeners(watched.size());
    for (std::size_t i = 0; i < watched.size(); ++i) {
        listen(listeners[i], watched[i]);
    }
    auto answeredTimes = [&](std::size_t id, std::size_t n) {
        return listeners[id].events.size() == n;
    };
    ASSERT_TRUE(testkit::waitUntil([&] {
        return std::all_of(listeners.begin(), listeners.end(),
                           [](const Received& r) { return r.events.size() == 1; });
    }));
    EXPECT_EQ(rangeReads, 1);
    EXPECT_EQ(sliceSizes.size(), 0u);
    for (std::size_t i = 0; i < 100; ++i) {
        EXPECT_EQ(listeners[i].lastValue(), QString::number(int(i) * 2));
    }
    EXPECT_EQ(listeners[101].lastValue(), QStringLiteral("\uFFFDx"));
    EXPECT_EQ(listeners[102].lastValue(), QStringLiteral("\U0001F600x"));
    ASSERT_TRUE(listeners[103].events[0]);
    EXPECT_EQ(*listeners[103].events[0], std::nullopt);

    // Changes to an unwatched row and a watched one: only the watched one is heard of.
    put(QStringLiteral("m001"), QStringLiteral("changed"));
    put(QStringLiteral("\uFFFDx"), QStringLiteral("changed"));
    ASSERT_TRUE(testkit::waitUntil([&] { return answeredTimes(101, 2); }));
    settle(db);
    EXPECT_EQ(listeners[101].lastValue(), QStringLiteral("changed"));
    EXPECT_EQ(std::count_if(listeners.begin(), listeners.end(),
                            [](const Received& r) { return r.events.size() == 1; }),
              103);
    EXPECT_EQ(sliceSizes.size(), 0u);

    // A thousand unwatched rows after "m078": the walk gives up among them and the
    // other ids of the slice are looked up; the pass still hears the change beyond the gap.
    std::vector<std::pair<QString, QString>> gap;
    for (int i = 0; i < 1000; ++i) {
        gap.emplace_back(QStringLiteral("m078-%1").arg(i, 4, 10, QLatin1Char('0')),
                         QStringLiteral("gap"));
    }
    insertAll(gap);
    rangeReads = 0;
    put(QStringLiteral("m198"), QStringLiteral("beyond"));
    ASSERT_TRUE(testkit::waitUntil([&] { return answeredTimes(99, 2); }));
    EXPECT_EQ(listeners[99].lastValue(), QStringLiteral("beyond"));
    EXPECT_EQ(rangeReads, 1);
    EXPECT_EQ(sliceSizes.get(), std::vector<int>{63}); // the ids from "m080" on

    // The next passes look the ids up.
    put(QStringLiteral("m000"), QStringLiteral("looked up"));
    ASSERT_TRUE(testkit::waitUntil([&] { return answeredTimes(0, 2); }));
    EXPECT_EQ(rangeReads, 1);
    EXPECT_EQ(sliceSizes.get(), (std::vector<int>{63, 104}));
}

INSTANTIATE_TEST_SUITE_P(ReadModes, RowWatchTest,
                         ::testing::Values(ReadMode::onLoop, ReadMode::onWorker,
                                           ReadMode::onWorkerByRange),
                         [](const ::testing::TestParamInfo<ReadMode>& info) {
                             switch (info.param) {
                             case ReadMode::onLoop:
                                 return "OnLoop";
                             case ReadMode::onWorker:
                                 return "OnWorker";
                             case ReadMode::onWorkerByRange:
                                 break;
                             }
                             return "OnWorkerByRange";
                         });

TEST(DriftPeekFillGuardTest, MarksCountOnlyWhileReadsAreInFlight)
{
    DriftPeekFillGuard guard;
    guard.markTouched(QStringLiteral("a")); // no read in flight: no effect
    EXPECT_FALSE(guard.blocks(QStringLiteral("a")));

    EXPECT_EQ(guard.beginRead(), 0);
    EXPECT_EQ(guard.beginRead(), 1);
    guard.markTouched(QStringLiteral("a"));
    EXPECT_TRUE(guard.blocks(QStringLiteral("a")));
    EXPECT_FALSE(guard.blocks(QStringLiteral("b")));
    guard.endRead();
    EXPECT_TRUE(guard.blocks(QStringLiteral("a"))); // one read still in flight
    guard.markCleared();
    EXPECT_TRUE(guard.blocks(QStringLiteral("b")));
    guard.endRead();
    EXPECT_FALSE(guard.blocks(QStringLiteral("a")));
    EXPECT_FALSE(guard.blocks(QStringLiteral("b")));

    guard.markCleared(); // outside a read: nothing to block
    EXPECT_FALSE(guard.blocks(QStringLiteral("b")));
}

TEST(DriftPeekFillGuardTest, GuardReadEndsTheReadWhenItFinishes)
{
    DriftPeekFillGuard guard;
    Completer<int> result;
    auto read = guard.guardRead(
        [](Completer<int> r) -> QCoro::Task<int> { co_return co_await r.future(); }(result));
    EXPECT_EQ(guard.readsInFlight(), 1);
    guard.markTouched(QStringLiteral("a"));
    result.complete(5);
    EXPECT_EQ(testkit::runTask(std::move(read)), 5);
    EXPECT_EQ(guard.readsInFlight(), 0);
    EXPECT_FALSE(guard.blocks(QStringLiteral("a")));
}

} // namespace
