#include "domain/agents/skill_detail.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace ondrel {

json::Json SkillDefaults::toJson() const
{
    json::Json out = json::object();
    if (model) {
        json::put(out, "model", *model);
    }
    if (maxTurns) {
        json::put(out, "maxTurns", *maxTurns);
    }
    if (maxTokens) {
        json::put(out, "maxTokens", *maxTokens);
    }
    return out;
}

namespace {
std::optional<qint64> wholeNumber(const json::Json& object, const char* key)
{
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) {
        return std::nullopt;
    }
    if (it->is_number_float()) {
        const double value = std::trunc(it->get<double>());
        if (!std::isfinite(value) || std::abs(value) >= 9.2e18) {
            return std::nullopt;
        }
        return static_cast<qint64>(value);
    }
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        return value > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())
                   ? std::nullopt
                   : std::optional<qint64>(static_cast<qint64>(value));
    }
    return it->get<qint64>();
}
} // namespace

SkillDefaultsView SkillDefaultsView::fromJson(const json::Json& value)
{
    SkillDefaultsView view;
    if (!value.is_object()) {
        return view;
    }
    if (auto it = value.find("model"); it != value.end() && it->is_string()) {
        QString model = json::toQString(*it);
        if (!model.isEmpty()) {
            view.model = model;
        }
    }
    view.maxTurns = wholeNumber(value, "maxTurns");
    view.maxTokens = wholeNumber(value, "maxTokens");
    return view;
}

bool SkillUpdate::isEmpty() const
{
    return *this == SkillUpdate{};
}

} // namespace ondrel
