#include "domain/library/json_value.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {
std::shared_ptr<const json::Json> nullJson()
{
    static const auto value = std::make_shared<const json::Json>();
    return value;
}
} // namespace

JsonValue::JsonValue() : m_value(nullJson()) {}

JsonValue::JsonValue(const json::Json& value) : m_value(std::make_shared<const json::Json>(value))
{}

JsonValue JsonValue::emptyObject()
{
    return JsonValue(json::Json::object());
}

bool JsonValue::isNull() const
{
    return m_value->is_null();
}

bool JsonValue::isObject() const
{
    return m_value->is_object();
}

std::size_t JsonValue::size() const
{
    return m_value->is_object() || m_value->is_array() ? m_value->size() : 0;
}

bool JsonValue::operator==(const JsonValue& other) const
{
    return m_value == other.m_value || *m_value == *other.m_value;
}

} // namespace ondrel
