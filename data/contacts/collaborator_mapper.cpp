#include "data/contacts/collaborator_mapper.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

std::unexpected<OndrelError> collaboratorMapFailure(const QString& reason)
{
    return failure(OndrelError{.message = reason, .type = OndrelErrorType::known});
}

template <typename Role> CollaboratorRole secondClientRole(Role role)
{
    switch (role) {
    case Role::admin:
        return CollaboratorRole::admin;
    case Role::owner:
        return CollaboratorRole::owner;
    case Role::creator:
        return CollaboratorRole::creator;
    case Role::member:
        return CollaboratorRole::member;
    default:
        return CollaboratorRole::guest;
    }
}

template <typename Status>
CollaboratorStatus secondClientStatus(Status status, CollaboratorStatus unknown)
{
    switch (status) {
    case Status::active:
        return CollaboratorStatus::active;
    case Status::userLeft:
        return CollaboratorStatus::userLeft;
    case Status::removedFromChannel:
        return CollaboratorStatus::removedFromChannel;
    case Status::removedFromWorkspace:
        return CollaboratorStatus::removedFromWorkspace;
    default:
        return unknown;
    }
}

CollaboratorStatus firstClientStatus(api_client::UserMembershipStatus status)
{
    switch (status) {
    case api_client::UserMembershipStatus::active:
        return CollaboratorStatus::active;
    case api_client::UserMembershipStatus::userLeft:
        return CollaboratorStatus::userLeft;
    case api_client::UserMembershipStatus::removedFromChannel:
        return CollaboratorStatus::removedFromChannel;
    case api_client::UserMembershipStatus::removedFromWorkspace:
        return CollaboratorStatus::removedFromWorkspace;
    default:
        return CollaboratorStatus::unknown;
    }
}

} // namespace

QList<Collaborator> CollaboratorMapper::fromSwaggerWorkspaceUserList(
    const wire::List<second_api_client::WorkspaceUser>& users)
{
    QList<Collaborator> out;
    out.reserve(users.size());
    for (const second_api_client::WorkspaceUser& user : users) {
        out.append(
            Collaborator{.userGuid = user.userId(),
                         .roleCd = secondClientRole(user.role()),
                         .firstAccessedAt = std::nullopt,
                         .status = secondClientStatus(user.status(), CollaboratorStatus::unknown)});
    }
    return out;
}

QList<Collaborator> CollaboratorMapper::fromSwaggerWorkspaceUserListV2(
    const wire::List<api_client::WorkspaceUser>& users)
{
    QList<Collaborator> out;
    out.reserve(users.size());
    for (const api_client::WorkspaceUser& user : users) {
        out.append(Collaborator{.userGuid = user.userId(),
                                .roleCd = collaboratorRoleFromString(wire::nameOf(user.role())),
                                .firstAccessedAt = std::nullopt,
                                .status = firstClientStatus(user.status())});
    }
    return out;
}

QList<Collaborator> CollaboratorMapper::fromSwaggerCollaboratorsList(
    const wire::List<second_api_client::ChannelCollaborator>& collaborators)
{
    QList<Collaborator> out;
    out.reserve(collaborators.size());
    for (const second_api_client::ChannelCollaborator& collaborator : collaborators) {
        out.append(Collaborator{
            .userGuid = collaborator.userGuid(),
            .roleCd = secondClientRole(collaborator.permission()),
            .firstAccessedAt = collaborator.firstAccessedAt(),
            .status = secondClientStatus(collaborator.status(), CollaboratorStatus::active)});
    }
    return out;
}

QList<Collaborator> CollaboratorMapper::fromSwaggerCollaboratorsListV2(
    const wire::List<api_client::ChannelCollaborator>& collaborators)
{
    QList<Collaborator> out;
    out.reserve(collaborators.size());
    for (const api_client::ChannelCollaborator& collaborator : collaborators) {
        const std::optional<api_client::UserMembershipStatus> status = collaborator.status();
        out.append(Collaborator{
            .userGuid = collaborator.userGuid(),
            .roleCd = collaboratorRoleFromString(wire::nameOf(collaborator.permission())),
            .firstAccessedAt = collaborator.firstAccessedAt(),
            .status = status ? firstClientStatus(*status) : CollaboratorStatus::active,
        });
    }
    return out;
}

json::Json CollaboratorMapper::toSembast(const Collaborator& collaborator)
{
    json::Json map = json::object();
    json::put(map, "userGuid", collaborator.userGuid);
    json::putEnum(map, "roleCd", kCollaboratorRoleTexts, collaborator.roleCd);
    json::put(map, "firstAccessedAt",
              collaborator.firstAccessedAt
                  ? std::optional<qint64>(collaborator.firstAccessedAt->millisecondsSinceEpoch())
                  : std::nullopt);
    json::putEnum(map, "status", kCollaboratorStatusNames, collaborator.status);
    return map;
}

json::Json CollaboratorMapper::toSembastList(const QList<Collaborator>& collaborators)
{
    json::Json list = json::Json::array();
    for (const Collaborator& collaborator : collaborators) {
        list.push_back(toSembast(collaborator));
    }
    return list;
}

Result<Collaborator> CollaboratorMapper::fromSembast(const json::Json& map)
{
    json::JsonReader r(map, QStringLiteral("Collaborator"));
    const QString userGuid = r.string("userGuid");
    const QString role = r.string("roleCd");
    if (!r.ok()) {
        return failure(*r.error());
    }
    Collaborator collaborator{.userGuid = userGuid,
                              .roleCd = collaboratorRoleFromString(role),
                              .firstAccessedAt = std::nullopt,
                              .status = CollaboratorStatus::active};
    if (const json::Json* accessed = r.find("firstAccessedAt")) {
        if (accessed->is_number_integer()) {
            collaborator.firstAccessedAt =
                DateTime::fromMillisecondsSinceEpoch(accessed->get<qint64>());
        } else {
            const std::optional<DateTime> parsed =
                accessed->is_string() ? DateTime::tryParse(json::toQString(*accessed))
                                      : std::nullopt;
            if (!parsed) {
                return collaboratorMapFailure(
                    QStringLiteral("Invalid Collaborator JSON: \"firstAccessedAt\" is no time"));
            }
            collaborator.firstAccessedAt = parsed;
        }
    }
    if (const json::Json* status = r.find("status"); status && status->is_string()) {
        collaborator.status = enumFromText(kCollaboratorStatusNames, json::toQString(*status))
                                  .value_or(CollaboratorStatus::active);
    }
    return collaborator;
}

Result<QList<Collaborator>> CollaboratorMapper::fromSembastList(const json::Json& list)
{
    if (!list.is_array()) {
        return collaboratorMapFailure(QStringLiteral("Invalid Collaborator list: not a list"));
    }
    QList<Collaborator> out;
    for (const json::Json& element : list) {
        if (!element.is_object()) {
            return collaboratorMapFailure(
                QStringLiteral("Invalid Collaborator list: an element is not a map"));
        }
        auto collaborator = fromSembast(element);
        if (!collaborator) {
            return failure(collaborator.error());
        }
        out.append(std::move(*collaborator));
    }
    return out;
}

} // namespace ondrel
