#pragma once

// Table-driven checks shared by the wire-model tests: a JSON text read as a record and written
// back, and a read that must fail with a given text.
#include "api_client/wire/tests/wire_test_support.h"

#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ondrel::api_client::model_cases {

// Read as a record, then written again. `written` is what comes out; empty: the input unchanged.
struct ReadWriteCase
{
    const char* label;
    std::string (*readAndWrite)(const char*);
    const char* input;
    const char* written = nullptr;
};

struct RefusedRead
{
    const char* label;
    QString (*read)(const char*);
    const char* input;
    QString error;
};

inline void expectRoundTrips(std::span<const ReadWriteCase> cases)
{
    for (const ReadWriteCase& c : cases) {
        const char* expected = c.written != nullptr ? c.written : c.input;
        EXPECT_EQ(c.readAndWrite(c.input), wire::testing::json(expected).dump()) << c.label;
    }
}

inline void expectRefusals(std::span<const RefusedRead> cases)
{
    for (const RefusedRead& c : cases) {
        EXPECT_EQ(c.read(c.input).toStdString(), c.error.toStdString()) << c.label;
    }
}

// A record read from `input` whose text form must show none of `secrets`, which the input holds.
struct HiddenSecrets
{
    const char* label;
    QString (*printed)(const char*);
    const char* input;
    std::vector<const char*> secrets;
};

inline void expectSecretsHidden(std::span<const HiddenSecrets> cases)
{
    for (const HiddenSecrets& c : cases) {
        const QString text = c.printed(c.input);
        EXPECT_TRUE(text.contains(QStringLiteral("<hidden>"))) << c.label;
        for (const char* secret : c.secrets) {
            EXPECT_NE(std::string_view(c.input).find(secret), std::string_view::npos) << c.label;
            EXPECT_FALSE(text.contains(QLatin1String(secret))) << c.label << ": " << secret;
        }
    }
}

// The text form of the record read from `text`.
template <class T> QString printedRecord(const char* text)
{
    wire::WireResult<T> value = wire::fromJsonText<T>(std::string_view(text));
    EXPECT_TRUE(value.has_value()) << text;
    return value ? value->toString() : QString();
}

// The registry's read layers, outermost first, around the innermost failure.
inline QString readLayers(std::initializer_list<const char*> types, const QString& inner)
{
    QString text;
    for (const char* type : types) {
        text += QStringLiteral("Deserializing to '%1' failed due to: ").arg(QLatin1String(type));
    }
    return text + inner;
}

// A top-level read of `record` without its required `field`.
inline QString missingIn(const char* record, const char* field)
{
    return readLayers({record}, wire::testing::nullFieldError(record, field));
}

// A nested record or list of `record` under `field` that failed to build.
inline QString nestedThrew(const char* record, const char* field, const QString& inner)
{
    return QStringLiteral("Tried to build class \"%1\" but nested builder for field \"%2\" threw: ")
               .arg(QLatin1String(record), QLatin1String(field)) +
           inner;
}

// An enumeration read from a JSON text (`enumValueRead<E>`) and the value name it must give.
struct EnumValueRead
{
    std::string (*read)(const char*);
    const char* json;
    const char* valueName;
};

inline void expectEnumValueReads(std::span<const EnumValueRead> reads)
{
    for (const EnumValueRead& r : reads) {
        EXPECT_EQ(r.read(r.json), r.valueName) << r.json;
    }
}

// The value name an enumeration reads from a JSON text (any JSON, not only strings).
template <class E> std::string enumValueRead(const char* jsonText)
{
    wire::WireResult<E> value = wire::fromJson<E>(wire::testing::json(jsonText));
    return value ? wire::nameOf(*value).toStdString() : std::string("<error>");
}

} // namespace ondrel::api_client::model_cases
