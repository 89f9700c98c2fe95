#pragma once

#include "api_client/wire/serializers.h"

#include <QString>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ondrel::wire::testing {

using Json = nlohmann::ordered_json;

inline Json json(const char* text)
{
    return Json::parse(text);
}

// The failure text of a record read or built without one of its required fields.
inline QString nullFieldError(const char* record, const char* field)
{
    return QStringLiteral(
               "Tried to construct class \"%1\" with null for non-nullable field \"%2\".")
        .arg(QLatin1String(record), QLatin1String(field));
}

// The keys of an object in their written order.
inline std::vector<std::string> keysOf(const Json& object)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

// Reads `text` as T and writes it back; fails the test on any error.
template <class T> std::string roundTrip(const char* text)
{
    WireResult<T> value = fromJson<T>(json(text));
    if (!value) {
        ADD_FAILURE() << value.error().toString().toStdString();
        return {};
    }
    WireResult<Json> written = toJson(*value);
    if (!written) {
        ADD_FAILURE() << written.error().toString().toStdString();
        return {};
    }
    return written->dump();
}

template <class T> QString readError(const char* text)
{
    WireResult<T> value = fromJson<T>(json(text));
    return value ? QStringLiteral("<no error>") : value.error().toString();
}

} // namespace ondrel::wire::testing
