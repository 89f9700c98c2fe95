#pragma once

#include "domain/core/json_utils.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace ondrel {

// The model settings a skill runs with.
struct SkillDefaults
{
    std::optional<QString> model = {};
    std::optional<qint64> maxTurns = {};
    std::optional<qint64> maxTokens = {};

    // An object with "model", "maxTurns" and "maxTokens", in this order, each only when present.
    json::Json toJson() const;

    bool operator==(const SkillDefaults&) const = default;
};

// The service's defaults of a skill as read from its answer.
struct SkillDefaultsView
{
    std::optional<QString> model = {};
    std::optional<qint64> maxTurns = {};
    std::optional<qint64> maxTokens = {};

    // Lenient: a value that is not an object gives all three absent; "model" counts only as a
    // non-empty text, the counts only as numbers (a fraction is dropped).
    static SkillDefaultsView fromJson(const json::Json& value);

    SkillDefaults toDefaults() const { return {model, maxTurns, maxTokens}; }

    bool operator==(const SkillDefaultsView&) const = default;
};

// A skill as its editor shows it.
struct SkillDetail
{
    QString id = {};
    QString skillKey = {};
    QString scope = {};
    QString displayName = {};
    QString description = {};
    std::optional<QString> icon = {};
    std::optional<QString> accentColor = {};
    QString systemPrompt = {};
    QStringList connectorProviders = {};
    bool enabled = false;
    bool builtIn = false;
    SkillDefaults defaults = {};
    QStringList excludedTools = {};

    bool operator==(const SkillDetail&) const = default;
};

// The changes to send for a skill; an absent field stays as it is on the service.
struct SkillUpdate
{
    std::optional<QString> displayName = {};
    std::optional<QString> description = {};
    std::optional<QString> icon = {};
    std::optional<QString> accentColor = {};
    std::optional<QString> systemPrompt = {};
    std::optional<QStringList> connectorProviders = {};
    std::optional<bool> enabled = {};
    std::optional<SkillDefaults> defaults = {};
    std::optional<QStringList> excludedTools = {};

    // Nothing to send.
    bool isEmpty() const;

    bool operator==(const SkillUpdate&) const = default;
};

} // namespace ondrel
