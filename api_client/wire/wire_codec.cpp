#include "api_client/wire/wire_codec.h"

#include "api_client/wire/builder_core.h"
#include "api_client/wire/record_schema.h"

#include <QStringList>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

namespace ondrel::wire {

namespace {

using Json = nlohmann::ordered_json;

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
        return QStringLiteral("an integer");
    case Json::value_t::number_float:
        return QStringLiteral("a real number");
    default:
        return QStringLiteral("an unsupported value");
    }
}

// Never quotes the value itself: answers may carry secrets.
WireError wrongKind(const char* expected, const Json& json)
{
    return WireError::typeError(
        QStringLiteral("expected %1 but got %2").arg(QLatin1String(expected), kindName(json)));
}

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<double> specialNumber(const std::string& text)
{
    if (text == "NaN") {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (text == "INF") {
        return std::numeric_limits<double>::infinity();
    }
    if (text == "-INF") {
        return -std::numeric_limits<double>::infinity();
    }
    return std::nullopt;
}

// How deep a JSON value nests, counted without recursion.
bool jsonWithinDepth(const Json& root, int allowed)
{
    std::vector<std::pair<const Json*, int>> pending{{&root, 0}};
    while (!pending.empty()) {
        const auto [json, depth] = pending.back();
        pending.pop_back();
        if (!json->is_structured()) {
            continue;
        }
        if (depth >= allowed) {
            return false;
        }
        for (const Json& child : *json) {
            pending.emplace_back(&child, depth + 1);
        }
    }
    return true;
}

WireResult<Value> readRecord(const Json& json, const RecordSchema& schema, int depth)
{
    if (!json.is_object()) {
        return wireFailure(wrongKind("an object", json));
    }
    std::vector<Value> values = schema.defaultSlots();
    int hint = 0;
    for (const auto& [key, member] : json.get_ref<const Json::object_t&>()) {
        // Null members were never there: a null reads exactly as an absent key.
        if (member.is_null()) {
            continue;
        }
        const int index = schema.indexOfKey(key, hint);
        if (index < 0) {
            continue; // a member the record does not list is ignored
        }
        hint = index + 1;
        WireResult<Value> value = readValue(member, *schema.field(index).type, depth + 1);
        if (!value) {
            return wireFailure(std::move(value.error()));
        }
        values[static_cast<size_t>(index)] = std::move(*value);
    }
    WireResult<RecordRef> record = finishRecord(schema, std::move(values));
    if (!record) {
        return wireFailure(std::move(record.error()));
    }
    return Value(std::move(*record));
}

WireResult<Value> readList(const Json& json, const TypeDescriptor& type, int depth)
{
    if (!json.is_array()) {
        return wireFailure(wrongKind("an array", json));
    }
    std::vector<Value> items;
    items.reserve(json.size());
    for (const Json& item : json) {
        if (item.is_null() && !type.itemNullable) {
            return wireFailure(WireError::typeError(
                QStringLiteral("null item in a list whose items may not be null")));
        }
        WireResult<Value> value = readValue(item, *type.item, depth + 1);
        if (!value) {
            return wireFailure(std::move(value.error()));
        }
        items.push_back(std::move(*value));
    }
    return Value(ListRef(std::make_shared<const ListData>(std::move(items))));
}

WireResult<Value> readMap(const Json& json, const TypeDescriptor& type, int depth)
{
    if (!json.is_object()) {
        return wireFailure(wrongKind("an object", json));
    }
    std::vector<std::pair<QString, Value>> entries;
    entries.reserve(json.size());
    for (const auto& [key, item] : json.get_ref<const Json::object_t&>()) {
        // A map keeps its null members; they fail only where the values may not be null.
        if (item.is_null() && !type.itemNullable) {
            return wireFailure(WireError::typeError(
                QStringLiteral("null value in a map whose values may not be null")));
        }
        WireResult<Value> value = readValue(item, *type.item, depth + 1);
        if (!value) {
            return wireFailure(std::move(value.error()));
        }
        entries.emplace_back(fromUtf8(key), std::move(*value));
    }
    return Value(MapRef(std::make_shared<const MapData>(std::move(entries))));
}

WireResult<Value> readOneOf(const Json& json, const TypeDescriptor& type, int depth)
{
    if (type.alternativeCount == 0) {
        return wireFailure(WireError::stateError(QStringLiteral("one-of without alternatives")));
    }
    std::optional<int> match;
    Value matched;
    QStringList matching;
    for (int i = 0; i < type.alternativeCount; ++i) {
        WireResult<Value> value = readValue(json, *type.alternatives[i], depth + 1);
        if (value && isSet(*value)) {
            matching << type.alternatives[i]->name();
            if (!match) {
                match = i;
                matched = std::move(*value);
            }
        }
    }
    if (matching.size() != 1) {
        return wireFailure(WireError::typeError(
            matching.isEmpty() ? QStringLiteral("no alternative of %1 matches").arg(type.name())
                               : QStringLiteral("more than one alternative matches: %1")
                                     .arg(matching.join(QStringLiteral(", ")))));
    }
    auto data = std::make_shared<OneOfData>();
    data->alternative = *match;
    data->value = std::move(matched);
    return Value(OneOfRef(std::move(data)));
}

// One serializer's read, before the registry wraps its failure.
WireResult<Value> readUnwrapped(const Json& json, const TypeDescriptor& type, int depth)
{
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
    case Kind::integer:
        if (json.is_number_integer() && !json.is_number_unsigned()) {
            return Value(json.get<qint64>());
        }
        if (json.is_number_unsigned()) {
            const auto value = json.get<std::uint64_t>();
            if (value <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
                return Value(static_cast<qint64>(value));
            }
            return wireFailure(WireError::typeError(QStringLiteral("integer out of range")));
        }
        return wireFailure(wrongKind("an integer", json));
    case Kind::number:
    case Kind::real:
        if (json.is_number_unsigned()) {
            const auto value = json.get<std::uint64_t>();
            if (type.kind == Kind::number &&
                value <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
                return Value(static_cast<qint64>(value));
            }
            return Value(static_cast<double>(value));
        }
        if (json.is_number_integer()) {
            const auto value = json.get<qint64>();
            return type.kind == Kind::number ? Value(value) : Value(static_cast<double>(value));
        }
        if (json.is_number_float()) {
            return Value(json.get<double>());
        }
        if (json.is_string()) {
            if (const auto special = specialNumber(json.get_ref<const std::string&>())) {
                return Value(*special);
            }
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
        return Value(parsed->toUtc());
    }
    case Kind::date: {
        if (!json.is_string()) {
            return wireFailure(wrongKind("a string", json));
        }
        const std::optional<Date> parsed =
            Date::parse(fromUtf8(json.get_ref<const std::string&>()));
        if (!parsed) {
            return wireFailure(WireError::formatError(QStringLiteral("Invalid date format")));
        }
        return Value(*parsed);
    }
    case Kind::json:
        if (!jsonWithinDepth(json, kMaxReadDepth - depth)) {
            return wireFailure(WireError::typeError(QStringLiteral("JSON nested too deeply")));
        }
        return Value(JsonValue(json));
    case Kind::list:
        return readList(json, type, depth);
    case Kind::map:
        return readMap(json, type, depth);
    case Kind::enumeration: {
        // Never fails: anything outside the tables, or not text at all, is the fallback.
        const EnumSchema& schema = type.enumSchema();
        const int ordinal = json.is_string() ? schema.fromWire(json.get_ref<const std::string&>())
                                             : schema.fallback();
        return Value(EnumOrdinal{static_cast<std::uint16_t>(ordinal)});
    }
    case Kind::record:
        return readRecord(json, type.recordSchema(), depth);
    case Kind::oneOf:
        return readOneOf(json, type, depth);
    }
    return wireFailure(
        WireError::stateError(QStringLiteral("No serializer for '%1'.").arg(type.name())));
}

Json writeNumber(double value)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "INF" : "-INF";
    }
    return value;
}

WireResult<Json> writeRecord(const RecordData& record)
{
    const RecordSchema& schema = *record.schema;
    Json object = Json::object();
    // Members are appended in schema order; keys are unique, so no lookup is needed.
    auto& members = static_cast<std::vector<std::pair<const std::string, Json>>&>(
        object.get_ref<Json::object_t&>());
    members.reserve(static_cast<size_t>(schema.fieldCount()));
    for (int i = 0; i < schema.fieldCount(); ++i) {
        const Value& value = record.values[static_cast<size_t>(i)];
        const Presence presence = schema.presence(i);
        if (!isSet(value) &&
            (presence == Presence::optional || presence == Presence::optionalNullable)) {
            continue;
        }
        WireResult<Json> json = writeValue(value, *schema.field(i).type);
        if (!json) {
            return json;
        }
        const std::string_view key = schema.field(i).wireKey;
        members.emplace_back(std::string(key), std::move(*json));
    }
    return object;
}

} // namespace

WireResult<Value> readValue(const Json& json, const TypeDescriptor& type, int depth)
{
    // A JSON null is null, without asking any serializer.
    if (json.is_null()) {
        return Value{};
    }
    if (depth > kMaxReadDepth) {
        return wireFailure(WireError::typeError(QStringLiteral("JSON nested too deeply")));
    }
    WireResult<Value> value = readUnwrapped(json, type, depth);
    if (!value && value.error().isWrappedOnRead()) {
        return wireFailure(WireError::deserialization(type.name(), std::move(value.error())));
    }
    return value;
}

WireResult<RecordRef> readRecordOf(const Json& json, const RecordSchema& schema)
{
    if (json.is_null()) {
        return wireFailure(WireError::deserialization(
            schema.className(), WireError::typeError(QStringLiteral("null is not a value"))));
    }
    WireResult<Value> value = readRecord(json, schema, 0);
    if (!value) {
        if (!value.error().isWrappedOnRead()) {
            return wireFailure(std::move(value.error()));
        }
        return wireFailure(
            WireError::deserialization(schema.className(), std::move(value.error())));
    }
    return std::get<RecordRef>(std::move(*value));
}

WireResult<Json> writeValue(const Value& value, const TypeDescriptor& type)
{
    return std::visit(
        [&](const auto& v) -> WireResult<Json> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return Json(nullptr);
            } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, qint64>) {
                return Json(v);
            } else if constexpr (std::is_same_v<T, double>) {
                return writeNumber(v);
            } else if constexpr (std::is_same_v<T, QString>) {
                return Json(v.toStdString());
            } else if constexpr (std::is_same_v<T, DateTime>) {
                if (!v.isUtc()) {
                    return wireFailure(WireError::invalidArgument(
                        QStringLiteral("dateTime"),
                        QStringLiteral("Must be in utc for serialization.")));
                }
                return Json(v.toIso8601String().toStdString());
            } else if constexpr (std::is_same_v<T, Date>) {
                return Json(v.toString().toStdString());
            } else if constexpr (std::is_same_v<T, EnumOrdinal>) {
                return Json(type.enumSchema().wireTextUtf8(v.ordinal));
            } else if constexpr (std::is_same_v<T, JsonValue>) {
                return v.get();
            } else if constexpr (std::is_same_v<T, RecordRef>) {
                return writeRecord(*v);
            } else if constexpr (std::is_same_v<T, ListRef>) {
                Json array = Json::array();
                array.get_ref<Json::array_t&>().reserve(v->items.size());
                for (const Value& item : v->items) {
                    WireResult<Json> json = writeValue(item, *type.item);
                    if (!json) {
                        return json;
                    }
                    array.push_back(std::move(*json));
                }
                return array;
            } else if constexpr (std::is_same_v<T, MapRef>) {
                Json object = Json::object();
                auto& members = static_cast<std::vector<std::pair<const std::string, Json>>&>(
                    object.get_ref<Json::object_t&>());
                for (const auto& [key, item] : v->entries) {
                    WireResult<Json> json = writeValue(item, *type.item);
                    if (!json) {
                        return json;
                    }
                    members.emplace_back(key.toStdString(), std::move(*json));
                }
                return object;
            } else {
                return writeValue(v->value, *type.alternatives[v->alternative]);
            }
        },
        value);
}

} // namespace ondrel::wire
