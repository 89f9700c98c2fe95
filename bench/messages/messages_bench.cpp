// The local message store against plain SQLite, measured in the same run:
//
// - BM_BulkUpsert5000: `bulkUpsert` of 5,000 new messages into an empty store, then the same
//   5,000 again (unchanged: nothing is written). Baseline: bare sqlite3 inserting the same 5,000
//   rows with a prepared statement in one transaction, then reading their 5,000 last-updated
//   times (500 ids per statement), the least an unchanged repeat must do.
// - BM_ReadConversation10000: `readAll` of a 10,000-message conversation (rows, labels, decoded
//   messages) against bare sqlite3 stepping the same rows with every column copied out. The goal
//   is one 16 ms frame; `frame_ms` is 16 for comparison.
// - BM_IndexSlotsAndThreads: `resolveSlotId` over every slot and `threadPositioning` of 1,000
//   parents of an index of 100,000 projections, against the indexed bare sqlite3 query each slot
//   would otherwise cost (SELECT id by conversation and sequence).

#include "data/messages/store/local_message_data_source_impl.h"
#include "data/messages/store/messages_database.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <qcoro/qcorotask.h>
#include <sqlite3.h>

namespace {

using namespace ondrel;
using Steady = std::chrono::steady_clock;

template <typename T> T wait(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

double ms(Steady::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

Message benchMessage(int i, const QString& conversation)
{
    const qint64 t = 1'700'000'000'000 + i;
    Message m{
        .messageId = QStringLiteral("m-%1").arg(i, 6, 10, QLatin1Char('0')),
        .creatorId = QStringLiteral("u%1").arg(i % 7),
        .messageTs = t,
        .lastUpdatedAt = DateTime::fromMillisecondsSinceEpoch(t, true),
        .durationMs = 4200,
        .workspaceGuid = QStringLiteral("w1"),
        .conversationId = conversation,
        .notify = i % 5 == 0,
        .status = MessageStatus::active,
        .isTextMessage = false,
        .transcript =
            QStringLiteral("a transcript of a voice message that says a few words %1").arg(i),
        .labelIds = {QStringLiteral("label-%1").arg(i % 4)},
        .lastHeardAt = DateTime::fromMillisecondsSinceEpoch(t, true),
        .channelSequence = i + 1,
        .clientUpdatedAt = DateTime::fromMillisecondsSinceEpoch(t, true),
    };
    m.audio = MessageAudio{.id = QStringLiteral("a%1").arg(i),
                           .url = QStringLiteral("https://media.example/%1.ogg").arg(i),
                           .durationMs = 4200,
                           .waveformPercentages = QList<double>(40, 0.5),
                           .format = QStringLiteral("ogg")};
    return m;
}

struct Store
{
    QTemporaryDir dir;
    SystemClock clock;
    std::shared_ptr<sqlite::Database> db;
    std::shared_ptr<LocalMessageDataSourceImpl> store;

    Store()
    {
        db = messages_db::open(dir.path(), clock);
        store = LocalMessageDataSourceImpl::create({.database = db}, clock);
        wait(store->legacyCarriedOver());
        if (!wait(db->open())) {
            qFatal("bench: the messages file did not open");
        }
    }
    ~Store()
    {
        wait(store->dispose());
        wait(db->close());
    }
    QString path() const { return dir.path() + QStringLiteral("/ondrel_messages_db.sqlite"); }
};

// A bare connection of its own to `path` (created with the same schema when new).
struct Bare
{
    sqlite3* db = nullptr;
    explicit Bare(const QString& path)
    {
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    }
    ~Bare() { sqlite3_close(db); }
    void exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3_stmt* prepare(const QString& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
        return stmt;
    }
    static void bind(sqlite3_stmt* stmt, int at, const sqlite::SqlValue& value)
    {
        if (auto text = value.toText()) {
            const QByteArray bytes = text->toUtf8();
            sqlite3_bind_text(stmt, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        } else if (auto number = value.toInteger()) {
            sqlite3_bind_int64(stmt, at, *number);
        } else {
            sqlite3_bind_null(stmt, at);
        }
    }
    // Steps every row, copying each column out.
    static std::size_t stepAll(sqlite3_stmt* stmt)
    {
        std::size_t bytes = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_TEXT) {
                    std::string copy(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                     std::size_t(sqlite3_column_bytes(stmt, c)));
                    bytes += copy.size();
                } else {
                    bytes += std::size_t(sqlite3_column_int64(stmt, c) & 1);
                }
            }
        }
        sqlite3_reset(stmt);
        return bytes;
    }
};

QList<Message> conversation(int count, const QString& id)
{
    QList<Message> messages;
    messages.reserve(count);
    for (int i = 0; i < count; ++i) {
        messages.append(benchMessage(i, id));
    }
    return messages;
}

void BM_BulkUpsert5000(benchmark::State& state)
{
    const QList<Message> messages = conversation(5000, QStringLiteral("c1"));
    std::vector<MessageRow> rows;
    for (const Message& m : messages) {
        rows.push_back(*MessageRowMapper::toDataRow(m));
    }
    Steady::duration store{}, storeAgain{}, bare{}, bareAgain{};
    for (auto _ : state) {
        {
            Store s;
            auto start = Steady::now();
            if (wait(s.store->bulkUpsert(messages))) {
                state.SkipWithError("bulkUpsert failed");
                return;
            }
            store += Steady::now() - start;
            const quint64 before = s.db->statementCount();
            start = Steady::now();
            wait(s.store->bulkUpsert(messages));
            storeAgain += Steady::now() - start;
            state.counters["repeat_statements"] = double(s.db->statementCount() - before);
        }
        {
            Store schema; // the same file layout, written by bare sqlite3 in its own folder
            Bare b(schema.path());
            wait(schema.store->dispose());
            sqlite3_stmt* insert = b.prepare(
                QStringLiteral("INSERT INTO messages (") + MessageRow::selectColumns() +
                QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, ?, ?)"));
            sqlite3_stmt* label = b.prepare(QStringLiteral(
                "INSERT INTO message_labels (message_id, label_id, position) VALUES (?, ?, 0)"));
            auto start = Steady::now();
            b.exec("BEGIN IMMEDIATE");
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const auto values = rows[i].values();
                for (int c = 0; c < int(values.size()); ++c) {
                    Bare::bind(insert, c + 1, values[std::size_t(c)]);
                }
                sqlite3_step(insert);
                sqlite3_reset(insert);
                Bare::bind(label, 1, rows[i].id);
                Bare::bind(label, 2, messages[qsizetype(i)].labelIds.front());
                sqlite3_step(label);
                sqlite3_reset(label);
            }
            b.exec("COMMIT");
            bare += Steady::now() - start;
            QString marks = QStringLiteral("?");
            for (int i = 1; i < 500; ++i) {
                marks += QStringLiteral(", ?");
            }
            sqlite3_stmt* read =
                b.prepare(QStringLiteral("SELECT id, last_updated_at FROM messages WHERE id IN (") +
                          marks + QStringLiteral(")"));
            start = Steady::now();
            for (std::size_t slice = 0; slice < rows.size(); slice += 500) {
                for (int k = 0; k < 500; ++k) {
                    Bare::bind(read, k + 1, rows[slice + std::size_t(k)].id);
                }
                Bare::stepAll(read);
            }
            bareAgain += Steady::now() - start;
            sqlite3_finalize(insert);
            sqlite3_finalize(label);
            sqlite3_finalize(read);
        }
    }
    const double n = double(state.iterations());
    state.counters["store_new_ms"] = ms(store) / n;
    state.counters["bare_new_ms"] = ms(bare) / n;
    state.counters["new_ratio"] = ms(store) / ms(bare);
    state.counters["store_unchanged_ms"] = ms(storeAgain) / n;
    state.counters["bare_unchanged_ms"] = ms(bareAgain) / n;
    state.counters["unchanged_ratio"] = ms(storeAgain) / ms(bareAgain);
}
BENCHMARK(BM_BulkUpsert5000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadConversation10000(benchmark::State& state)
{
    Store s;
    if (wait(s.store->bulkUpsert(conversation(10'000, QStringLiteral("big"))))) {
        state.SkipWithError("bulkUpsert failed");
        return;
    }
    Bare b(s.path());
    sqlite3_stmt* bare = b.prepare(QStringLiteral("SELECT ") + MessageRow::selectColumns() +
                                   QStringLiteral(" FROM messages WHERE conversation_id = ?"));
    Bare::bind(bare, 1, QStringLiteral("big"));
    Steady::duration store{}, baseline{};
    for (auto _ : state) {
        auto start = Steady::now();
        auto read = wait(s.store->readAll(QStringLiteral("big")));
        store += Steady::now() - start;
        if (!read || read->size() != 10'000) {
            state.SkipWithError("the conversation did not read whole");
            return;
        }
        start = Steady::now();
        benchmark::DoNotOptimize(Bare::stepAll(bare));
        baseline += Steady::now() - start;
    }
    sqlite3_finalize(bare);
    const double n = double(state.iterations());
    state.counters["store_ms"] = ms(store) / n;
    state.counters["bare_ms"] = ms(baseline) / n;
    state.counters["ratio"] = ms(store) / ms(baseline);
    state.counters["frame_ms"] = 16;
}
BENCHMARK(BM_ReadConversation10000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_IndexSlotsAndThreads(benchmark::State& state)
{
    constexpr int kProjections = 100'000;
    const QString c = QStringLiteral("c1");
    MessageProjectionIndex index;
    index.setCurrentUserId(QStringLiteral("u0"));
    QList<MessageProjection> all;
    for (int i = 0; i < kProjections; ++i) {
        const bool reply = i % 10 != 0;
        all.append(MessageProjection{
            .id = QStringLiteral("m-%1").arg(i),
            .conversationId = c,
            .channelSequence = i + 1,
            .messageTs = 1'700'000'000'000 + qint64(i) * 1000,
            .creatorId = QStringLiteral("u%1").arg(i % 7),
            .status = i % 13 == 0 ? QStringLiteral("deleted") : QStringLiteral("active"),
            .notify = i % 3 == 0,
            .parentMessageId =
                reply ? std::optional(QStringLiteral("m-%1").arg(i - i % 10)) : std::nullopt});
    }
    for (int i = 0; i < 20; ++i) {
        all.append(MessageProjection{.id = QStringLiteral("p-%1").arg(i),
                                     .conversationId = c,
                                     .messageTs = 1'800'000'000'000 + i,
                                     .creatorId = QStringLiteral("u0"),
                                     .status = QStringLiteral("queued"),
                                     .parentMessageId = QStringLiteral("m-99990")});
    }
    index.applyAll(all);

    Store s;
    if (wait(s.store->bulkUpsert(conversation(kProjections, c)))) {
        state.SkipWithError("bulkUpsert failed");
        return;
    }
    Bare b(s.path());
    sqlite3_stmt* bySlot = b.prepare(QStringLiteral(
        "SELECT id FROM messages WHERE conversation_id = ? AND channel_sequence = ?"));

    const qint64 slotTotal = index.slotCount(c);
    Steady::duration resolve{}, threads{}, baseline{};
    std::size_t found = 0;
    for (auto _ : state) {
        auto start = Steady::now();
        for (qint64 slot = 1; slot <= slotTotal; ++slot) {
            found += index.resolveSlotId(c, slot) ? 1 : 0;
        }
        resolve += Steady::now() - start;
        start = Steady::now();
        for (int p = 0; p < 1000; ++p) {
            benchmark::DoNotOptimize(index.threadPositioning(QStringLiteral("m-%1").arg(p * 100)));
        }
        threads += Steady::now() - start;
        start = Steady::now();
        for (qint64 slot = 1; slot <= slotTotal; ++slot) {
            Bare::bind(bySlot, 1, c);
            sqlite3_bind_int64(bySlot, 2, slot);
            found += Bare::stepAll(bySlot) > 0 ? 1 : 0;
        }
        baseline += Steady::now() - start;
    }
    sqlite3_finalize(bySlot);
    benchmark::DoNotOptimize(found);
    const double n = double(state.iterations());
    state.counters["resolve_all_slots_ms"] = ms(resolve) / n;
    state.counters["bare_query_per_slot_ms"] = ms(baseline) / n;
    state.counters["resolve_ratio"] = ms(resolve) / ms(baseline);
    state.counters["thread_positioning_1000_ms"] = ms(threads) / n;
    state.counters["slots"] = double(slotTotal);
}
BENCHMARK(BM_IndexSlotsAndThreads)->Unit(benchmark::kMillisecond)->MinTime(1.0);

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
