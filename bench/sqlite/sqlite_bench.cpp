// What the SQLite layer costs over bare sqlite3 for the reads the stores make, on one file of
// 5,000 rows, measured in the same run:
//
// - bare/select_all:     sqlite3 alone on a connection of its own, same thread: the 5,000 rows of
//                        one SELECT, every column copied out (text into std::string);
// - bare/select_by_ids:  the same rows read the way a per-id watch pass reads them: 10 statements
//                        of 500 bound ids each;
// - bare/select_by_ranges: the same rows read the way a pass walks them: 10 statements of the
//                        rows from the first to the last of 500 sorted ids;
// - bare/one_row:        one row by primary key;
// - layer/select_all:    Database::select of the same 5,000 rows, awaited from the event loop;
// - layer/one_row:       Database::selectOne of one row by primary key;
// - watch/table_refresh: a watchDriftTables stream over the 5,000 rows: a change is announced and
//                        the time runs until the listener has the re-read rows;
// - watch/by_id_pass:    5,000 ids watched through DriftWatchByIdRegistry, rows read and compared
//                        on the worker (RowQuery, slices walked by range): a change makes a pass
//                        over every id that finds no row changed, so no listener hears anything;
//                        the time runs until the pass is over;
// - watch/by_id_pass_lookups: the same with every slice looked up by its ids (no range);
// - watch/by_id_pass_on_loop: the same with the rows read by a coroutine and compared on the loop
//                        (ReadMany), as before the comparison moved to the worker.
//
// Each case warms up, then runs nine times, interleaved at random with the others; the ratios use
// the medians, with the spread of the repetitions beside them. Allocations are counted per row
// (per read for one_row).
//
// The targets that sit close to the bare cost (a watched refresh and the layer's select against
// bare/select_all) are measured once more in paired rounds: each round times a batch of the
// baseline and of each subject back to back, in an order that turns from round to round, so all
// of them see the same state of the machine; the ratio of each round is kept, and the median and
// spread of those ratios are reported. A round trip to the worker without a statement is timed
// beside them: it shows what the hop between threads costs on the machine at that moment.
//
// glibc gives freed heap back to the system, and maps large blocks on their own, by thresholds it
// moves as the program runs: whether one iteration pays page faults for the next then depends on
// where earlier blocks happened to land, and changes from run to run. The benchmark fixes both
// thresholds so that every case measures its own work; `--glibc_heap_defaults` leaves them as
// glibc sets them.

#include "bench/allocation_counter.h"
#include "platform/async/clock.h"
#include "platform/sqlite/database.h"
#include "platform/sqlite/drift_watch_by_id_registry.h"
#include "platform/sqlite/drift_watch_tables.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <qcoro/qcorotask.h>
#include <sqlite3.h>
#include <string>
#include <variant>

namespace {

using namespace ondrel;
using namespace ondrel::sqlite;

constexpr int rowCount = 5000;
constexpr int idsPerStatement = 500;
const QString allRows = QStringLiteral("SELECT id, value, n FROM rows ORDER BY id");

QString rowId(int i)
{
    return QStringLiteral("row-%1").arg(i, 5, 10, QLatin1Char('0'));
}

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

QString inList(int count)
{
    QString marks;
    for (int i = 0; i < count; ++i) {
        marks += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    }
    return marks;
}

const QString rangeSql =
    QStringLiteral("SELECT id, value, n FROM rows WHERE id >= ? AND id <= ? ORDER BY id");

const QString& byIdsSql()
{
    static const QString sql = QStringLiteral("SELECT id, value, n FROM rows WHERE id IN (") +
                               inList(idsPerStatement) + QLatin1Char(')');
    return sql;
}

// A copied-out column value: what any consumer of bare sqlite3 keeps once the row is stepped past.
using BareValue = std::variant<std::monostate, sqlite3_int64, double, std::string>;

// sqlite3 on its own connection, statements prepared once.
class BareConnection
{
public:
    explicit BareConnection(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK) {
            qFatal("bench: bare open failed");
        }
        m_all = prepare(allRows);
        m_byIds = prepare(byIdsSql());
        m_range = prepare(rangeSql);
        m_one = prepare(QStringLiteral("SELECT id, value, n FROM rows WHERE id = ?"));
    }
    ~BareConnection()
    {
        sqlite3_finalize(m_all);
        sqlite3_finalize(m_byIds);
        sqlite3_finalize(m_range);
        sqlite3_finalize(m_one);
        sqlite3_close_v2(m_db);
    }

    std::size_t selectAll(std::vector<std::vector<BareValue>>& out) { return drain(m_all, out); }

    std::size_t selectByIds(const std::vector<std::string>& ids,
                            std::vector<std::vector<BareValue>>& out)
    {
        std::size_t rows = 0;
        for (std::size_t start = 0; start < ids.size(); start += idsPerStatement) {
            for (int i = 0; i < idsPerStatement; ++i) {
                const std::string& id = ids[start + std::size_t(i)];
                sqlite3_bind_text(m_byIds, i + 1, id.data(), int(id.size()), SQLITE_STATIC);
            }
            rows += drain(m_byIds, out);
        }
        return rows;
    }

    std::size_t selectByRanges(const std::vector<std::string>& ids,
                               std::vector<std::vector<BareValue>>& out)
    {
        std::size_t rows = 0;
        for (std::size_t start = 0; start < ids.size(); start += idsPerStatement) {
            const std::string& first = ids[start];
            const std::string& last = ids[start + idsPerStatement - 1];
            sqlite3_bind_text(m_range, 1, first.data(), int(first.size()), SQLITE_STATIC);
            sqlite3_bind_text(m_range, 2, last.data(), int(last.size()), SQLITE_STATIC);
            rows += drain(m_range, out);
        }
        return rows;
    }

    std::size_t oneRow(const std::string& id, std::vector<std::vector<BareValue>>& out)
    {
        sqlite3_bind_text(m_one, 1, id.data(), int(id.size()), SQLITE_STATIC);
        return drain(m_one, out);
    }

private:
    sqlite3_stmt* prepare(const QString& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            qFatal("bench: bare prepare failed");
        }
        return stmt;
    }

    static std::size_t drain(sqlite3_stmt* stmt, std::vector<std::vector<BareValue>>& out)
    {
        std::size_t rows = 0;
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::vector<BareValue> row;
            row.reserve(std::size_t(columns));
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    row.emplace_back(sqlite3_column_int64(stmt, c));
                    break;
                case SQLITE_FLOAT:
                    row.emplace_back(sqlite3_column_double(stmt, c));
                    break;
                case SQLITE_TEXT:
                    row.emplace_back(
                        std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                    std::size_t(sqlite3_column_bytes(stmt, c))));
                    break;
                default:
                    row.emplace_back();
                    break;
                }
            }
            out.push_back(std::move(row));
            ++rows;
        }
        sqlite3_reset(stmt);
        return rows;
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_all = nullptr;
    sqlite3_stmt* m_byIds = nullptr;
    sqlite3_stmt* m_range = nullptr;
    sqlite3_stmt* m_one = nullptr;
};

// One file for every case, filled once.
struct Fixture
{
    QTemporaryDir dir;
    SystemClock clock;
    std::shared_ptr<Database> db;
    std::unique_ptr<BareConnection> bare;
    std::vector<std::string> ids;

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
                    {rowId(i), QStringLiteral("a value of some forty characters, row %1").arg(i),
                     i});
                if (!done) {
                    return std::unexpected(done.error());
                }
            }
            return {};
        }));
        if (!filled) {
            qFatal("bench: could not fill the table: %s", qPrintable(filled.error().toString()));
        }
        bare = std::make_unique<BareConnection>(options.path);
        for (int i = 0; i < rowCount; ++i) {
            ids.push_back(rowId(i).toStdString());
        }
    }

    static Fixture& instance()
    {
        static Fixture fixture;
        return fixture;
    }
};

// Records the allocations per unit (rows, or reads) over the timed loop.
class AllocationScope
{
public:
    explicit AllocationScope(benchmark::State& state, double unitsPerIteration)
        : m_state(state), m_units(unitsPerIteration), m_before(bench::allocationCount())
    {}
    ~AllocationScope()
    {
        const double iterations =
            double(std::max<benchmark::IterationCount>(1, m_state.iterations()));
        m_state.counters["allocs_per_unit"] =
            double(bench::allocationCount() - m_before) / iterations / m_units;
    }

private:
    benchmark::State& m_state;
    double m_units;
    std::uint64_t m_before;
};

void bareSelectAll(benchmark::State& state)
{
    Fixture& f = Fixture::instance();
    AllocationScope allocations(state, rowCount);
    for (auto _ : state) {
        std::vector<std::vector<BareValue>> rows;
        if (f.bare->selectAll(rows) != rowCount) {
            state.SkipWithError("bare select missed rows");
            break;
        }
        benchmark::DoNotOptimize(rows);
    }
}

void bareSelectByIds(benchmark::State& state)
{
    Fixture& f = Fixture::instance();
    AllocationScope allocations(state, rowCount);
    for (auto _ : state) {
        std::vector<std::vector<BareValue>> rows;
        if (f.bare->selectByIds(f.ids, rows) != rowCount) {
            state.SkipWithError("bare select by ids missed rows");
            break;
        }
        benchmark::DoNotOptimize(rows);
    }
}

void bareSelectByRanges(benchmark::State& state)
{
    Fixture& f = Fixture::instance();
    AllocationScope allocations(state, rowCount);
    for (auto _ : state) {
        std::vector<std::vector<BareValue>> rows;
        if (f.bare->selectByRanges(f.ids, rows) != rowCount) {
            state.SkipWithError("bare select by ranges missed rows");
            break;
        }
        benchmark::DoNotOptimize(rows);
    }
}

void bareOneRow(benchmark::State& state)
{
    Fixture& f = Fixture::instance();
    AllocationScope allocations(state, 1);
    std::size_t i = 0;
    for (auto _ : state) {
        std::vector<std::vector<BareValue>> rows;
        if (f.bare->oneRow(f.ids[i++ % f.ids.size()], rows) != 1) {
            state.SkipWithError("bare one row missed");
            break;
        }
        benchmark::DoNotOptimize(rows);
    }
}

void layerSelectAll(benchmark::State& state)
{
    Fixture& f = Fixture::instance();
    AllocationScope allocations(state, rowCount);
    for (auto _ : state) {
        auto rows = wait(f.db->select(allRows));
        if (!rows || rows->size() != std::size_t(rowCount)) {
            state.SkipWithError("layer select missed rows");
            break;
        }
        benchmark::DoNotOptimize(rows);
    }
}

void layerOneRow(benchmark::State& state)
{
    Fixture& f = Fixture::instance();
    AllocationScope allocations(state, 1);
    const QString sql = QStringLiteral("SELECT id, value, n FROM rows WHERE id = ?");
    int i = 0;
    for (auto _ : state) {
        std::vector<SqlValue> params{rowId(i++ % rowCount)};
        auto row = wait(f.db->selectOne(sql, std::move(params)));
        if (!row || !*row) {
            state.SkipWithError("layer one row missed");
            break;
        }
        benchmark::DoNotOptimize(row);
    }
}

// A watch on every row of the table, its first delivery awaited; `refresh` signals a write to the
// table and waits for the delivery it causes.
class WatchedRows
{
public:
    explicit WatchedRows(std::shared_ptr<Database> db)
        : m_db(std::move(db)),
          m_watch(watchDriftTables<Rows>(m_db, {QStringLiteral("rows")},
                                         [db = m_db] { return db->select(allRows); })),
          m_subscription(m_watch.listen([this](const SqlResult<Rows>& rows) {
              m_lastSize = rows ? rows->size() : 0;
              ++m_delivered;
          }))
    {
        spinUntil([this] { return m_delivered == 1; });
    }
    WatchedRows(const WatchedRows&) = delete;
    WatchedRows& operator=(const WatchedRows&) = delete;

    // True when the refreshed delivery read every row.
    bool refresh()
    {
        const std::size_t before = m_delivered;
        m_db->notifyUpdates(writesTo(QStringLiteral("rows")));
        spinUntil([&] { return m_delivered > before; });
        return m_lastSize == std::size_t(rowCount);
    }

private:
    std::shared_ptr<Database> m_db;
    std::size_t m_delivered = 0;
    std::size_t m_lastSize = 0;
    Stream<SqlResult<Rows>> m_watch;
    Subscription m_subscription;
};

void watchTableRefresh(benchmark::State& state)
{
    WatchedRows watched(Fixture::instance().db);
    AllocationScope allocations(state, rowCount);
    for (auto _ : state) {
        if (!watched.refresh()) {
            state.SkipWithError("the refresh did not read every row");
            break;
        }
    }
}

using Registry = DriftWatchByIdRegistry<Row, QString>;

QCoro::Task<SqlResult<QHash<QString, Row>>> readRowsByIds(std::shared_ptr<Database> db,
                                                          QStringList ids)
{
    std::vector<SqlValue> params;
    params.reserve(std::size_t(ids.size()));
    for (const auto& id : ids) {
        params.emplace_back(id);
    }
    auto rows = co_await db->select(QStringLiteral("SELECT id, value, n FROM rows WHERE id IN (") +
                                        inList(int(ids.size())) + QLatin1Char(')'),
                                    std::move(params));
    if (!rows) {
        co_return std::unexpected(rows.error());
    }
    QHash<QString, Row> byId;
    byId.reserve(qsizetype(rows->size()));
    for (auto& row : *rows) {
        byId.insert(*row.text(u"id"), std::move(row));
    }
    co_return byId;
}

SqlResult<QString> valueOf(const Row& row)
{
    return row.text(u"value").value_or(QString());
}

enum class PassMode { walked, lookedUp, onLoop };

std::shared_ptr<Registry> makeRegistry(std::shared_ptr<Database> db, Registry::Options options,
                                       PassMode mode)
{
    if (mode != PassMode::onLoop) {
        Registry::RowQuery query{.statement = [](const QStringList& ids) {
            return BoundStatement{QStringLiteral("SELECT id, value, n FROM rows WHERE id IN (") +
                                      inList(int(ids.size())) + QLatin1Char(')'),
                                  std::vector<SqlValue>(ids.begin(), ids.end())};
        }};
        if (mode == PassMode::walked) {
            query.range = [](const QString& first, const QString& last) {
                return BoundStatement{rangeSql, {first, last}};
            };
        }
        return Registry::create(db, &valueOf, std::move(query), {QStringLiteral("rows")},
                                std::move(options));
    }
    return Registry::create(
        db, &valueOf, [db](QStringList ids) { return readRowsByIds(db, std::move(ids)); },
        {QStringLiteral("rows")}, std::move(options));
}

void watchByIdPass(benchmark::State& state, PassMode mode)
{
    Fixture& f = Fixture::instance();
    auto db = f.db;
    int passesDone = 0;
    int events = 0;
    Registry::Options options;
    options.onPassFinished = [&passesDone] { ++passesDone; };
    auto registry = makeRegistry(db, std::move(options), mode);
    std::vector<Subscription> subscriptions;
    subscriptions.reserve(rowCount);
    for (int i = 0; i < rowCount; ++i) {
        subscriptions.push_back(
            registry->watch(rowId(i)).listen([&events](const Registry::Event&) { ++events; }));
    }
    spinUntil([&] { return events == rowCount; });
    {
        AllocationScope allocations(state, rowCount);
        for (auto _ : state) {
            const int before = passesDone;
            db->notifyUpdates(writesTo(QStringLiteral("rows")));
            spinUntil([&] { return passesDone > before; });
        }
    }
    if (events != rowCount) {
        state.SkipWithError("an unchanged row produced an event");
    }
}

void watchByIdPassWalked(benchmark::State& state)
{
    watchByIdPass(state, PassMode::walked);
}

void watchByIdPassLookedUp(benchmark::State& state)
{
    watchByIdPass(state, PassMode::lookedUp);
}

void watchByIdPassOnLoop(benchmark::State& state)
{
    watchByIdPass(state, PassMode::onLoop);
}

// The value at fraction `q` of the sorted values (nearest rank).
double quantile(std::vector<double> values, double q)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto index = std::size_t(q * double(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

double minimumOf(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

double maximumOf(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// One side of the paired rounds: `once` does the work one iteration of its case does.
struct PairedSide
{
    PairedSide(const char* name, std::function<bool()> once) : name(name), once(std::move(once)) {}
    const char* name;
    std::function<bool()> once;
    int batch = 1;
    std::vector<double> perIteration; // microseconds, one per round
};

// Times `batch` runs of `side.once`, in microseconds per run.
double timeBatch(PairedSide& side)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < side.batch; ++i) {
        if (!side.once()) {
            qFatal("bench: %s missed rows", side.name);
        }
    }
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / side.batch;
}

// Runs the baseline (sides[0]) and the subjects in rounds and prints each subject's ratio.
void runPairedRounds(std::vector<PairedSide>& sides, int rounds, double batchMicros)
{
    // Warm-up, and a batch size per side that takes about `batchMicros`.
    for (PairedSide& side : sides) {
        side.batch = 3;
        double each = timeBatch(side);
        for (int i = 0; i < 2; ++i) {
            each = std::min(each, timeBatch(side));
        }
        side.batch = std::max(1, int(batchMicros / std::max(each, 1.0)));
    }
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < sides.size(); ++k) {
            PairedSide& side = sides[(std::size_t(round) + k) % sides.size()];
            side.perIteration.push_back(timeBatch(side));
        }
    }
    const PairedSide& base = sides.front();
    std::printf("\nPaired rounds: %d rounds, each a batch of every side back to back (%s: %d "
                "per batch, median %.0f us, middle half %.0f-%.0f us).\n",
                rounds, base.name, base.batch, quantile(base.perIteration, 0.5),
                quantile(base.perIteration, 0.25), quantile(base.perIteration, 0.75));
    for (std::size_t s = 1; s < sides.size(); ++s) {
        const PairedSide& side = sides[s];
        std::vector<double> ratios;
        for (std::size_t r = 0; r < side.perIteration.size(); ++r) {
            ratios.push_back(side.perIteration[r] / base.perIteration[r]);
        }
        std::printf("%s: %.2fx %s, median of the rounds' ratios; middle half %.2f-%.2fx, all "
                    "%.2f-%.2fx (%.0f us per run)\n",
                    side.name, quantile(ratios, 0.5), base.name, quantile(ratios, 0.25),
                    quantile(ratios, 0.75), minimumOf(ratios), maximumOf(ratios),
                    quantile(side.perIteration, 0.5));
    }
}

void pairedRefreshRounds()
{
    Fixture& f = Fixture::instance();
    auto db = f.db;
    WatchedRows watched(db);
    std::vector<PairedSide> sides{
        {"bare/select_all",
         [&f] {
             std::vector<std::vector<BareValue>> rows;
             return f.bare->selectAll(rows) == rowCount;
         }},
        {"layer select",
         [db] {
             auto rows = wait(db->select(allRows));
             return rows && rows->size() == std::size_t(rowCount);
         }},
        {"watched refresh", [&watched] { return watched.refresh(); }},
        // No statement: the hop to the worker and back alone, which is what a busy machine
        // slows (both threads must find a core), while bare sqlite3 never leaves its thread.
        {"worker round trip", [db] { return bool(wait(db->open())); }},
    };
    runPairedRounds(sides, 41, 20000);
}

struct Case
{
    const char* name;
    void (*run)(benchmark::State&);
};

const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        {"bare/select_all", bareSelectAll},
        {"bare/select_by_ids", bareSelectByIds},
        {"bare/select_by_ranges", bareSelectByRanges},
        {"bare/one_row", bareOneRow},
        {"layer/select_all", layerSelectAll},
        {"layer/one_row", layerOneRow},
        {"watch/table_refresh", watchTableRefresh},
        {"watch/by_id_pass", watchByIdPassWalked},
        {"watch/by_id_pass_lookups", watchByIdPassLookedUp},
        {"watch/by_id_pass_on_loop", watchByIdPassOnLoop},
    };
    return all;
}

class MedianReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.error_occurred) {
                continue;
            }
            const std::string name = run.run_name.str();
            if (run.aggregate_name == "median") {
                times[name] = run.GetAdjustedRealTime();
                if (auto it = run.counters.find("allocs_per_unit"); it != run.counters.end()) {
                    allocations[name] = it->second.value;
                }
            } else if (run.aggregate_name == "min") {
                lowest[name] = run.GetAdjustedRealTime();
            } else if (run.aggregate_name == "max") {
                highest[name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::map<std::string, double> lowest;
    std::map<std::string, double> highest;
    std::map<std::string, double> allocations;

    // "median [min-max]" of one case's repetitions.
    std::string spread(const std::string& name) const
    {
        char text[96];
        std::snprintf(text, sizeof text, "%.0f us [%.0f-%.0f]", times.at(name),
                      lowest.count(name) ? lowest.at(name) : 0.0,
                      highest.count(name) ? highest.at(name) : 0.0);
        return text;
    }

    void ratio(const char* label, const char* measured, const char* baseline) const
    {
        const auto m = times.find(measured);
        const auto b = times.find(baseline);
        if (m == times.end() || b == times.end() || b->second <= 0) {
            return;
        }
        const auto a = allocations.find(measured);
        std::printf("%s: %.2fx %s (%s vs %s), %.1f allocations per unit\n", label,
                    m->second / b->second, baseline, spread(measured).c_str(),
                    spread(baseline).c_str(), a == allocations.end() ? 0.0 : a->second);
    }
};

} // namespace

// The machine's load average over the last minute, as the kernel reports it.
double loadAverage()
{
    double load = -1;
    if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1) {
            load = -1;
        }
        std::fclose(file);
    }
    return load;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<char*> args(argv, argv + argc);
    const auto defaults = std::find_if(args.begin() + 1, args.end(), [](const char* arg) {
        return std::strcmp(arg, "--glibc_heap_defaults") == 0;
    });
    const bool fixedHeap = defaults == args.end();
    if (fixedHeap) {
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    } else {
        args.erase(defaults);
    }
    std::string repetitions = "--benchmark_repetitions=9";
    std::string warmUp = "--benchmark_min_warmup_time=0.1";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    std::string minTime = "--benchmark_min_time=0.3";
    std::string plain = "--benchmark_color=false";
    args.insert(args.begin() + 1, {repetitions.data(), warmUp.data(), interleave.data(),
                                   aggregates.data(), minTime.data(), plain.data()});
    int count = static_cast<int>(args.size());
    for (const Case& c : cases()) {
        benchmark::RegisterBenchmark(c.name, c.run)
            ->Unit(benchmark::kMicrosecond)
            ->ComputeStatistics("min", [](const std::vector<double>& v) { return minimumOf(v); })
            ->ComputeStatistics("max", [](const std::vector<double>& v) { return maximumOf(v); });
    }
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    const double loadBefore = loadAverage();
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nMedians of 9 [fastest-slowest], %d rows, heap thresholds %s; each ratio against "
                "bare sqlite3 in the same run.\n",
                rowCount, fixedHeap ? "fixed" : "as glibc moves them");
    reporter.ratio("per-id watch pass", "watch/by_id_pass", "bare/select_all");
    reporter.ratio("per-id watch pass", "watch/by_id_pass", "bare/select_by_ranges");
    reporter.ratio("per-id watch pass, looked up", "watch/by_id_pass_lookups", "bare/select_all");
    reporter.ratio("per-id watch pass, looked up", "watch/by_id_pass_lookups",
                   "bare/select_by_ids");
    reporter.ratio("bare walks", "bare/select_by_ranges", "bare/select_all");
    reporter.ratio("bare lookups", "bare/select_by_ids", "bare/select_all");
    reporter.ratio("per-id watch pass, compared on the loop", "watch/by_id_pass_on_loop",
                   "bare/select_by_ids");
    reporter.ratio("watched refresh", "watch/table_refresh", "bare/select_all");
    reporter.ratio("layer select", "layer/select_all", "bare/select_all");
    reporter.ratio("one row by key", "layer/one_row", "bare/one_row");
    if (reporter.times.count("bare/select_all") != 0) {
        pairedRefreshRounds();
    }
    // The layer hops between two threads: on a machine whose cores are all busy its ratios rise
    // with the load, the bare calls' do not.
    std::printf("\nLoad average at the start %.1f, at the end %.1f.\n", loadBefore, loadAverage());
    benchmark::Shutdown();
    return 0;
}
