#pragma once

#include <QString>
#include <cstdint>

namespace ondrel::wire {

class RecordSchema;
class EnumSchema;

enum class Kind : std::uint8_t {
    text,
    boolean,
    integer,
    number,
    real,
    dateTime,
    date,
    json,
    list,
    map,
    enumeration,
    record,
    oneOf,
};

// What the registry needs to know to read or write one value: the kind, the item type of a list
// or the value type of a map (and whether those items may be null), the schema of a record or an
// enumeration, the alternatives of a one-of. Descriptors are constants made at compile time
// (see `typeOf` in value_traits.h); schemas are reached through functions so that two records
// may refer to each other.
struct TypeDescriptor
{
    Kind kind = Kind::text;
    const TypeDescriptor* item = nullptr;
    bool itemNullable = false;
    const RecordSchema& (*recordSchema)() = nullptr;
    const EnumSchema& (*enumSchema)() = nullptr;
    const TypeDescriptor* const* alternatives = nullptr;
    int alternativeCount = 0;

    // "String", "bool", "int", "num", "double", "DateTime", "Date", "JsonObject",
    // "List<String>", "Map<String, num>", "OneOf<String, int>", or the record's or enumeration's
    // name. Used in error texts.
    QString name() const;
};

} // namespace ondrel::wire
