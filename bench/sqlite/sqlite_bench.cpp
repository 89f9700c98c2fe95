// Watched-query refresh cost for 5,000 rows, reported against a plain SELECT of the same rows.
// Each iteration runs the plain SELECT and the refresh one after the other, so both see the same
// machine state; the counters give the mean time of each and their ratio.
//
// - BM_WatchedQueryRefresh: a `watchDriftTables` stream reading all 5,000 rows; a table change is
//   announced and the time runs until the listener has the re-read rows.
// - BM_WatchByIdRefresh: 5,000 ids watched through `DriftWatchByIdRegistry`; a table change makes a
//   pass that reads every id again (10 queries of 500) and compares each row with the last one
//   seen; no row changed, so no listener hears anything. The time runs until the pass is over.

#include "platform/async/clock.h"
#include "platform/sqlite/database.h"
#include "platform/sqlite/drift_watch_by_id_registry.h"
#include "platform/sqlite/drift_watch_tables.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <qcoro/qcorotask.h>

namespace {

using namespace ondrel;
using namespace ondrel::sqlite;
using Clock = std::chrono::steady_clock;

constexpr int rowCount = 5000;
const QString allRows = QStringLiteral("SELECT id, value, n FROM rows ORDER BY id");

// Runs the event loop until `done` holds; worker results wake it, so nothing sleeps.
template <typename Done> void spinUntil(Done done)
{
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

template <typename T> T wait(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

struct Fixture
{
    QTemporaryDir dir;
    SystemClock clock;
    std::shared_ptr<Database> db;

    Fixture()
    {
        DatabaseOptions options{.clock = clock};
        options.name = QStringLiteral("bench");
        options.path = dir.filePath(QStringLiteral("bench.sqlite"));
        options.schema.entities.push_back(
            TableDecl{QStringLiteral("rows"),
                      {{QStringLiteral("id"), QStringLiteral("TEXT NOT NULL PRIMARY KEY")},
                       {QStringLiteral("value"), QStringLiteral("TEXT")},
                       {QStringLiteral("n"), QStringLiteral("INTEGER")}},
                      {},
                      false});
        db = Database::create(options);
        auto filled = wait(db->transaction<void>([](Connection& c) -> SqlResult<void> {
            for (int i = 0; i < rowCount; ++i) {
                auto done = c.execute(
                    QStringLiteral("INSERT INTO rows (id, value, n) VALUES (?, ?, ?)"),
                    {QStringLiteral("row-%1").arg(i, 5, 10, QLatin1Char('0')),
                     QStringLiteral("a value of some forty characters, row %1").arg(i), i});
                if (!done) {
                    return std::unexpected(done.error());
                }
            }
            return {};
        }));
        if (!filled) {
            qFatal("bench: could not fill the table: %s", qPrintable(filled.error().toString()));
        }
    }

    // The baseline: the same rows through the same worker, no watch.
    Clock::duration plainSelect()
    {
        const auto start = Clock::now();
        auto rows = wait(db->select(allRows));
        const auto took = Clock::now() - start;
        if (!rows || rows->size() != std::size_t(rowCount)) {
            qFatal("bench: plain select failed");
        }
        return took;
    }
};

void report(benchmark::State& state, Clock::duration plainTotal, Clock::duration watchTotal)
{
    const auto perIterationUs = [&](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() /
               static_cast<double>(state.iterations());
    };
    const double plainUs = perIterationUs(plainTotal);
    const double watchUs = perIterationUs(watchTotal);
    state.counters["plain_select_us"] = plainUs;
    state.counters["refresh_us"] = watchUs;
    state.counters["ratio"] = watchUs / plainUs;
}

void BM_WatchedQueryRefresh(benchmark::State& state)
{
    Fixture fixture;
    auto db = fixture.db;
    std::size_t delivered = 0;
    std::size_t lastSize = 0;
    auto watch =
        watchDriftTables<Rows>(db, {QStringLiteral("rows")}, [db] { return db->select(allRows); });
    auto subscription = watch.listen([&](const SqlResult<Rows>& rows) {
        lastSize = rows ? rows->size() : 0;
        ++delivered;
    });
    spinUntil([&] { return delivered == 1; });

    Clock::duration plainTotal{};
    Clock::duration watchTotal{};
    for (auto _ : state) {
        plainTotal += fixture.plainSelect();

        const std::size_t before = delivered;
        const auto start = Clock::now();
        db->notifyUpdates(writesTo(QStringLiteral("rows")));
        spinUntil([&] { return delivered > before; });
        watchTotal += Clock::now() - start;
        if (lastSize != std::size_t(rowCount)) {
            state.SkipWithError("the refresh did not read every row");
            break;
        }
    }
    report(state, plainTotal, watchTotal);
}
BENCHMARK(BM_WatchedQueryRefresh)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_WatchByIdRefresh(benchmark::State& state)
{
    Fixture fixture;
    auto db = fixture.db;
    int passesDone = 0;
    int events = 0;
    using Registry = DriftWatchByIdRegistry<Row, QString>;
    Registry::Options options;
    options.onPassFinished = [&passesDone] { ++passesDone; };
    auto readMany = [db](QStringList ids) -> QCoro::Task<SqlResult<QHash<QString, Row>>> {
        return [](std::shared_ptr<Database> db,
                  QStringList ids) -> QCoro::Task<SqlResult<QHash<QString, Row>>> {
            QStringList marks;
            std::vector<SqlValue> params;
            for (const auto& id : ids) {
                marks.append(QStringLiteral("?"));
                params.emplace_back(id);
            }
            auto rows =
                co_await db->select(QStringLiteral("SELECT id, value, n FROM rows WHERE id IN (") +
                                        marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                    std::move(params));
            if (!rows) {
                co_return std::unexpected(rows.error());
            }
            QHash<QString, Row> byId;
            byId.reserve(rows->size());
            for (auto& row : *rows) {
                byId.insert(*row.text(u"id"), std::move(row));
            }
            co_return byId;
        }(db, std::move(ids));
    };
    auto registry = Registry::create(
        db,
        [](const Row& row) -> SqlResult<QString> { return row.text(u"value").value_or(QString()); },
        readMany, {QStringLiteral("rows")}, options);
    std::vector<Subscription> subscriptions;
    subscriptions.reserve(rowCount);
    for (int i = 0; i < rowCount; ++i) {
        subscriptions.push_back(
            registry->watch(QStringLiteral("row-%1").arg(i, 5, 10, QLatin1Char('0')))
                .listen([&events](const Registry::Event&) { ++events; }));
    }
    spinUntil([&] { return events == rowCount; });

    Clock::duration plainTotal{};
    Clock::duration watchTotal{};
    for (auto _ : state) {
        plainTotal += fixture.plainSelect();

        const int before = passesDone;
        const auto start = Clock::now();
        db->notifyUpdates(writesTo(QStringLiteral("rows")));
        spinUntil([&] { return passesDone > before; });
        watchTotal += Clock::now() - start;
    }
    if (events != rowCount) {
        state.SkipWithError("an unchanged row produced an event");
    }
    report(state, plainTotal, watchTotal);
}
BENCHMARK(BM_WatchByIdRefresh)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
