#pragma once

#include "api_client/src/model/label_type.h"
#include "api_client/wire/wire.h"

// Small records that exercise what the real models do not: nested records,
// defaults, every value kind.
namespace ondrel::wire::testing {

#define ONDREL_WIRE_VALUES_TestDirection(V) V(newer, "newer") V(older, "older")
ONDREL_WIRE_ENUM(TestDirection)

#define ONDREL_WIRE_VALUES_TestKeywordEnum(V) V(private_, "private") V(toolCall, "tool_call")
ONDREL_WIRE_ENUM(TestKeywordEnum)

#define ONDREL_WIRE_VALUES_TestNumericEnum(V) V(n1, "1") V(n2, "2")
ONDREL_WIRE_ENUM(TestNumericEnum)

#define ONDREL_WIRE_FIELDS_TestInner(F)                                                            \
    F(QString, id, "id", required)                                                                 \
    F(QString, note, "note", optional)
ONDREL_WIRE_RECORD(TestInner)

// No required field: builds empty.
#define ONDREL_WIRE_FIELDS_TestSummary(F)                                                          \
    F(wire::Map<wire::Number>, counts, "counts", always)                                           \
    F(wire::List<QString>, top, "top", always)
ONDREL_WIRE_RECORD(TestSummary)

#define ONDREL_WIRE_FIELDS_TestOuter(F)                                                            \
    F(QString, title, "title", required)                                                           \
    F(TestInner, inner, "inner", required)                                                         \
    F(TestSummary, summary, "summary", required)                                                   \
    F(TestInner, extra, "extra", optional)                                                         \
    F(TestInner, maybe, "maybe", requiredNullable)                                                 \
    F(wire::List<TestInner>, items, "items", always)                                               \
    F(wire::List<QString>, tags, "tags", optional)
ONDREL_WIRE_RECORD(TestOuter)

#define ONDREL_WIRE_FIELDS_TestPaging(F)                                                           \
    F(wire::Number, skip, "skip", required, 0)                                                     \
    F(wire::Number, limit, "limit", required, 100)                                                 \
    F(TestDirection, direction, "direction", required, TestDirection::newer)                       \
    F(QString, cursor, "cursor", optionalNullable)
ONDREL_WIRE_RECORD(TestPaging)

// A type with a comma is named by an alias first (macro arguments split at commas).
using TextOrInteger = wire::OneOf<QString, qint64>;

#define ONDREL_WIRE_FIELDS_TestKinds(F)                                                            \
    F(qint64, count, "count", optional)                                                            \
    F(double, ratio, "ratio", optional)                                                            \
    F(DateTime, at, "at", optional)                                                                \
    F(wire::Date, day, "day", optional)                                                            \
    F(wire::JsonValue, raw, "raw", optional)                                                       \
    F(wire::Map<std::optional<wire::JsonValue>>, loose, "loose", optional)                         \
    F(wire::List<std::optional<QString>>, gaps, "gaps", optional)                                  \
    F(TextOrInteger, either, "either", optional)                                                   \
    F(TestKeywordEnum, keyword, "keyword", optional)                                               \
    F(TestNumericEnum, numeric, "numeric", optional)                                               \
    F(wire::Number, amount, "amount", optional)
ONDREL_WIRE_RECORD(TestKinds)

} // namespace ondrel::wire::testing
