#pragma once

#include "domain/users/collaborator.h"

#include <QList>
#include <set>

// The small records that travel with workspaces.
namespace ondrel {

// A contact's role in one workspace.
struct WorkspaceRole
{
    std::optional<QString> workspaceId = {};
    // A collaborator role's wire text.
    std::optional<QString> role = {};
    std::optional<DateTime> joinedAt = {};
    std::optional<double> sortOrder = {};

    bool userIsMemberOwnerOrAdmin() const;
    bool userIsGuest() const { return role == QStringLiteral("guest"); }
    // An absent role counts as not a guest.
    bool userIsNotGuest() const { return !userIsGuest(); }

    bool operator==(const WorkspaceRole&) const = default;
};

struct WorkspacePhones
{
    QString workspaceGuid = {};
    std::optional<QString> phoneTxt = {};
    std::optional<QString> labelTxt = {};
    QString messageUrl = {};
    QString phoneSid = {};
    QString phoneWorkspaceGuid = {};

    bool operator==(const WorkspacePhones&) const = default;
};

// What a join page shows of a workspace the user is not in.
struct PublicWorkspace
{
    QString id = {};
    QString name = {};
    QString description = {};
    std::optional<QString> ownerId = {};
    std::optional<QString> imageUrl = {};
};

struct RecentWorkspaceChanges
{
    QString workspaceId = {};
    // Present when the workspace was deleted.
    std::optional<DateTime> deletedAt = {};
};

struct WorkspaceUpdates
{
    // Every workspace the user belongs to now.
    QStringList userWorkspaceIds = {};
    QList<RecentWorkspaceChanges> recentWorkspaceChanges = {};
};

struct WorkspaceInvite
{
    // The inviter's user id, role guest, status active.
    Collaborator inviter = {};
    QString workspaceGuid = {};
    QString workspaceName = {};
    QString workspaceDescription = {};
    QString imageUrl = {};
    qint64 collaboratorCount = 0;
    QList<Collaborator> exampleCollaborators = {};
};

// The service's answer for one person added to a workspace.
struct AddedUsersResponse
{
    QString userGuid = {};
    std::optional<QString> message = {};
};

struct WorkspaceSsoProvider
{
    QString id = {};
    QString emailDomain = {};
    std::optional<QString> providerId = {};
    // The identity-provider alias.
    std::optional<QString> idpAlias = {};

    bool isMagicLink() const { return providerId == QStringLiteral("magiclink"); }

    bool operator==(const WorkspaceSsoProvider&) const = default;
};

struct WorkspaceSsoSettings
{
    QList<WorkspaceSsoProvider> providers = {};
    // Members with these roles must sign in through single sign-on.
    std::set<CollaboratorRole> requiredRoles = {};

    // Replaces the required roles and keeps the providers.
    WorkspaceSsoSettings copyWith(std::optional<std::set<CollaboratorRole>> roles) const
    {
        return WorkspaceSsoSettings{.providers = providers,
                                    .requiredRoles = roles.value_or(requiredRoles)};
    }

    bool operator==(const WorkspaceSsoSettings&) const = default;
};

} // namespace ondrel
