#include "domain/agents/agent_enums.h"
#include "domain/agents/connector_account.h"
#include "domain/agents/connector_catalog_entry.h"

#include <gtest/gtest.h>

using namespace ondrel;

namespace {

std::optional<QString> text(const char* value)
{
    return value ? std::optional<QString>(QString::fromUtf8(value)) : std::nullopt;
}

TEST(AgentEnums, ServiceTextsFallBackToTheOtherValue)
{
    EXPECT_EQ(toolAccessFromService(text("write")), ToolAccess::write);
    EXPECT_EQ(toolAccessFromService(text("Write")), ToolAccess::unknown);
    EXPECT_EQ(agentVoiceGenderFromService(text("robot")), AgentVoiceGender::neutral);
    EXPECT_EQ(connectorAccountStatusFromService(std::nullopt), ConnectorAccountStatus::unknown);
    EXPECT_EQ(connectorDegradationFromService(text("needs_reconnect")),
              ConnectorDegradation::needsReconnect);
    EXPECT_EQ(connectorDegradationFromService(text("needsReconnect")),
              ConnectorDegradation::unknown);
    EXPECT_EQ(connectorDegradationFromService(std::nullopt), ConnectorDegradation::unknown);
    EXPECT_EQ(connectorKindFromService(text("mcp")), ConnectorKind::mcp);
    EXPECT_EQ(customConnectorProblemFromService(text("oauth_without_dcr")),
              CustomConnectorProblem::oauthWithoutRegistration);
    EXPECT_EQ(customConnectorProblemFromService(text("not_mcp")), CustomConnectorProblem::notMcp);
    EXPECT_EQ(customConnectorProblemFromService(text("teapot")), CustomConnectorProblem::unknown);
}

TEST(AgentEnums, AuthTypeMissingDependsOnTheReaderAndWritesFoldUnknownIntoOauth)
{
    EXPECT_EQ(connectorAuthTypeFromService(std::nullopt, ConnectorAuthType::oauth),
              ConnectorAuthType::oauth);
    EXPECT_EQ(connectorAuthTypeFromService(std::nullopt, ConnectorAuthType::unknown),
              ConnectorAuthType::unknown);
    EXPECT_EQ(connectorAuthTypeFromService(text("basic"), ConnectorAuthType::oauth),
              ConnectorAuthType::unknown);
    EXPECT_EQ(connectorAuthTypeToService(ConnectorAuthType::header), "header");
    EXPECT_EQ(connectorAuthTypeToService(ConnectorAuthType::none), "none");
    EXPECT_EQ(connectorAuthTypeToService(ConnectorAuthType::oauth), "oauth");
    EXPECT_EQ(connectorAuthTypeToService(ConnectorAuthType::unknown), "oauth");
}

TEST(AgentEnums, WritePolicyReadsDifferForMappingsAndTools)
{
    EXPECT_EQ(connectorWritePolicyFromService(text("auto")), ConnectorWritePolicy::autoApprove);
    EXPECT_EQ(connectorWritePolicyFromService(text("AUTO")), ConnectorWritePolicy::confirm);
    EXPECT_EQ(connectorWritePolicyFromService(std::nullopt), ConnectorWritePolicy::confirm);
    EXPECT_EQ(toolWritePolicyFromService(text("confirm")), ConnectorWritePolicy::confirm);
    EXPECT_EQ(toolWritePolicyFromService(text("auto")), ConnectorWritePolicy::autoApprove);
    EXPECT_EQ(toolWritePolicyFromService(text("manual")), std::nullopt);
    EXPECT_EQ(toolWritePolicyFromService(std::nullopt), std::nullopt);
}

TEST(ConnectorAccount, NeedsReconnectUnlessActiveAndNotMarked)
{
    struct Case
    {
        ConnectorAccountStatus status;
        ConnectorDegradation degradation;
        bool expected;
    };
    for (const Case& c : {
             Case{ConnectorAccountStatus::active, ConnectorDegradation::unavailable, false},
             Case{ConnectorAccountStatus::active, ConnectorDegradation::unknown, false},
             Case{ConnectorAccountStatus::active, ConnectorDegradation::needsReconnect, true},
             Case{ConnectorAccountStatus::expired, ConnectorDegradation::unknown, true},
             Case{ConnectorAccountStatus::expired, ConnectorDegradation::unavailable, true},
             Case{ConnectorAccountStatus::revoked, ConnectorDegradation::unknown, true},
             Case{ConnectorAccountStatus::unknown, ConnectorDegradation::unknown, true},
         }) {
        ConnectorAccount account;
        account.status = c.status;
        account.degradation = c.degradation;
        EXPECT_EQ(account.needsReconnect(), c.expected)
            << enumToText(kConnectorAccountStatusNames, c.status).toStdString() << "/"
            << enumToText(kConnectorDegradationNames, c.degradation).toStdString();
    }
}

TEST(ConnectorCatalogEntry, CanConnectByAuthType)
{
    struct Case
    {
        ConnectorAuthType auth;
        bool supportsOauth;
        bool expected;
    };
    for (const Case& c :
         {Case{ConnectorAuthType::oauth, true, true}, Case{ConnectorAuthType::oauth, false, false},
          Case{ConnectorAuthType::header, false, true}, Case{ConnectorAuthType::none, false, true},
          Case{ConnectorAuthType::unknown, true, false}}) {
        ConnectorCatalogEntry entry;
        entry.authType = c.auth;
        entry.supportsOauth = c.supportsOauth;
        entry.supportsRestOauth = true;
        EXPECT_EQ(entry.canConnect(), c.expected)
            << enumToText(kConnectorAuthTypeNames, c.auth).toStdString();
    }
}

} // namespace
