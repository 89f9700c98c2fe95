#include "domain/agents/system_agent.h"
#include "domain/agents/voice_agent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;

namespace {

VoiceAgent agentSpeakingAs(std::optional<QString> ondUserId,
                           std::optional<FleetAgentReference> fleet)
{
    VoiceAgent agent;
    agent.id = QStringLiteral("agent-1");
    agent.skillKey = QStringLiteral("notes");
    agent.ondUserId = std::move(ondUserId);
    agent.fleetAgent = std::move(fleet);
    return agent;
}

TEST(VoiceAgent, FleetInstanceNeedsTheFleetAgentsOwnUser)
{
    const FleetAgentReference fleet{.agentId = QStringLiteral("fleet-1"),
                                    .ondUserId = QStringLiteral("u-fleet")};
    EXPECT_TRUE(agentSpeakingAs(QStringLiteral("u-fleet"), fleet).isFleetInstance());
    EXPECT_FALSE(agentSpeakingAs(QStringLiteral("u-other"), fleet).isFleetInstance());
    EXPECT_FALSE(agentSpeakingAs(std::nullopt, fleet).isFleetInstance());
    EXPECT_FALSE(agentSpeakingAs(QStringLiteral("u-fleet"), std::nullopt).isFleetInstance());
}

TEST(VoiceAgent, CopyWithSetsOnlyWhatIsGiven)
{
    const VoiceAgent agent = agentSpeakingAs(QStringLiteral("u1"), std::nullopt);
    EXPECT_EQ(agent.copyWith({}), agent);
    const VoiceAgent enabled =
        agent.copyWith({.agentId = QStringLiteral("inst-9"), .isEnabled = true});
    EXPECT_EQ(enabled.agentId, QStringLiteral("inst-9"));
    EXPECT_TRUE(enabled.isEnabled);
    EXPECT_EQ(enabled.ondUserId, agent.ondUserId);
    EXPECT_EQ(enabled.skillKey, agent.skillKey);
}

TEST(SystemAgent, ModelAndTimezoneOnlyAsNonEmptyTexts)
{
    SystemAgent agent;
    agent.preferences =
        JsonValue(json::Json::parse(R"({"model": "", "timezone": "Europe/Paris"})"));
    EXPECT_EQ(agent.model(), std::nullopt);
    EXPECT_EQ(agent.timezone(), QStringLiteral("Europe/Paris"));
    agent.preferences = JsonValue(json::Json::parse(R"({"model": 4, "timezone": null})"));
    EXPECT_EQ(agent.model(), std::nullopt);
    EXPECT_EQ(agent.timezone(), std::nullopt);
}

} // namespace
