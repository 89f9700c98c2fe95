#pragma once

#include "domain/core/date_time.h"
#include "domain/core/enum_table.h"
#include "domain/core/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <type_traits>
#include <utility>

// JSON is nlohmann::ordered_json at the wire and storage boundary only; these helpers convert
// between it and the records' Qt types with the reading rules every record shares:
//  - a required key that is missing or null fails the whole read (no record is made);
//  - an optional key that is missing or null reads as absent;
//  - a present value of the wrong kind fails the read, optional or not;
//  - numbers are read from any JSON number; a whole-number field drops a fraction;
//  - an enum text outside the enum's table fails the read;
//  - unknown keys are ignored.
namespace ondrel::json {

using Json = nlohmann::ordered_json;

// Nested data read from outside stops at this depth, so a hostile answer cannot exhaust the
// stack of the reader.
inline constexpr int kDefaultMaxDepth = 64;

// Parses UTF-8 JSON text; malformed text or nesting deeper than `maxDepth` is a failure value.
Result<Json> parse(const QByteArray& text, int maxDepth = kDefaultMaxDepth);
// `parse`'s reading of outside text without building anything: the failure it would give.
std::optional<OndrelError> check(const QByteArray& text, int maxDepth);
QByteArray dump(const Json& value);

// Reads the fields of one JSON object. The first failure is kept and every later read returns a
// default, so a record reader reads all its fields and then asks `finish`:
//
//   JsonReader r(json, "Sample");
//   Sample s{.id = r.string("id"), .title = r.optString("title")};
//   return r.finish(std::move(s));
class JsonReader
{
public:
    JsonReader(const Json& value, QString recordName);

    bool ok() const { return !m_error.has_value(); }
    const std::optional<OndrelError>& error() const { return m_error; }
    // Records a failure of the reader's own (a rule a record adds).
    void fail(const QString& reason);

    // The key is present and not null.
    bool has(const char* key) const;
    // The raw value, or nullptr when missing or null.
    const Json* find(const char* key) const;

    QString string(const char* key);
    std::optional<QString> optString(const char* key);
    qint64 integer(const char* key);
    std::optional<qint64> optInteger(const char* key);
    double number(const char* key);
    std::optional<double> optNumber(const char* key);
    bool boolean(const char* key);
    std::optional<bool> optBoolean(const char* key);
    DateTime dateTime(const char* key);
    std::optional<DateTime> optDateTime(const char* key);
    QStringList stringList(const char* key);
    std::optional<QStringList> optStringList(const char* key);

    template <class E, std::size_t N> E enumValue(const char* key, const EnumTable<E, N>& table)
    {
        const QString text = string(key);
        if (!ok()) {
            return table[0].value;
        }
        return enumFromTable(key, table, text).value_or(table[0].value);
    }

    template <class E, std::size_t N>
    std::optional<E> optEnumValue(const char* key, const EnumTable<E, N>& table)
    {
        const std::optional<QString> text = optString(key);
        if (!text || !ok()) {
            return std::nullopt;
        }
        return enumFromTable(key, table, *text);
    }

    // A nested record, read only when its key is present and not null.
    template <class T>
    std::optional<T> optRecord(const char* key, const std::function<Result<T>(const Json&)>& read)
    {
        const Json* value = find(key);
        if (!value || !ok()) {
            return std::nullopt;
        }
        Result<T> record = read(*value);
        if (!record) {
            adopt(key, record.error());
            return std::nullopt;
        }
        return std::move(*record);
    }

    template <class T>
    std::optional<T> record(const char* key, const std::function<Result<T>(const Json&)>& read)
    {
        if (!has(key)) {
            missing(key);
            return std::nullopt;
        }
        return optRecord<T>(key, read);
    }

    // A list of records; a missing or null key reads as an empty list.
    template <class T>
    QList<T> recordList(const char* key, const std::function<Result<T>(const Json&)>& read)
    {
        QList<T> records;
        forEachElement(key, [&](const Json& element) {
            Result<T> record = read(element);
            if (!record) {
                adopt(key, record.error());
                return false;
            }
            records.append(std::move(*record));
            return true;
        });
        return records;
    }

    template <class T> Result<T> finish(T value) const
    {
        if (m_error) {
            return failure(*m_error);
        }
        return value;
    }

private:
    template <class E, std::size_t N>
    std::optional<E> enumFromTable(const char* key, const EnumTable<E, N>& table,
                                   const QString& text)
    {
        std::optional<E> value = enumFromText(table, text);
        if (!value) {
            fail(QStringLiteral("key \"%1\" holds an unknown value \"%2\"")
                     .arg(QString::fromUtf8(key), text));
        }
        return value;
    }
    void missing(const char* key);
    void wrongKind(const char* key, const char* expected);
    void adopt(const char* key, const OndrelError& nested);
    // Calls `visit` for each element of an array value until it answers false.
    void forEachElement(const char* key, const std::function<bool(const Json&)>& visit);

    const Json& m_value;
    QString m_recordName;
    std::optional<OndrelError> m_error;
};

// Writers: an absent optional is written as null, a date-time as ISO 8601 text.
// Writing a list of records, each by its own toJson: the twin of JsonReader::recordList. The JSON
// type is named through toJson so this header can keep to nlohmann's forward declarations.
template <class T> auto recordListToJson(const QList<T>& records)
{
    using Out = std::remove_cvref_t<decltype(std::declval<const T&>().toJson())>;
    Out list = Out::array();
    for (const T& record : records) {
        list.push_back(record.toJson());
    }
    return list;
}

void put(Json& object, const char* key, const QString& value);
void put(Json& object, const char* key, const char* value);
void put(Json& object, const char* key, const std::optional<QString>& value);
void put(Json& object, const char* key, qint64 value);
void put(Json& object, const char* key, int value);
void put(Json& object, const char* key, const std::optional<qint64>& value);
void put(Json& object, const char* key, double value);
void put(Json& object, const char* key, const std::optional<double>& value);
void put(Json& object, const char* key, bool value);
void put(Json& object, const char* key, const std::optional<bool>& value);
void put(Json& object, const char* key, const DateTime& value);
void put(Json& object, const char* key, const std::optional<DateTime>& value);
void put(Json& object, const char* key, const QStringList& value);
void put(Json& object, const char* key, const Json& value);

template <class E, std::size_t N>
void putEnum(Json& object, const char* key, const EnumTable<E, N>& table, E value)
{
    put(object, key, enumToText(table, value));
}

// An empty JSON object to write into.
Json object();
// Text conversions at the boundary.
QString toQString(const Json& stringValue);
Json fromQString(const QString& text);

} // namespace ondrel::json
