#pragma once

#include "domain/core/result.h"
#include "domain/core/update.h"
#include "domain/users/workspace_membership.h"
#include "domain/workspaces/workspace.h"
#include "platform/async/stream.h"

#include <QList>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// What the sync, the membership sync and the conversation use cases need of the workspace
// repository.
class WorkspaceRepository
{
public:
    virtual ~WorkspaceRepository() = default;

    // Refreshes the workspaces when any entry concerns workspaces; removes those left.
    virtual QCoro::Task<VoidResult> handleUpdates(QList<Update> updates) = 0;
    // Merges member lists; answers the ids of workspaces the user joined that are not stored.
    virtual QCoro::Task<Result<QStringList>>
    applyWorkspaceMemberships(QList<WorkspaceMembership> memberships, QString userId) = 0;
    // The stored workspace, else the one fetched from the service and stored; none for the empty
    // id or when the service has none.
    virtual QCoro::Task<Result<std::optional<Workspace>>> getById(QString workspaceId) = 0;
    // The workspace held in memory, or none; never reads the store.
    virtual std::optional<Workspace> peekWorkspace(const QString& workspaceId) = 0;
    // The stored workspace as it changes; a none (not stored) makes the repository fetch it in
    // the background.
    virtual Stream<Result<std::optional<Workspace>>> watchById(QString workspaceId) = 0;
    // The stored workspaces, the personal one included.
    virtual QCoro::Task<Result<QList<Workspace>>> getAllWorkspaces() = 0;
    // The stored workspaces without the personal one.
    virtual QCoro::Task<Result<QList<Workspace>>> getNonPersonalWorkspaces() = 0;
    virtual QCoro::Task<VoidResult> bulkRemove(QStringList workspaceIds) = 0;
};

} // namespace ondrel
