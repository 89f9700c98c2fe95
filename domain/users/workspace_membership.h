#pragma once

#include "domain/users/collaborator.h"

#include <QString>

namespace ondrel {

// One member of one workspace, as the memberships feed lists it; its id and time are the feed's
// paging keys, as for `ChannelMembership`.
struct WorkspaceMembership
{
    QString id = {};
    QString userId = {};
    QString workspaceId = {};
    CollaboratorRole role = CollaboratorRole::guest;
    CollaboratorStatus status = CollaboratorStatus::unknown;
    DateTime lastUpdatedAt = {};
};

} // namespace ondrel
