#include "domain/agents/voice_agent.h"

#include "domain/core/wrapped.h"

namespace ondrel {

VoiceAgent VoiceAgent::copyWith(const Changes& changes) const
{
    VoiceAgent copy = *this;
    copy.agentId = keepOr(changes.agentId, agentId);
    copy.ondUserId = keepOr(changes.ondUserId, ondUserId);
    copy.isEnabled = pick(changes.isEnabled, isEnabled);
    copy.name = pick(changes.name, name);
    copy.username = keepOr(changes.username, username);
    return copy;
}

bool VoiceAgent::isFleetInstance() const
{
    return fleetAgent.has_value() && ondUserId.has_value() && *ondUserId == fleetAgent->ondUserId;
}

} // namespace ondrel
