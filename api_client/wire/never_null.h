#pragma once

#include <initializer_list>
#include <string_view>

namespace ondrel::wire {

class RecordSchema;

// "Optional, never null": a field written only while set, whose key may be absent but whose JSON
// null fails the read ("Deserializing to '<type>' failed due to: null is not a value") instead
// of reading as an absent key, as a null does everywhere else. The field keeps the presence
// `optional` in its table; the record's .cpp names it once, beside its definition:
//   ONDREL_WIRE_RECORD_DEFINE(WorkspaceV5)
//   ONDREL_WIRE_NEVER_NULL(WorkspaceV5, "domainReferralMode");
// Marks are made while the program starts and only read afterwards.
bool markNeverNull(const RecordSchema& schema, std::initializer_list<std::string_view> fields);
// Whether field `index` of `schema` refuses a null; asked only when a null member is met.
bool isNeverNull(const RecordSchema& schema, int index);

} // namespace ondrel::wire

#define ONDREL_WIRE_NEVER_NULL(Name, ...)                                                          \
    [[maybe_unused]] const bool wireNeverNull_##Name =                                             \
        ::ondrel::wire::markNeverNull(wireRecordSchema_##Name(), {__VA_ARGS__})
