#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace ondrel::wire {

// A field of the type "JSON value": any JSON value, held as received and written unchanged.
// Shared, never changed; copies are cheap.
class JsonValue
{
public:
    // JSON null.
    JsonValue();
    explicit JsonValue(nlohmann::ordered_json value);
    explicit JsonValue(std::shared_ptr<const nlohmann::ordered_json> value);

    const nlohmann::ordered_json& get() const { return *m_value; }
    const nlohmann::ordered_json* operator->() const { return m_value.get(); }
    const nlohmann::ordered_json& operator*() const { return *m_value; }

    // Equal when the JSON values are equal (members compared in order; 1 equals 1.0).
    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    std::shared_ptr<const nlohmann::ordered_json> m_value;
};

} // namespace ondrel::wire
