#include "api_client/wire/json_codec.h"

#include "api_client/wire/builder_core.h"
#include "api_client/wire/never_null.h"
#include "api_client/wire/record_schema.h"
#include "api_client/wire/value_semantics.h"
#include "platform/json/json_tree.h"

#include <QSet>
#include <QStringList>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>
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
using json::Members;
using json::membersOf;

// What the tree walk and the stream and text forms decide alike, so they fail alike.
bool policyKnows(const CodecPolicy& policy, const TypeDescriptor& type)
{
    return (policy.kinds & kindBit(type.kind)) != 0;
}

WireError unknownTypeOf(const CodecPolicy& policy, const TypeDescriptor& type)
{
    return WireError::stateError(QString::fromUtf8(policy.unknownType).arg(type.name()));
}

WireError failureInField(const CodecPolicy& policy, const RecordSchema& schema, int index,
                         WireError error)
{
    return policy.fieldFailure ? policy.fieldFailure(schema, index, std::move(error))
                               : std::move(error);
}

// A date-time the family may not write (a local one where only UTC is sent).
std::optional<WireError> refusedDateTime(const CodecPolicy& policy, const DateTime& value)
{
    if (policy.utcDateTimes && !value.isUtc()) {
        return WireError::invalidArgument(QStringLiteral("dateTime"),
                                          QStringLiteral("Must be in utc for serialization."));
    }
    return std::nullopt;
}

// The text a real that is not finite is written as ("NaN", "INF", "-INF"), or the failure when
// the family has no such texts.
WireResult<const char*> specialRealTextOf(const CodecPolicy& policy, double value)
{
    if (!policy.specialRealTexts) {
        return wireFailure(WireError::invalidArgument(
            QStringLiteral("number"),
            QStringLiteral("%1 is not a finite number").arg(realText(value))));
    }
    if (std::isnan(value)) {
        return "NaN";
    }
    return value > 0 ? "INF" : "-INF";
}

// An unset optional field is left out of the written object.
bool leftOutOnWrite(const RecordSchema& schema, int index, const Value& value)
{
    if (schema.field(index).alwaysNull || isSet(value)) {
        return false;
    }
    const Presence presence = schema.presence(index);
    return presence == Presence::optional || presence == Presence::optionalNullable;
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
            const int index = schema.indexOfKey(key, hint);
            if (index < 0) {
                continue; // a member the record does not list is ignored
            }
            // Null members were never there: a null reads exactly as an absent key, except under
            // a key that may be absent but never null.
            if (member.is_null()) {
                if (isNeverNull(schema, index)) {
                    return wireFailure(
                        inField(schema, index, nullRefused(*schema.field(index).type)));
                }
                continue;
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
                    if (auto refused = refusedDateTime(m_policy, v)) {
                        return wireFailure(std::move(*refused));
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
            if (leftOutOnWrite(schema, i, value)) {
                continue;
            }
            Json json;
            if (!field.alwaysNull) {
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
    bool knows(const TypeDescriptor& type) const { return policyKnows(m_policy, type); }

    WireError unknownType(const TypeDescriptor& type) const
    {
        return unknownTypeOf(m_policy, type);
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

    // A null under a key that may be absent but never null.
    WireError nullRefused(const TypeDescriptor& type) const
    {
        WireError error = WireError::typeError(QStringLiteral("null is not a value"));
        return m_policy.valueFailure ? m_policy.valueFailure(type.name(), std::move(error))
                                     : std::move(error);
    }

    WireError inField(const RecordSchema& schema, int index, WireError error) const
    {
        return failureInField(m_policy, schema, index, std::move(error));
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
        WireResult<const char*> text = specialRealTextOf(m_policy, value);
        if (!text) {
            return wireFailure(std::move(text.error()));
        }
        return Json(*text);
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

// ---- JSON text without a tree ----------------------------------------------------------------

// The parser's own number and string types (the same for both JSON types).
using SaxJson = nlohmann::json;

// Containers deeper than this refuse JSON text outright: the tree walk would refuse anything at
// that depth anyway (a record at the deepest allowed level sits in this many containers).
constexpr int kMaxTextDepth = kMaxReadDepth + 1;

WireError malformedAt(size_t position)
{
    return WireError::formatError(QStringLiteral("Malformed JSON at byte %1").arg(position));
}

WireError nestedTooDeeply()
{
    return WireError::typeError(QStringLiteral("JSON nested too deeply"));
}

WireResult<Json> parseTree(std::string_view text, int maxDepth)
{
    std::expected<Json, json::TextFailure> tree = json::parseTree(text, maxDepth);
    if (!tree) {
        return wireFailure(tree.error().kind == json::TextFailure::Kind::tooDeep
                               ? nestedTooDeeply()
                               : malformedAt(tree.error().at));
    }
    return std::move(*tree);
}

// Reads records straight from parser events. Any value that does not read as its type stops the
// read: the caller then reads the text again through the tree walk, so a failure is always the
// walk's own. Everything that succeeds is what the walk makes of the same text; what only the
// walk knows how to decide (one-of values, enumeration hooks on JSON) is handed to it on a tree
// of just that value.
class StreamReader
{
public:
    enum class Outcome : std::uint8_t { value, again, malformed };

    StreamReader(const CodecPolicy& policy, const TypeDescriptor& root)
        : m_policy(policy), m_root(root), m_walk(policy)
    {
        m_frames.reserve(16);
    }

    Outcome run(std::string_view text)
    {
        const bool parsed = SaxJson::sax_parse(text.data(), text.data() + text.size(), this);
        if (m_again) {
            return Outcome::again;
        }
        if (!parsed || !m_done) {
            return Outcome::malformed;
        }
        return Outcome::value;
    }
    Value take() { return std::move(m_result); }
    size_t errorAt() const { return m_errorAt; }

    // ---- parser events
    bool null() { return scalar(Scalar{}); }
    bool boolean(bool value)
    {
        Scalar s;
        s.type = Scalar::Type::boolean;
        s.boolean = value;
        return scalar(s);
    }
    bool number_integer(SaxJson::number_integer_t value)
    {
        Scalar s;
        s.type = Scalar::Type::integer;
        s.integer = value;
        return scalar(s);
    }
    bool number_unsigned(SaxJson::number_unsigned_t value)
    {
        Scalar s;
        s.type = Scalar::Type::unsignedInteger;
        s.unsignedInteger = value;
        return scalar(s);
    }
    bool number_float(SaxJson::number_float_t value, const SaxJson::string_t&)
    {
        Scalar s;
        s.type = Scalar::Type::real;
        s.real = value;
        return scalar(s);
    }
    bool string(SaxJson::string_t& value)
    {
        Scalar s;
        s.type = Scalar::Type::text;
        s.text = &value;
        return scalar(s);
    }
    bool binary(SaxJson::binary_t&) { return again(); }
    bool start_object(size_t) { return startContainer(true); }
    bool key(SaxJson::string_t& key)
    {
        if (m_capture) {
            return m_capture->key(key);
        }
        Frame& frame = m_frames.back();
        if (frame.kind == FrameKind::skip) {
            return true;
        }
        if (frame.kind == FrameKind::map) {
            frame.key = QString::fromStdString(key);
            return true;
        }
        // A record.
        const int index = frame.schema->indexOfKey(key, frame.hint);
        frame.field = index;
        if (index < 0) {
            return true;
        }
        if (frame.seenMore.empty()) {
            const std::uint64_t bit = std::uint64_t{1} << index;
            if (frame.seenBits & bit) {
                return again(); // a duplicate key: the walk decides which member stands
            }
            frame.seenBits |= bit;
        } else {
            if (frame.seenMore[static_cast<size_t>(index)]) {
                return again();
            }
            frame.seenMore[static_cast<size_t>(index)] = true;
        }
        frame.hint = index + 1;
        return true;
    }
    bool end_object() { return endContainer(); }
    bool start_array(size_t) { return startContainer(false); }
    bool end_array() { return endContainer(); }
    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception&)
    {
        m_errorAt = position;
        return false;
    }

private:
    enum class FrameKind : std::uint8_t { record, list, map, skip };

    struct Frame
    {
        FrameKind kind = FrameKind::skip;
        const TypeDescriptor* type = nullptr;
        int depth = 0;
        // record: the slots, and which fields arrived (a bit each while they fit in one word)
        const RecordSchema* schema = nullptr;
        std::vector<Value> values;
        std::uint64_t seenBits = 0;
        std::vector<bool> seenMore;
        int field = -1;
        int hint = 0;
        // list and map: where its items start in the shared scratch stack
        size_t start = 0;
        // map
        QString key;
        std::unique_ptr<QSet<QString>> keys;
        // skip: containers open inside the skipped value
        int open = 0;
    };

    struct Scalar
    {
        enum class Type : std::uint8_t { null, boolean, integer, unsignedInteger, real, text };
        Type type = Type::null;
        bool boolean = false;
        std::int64_t integer = 0;
        std::uint64_t unsignedInteger = 0;
        double real = 0;
        std::string* text = nullptr;

        Json json() const
        {
            switch (type) {
            case Type::null:
                return Json(nullptr);
            case Type::boolean:
                return Json(boolean);
            case Type::integer:
                return Json(integer);
            case Type::unsignedInteger:
                return Json(unsignedInteger);
            case Type::real:
                return Json(real);
            case Type::text:
                return Json(*text);
            }
            return Json(nullptr);
        }
    };

    // What the value that starts now is read as.
    struct Target
    {
        const TypeDescriptor* type = nullptr; // none: ignored (an unknown or never-read member)
        int depth = 0;
        const Value* fieldDefault = nullptr;
        // A record member: null is as absent.
        bool nullAbsent = false;
        // An item of a list or map.
        bool item = false;
        bool itemNullable = false;
        // An enumeration item read by the policy's item hook (null included).
        bool enumItemHook = false;
    };

    // What a captured tree is for once complete.
    enum class Purpose : std::uint8_t { walk, enumItem };

    bool again()
    {
        m_again = true;
        return false;
    }

    bool knows(const TypeDescriptor& type) const { return policyKnows(m_policy, type); }

    Target target()
    {
        Target t;
        if (m_frames.empty()) {
            t.type = &m_root;
            return t;
        }
        Frame& frame = m_frames.back();
        switch (frame.kind) {
        case FrameKind::skip:
            return t;
        case FrameKind::record: {
            if (frame.field < 0) {
                return t;
            }
            const FieldRow& field = frame.schema->field(frame.field);
            if (field.alwaysNull) {
                return t; // only ever sent, and then as null
            }
            t.type = field.type;
            t.depth = frame.depth + 1;
            t.fieldDefault = &frame.values[static_cast<size_t>(frame.field)];
            t.nullAbsent = true;
            return t;
        }
        case FrameKind::list:
        case FrameKind::map: {
            const TypeDescriptor& item = *frame.type->item;
            t.type = &item;
            t.depth = frame.depth + 1;
            t.item = true;
            t.itemNullable = frame.type->itemNullable;
            t.enumItemHook = item.kind == Kind::enumeration && m_policy.readEnumItem != nullptr;
            return t;
        }
        }
        return t;
    }

    bool scalar(const Scalar& s)
    {
        if (m_capture) {
            if (!m_capture->value(s.json())) {
                return again();
            }
            return m_capture->finished() ? finishCapture() : true;
        }
        if (!m_frames.empty() && m_frames.back().kind == FrameKind::skip) {
            return true;
        }
        const Target t = target();
        if (!t.type) {
            return true;
        }
        if (t.enumItemHook) {
            return deliver(Value(EnumOrdinal{static_cast<std::uint16_t>(
                m_policy.readEnumItem(s.json(), t.type->enumSchema()))}));
        }
        if (s.type == Scalar::Type::null) {
            if (t.nullAbsent) {
                // A key that may be absent but never null: the tree walk says why it fails.
                const Frame& frame = m_frames.back();
                return isNeverNull(*frame.schema, frame.field) ? again() : true;
            }
            if (t.item && !t.itemNullable) {
                return again();
            }
            WireResult<Value> value = m_policy.readNull(*t.type);
            if (!value) {
                return again();
            }
            return deliver(std::move(*value));
        }
        if (t.depth > kMaxReadDepth || !knows(*t.type)) {
            return again();
        }
        std::optional<Value> value = readScalar(*t.type, s, t);
        if (!value) {
            return again();
        }
        return deliver(std::move(*value));
    }

    // A present, non-null scalar of the given type, as the walk reads it; none: it does not read.
    std::optional<Value> readScalar(const TypeDescriptor& type, const Scalar& s, const Target& t)
    {
        switch (type.kind) {
        case Kind::text:
            if (s.type != Scalar::Type::text) {
                return std::nullopt;
            }
            return Value(QString::fromStdString(*s.text));
        case Kind::boolean:
            if (s.type != Scalar::Type::boolean) {
                return std::nullopt;
            }
            return Value(s.boolean);
        case Kind::integer:
            if (s.type == Scalar::Type::integer) {
                return Value(static_cast<qint64>(s.integer));
            }
            if (s.type == Scalar::Type::unsignedInteger &&
                s.unsignedInteger <=
                    static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
                return Value(static_cast<qint64>(s.unsignedInteger));
            }
            return std::nullopt;
        case Kind::number:
        case Kind::real: {
            const bool keepsIntegers = type.kind == Kind::number;
            switch (s.type) {
            case Scalar::Type::unsignedInteger:
                if (keepsIntegers && s.unsignedInteger <= static_cast<std::uint64_t>(
                                                              std::numeric_limits<qint64>::max())) {
                    return Value(static_cast<qint64>(s.unsignedInteger));
                }
                return Value(static_cast<double>(s.unsignedInteger));
            case Scalar::Type::integer:
                return keepsIntegers ? Value(static_cast<qint64>(s.integer))
                                     : Value(static_cast<double>(s.integer));
            case Scalar::Type::real:
                return Value(s.real);
            case Scalar::Type::text:
                if (m_policy.specialRealTexts) {
                    if (const auto special = specialReal(*s.text)) {
                        return Value(*special);
                    }
                }
                return std::nullopt;
            default:
                return std::nullopt;
            }
        }
        case Kind::dateTime: {
            if (s.type != Scalar::Type::text) {
                return std::nullopt;
            }
            const std::optional<DateTime> parsed =
                DateTime::tryParse(QString::fromStdString(*s.text));
            if (!parsed) {
                return std::nullopt;
            }
            return Value(m_policy.utcDateTimes ? parsed->toUtc() : *parsed);
        }
        case Kind::date: {
            if (s.type != Scalar::Type::text) {
                return std::nullopt;
            }
            const std::optional<Date> parsed = Date::parse(QString::fromStdString(*s.text));
            if (!parsed) {
                return std::nullopt;
            }
            return Value(*parsed);
        }
        case Kind::json:
            return Value(JsonValue(s.json()));
        case Kind::enumeration:
            if (s.type == Scalar::Type::text && m_policy.readEnumText) {
                return Value(EnumOrdinal{static_cast<std::uint16_t>(
                    m_policy.readEnumText(*s.text, type.enumSchema(), t.fieldDefault))});
            }
            return Value(EnumOrdinal{static_cast<std::uint16_t>(
                m_policy.readEnum(s.json(), type.enumSchema(), t.fieldDefault))});
        case Kind::oneOf: {
            WireResult<Value> value = m_walk.read(s.json(), type, t.depth, t.fieldDefault);
            if (!value) {
                return std::nullopt;
            }
            return std::move(*value);
        }
        case Kind::list:
        case Kind::map:
        case Kind::record:
            return std::nullopt; // a scalar where a container belongs
        }
        return std::nullopt;
    }

    bool startContainer(bool object)
    {
        if (++m_rawDepth > kMaxTextDepth) {
            return again();
        }
        if (m_capture) {
            return m_capture->startContainer(object) || again();
        }
        if (!m_frames.empty() && m_frames.back().kind == FrameKind::skip) {
            ++m_frames.back().open;
            return true;
        }
        const Target t = target();
        if (!t.type) {
            Frame& frame = push(FrameKind::skip, nullptr, 0);
            frame.open = 1;
            return true;
        }
        if (t.enumItemHook) {
            return startCapture(t, Purpose::enumItem, kMaxTextDepth, object);
        }
        if (t.depth > kMaxReadDepth || !knows(*t.type)) {
            return again();
        }
        const TypeDescriptor& type = *t.type;
        switch (type.kind) {
        case Kind::json:
            // As deep as the walk allows a JSON value at this depth.
            return startCapture(t, Purpose::walk, kMaxReadDepth - t.depth, object);
        case Kind::enumeration:
        case Kind::oneOf:
            return startCapture(t, Purpose::walk, kMaxTextDepth, object);
        case Kind::record:
            if (!object) {
                return again();
            }
            {
                const RecordSchema& schema = type.recordSchema();
                Frame& frame = push(FrameKind::record, &type, t.depth);
                frame.schema = &schema;
                frame.values = schema.defaultSlots();
                if (schema.fieldCount() > 64) {
                    frame.seenMore.assign(static_cast<size_t>(schema.fieldCount()), false);
                }
            }
            return true;
        case Kind::list:
            if (object) {
                return again();
            }
            push(FrameKind::list, &type, t.depth).start = m_items.size();
            return true;
        case Kind::map:
            if (!object) {
                return again();
            }
            push(FrameKind::map, &type, t.depth).start = m_entries.size();
            return true;
        default:
            return again(); // a container where a scalar belongs
        }
    }

    bool endContainer()
    {
        --m_rawDepth;
        if (m_capture) {
            m_capture->endContainer();
            return m_capture->finished() ? finishCapture() : true;
        }
        Frame& frame = m_frames.back();
        switch (frame.kind) {
        case FrameKind::skip:
            if (--frame.open == 0) {
                pop();
            }
            return true;
        case FrameKind::record: {
            if (m_policy.memberOrder == MemberOrder::table) {
                // A required field missing or null fails at its place: the walk says which.
                const RecordSchema& schema = *frame.schema;
                for (int i = 0; i < schema.fieldCount(); ++i) {
                    if (!schema.field(i).alwaysNull &&
                        !isSet(frame.values[static_cast<size_t>(i)]) &&
                        schema.presence(i) == Presence::required) {
                        return again();
                    }
                }
            }
            WireResult<RecordRef> record = finishRecord(*frame.schema, std::move(frame.values));
            pop();
            if (!record) {
                return again();
            }
            return deliver(Value(std::move(*record)));
        }
        case FrameKind::list: {
            // Items gather on one stack shared by every open list, so each list is allocated
            // once, at its final size.
            const auto first = m_items.begin() + static_cast<std::ptrdiff_t>(frame.start);
            std::vector<Value> items(std::make_move_iterator(first),
                                     std::make_move_iterator(m_items.end()));
            m_items.erase(first, m_items.end());
            pop();
            return deliver(Value(ListRef(std::make_shared<const ListData>(std::move(items)))));
        }
        case FrameKind::map: {
            const auto first = m_entries.begin() + static_cast<std::ptrdiff_t>(frame.start);
            std::vector<std::pair<QString, Value>> entries(
                std::make_move_iterator(first), std::make_move_iterator(m_entries.end()));
            m_entries.erase(first, m_entries.end());
            pop();
            return deliver(Value(MapRef(std::make_shared<const MapData>(std::move(entries)))));
        }
        }
        return again();
    }

    bool startCapture(const Target& t, Purpose purpose, int maxDepth, bool object)
    {
        if (maxDepth <= 0) {
            return again();
        }
        m_capture = std::make_unique<json::TreeBuilder>(maxDepth);
        m_captureTarget = t;
        m_capturePurpose = purpose;
        return m_capture->startContainer(object) || again();
    }

    bool finishCapture()
    {
        const Json json = m_capture->take();
        m_capture.reset();
        const Target& t = m_captureTarget;
        if (m_capturePurpose == Purpose::enumItem) {
            return deliver(Value(EnumOrdinal{
                static_cast<std::uint16_t>(m_policy.readEnumItem(json, t.type->enumSchema()))}));
        }
        WireResult<Value> value = m_walk.read(json, *t.type, t.depth, t.fieldDefault);
        if (!value) {
            return again();
        }
        return deliver(std::move(*value));
    }

    // Hands a finished value to the container it belongs to.
    bool deliver(Value value)
    {
        if (m_frames.empty()) {
            m_result = std::move(value);
            m_done = true;
            return true;
        }
        Frame& frame = m_frames.back();
        switch (frame.kind) {
        case FrameKind::record:
            frame.values[static_cast<size_t>(frame.field)] = std::move(value);
            return true;
        case FrameKind::list:
            m_items.push_back(std::move(value));
            return true;
        case FrameKind::map:
            if (isDuplicateKey(frame)) {
                return again(); // the walk decides which value stands where
            }
            m_entries.emplace_back(std::move(frame.key), std::move(value));
            return true;
        case FrameKind::skip:
            return true;
        }
        return again();
    }

    // A scan while the map is small, a set of its keys once it grows.
    bool isDuplicateKey(Frame& frame)
    {
        constexpr size_t kIndexFrom = 16;
        if (frame.keys) {
            const qsizetype before = frame.keys->size();
            frame.keys->insert(frame.key);
            return frame.keys->size() == before;
        }
        const auto first = m_entries.begin() + static_cast<std::ptrdiff_t>(frame.start);
        for (auto it = first; it != m_entries.end(); ++it) {
            if (it->first == frame.key) {
                return true;
            }
        }
        if (m_entries.size() - frame.start + 1 >= kIndexFrom) {
            frame.keys = std::make_unique<QSet<QString>>();
            frame.keys->reserve(static_cast<qsizetype>((m_entries.size() - frame.start) * 2 + 2));
            for (auto it = first; it != m_entries.end(); ++it) {
                frame.keys->insert(it->first);
            }
            frame.keys->insert(frame.key);
        }
        return false;
    }

    Frame& push(FrameKind kind, const TypeDescriptor* type, int depth)
    {
        Frame& frame = m_frames.emplace_back();
        frame.kind = kind;
        frame.type = type;
        frame.depth = depth;
        return frame;
    }

    void pop() { m_frames.pop_back(); }

    const CodecPolicy& m_policy;
    const TypeDescriptor& m_root;
    JsonWalk m_walk;
    std::vector<Frame> m_frames;
    std::vector<Value> m_items;
    std::vector<std::pair<QString, Value>> m_entries;
    std::unique_ptr<json::TreeBuilder> m_capture;
    Target m_captureTarget;
    Purpose m_capturePurpose = Purpose::walk;
    int m_rawDepth = 0;
    Value m_result;
    bool m_done = false;
    bool m_again = false;
    size_t m_errorAt = 0;
};

// Writes values as compact JSON text, the text dumping the walk's tree gives (the same escapes
// and number forms), with the walk's failures; no tree is built.
class TextWriter
{
public:
    explicit TextWriter(const CodecPolicy& policy) : m_policy(policy) {}

    std::string take() { return std::move(m_out); }

    std::optional<WireError> write(const Value& value, const TypeDescriptor& type,
                                   bool inList = false)
    {
        if (!policyKnows(m_policy, type)) {
            return unknownTypeOf(m_policy, type);
        }
        return std::visit(
            [&](const auto& v) -> std::optional<WireError> {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    m_out += "null";
                } else if constexpr (std::is_same_v<T, bool>) {
                    m_out += v ? "true" : "false";
                } else if constexpr (std::is_same_v<T, qint64>) {
                    appendInteger(v);
                } else if constexpr (std::is_same_v<T, double>) {
                    return writeReal(v);
                } else if constexpr (std::is_same_v<T, QString>) {
                    appendText(v);
                } else if constexpr (std::is_same_v<T, DateTime>) {
                    if (auto refused = refusedDateTime(m_policy, v)) {
                        return refused;
                    }
                    if (v.isUtc()) {
                        appendUtcDateTime(v.microsecondsSinceEpoch());
                    } else {
                        appendText(v.toIso8601String());
                    }
                } else if constexpr (std::is_same_v<T, Date>) {
                    appendText(v.toString());
                } else if constexpr (std::is_same_v<T, EnumOrdinal>) {
                    if (m_policy.enumWireText) {
                        appendUtf8(m_policy.enumWireText(type.enumSchema(), v.ordinal));
                    } else {
                        WireResult<Json> json =
                            m_policy.writeEnum(type.enumSchema(), v.ordinal, inList);
                        if (!json) {
                            return std::move(json.error());
                        }
                        m_out += json->dump();
                    }
                } else if constexpr (std::is_same_v<T, JsonValue>) {
                    m_out += v.get().dump();
                } else if constexpr (std::is_same_v<T, RecordRef>) {
                    return writeRecord(*v);
                } else if constexpr (std::is_same_v<T, ListRef>) {
                    return writeList(*v, type);
                } else if constexpr (std::is_same_v<T, MapRef>) {
                    return writeMap(*v, type);
                } else {
                    return write(v->value, *type.alternatives[v->alternative]);
                }
                return std::nullopt;
            },
            value);
    }

    std::optional<WireError> writeRecord(const RecordData& record)
    {
        const RecordSchema& schema = *record.schema;
        m_out += '{';
        bool first = true;
        for (int i = 0; i < schema.fieldCount(); ++i) {
            const FieldRow& field = schema.field(i);
            const Value& value = record.values[static_cast<size_t>(i)];
            if (leftOutOnWrite(schema, i, value)) {
                continue;
            }
            if (!first) {
                m_out += ',';
            }
            first = false;
            appendUtf8(field.wireKey);
            m_out += ':';
            if (field.alwaysNull) {
                m_out += "null";
                continue;
            }
            if (auto failure = write(value, *field.type)) {
                return failureInField(m_policy, schema, i, std::move(*failure));
            }
        }
        m_out += '}';
        return std::nullopt;
    }

private:
    std::optional<WireError> writeList(const ListData& list, const TypeDescriptor& type)
    {
        m_out += '[';
        bool first = true;
        for (const Value& item : list.items) {
            if (!first) {
                m_out += ',';
            }
            first = false;
            if (auto failure = write(item, *type.item, true)) {
                return failure;
            }
        }
        m_out += ']';
        return std::nullopt;
    }

    std::optional<WireError> writeMap(const MapData& map, const TypeDescriptor& type)
    {
        m_out += '{';
        bool first = true;
        for (const auto& [key, item] : map.entries) {
            if (!first) {
                m_out += ',';
            }
            first = false;
            appendText(key);
            m_out += ':';
            if (auto failure = write(item, *type.item)) {
                return failure;
            }
        }
        m_out += '}';
        return std::nullopt;
    }

    std::optional<WireError> writeReal(double value)
    {
        if (std::isfinite(value)) {
            char buffer[64];
            char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof(buffer), value);
            m_out.append(buffer, static_cast<size_t>(end - buffer));
            return std::nullopt;
        }
        WireResult<const char*> text = specialRealTextOf(m_policy, value);
        if (!text) {
            return std::move(text.error());
        }
        m_out += '"';
        m_out += *text;
        m_out += '"';
        return std::nullopt;
    }

    // A UTC date-time as DateTime::toIso8601String writes it ("2024-03-05T14:07:09.250Z",
    // six fraction digits when there are microseconds), without its string building.
    void appendUtcDateTime(qint64 micros)
    {
        constexpr qint64 kPerDay = 86'400'000'000;
        qint64 days = micros / kPerDay;
        qint64 ofDay = micros % kPerDay;
        if (ofDay < 0) {
            ofDay += kPerDay;
            --days;
        }
        // Days to the civil date (the proleptic Gregorian calendar).
        const qint64 z = days + 719468;
        const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
        const qint64 doe = z - era * 146097;
        const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const qint64 mp = (5 * doy + 2) / 153;
        const qint64 day = doy - (153 * mp + 2) / 5 + 1;
        const qint64 month = mp < 10 ? mp + 3 : mp - 9;
        const qint64 year = yoe + era * 400 + (month <= 2 ? 1 : 0);
        const qint64 seconds = ofDay / 1'000'000;
        const qint64 fraction = ofDay % 1'000'000;

        m_out += '"';
        if (year >= -9999 && year <= 9999) {
            if (year < 0) {
                m_out += '-';
            }
            appendPadded(year < 0 ? -year : year, 4);
        } else {
            m_out += year < 0 ? '-' : '+';
            appendPadded(year < 0 ? -year : year, 6);
        }
        m_out += '-';
        appendPadded(month, 2);
        m_out += '-';
        appendPadded(day, 2);
        m_out += 'T';
        appendPadded(seconds / 3600, 2);
        m_out += ':';
        appendPadded(seconds / 60 % 60, 2);
        m_out += ':';
        appendPadded(seconds % 60, 2);
        m_out += '.';
        appendPadded(fraction / 1000, 3);
        if (fraction % 1000 != 0) {
            appendPadded(fraction % 1000, 3);
        }
        m_out += "Z\"";
    }

    // At least `width` digits, zeros in front.
    void appendPadded(qint64 value, int width)
    {
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
        for (auto digits = result.ptr - buffer; digits < width; ++digits) {
            m_out += '0';
        }
        m_out.append(buffer, static_cast<size_t>(result.ptr - buffer));
    }

    void appendInteger(qint64 value)
    {
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
        m_out.append(buffer, static_cast<size_t>(result.ptr - buffer));
    }

    // A text as a JSON string: UTF-8, escaped as the JSON type's dump escapes.
    void appendText(const QString& text)
    {
        const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
        const qsizetype size = text.size();
        for (qsizetype i = 0; i < size; ++i) {
            if (units[i] >= 0x80) {
                // Not plain ASCII: Qt's own encoder decides what an unpaired surrogate becomes.
                const QByteArray utf8 = text.toUtf8();
                appendUtf8(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
                return;
            }
        }
        m_out += '"';
        for (qsizetype i = 0; i < size; ++i) {
            appendEscaped(static_cast<unsigned char>(units[i]));
        }
        m_out += '"';
    }

    void appendUtf8(std::string_view text)
    {
        m_out += '"';
        for (const char c : text) {
            appendEscaped(static_cast<unsigned char>(c));
        }
        m_out += '"';
    }

    void appendEscaped(unsigned char c)
    {
        switch (c) {
        case '"':
            m_out += "\\\"";
            return;
        case '\\':
            m_out += "\\\\";
            return;
        case '\b':
            m_out += "\\b";
            return;
        case '\f':
            m_out += "\\f";
            return;
        case '\n':
            m_out += "\\n";
            return;
        case '\r':
            m_out += "\\r";
            return;
        case '\t':
            m_out += "\\t";
            return;
        default:
            if (c < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                m_out += "\\u00";
                m_out += kHex[c >> 4];
                m_out += kHex[c & 0xF];
                return;
            }
            m_out += static_cast<char>(c);
        }
    }

    const CodecPolicy& m_policy;
    std::string m_out;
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

WireResult<Value> readJsonText(const CodecPolicy& policy, std::string_view text,
                               const TypeDescriptor& type)
{
    StreamReader reader(policy, type);
    switch (reader.run(text)) {
    case StreamReader::Outcome::value:
        return reader.take();
    case StreamReader::Outcome::malformed:
        return wireFailure(malformedAt(reader.errorAt()));
    case StreamReader::Outcome::again:
        break;
    }
    // Something did not read: the walk over the tree finds out what, in its own words.
    WireResult<Json> tree = parseTree(text, kMaxTextDepth);
    if (!tree) {
        if (tree.error().kind() == WireError::Kind::type && policy.valueFailure) {
            return wireFailure(policy.valueFailure(type.name(), std::move(tree.error())));
        }
        return wireFailure(std::move(tree.error()));
    }
    return JsonWalk(policy).read(*tree, type, 0);
}

WireResult<std::string> writeJsonText(const CodecPolicy& policy, const Value& value,
                                      const TypeDescriptor& type)
{
    TextWriter writer(policy);
    if (auto failure = writer.write(value, type)) {
        return wireFailure(std::move(*failure));
    }
    return writer.take();
}

WireResult<Json> parseOrderedJson(std::string_view text, int maxDepth)
{
    return parseTree(text, maxDepth);
}

} // namespace ondrel::wire
