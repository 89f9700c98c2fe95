#pragma once

#include "domain/core/ondrel_error.h"
#include "domain/core/result.h"

namespace ondrel {

// The failure of reading a stored conversation column: type known, the reason as the message.
inline std::unexpected<OndrelError> conversationMappingFailure(const QString& reason)
{
    return failure(OndrelError{.message = reason, .type = OndrelErrorType::known});
}

} // namespace ondrel
