#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// How one member of a conversation took part in it. The counters are reals on the wire
// although they count messages or milliseconds.
#define ONDREL_TRANSFER_FIELDS_UserEngagementSummary(F)                                            \
    F(QString, userId, "user_id", required)                                                        \
    F(double, messagesByOtherUsersCount, "messages_by_other_users_count", required)                \
    F(double, messagesByOtherUsersDurationMs, "messages_by_other_users_duration_ms", required)     \
    F(double, messagesByOtherUsersHeardMs, "messages_by_other_users_heard_ms", required)           \
    F(double, voiceMessagesSentCount, "voice_messages_sent_count", required)                       \
    F(double, voiceMessagesSentDurationMs, "voice_messages_sent_duration_ms", required)            \
    F(double, textMessagesSentCount, "text_messages_sent_count", required)                         \
    F(double, attachmentOnlyMessagesSentCount, "attachment_only_messages_sent_count", required)    \
    F(double, messagesByOtherUsersCaughtUpCount, "messages_by_other_users_caught_up_count",        \
      required)
ONDREL_TRANSFER_OBJECT(UserEngagementSummary)

} // namespace ondrel::second_api_client
