#include "domain/workspaces/workspace_records.h"

namespace ondrel {

bool WorkspaceRole::userIsMemberOwnerOrAdmin() const
{
    return role == QStringLiteral("member") || role == QStringLiteral("admin") ||
           role == QStringLiteral("owner");
}

} // namespace ondrel
