#include "second_api_client/transfer/transfer_codec.h"

#include "api_client/wire/builder_core.h"
#include "api_client/wire/value_semantics.h"
#include "second_api_client/transfer/transfer_schema.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace ondrel::transfer {

namespace {

using Json = nlohmann::ordered_json;
using wire::Kind;
using wire::Value;
using wire::WireError;
using wire::wireFailure;
using wire::WireResult;

QString kindName(const Json& json)
{
    switch (json.type()) {
    case Json::value_t::null:
        return QStringLiteral("null");
    case Json::value_t::object:
        return QStringLiteral("an object");
    case Json::value_t::array:
        return QStringLiteral("an array");
    case Json::value_t::string:
        return QStringLiteral("a string");
    case Json::value_t::boolean:
        return QStringLiteral("a boolean");
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return QStringLiteral("a number");
    default:
        return QStringLiteral("an unsupported value");
    }
}

// Never quotes the value itself: answers may carry tokens.
WireError wrongKind(const char* expected, const Json& json)
{
    return WireError::typeError(
        QStringLiteral("expected %1 but got %2").arg(QLatin1String(expected), kindName(json)));
}

// The failure of a field, naming the object and the key it broke in. Format failures stay format
// failures.
WireError inField(const wire::RecordSchema& schema, std::string_view key, const WireError& error)
{
    const QString text = schema.className() + QStringLiteral(" \"") +
                         QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())) +
                         QStringLiteral("\": ") + error.toString();
    return error.kind() == WireError::Kind::format ? WireError::formatError(text)
                                                   : WireError::typeError(text);
}

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An element of a list of enumerations in its text form, as it is then matched.
QString elementText(const Json& json)
{
    switch (json.type()) {
    case Json::value_t::string:
        return fromUtf8(json.get_ref<const std::string&>());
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

WireResult<Value> readAt(const Json& json, const wire::TypeDescriptor& type, int depth);

WireResult<Value> readObjectAt(const Json& json, const TransferSchema& schema, int depth)
{
    if (!json.is_object()) {
        return wireFailure(wrongKind("an object", json));
    }
    const int count = schema.fieldCount();
    // One pass over the members (they usually come in table order), then the fields in order.
    std::vector<const Json*> members(static_cast<size_t>(count), nullptr);
    int hint = 0;
    for (const auto& [key, member] : json.get_ref<const Json::object_t&>()) {
        const int index = schema.indexOfKey(key, hint);
        if (index < 0) {
            continue;
        }
        hint = index + 1;
        if (!member.is_null()) {
            members[static_cast<size_t>(index)] = &member;
        }
    }
    std::vector<Value> values = schema.defaultSlots();
    for (int i = 0; i < count; ++i) {
        const wire::FieldRow& field = schema.field(i);
        const Json* member = members[static_cast<size_t>(i)];
        Value& value = values[static_cast<size_t>(i)];
        if (schema.transferPresence(i) == Presence::alwaysNull) {
            continue; // only ever sent, and then as null
        }
        if (field.type->kind == Kind::enumeration) {
            // Never fails: a missing or non-text value keeps the field's default.
            if (member) {
                const int fallback =
                    wire::isSet(value) ? std::get<wire::EnumOrdinal>(value).ordinal : 0;
                value = wire::EnumOrdinal{static_cast<std::uint16_t>(readEnumOrdinal(
                    *member, TransferEnumSchema::of(field.type->enumSchema()), fallback))};
            }
            continue;
        }
        if (!member) {
            if (field.type->kind == Kind::list) {
                value = wire::emptyListRef();
            } else if (field.type->kind == Kind::map) {
                value = wire::emptyMapRef();
            } else if (!wire::isSet(value) && schema.transferPresence(i) == Presence::required) {
                return wireFailure(
                    inField(schema, field.wireKey,
                            WireError::typeError(QStringLiteral("required but missing or null"))));
            }
            continue;
        }
        WireResult<Value> read = readAt(*member, *field.type, depth + 1);
        if (!read) {
            return wireFailure(inField(schema, field.wireKey, read.error()));
        }
        value = std::move(*read);
    }
    WireResult<wire::RecordRef> record = wire::finishRecord(schema, std::move(values));
    if (!record) {
        return wireFailure(std::move(record.error()));
    }
    return Value(std::move(*record));
}

WireResult<Value> readList(const Json& json, const wire::TypeDescriptor& type, int depth)
{
    if (!json.is_array()) {
        return wireFailure(wrongKind("an array", json));
    }
    std::vector<Value> items;
    items.reserve(json.size());
    const wire::TypeDescriptor& item = *type.item;
    for (const Json& element : json) {
        if (item.kind == Kind::enumeration) {
            const int ordinal =
                TransferEnumSchema::of(item.enumSchema()).match(elementText(element));
            items.emplace_back(wire::EnumOrdinal{static_cast<std::uint16_t>(ordinal)});
            continue;
        }
        if (element.is_null()) {
            return wireFailure(WireError::typeError(QStringLiteral("null item in a list")));
        }
        WireResult<Value> value = readAt(element, item, depth + 1);
        if (!value) {
            return wireFailure(std::move(value.error()));
        }
        items.push_back(std::move(*value));
    }
    return Value(wire::ListRef(std::make_shared<const wire::ListData>(std::move(items))));
}

WireResult<Value> readMap(const Json& json, const wire::TypeDescriptor& type, int depth)
{
    if (!json.is_object()) {
        return wireFailure(wrongKind("an object", json));
    }
    std::vector<std::pair<QString, Value>> entries;
    entries.reserve(json.size());
    const wire::TypeDescriptor& item = *type.item;
    for (const auto& [key, element] : json.get_ref<const Json::object_t&>()) {
        if (item.kind == Kind::enumeration) {
            const int ordinal =
                TransferEnumSchema::of(item.enumSchema()).match(elementText(element));
            entries.emplace_back(fromUtf8(key),
                                 wire::EnumOrdinal{static_cast<std::uint16_t>(ordinal)});
            continue;
        }
        if (element.is_null()) {
            return wireFailure(WireError::typeError(QStringLiteral("null value in a map")));
        }
        WireResult<Value> value = readAt(element, item, depth + 1);
        if (!value) {
            return wireFailure(std::move(value.error()));
        }
        entries.emplace_back(fromUtf8(key), std::move(*value));
    }
    return Value(wire::MapRef(std::make_shared<const wire::MapData>(std::move(entries))));
}

// A value that is present and not null, by the rule of its kind.
WireResult<Value> readAt(const Json& json, const wire::TypeDescriptor& type, int depth)
{
    if (depth > kMaxReadDepth) {
        return wireFailure(WireError::typeError(QStringLiteral("JSON nested too deeply")));
    }
    switch (type.kind) {
    case Kind::text:
        if (!json.is_string()) {
            return wireFailure(wrongKind("a string", json));
        }
        return Value(fromUtf8(json.get_ref<const std::string&>()));
    case Kind::boolean:
        if (!json.is_boolean()) {
            return wireFailure(wrongKind("a boolean", json));
        }
        return Value(json.get<bool>());
    case Kind::real:
        if (json.is_number_unsigned()) {
            return Value(static_cast<double>(json.get<quint64>()));
        }
        if (json.is_number_integer()) {
            return Value(static_cast<double>(json.get<qint64>()));
        }
        if (json.is_number_float()) {
            return Value(json.get<double>());
        }
        return wireFailure(wrongKind("a number", json));
    case Kind::dateTime: {
        if (!json.is_string()) {
            return wireFailure(wrongKind("a string", json));
        }
        const std::optional<DateTime> parsed =
            DateTime::tryParse(fromUtf8(json.get_ref<const std::string&>()));
        if (!parsed) {
            return wireFailure(WireError::formatError(QStringLiteral("Invalid date format")));
        }
        return Value(*parsed);
    }
    case Kind::json:
        return Value(wire::JsonValue(json));
    case Kind::record:
        return readObjectAt(json, TransferSchema::of(type.recordSchema()), depth);
    case Kind::list:
        return readList(json, type, depth);
    case Kind::map:
        return readMap(json, type, depth);
    case Kind::enumeration:
        return Value(wire::EnumOrdinal{static_cast<std::uint16_t>(
            readEnumOrdinal(json, TransferEnumSchema::of(type.enumSchema()), 0))});
    case Kind::integer:
    case Kind::number:
    case Kind::date:
    case Kind::oneOf:
        break;
    }
    return wireFailure(WireError::stateError(
        QStringLiteral("%1 is not a type of the transfer objects").arg(type.name())));
}

WireResult<Json> writeAt(const Value& value, const wire::TypeDescriptor& type);

WireResult<Json> writeRecord(const wire::RecordData& record)
{
    const TransferSchema& schema = TransferSchema::of(*record.schema);
    Json object = Json::object();
    // Keys are unique and written in table order, so members are appended without a lookup.
    auto& members = static_cast<std::vector<std::pair<const std::string, Json>>&>(
        object.get_ref<Json::object_t&>());
    members.reserve(static_cast<size_t>(schema.fieldCount()));
    for (int i = 0; i < schema.fieldCount(); ++i) {
        const wire::FieldRow& field = schema.field(i);
        Json json;
        if (schema.transferPresence(i) != Presence::alwaysNull) {
            WireResult<Json> written = writeAt(record.values[static_cast<size_t>(i)], *field.type);
            if (!written) {
                return wireFailure(inField(schema, field.wireKey, written.error()));
            }
            json = std::move(*written);
        }
        members.emplace_back(std::string(field.wireKey), std::move(json));
    }
    return object;
}

WireResult<Json> writeAt(const Value& value, const wire::TypeDescriptor& type)
{
    return std::visit(
        [&](const auto& v) -> WireResult<Json> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return Json(nullptr);
            } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, qint64>) {
                return Json(v);
            } else if constexpr (std::is_same_v<T, double>) {
                if (!std::isfinite(v)) {
                    return wireFailure(WireError::invalidArgument(
                        QStringLiteral("number"),
                        QStringLiteral("%1 is not a finite number").arg(wire::realText(v))));
                }
                return Json(v);
            } else if constexpr (std::is_same_v<T, QString>) {
                return Json(v.toStdString());
            } else if constexpr (std::is_same_v<T, DateTime>) {
                return Json(v.toIso8601String().toStdString());
            } else if constexpr (std::is_same_v<T, wire::EnumOrdinal>) {
                const TransferEnumSchema& schema = TransferEnumSchema::of(type.enumSchema());
                if (v.ordinal == 0 || v.ordinal > schema.namedCount()) {
                    return Json(nullptr);
                }
                return Json(schema.wireTextUtf8(v.ordinal));
            } else if constexpr (std::is_same_v<T, wire::JsonValue>) {
                return v.get();
            } else if constexpr (std::is_same_v<T, wire::RecordRef>) {
                return writeRecord(*v);
            } else if constexpr (std::is_same_v<T, wire::ListRef>) {
                Json array = Json::array();
                array.get_ref<Json::array_t&>().reserve(v->items.size());
                const bool enumItems = type.item->kind == Kind::enumeration;
                for (const Value& item : v->items) {
                    if (enumItems && std::get<wire::EnumOrdinal>(item).ordinal == 0) {
                        return wireFailure(WireError::invalidArgument(
                            type.item->name(),
                            QStringLiteral("swaggerGeneratedUnknown has no wire text")));
                    }
                    WireResult<Json> json = writeAt(item, *type.item);
                    if (!json) {
                        return json;
                    }
                    array.push_back(std::move(*json));
                }
                return array;
            } else if constexpr (std::is_same_v<T, wire::MapRef>) {
                Json object = Json::object();
                auto& members = static_cast<std::vector<std::pair<const std::string, Json>>&>(
                    object.get_ref<Json::object_t&>());
                members.reserve(v->entries.size());
                for (const auto& [key, item] : v->entries) {
                    WireResult<Json> json = writeAt(item, *type.item);
                    if (!json) {
                        return json;
                    }
                    members.emplace_back(key.toStdString(), std::move(*json));
                }
                return object;
            } else {
                return wireFailure(WireError::stateError(
                    QStringLiteral("%1 is not a type of the transfer objects").arg(type.name())));
            }
        },
        value);
}

} // namespace

WireResult<wire::RecordRef> readObject(const Json& json, const wire::RecordSchema& schema)
{
    WireResult<Value> value = readObjectAt(json, TransferSchema::of(schema), 0);
    if (!value) {
        return wireFailure(std::move(value.error()));
    }
    return std::get<wire::RecordRef>(std::move(*value));
}

WireResult<Value> readValue(const Json& json, const wire::TypeDescriptor& type)
{
    if (json.is_null()) {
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
    return readAt(json, type, 0);
}

int readEnumOrdinal(const Json& json, const TransferEnumSchema& schema, int fallback)
{
    if (!json.is_string()) {
        return fallback;
    }
    return schema.match(fromUtf8(json.get_ref<const std::string&>()));
}

WireResult<Json> writeValue(const Value& value, const wire::TypeDescriptor& type)
{
    return writeAt(value, type);
}

template <class J> WireResult<J> writeValueAs(const Value& value, const wire::TypeDescriptor& type)
{
    return writeAt(value, type);
}
template WireResult<Json> writeValueAs<Json>(const Value&, const wire::TypeDescriptor&);

template <class J> WireResult<J> writeObjectAs(const wire::RecordRef& record)
{
    return writeRecord(*record);
}
template WireResult<Json> writeObjectAs<Json>(const wire::RecordRef&);

} // namespace ondrel::transfer
