#pragma once

#include "api_client/wire/date.h"
#include "api_client/wire/json_value.h"
#include "domain/core/date_time.h"

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

// The type-erased storage behind every record of the family. Generated record classes are thin
// typed views over it; the generic runtime (build, read, write, equality, hash, text form) works
// on these values alone, so it is compiled once rather than per record.
namespace ondrel::wire {

class RecordSchema;

struct EnumOrdinal
{
    std::uint16_t ordinal = 0;
    friend bool operator==(const EnumOrdinal&, const EnumOrdinal&) = default;
};

struct RecordData;
struct ListData;
struct MapData;
struct OneOfData;
using RecordRef = std::shared_ptr<const RecordData>;
using ListRef = std::shared_ptr<const ListData>;
using MapRef = std::shared_ptr<const MapData>;
using OneOfRef = std::shared_ptr<const OneOfData>;

// One field slot, list item or map value. `std::monostate` is "unset" (and JSON null). A number
// field holds a qint64 or a double, whichever arrived; integer fields hold qint64, real fields
// double.
using Value = std::variant<std::monostate, bool, qint64, double, QString, DateTime, Date,
                           EnumOrdinal, JsonValue, RecordRef, ListRef, MapRef, OneOfRef>;

inline bool isSet(const Value& value)
{
    return !std::holds_alternative<std::monostate>(value);
}

// A built record: its schema and one slot per field, in schema order. Never changed once made.
struct RecordData
{
    const RecordSchema* schema = nullptr;
    std::vector<Value> values;
};

// An immutable list. Its hash is computed at the first request and kept (-1: not yet).
struct ListData
{
    ListData() = default;
    explicit ListData(std::vector<Value> values) : items(std::move(values)) {}
    std::vector<Value> items;
    mutable std::atomic<std::int64_t> cachedHash{-1};
};

// An immutable map from text, in insertion order; keys are unique.
struct MapData
{
    MapData() = default;
    explicit MapData(std::vector<std::pair<QString, Value>> values) : entries(std::move(values)) {}
    std::vector<std::pair<QString, Value>> entries;
    mutable std::atomic<std::int64_t> cachedHash{-1};
    const Value* find(const QString& key) const;
};

// The value of a one-of field: which alternative it holds (by position) and that value.
struct OneOfData
{
    int alternative = 0;
    Value value;
};

const ListRef& emptyListRef();
const MapRef& emptyMapRef();

} // namespace ondrel::wire
