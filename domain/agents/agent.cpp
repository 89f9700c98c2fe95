#include "domain/agents/agent.h"

namespace ondrel {

Agent Agent::copyWith(const Changes& changes) const
{
    Agent copy = *this;
    copy.name = pick(changes.name, name);
    if (changes.imageUrl) {
        copy.imageUrl = changes.imageUrl;
    }
    return copy;
}

} // namespace ondrel
