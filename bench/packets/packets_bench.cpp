// The cost of one page of unsent packets (`readUnsentPackets`, 256 packets) when the store also
// holds 100,000 sent packets, reported against the same page read from a store that holds none.
// Each iteration reads one page from each store, so both see the same machine state; the counters
// give the mean time of each and their ratio (close to 1: the partial index of unsent rows keeps
// the sent ones out of the read).
//
// Before measuring, the plan of the page statement is checked: the outer loop must search the
// status rows through "packet_send_status_unsent_by_key", each packet found by its key.

#include "data/messages/packets/streaming_packet_store_impl.h"
#include "data/messages/packets/streaming_packets_database.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <qcoro/qcorotask.h>

namespace {

using namespace ondrel;
using Clock = std::chrono::steady_clock;

constexpr int kSentRows = 100'000;
constexpr int kUnsentPackets = 300;

template <typename T> T wait(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

struct Store
{
    QTemporaryDir dir;
    SystemClock clock;
    std::shared_ptr<sqlite::Database> db;
    std::unique_ptr<StreamingPacketStoreImpl> store;

    explicit Store(int sentRows)
    {
        db = streaming_packets_db::open(dir.path(), clock);
        store = std::make_unique<StreamingPacketStoreImpl>(db);
        // Delivered messages of earlier takes whose packets are still kept, all sent.
        QList<StreamingPacket> sent;
        QList<StreamingPacketRef> refs;
        for (int i = 0; i < sentRows; ++i) {
            const QString id = QStringLiteral("old-%1").arg(i / 1000);
            sent.append(StreamingPacket{
                .messageId = id, .sequenceNumber = i % 1000, .data = QByteArray(200, 'x')});
            refs.append({id, i % 1000});
        }
        if (auto failed = wait(store->putAll(sent))) {
            qFatal("bench: could not store the sent packets");
        }
        if (auto failed = wait(store->markSent(refs, DateTime::now(clock)))) {
            qFatal("bench: could not mark the packets sent");
        }
        QList<StreamingPacket> unsent;
        for (int i = 0; i < kUnsentPackets; ++i) {
            unsent.append(StreamingPacket{.messageId = QStringLiteral("live"),
                                          .sequenceNumber = i,
                                          .data = QByteArray(200, 'y')});
        }
        if (auto failed = wait(store->putAll(unsent))) {
            qFatal("bench: could not store the unsent packets");
        }
        wait(db->execute(QStringLiteral("ANALYZE")));
    }

    Clock::duration page()
    {
        const QStringList ids{QStringLiteral("live"), QStringLiteral("live-server")};
        const auto start = Clock::now();
        auto packets =
            wait(store->readUnsentPackets(ids, std::nullopt, StreamingPacketStoreImpl::kPageSize));
        const auto took = Clock::now() - start;
        if (!packets || packets->size() != StreamingPacketStoreImpl::kPageSize) {
            qFatal("bench: the page is not full");
        }
        return took;
    }

    // The query plan's lines, outermost first.
    QStringList plan()
    {
        std::vector<sqlite::SqlValue> values{QStringLiteral("live"), QStringLiteral("live-server"),
                                             StreamingPacketStoreImpl::kPageSize};
        auto rows = wait(db->select(QStringLiteral("EXPLAIN QUERY PLAN ") +
                                        StreamingPacketStoreImpl::unsentPageSql(2, false),
                                    std::move(values)));
        QStringList lines;
        if (rows) {
            for (const auto& row : *rows) {
                lines.append(row.text(u"detail").value_or(QString()));
            }
        }
        return lines;
    }
};

void BM_UnsentPageBesideSentRows(benchmark::State& state)
{
    Store empty(0);
    Store full(kSentRows);
    const QStringList plan = full.plan();
    if (plan.isEmpty() || !plan.front().contains(QStringLiteral("packet_send_status")) ||
        !plan.front().contains(QStringLiteral("packet_send_status_unsent_by_key"))) {
        state.SkipWithError(
            qPrintable(QStringLiteral("unexpected plan: ") + plan.join(QStringLiteral(" | "))));
        return;
    }
    Clock::duration emptyTotal{};
    Clock::duration fullTotal{};
    for (auto _ : state) {
        emptyTotal += empty.page();
        fullTotal += full.page();
    }
    const auto perIterationUs = [&](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["no_sent_rows_us"] = perIterationUs(emptyTotal);
    state.counters["sent_rows_100k_us"] = perIterationUs(fullTotal);
    state.counters["ratio"] = perIterationUs(fullTotal) / perIterationUs(emptyTotal);
    state.SetLabel(plan.join(QStringLiteral(" | ")).toStdString());
}
BENCHMARK(BM_UnsentPageBesideSentRows)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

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
