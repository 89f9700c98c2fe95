#pragma once

#include "domain/core/enum_table.h"

#include <QString>

namespace ondrel {

// Which sign-in state the send queue works under.
enum class SendQueueAuthState {
    // A credential is held: the queue may send.
    authenticated,
    // No credential, but the last user's profile is still stored: a new sign-in of the same
    // person is expected, so the queue keeps its work and waits.
    awaitingReauth,
    // No credential and no stored profile.
    signedOut
};
inline constexpr EnumTable<SendQueueAuthState, 3> kSendQueueAuthStateNames{{
    {SendQueueAuthState::authenticated, "authenticated"},
    {SendQueueAuthState::awaitingReauth, "awaitingReauth"},
    {SendQueueAuthState::signedOut, "signedOut"},
}};
// "SendQueueAuthState." and the value's name.
QString toString(SendQueueAuthState state);

// What the sign-in state is derived from; the preferences store answers both.
class SendQueueAuthSource
{
public:
    virtual ~SendQueueAuthSource() = default;

    virtual bool hasCredential() const = 0;
    // The signed-in (or last signed-in) user's profile is stored.
    virtual bool hasMyProfile() const = 0;
};

struct SendQueueAuth
{
    // A credential wins; else a stored profile means the session waits for a new sign-in.
    static SendQueueAuthState resolve(const SendQueueAuthSource& store);
};

} // namespace ondrel
