#include "domain/agents/voice_agent.h"

#include "domain/core/wrapped.h"

namespace ondrel {

namespace {
void keepOrSet(std::optional<QString>& field, const std::optional<QString>& change)
{
    if (change) {
        field = change;
    }
}
} // namespace

VoiceAgent VoiceAgent::copyWith(const Changes& changes) const
{
    VoiceAgent copy = *this;
    keepOrSet(copy.agentId, changes.agentId);
    keepOrSet(copy.ondUserId, changes.ondUserId);
    copy.isEnabled = pick(changes.isEnabled, isEnabled);
    copy.name = pick(changes.name, name);
    keepOrSet(copy.username, changes.username);
    return copy;
}

bool VoiceAgent::isFleetInstance() const
{
    return fleetAgent.has_value() && ondUserId.has_value() && *ondUserId == fleetAgent->ondUserId;
}

} // namespace ondrel
