#pragma once

#include "domain/core/enum_table.h"

#include <QString>
#include <optional>

// The enums of the agents feature with the service texts they are read from. A text the service
// may send outside a table reads as the value marked "other" below.
namespace ondrel {

enum class ToolAccess { read, write, unknown };
inline constexpr EnumTable<ToolAccess, 3> kToolAccessNames{{
    {ToolAccess::read, "read"},
    {ToolAccess::write, "write"},
    {ToolAccess::unknown, "unknown"},
}};
// "read", "write"; other: unknown.
ToolAccess toolAccessFromService(const std::optional<QString>& text);

enum class AgentVoiceGender { female, male, neutral };
inline constexpr EnumTable<AgentVoiceGender, 3> kAgentVoiceGenderNames{{
    {AgentVoiceGender::female, "female"},
    {AgentVoiceGender::male, "male"},
    {AgentVoiceGender::neutral, "neutral"},
}};
// "female", "male"; other: neutral.
AgentVoiceGender agentVoiceGenderFromService(const std::optional<QString>& text);

enum class ConnectorAccountStatus { active, expired, revoked, unknown };
inline constexpr EnumTable<ConnectorAccountStatus, 4> kConnectorAccountStatusNames{{
    {ConnectorAccountStatus::active, "active"},
    {ConnectorAccountStatus::expired, "expired"},
    {ConnectorAccountStatus::revoked, "revoked"},
    {ConnectorAccountStatus::unknown, "unknown"},
}};
// "active", "expired", "revoked"; other: unknown.
ConnectorAccountStatus connectorAccountStatusFromService(const std::optional<QString>& text);

enum class ConnectorDegradation { needsReconnect, unavailable, unknown };
inline constexpr EnumTable<ConnectorDegradation, 3> kConnectorDegradationNames{{
    {ConnectorDegradation::needsReconnect, "needsReconnect"},
    {ConnectorDegradation::unavailable, "unavailable"},
    {ConnectorDegradation::unknown, "unknown"},
}};
// "needs_reconnect", "unavailable"; other, including none: unknown.
ConnectorDegradation connectorDegradationFromService(const std::optional<QString>& text);

enum class ConnectorAuthType { oauth, header, none, unknown };
inline constexpr EnumTable<ConnectorAuthType, 4> kConnectorAuthTypeNames{{
    {ConnectorAuthType::oauth, "oauth"},
    {ConnectorAuthType::header, "header"},
    {ConnectorAuthType::none, "none"},
    {ConnectorAuthType::unknown, "unknown"},
}};
// "oauth", "header", "none"; other: unknown. A missing text gives `whenMissing`: oauth for
// catalogue entries and system MCP providers, unknown for custom connectors.
ConnectorAuthType connectorAuthTypeFromService(const std::optional<QString>& text,
                                               ConnectorAuthType whenMissing);
// header gives "header", none "none"; oauth and unknown both give "oauth".
QString connectorAuthTypeToService(ConnectorAuthType type);

enum class ConnectorKind { native, mcp, unknown };
inline constexpr EnumTable<ConnectorKind, 3> kConnectorKindNames{{
    {ConnectorKind::native, "native"},
    {ConnectorKind::mcp, "mcp"},
    {ConnectorKind::unknown, "unknown"},
}};
// "native", "mcp"; other: unknown.
ConnectorKind connectorKindFromService(const std::optional<QString>& text);

enum class ConnectorWritePolicy { autoApprove, confirm };
inline constexpr EnumTable<ConnectorWritePolicy, 2> kConnectorWritePolicyNames{{
    {ConnectorWritePolicy::autoApprove, "auto"},
    {ConnectorWritePolicy::confirm, "confirm"},
}};
// A mapping's or exposure's policy: auto only for "auto", confirm for anything else.
ConnectorWritePolicy connectorWritePolicyFromService(const std::optional<QString>& text);
// A tool's policy: absent for anything but "auto" and "confirm".
std::optional<ConnectorWritePolicy> toolWritePolicyFromService(const std::optional<QString>& text);

enum class CustomConnectorProblem {
    blocked,
    unreachable,
    notMcp,
    oauthWithoutRegistration,
    credentialRejected,
    unknown
};
inline constexpr EnumTable<CustomConnectorProblem, 6> kCustomConnectorProblemNames{{
    {CustomConnectorProblem::blocked, "blocked"},
    {CustomConnectorProblem::unreachable, "unreachable"},
    {CustomConnectorProblem::notMcp, "notMcp"},
    {CustomConnectorProblem::oauthWithoutRegistration, "oauthWithoutRegistration"},
    {CustomConnectorProblem::credentialRejected, "credentialRejected"},
    {CustomConnectorProblem::unknown, "unknown"},
}};
// "blocked", "unreachable", "not_mcp", "oauth_without_dcr", "credential_rejected"; other: unknown.
CustomConnectorProblem customConnectorProblemFromService(const std::optional<QString>& text);

enum class IconStyle { square, wordmark };
inline constexpr EnumTable<IconStyle, 2> kIconStyleNames{{
    {IconStyle::square, "square"},
    {IconStyle::wordmark, "wordmark"},
}};

enum class IntegrationStatus { live, comingSoon, unknown };
inline constexpr EnumTable<IntegrationStatus, 3> kIntegrationStatusNames{{
    {IntegrationStatus::live, "live"},
    {IntegrationStatus::comingSoon, "comingSoon"},
    {IntegrationStatus::unknown, "unknown"},
}};

} // namespace ondrel
