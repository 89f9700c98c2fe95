#include "data/messages/mappers/mapping_failure.h"

namespace ondrel {

OndrelError mappingFailure(const QString& what, const QString& reason)
{
    return OndrelError{.message = QStringLiteral("%1: %2").arg(what, reason),
                       .type = OndrelErrorType::known};
}

} // namespace ondrel
