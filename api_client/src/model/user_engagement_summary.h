#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One participant's engagement in a conversation over a period: what others posted and how much
// of it this user heard or caught up on, and what this user sent. Durations in milliseconds; an
// answer may be a bare array of these.
#define ONDREL_WIRE_FIELDS_UserEngagementSummary(F)                                                \
    F(QString, userId, "user_id", required)                                                        \
    F(wire::Number, messagesByOtherUsersCount, "messages_by_other_users_count", required)          \
    F(wire::Number, messagesByOtherUsersDurationMs, "messages_by_other_users_duration_ms",         \
      required)                                                                                    \
    F(wire::Number, messagesByOtherUsersHeardMs, "messages_by_other_users_heard_ms", required)     \
    F(wire::Number, voiceMessagesSentCount, "voice_messages_sent_count", required)                 \
    F(wire::Number, voiceMessagesSentDurationMs, "voice_messages_sent_duration_ms", required)      \
    F(wire::Number, textMessagesSentCount, "text_messages_sent_count", required)                   \
    F(wire::Number, attachmentOnlyMessagesSentCount, "attachment_only_messages_sent_count",        \
      required)                                                                                    \
    F(wire::Number, messagesByOtherUsersCaughtUpCount, "messages_by_other_users_caught_up_count",  \
      required)
ONDREL_WIRE_RECORD(UserEngagementSummary)

} // namespace ondrel::api_client
