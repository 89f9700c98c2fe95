#include "domain/workspaces/workspace_enums.h"

namespace ondrel {

InvitationMode invitationModeFromText(QStringView text)
{
    return enumFromText(kInvitationModeTexts, text).value_or(InvitationMode::onlyAdminsCanInvite);
}

LoginType loginTypeFromName(QStringView name)
{
    return enumFromText(kLoginTypeNames, name).value_or(LoginType::email);
}

} // namespace ondrel
