// Reading and writing a page of 100 message-sized records through the wire runtime, reported
// against a plain JSON parse (and dump) of the same bytes measured in the same run.
#include "api_client/wire/serializers.h"
#include "bench/wire/bench_records.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

using namespace ondrel;
using Json = nlohmann::ordered_json;
using Page = wire::List<bench::BenchMessage>;

namespace {

const QByteArray& pageBytes()
{
    static const QByteArray bytes = bench::benchPageJson(100);
    return bytes;
}

Json parsePage()
{
    const QByteArray& bytes = pageBytes();
    return Json::parse(bytes.constData(), bytes.constData() + bytes.size());
}

void BM_ParseOnly(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(parsePage());
    }
    state.SetBytesProcessed(state.iterations() * pageBytes().size());
}

void BM_ParseAndRead(benchmark::State& state)
{
    for (auto _ : state) {
        auto page = wire::fromJson<Page>(parsePage());
        if (!page || page->size() != 100) {
            state.SkipWithError("the page did not read");
            break;
        }
        benchmark::DoNotOptimize(page);
    }
    state.SetBytesProcessed(state.iterations() * pageBytes().size());
}

void BM_DumpOnly(benchmark::State& state)
{
    const Json parsed = parsePage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(parsed.dump());
    }
}

void BM_WriteAndDump(benchmark::State& state)
{
    const Page page = *wire::fromJson<Page>(parsePage());
    for (auto _ : state) {
        auto json = wire::toJson(page);
        if (!json) {
            state.SkipWithError("the page did not write");
            break;
        }
        benchmark::DoNotOptimize(json->dump());
    }
}

BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseAndRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DumpOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteAndDump)->Unit(benchmark::kMicrosecond);

// Keeps each run's time per iteration so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

void printRatio(const RatioReporter& reporter, const char* label, const char* measured,
                const char* baseline)
{
    const auto m = reporter.times.find(measured);
    const auto b = reporter.times.find(baseline);
    if (m != reporter.times.end() && b != reporter.times.end() && b->second > 0) {
        std::printf("%s: %.2fx the plain JSON baseline (%s vs %s)\n", label, m->second / b->second,
                    measured, baseline);
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("page: 100 records, %lld bytes\n", static_cast<long long>(pageBytes().size()));
    printRatio(reporter, "read (parse + records)", "BM_ParseAndRead", "BM_ParseOnly");
    printRatio(reporter, "write (records + dump)", "BM_WriteAndDump", "BM_DumpOnly");
    benchmark::Shutdown();
    return 0;
}
