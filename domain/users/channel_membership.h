#pragma once

#include "domain/users/collaborator.h"

namespace ondrel {

// One row of the conversation memberships feed; its id and time are the feed's paging keys.
struct ChannelMembership
{
    QString id = {};
    QString userId = {};
    QString channelId = {};
    CollaboratorRole role = CollaboratorRole::guest;
    CollaboratorStatus status = CollaboratorStatus::unknown;
    DateTime lastUpdatedAt = {};

    // The feed's status, by value name ("userLeft") or wire text ("user_left"): active, left,
    // removed from the conversation or the workspace; anything else is `unknown`, never active.
    static CollaboratorStatus statusFromFeed(QStringView status);
};

} // namespace ondrel
