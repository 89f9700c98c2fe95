#include "domain/core/json_utils.h"

#include "platform/json/json_tree.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace ondrel::json {

namespace {

OndrelError readFailure(const QString& message)
{
    return OndrelError{.message = message, .type = OndrelErrorType::known, .code = 0};
}

} // namespace

namespace {

std::string_view viewOf(const QByteArray& text)
{
    return {text.constData(), static_cast<size_t>(text.size())};
}

OndrelError textFailure(const TextFailure& failure, int maxDepth)
{
    if (failure.kind == TextFailure::Kind::tooDeep) {
        return readFailure(QStringLiteral("JSON nested deeper than %1 levels").arg(maxDepth));
    }
    return readFailure(QStringLiteral("Malformed JSON"));
}

} // namespace

Result<Json> parse(const QByteArray& text, int maxDepth)
{
    // Linear in the number of members, and no deep structure is ever built.
    std::expected<Json, TextFailure> value = parseTree(viewOf(text), maxDepth);
    if (!value) {
        return failure(textFailure(value.error(), maxDepth));
    }
    return std::move(*value);
}

std::optional<OndrelError> check(const QByteArray& text, int maxDepth)
{
    if (std::optional<TextFailure> failure = checkText(viewOf(text), maxDepth)) {
        return textFailure(*failure, maxDepth);
    }
    return std::nullopt;
}

QByteArray dump(const Json& value)
{
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

JsonReader::JsonReader(const Json& value, QString recordName)
    : m_value(value), m_recordName(std::move(recordName))
{
    if (!m_value.is_object()) {
        m_error = readFailure(QStringLiteral("Invalid %1 JSON: not an object").arg(m_recordName));
    }
}

void JsonReader::fail(const QString& reason)
{
    if (!m_error) {
        m_error = readFailure(QStringLiteral("Invalid %1 JSON: %2").arg(m_recordName, reason));
    }
}

void JsonReader::missing(const char* key)
{
    fail(QStringLiteral("key \"%1\" is missing").arg(QString::fromUtf8(key)));
}

void JsonReader::wrongKind(const char* key, const char* expected)
{
    fail(QStringLiteral("key \"%1\" is not %2")
             .arg(QString::fromUtf8(key), QString::fromUtf8(expected)));
}

void JsonReader::adopt(const char* key, const OndrelError& nested)
{
    fail(QStringLiteral("in \"%1\": %2").arg(QString::fromUtf8(key), nested.message));
}

const Json* JsonReader::find(const char* key) const
{
    if (!m_value.is_object()) {
        return nullptr;
    }
    auto it = m_value.find(key);
    if (it == m_value.end() || it->is_null()) {
        return nullptr;
    }
    return &*it;
}

bool JsonReader::has(const char* key) const
{
    return find(key) != nullptr;
}

std::optional<QString> JsonReader::optString(const char* key)
{
    const Json* value = find(key);
    if (!value || !ok()) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        wrongKind(key, "a string");
        return std::nullopt;
    }
    return toQString(*value);
}

QString JsonReader::string(const char* key)
{
    if (ok() && !has(key)) {
        missing(key);
    }
    return optString(key).value_or(QString());
}

std::optional<double> JsonReader::optNumber(const char* key)
{
    const Json* value = find(key);
    if (!value || !ok()) {
        return std::nullopt;
    }
    if (!value->is_number()) {
        wrongKind(key, "a number");
        return std::nullopt;
    }
    return value->get<double>();
}

double JsonReader::number(const char* key)
{
    if (ok() && !has(key)) {
        missing(key);
    }
    return optNumber(key).value_or(0.0);
}

std::optional<qint64> JsonReader::optInteger(const char* key)
{
    const Json* value = find(key);
    if (!value || !ok()) {
        return std::nullopt;
    }
    if (value->is_number_integer()) {
        return value->get<qint64>();
    }
    if (value->is_number_unsigned()) {
        const auto unsignedValue = value->get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
            wrongKind(key, "a whole number in range");
            return std::nullopt;
        }
        return static_cast<qint64>(unsignedValue);
    }
    if (value->is_number_float()) {
        const double real = std::trunc(value->get<double>());
        // 2^63 is exactly representable; anything from it up does not fit.
        if (!std::isfinite(real) || real >= 9223372036854775808.0 ||
            real < -9223372036854775808.0) {
            wrongKind(key, "a whole number in range");
            return std::nullopt;
        }
        return static_cast<qint64>(real);
    }
    wrongKind(key, "a number");
    return std::nullopt;
}

qint64 JsonReader::integer(const char* key)
{
    if (ok() && !has(key)) {
        missing(key);
    }
    return optInteger(key).value_or(0);
}

std::optional<bool> JsonReader::optBoolean(const char* key)
{
    const Json* value = find(key);
    if (!value || !ok()) {
        return std::nullopt;
    }
    if (!value->is_boolean()) {
        wrongKind(key, "a boolean");
        return std::nullopt;
    }
    return value->get<bool>();
}

bool JsonReader::boolean(const char* key)
{
    if (ok() && !has(key)) {
        missing(key);
    }
    return optBoolean(key).value_or(false);
}

std::optional<DateTime> JsonReader::optDateTime(const char* key)
{
    const std::optional<QString> text = optString(key);
    if (!text || !ok()) {
        return std::nullopt;
    }
    std::optional<DateTime> value = DateTime::tryParse(*text);
    if (!value) {
        wrongKind(key, "an ISO 8601 date-time");
    }
    return value;
}

DateTime JsonReader::dateTime(const char* key)
{
    if (ok() && !has(key)) {
        missing(key);
    }
    return optDateTime(key).value_or(DateTime());
}

void JsonReader::forEachElement(const char* key, const std::function<bool(const Json&)>& visit)
{
    const Json* value = find(key);
    if (!value || !ok()) {
        return;
    }
    if (!value->is_array()) {
        wrongKind(key, "a list");
        return;
    }
    for (const Json& element : *value) {
        if (!visit(element)) {
            return;
        }
    }
}

std::optional<QStringList> JsonReader::optStringList(const char* key)
{
    if (!has(key) || !ok()) {
        return std::nullopt;
    }
    QStringList list;
    forEachElement(key, [&](const Json& element) {
        if (!element.is_string()) {
            wrongKind(key, "a list of strings");
            return false;
        }
        list.append(toQString(element));
        return true;
    });
    if (!ok()) {
        return std::nullopt;
    }
    return list;
}

QStringList JsonReader::stringList(const char* key)
{
    if (ok() && !has(key)) {
        missing(key);
    }
    return optStringList(key).value_or(QStringList());
}

void put(Json& object, const char* key, const QString& value)
{
    object[key] = fromQString(value);
}

void put(Json& object, const char* key, const char* value)
{
    object[key] = value;
}

void put(Json& object, const char* key, const std::optional<QString>& value)
{
    object[key] = value ? fromQString(*value) : Json(nullptr);
}

void put(Json& object, const char* key, qint64 value)
{
    object[key] = value;
}

void put(Json& object, const char* key, int value)
{
    object[key] = value;
}

void put(Json& object, const char* key, const std::optional<qint64>& value)
{
    object[key] = value ? Json(*value) : Json(nullptr);
}

void put(Json& object, const char* key, double value)
{
    object[key] = value;
}

void put(Json& object, const char* key, const std::optional<double>& value)
{
    object[key] = value ? Json(*value) : Json(nullptr);
}

void put(Json& object, const char* key, bool value)
{
    object[key] = value;
}

void put(Json& object, const char* key, const std::optional<bool>& value)
{
    object[key] = value ? Json(*value) : Json(nullptr);
}

void put(Json& object, const char* key, const DateTime& value)
{
    object[key] = fromQString(value.toIso8601String());
}

void put(Json& object, const char* key, const std::optional<DateTime>& value)
{
    object[key] = value ? fromQString(value->toIso8601String()) : Json(nullptr);
}

void put(Json& object, const char* key, const QStringList& value)
{
    Json list = Json::array();
    for (const QString& text : value) {
        list.push_back(fromQString(text));
    }
    object[key] = std::move(list);
}

void put(Json& object, const char* key, const Json& value)
{
    object[key] = value;
}

Json object()
{
    return Json::object();
}

QString toQString(const Json& stringValue)
{
    const auto& text = stringValue.get_ref<const std::string&>();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Json fromQString(const QString& text)
{
    return Json(text.toStdString());
}

} // namespace ondrel::json
