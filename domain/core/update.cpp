#include "domain/core/update.h"

namespace ondrel {

UpdateResource updateResourceFromWire(QStringView text)
{
    return enumFromText(kUpdateResourceWireTexts, text).value_or(UpdateResource::unknown);
}

UpdateAction updateActionFromWire(QStringView text)
{
    return enumFromText(kUpdateActionWireTexts, text).value_or(UpdateAction::unknown);
}

QString updateResourceName(UpdateResource resource)
{
    switch (resource) {
    case UpdateResource::workspace:
        return QStringLiteral("workspace");
    case UpdateResource::channel:
        return QStringLiteral("channel");
    case UpdateResource::folder:
        return QStringLiteral("folder");
    case UpdateResource::message:
        return QStringLiteral("message");
    case UpdateResource::user:
        return QStringLiteral("user");
    case UpdateResource::label:
        return QStringLiteral("label");
    case UpdateResource::channelMembership:
        return QStringLiteral("channelMembership");
    case UpdateResource::workspaceMembership:
        return QStringLiteral("workspaceMembership");
    case UpdateResource::aiPrompt:
        return QStringLiteral("aiPrompt");
    case UpdateResource::liveSettings:
        return QStringLiteral("liveSettings");
    case UpdateResource::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

} // namespace ondrel
