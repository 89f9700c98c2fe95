#pragma once

#include "domain/library/json_value.h"

#include <QString>
#include <optional>

namespace ondrel {

// An agent the service runs for everyone.
struct SystemAgent
{
    QString agentId = {};
    QString ondUserId = {};
    QString displayName = {};
    QString skill = {};
    // A JSON object of free-form preferences.
    JsonValue preferences = JsonValue::emptyObject();

    // The preference "model" when it is a non-empty text.
    std::optional<QString> model() const;
    // The preference "timezone" when it is a non-empty text.
    std::optional<QString> timezone() const;

    bool operator==(const SystemAgent&) const = default;
};

} // namespace ondrel
