// What reading answers into records and writing records as JSON text cost, against a bare
// nlohmann::json parse (and dump) of the same bytes measured in the same run.
//
// Shapes: a page of version-6 messages as the service sends it ({"data": [...], "has_more",
// "next_cursor"}, about 2.1 KB a message), an object with many keys (a reaction summary whose
// counts have 1k to 100k members), and pages of records written back as text. Each case runs
// five times, the repetitions interleaved at random with the other cases; the ratios use the
// medians. Allocations are counted by replacing the global operator new of this program.
//
// Paths:
// - bare:   nlohmann::json (the plain, sorted type) parse or dump, no records;
// - tree:   the way the client went so far: the ordered type parsed with the depth guard
//           (json::parse), then the records read from the tree (wire::fromJson); for writing,
//           wire::toJson then dump;
// - stream: the records read straight from the bytes (wire::fromJsonText), or written straight
//           to text (wire::toJsonText).
// - answer: what an answer on the REST stack costs now: the transport's check of the bytes
//           (json::check, nothing built), then the frame's read straight from them.
#include "api_client/src/model/messages_response_v6.h"
#include "api_client/src/model/reaction_summary_v6.h"
#include "api_client/wire/serializers.h"
#include "bench/allocation_counter.h"
#include "bench/wire/bench_records.h"
#include "domain/core/json_utils.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace ondrel;
using Page = api_client::MessagesResponseV6;
using Keyed = api_client::ReactionSummaryV6;

namespace {

const std::vector<int> kPageSizes = {100, 1000};
const std::vector<int> kKeyCounts = {1000, 10000, 30000, 100000};
const std::vector<int> kWriteSizes = {100, 1000, 10000};

const QByteArray& pageBytes(int messages)
{
    static std::map<int, QByteArray> pages;
    auto& bytes = pages[messages];
    if (bytes.isEmpty()) {
        bytes = bench::v6PageJson(messages);
    }
    return bytes;
}

const QByteArray& keyBytes(int keys)
{
    static std::map<int, QByteArray> objects;
    auto& bytes = objects[keys];
    if (bytes.isEmpty()) {
        bytes = bench::manyKeysJson(keys);
    }
    return bytes;
}

const Page& pageRecords(int messages)
{
    static std::map<int, Page> pages;
    auto it = pages.find(messages);
    if (it == pages.end()) {
        auto tree = json::parse(pageBytes(messages));
        auto page = wire::fromJson<Page>(*tree);
        if (!page || page->data().size() != messages) {
            std::fprintf(stderr, "bench: the page of %d messages did not read\n", messages);
            std::abort();
        }
        it = pages.emplace(messages, *page).first;
    }
    return it->second;
}

nlohmann::json bareParse(const QByteArray& bytes)
{
    return nlohmann::json::parse(bytes.constData(), bytes.constData() + bytes.size());
}

template <class T> wire::WireResult<T> treeRead(const QByteArray& bytes)
{
    Result<json::Json> tree = json::parse(bytes);
    if (!tree) {
        return wire::wireFailure(wire::WireError::formatError(tree.error().message));
    }
    return wire::fromJson<T>(*tree);
}

// Runs `body` for every iteration and records the time and the allocations per iteration (and
// per `unit` items: messages or keys).
template <class Body> void measure(benchmark::State& state, int units, Body body)
{
    const std::uint64_t allocationsBefore = bench::allocationCount();
    const std::uint64_t bytesBefore = bench::allocatedBytes();
    for (auto _ : state) {
        if (!body()) {
            state.SkipWithError("the case did not produce its result");
            return;
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    const double allocations = static_cast<double>(bench::allocationCount() - allocationsBefore);
    const double bytes = static_cast<double>(bench::allocatedBytes() - bytesBefore);
    state.counters["allocs_per_unit"] = allocations / iterations / units;
    state.counters["heap_bytes_per_unit"] = bytes / iterations / units;
}

// ---- the cases --------------------------------------------------------------------------------

void readPageBare(benchmark::State& state, int messages)
{
    const QByteArray& bytes = pageBytes(messages);
    measure(state, messages, [&] {
        nlohmann::json parsed = bareParse(bytes);
        benchmark::DoNotOptimize(parsed);
        return parsed.is_object();
    });
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void readPageTree(benchmark::State& state, int messages)
{
    const QByteArray& bytes = pageBytes(messages);
    measure(state, messages, [&] {
        auto page = treeRead<Page>(bytes);
        benchmark::DoNotOptimize(page);
        return page && page->data().size() == messages;
    });
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void readPageStream(benchmark::State& state, int messages)
{
    const QByteArray& bytes = pageBytes(messages);
    measure(state, messages, [&] {
        auto page = wire::fromJsonText<Page>(bytes);
        benchmark::DoNotOptimize(page);
        return page && page->data().size() == messages;
    });
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The transport's check, then the frame's read of the same bytes.
template <class T> wire::WireResult<T> answerRead(const QByteArray& bytes)
{
    if (json::check(bytes, json::kDefaultMaxDepth)) {
        return wire::wireFailure(wire::WireError::formatError(QStringLiteral("not JSON")));
    }
    return wire::fromJsonText<T>(bytes);
}

void readPageAnswer(benchmark::State& state, int messages)
{
    const QByteArray& bytes = pageBytes(messages);
    measure(state, messages, [&] {
        auto page = answerRead<Page>(bytes);
        benchmark::DoNotOptimize(page);
        return page && page->data().size() == messages;
    });
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void readKeysBare(benchmark::State& state, int keys)
{
    const QByteArray& bytes = keyBytes(keys);
    measure(state, keys, [&] {
        nlohmann::json parsed = bareParse(bytes);
        benchmark::DoNotOptimize(parsed);
        return parsed.is_object();
    });
}

void readKeysTree(benchmark::State& state, int keys)
{
    const QByteArray& bytes = keyBytes(keys);
    measure(state, keys, [&] {
        auto summary = treeRead<Keyed>(bytes);
        benchmark::DoNotOptimize(summary);
        return summary && summary->reactionCounts().size() == keys;
    });
}

void readKeysStream(benchmark::State& state, int keys)
{
    const QByteArray& bytes = keyBytes(keys);
    measure(state, keys, [&] {
        auto summary = wire::fromJsonText<Keyed>(bytes);
        benchmark::DoNotOptimize(summary);
        return summary && summary->reactionCounts().size() == keys;
    });
}

void readKeysAnswer(benchmark::State& state, int keys)
{
    const QByteArray& bytes = keyBytes(keys);
    measure(state, keys, [&] {
        auto summary = answerRead<Keyed>(bytes);
        benchmark::DoNotOptimize(summary);
        return summary && summary->reactionCounts().size() == keys;
    });
}

void writeBare(benchmark::State& state, int messages)
{
    const nlohmann::ordered_json tree = *wire::toJson(pageRecords(messages));
    measure(state, messages, [&] {
        std::string text = tree.dump();
        benchmark::DoNotOptimize(text);
        return !text.empty();
    });
}

void writeTree(benchmark::State& state, int messages)
{
    const Page& page = pageRecords(messages);
    measure(state, messages, [&] {
        auto tree = wire::toJson(page);
        if (!tree) {
            return false;
        }
        std::string text = tree->dump();
        benchmark::DoNotOptimize(text);
        return !text.empty();
    });
}

void writeStream(benchmark::State& state, int messages)
{
    const Page& page = pageRecords(messages);
    measure(state, messages, [&] {
        auto text = wire::toJsonText(page);
        benchmark::DoNotOptimize(text);
        return text && !text->isEmpty();
    });
}

struct Variant
{
    const char* path;
    void (*run)(benchmark::State&, int);
};

struct Group
{
    const char* name;
    const char* unit;
    const std::vector<int>* sizes;
    std::vector<Variant> variants; // the first is the baseline
};

const std::vector<Group>& groups()
{
    static const std::vector<Group> all = {
        {"read_v6_page",
         "message",
         &kPageSizes,
         {{"bare", readPageBare},
          {"tree", readPageTree},
          {"stream", readPageStream},
          {"answer", readPageAnswer}}},
        {"read_many_keys",
         "key",
         &kKeyCounts,
         {{"bare", readKeysBare},
          {"tree", readKeysTree},
          {"stream", readKeysStream},
          {"answer", readKeysAnswer}}},
        {"write_page",
         "message",
         &kWriteSizes,
         {{"bare", writeBare}, {"tree", writeTree}, {"stream", writeStream}}},
    };
    return all;
}

std::string caseName(const Group& group, const Variant& variant, int size)
{
    return std::string(group.name) + "/" + variant.path + "/" + std::to_string(size);
}

// Keeps the median of each case (time and counters) for the summary after the table.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    struct Median
    {
        double time = 0;
        double allocsPerUnit = 0;
        double heapBytesPerUnit = 0;
    };

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" &&
                !run.error_occurred) {
                Median& m = medians[run.run_name.str()];
                m.time = run.GetAdjustedRealTime();
                if (auto it = run.counters.find("allocs_per_unit"); it != run.counters.end()) {
                    m.allocsPerUnit = it->second.value;
                }
                if (auto it = run.counters.find("heap_bytes_per_unit"); it != run.counters.end()) {
                    m.heapBytesPerUnit = it->second.value;
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, Median> medians;
};

void printSummary(const MedianReporter& reporter)
{
    std::printf(
        "\nMedians of 5; each ratio is against the bare case of the same size, same run.\n");
    for (const Group& group : groups()) {
        for (const int size : *group.sizes) {
            const std::string base = caseName(group, group.variants.front(), size);
            const auto b = reporter.medians.find(base);
            if (b == reporter.medians.end() || b->second.time <= 0) {
                continue;
            }
            std::printf("%s/%d: bare %.0f us, %.1f allocs/%s", group.name, size, b->second.time,
                        b->second.allocsPerUnit, group.unit);
            for (std::size_t i = 1; i < group.variants.size(); ++i) {
                const auto m = reporter.medians.find(caseName(group, group.variants[i], size));
                if (m == reporter.medians.end()) {
                    continue;
                }
                std::printf(" | %s %.2fx (%.0f us), %.1f allocs/%s, %.0f heap bytes/%s",
                            group.variants[i].path, m->second.time / b->second.time, m->second.time,
                            m->second.allocsPerUnit, group.unit, m->second.heapBytesPerUnit,
                            group.unit);
            }
            std::printf("\n");
        }
    }
    for (const int size : kPageSizes) {
        std::printf("v6 page of %d messages: %lld bytes (%.0f per message)\n", size,
                    static_cast<long long>(pageBytes(size).size()),
                    static_cast<double>(pageBytes(size).size()) / size);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Five repetitions, interleaved at random so a busy machine slows every case alike; an
    // argument given on the command line wins.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    std::string minTime = "--benchmark_min_time=0.2";
    std::string plain = "--benchmark_color=false";
    args.insert(args.begin() + 1, {repetitions.data(), interleave.data(), aggregates.data(),
                                   minTime.data(), plain.data()});
    int count = static_cast<int>(args.size());
    for (const Group& group : groups()) {
        for (const int size : *group.sizes) {
            for (const Variant& variant : group.variants) {
                benchmark::RegisterBenchmark(caseName(group, variant, size).c_str(), variant.run,
                                             size)
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
