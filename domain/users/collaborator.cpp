#include "domain/users/collaborator.h"

namespace ondrel {

CollaboratorRole collaboratorRoleFromString(QStringView text)
{
    return enumFromText(kCollaboratorRoleTexts, text).value_or(CollaboratorRole::guest);
}

QString collaboratorRoleTranslationKey(CollaboratorRole role)
{
    if (role == CollaboratorRole::guest) {
        return QStringLiteral("listen_only");
    }
    return enumToText(kCollaboratorRoleTexts, role);
}

bool hasLostAccess(CollaboratorStatus status)
{
    return status == CollaboratorStatus::userLeft ||
           status == CollaboratorStatus::removedFromChannel ||
           status == CollaboratorStatus::removedFromWorkspace;
}

} // namespace ondrel
