#include "domain/workspaces/workspace.h"

#include "domain/core/wrapped.h"
#include "domain/workspaces/short_link_settings.h"

#include <QRegularExpression>

namespace ondrel {

namespace {

// Hashes of equal values are equal; collections hash by their contents.
class HashBuilder
{
public:
    template <class T> HashBuilder& add(const T& value)
    {
        m_seed ^= hashOf(value) + 0x9e3779b97f4a7c15ULL + (m_seed << 6) + (m_seed >> 2);
        return *this;
    }
    std::size_t result() const { return m_seed; }

private:
    static std::size_t hashOf(const QString& v) { return qHash(v); }
    static std::size_t hashOf(qint64 v) { return std::hash<qint64>{}(v); }
    static std::size_t hashOf(quint32 v) { return std::hash<quint32>{}(v); }
    static std::size_t hashOf(bool v) { return std::hash<bool>{}(v); }
    static std::size_t hashOf(const DateTime& v) { return v.hash(); }
    template <class E>
    requires std::is_enum_v<E>
    static std::size_t hashOf(E v) { return std::hash<int>{}(static_cast<int>(v)); }
    template <class T> static std::size_t hashOf(const std::optional<T>& v)
    {
        return v ? hashOf(*v) : 0x51ed27u;
    }
    template <class T> static std::size_t hashOf(const QList<T>& list)
    {
        HashBuilder inner;
        for (const T& element : list) {
            inner.add(element);
        }
        return inner.result();
    }
    static std::size_t hashOf(const WorkspacePhones& p)
    {
        return HashBuilder()
            .add(p.workspaceGuid)
            .add(p.phoneTxt)
            .add(p.labelTxt)
            .add(p.messageUrl)
            .add(p.phoneSid)
            .add(p.phoneWorkspaceGuid)
            .result();
    }
    static std::size_t hashOf(const Collaborator& c)
    {
        return HashBuilder()
            .add(c.userGuid)
            .add(c.roleCd)
            .add(c.firstAccessedAt)
            .add(c.status)
            .result();
    }
    // Order-free, like the map's equality.
    static std::size_t hashOf(const SettingsMap& settings)
    {
        std::size_t combined = 0;
        for (const auto& [key, value] : settings.entries()) {
            combined += HashBuilder().add(key).add(value.value).add(value.reason).result();
        }
        return combined;
    }

    std::size_t m_seed = 0;
};

} // namespace

Workspace Workspace::copyWith(const Changes& c) const
{
    Workspace copy = *this;
    copy.workspaceName = pick(c.workspaceName, workspaceName);
    copy.workspaceDescription = keepOr(c.workspaceDescription, workspaceDescription);
    copy.vanityName = keepOr(c.vanityName, vanityName);
    copy.imageUrl = keepOr(c.imageUrl, imageUrl);
    copy.lastUpdatedTs = keepOr(c.lastUpdatedTs, lastUpdatedTs);
    copy.roleCd = keepOr(c.roleCd, roleCd);
    copy.collaborators = pick(c.collaborators, collaborators);
    copy.invitationMode = pick(c.invitationMode, invitationMode);
    copy.domainReferralMode = keepOr(c.domainReferralMode, domainReferralMode);
    copy.domainReferralMessage = keepOr(c.domainReferralMessage, domainReferralMessage);
    return copy;
}

QHash<QString, Collaborator> Workspace::collaboratorsMap() const
{
    QHash<QString, Collaborator> map;
    for (const Collaborator& collaborator : collaborators) {
        map.insert(collaborator.userGuid, collaborator);
    }
    return map;
}

std::optional<CollaboratorRole> Workspace::role() const
{
    if (!roleCd) {
        return std::nullopt;
    }
    return collaboratorRoleFromString(*roleCd);
}

bool Workspace::userIsMemberOwnerOrAdmin() const
{
    const auto r = role();
    return r == CollaboratorRole::member || r == CollaboratorRole::admin ||
           r == CollaboratorRole::owner;
}

bool Workspace::userIsAdminOrOwner() const
{
    const auto r = role();
    return r == CollaboratorRole::admin || r == CollaboratorRole::owner;
}

bool Workspace::isWorkspaceGuest(const std::optional<QString>& userId) const
{
    if (!userId || isPersonalWorkspace()) {
        return false;
    }
    // The last collaborator with the id wins, as in the map.
    for (auto it = collaborators.crbegin(); it != collaborators.crend(); ++it) {
        if (it->userGuid == *userId) {
            return it->roleCd == CollaboratorRole::guest;
        }
    }
    return true;
}

bool Workspace::shouldShowWaterMark(const std::optional<QString>& userId) const
{
    return !isWorkspaceGuest(userId) && watermarkImageUrl.has_value() &&
           backgroundColor.has_value();
}

bool Workspace::hasPermissionFor(PermissionValue permission) const
{
    const std::optional<OndrelSettingValue> setting = settings.value(permission);
    return setting && setting->reason == Reason::userPermission && setting->value;
}

std::optional<Collaborator> Workspace::creatorOrOwner() const
{
    for (CollaboratorRole wanted : {CollaboratorRole::creator, CollaboratorRole::owner}) {
        for (const Collaborator& collaborator : collaborators) {
            if (collaborator.roleCd == wanted) {
                return collaborator;
            }
        }
    }
    return std::nullopt;
}

qsizetype Workspace::collaboratorsCount() const
{
    return std::count_if(collaborators.cbegin(), collaborators.cend(), [](const Collaborator& c) {
        return !c.isRemovedFromWorkspace() && !c.isRoleGuest();
    });
}

QString Workspace::getOndrelLink() const
{
    const QString base = ShortLinkSettings::current()->shortLinkBase + QLatin1Char('/');
    if (vanityName && !vanityName->isEmpty()) {
        return base + *vanityName;
    }
    return base + QStringLiteral("workspace/") + workspaceId;
}

std::optional<quint32> Workspace::colorFromServiceText(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("\\A#[0-9A-Fa-f]{6}\\z"));
    if (!pattern.match(text).hasMatch()) {
        return std::nullopt;
    }
    return 0xFF000000u | text.mid(1).toUInt(nullptr, 16);
}

bool Workspace::operator==(const Workspace& o) const
{
    return workspaceId == o.workspaceId && workspaceName == o.workspaceName &&
           workspaceDescription == o.workspaceDescription && vanityName == o.vanityName &&
           imageUrl == o.imageUrl && ownerGuid == o.ownerGuid && typeCd == o.typeCd &&
           createdBy == o.createdBy && createdTs == o.createdTs &&
           lastUpdatedTs == o.lastUpdatedTs && roleCd == o.roleCd && isShared == o.isShared &&
           backgroundColor == o.backgroundColor && watermarkImageUrl == o.watermarkImageUrl &&
           phones == o.phones && collaborators == o.collaborators && settings == o.settings &&
           conversationDefault == o.conversationDefault &&
           isRetentionEnabled == o.isRetentionEnabled && retentionDays == o.retentionDays &&
           retentionDaysAsyncMeeting == o.retentionDaysAsyncMeeting &&
           domainReferralMode == o.domainReferralMode &&
           domainReferralMessage == o.domainReferralMessage && domains == o.domains;
}

std::size_t Workspace::hash() const
{
    return HashBuilder()
        .add(workspaceId)
        .add(workspaceName)
        .add(workspaceDescription)
        .add(vanityName)
        .add(imageUrl)
        .add(ownerGuid)
        .add(typeCd)
        .add(createdBy)
        .add(createdTs)
        .add(lastUpdatedTs)
        .add(roleCd)
        .add(isShared)
        .add(backgroundColor)
        .add(watermarkImageUrl)
        .add(phones)
        .add(collaborators)
        .add(settings)
        .add(conversationDefault)
        .add(isRetentionEnabled)
        .add(retentionDays)
        .add(retentionDaysAsyncMeeting)
        .add(domainReferralMode)
        .add(domainReferralMessage)
        .add(domains)
        .result();
}

} // namespace ondrel
