#pragma once

#include "domain/attachments/attachment.h"
#include "domain/conversations/avatar_layout.h"
#include "domain/conversations/conversation_enums.h"
#include "domain/conversations/derived_conversation_source.h"
#include "domain/conversations/meeting.h"
#include "domain/core/date_time.h"
#include "domain/users/collaborator.h"
#include "domain/users/permission_value.h"
#include "domain/users/role_assignment.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>

namespace ondrel {

// One conversation of a workspace with its members, its permission settings for the signed-in
// user, its counters and the user's seen position. Build it with `make`, which fills the one
// computed default.
//
// Equality and hash leave out `dmHash`, `retentionDays`, `engagementPercentage` and
// `maxSequenceNumber`: a state that must react to a change of those cannot rely on `==`.
struct Channel
{
    QString workspaceGuid = {};
    QString channelGuid = {};
    std::optional<QString> channelName = {};
    std::optional<QString> channelDescription = {};
    std::optional<QString> imageUrl = {};
    bool isFavorite = false;
    qint64 unreadCnt = 0;
    // Milliseconds since the epoch.
    qint64 lastUpdatedTs = 0;
    // When the client last changed the record; by default `lastUpdatedTs` read as local time.
    DateTime clientLastUpdated = {};
    std::optional<qint64> lastHeardTs = {};
    qint64 createdTs = 0;
    // Absent while the conversation exists.
    std::optional<qint64> deletedTs = {};
    std::optional<AvatarLayout> avatars = {};
    // Members, including those who left or were removed.
    QList<Collaborator> collaborators = {};
    std::optional<QList<Attachment>> attachments = {};
    SettingsMap settings = {};
    ConversationType type = ConversationType::namedConversation;
    std::optional<QList<Meeting>> meetings = {};
    std::optional<ConversationVisibility> visibility = {};
    std::optional<QString> dmHash = {};
    std::optional<qint64> retentionDays = {};
    std::optional<qint64> lastTimeVisitedTs = {};
    // Position in the conversation list; greater is nearer the top.
    std::optional<DateTime> sortOrder = {};
    std::optional<qint64> engagementPercentage = {};
    qint64 maxSequenceNumber = 0;
    // The role a new member receives.
    std::optional<Role> defaultRole = {};
    ConversationKind kind = ConversationKind::standard;
    QList<DerivedConversationSource> sources = {};
    // The sequence number up to which the user has seen the conversation.
    qint64 seenSeq = 0;

    // `fields` with `clientLastUpdated` set, when not given, to `lastUpdatedTs` as local time.
    static Channel make(Channel fields, std::optional<DateTime> clientLastUpdated = std::nullopt);

    // A copy can set these fields but never clear one; every other field is copied unchanged,
    // `clientLastUpdated` included (a new `lastUpdatedTs` does not recompute it).
    struct Changes
    {
        std::optional<QString> workspaceGuid = {};
        std::optional<QString> channelGuid = {};
        std::optional<QString> channelName = {};
        std::optional<QString> imageUrl = {};
        std::optional<DateTime> clientLastUpdated = {};
        std::optional<QList<Collaborator>> collaborators = {};
        std::optional<ConversationKind> kind = {};
        std::optional<qint64> lastHeardTs = {};
        std::optional<qint64> lastTimeVisitedTs = {};
        std::optional<qint64> lastUpdatedTs = {};
        std::optional<qint64> maxSequenceNumber = {};
        std::optional<QList<Meeting>> meetings = {};
        std::optional<qint64> seenSeq = {};
        std::optional<DateTime> sortOrder = {};
        std::optional<QList<DerivedConversationSource>> sources = {};
        std::optional<qint64> unreadCnt = {};
        std::optional<ConversationVisibility> visibility = {};
        std::optional<QList<Attachment>> attachments = {};
        std::optional<AvatarLayout> avatars = {};
    };
    Channel copyWith(const Changes& changes) const;

    // Collaborators not removed from the conversation or the workspace (one who left counts).
    QList<Collaborator> members() const;
    // Everyone of a direct message; the members otherwise.
    QList<Collaborator> displayMembers() const;
    // Any collaborator with this id, whatever its status.
    bool isMember(const QString& userId) const;
    // Some collaborator with this id has a role whose wire text is one of `roles`.
    bool userHasAnyRole(const QString& userId, const QStringList& roles) const;
    bool isOwner(const QString& userId) const;
    bool isOwnerOrAdmin(const QString& userId) const;
    // The first creator, else the first owner.
    std::optional<Collaborator> creator() const;
    bool hasMeetings() const { return meetings && !meetings->isEmpty(); }
    bool isOneOnOneDirectMessage() const;
    // For a direct message: those who left or were removed, except `userId`; else none.
    QStringList removedParticipantIds(const QString& userId) const;

    bool canSendMessages() const;
    bool canAddCollaborator() const;
    bool canRemoveMembers() const;
    bool canEditName() const;
    bool canEditDescription() const;
    bool canEditIcon() const;
    bool canDelete() const;
    bool canLeave() const;
    // The setting when present; otherwise owners, or those who may both add and remove members.
    bool canModifyVisibility(const QString& userId) const;

    bool operator==(const Channel& other) const;
    std::size_t hash() const;
};

} // namespace ondrel

template <> struct std::hash<ondrel::Channel>
{
    std::size_t operator()(const ondrel::Channel& channel) const noexcept { return channel.hash(); }
};
