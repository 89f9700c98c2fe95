#pragma once

#include "domain/agents/agent_enums.h"
#include "domain/agents/agent_integration_step.h"

#include <QList>
#include <QString>
#include <optional>

namespace ondrel {

// One entry of the service's catalogue of tools that can be connected to agents.
struct AgentIntegration
{
    QString name = {};
    QString desc = {};
    // Absolute: a relative path from the service is resolved on its API host.
    std::optional<QString> iconUrl = {};
    std::optional<QString> iconEmoji = {};
    IconStyle iconStyle = IconStyle::square;
    std::optional<QString> guideUrl = {};
    // A Markdown guide.
    std::optional<QString> mdUrl = {};
    IntegrationStatus status = IntegrationStatus::unknown;
    QList<AgentIntegrationStep> steps = {};
    QList<AgentIntegrationStep> tips = {};

    // Steps, else a Markdown guide, else a guide page; the tips do not count.
    bool hasSetupGuide() const;

    // Reads one catalogue entry. `apiHost` (a setting: the service's API base, such as
    // "https://api.example.com") makes relative icon paths absolute. A text key holding another
    // JSON kind, in the entry or in one of its steps, fails the read.
    static Result<AgentIntegration> fromJson(const json::Json& value, const QString& apiHost);
    // The whole catalogue: the object elements of a list, others skipped. One malformed entry or
    // step fails the catalogue.
    static Result<QList<AgentIntegration>> readCatalogue(const json::Json& value,
                                                         const QString& apiHost);

    bool operator==(const AgentIntegration&) const = default;
};

} // namespace ondrel
