#include "api_client/wire/json_value.h"

#include "domain/core/json_document.h"

#include <nlohmann/json.hpp>

namespace ondrel::wire {

JsonValue::JsonValue() : m_document(JsonDocument::null()) {}

JsonValue::JsonValue(nlohmann::ordered_json value)
    : m_document(JsonDocument::fromTree(std::move(value)))
{}

JsonValue::JsonValue(std::shared_ptr<const JsonDocument> document)
    : m_document(document ? std::move(document) : JsonDocument::null())
{}

const nlohmann::ordered_json& JsonValue::get() const
{
    return m_document->tree();
}

bool operator==(const JsonValue& a, const JsonValue& b)
{
    return a.m_document == b.m_document || a.get() == b.get();
}

} // namespace ondrel::wire
