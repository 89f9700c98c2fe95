#pragma once

#include "domain/core/result.h"
#include "domain/core/update.h"
#include "domain/users/workspace_membership.h"

#include <QList>
#include <QStringList>
#include <qcoro/qcorotask.h>

namespace ondrel {

// What the sync and the membership sync need of the workspace repository.
class WorkspaceRepository
{
public:
    virtual ~WorkspaceRepository() = default;

    // Refreshes the workspaces when any entry concerns workspaces; removes those left.
    virtual QCoro::Task<VoidResult> handleUpdates(QList<Update> updates) = 0;
    // Merges member lists; answers the ids of workspaces the user joined that are not stored.
    virtual QCoro::Task<Result<QStringList>>
    applyWorkspaceMemberships(QList<WorkspaceMembership> memberships, QString userId) = 0;
    // The stored workspace, else the one fetched from the service and stored.
    virtual QCoro::Task<VoidResult> getById(QString workspaceId) = 0;
    virtual QCoro::Task<VoidResult> bulkRemove(QStringList workspaceIds) = 0;
};

} // namespace ondrel
