#include "api_client/wire/json_codec.h"

#include "api_client/wire/builder_core.h"
#include "api_client/wire/record_schema.h"
#include "api_client/wire/value_semantics.h"

#include <QStringList>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

namespace ondrel::wire {

namespace {

using Json = nlohmann::ordered_json;

std::optional<double> specialReal(const std::string& text)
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

// Object members are appended in table order; keys are unique, so no lookup is needed.
using Members = std::vector<std::pair<const std::string, Json>>;
Members& membersOf(Json& object)
{
    return static_cast<Members&>(object.get_ref<Json::object_t&>());
}

// One read or write under one family's policy.
class JsonWalk
{
public:
    explicit JsonWalk(const CodecPolicy& policy) : m_policy(policy) {}

    WireResult<Value> read(const Json& json, const TypeDescriptor& type, int depth,
                           const Value* fieldDefault = nullptr) const
    {
        if (json.is_null()) {
            return m_policy.readNull(type);
        }
        if (depth > kMaxReadDepth) {
            return wireFailure(WireError::typeError(QStringLiteral("JSON nested too deeply")));
        }
        WireResult<Value> value = readPresent(json, type, depth, fieldDefault);
        if (!value && m_policy.valueFailure) {
            return wireFailure(m_policy.valueFailure(type.name(), std::move(value.error())));
        }
        return value;
    }

    WireResult<Value> readRecord(const Json& json, const RecordSchema& schema, int depth) const
    {
        if (!json.is_object()) {
            return wireFailure(wrongKind("an object", json));
        }
        const bool inTableOrder = m_policy.memberOrder == MemberOrder::table;
        std::vector<Value> values = schema.defaultSlots();
        std::vector<const Json*> members(inTableOrder ? static_cast<size_t>(schema.fieldCount())
                                                      : 0);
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
            if (inTableOrder) {
                members[static_cast<size_t>(index)] = &member;
            } else if (auto failure = readField(&member, schema, index, values, depth)) {
                return wireFailure(std::move(*failure));
            }
        }
        for (size_t i = 0; i < members.size(); ++i) {
            if (auto failure = readField(members[i], schema, static_cast<int>(i), values, depth)) {
                return wireFailure(std::move(*failure));
            }
        }
        WireResult<RecordRef> record = finishRecord(schema, std::move(values));
        if (!record) {
            return wireFailure(std::move(record.error()));
        }
        return Value(std::move(*record));
    }

    WireResult<Json> write(const Value& value, const TypeDescriptor& type,
                           bool inList = false) const
    {
        if (!knows(type)) {
            return wireFailure(unknownType(type));
        }
        return std::visit(
            [&](const auto& v) -> WireResult<Json> {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    return Json(nullptr);
                } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, qint64>) {
                    return Json(v);
                } else if constexpr (std::is_same_v<T, double>) {
                    return writeReal(v);
                } else if constexpr (std::is_same_v<T, QString>) {
                    return Json(v.toStdString());
                } else if constexpr (std::is_same_v<T, DateTime>) {
                    if (m_policy.utcDateTimes && !v.isUtc()) {
                        return wireFailure(WireError::invalidArgument(
                            QStringLiteral("dateTime"),
                            QStringLiteral("Must be in utc for serialization.")));
                    }
                    return Json(v.toIso8601String().toStdString());
                } else if constexpr (std::is_same_v<T, Date>) {
                    return Json(v.toString().toStdString());
                } else if constexpr (std::is_same_v<T, EnumOrdinal>) {
                    return m_policy.writeEnum(type.enumSchema(), v.ordinal, inList);
                } else if constexpr (std::is_same_v<T, JsonValue>) {
                    return v.get();
                } else if constexpr (std::is_same_v<T, RecordRef>) {
                    return writeRecord(*v);
                } else if constexpr (std::is_same_v<T, ListRef>) {
                    return writeList(*v, type);
                } else if constexpr (std::is_same_v<T, MapRef>) {
                    return writeMap(*v, type);
                } else {
                    return write(v->value, *type.alternatives[v->alternative]);
                }
            },
            value);
    }

    WireResult<Json> writeRecord(const RecordData& record) const
    {
        const RecordSchema& schema = *record.schema;
        Json object = Json::object();
        Members& members = membersOf(object);
        members.reserve(static_cast<size_t>(schema.fieldCount()));
        for (int i = 0; i < schema.fieldCount(); ++i) {
            const FieldRow& field = schema.field(i);
            const Value& value = record.values[static_cast<size_t>(i)];
            Json json;
            if (!field.alwaysNull) {
                const Presence presence = schema.presence(i);
                if (!isSet(value) &&
                    (presence == Presence::optional || presence == Presence::optionalNullable)) {
                    continue;
                }
                WireResult<Json> written = write(value, *field.type);
                if (!written) {
                    return wireFailure(inField(schema, i, std::move(written.error())));
                }
                json = std::move(*written);
            }
            members.emplace_back(std::string(field.wireKey), std::move(json));
        }
        return object;
    }

private:
    bool knows(const TypeDescriptor& type) const
    {
        return (m_policy.kinds & kindBit(type.kind)) != 0;
    }

    WireError unknownType(const TypeDescriptor& type) const
    {
        return WireError::stateError(QString::fromUtf8(m_policy.unknownType).arg(type.name()));
    }

    QString kindName(const Json& json) const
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
            return QString::fromUtf8(m_policy.integerName);
        case Json::value_t::number_float:
            return QString::fromUtf8(m_policy.realName);
        default:
            return QStringLiteral("an unsupported value");
        }
    }

    // Never quotes the value itself: answers may carry secrets.
    WireError wrongKind(const char* expected, const Json& json) const
    {
        return WireError::typeError(
            QStringLiteral("expected %1 but got %2").arg(QLatin1String(expected), kindName(json)));
    }

    WireError inField(const RecordSchema& schema, int index, WireError error) const
    {
        return m_policy.fieldFailure ? m_policy.fieldFailure(schema, index, std::move(error))
                                     : std::move(error);
    }

    // One field of a record being read: `member` is its JSON (null when missing or null).
    std::optional<WireError> readField(const Json* member, const RecordSchema& schema, int index,
                                       std::vector<Value>& values, int depth) const
    {
        const FieldRow& field = schema.field(index);
        if (field.alwaysNull) {
            return std::nullopt; // only ever sent, and then as null
        }
        Value& value = values[static_cast<size_t>(index)];
        if (!member) {
            if (m_policy.memberOrder == MemberOrder::table && !isSet(value) &&
                schema.presence(index) == Presence::required) {
                return inField(schema, index,
                               WireError::typeError(QString::fromUtf8(m_policy.missingField)));
            }
            return std::nullopt;
        }
        WireResult<Value> read = this->read(*member, *field.type, depth + 1, &value);
        if (!read) {
            return inField(schema, index, std::move(read.error()));
        }
        value = std::move(*read);
        return std::nullopt;
    }

    // A value that is present and not null, by the rule of its kind.
    WireResult<Value> readPresent(const Json& json, const TypeDescriptor& type, int depth,
                                  const Value* fieldDefault) const
    {
        if (!knows(type)) {
            return wireFailure(unknownType(type));
        }
        switch (type.kind) {
        case Kind::text:
            if (!json.is_string()) {
                return wireFailure(wrongKind("a string", json));
            }
            return Value(QString::fromStdString(json.get_ref<const std::string&>()));
        case Kind::boolean:
            if (!json.is_boolean()) {
                return wireFailure(wrongKind("a boolean", json));
            }
            return Value(json.get<bool>());
        case Kind::integer:
            return readInteger(json);
        case Kind::number:
        case Kind::real:
            return readNumber(json, type.kind == Kind::number);
        case Kind::dateTime: {
            if (!json.is_string()) {
                return wireFailure(wrongKind("a string", json));
            }
            const std::optional<DateTime> parsed =
                DateTime::tryParse(QString::fromStdString(json.get_ref<const std::string&>()));
            if (!parsed) {
                return wireFailure(WireError::formatError(QStringLiteral("Invalid date format")));
            }
            return Value(m_policy.utcDateTimes ? parsed->toUtc() : *parsed);
        }
        case Kind::date: {
            if (!json.is_string()) {
                return wireFailure(wrongKind("a string", json));
            }
            const std::optional<Date> parsed =
                Date::parse(QString::fromStdString(json.get_ref<const std::string&>()));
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
        case Kind::enumeration:
            return Value(EnumOrdinal{static_cast<std::uint16_t>(
                m_policy.readEnum(json, type.enumSchema(), fieldDefault))});
        case Kind::record:
            return readRecord(json, type.recordSchema(), depth);
        case Kind::oneOf:
            return readOneOf(json, type, depth);
        }
        return wireFailure(unknownType(type));
    }

    WireResult<Value> readInteger(const Json& json) const
    {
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
    }

    // A number field keeps an integer as one; a real field turns it into the equal real.
    WireResult<Value> readNumber(const Json& json, bool keepsIntegers) const
    {
        if (json.is_number_unsigned()) {
            const auto value = json.get<std::uint64_t>();
            if (keepsIntegers &&
                value <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
                return Value(static_cast<qint64>(value));
            }
            return Value(static_cast<double>(value));
        }
        if (json.is_number_integer()) {
            const auto value = json.get<qint64>();
            return keepsIntegers ? Value(value) : Value(static_cast<double>(value));
        }
        if (json.is_number_float()) {
            return Value(json.get<double>());
        }
        if (json.is_string() && m_policy.specialRealTexts) {
            if (const auto special = specialReal(json.get_ref<const std::string&>())) {
                return Value(*special);
            }
        }
        return wireFailure(wrongKind("a number", json));
    }

    // One item of a list or map; `nullText` is the failure of a null where none may stand.
    WireResult<Value> readItem(const Json& json, const TypeDescriptor& type, int depth,
                               const char* nullText) const
    {
        const TypeDescriptor& item = *type.item;
        if (item.kind == Kind::enumeration && m_policy.readEnumItem) {
            return Value(EnumOrdinal{
                static_cast<std::uint16_t>(m_policy.readEnumItem(json, item.enumSchema()))});
        }
        if (json.is_null() && !type.itemNullable) {
            return wireFailure(WireError::typeError(QString::fromUtf8(nullText)));
        }
        return read(json, item, depth + 1);
    }

    WireResult<Value> readList(const Json& json, const TypeDescriptor& type, int depth) const
    {
        if (!json.is_array()) {
            return wireFailure(wrongKind("an array", json));
        }
        std::vector<Value> items;
        items.reserve(json.size());
        for (const Json& element : json) {
            WireResult<Value> value = readItem(element, type, depth, m_policy.nullListItem);
            if (!value) {
                return wireFailure(std::move(value.error()));
            }
            items.push_back(std::move(*value));
        }
        return Value(ListRef(std::make_shared<const ListData>(std::move(items))));
    }

    WireResult<Value> readMap(const Json& json, const TypeDescriptor& type, int depth) const
    {
        if (!json.is_object()) {
            return wireFailure(wrongKind("an object", json));
        }
        std::vector<std::pair<QString, Value>> entries;
        entries.reserve(json.size());
        // A map keeps its null members; they fail only where the values may not be null.
        for (const auto& [key, element] : json.get_ref<const Json::object_t&>()) {
            WireResult<Value> value = readItem(element, type, depth, m_policy.nullMapValue);
            if (!value) {
                return wireFailure(std::move(value.error()));
            }
            entries.emplace_back(QString::fromStdString(key), std::move(*value));
        }
        return Value(MapRef(std::make_shared<const MapData>(std::move(entries))));
    }

    WireResult<Value> readOneOf(const Json& json, const TypeDescriptor& type, int depth) const
    {
        if (type.alternativeCount == 0) {
            return wireFailure(
                WireError::stateError(QStringLiteral("one-of without alternatives")));
        }
        std::optional<int> match;
        Value matched;
        QStringList matching;
        for (int i = 0; i < type.alternativeCount; ++i) {
            WireResult<Value> value = read(json, *type.alternatives[i], depth + 1);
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

    WireResult<Json> writeReal(double value) const
    {
        if (std::isfinite(value)) {
            return Json(value);
        }
        if (!m_policy.specialRealTexts) {
            return wireFailure(WireError::invalidArgument(
                QStringLiteral("number"),
                QStringLiteral("%1 is not a finite number").arg(realText(value))));
        }
        if (std::isnan(value)) {
            return Json("NaN");
        }
        return Json(value > 0 ? "INF" : "-INF");
    }

    WireResult<Json> writeList(const ListData& list, const TypeDescriptor& type) const
    {
        Json array = Json::array();
        array.get_ref<Json::array_t&>().reserve(list.items.size());
        for (const Value& item : list.items) {
            WireResult<Json> json = write(item, *type.item, true);
            if (!json) {
                return json;
            }
            array.push_back(std::move(*json));
        }
        return array;
    }

    WireResult<Json> writeMap(const MapData& map, const TypeDescriptor& type) const
    {
        Json object = Json::object();
        Members& members = membersOf(object);
        members.reserve(map.entries.size());
        for (const auto& [key, item] : map.entries) {
            WireResult<Json> json = write(item, *type.item);
            if (!json) {
                return json;
            }
            members.emplace_back(key.toStdString(), std::move(*json));
        }
        return object;
    }

    const CodecPolicy& m_policy;
};

} // namespace

WireResult<Value> readJson(const CodecPolicy& policy, const Json& json, const TypeDescriptor& type)
{
    return JsonWalk(policy).read(json, type, 0);
}

WireResult<RecordRef> readJsonRecord(const CodecPolicy& policy, const Json& json,
                                     const RecordSchema& schema)
{
    WireResult<Value> value =
        json.is_null() && policy.nullRecord
            ? wireFailure(WireError::typeError(QString::fromUtf8(policy.nullRecord)))
            : JsonWalk(policy).readRecord(json, schema, 0);
    if (!value) {
        if (policy.valueFailure) {
            return wireFailure(policy.valueFailure(schema.className(), std::move(value.error())));
        }
        return wireFailure(std::move(value.error()));
    }
    return std::get<RecordRef>(std::move(*value));
}

WireResult<Json> writeJson(const CodecPolicy& policy, const Value& value,
                           const TypeDescriptor& type)
{
    return JsonWalk(policy).write(value, type);
}

WireResult<Json> writeJsonRecord(const CodecPolicy& policy, const RecordData& record)
{
    return JsonWalk(policy).writeRecord(record);
}

} // namespace ondrel::wire
