#pragma once

#include "domain/core/shared_enums.h"
#include "domain/users/permission_value.h"
#include "domain/workspaces/workspace_enums.h"
#include "domain/workspaces/workspace_records.h"

#include <QHash>
#include <QStringList>

namespace ondrel {

// One workspace the signed-in user belongs to.
struct Workspace
{
    static constexpr const char* kPersonalWorkspaceId = "personal";

    QString workspaceId = {};
    QString workspaceName = {};
    std::optional<QString> workspaceDescription = {};
    // The short name in the workspace's link.
    std::optional<QString> vanityName = {};
    std::optional<QString> imageUrl = {};
    std::optional<QString> ownerGuid = {};
    // The service's type code; read through `TypeCd`.
    std::optional<QString> typeCd = {};
    std::optional<QString> createdBy = {};
    // Milliseconds since the epoch.
    std::optional<qint64> createdTs = {};
    std::optional<qint64> lastUpdatedTs = {};
    // The signed-in user's role text here.
    std::optional<QString> roleCd = {};
    std::optional<bool> isShared = {};
    // Branding colour, 32-bit ARGB (see `colorFromServiceText`).
    std::optional<quint32> backgroundColor = {};
    std::optional<QString> watermarkImageUrl = {};
    std::optional<QList<WorkspacePhones>> phones = {};
    QList<Collaborator> collaborators = {};
    // The user's permissions here.
    SettingsMap settings = {};
    InvitationMode invitationMode = InvitationMode::onlyAdminsCanInvite;
    std::optional<bool> isRetentionEnabled = {};
    std::optional<qint64> retentionDays = {};
    std::optional<qint64> retentionDaysAsyncMeeting = {};
    std::optional<bool> conversationDefault = {};
    std::optional<DomainReferralMode> domainReferralMode = {};
    // Shown in referral mode `shareInstructions`.
    std::optional<QString> domainReferralMessage = {};
    // The workspace's e-mail domains.
    QStringList domains = {};

    // An omitted override keeps the value; no field can be cleared.
    struct Changes
    {
        std::optional<QString> workspaceName = {};
        std::optional<QString> workspaceDescription = {};
        std::optional<QString> vanityName = {};
        std::optional<QString> imageUrl = {};
        std::optional<qint64> lastUpdatedTs = {};
        std::optional<QString> roleCd = {};
        std::optional<QList<Collaborator>> collaborators = {};
        std::optional<InvitationMode> invitationMode = {};
        std::optional<DomainReferralMode> domainReferralMode = {};
        std::optional<QString> domainReferralMessage = {};
    };
    Workspace copyWith(const Changes& changes) const;

    // Collaborators by user id; of two with one id the later wins.
    QHash<QString, Collaborator> collaboratorsMap() const;

    // Absent without a role text; an unrecognised text (other case included) reads as guest.
    std::optional<CollaboratorRole> role() const;
    bool userIsMemberOwnerOrAdmin() const;
    bool userIsAdminOrOwner() const;
    bool isRoleGuest() const { return role() == CollaboratorRole::guest; }
    bool isPersonalWorkspace() const { return workspaceId == QLatin1String(kPersonalWorkspaceId); }
    bool canFetchAvailableConversations() const
    {
        return userIsMemberOwnerOrAdmin() && !isPersonalWorkspace();
    }
    bool canManageSso() const { return !isPersonalWorkspace() && userIsAdminOrOwner(); }
    // False without a user id and in the personal workspace; true for a user who is not a member
    // or whose membership is a guest's.
    bool isWorkspaceGuest(const std::optional<QString>& userId) const;
    bool shouldShowWaterMark(const std::optional<QString>& userId) const;
    // Granted by the user's own role: the value is true and the reason `userPermission`.
    bool hasPermissionFor(PermissionValue permission) const;
    // The first creator, else the first owner.
    std::optional<Collaborator> creatorOrOwner() const;
    // Members not removed from the workspace and not guests.
    qsizetype collaboratorsCount() const;
    TypeCd type() const { return typeCdFromServiceCode(typeCd.value_or(QString())); }
    bool isStandard() const { return type() == TypeCd::standard; }
    bool isPersonalLink() const { return type() == TypeCd::personalLink; }
    bool isOndrelLink() const { return isPersonalLink() || type() == TypeCd::webContact; }
    // The short-link base, "/", then the vanity name, or "workspace/" and the id without one.
    QString getOndrelLink() const;

    // The service's colour text "#rrggbb" as ARGB with an opaque alpha byte; absent for any
    // other text.
    static std::optional<quint32> colorFromServiceText(const QString& text);

    // Every field but the invitation mode (and the derived map) takes part.
    bool operator==(const Workspace& other) const;
    std::size_t hash() const;
};

} // namespace ondrel
