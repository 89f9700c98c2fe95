#include "domain/session/send_queue_auth_state.h"

#include "domain/library/enum_text_form.h"

namespace ondrel {

QString toString(SendQueueAuthState state)
{
    return enumTextForm("SendQueueAuthState", kSendQueueAuthStateNames, state);
}

SendQueueAuthState SendQueueAuth::resolve(const SendQueueAuthSource& store)
{
    if (store.hasCredential()) {
        return SendQueueAuthState::authenticated;
    }
    return store.hasMyProfile() ? SendQueueAuthState::awaitingReauth
                                : SendQueueAuthState::signedOut;
}

} // namespace ondrel
