#include "domain/agents/app.h"

namespace ondrel {

bool App::canDisconnect(const std::optional<QString>& userId) const
{
    return userId && !userId->isEmpty() && ownerId && *ownerId == *userId;
}

} // namespace ondrel
