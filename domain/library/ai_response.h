#pragma once

#include "domain/core/date_time.h"
#include "domain/library/json_value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace ondrel {

// One language's answer of an AI prompt, in up to three renderings and a structured form.
struct ResponseByLanguage
{
    QString language = {};
    std::optional<JsonValue> json = {};
    std::optional<QString> text = {};
    std::optional<QString> html = {};
    std::optional<QString> markdown = {};

    bool operator==(const ResponseByLanguage&) const = default;
};

// The stored result of running a prompt over messages.
struct AiResponse
{
    QString id = {};
    QString creatorId = {};
    QString promptId = {};
    DateTime createdAt = {};
    DateTime lastUpdatedAt = {};
    QList<ResponseByLanguage> responses = {};
    // The messages the prompt ran over.
    QStringList messageIds = {};
    std::optional<QString> workspaceId = {};
    std::optional<QString> channelId = {};

    bool operator==(const AiResponse&) const = default;
};

} // namespace ondrel
