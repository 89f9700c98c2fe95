#include "domain/agents/agent_enums.h"

namespace ondrel {

namespace {

template <class E, std::size_t N>
E fromService(const EnumTable<E, N>& table, const std::optional<QString>& text, E other)
{
    return text ? enumFromText(table, *text).value_or(other) : other;
}

} // namespace

ToolAccess toolAccessFromService(const std::optional<QString>& text)
{
    return fromService(kToolAccessNames, text, ToolAccess::unknown);
}

AgentVoiceGender agentVoiceGenderFromService(const std::optional<QString>& text)
{
    return fromService(kAgentVoiceGenderNames, text, AgentVoiceGender::neutral);
}

ConnectorAccountStatus connectorAccountStatusFromService(const std::optional<QString>& text)
{
    return fromService(kConnectorAccountStatusNames, text, ConnectorAccountStatus::unknown);
}

ConnectorDegradation connectorDegradationFromService(const std::optional<QString>& text)
{
    static constexpr EnumTable<ConnectorDegradation, 2> kServiceTexts{{
        {ConnectorDegradation::needsReconnect, "needs_reconnect"},
        {ConnectorDegradation::unavailable, "unavailable"},
    }};
    return fromService(kServiceTexts, text, ConnectorDegradation::unknown);
}

ConnectorAuthType connectorAuthTypeFromService(const std::optional<QString>& text,
                                               ConnectorAuthType whenMissing)
{
    if (!text) {
        return whenMissing;
    }
    return fromService(kConnectorAuthTypeNames, text, ConnectorAuthType::unknown);
}

QString connectorAuthTypeToService(ConnectorAuthType type)
{
    switch (type) {
    case ConnectorAuthType::header:
        return QStringLiteral("header");
    case ConnectorAuthType::none:
        return QStringLiteral("none");
    case ConnectorAuthType::oauth:
    case ConnectorAuthType::unknown:
        break;
    }
    return QStringLiteral("oauth");
}

ConnectorKind connectorKindFromService(const std::optional<QString>& text)
{
    return fromService(kConnectorKindNames, text, ConnectorKind::unknown);
}

ConnectorWritePolicy connectorWritePolicyFromService(const std::optional<QString>& text)
{
    return text && *text == u"auto" ? ConnectorWritePolicy::autoApprove
                                    : ConnectorWritePolicy::confirm;
}

std::optional<ConnectorWritePolicy> toolWritePolicyFromService(const std::optional<QString>& text)
{
    return text ? enumFromText(kConnectorWritePolicyNames, *text) : std::nullopt;
}

CustomConnectorProblem customConnectorProblemFromService(const std::optional<QString>& text)
{
    static constexpr EnumTable<CustomConnectorProblem, 5> kServiceTexts{{
        {CustomConnectorProblem::blocked, "blocked"},
        {CustomConnectorProblem::unreachable, "unreachable"},
        {CustomConnectorProblem::notMcp, "not_mcp"},
        {CustomConnectorProblem::oauthWithoutRegistration, "oauth_without_dcr"},
        {CustomConnectorProblem::credentialRejected, "credential_rejected"},
    }};
    return fromService(kServiceTexts, text, CustomConnectorProblem::unknown);
}

} // namespace ondrel
