// Fuzz entry: arbitrary bytes, parsed as JSON the way answers are, read as a large record and as a
// page of them. Whatever the input, reading must end in a record or a failure value, and a
// record that reads must write, read back, and write the same JSON again (records are compared by
// their JSON: a not-a-number field makes a record unequal to its copy by design).
#include "api_client/wire/serializers.h"
#include "bench/wire/bench_records.h"
#include "domain/core/json_utils.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

using namespace ondrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Result<json::Json> parsed = json::parse(bytes);
    if (!parsed) {
        return 0;
    }
    auto message = wire::fromJson<bench::BenchMessage>(*parsed);
    if (message) {
        (void)message->toString();
        (void)message->hash();
        auto written = wire::toJson(*message);
        // Read date-times are UTC, so everything read can be written.
        if (!written) {
            std::abort();
        }
        auto again = wire::fromJson<bench::BenchMessage>(*written);
        if (!again) {
            std::abort();
        }
        auto rewritten = wire::toJson(*again);
        if (!rewritten || *rewritten != *written || again->hash() != message->hash()) {
            std::abort();
        }
    } else {
        (void)message.error().toString();
    }
    auto page = wire::fromJson<wire::List<bench::BenchMessage>>(*parsed);
    if (page) {
        (void)wire::toJson(*page);
    }
    return 0;
}
