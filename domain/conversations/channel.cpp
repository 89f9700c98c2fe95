#include "domain/conversations/channel.h"

#include "domain/core/wrapped.h"

#include <QHash>
#include <functional>

namespace ondrel {

namespace {

std::size_t hashOf(const QString& text)
{
    return qHash(text);
}

std::size_t hashOf(qint64 value)
{
    return std::hash<qint64>()(value);
}

std::size_t hashOf(bool value)
{
    return std::hash<bool>()(value);
}

std::size_t hashOf(const DateTime& value)
{
    return value.hash();
}

template <class E>
requires std::is_enum_v<E> std::size_t hashOf(E value)
{
    return std::hash<int>()(static_cast<int>(value));
}

// An absent value hashes as a fixed constant of its own.
template <class T> std::size_t hashOf(const std::optional<T>& value)
{
    return value ? hashOf(*value) : std::size_t(0x9e3779b97f4a7c15ULL);
}

// "On": the setting is present and true; the reason plays no part.
bool isOn(const SettingsMap& settings, const char* text)
{
    const std::optional<OndrelSettingValue> value =
        settings.value(permissionValueFromString(QString::fromUtf8(text)));
    return value && value->value;
}

} // namespace

Channel Channel::make(Channel fields, std::optional<DateTime> clientLastUpdated)
{
    fields.clientLastUpdated = clientLastUpdated.value_or(
        DateTime::fromMillisecondsSinceEpoch(fields.lastUpdatedTs, false));
    return fields;
}

Channel Channel::copyWith(const Changes& changes) const
{
    Channel copy = *this;
    copy.workspaceGuid = pick(changes.workspaceGuid, workspaceGuid);
    copy.channelGuid = pick(changes.channelGuid, channelGuid);
    copy.channelName = keepOr(changes.channelName, channelName);
    copy.imageUrl = keepOr(changes.imageUrl, imageUrl);
    copy.clientLastUpdated = pick(changes.clientLastUpdated, clientLastUpdated);
    copy.collaborators = pick(changes.collaborators, collaborators);
    copy.kind = pick(changes.kind, kind);
    copy.lastHeardTs = keepOr(changes.lastHeardTs, lastHeardTs);
    copy.lastTimeVisitedTs = keepOr(changes.lastTimeVisitedTs, lastTimeVisitedTs);
    copy.lastUpdatedTs = pick(changes.lastUpdatedTs, lastUpdatedTs);
    copy.maxSequenceNumber = pick(changes.maxSequenceNumber, maxSequenceNumber);
    copy.meetings = keepOr(changes.meetings, meetings);
    copy.seenSeq = pick(changes.seenSeq, seenSeq);
    copy.sortOrder = keepOr(changes.sortOrder, sortOrder);
    copy.sources = pick(changes.sources, sources);
    copy.unreadCnt = pick(changes.unreadCnt, unreadCnt);
    copy.visibility = keepOr(changes.visibility, visibility);
    copy.attachments = keepOr(changes.attachments, attachments);
    copy.avatars = keepOr(changes.avatars, avatars);
    return copy;
}

QList<Collaborator> Channel::members() const
{
    QList<Collaborator> kept;
    for (const Collaborator& collaborator : collaborators) {
        if (!collaborator.isRemovedFromWorkspace() && !collaborator.isRemovedFromChannel()) {
            kept.append(collaborator);
        }
    }
    return kept;
}

QList<Collaborator> Channel::displayMembers() const
{
    return type == ConversationType::directMessage ? collaborators : members();
}

bool Channel::isMember(const QString& userId) const
{
    for (const Collaborator& collaborator : collaborators) {
        if (collaborator.userGuid == userId) {
            return true;
        }
    }
    return false;
}

bool Channel::userHasAnyRole(const QString& userId, const QStringList& roles) const
{
    for (const Collaborator& collaborator : collaborators) {
        if (collaborator.userGuid == userId &&
            roles.contains(enumToText(kCollaboratorRoleTexts, collaborator.roleCd))) {
            return true;
        }
    }
    return false;
}

bool Channel::isOwner(const QString& userId) const
{
    return userHasAnyRole(userId, {QStringLiteral("owner")});
}

bool Channel::isOwnerOrAdmin(const QString& userId) const
{
    return userHasAnyRole(userId, {QStringLiteral("owner"), QStringLiteral("admin")});
}

std::optional<Collaborator> Channel::creator() const
{
    for (CollaboratorRole role : {CollaboratorRole::creator, CollaboratorRole::owner}) {
        for (const Collaborator& collaborator : collaborators) {
            if (collaborator.roleCd == role) {
                return collaborator;
            }
        }
    }
    return std::nullopt;
}

bool Channel::isOneOnOneDirectMessage() const
{
    return type == ConversationType::directMessage && collaborators.size() <= 2;
}

QStringList Channel::removedParticipantIds(const QString& userId) const
{
    QStringList ids;
    if (type != ConversationType::directMessage) {
        return ids;
    }
    for (const Collaborator& collaborator : collaborators) {
        if (collaborator.hasLostAccess() && collaborator.userGuid != userId) {
            ids.append(collaborator.userGuid);
        }
    }
    return ids;
}

bool Channel::canSendMessages() const
{
    return isOn(settings, "can-send-messages-channel");
}

bool Channel::canAddCollaborator() const
{
    return isOn(settings, "add-members-channel");
}

bool Channel::canRemoveMembers() const
{
    return isOn(settings, "remove-members-channel");
}

bool Channel::canEditName() const
{
    return isOn(settings, "edit-name-channel");
}

bool Channel::canEditDescription() const
{
    return isOn(settings, "edit-description-channel");
}

bool Channel::canEditIcon() const
{
    return isOn(settings, "edit-image-channel");
}

bool Channel::canDelete() const
{
    return isOn(settings, "can-delete-channel");
}

bool Channel::canLeave() const
{
    return isOn(settings, "can-leave-channel");
}

bool Channel::canModifyVisibility(const QString& userId) const
{
    const std::optional<OndrelSettingValue> setting =
        settings.value(PermissionValue::EditVisibilityConversation);
    if (setting) {
        return setting->value;
    }
    return isOwner(userId) || (canAddCollaborator() && canRemoveMembers());
}

bool Channel::operator==(const Channel& other) const
{
    if (this == &other) {
        return true;
    }
    return workspaceGuid == other.workspaceGuid && channelGuid == other.channelGuid &&
           channelName == other.channelName && channelDescription == other.channelDescription &&
           imageUrl == other.imageUrl && isFavorite == other.isFavorite &&
           unreadCnt == other.unreadCnt && lastUpdatedTs == other.lastUpdatedTs &&
           clientLastUpdated == other.clientLastUpdated && lastHeardTs == other.lastHeardTs &&
           createdTs == other.createdTs && deletedTs == other.deletedTs &&
           avatars == other.avatars && collaborators == other.collaborators &&
           attachments == other.attachments && settings == other.settings &&
           meetings == other.meetings && visibility == other.visibility && type == other.type &&
           lastTimeVisitedTs == other.lastTimeVisitedTs && sortOrder == other.sortOrder &&
           defaultRole == other.defaultRole && kind == other.kind && sources == other.sources &&
           seenSeq == other.seenSeq;
}

std::size_t Channel::hash() const
{
    // Collections count by their sizes, not their contents.
    const auto sizeOf = [](const auto& list) { return std::optional<qint64>(list.size()); };
    return hashOf(workspaceGuid) ^ hashOf(channelGuid) ^ hashOf(channelName) ^
           hashOf(channelDescription) ^ hashOf(imageUrl) ^ hashOf(isFavorite) ^ hashOf(unreadCnt) ^
           hashOf(lastUpdatedTs) ^ hashOf(clientLastUpdated) ^ hashOf(lastHeardTs) ^
           hashOf(createdTs) ^ hashOf(deletedTs) ^
           hashOf(avatars ? sizeOf(avatars->avatars) : std::nullopt) ^
           hashOf(qint64(collaborators.size())) ^
           hashOf(attachments ? sizeOf(*attachments) : std::nullopt) ^
           hashOf(qint64(settings.size())) ^ hashOf(meetings ? sizeOf(*meetings) : std::nullopt) ^
           hashOf(visibility) ^ hashOf(type) ^ hashOf(lastTimeVisitedTs) ^ hashOf(sortOrder) ^
           hashOf(defaultRole) ^ hashOf(kind) ^ hashOf(qint64(sources.size())) ^ hashOf(seenSeq);
}

} // namespace ondrel
