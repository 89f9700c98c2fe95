#include "api_client/wire/wire_codec.h"

#include "api_client/wire/record_schema.h"

#include <nlohmann/json.hpp>

namespace ondrel::wire {

namespace {

WireResult<Value> wireNull(const TypeDescriptor&)
{
    // A JSON null is null, without asking any serializer.
    return Value{};
}

int wireEnum(const nlohmann::ordered_json& json, const EnumSchema& schema, const Value*)
{
    // Never fails: anything outside the tables, or not text at all, is the fallback.
    return json.is_string() ? schema.fromWire(json.get_ref<const std::string&>())
                            : schema.fallback();
}

WireResult<nlohmann::ordered_json> wireEnumText(const EnumSchema& schema, int ordinal, bool)
{
    return nlohmann::ordered_json(schema.wireTextUtf8(ordinal));
}

int wireEnumFromText(std::string_view text, const EnumSchema& schema, const Value*)
{
    return schema.fromWire(text);
}

const std::string& wireEnumUtf8(const EnumSchema& schema, int ordinal)
{
    return schema.wireTextUtf8(ordinal);
}

WireError wrappedOnRead(const QString& typeName, WireError error)
{
    if (!error.isWrappedOnRead()) {
        return error;
    }
    return WireError::deserialization(typeName, std::move(error));
}

constexpr CodecPolicy kWirePolicy{
    .kinds = kindsOf(Kind::text, Kind::boolean, Kind::integer, Kind::number, Kind::real,
                     Kind::dateTime, Kind::date, Kind::json, Kind::list, Kind::map,
                     Kind::enumeration, Kind::record, Kind::oneOf),
    .unknownType = "No serializer for '%1'.",
    .integerName = "an integer",
    .realName = "a real number",
    .nullListItem = "null item in a list whose items may not be null",
    .nullMapValue = "null value in a map whose values may not be null",
    .nullRecord = "null is not a value",
    .missingField = "",
    .memberOrder = MemberOrder::arrival,
    .specialRealTexts = true,
    .utcDateTimes = true,
    .readNull = &wireNull,
    .readEnum = &wireEnum,
    .readEnumItem = nullptr,
    .writeEnum = &wireEnumText,
    .valueFailure = &wrappedOnRead,
    .fieldFailure = nullptr,
    .readEnumText = &wireEnumFromText,
    .enumWireText = &wireEnumUtf8,
};

} // namespace

const CodecPolicy& wireCodecPolicy()
{
    return kWirePolicy;
}

} // namespace ondrel::wire
