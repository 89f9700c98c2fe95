#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace ondrel {
class JsonDocument;
}

namespace ondrel::wire {

// A field of the type "JSON value": any JSON value, held as received and written unchanged. An
// answer's body travels as one too, holding the bytes it arrived as (see `JsonDocument`).
// Shared, never changed; copies are cheap.
class JsonValue
{
public:
    // JSON null.
    JsonValue();
    explicit JsonValue(nlohmann::ordered_json value);
    explicit JsonValue(std::shared_ptr<const JsonDocument> document);

    // The tree, made on first use when the value arrived as text.
    const nlohmann::ordered_json& get() const;
    const nlohmann::ordered_json* operator->() const { return &get(); }
    const nlohmann::ordered_json& operator*() const { return get(); }
    const JsonDocument& document() const { return *m_document; }
    const std::shared_ptr<const JsonDocument>& sharedDocument() const { return m_document; }

    // Equal when the JSON values are equal (members compared in order; 1 equals 1.0).
    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    std::shared_ptr<const JsonDocument> m_document;
};

} // namespace ondrel::wire
