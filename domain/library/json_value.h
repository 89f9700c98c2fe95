#pragma once

#include "domain/core/json_utils.h"

#include <memory>

namespace ondrel {

// Free-form JSON that a record carries as it came (a structured answer, request headers, a
// settings map). Immutable and cheap to copy; compares deeply, members in order. Headers see
// only the forward declaration of the JSON type, so holding one costs no compile time.
class JsonValue
{
public:
    // JSON null.
    JsonValue();
    explicit JsonValue(const json::Json& value);
    // An empty JSON object.
    static JsonValue emptyObject();

    const json::Json& json() const { return *m_value; }
    bool isNull() const;
    bool isObject() const;
    // The number of members of an object or elements of a list; 0 otherwise.
    std::size_t size() const;

    bool operator==(const JsonValue& other) const;

private:
    std::shared_ptr<const json::Json> m_value;
};

} // namespace ondrel
