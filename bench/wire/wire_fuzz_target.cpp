// Fuzz entry: arbitrary bytes, parsed as JSON the way answers are, read as a large record and as a
// page of them. Whatever the input, reading must end in a record or a failure value, and a
// record that reads must write, read back, and write the same JSON again (records are compared by
// their JSON: a not-a-number field makes a record unequal to its copy by design). Reading straight
// from the bytes must give what reading the parsed tree gives (the same record or the same
// failure text), and writing straight to text the bytes the tree dumps. The check an answer gets
// before it travels as bytes must agree with the parse.
#include "api_client/wire/serializers.h"
#include "bench/wire/bench_records.h"
#include "domain/core/json_utils.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

using namespace ondrel;

namespace {

// Both reads agree: the same record (by its JSON) or the same failure.
template <class T> void expectSameRead(const wire::WireResult<T>& tree, std::string_view bytes)
{
    const wire::WireResult<T> text = wire::fromJsonText<T>(bytes);
    if (tree.has_value() != text.has_value()) {
        std::abort();
    }
    if (!tree) {
        if (tree.error().toString() != text.error().toString()) {
            std::abort();
        }
        return;
    }
    auto fromTree = wire::toJson(*tree);
    auto fromText = wire::toJson(*text);
    if (fromTree.has_value() != fromText.has_value() ||
        (fromTree && fromTree->dump() != fromText->dump())) {
        std::abort();
    }
}

// Writing straight to text gives the dumped tree, or the same failure.
template <class T> void expectSameText(const T& value)
{
    auto tree = wire::toJson(value);
    auto text = wire::toJsonText(value);
    if (tree.has_value() != text.has_value()) {
        std::abort();
    }
    if (tree ? text->toStdString() != tree->dump()
             : text.error().toString() != tree.error().toString()) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::string_view view(bytes.constData(), size);
    Result<json::Json> parsed = json::parse(bytes);
    // The check an answer gets before it travels as bytes agrees with the parse, failure text
    // included; and the linear parse builds what the ordered type's own parser builds (on small
    // inputs only: that one is quadratic in the members of an object).
    const std::optional<OndrelError> checked = json::check(bytes, json::kDefaultMaxDepth);
    if (checked.has_value() == parsed.has_value() ||
        (checked && checked->message != parsed.error().message)) {
        std::abort();
    }
    if (parsed && size <= 4096) {
        const json::Json own = json::Json::parse(view, nullptr, /*allow_exceptions=*/false);
        if (own.is_discarded() || own != *parsed) {
            std::abort();
        }
    }
    if (!parsed) {
        // Text that is not JSON is refused by the text path too; deeper nesting than the tree
        // parse allows is read there up to its own limit, and must end cleanly.
        const bool malformed = parsed.error().message == QStringLiteral("Malformed JSON");
        if (wire::fromJsonText<bench::BenchMessage>(view) && malformed) {
            std::abort();
        }
        if (wire::fromJsonText<wire::List<bench::BenchMessage>>(view) && malformed) {
            std::abort();
        }
        return 0;
    }
    auto message = wire::fromJson<bench::BenchMessage>(*parsed);
    expectSameRead(message, view);
    if (message) {
        (void)message->toString();
        (void)message->hash();
        auto written = wire::toJson(*message);
        // Read date-times are UTC, so everything read can be written.
        if (!written) {
            std::abort();
        }
        expectSameText(*message);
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
    expectSameRead(page, view);
    if (page) {
        (void)wire::toJson(*page);
        expectSameText(*page);
    }
    return 0;
}
