#include "domain/agents/trigger_action.h"

namespace ondrel {

namespace {

OndrelError argumentError(const char* prefix, const QString& text)
{
    return OndrelError{.message = QString::fromUtf8(prefix) + text,
                       .type = OndrelErrorType::valueOrPropertyError};
}

} // namespace

Result<TriggerType> triggerTypeFromService(const QString& text)
{
    if (auto type = enumFromText(kTriggerTypeServiceTexts, text)) {
        return *type;
    }
    return failure(argumentError("Unknown trigger type: ", text));
}

Result<ActionIdType> actionIdTypeFromService(const QString& text)
{
    if (auto type = enumFromText(kActionIdTypeServiceTexts, text)) {
        return *type;
    }
    return failure(argumentError("Unknown action id type: ", text));
}

Result<std::optional<EntityType>> entityTypeFromService(const std::optional<QString>& text)
{
    if (!text) {
        return std::optional<EntityType>();
    }
    if (auto type = enumFromText(kEntityTypeServiceTexts, *text)) {
        return std::optional<EntityType>(*type);
    }
    return failure(argumentError("Unknown entity type: ", *text));
}

} // namespace ondrel
