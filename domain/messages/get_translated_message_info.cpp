#include "domain/messages/get_translated_message_info.h"

namespace ondrel {

Result<TranslatedMessageInfo> GetTranslatedMessageInfo::call(const Params& p) const
{
    std::optional<TranslatedMessageInfo> info;
    if (p.message) {
        info = TranslatedMessageInfo::fromMessage(*p.message);
    } else if (p.sharedMessage) {
        info = TranslatedMessageInfo::fromSharedMessage(*p.sharedMessage);
    } else {
        return failure(OndrelError{
            .message = QStringLiteral("A translated rendition needs a message or a shared message"),
            .type = OndrelErrorType::known});
    }
    if (p.override) {
        return info->applyOverride(*p.override);
    }
    return *info;
}

} // namespace ondrel
