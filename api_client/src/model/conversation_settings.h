#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The notification settings of one conversation for the user.
// `state` keeps the service's text as received ("normal", "muted" or a state this client does not
// know), so that sending the user's settings back never rewrites a state it cannot name; read it
// as `ConversationSettingsStateEnum` with `wire::fromWireText`.
#define ONDREL_WIRE_FIELDS_ConversationSettings(F)                                                 \
    F(QString, channelId, "channel_id", required)                                                  \
    F(QString, state, "state", required)                                                           \
    F(QString, soundStandard, "sound_standard", optionalNullable)                                  \
    F(QString, soundUrgent, "sound_urgent", optionalNullable)                                      \
    F(QString, soundReply, "sound_reply", optionalNullable)
ONDREL_WIRE_RECORD(ConversationSettings)

} // namespace ondrel::api_client
