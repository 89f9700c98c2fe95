#include "domain/agents/pat_detail.h"

namespace ondrel {

PatDetail PatDetail::copyWith(std::optional<DateTime> newRevokedAt) const
{
    PatDetail copy = *this;
    if (newRevokedAt) {
        copy.revokedAt = newRevokedAt;
    }
    return copy;
}

} // namespace ondrel
