#include "api_client/wire/value_semantics.h"

#include "api_client/wire/record_schema.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

namespace ondrel::wire {

namespace {

// The text form's indentation: one counter per thread (records may be printed on a worker), put
// back by a guard so a failure half-way cannot leave later text forms mis-indented.
thread_local int t_indent = 0;

struct IndentGuard
{
    IndentGuard() { t_indent += 2; }
    ~IndentGuard() { t_indent -= 2; }
};

std::uint32_t textHash(const QString& text)
{
    return static_cast<std::uint32_t>(qHash(text, 0));
}

bool numberEquals(const Value& a, const Value& b)
{
    if (const auto* ai = std::get_if<qint64>(&a)) {
        if (const auto* bi = std::get_if<qint64>(&b)) {
            return *ai == *bi;
        }
        return integerEqualsReal(*ai, std::get<double>(b));
    }
    const double ad = std::get<double>(a);
    if (const auto* bi = std::get_if<qint64>(&b)) {
        return integerEqualsReal(*bi, ad);
    }
    return ad == std::get<double>(b);
}

std::uint32_t jsonHash(const nlohmann::ordered_json& json)
{
    using Json = nlohmann::ordered_json;
    switch (json.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        return 0;
    case Json::value_t::boolean:
        return json.get<bool>() ? 1231 : 1237;
    case Json::value_t::number_integer:
        return integerHash(json.get<qint64>());
    case Json::value_t::number_unsigned:
        return realHash(static_cast<double>(json.get<std::uint64_t>()));
    case Json::value_t::number_float:
        return realHash(json.get<double>());
    case Json::value_t::string:
        return static_cast<std::uint32_t>(
            qHash(QByteArrayView(json.get_ref<const std::string&>().data(),
                                 static_cast<qsizetype>(json.get_ref<const std::string&>().size())),
                  0));
    case Json::value_t::binary:
        return 0;
    case Json::value_t::array: {
        std::uint32_t hash = 0;
        for (const auto& item : json) {
            hash = hashCombine(hash, jsonHash(item));
        }
        return hashFinish(hash);
    }
    case Json::value_t::object: {
        std::uint32_t hash = 0;
        for (const auto& [key, item] : json.items()) {
            hash = hashCombine(hash, static_cast<std::uint32_t>(qHash(
                                         QByteArrayView(key.data(), qsizetype(key.size())), 0)));
            hash = hashCombine(hash, jsonHash(item));
        }
        return hashFinish(hash);
    }
    }
    return 0;
}

bool listEquals(const ListRef& a, const ListRef& b, const TypeDescriptor& type)
{
    if (a == b) {
        return true;
    }
    if (a->items.size() != b->items.size() || valueHash(a, type) != valueHash(b, type)) {
        return false;
    }
    for (size_t i = 0; i < a->items.size(); ++i) {
        if (!valueEquals(a->items[i], b->items[i], *type.item)) {
            return false;
        }
    }
    return true;
}

bool mapEquals(const MapRef& a, const MapRef& b, const TypeDescriptor& type)
{
    if (a == b) {
        return true;
    }
    if (a->entries.size() != b->entries.size() || valueHash(a, type) != valueHash(b, type)) {
        return false;
    }
    // Maps read from the same text hold their keys in the same order: pair them off while they
    // do, and look keys up only past the first difference.
    size_t same = 0;
    for (; same < a->entries.size() && a->entries[same].first == b->entries[same].first; ++same) {
        if (!valueEquals(a->entries[same].second, b->entries[same].second, *type.item)) {
            return false;
        }
    }
    for (size_t i = same; i < a->entries.size(); ++i) {
        const Value* other = b->find(a->entries[i].first);
        if (!other || !valueEquals(a->entries[i].second, *other, *type.item)) {
            return false;
        }
    }
    return true;
}

std::uint32_t listHash(const ListData& list, const TypeDescriptor& type)
{
    const std::int64_t cached = list.cachedHash.load(std::memory_order_relaxed);
    if (cached >= 0) {
        return static_cast<std::uint32_t>(cached);
    }
    std::uint32_t hash = 0;
    for (const Value& item : list.items) {
        hash = hashCombine(hash, valueHash(item, *type.item));
    }
    hash = list.items.empty() ? 0 : hashFinish(hash);
    list.cachedHash.store(hash, std::memory_order_relaxed);
    return hash;
}

std::uint32_t mapHash(const MapData& map, const TypeDescriptor& type)
{
    const std::int64_t cached = map.cachedHash.load(std::memory_order_relaxed);
    if (cached >= 0) {
        return static_cast<std::uint32_t>(cached);
    }
    // Independent of entry order, as map equality is.
    std::vector<std::uint32_t> entries;
    entries.reserve(map.entries.size());
    for (const auto& [key, value] : map.entries) {
        entries.push_back(
            hashFinish(hashCombine(hashCombine(0, textHash(key)), valueHash(value, *type.item))));
    }
    std::sort(entries.begin(), entries.end());
    std::uint32_t hash = 0;
    for (std::uint32_t entry : entries) {
        hash = hashCombine(hash, entry);
    }
    hash = entries.empty() ? 0 : hashFinish(hash);
    map.cachedHash.store(hash, std::memory_order_relaxed);
    return hash;
}

} // namespace

std::uint32_t integerHash(qint64 value)
{
    const auto bits = static_cast<quint64>(value);
    return static_cast<std::uint32_t>(bits ^ (bits >> 32));
}

std::uint32_t realHash(double value)
{
    if (std::isnan(value)) {
        return 0x7FF8;
    }
    // An integral real hashes as the equal integer does.
    if (std::trunc(value) == value && value >= -9223372036854775808.0 &&
        value < 9223372036854775808.0) {
        return integerHash(static_cast<qint64>(value));
    }
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return static_cast<std::uint32_t>(bits ^ (bits >> 32));
}

bool integerEqualsReal(qint64 integer, double real)
{
    if (std::isnan(real) || std::trunc(real) != real || real < -9223372036854775808.0 ||
        real >= 9223372036854775808.0) {
        return false;
    }
    return static_cast<qint64>(real) == integer;
}

QString integerText(qint64 value)
{
    return QString::number(value);
}

QString realText(double value)
{
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    }
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) {
        text += QStringLiteral(".0");
    }
    return text;
}

bool valueEquals(const Value& a, const Value& b, const TypeDescriptor& type)
{
    const bool aSet = isSet(a);
    if (aSet != isSet(b)) {
        return false;
    }
    if (!aSet) {
        return true;
    }
    switch (type.kind) {
    case Kind::number:
    case Kind::real:
    case Kind::integer:
        return numberEquals(a, b);
    case Kind::record: {
        const RecordRef& ra = std::get<RecordRef>(a);
        const RecordRef& rb = std::get<RecordRef>(b);
        return ra == rb || recordEquals(*ra, *rb);
    }
    case Kind::list:
        return listEquals(std::get<ListRef>(a), std::get<ListRef>(b), type);
    case Kind::map:
        return mapEquals(std::get<MapRef>(a), std::get<MapRef>(b), type);
    case Kind::oneOf: {
        const OneOfRef& oa = std::get<OneOfRef>(a);
        const OneOfRef& ob = std::get<OneOfRef>(b);
        return oa == ob || (oa->alternative == ob->alternative &&
                            valueEquals(oa->value, ob->value, *type.alternatives[oa->alternative]));
    }
    default:
        return a == b;
    }
}

std::uint32_t valueHash(const Value& value, const TypeDescriptor& type)
{
    return std::visit(
        [&](const auto& v) -> std::uint32_t {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return kUnsetHash;
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? 1231 : 1237;
            } else if constexpr (std::is_same_v<T, qint64>) {
                return integerHash(v);
            } else if constexpr (std::is_same_v<T, double>) {
                return realHash(v);
            } else if constexpr (std::is_same_v<T, QString>) {
                return textHash(v);
            } else if constexpr (std::is_same_v<T, DateTime>) {
                return integerHash(v.microsecondsSinceEpoch()) ^ (v.isUtc() ? 1u : 0u);
            } else if constexpr (std::is_same_v<T, Date>) {
                return v.hash();
            } else if constexpr (std::is_same_v<T, EnumOrdinal>) {
                // Stable within a run; equal constants hash alike.
                return (static_cast<std::uint32_t>(v.ordinal) + 1u) * 0x9E3779B1u;
            } else if constexpr (std::is_same_v<T, JsonValue>) {
                return jsonHash(v.get());
            } else if constexpr (std::is_same_v<T, RecordRef>) {
                return recordHash(*v);
            } else if constexpr (std::is_same_v<T, ListRef>) {
                return listHash(*v, type);
            } else if constexpr (std::is_same_v<T, MapRef>) {
                return mapHash(*v, type);
            } else {
                return hashCombine(static_cast<std::uint32_t>(v->alternative),
                                   valueHash(v->value, *type.alternatives[v->alternative]));
            }
        },
        value);
}

bool recordEquals(const RecordData& a, const RecordData& b)
{
    if (&a == &b) {
        return true;
    }
    if (a.schema != b.schema) {
        return false;
    }
    const auto& fields = a.schema->fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!valueEquals(a.values[i], b.values[i], *fields[i].type)) {
            return false;
        }
    }
    return true;
}

std::uint32_t recordHash(const RecordData& record)
{
    std::uint32_t hash = 0;
    const auto& fields = record.schema->fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        hash = hashCombine(hash, valueHash(record.values[i], *fields[i].type));
    }
    return hashFinish(hash);
}

void appendText(QString& out, const Value& value, const TypeDescriptor& type)
{
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                out += QStringLiteral("null");
            } else if constexpr (std::is_same_v<T, bool>) {
                out += v ? QStringLiteral("true") : QStringLiteral("false");
            } else if constexpr (std::is_same_v<T, qint64>) {
                out += integerText(v);
            } else if constexpr (std::is_same_v<T, double>) {
                out += realText(v);
            } else if constexpr (std::is_same_v<T, QString>) {
                out += v;
            } else if constexpr (std::is_same_v<T, DateTime>) {
                out += v.toIso8601String();
            } else if constexpr (std::is_same_v<T, Date>) {
                out += v.toString();
            } else if constexpr (std::is_same_v<T, EnumOrdinal>) {
                out += type.enumSchema().valueName(v.ordinal);
            } else if constexpr (std::is_same_v<T, JsonValue>) {
                out += QString::fromStdString(
                    v.get().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
            } else if constexpr (std::is_same_v<T, RecordRef>) {
                out += recordText(*v);
            } else if constexpr (std::is_same_v<T, ListRef>) {
                out += QLatin1Char('[');
                for (size_t i = 0; i < v->items.size(); ++i) {
                    if (i > 0) {
                        out += QStringLiteral(", ");
                    }
                    appendText(out, v->items[i], *type.item);
                }
                out += QLatin1Char(']');
            } else if constexpr (std::is_same_v<T, MapRef>) {
                out += QLatin1Char('{');
                bool first = true;
                for (const auto& [key, item] : v->entries) {
                    if (!first) {
                        out += QStringLiteral(", ");
                    }
                    first = false;
                    out += key + QStringLiteral(": ");
                    appendText(out, item, *type.item);
                }
                out += QLatin1Char('}');
            } else {
                appendText(out, v->value, *type.alternatives[v->alternative]);
            }
        },
        value);
}

QString recordText(const RecordData& record)
{
    QString out = record.schema->className() + QStringLiteral(" {\n");
    {
        IndentGuard guard;
        const QString indent(t_indent, QLatin1Char(' '));
        for (int i = 0; i < record.schema->fieldCount(); ++i) {
            const Value& value = record.values[static_cast<size_t>(i)];
            if (!isSet(value)) {
                continue;
            }
            out += indent + record.schema->fieldName(i) + QLatin1Char('=');
            if (record.schema->field(i).secret) {
                out += QStringLiteral("<hidden>");
            } else {
                appendText(out, value, *record.schema->field(i).type);
            }
            out += QStringLiteral(",\n");
        }
    }
    out += QString(t_indent, QLatin1Char(' ')) + QLatin1Char('}');
    return out;
}

} // namespace ondrel::wire

namespace ondrel::wire {

bool listValueEquals(const ListRef& a, const ListRef& b, const TypeDescriptor& type)
{
    return valueEquals(a, b, type);
}

std::uint32_t listValueHash(const ListRef& list, const TypeDescriptor& type)
{
    return valueHash(list, type);
}

bool mapValueEquals(const MapRef& a, const MapRef& b, const TypeDescriptor& type)
{
    return valueEquals(a, b, type);
}

std::uint32_t mapValueHash(const MapRef& map, const TypeDescriptor& type)
{
    return valueHash(map, type);
}

} // namespace ondrel::wire
