#pragma once

#include "domain/core/date_time.h"
#include "domain/core/wrapped.h"

#include <QString>
#include <optional>

namespace ondrel {

// An AI agent that takes part in conversations as a service user.
struct Agent
{
    QString id = {};
    QString name = {};
    QString username = {};
    QString creatorId = {};
    std::optional<QString> imageUrl = {};
    DateTime createdAt = {};
    DateTime lastUpdatedAt = {};

    // An omitted argument keeps the value.
    struct Changes
    {
        std::optional<QString> name = {};
        std::optional<QString> imageUrl = {};
    };
    Agent copyWith(const Changes& changes) const;

    bool operator==(const Agent&) const = default;
};

} // namespace ondrel
