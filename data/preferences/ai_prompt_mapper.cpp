#include "data/preferences/ai_prompt_mapper.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

using json::Json;

json::Json orNull(const std::optional<QString>& text)
{
    return text ? Json(text->toStdString()) : Json(nullptr);
}

json::Json orNull(const std::optional<double>& number)
{
    return number ? Json(*number) : Json(nullptr);
}

OndrelError readFailure(const QString& reason)
{
    return OndrelError::unknown(textCause(QStringLiteral("AiPrompt: ") + reason));
}

} // namespace

json::Json AiPromptMapper::toJson(const AiPrompt& prompt)
{
    Json json = Json::object();
    json["id"] = prompt.id.toStdString();
    json["createdAt"] = prompt.createdAt.toIso8601String().toStdString();
    json["lastUpdatedAt"] = prompt.lastUpdatedAt.toIso8601String().toStdString();
    json["creatorId"] = orNull(prompt.creatorId);
    json["workspaceId"] = orNull(prompt.workspaceId);
    json["prompt"] = prompt.prompt.toStdString();
    json["name"] = prompt.name.toStdString();
    json["description"] = orNull(prompt.description);
    json["formatInstructions"] = orNull(prompt.formatInstructions);
    json["ownerType"] = enumToText(kAiPromptOwnerTypeNames, prompt.ownerType).toStdString();
    json["category_number"] = orNull(prompt.categoryNumber);
    json["order_in_category"] = orNull(prompt.orderInCategory);
    return json;
}

Result<AiPrompt> AiPromptMapper::fromJson(const json::Json& value)
{
    if (!value.is_object()) {
        return failure(readFailure(QStringLiteral("not an object")));
    }
    std::optional<QString> problem;
    auto text = [&](const char* key) -> QString {
        const auto found = value.find(key);
        if (found == value.end() || !found->is_string()) {
            problem = problem.value_or(
                QStringLiteral("\"%1\" is not a text").arg(QString::fromUtf8(key)));
            return {};
        }
        return QString::fromStdString(found->get_ref<const std::string&>());
    };
    auto optText = [&](const char* key) -> std::optional<QString> {
        const auto found = value.find(key);
        if (found == value.end() || found->is_null()) {
            return std::nullopt;
        }
        if (!found->is_string()) {
            problem = problem.value_or(
                QStringLiteral("\"%1\" is not a text").arg(QString::fromUtf8(key)));
            return std::nullopt;
        }
        return QString::fromStdString(found->get_ref<const std::string&>());
    };
    auto date = [&](const char* key) -> DateTime {
        const std::optional<DateTime> parsed = DateTime::tryParse(text(key));
        if (!parsed) {
            problem = problem.value_or(
                QStringLiteral("\"%1\" is not a date").arg(QString::fromUtf8(key)));
            return {};
        }
        return *parsed;
    };
    // A whole number here is refused: the service writes these as doubles.
    auto optDouble = [&](const char* key) -> std::optional<double> {
        const auto found = value.find(key);
        if (found == value.end() || found->is_null()) {
            return std::nullopt;
        }
        if (!found->is_number_float()) {
            problem = problem.value_or(
                QStringLiteral("\"%1\" is not a double").arg(QString::fromUtf8(key)));
            return std::nullopt;
        }
        return found->get<double>();
    };

    AiPrompt prompt;
    prompt.id = text("id");
    prompt.createdAt = date("createdAt");
    prompt.lastUpdatedAt = date("lastUpdatedAt");
    prompt.creatorId = optText("creatorId");
    prompt.workspaceId = optText("workspaceId");
    prompt.prompt = text("prompt");
    prompt.name = text("name");
    prompt.description = optText("description");
    prompt.formatInstructions = optText("formatInstructions");
    const std::optional<AiPromptOwnerType> owner =
        enumFromText(kAiPromptOwnerTypeNames, text("ownerType"));
    if (!owner) {
        problem = problem.value_or(QStringLiteral("unknown \"ownerType\""));
    }
    prompt.ownerType = owner.value_or(AiPromptOwnerType::user);
    prompt.categoryNumber = optDouble("category_number");
    prompt.orderInCategory = optDouble("order_in_category");
    if (problem) {
        return failure(readFailure(*problem));
    }
    return prompt;
}

} // namespace ondrel
