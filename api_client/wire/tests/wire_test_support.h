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

// Reads `text` as T and writes it back; fails the test on any error. The same read straight
// from the text and the same write straight to text must give the same record and bytes.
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
    WireResult<T> streamed = fromJsonText<T>(std::string_view(text));
    if (!streamed) {
        ADD_FAILURE() << "from text: " << streamed.error().toString().toStdString();
        return {};
    }
    WireResult<QByteArray> textOut = toJsonText(*streamed);
    if (!textOut) {
        ADD_FAILURE() << "to text: " << textOut.error().toString().toStdString();
        return {};
    }
    EXPECT_EQ(textOut->toStdString(), written->dump()) << "text path for " << text;
    return written->dump();
}

// The failure of reading `text` as T; reading straight from the text must fail alike.
template <class T> QString readError(const char* text)
{
    WireResult<T> value = fromJson<T>(json(text));
    const QString error = value ? QStringLiteral("<no error>") : value.error().toString();
    WireResult<T> streamed = fromJsonText<T>(std::string_view(text));
    EXPECT_EQ(streamed ? QStringLiteral("<no error>") : streamed.error().toString(), error)
        << "text path for " << text;
    return error;
}

} // namespace ondrel::wire::testing
