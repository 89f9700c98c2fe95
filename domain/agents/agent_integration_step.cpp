#include "domain/agents/agent_integration_step.h"

#include <nlohmann/json.hpp>

namespace ondrel {

std::optional<QString> prefixNote(const AgentIntegrationStep& step)
{
    return std::visit([](const auto& s) { return s.prefixNote; }, step);
}

std::optional<QString> footNote(const AgentIntegrationStep& step)
{
    return std::visit([](const auto& s) { return s.footNote; }, step);
}

QStringList AgentIntegrationStepMapper::readTextList(const json::Json* value)
{
    QStringList texts;
    if (!value || !value->is_array()) {
        return texts;
    }
    for (const json::Json& element : *value) {
        if (element.is_string()) {
            texts.append(json::toQString(element));
        }
    }
    return texts;
}

JsonValue AgentIntegrationStepMapper::readObject(const json::Json* value)
{
    return value && value->is_object() ? JsonValue(*value) : JsonValue::emptyObject();
}

Result<AgentIntegrationStep> AgentIntegrationStepMapper::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("AgentIntegrationStep"));
    const std::optional<QString> type = r.optString("type");
    const std::optional<QString> prefix = r.optString("prefix_note");
    const std::optional<QString> foot = r.optString("foot_note");

    AgentIntegrationStep step;
    if (type == u"info_block") {
        step = InfoBlockStep{r.optString("content"), prefix, foot};
    } else if (type == u"ai_prompt") {
        step = AiPromptStep{r.optString("description"), r.optString("prompt"), prefix, foot};
    } else if (type == u"get_pat") {
        step = GetPatStep{prefix, foot};
    } else if (type == u"ui_step") {
        step = UiStep{r.optString("description"), readTextList(r.find("steps")), prefix, foot};
    } else if (type == u"enter_webhook") {
        step = EnterWebhookStep{prefix, foot};
    } else if (type == u"http_request") {
        HttpRequestStep http;
        http.description = r.optString("description");
        http.method = r.optString("method");
        http.url = r.optString("url");
        http.headers = readObject(r.find("headers"));
        http.body = readObject(r.find("body"));
        http.prefixNote = prefix;
        http.footNote = foot;
        step = std::move(http);
    } else if (type == u"terminal_command") {
        step =
            TerminalCommandStep{r.optString("description"), r.optString("command"), prefix, foot};
    } else if (type == u"config_file") {
        ConfigFileStep file;
        file.filePath = r.optString("file_path");
        file.description = r.optString("description");
        file.content = r.optString("content");
        file.language = r.optString("language");
        file.prefixNote = prefix;
        file.footNote = foot;
        step = std::move(file);
    } else {
        step = UnknownStep{r.optString("description"), prefix, foot};
    }
    return r.finish(std::move(step));
}

} // namespace ondrel
