// `searchMessages` over 20,000 stored messages with transcripts (the structured part in SQL, the
// term matched in memory, accent- and case-folded), against a plain LIKE scan of the payload of the
// same rows through bare sqlite3: the least a search without an index of its own must do. The
// store also decodes every candidate into a message; the ratio says what that costs.

#include "data/core/drift_store.h"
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

constexpr int kMessages = 20'000;

template <typename T> T wait(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

double ms(Steady::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

Message searchable(int i)
{
    const qint64 t = 1'700'000'000'000 + i;
    return Message{
        .messageId = QStringLiteral("m-%1").arg(i, 6, 10, QLatin1Char('0')),
        .creatorId = QStringLiteral("u%1").arg(i % 7),
        .messageTs = t,
        .lastUpdatedAt = DateTime::fromMillisecondsSinceEpoch(t, true),
        .durationMs = 4200,
        .workspaceGuid = QStringLiteral("w1"),
        .conversationId = QStringLiteral("c%1").arg(i % 50),
        .status = MessageStatus::active,
        .isTextMessage = false,
        .transcript = i % 100 == 0
                          ? QStringLiteral("we met at the Café to plan the launch %1").arg(i)
                          : QStringLiteral("a transcript of a voice message about the weekly "
                                           "plan and a few other words %1")
                                .arg(i),
        .lastHeardAt = DateTime::fromMillisecondsSinceEpoch(t, true),
        .channelSequence = i + 1,
        .clientUpdatedAt = DateTime::fromMillisecondsSinceEpoch(t, true),
    };
}

void BM_SearchTwentyThousand(benchmark::State& state)
{
    QTemporaryDir dir;
    SystemClock clock;
    auto db = messages_db::open(dir.path(), clock);
    auto store = LocalMessageDataSourceImpl::create({.database = db}, clock);
    wait(store->legacyCarriedOver());
    QList<Message> messages;
    for (int i = 0; i < kMessages; ++i) {
        messages.append(searchable(i));
    }
    if (wait(store->bulkUpsert(messages))) {
        state.SkipWithError("bulkUpsert failed");
        return;
    }
    sqlite3* bare = nullptr;
    sqlite3_open_v2(driftStorePath(dir.path(), DriftStore::messages).toUtf8().constData(), &bare,
                    SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* like = nullptr;
    sqlite3_prepare_v2(bare,
                       "SELECT id, payload_json FROM messages WHERE status NOT IN ('deleted', "
                       "'canceled') AND conversation_id IS NOT NULL AND payload_json LIKE "
                       "'%caf%launch%' ORDER BY last_updated_at DESC",
                       -1, &like, nullptr);
    SearchFilter filter;
    filter.searchTerm = QStringLiteral("cafe launch");
    Steady::duration store_{}, baseline{};
    std::size_t found = 0;
    for (auto _ : state) {
        auto start = Steady::now();
        auto hits = wait(store->searchMessages(filter, false));
        store_ += Steady::now() - start;
        if (!hits || hits->size() != kMessages / 100) {
            state.SkipWithError("the search did not find the 200 messages");
            break;
        }
        start = Steady::now();
        std::size_t rows = 0;
        while (sqlite3_step(like) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(like, 1));
            ++rows;
        }
        sqlite3_reset(like);
        baseline += Steady::now() - start;
        found = rows;
    }
    sqlite3_finalize(like);
    sqlite3_close(bare);
    wait(store->dispose());
    wait(db->close());
    const double n = double(state.iterations());
    state.counters["search_ms"] = ms(store_) / n;
    state.counters["like_scan_ms"] = ms(baseline) / n;
    state.counters["ratio"] = ms(store_) / ms(baseline);
    // The LIKE scan cannot fold the accent: "%caf%launch%" stands in for it (like_rows counts its
    // rows).
    state.counters["like_rows"] = double(found);
}
BENCHMARK(BM_SearchTwentyThousand)->Unit(benchmark::kMillisecond)->Iterations(5);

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
