#include "domain/agents/system_agent.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {
std::optional<QString> nonEmptyText(const JsonValue& object, const char* key)
{
    if (!object.isObject()) {
        return std::nullopt;
    }
    auto it = object.json().find(key);
    if (it == object.json().end() || !it->is_string()) {
        return std::nullopt;
    }
    QString text = json::toQString(*it);
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}
} // namespace

std::optional<QString> SystemAgent::model() const
{
    return nonEmptyText(preferences, "model");
}

std::optional<QString> SystemAgent::timezone() const
{
    return nonEmptyText(preferences, "timezone");
}

} // namespace ondrel
