#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace ondrel {

// The shared (fleet) agent behind a skill.
struct FleetAgentReference
{
    QString agentId = {};
    // The service user the fleet agent speaks as.
    QString ondUserId = {};
    std::optional<QString> handle = {};
    std::optional<QString> displayName = {};

    bool operator==(const FleetAgentReference&) const = default;
};

// An agent as the agents list shows it: the user's instance of a skill, or the skill itself
// while the user has no instance of it.
struct VoiceAgent
{
    // The instance id, or the skill key while there is no instance.
    QString id = {};
    QString name = {};
    QString description = {};
    QString skillKey = {};
    QStringList connectorProviders = {};
    // Providers the user has not connected yet.
    QStringList unavailableProviders = {};
    std::optional<QString> agentId = {};
    std::optional<QString> ondUserId = {};
    std::optional<QString> username = {};
    // The skill is enabled and no provider is missing.
    bool isEnabled = false;
    std::optional<QString> icon = {};
    std::optional<QString> accentColor = {};
    std::optional<QString> skillId = {};
    // The skill's scope is the user's own.
    bool isOwnSkill = false;
    std::optional<FleetAgentReference> fleetAgent = {};

    // An omitted argument keeps the value.
    struct Changes
    {
        std::optional<QString> agentId = {};
        std::optional<QString> ondUserId = {};
        std::optional<bool> isEnabled = {};
        std::optional<QString> name = {};
        std::optional<QString> username = {};
    };
    VoiceAgent copyWith(const Changes& changes) const;

    // This agent speaks as the fleet agent's own service user.
    bool isFleetInstance() const;

    bool operator==(const VoiceAgent&) const = default;
};

} // namespace ondrel
