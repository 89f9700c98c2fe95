#pragma once

#include "api_client/wire/type_descriptor.h"
#include "api_client/wire/value.h"
#include "api_client/wire/wire_error.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

// The one JSON codec of the record families. The walk over JSON and values is shared: records by
// their field tables, lists, maps, one-of values, the nesting limit, the kinds of JSON each value
// kind takes. What a family reads and writes its own way is its `CodecPolicy`: the first client's
// is `wireCodecPolicy()` (wire_codec.h), the second client's sits beside its transfer objects.
namespace ondrel::wire {

class EnumSchema;
class RecordSchema;

// How deep values may nest on read (records, lists, maps and JSON values together), so a hostile
// answer cannot exhaust the stack.
inline constexpr int kMaxReadDepth = 128;

// A set of value kinds, one bit per `Kind`.
using KindSet = std::uint32_t;
constexpr KindSet kindBit(Kind kind)
{
    return KindSet{1} << static_cast<unsigned>(kind);
}
template <class... K> constexpr KindSet kindsOf(K... kinds)
{
    return (kindBit(kinds) | ...);
}

enum class MemberOrder : std::uint8_t {
    // Members are read in the order they arrive, the first broken one failing the read; a
    // required field left unset fails when the record is made, as a build would.
    arrival,
    // Fields are read in table order; a required field that is missing or null fails there.
    table,
};

// What a family decides on its own. A constant per family; hooks marked "none:" may be null.
struct CodecPolicy
{
    // The value kinds the family has; any other fails with `unknownType` ("%1": the type's name).
    KindSet kinds = 0;
    const char* unknownType = "";

    // Read failures. A JSON value of the wrong kind fails with "expected <a kind> but got <its
    // kind>", numbers named by these two.
    const char* integerName = "";
    const char* realName = "";
    const char* nullListItem = "";
    const char* nullMapValue = "";
    // What reading a record from null fails with; none: as any value that is not an object.
    const char* nullRecord = nullptr;
    // A required field missing or null, with MemberOrder::table.
    const char* missingField = "";

    MemberOrder memberOrder = MemberOrder::arrival;
    // "NaN", "INF" and "-INF" stand for the special reals both ways; without, writing one fails.
    bool specialRealTexts = false;
    // Date-times are read into UTC and a local one is refused on write; without, both are kept.
    bool utcDateTimes = false;

    // A JSON null where a value stands on its own: the whole read, or an item that may be null.
    WireResult<Value> (*readNull)(const TypeDescriptor& type) = nullptr;
    // An enumeration from JSON that is not null. `fieldDefault` is what the field held before the
    // read (its declared default, or unset); null outside a field. Never fails.
    int (*readEnum)(const nlohmann::ordered_json& json, const EnumSchema& schema,
                    const Value* fieldDefault) = nullptr;
    // An enumeration item of a list or map, null included; none: read as any other item.
    int (*readEnumItem)(const nlohmann::ordered_json& json, const EnumSchema& schema) = nullptr;
    // An enumeration value's JSON; `inList` for an item of a list.
    WireResult<nlohmann::ordered_json> (*writeEnum)(const EnumSchema& schema, int ordinal,
                                                    bool inList) = nullptr;
    // A read failure of a value of the named type, as the level above sees it; none: unchanged.
    WireError (*valueFailure)(const QString& typeName, WireError error) = nullptr;
    // A failure inside a record's field (read or write), as the record passes it on; none:
    // unchanged.
    WireError (*fieldFailure)(const RecordSchema& schema, int index, WireError error) = nullptr;

    // Reading and writing JSON text without a tree: an enumeration that arrived as JSON text
    // (`readEnum` for a JSON string, without making one), and the text an enumeration value is
    // written as, a JSON string (`writeEnum` without making one). None: those two hooks serve.
    int (*readEnumText)(std::string_view text, const EnumSchema& schema,
                        const Value* fieldDefault) = nullptr;
    const std::string& (*enumWireText)(const EnumSchema& schema, int ordinal) = nullptr;
};

// Reads a value of `type`; JSON null is the policy's `readNull`.
WireResult<Value> readJson(const CodecPolicy& policy, const nlohmann::ordered_json& json,
                           const TypeDescriptor& type);
// A record by its schema, failing as a read of the record's type would.
WireResult<RecordRef> readJsonRecord(const CodecPolicy& policy, const nlohmann::ordered_json& json,
                                     const RecordSchema& schema);
WireResult<nlohmann::ordered_json> writeJson(const CodecPolicy& policy, const Value& value,
                                             const TypeDescriptor& type);
WireResult<nlohmann::ordered_json> writeJsonRecord(const CodecPolicy& policy,
                                                   const RecordData& record);

// The same read straight from JSON text, without a tree in between: values are made as the
// parser meets them (a JSON value field alone is held as a tree, as it must keep its members as
// sent). The answer is the one `readJson` gives for the parsed text: a value that does not read
// is read again through the tree, so every failure has the tree walk's exact text. Text that is
// not JSON fails as "Malformed JSON at byte N", nesting deeper than `kMaxReadDepth` + 1 as
// "JSON nested too deeply". Objects with many members cost linear time (duplicate keys: the
// last value, at the first key's place).
WireResult<Value> readJsonText(const CodecPolicy& policy, std::string_view text,
                               const TypeDescriptor& type);
// The JSON text of a value, compact, byte for byte what dumping `writeJson`'s tree gives, and
// with the same failures; no tree is built.
WireResult<std::string> writeJsonText(const CodecPolicy& policy, const Value& value,
                                      const TypeDescriptor& type);

// JSON text into the ordered tree in linear time (the ordered type's own parser looks for an
// earlier member at every insert), refusing nesting deeper than `maxDepth` containers. For the
// places that must keep a foreign member order.
WireResult<nlohmann::ordered_json> parseOrderedJson(std::string_view text, int maxDepth);

} // namespace ondrel::wire
