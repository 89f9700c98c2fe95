#include "api_client/wire/json_value.h"

#include <nlohmann/json.hpp>

namespace ondrel::wire {

namespace {
const std::shared_ptr<const nlohmann::ordered_json>& nullJson()
{
    static const auto value = std::make_shared<const nlohmann::ordered_json>();
    return value;
}
} // namespace

JsonValue::JsonValue() : m_value(nullJson()) {}

JsonValue::JsonValue(nlohmann::ordered_json value)
    : m_value(std::make_shared<const nlohmann::ordered_json>(std::move(value)))
{}

JsonValue::JsonValue(std::shared_ptr<const nlohmann::ordered_json> value)
    : m_value(value ? std::move(value) : nullJson())
{}

bool operator==(const JsonValue& a, const JsonValue& b)
{
    return a.m_value == b.m_value || *a.m_value == *b.m_value;
}

} // namespace ondrel::wire
