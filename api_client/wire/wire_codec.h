#pragma once

#include "api_client/wire/type_descriptor.h"
#include "api_client/wire/value.h"
#include "api_client/wire/wire_error.h"

namespace ondrel::wire {
class RecordSchema;
}

#include <nlohmann/json_fwd.hpp>

// The JSON form of the family, used by the registry. Not for direct use: go through
// `Serializers`.
namespace ondrel::wire {

// How deep values may nest on read (records, lists, maps and JSON values together), so a hostile
// answer cannot exhaust the stack.
inline constexpr int kMaxReadDepth = 128;

WireResult<Value> readValue(const nlohmann::ordered_json& json, const TypeDescriptor& type,
                            int depth);
// A record by its schema, wrapped as a read of the record's type would be.
WireResult<RecordRef> readRecordOf(const nlohmann::ordered_json& json, const RecordSchema& schema);
WireResult<nlohmann::ordered_json> writeValue(const Value& value, const TypeDescriptor& type);

} // namespace ondrel::wire
