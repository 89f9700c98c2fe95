#pragma once

#include "app/voice_memos/domain/share_voice_memo_invite.h"
#include "domain/core/ondrel_error.h"
#include "domain/core/ordered_map.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace ondrel {

// What a people search, or the recent invites, give a picker. The ordered maps keep display
// order.
struct ContactPickerResult
{
    using Entries = OrderedMap<QString, ShareVoiceMemoInvite>;

    // The entries of the workspace, by user id or conversation id.
    Entries contacts = {};
    // People outside the workspace, by user id.
    Entries outOfWorkspaceContacts = {};
    // Per user id of the workspace: whether that person is a guest there.
    QHash<QString, bool> isGuestMap = {};
    // Per user id: the workspaces where that person is a member, admin or owner.
    QHash<QString, QStringList> contactWorkspaces = {};
    // Entries resolved by the reverse lookup, and typed e-mail addresses and phone numbers.
    Entries resolvedInvites = {};
    // Invalid entries for handles no account matched.
    Entries unmatchedHandleInvites = {};
    std::optional<OndrelError> error = {};

    bool operator==(const ContactPickerResult&) const = default;
};

} // namespace ondrel
