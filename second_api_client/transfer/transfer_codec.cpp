#include "second_api_client/transfer/transfer_codec.h"

#include "api_client/wire/record_schema.h"
#include "api_client/wire/value_semantics.h"
#include "second_api_client/transfer/transfer_schema.h"

#include <nlohmann/json.hpp>

namespace ondrel::transfer {

namespace {

using Json = nlohmann::ordered_json;
using wire::Kind;
using wire::Value;
using wire::WireError;
using wire::wireFailure;
using wire::WireResult;

// An element of a list of enumerations in its text form, as it is then matched.
QString elementText(const Json& json)
{
    switch (json.type()) {
    case Json::value_t::string:
        return QString::fromStdString(json.get_ref<const std::string&>());
    case Json::value_t::null:
        return QStringLiteral("null");
    case Json::value_t::boolean:
        return json.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer:
        return QString::number(json.get<qint64>());
    case Json::value_t::number_unsigned:
        return QString::number(json.get<quint64>());
    case Json::value_t::number_float:
        return wire::realText(json.get<double>());
    default:
        return QString::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
}

// Null standing alone: an empty list or map, the unknown value; anything else is refused.
WireResult<Value> transferNull(const wire::TypeDescriptor& type)
{
    switch (type.kind) {
    case Kind::list:
        return Value(wire::emptyListRef());
    case Kind::map:
        return Value(wire::emptyMapRef());
    case Kind::enumeration:
        return Value(wire::EnumOrdinal{0});
    default:
        return wireFailure(
            WireError::typeError(QStringLiteral("null is not a %1").arg(type.name())));
    }
}

// A value that is not text keeps the field's default (none outside a field: the unknown value).
int transferEnum(const Json& json, const wire::EnumSchema& schema, const Value* fieldDefault)
{
    const int fallback = fieldDefault && wire::isSet(*fieldDefault)
                             ? std::get<wire::EnumOrdinal>(*fieldDefault).ordinal
                             : 0;
    return readEnumOrdinal(json, TransferEnumSchema::of(schema), fallback);
}

int transferEnumItem(const Json& json, const wire::EnumSchema& schema)
{
    return TransferEnumSchema::of(schema).match(elementText(json));
}

WireResult<Json> transferEnumText(const wire::EnumSchema& schema, int ordinal, bool inList)
{
    const TransferEnumSchema& transferSchema = TransferEnumSchema::of(schema);
    if (inList && ordinal == 0) {
        return wireFailure(WireError::invalidArgument(
            schema.name(), QStringLiteral("swaggerGeneratedUnknown has no wire text")));
    }
    if (ordinal == 0 || ordinal > transferSchema.namedCount()) {
        return Json(nullptr);
    }
    return Json(transferSchema.wireTextUtf8(ordinal));
}

// The failure of a field, naming the object and the key it broke in. Format failures stay format
// failures.
WireError inField(const wire::RecordSchema& schema, int index, WireError error)
{
    const std::string_view key = schema.field(index).wireKey;
    const QString text = schema.className() + QStringLiteral(" \"") +
                         QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())) +
                         QStringLiteral("\": ") + error.toString();
    return error.kind() == WireError::Kind::format ? WireError::formatError(text)
                                                   : WireError::typeError(text);
}

constexpr wire::CodecPolicy kTransferPolicy{
    .kinds = wire::kindsOf(Kind::text, Kind::boolean, Kind::real, Kind::dateTime, Kind::json,
                           Kind::list, Kind::map, Kind::enumeration, Kind::record),
    .unknownType = "%1 is not a type of the transfer objects",
    .integerName = "a number",
    .realName = "a number",
    .nullListItem = "null item in a list",
    .nullMapValue = "null value in a map",
    .nullRecord = nullptr,
    .missingField = "required but missing or null",
    .memberOrder = wire::MemberOrder::table,
    .specialRealTexts = false,
    .utcDateTimes = false,
    .readNull = &transferNull,
    .readEnum = &transferEnum,
    .readEnumItem = &transferEnumItem,
    .writeEnum = &transferEnumText,
    .valueFailure = nullptr,
    .fieldFailure = &inField,
};

} // namespace

WireResult<wire::RecordRef> readObject(const Json& json, const wire::RecordSchema& schema)
{
    return wire::readJsonRecord(kTransferPolicy, json, schema);
}

WireResult<Value> readValue(const Json& json, const wire::TypeDescriptor& type)
{
    return wire::readJson(kTransferPolicy, json, type);
}

int readEnumOrdinal(const Json& json, const TransferEnumSchema& schema, int fallback)
{
    if (!json.is_string()) {
        return fallback;
    }
    return schema.match(QString::fromStdString(json.get_ref<const std::string&>()));
}

WireResult<Json> writeValue(const Value& value, const wire::TypeDescriptor& type)
{
    return wire::writeJson(kTransferPolicy, value, type);
}

template <class J> WireResult<J> writeValueAs(const Value& value, const wire::TypeDescriptor& type)
{
    return wire::writeJson(kTransferPolicy, value, type);
}
template WireResult<Json> writeValueAs<Json>(const Value&, const wire::TypeDescriptor&);

template <class J> WireResult<J> writeObjectAs(const wire::RecordRef& record)
{
    return wire::writeJsonRecord(kTransferPolicy, *record);
}
template WireResult<Json> writeObjectAs<Json>(const wire::RecordRef&);

} // namespace ondrel::transfer
