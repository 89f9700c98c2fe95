#pragma once

#include "second_api_client/models/conversation_settings_state.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The notification settings of one conversation for the user.
// Muting one conversation sends the user's whole list of these back, so `state` is kept as the
// JSON value that came ("normal", "muted", or a state this client does not know) and written back
// unchanged: reading it into the two-valued enumeration would turn every unknown state into null
// on the way back. Read it with `conversationSettingsStateOf`, change it with
// `withConversationSettingsState`.
#define ONDREL_TRANSFER_FIELDS_ConversationSettings(F)                                             \
    F(QString, channelId, "channel_id", required)                                                  \
    F(wire::JsonValue, state, "state", optional)                                                   \
    F(QString, soundStandard, "sound_standard", optional)                                          \
    F(QString, soundUrgent, "sound_urgent", optional)                                              \
    F(QString, soundReply, "sound_reply", optional)
ONDREL_TRANSFER_OBJECT(ConversationSettings)

// The state as this client knows it: a text matched ignoring case; anything else, or none,
// is `swaggerGeneratedUnknown`.
ConversationSettingsState conversationSettingsStateOf(const ConversationSettings& settings);

// A copy with a known state's wire text; `swaggerGeneratedUnknown` leaves the entry as it is.
ConversationSettings withConversationSettingsState(const ConversationSettings& settings,
                                                   ConversationSettingsState state);

} // namespace ondrel::second_api_client
