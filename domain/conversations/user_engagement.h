#pragma once

#include "domain/users/base_user.h"
#include "domain/users/collaborator.h"

#include <QString>
#include <optional>

namespace ondrel {

// One member's activity in an async meeting. `user` holds the person's names as shown (for a
// contact, its presented names: see `Contact::presented`).
struct UserEngagement
{
    Collaborator collaborator = {};
    BaseUser user = {};
    qint64 voiceMessagesCount = 0;
    qint64 textMessagesCount = 0;

    QString fullName() const { return user.fullName(); }

    bool operator==(const UserEngagement&) const = default;
};

// One member's engagement figures for a conversation, from the service.
struct UserEngagementSummary
{
    QString userId = {};
    // The person, when known locally.
    std::optional<BaseUser> user = {};
    double messagesByOtherUsersCount = 0;
    double messagesByOtherUsersDurationMs = 0;
    double messagesByOtherUsersHeardMs = 0;
    double voiceMessagesSentCount = 0;
    double voiceMessagesSentDurationMs = 0;
    double textMessagesSentCount = 0;
    double attachmentOnlyMessagesSentCount = 0;
    double messagesByOtherUsersCaughtUpCount = 0;

    bool operator==(const UserEngagementSummary&) const = default;
};

} // namespace ondrel
