#pragma once

#include "api_client/src/model/channel_collaborator.h"
#include "api_client/src/model/workspace_user.h"
#include "domain/core/json_utils.h"
#include "domain/users/collaborator.h"
#include "second_api_client/models/channel_collaborator.h"
#include "second_api_client/models/workspace_user.h"

#include <QList>

namespace ondrel {

// Members of workspaces and conversations from both REST clients' records, and the stored map a
// member takes in workspace records: "userGuid", "roleCd" (the role's text), "firstAccessedAt"
// (milliseconds since the epoch or null) and "status" (the status value's name). A role the
// client does not know is a guest; lists keep their order. Pure conversions.
class CollaboratorMapper
{
public:
    static QList<Collaborator>
    fromSwaggerWorkspaceUserList(const wire::List<second_api_client::WorkspaceUser>& users);
    static QList<Collaborator>
    fromSwaggerWorkspaceUserListV2(const wire::List<api_client::WorkspaceUser>& users);
    // The second client reads a missing status and one it does not know alike; both are active.
    static QList<Collaborator> fromSwaggerCollaboratorsList(
        const wire::List<second_api_client::ChannelCollaborator>& collaborators);
    // A member without a status is active.
    static QList<Collaborator> fromSwaggerCollaboratorsListV2(
        const wire::List<api_client::ChannelCollaborator>& collaborators);

    static json::Json toSembast(const Collaborator& collaborator);
    static json::Json toSembastList(const QList<Collaborator>& collaborators);
    // "firstAccessedAt" may be milliseconds or a date-time text (a text that does not parse
    // fails); a missing status, or one of no known name, is active.
    static Result<Collaborator> fromSembast(const json::Json& map);
    // Every element must be a map.
    static Result<QList<Collaborator>> fromSembastList(const json::Json& list);
};

} // namespace ondrel
