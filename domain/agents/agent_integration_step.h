#pragma once

#include "domain/core/json_utils.h"
#include "domain/core/result.h"
#include "domain/library/json_value.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

// The typed steps of an agent integration's setup guide. They are instructions downloaded from
// the service: screens show them and let the user copy them; nothing runs a command, sends a
// request or writes a file from them on its own.
namespace ondrel {

// Every step carries an optional note shown before it and one shown after it.
struct InfoBlockStep
{
    std::optional<QString> content = {};
    std::optional<QString> prefixNote = {};
    std::optional<QString> footNote = {};
    bool operator==(const InfoBlockStep&) const = default;
};

struct AiPromptStep
{
    std::optional<QString> description = {};
    std::optional<QString> prompt = {};
    std::optional<QString> prefixNote = {};
    std::optional<QString> footNote = {};
    bool operator==(const AiPromptStep&) const = default;
};

// Get a personal access token.
struct GetPatStep
{
    std::optional<QString> prefixNote = {};
    std::optional<QString> footNote = {};
    bool operator==(const GetPatStep&) const = default;
};

// Steps to follow in another program's interface.
struct UiStep
{
    std::optional<QString> description = {};
    QStringList steps = {};
    std::optional<QString> prefixNote = {};
    std::optional<QString> footNote = {};
    bool operator==(const UiStep&) const = default;
};

struct EnterWebhookStep
{
    std::optional<QString> prefixNote = {};
    std::optional<QString> footNote = {};
    bool operator==(const EnterWebhookStep&) const = default;
};

struct HttpRequestStep
{
    std::optional<QString> description = {};
    std::optional<QString> method = {};
    std::optional<QString> url = {};
    // JSON objects; empty when the service gives something else.
    JsonValue headers = JsonValue::emptyObject();
    JsonValue body = JsonValue::emptyObject();
    std::optional<QString> prefixNote = {};
    std::optional<QString> footNote = {};
    bool operator==(const HttpRequestStep&) const = default;
};

struct TerminalCommandStep
{
    std::optional<QString> description = {};
    std::optional<QString> command = {};
    std::optional<QString> prefixNote = {};
    std::optional<QString> footNote = {};
    bool operator==(const TerminalCommandStep&) const = default;
};

struct ConfigFileStep
{
    std::optional<QString> filePath = {};
    std::optional<QString> description = {};
    std::optional<QString> content = {};
    // The file's syntax, for highlighting.
    std::optional<QString> language = {};
    std::optional<QString> prefixNote = {};
    std::optional<QString> footNote = {};
    bool operator==(const ConfigFileStep&) const = default;
};

// A step of a type this build does not know.
struct UnknownStep
{
    std::optional<QString> description = {};
    std::optional<QString> prefixNote = {};
    std::optional<QString> footNote = {};
    bool operator==(const UnknownStep&) const = default;
};

using AgentIntegrationStep =
    std::variant<InfoBlockStep, AiPromptStep, GetPatStep, UiStep, EnterWebhookStep, HttpRequestStep,
                 TerminalCommandStep, ConfigFileStep, UnknownStep>;

std::optional<QString> prefixNote(const AgentIntegrationStep& step);
std::optional<QString> footNote(const AgentIntegrationStep& step);

class AgentIntegrationStepMapper
{
public:
    // The kind is chosen by the exact (case-sensitive) "type" text; an unknown or missing type
    // gives an `UnknownStep`. A text key holding another JSON kind fails the read.
    static Result<AgentIntegrationStep> fromJson(const json::Json& value);

    // The text elements of a list, in order; anything that is not a list gives none.
    static QStringList readTextList(const json::Json* value);
    // A copy of an object; anything else gives an empty object.
    static JsonValue readObject(const json::Json* value);
};

} // namespace ondrel
