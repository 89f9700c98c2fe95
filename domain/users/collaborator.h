#pragma once

#include "domain/core/date_time.h"
#include "domain/core/enum_table.h"
#include "domain/core/wrapped.h"

#include <QString>
#include <optional>

namespace ondrel {

// A member's role in a conversation or workspace. Screens show `guest` as listen-only.
enum class CollaboratorRole { admin, owner, creator, member, guest };

inline constexpr EnumTable<CollaboratorRole, 5> kCollaboratorRoleTexts{{
    {CollaboratorRole::admin, "admin"},
    {CollaboratorRole::owner, "owner"},
    {CollaboratorRole::creator, "creator"},
    {CollaboratorRole::member, "member"},
    {CollaboratorRole::guest, "guest"},
}};

// Exact, case-sensitive; every other text, the empty one included, is `guest`.
CollaboratorRole collaboratorRoleFromString(QStringView text);
// The translation key of a role's label ("listen_only" for guests, the role's name otherwise).
QString collaboratorRoleTranslationKey(CollaboratorRole role);

enum class CollaboratorStatus {
    unknown,
    active,
    userLeft,
    removedFromChannel,
    removedFromWorkspace
};

inline constexpr EnumTable<CollaboratorStatus, 5> kCollaboratorStatusNames{{
    {CollaboratorStatus::unknown, "unknown"},
    {CollaboratorStatus::active, "active"},
    {CollaboratorStatus::userLeft, "userLeft"},
    {CollaboratorStatus::removedFromChannel, "removedFromChannel"},
    {CollaboratorStatus::removedFromWorkspace, "removedFromWorkspace"},
}};

// Left, or removed from the conversation or the workspace.
bool hasLostAccess(CollaboratorStatus status);

// One person's membership in a conversation or a workspace.
struct Collaborator
{
    QString userGuid = {};
    CollaboratorRole roleCd = CollaboratorRole::guest;
    // When the member first opened the conversation; absent in workspace memberships.
    std::optional<DateTime> firstAccessedAt = {};
    CollaboratorStatus status = CollaboratorStatus::unknown;

    // The user and the first access are always kept.
    struct Changes
    {
        std::optional<CollaboratorRole> roleCd = {};
        std::optional<CollaboratorStatus> status = {};
    };
    Collaborator copyWith(const Changes& changes) const
    {
        Collaborator copy = *this;
        copy.roleCd = pick(changes.roleCd, roleCd);
        copy.status = pick(changes.status, status);
        return copy;
    }

    bool isRoleGuest() const { return roleCd == CollaboratorRole::guest; }
    bool isRoleOwner() const { return roleCd == CollaboratorRole::owner; }
    bool isCreator() const { return roleCd == CollaboratorRole::creator; }
    bool isRemovedFromChannel() const { return status == CollaboratorStatus::removedFromChannel; }
    bool isRemovedFromWorkspace() const
    {
        return status == CollaboratorStatus::removedFromWorkspace;
    }
    bool hasLostAccess() const { return ondrel::hasLostAccess(status); }

    bool operator==(const Collaborator&) const = default;
};

} // namespace ondrel
